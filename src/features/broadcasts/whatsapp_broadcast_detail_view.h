#pragma once

// One broadcast: when it started, its state and counters, and its recipients (the first 200 of the
// chosen status) with their delivery state; pause, resume and cancel while the status allows them.

#include "models/messaging/broadcast_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace velmora {
class ListStatePanel;
class TitleWidget;
} // namespace velmora

namespace velmora::broadcasts {

class RecipientListModel;

// The recipients asked for at once; there is no paging.
inline constexpr qint64 kDetailPageSize = 200;

// Pauses a running broadcast at once, or resumes a paused one after asking; true when the server did.
[[nodiscard]] QCoro::Task<bool> toggleBroadcastPause(QWidget* context, BroadcastSummaryEntity broadcast);

// The recipients shown: those of one status, or all.
struct RecipientFilter {
    std::optional<qint64> status;
    friend bool operator==(const RecipientFilter&, const RecipientFilter&) = default;
};

class WhatsappBroadcastDetailView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappBroadcastDetailView(qint64 broadcastId, QWidget* parent = nullptr);
    ~WhatsappBroadcastDetailView() override;

    [[nodiscard]] const std::optional<BroadcastDetailEntity>& detail() const { return m_detail; }
    [[nodiscard]] std::optional<qint64> statusFilter() const { return m_query.filter().status; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QPushButton* pauseButton() const { return m_pause; }
    [[nodiscard]] QPushButton* resumeButton() const { return m_resume; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QWidget* refresh() const { return m_refresh; }
    [[nodiscard]] const QList<QAbstractButton*>& filterChips() const { return m_chips; }
    [[nodiscard]] QListView* recipientList() const { return m_list; }
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] QLabel* startLine() const { return m_start; }
    [[nodiscard]] QWidget* summaryPills() const { return m_pills; }

    QCoro::Task<> load() { return m_query.reload(); }
    void chooseFilter(std::optional<qint64> status);
    QCoro::Task<> cancelBroadcast();
    QCoro::Task<> pauseOrResume();

private:
    void redraw();
    void retranslate();

    qint64 m_id;
    std::optional<BroadcastDetailEntity> m_detail; // of the answer shown
    ListQuery<BroadcastRecipientEntity, RecipientFilter> m_query;

    TitleWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_resume = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_refresh = nullptr;
    QLabel* m_start = nullptr;
    QWidget* m_pills = nullptr;
    QVBoxLayout* m_summary = nullptr;
    QList<QAbstractButton*> m_chips;
    RecipientListModel* m_model = nullptr;
    QListView* m_list = nullptr;
    ListStatePanel* m_listState = nullptr;
};

} // namespace velmora::broadcasts
