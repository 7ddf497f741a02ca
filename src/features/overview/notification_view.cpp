#include "features/overview/notification_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/date_time.h"
#include "core/session_facts.h"
#include "features/overview/overview_widgets.h"
#include "l10n/date_time_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/router.h"
#include "session/dashboard_slots.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>

namespace velmora::overview {

namespace notification_view {

constexpr IconGlyph refreshIcon = solidIcon(0xF021);      // arrows-rotate
constexpr IconGlyph sealedCheckIcon = solidIcon(0xF0A3);  // certificate
constexpr IconGlyph checkCircleIcon = solidIcon(0xF058);  // circle-check
constexpr IconGlyph arrowCircleLeft = solidIcon(0xF0A8);  // circle-arrow-left
constexpr IconGlyph arrowCircleRight = solidIcon(0xF0A9); // circle-arrow-right

// The named targets that replace the whole stack.
const QList<std::pair<QString, QString>>& namedTargets() {
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("WalletView"), QStringLiteral("/wallet")},
        {QStringLiteral("SubscriptionView"), QStringLiteral("/subscriptions")},
        {QStringLiteral("DomainView"), QStringLiteral("/settings/domain")},
        {QStringLiteral("admins"), QStringLiteral("/admins")},
        {QStringLiteral("WhatsAppTemplatesView"), QStringLiteral("/whatsapp/templates")},
        {QStringLiteral("WhatsAppNumbersView"), QStringLiteral("/whatsapp/numbers")},
        {QStringLiteral("WhatsAppOverviewView"), QStringLiteral("/whatsapp/overview")},
    };
    return table;
}

bool englishStored() {
    return SessionFacts::currentLanguageCode() == QStringLiteral("en");
}

std::shared_ptr<NotificationsState>& activeSlot() {
    static std::shared_ptr<NotificationsState> active;
    return active;
}

DashNotificationEntity* shownNotification(QList<DashNotificationEntity>& shown, qint64 id) {
    for (DashNotificationEntity& n : shown)
        if (n.id == id) return &n;
    return nullptr;
}

} // namespace notification_view

using namespace notification_view;

NotificationTarget notificationTarget(const QString& target) {
    if (target.startsWith(QLatin1String("OrderDetailsView2:")))
        return {QStringLiteral("/orders/") + target.mid(target.lastIndexOf(u':') + 1), true};
    if (target.startsWith(QLatin1String("WhatsAppConversation:"))) return {QStringLiteral("/whatsapp/inbox")};
    if (target == QLatin1String("AramexActivateView"))
        return {QStringLiteral("/settings/delivery-companies/aramex"), true};
    for (const auto& [name, route] : namedTargets())
        if (name == target) return {route};
    if (target.startsWith(u'/')) return {target};
    return {u'/' + target};
}

namespace notification_view {

const QString kNotificationTimePattern = QStringLiteral("ddd, MMM d, yyyy\n HH:mm");

} // namespace notification_view

using namespace notification_view;

QString notificationTimeText(const std::optional<QString>& createdAt) {
    if (!createdAt) return {};
    const std::optional<QDateTime> time = parseDateZonelessAsLocal(createdAt);
    if (!time) return {};
    return l10n::formatDateTime(*time, kNotificationTimePattern);
}

bool NotificationsState::hasUnread() const {
    return std::any_of(notifications().begin(), notifications().end(),
                       [](const DashNotificationEntity& n) { return n.isRead != true; });
}

namespace notification_view {

QCoro::Task<ListAnswer<DashNotificationEntity>> loadNotifications(ListRequest<NoListFilter> request) {
    const auto response = co_await api::APICaller::instance().session().getMerchantNotifications(
        request.pageIndex, request.pageSize);
    const FullNotificationEntity* page = response.failed() ? nullptr : response.entity();
    if (!page) co_return {};
    const std::optional<qint64> unread = page->unreadCount;
    co_return ListAnswer<DashNotificationEntity>(
        page->notifications.value_or(QList<DashNotificationEntity>{}), [unread] {
            if (unread) session::dashboardSlots().setNotificationCount(int(*unread));
        });
}

} // namespace notification_view

using namespace notification_view;

NotificationsState::NotificationsState()
    : list(&loadNotifications, {.clearOnFailure = true})
    , paging(list.paging) {
    connect(&list, &ListQueryBase::changed, this, &NotificationsState::changed);
}

QCoro::Task<> NotificationsState::getNotifications() {
    const std::shared_ptr<NotificationsState> self = shared_from_this();
    co_await list.reload();
}

QCoro::Task<> NotificationsState::markAsRead(qint64 notificationId) {
    const std::shared_ptr<NotificationsState> self = shared_from_this();
    const DashNotificationEntity* notification = shownNotification(list.rows(), notificationId);
    if (!notification || notification->isRead == true) co_return;
    const QList<qint64> ids{notificationId};
    const auto result = co_await api::APICaller::instance().session().markNotificationsAsRead(ids);
    if (result.success() != true) co_return;
    // The page may have been reloaded meanwhile; the notification is marked wherever it is still shown.
    if (DashNotificationEntity* shown = shownNotification(list.rows(), notificationId)) {
        if (shown->isRead == true) co_return;
        shown->isRead = true;
    }
    session::DashboardSlots& badge = session::dashboardSlots();
    badge.setNotificationCount(qMax(0, badge.notificationCount() - 1));
    emit changed();
}

