#pragma once

// The notifications page: the store's dashboard notifications ten to a page, marking them read, and
// opening the page a notification points to. The unread badge of the dashboard frame follows what the
// page learns and changes.

#include "models/store/notification_records.h"
#include "navigation/list_query.h"
#include "ui/pagination.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class ListPage;
class TitleWidget;

namespace overview {

// Where a notification's "forwardToPage" leads: a route, opened on top of the current page or in place
// of the whole stack.
struct NotificationTarget {
    QString route;
    bool onTop = false;
};
[[nodiscard]] NotificationTarget notificationTarget(const QString& forwardToPage);

// The card's time: "Tue, Mar 5, 2024\n 09:07"; a zone-less time is taken as local; empty when the text
// is no date and time.
[[nodiscard]] QString notificationTimeText(const std::optional<QString>& createdAt);

// The page's loads and marks. It outlives the page it was made for while it is the active one, so that a
// live notification still refreshes the unread badge after the page has closed.
class NotificationsState : public QObject, public std::enable_shared_from_this<NotificationsState> {
    Q_OBJECT
public:
    NotificationsState();

    // The list: its page, its state and the notifications shown. A failed load shows the empty text (the
    // error toast has told the person why).
    ListQuery<DashNotificationEntity> list;
    PaginationController& paging;

    // Nothing until the first answer; then whether the last applied load failed.
    [[nodiscard]] bool pending() const { return !list.answered(); }
    [[nodiscard]] const QList<DashNotificationEntity>& notifications() const { return list.rows(); }
    [[nodiscard]] bool hasUnread() const;

    // Loads the page that `paging` names. Of overlapping loads only the one asked last is applied.
    QCoro::Task<> getNotifications();
    // One call for an unread notification; the badge goes down by one once the server agrees.
    QCoro::Task<> markAsRead(qint64 notificationId);
    QCoro::Task<> markAllAsRead();

signals:
    void changed();
};

// The state of the notifications page opened last (nullptr before the first); the hub's handler reloads it.
[[nodiscard]] std::shared_ptr<NotificationsState> activeNotificationView();
// Reloads the current page of the active notifications state; nothing when none was opened yet.
void reloadActiveNotificationView();

class NotificationView : public QWidget {
    Q_OBJECT
public:
    explicit NotificationView(QWidget* parent = nullptr);

    [[nodiscard]] NotificationsState& state() const { return *m_state; }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] QWidget* readAllButton() const { return m_readAll; }
    [[nodiscard]] QWidget* refreshButton() const { return m_refresh; }
    [[nodiscard]] PaginationButtons* pagination() const { return m_pagination; }
    [[nodiscard]] QList<QWidget*> cards() const { return m_cards; }
    [[nodiscard]] QLabel* emptyText() const;

    // What a card's buttons and a click on it do.
    void openTarget(const DashNotificationEntity& notification);
    void select(const DashNotificationEntity& notification);
    [[nodiscard]] std::optional<qint64> selectedId() const { return m_selected; }
    [[nodiscard]] std::optional<qint64> hoveredId() const { return m_hovered; }
    void setHovered(std::optional<qint64> id);

private:
    void redraw();
    void retranslate();
    QWidget* buildCard(const DashNotificationEntity& notification);

    std::shared_ptr<NotificationsState> m_state;
    ListPage* m_page = nullptr;
    QWidget* m_refresh = nullptr;
    QWidget* m_readAll = nullptr;
    QPushButton* m_readAllButton = nullptr;
    PaginationButtons* m_pagination = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QList<QWidget*> m_cards;
    std::optional<qint64> m_selected;
    std::optional<qint64> m_hovered;
};

} // namespace overview
} // namespace velmora
