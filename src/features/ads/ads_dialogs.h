#pragma once

// The two dialogs of the ads page: which sales stage stands for which Meta result (with the purchase's
// value and the automatic events), and how the assistant answers the chats of one ad.

#include "core/checked.h"
#include "features/ads/ads_page_rules.h"
#include "models/messaging/launched_ad_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QVBoxLayout;

namespace velmora::ads {

class AdField;

// What the results dialog's Save sends: the stage saves in order, then the automatic events' switch when
// it changed.
struct ResultsSave {
    QList<api::SalesStageRequest> stages;
    std::optional<bool> automatic;
};

// Sends the plan, stopping at the first refusal (its toast shown); true when all of it was kept.
[[nodiscard]] QCoro::Task<bool> sendResultsSave(ResultsSave plan);

// The content of "What counts as a result for your ads?". Its reconnect button asks to leave the dialog
// (`leave`), then runs `onReconnect`.
class ResultsSetupDialog : public QWidget {
    Q_OBJECT
public:
    ResultsSetupDialog(QList<SalesStageEntity> stages, bool automatic, bool needsReconnect,
                       std::function<void()> onReconnect, QWidget* parent = nullptr);

    [[nodiscard]] const ResultsChoice& choice() const { return m_choice; }
    // What Save sends, or the problem to show.
    [[nodiscard]] Checked<ResultsSave> check() const;
    void setOn(const QString& event, bool on);
    void chooseStage(const QString& event, qint64 stageId);
    void setAutomatic(bool on);

signals:
    void leave();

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
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};

// The content of "AI replies for «ad»": give the AI the ad's text, and instructions for its chats. The
// form's Save (`setSaveButton`) is open only while something changed.
class AdAiSettings : public QWidget {
    Q_OBJECT
public:
    explicit AdAiSettings(WhatsappAdEntity ad, QWidget* parent = nullptr);

    [[nodiscard]] bool dirty() const;
    [[nodiscard]] api::WhatsAppAdRequest request() const;
    [[nodiscard]] QAbstractButton* saveButton() const { return m_save; }
    [[nodiscard]] AdField* instructions() const { return m_instructions; }
    void setSaveButton(QAbstractButton* save);
    void setUseAdText(bool on);

private:
    void refresh();

    WhatsappAdEntity m_ad;
    bool m_useAdText;
    AdField* m_instructions = nullptr;
    QPointer<QAbstractButton> m_save;
};

} // namespace velmora::ads
