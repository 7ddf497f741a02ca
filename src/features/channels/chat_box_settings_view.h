#pragma once

// The website chat box: whether it is on, the line to paste into other websites, the store switch, the
// websites it may run on, the server secret key for the merchant's developers (shown once when made),
// what is asked of the customer, the AI replies' daily limit and the look. Everything but the key is
// sent at once by Save.

#include "features/channels/chat_box_rules.h"
#include "models/messaging/messaging_settings_records.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class ProgressLine;
} // namespace velmora

namespace velmora::channels {

class ChatBoxSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit ChatBoxSettingsView(QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<ChatBoxSettingsEntity>& settings() const { return m_settings; }
    [[nodiscard]] const QStringList& websites() const { return m_websites; }
    [[nodiscard]] bool twoColumns() const { return m_twoColumns; }

    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> addWebsite();
    QCoro::Task<> newKey();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(const std::optional<ChatBoxSettingsEntity>& settings);
    [[nodiscard]] ChatBoxEntries entries() const;
    void rebuild();
    QCoro::Task<> createKey();
    QCoro::Task<> showKey(QString key);

    QWidget* onOffCard();
    QWidget* scriptCard();
    QWidget* storeCard();
    QWidget* websitesCard();
    QWidget* developersCard();
    QWidget* customerCard();
    QWidget* aiCard();
    QWidget* lookCard();
    QLineEdit* numberBox(QString* text, const QString& objectName);

    bool m_loading = true;
    std::optional<ChatBoxSettingsEntity> m_settings;
    QStringList m_websites;
    // The four boxes' texts, kept apart from their inputs, which every redraw makes anew.
    QString m_askAfter;
    QString m_aiLimit;
    QString m_greetingAr;
    QString m_greetingEn;
    bool m_twoColumns = false;
    // Save's check, overlay and call; what was not saved is dropped as the page is left.
    EditorPage<ChatBoxEntries, Json>* m_page = nullptr;

    ProgressLine* m_progress = nullptr;
    QScrollArea* m_scroll = nullptr;
};

} // namespace velmora::channels