QCoro::Task<> NotificationsState::markAllAsRead() {
    const std::shared_ptr<NotificationsState> self = shared_from_this();
    const auto result = co_await api::APICaller::instance().session().markAllNotificationsAsRead();
    if (result.success() != true) co_return;
    for (DashNotificationEntity& n : list.rows())
        n.isRead = true;
    session::dashboardSlots().setNotificationCount(0);
    emit changed();
}

std::shared_ptr<NotificationsState> activeNotificationView() {
    return activeSlot();
}

void reloadActiveNotificationView() {
    if (const std::shared_ptr<NotificationsState> state = activeSlot())
        QCoro::connect(state->getNotifications(), state.get(), [] {});
}

namespace notification_view {

// The time column's width: the set width, or the widest time of the page's language where that is wider
// (the Arabic day names are whole words, "الثلاثاء"), the same on every card so that the titles line up.
int notificationTimeColumn(const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = look::notificationTimeWidth;
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day) // one week: every day's name
            for (const QString& line : l10n::formatDateTime(QDateTime(QDate(2026, month, day), QTime(22, 22)),
                                                            kNotificationTimePattern)
                                           .split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// One notification: stripe on the reading-start edge, background after selection and hover.
class NotificationCard : public QWidget {
public:
    NotificationCard(NotificationView* view, DashNotificationEntity notification, QWidget* parent)
        : QWidget(parent)
        , m_view(view)
        , m_notification(std::move(notification)) {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        const int stripe = look::notificationStripeWidth;
        const int edge = look::notificationCardShadowBlur + look::notificationCardShadowOffset;
        const bool english = englishStored();
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(look::notificationCardPadding + (english ? stripe : 0),
                                look::notificationCardPadding,
                                look::notificationCardPadding + (english ? 0 : stripe) + edge,
                                look::notificationCardPadding + edge);
        auto* time = new QLabel(notificationTimeText(m_notification.createdAt), this);
        time->setObjectName(QStringLiteral("notificationTime"));
        time->setFont(look::notificationTimeFont());
        time->setAlignment(Qt::AlignCenter);
        time->setFixedWidth(notificationTimeColumn(time->font()));
        row->addWidget(time);

        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(m_notification.localizedTitle().value_or(QString()), this);
        title->setFont(look::notificationTitleFont());
        title->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::black)));
        title->setWordWrap(true);
        auto* description = new QLabel(this);
        description->setFont(look::notificationDescriptionFont());
        description->setWordWrap(true);
        description->setTextFormat(Qt::RichText);
        description->setText(
            QStringLiteral("<div style=\"line-height:%1%;\">%2</div>")
                .arg(int(look::notificationDescriptionLineHeight * 100))
                .arg(m_notification.localizedDescription().value_or(QString()).toHtmlEscaped().replace(
                    u'\n', QStringLiteral("<br>"))));
        texts->addWidget(title);
        texts->addWidget(description);
        row->addLayout(texts, 1);

        const qint64 id = m_notification.id.value_or(0);
        if (m_notification.isRead != true) {
            row->addWidget(new ActionButton(
                look::accentBlue, checkCircleIcon,
                [view, id] { QCoro::connect(view->state().markAsRead(id), view, [] {}); },
                {.title = S::current().NOTIFICATIONS_markAsRead(),
                 .iconSize = look::notificationButtonIconSize},
                this));
        }
        const QString target = m_notification.forwardToPage.value_or(QString());
        if (!target.isEmpty()) {
            const bool arabic = SessionFacts::currentLocale() == QLatin1String("ar");
            row->addWidget(new ActionButton(
                look::successGreen, arabic ? arrowCircleLeft : arrowCircleRight,
                [view, n = m_notification] { view->openTarget(n); },
                {.title = S::current().NOTIFICATIONS_goToPage(),
                 .iconSize = look::notificationButtonIconSize},
                this));
        }
        if (m_notification.isRead == true) {
            auto* faded = new QGraphicsOpacityEffect(this);
            faded->setOpacity(look::notificationReadOpacity);
            setGraphicsEffect(faded);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int edge = look::notificationCardShadowBlur + look::notificationCardShadowOffset;
        const QRectF card = QRectF(rect()).adjusted(0, 0, -edge, -edge);
        const qreal radius = look::notificationCardRadius;
        paintSoftShadow(painter, card, radius, look::softShadow, look::notificationCardShadowBlur,
                        QPointF(look::notificationCardShadowOffset, look::notificationCardShadowOffset));
        const qint64 id = m_notification.id.value_or(0);
        QColor fill = look::white;
        if (m_view->selectedId() == id)
            fill = look::notificationSelectedFill;
        else if (m_view->hoveredId() == id)
            fill = look::notificationHoverFill;
        QPainterPath shape;
        shape.addRoundedRect(card, radius, radius);
        painter.fillPath(shape, fill);
        painter.setClipPath(shape);
        const qreal stripe = look::notificationStripeWidth;
        const QRectF band = englishStored()
                                ? QRectF(card.left(), card.top(), stripe, card.height())
                                : QRectF(card.right() - stripe, card.top(), stripe, card.height());
        painter.fillRect(band, m_notification.isRead == true ? look::notificationReadStripe
                                                             : look::notificationUnreadStripe);
    }
    void enterEvent(QEnterEvent*) override { m_view->setHovered(m_notification.id.value_or(0)); }
    void leaveEvent(QEvent*) override {
        if (m_view->hoveredId() == m_notification.id.value_or(0)) m_view->setHovered(std::nullopt);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_view->select(m_notification);
    }

private:
    NotificationView* m_view;
    DashNotificationEntity m_notification;
};

} // namespace notification_view

