#pragma once

// The two dialogs of the ads page: which sales stage stands for which Meta result (with the purchase's
// value and the automatic events), and how the assistant answers the chats of one ad.

#include "features/ads/ads_page_rules.h"
#include "models/messaging/launched_ad_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace velmora::ads {

class AdField;

// The content of "What counts as a result for your ads?". It closes its dialog itself: with `saved`
// after a full success, or without it for Cancel and the reconnect button (which then runs
// `onReconnect`).
class ResultsSetupDialog : public QWidget {
    Q_OBJECT
public:
    ResultsSetupDialog(QList<SalesStageEntity> stages, bool automatic, bool needsReconnect,
                       std::function<void()> onReconnect, QWidget* parent = nullptr);

    [[nodiscard]] bool saved() const { return m_saved; }
    [[nodiscard]] const ResultsChoice& choice() const { return m_choice; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    void setOn(const QString& event, bool on);
    void chooseStage(const QString& event, qint64 stageId);
    void setAutomatic(bool on);
    QCoro::Task<> save();

signals:
    void done();

private:
    void redraw();
    [[nodiscard]] QWidget* eventBox(const QString& event);
    [[nodiscard]] QWidget* automaticRow();
    [[nodiscard]] QWidget* reconnectBox();

    QList<SalesStageEntity> m_stages;
    bool m_automaticInput;
    bool m_automatic;
    bool m_needsReconnect;
    std::function<void()> m_onReconnect;
    ResultsChoice m_choice;
    bool m_saving = false;
    bool m_saved = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The content of "AI replies for «ad»": give the AI the ad's text, and instructions for its chats.
class AdAiSettings : public QWidget {
    Q_OBJECT
public:
    AdAiSettings(WhatsappAdEntity ad, std::function<void(const WhatsappAdEntity&)> onSaved,
                 QWidget* parent = nullptr);

    [[nodiscard]] bool dirty() const;
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] AdField* instructions() const { return m_instructions; }
    void setUseAdText(bool on);
    QCoro::Task<> save();

private:
    void refresh();

    WhatsappAdEntity m_ad;
    std::function<void(const WhatsappAdEntity&)> m_onSaved;
    bool m_useAdText;
    bool m_saving = false;
    AdField* m_instructions = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace velmora::ads
