#pragma once

// When the assistant answers by itself: always, or only inside weekly time windows; quiet for a while
// after an employee replied; and chats from ads always answered. The card stands under the console's
// auto-reply switch while it is on, loads the saved schedule when it is made and keeps its edits while
// it stays.

#include "core/checked.h"
#include "models/messaging/ai_console_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {
class ListStatePanel;
class ProgressRing;
} // namespace velmora

namespace velmora::ai {

// What the card edits.
struct ScheduleEntries {
    qint64 mode = 0; // 0 always, 1 only inside the windows
    QString timeZone = QStringLiteral("Asia/Muscat");
    qint64 quietMinutes = 0;
    bool adsAlways = false;
    QList<AutoReplyHoursEntity> windows;
    friend bool operator==(const ScheduleEntries&, const ScheduleEntries&) = default;
};

// The entries of a stored schedule (absent values as at creation, a blank zone as "Asia/Muscat").
[[nodiscard]] ScheduleEntries scheduleEntries(const AutoReplyScheduleEntity& schedule);
// The schedule to save: every field, whatever the mode.
[[nodiscard]] AutoReplyScheduleEntity scheduleRecord(const ScheduleEntries& entries);
// The one-line summary under the card's title ("…" while loading).
[[nodiscard]] QString scheduleSummary(const ScheduleEntries& entries, bool loading);
// "21:00": two-digit hours and minutes of the value modulo 1440 (absent: 0).
[[nodiscard]] QString scheduleTime(std::optional<qint64> minutes);
// A window whose end is not after its start runs past midnight.
[[nodiscard]] bool runsOvernight(const AutoReplyHoursEntity& window);
// The value a picked time stores: hour × 60 + minute, an end of 00:00 being 1440.
[[nodiscard]] qint64 pickedMinute(QTime time, bool end);
// The zones offered: the fixed list, and the current zone at its end when it is not in it.
[[nodiscard]] QStringList scheduleTimeZones(const QString& current);
inline const QList<qint64> kQuietChoices{5, 10, 15, 30, 60, 120};
[[nodiscard]] QString weekdayName(qint64 day);
// "Add a time": the day after the last window's, with its times (21:00 to 08:00 when there is none).
void addScheduleWindow(ScheduleEntries& entries);
// Seven windows, Sunday to Saturday, with the first window's times; nothing without a window.
void sameTimeEveryDay(ScheduleEntries& entries);
// Choosing a mode; "Only at these times" with no window adds Sunday 21:00 to 08:00.
void chooseScheduleMode(ScheduleEntries& entries, qint64 mode);
// What the entries save, or why they cannot be saved.
[[nodiscard]] Checked<AutoReplyScheduleEntity> checkSchedule(const ScheduleEntries& entries);

class AiAutoReplyScheduleCard : public QWidget {
    Q_OBJECT
public:
    enum class Load { loading, failed, loaded };

    explicit AiAutoReplyScheduleCard(QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> save();
    // Runs an edit of the entries, marks the card changed and redraws it.
    void change(const std::function<void(ScheduleEntries&)>& step);
    QCoro::Task<> pickTime(int window, bool end);
    void setExpanded(bool expanded);

    [[nodiscard]] const ScheduleEntries& entries() const { return m_entries; }
    [[nodiscard]] Load loadState() const { return m_load; }
    [[nodiscard]] bool changed() const { return m_changed; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] QAbstractButton* header() const { return m_header; }
    [[nodiscard]] QLabel* summary() const { return m_summary; }
    [[nodiscard]] QAbstractButton* saveButton() const { return m_save; }
    [[nodiscard]] QWidget* editor() const { return m_editor; }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void fitEditorHeight();
    void rebuildEditor();
    QWidget* windowRow(int index, QWidget* parent);

    ScheduleEntries m_entries;
    Load m_load = Load::loading;
    bool m_saving = false;
    bool m_changed = false;
    bool m_expanded = false;
    int m_loadNumber = 0;
    QAbstractButton* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_summary = nullptr;
    QWidget* m_body = nullptr;
    ListStatePanel* m_state = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<QWidget> m_editor;
    QAbstractButton* m_save = nullptr;
    ProgressRing* m_saveRing = nullptr;
};

} // namespace velmora::ai