using namespace notification_view;

NotificationView::NotificationView(QWidget* parent)
    : QWidget(parent)
    , m_state(std::make_shared<NotificationsState>()) {
    activeSlot() = m_state;

    auto* refresh =
        new StyledIconButton(AppTheme::dashAddEditButton(), refreshIcon, look::notificationRefreshIconSize,
                             [this] { QCoro::connect(m_state->getNotifications(), this, [] {}); });
    refresh->setFixedSize(look::notificationRefreshSide, look::notificationRefreshSide);
    m_refresh = refresh;

    ButtonLook readAllLook = filledButtonLook(look::notificationReadAllFill);
    readAllLook.radius = look::notificationReadAllRadius;
    readAllLook.paddingX = look::notificationReadAllPaddingX;
    readAllLook.paddingY = look::notificationReadAllPaddingY;
    readAllLook.font = look::notificationReadAllFont();
    readAllLook.icon = sealedCheckIcon;
    readAllLook.iconSize = look::notificationReadAllIconSize;
    QPushButton* readAll = lookButton(QString(), readAllLook);
    m_readAllButton = readAll;
    connect(readAll, &QPushButton::clicked, this,
            [this] { QCoro::connect(m_state->markAllAsRead(), this, [] {}); });
    m_readAll = readAll;

    // The cards in a scroll of their own; the list page keeps the frame, the title bar with the two
    // buttons, the empty text, the ring over a page on its way and the paging bar around them.
    m_list = new QWidget;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(look::notificationCardGap);
    auto* scroll = transparentScroll(m_list);
    m_list->setAutoFillBackground(false);
    m_scroll = scroll;

    m_page = new ListPage(
        this, m_state->list, scroll,
        {.title = [] { return S::current().NOTIFICATIONS_notifications(); },
         .empty = [] { return S::current().NOTIFICATIONS_youDontHaveAnyNotificationsRightNow(); },
         .titleButtons = {m_refresh, m_readAll},
         .paged = true,
         .busyOverRows = true,
         .retranslate = [this] { retranslate(); },
         .redraw = [this] { redraw(); }});
    m_page->statePanel()->textLabel()->setFont(look::notificationEmptyFont());
    m_pagination = m_page->paging();
    // A mark changes the shown notifications in place: the cards and the read-all button follow.
    connect(m_state.get(), &NotificationsState::changed, this, [this] { redraw(); });
    m_page->reload();
}

void NotificationView::retranslate() {
    m_refresh->setToolTip(S::current().NOTIFICATIONS_refresh());
    m_readAllButton->setText(S::current().NOTIFICATIONS_readAll());
}

TitleWidget* NotificationView::frame() const {
    return m_page->frame();
}

QLabel* NotificationView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

void NotificationView::setHovered(std::optional<qint64> id) {
    if (m_hovered == id) return;
    m_hovered = id;
    for (QWidget* card : m_cards)
        card->update();
}

void NotificationView::select(const DashNotificationEntity& notification) {
    m_selected = notification.id.value_or(0);
    for (QWidget* card : m_cards)
        card->update();
    if (notification.id) QCoro::connect(m_state->markAsRead(*notification.id), this, [] {});
}

void NotificationView::openTarget(const DashNotificationEntity& notification) {
    if (notification.id) QCoro::connect(m_state->markAsRead(*notification.id), this, [] {});
    const NotificationTarget target = notificationTarget(notification.forwardToPage.value_or(QString()));
    Router* router = Router::root();
    if (!router) return;
    if (target.onTop)
        router->push(target.route);
    else
        router->replaceAll(target.route);
}

void NotificationView::redraw() {
    m_readAll->setVisible(m_state->hasUnread());
    m_pagination->refresh(int(m_state->notifications().size())); // the page counts the rows of a table only
    for (QWidget* card : m_cards)
        card->deleteLater();
    m_cards.clear();
    while (QLayoutItem* item = m_listColumn->takeAt(0))
        delete item;
    m_scroll->setVisible(!m_state->notifications().isEmpty());
    for (const DashNotificationEntity& notification : m_state->notifications()) {
        QWidget* card = new NotificationCard(this, notification, m_list);
        m_cards << card;
        m_listColumn->addWidget(card);
    }
    m_listColumn->addStretch(1);
}

} // namespace velmora::overview

#include "moc_notification_view.cpp"
