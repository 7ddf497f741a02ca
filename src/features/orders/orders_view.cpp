#include "features/orders/orders_view.h"

#include "api/api_caller.h"
#include "api/order_endpoints.h"
#include "core/date_time.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "frame/status_marks.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/look.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/soft_shadow.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora::orders {

namespace orders_view {

constexpr IconGlyph kRefresh = solidIcon(0xF021);
constexpr IconGlyph kSearch = solidIcon(0xF002);
constexpr IconGlyph kList = solidIcon(0xF03A);
constexpr IconGlyph kReturn = solidIcon(0xF3E5); // reply
constexpr IconGlyph kCross = solidIcon(0xF00D);

enum Column { orderNo, name, date, price, method, returnId, state, details };

QString tableDate(const std::optional<QString>& text) {
    const std::optional<QDateTime> local = parseServerDateToLocal(text);
    if (!local) return {};
    return QLocale(QLocale::English).toString(*local, QStringLiteral("yyyy-MM-dd\nHH:mm"));
}

QCoro::Task<ListAnswer<OrderEntity>> loadOrders(ListRequest<OrdersFilter> r) {
    const api::OrdersRequest body = ordersRequest(r.filter, r.search, r.pageIndex, r.pageSize);
    const auto page = co_await api::APICaller::instance().orders().getAllOrders(body);
    if (page.failed() || !page.entity()) co_return {};
    co_return *page.entity();
}

// The price, and under it in small grey type what was paid in another currency; none where nothing was.
QWidget* priceCell(const OrderRow& row) {
    const QString aside = row.returned ? QString() : paidAside(row.order);
    if (aside.isEmpty()) return nullptr;
    auto* cell = new QWidget;
    cell->setAutoFillBackground(true);
    auto* lines = new QVBoxLayout(cell);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    auto* total = new QLabel(storeMoney(orderListPrice(row.order)), cell);
    auto* paid = new QLabel(aside, cell);
    paid->setFont(look::ordersTotalsRateFont()); // grey 600, size 11, as the rate line
    paid->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    for (QLabel* label : {total, paid}) {
        label->setAlignment(Qt::AlignCenter);
        lines->addWidget(label);
    }
    return cell;
}

QWidget* methodMark(const OrderRow& row) {
    const OrderEntity& order = row.order;
    return AppThemeMarks::getPaymentMethod(
        order.paymentMeanID.value_or(0),
        {.paymentMean = order.paymentMean ? &*order.paymentMean : nullptr,
         .paymentGetway = order.paymentGetway ? &*order.paymentGetway : nullptr});
}

QWidget* stateMark(const OrderRow& row) {
    const std::optional<OrderStateEntity>& state =
        row.returned ? row.returned->returnOrderState : row.order.orderState;
    return AppThemeMarks::getOrderStateNew(!row.returned, state ? state->id : std::nullopt,
                                           state ? state->localizedName() : std::nullopt);
}

RoutePage* openOnTop(const QString& route) {
    Router* root = Router::root();
    return root ? root->push(route) : nullptr;
}

// Runs `reload` when the opened page closes with true.
void whenClosedTrue(RoutePage* page, std::function<void()> reload) {
    if (!page) return;
    QObject::connect(page, &RoutePage::closed, page, [reload = std::move(reload)](const QVariant& result) {
        if (result.toBool()) reload();
    });
}

} // namespace orders_view

using namespace orders_view;

// A state tab: icon, label and count. It enters with an elastic scale and replays that from 40 % when
// tapped.
class OrdersTabButton : public QAbstractButton {
public:
    OrdersTabButton(OrdersTab tab, bool selected, QWidget* parent)
        : QAbstractButton(parent)
        , m_tab(std::move(tab))
        , m_selected(selected) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(m_tab.label);
        setAccessibleName(m_tab.label);
        m_entrance.setDuration(Animations::duration(look::ordersTabEntranceMs));
        m_entrance.setEasingCurve(QEasingCurve::OutElastic);
        m_entrance.setStartValue(0.0);
        m_entrance.setEndValue(1.0);
        connect(&m_entrance, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_entrance.start();
    }

    [[nodiscard]] const OrdersTab& tab() const { return m_tab; }
    [[nodiscard]] bool selected() const { return m_selected; }
    void replay() {
        m_entrance.stop();
        m_entrance.setStartValue(look::ordersTabReplayFrom);
        m_entrance.start();
    }

    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF metrics(look::ordersTabFont());
        // The painted box stands 1 pixel inside the button on each side.
        return {2 + look::ordersTabPaddingX * 2 + m_tab.iconSize + m_tab.iconDistance +
                    int(std::ceil(metrics.horizontalAdvance(m_tab.label))) + look::ordersTabBadgeGap +
                    badgeWidth(),
                look::ordersTabHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal scale = std::max(0.0, m_entrance.currentValue().toReal());
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(scale, scale);
        painter.translate(-width() / 2.0, -height() / 2.0);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor fill;
        if (m_selected) {
            fill = QColor::fromRgba(AppTheme::darken(AppTheme::palette().color1.rgba(), 10));
            fill.setAlphaF(look::ordersTabSelectedOpacity);
        } else {
            fill =
                m_tab.background.value_or(m_tab.isReturn ? look::ordersTabReturnFill : look::ordersTabFill);
        }
        QPainterPath shape;
        shape.addRoundedRect(box, look::ordersTabRadius, look::ordersTabRadius);
        painter.fillPath(shape, fill);
        if (hasFocus()) {
            painter.setPen(QPen(look::white, 1));
            painter.drawPath(shape);
        }
        const QColor ink = m_selected ? look::white : look::ordersTabGreyText;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int badge = badgeWidth();
        qreal x = look::ordersTabPaddingX;
        const auto span = [&](qreal width) {
            const QRectF area(rtl ? box.right() - x - width : box.left() + x, box.top(), width, box.height());
            x += width;
            return area;
        };
        paintIcon(painter, span(m_tab.iconSize), m_tab.icon, m_tab.iconSize, ink);
        x += m_tab.iconDistance;
        painter.setPen(ink);
        const qreal textWidth =
            std::max(0.0, box.width() - x - look::ordersTabBadgeGap - badge - look::ordersTabPaddingX);
        const QRectF text = span(textWidth);
        // The label shrinks to its room (down to 10) and only then loses its end.
        painter.setFont(
            fitFont(look::ordersTabFont(), m_tab.label, text.width(), look::ordersTabMinFontSize));
        painter.drawText(
            text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
            elidedToFit(painter.fontMetrics(), m_tab.label, Qt::ElideRight, int(text.width()) + 1));
        x += look::ordersTabBadgeGap;
        const QRectF badgeArea = span(badge);
        paintBadge(painter, QRectF(badgeArea.left(), box.center().y() - look::ordersTabBadgeHeight / 2.0,
                                   badge, look::ordersTabBadgeHeight));
    }

private:
    [[nodiscard]] QString countText() const { return QString::number(m_tab.count.value_or(0)); }
    [[nodiscard]] int badgeWidth() const {
        const QFontMetrics metrics(look::ordersTabBadgeFont());
        return std::max(look::ordersTabBadgeHeight,
                        metrics.horizontalAdvance(countText()) + 2 * look::ordersTabBadgePaddingX);
    }
    void paintBadge(QPainter& painter, const QRectF& area) const {
        const bool zero = m_tab.count.value_or(0) == 0;
        const qreal radius = area.height() / 2;
        if (!zero) paintSoftShadow(painter, area, radius, look::softShadow, look::ordersTabBadgeShadowBlur);
        QPainterPath shape;
        shape.addRoundedRect(area, radius, radius);
        painter.fillPath(shape,
                         zero ? look::ordersTabZeroBadge : m_tab.badgeColor.value_or(look::ordersTabBadge));
        painter.setFont(look::ordersTabBadgeFont());
        painter.setPen(look::white);
        painter.drawText(area, Qt::AlignCenter, countText());
    }

    OrdersTab m_tab;
    bool m_selected;
    QVariantAnimation m_entrance;
};

// The narrow layout's line of tabs goes sideways under the wheel as well.
class SidewaysWheel : public QObject {
public:
    explicit SidewaysWheel(QScrollArea* area)
        : QObject(area)
        , m_area(area) {
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        QScrollBar* bar = m_area->horizontalScrollBar();
        if (bar->maximum() == 0 || delta.y() == 0 || std::abs(delta.x()) > std::abs(delta.y())) return false;
        bar->setValue(bar->value() - delta.y() * bar->singleStep() / 40);
        return true;
    }

private:
    QScrollArea* m_area;
};

OrdersView::OrdersView(QWidget* parent)
    : QWidget(parent)
    // Every change of the search made in one turn of the event loop gives one request.
    , m_list(&loadOrders, {.clearOnFailure = true, .searchDelayMs = 0}) {

    // The title bar: the refresh button, then the search field (wide) or the current-filter chip (narrow).
    m_refresh = new ActionButton(&DashboardPalette::color1, kRefresh,
                                 [this] { QCoro::connect(refresh(), this, [] {}); },
                                 {.size = look::ordersRefreshSide, .iconSize = look::ordersRefreshIconSize});
    m_filterChip = new DisplayChip(QString());
    m_filterChip->setObjectName(QStringLiteral("filterChip"));
    m_filterChip->setFixedHeight(look::ordersChipHeight);
    m_filterChip->setMaximumWidth(look::ordersChipMaxWidth);

    // The customer filter at the end of the search field.
    m_customerChip = new QWidget;
    auto* chipRow = new QHBoxLayout(m_customerChip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    m_customerName = new QLabel(m_customerChip);
    m_customerName->setFont(look::ordersCustomerFont());
    chipRow->addWidget(m_customerName);
    chipRow->addWidget(new ActionButton(
        look::dangerText, kCross, [this] { clearCustomer(); },
        {.size = look::ordersFieldActionSize, .iconSize = look::ordersFieldActionIconSize}, m_customerChip));
    m_customerChip->hide();

    CustomTextField::Options search;
    search.hint = S::current().ACTIVE_ORDERS_searchByOrderNumberNamePhoneNumberEmailOrCompany();
    search.icon = kSearch;
    search.suffix = m_customerChip;
    m_search = new CustomTextField(search);
    // Only what the person types is a search: a text cleared by a tap is not.
    connect(m_search->input(), &QLineEdit::textEdited, this,
            [this](const QString& text) { searchEdited(text); });

    // The state tabs over the rows (and, narrow, the search under them): wrapped across the page when it
    // is wide, one line that scrolls sideways when it is narrow.
    auto* filters = new QWidget;
    auto* column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, look::ordersBodyGap);
    m_tabsStrip = new QScrollArea(filters);
    m_tabsStrip->setFrameShape(QFrame::NoFrame);
    m_tabsStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabsStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tabsStrip->viewport()->setAutoFillBackground(false);
    m_tabsStrip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } ") +
                               thinScrollBarSheet(Qt::Horizontal, look::ordersTabsScrollBar,
                                                  look::dialogScrollHandleMinimum, look::dialogScrollHandle));
    new SidewaysWheel(m_tabsStrip);
    // The tabs stand on a tinted ground of their own.
    m_tabsPanel =
        new Panel({.fill = look::ordersTabsPanel, .border = QColor(), .radius = look::ordersTabsPanelRadius});
    m_tabsPanel->setObjectName(QStringLiteral("ordersTabs"));
    m_tabsStrip->setWidget(m_tabsPanel);
    column->addWidget(m_tabsStrip);
    onResized(filters, [this] { fitTabs(); });

    QList<RecordColumn<OrderRow>> columns{
        {
            .header = [] { return S::current().ORDERS_ACTIVE_orderNo(); },
            .cell = [](const OrderRow& r) { return u'#' + QString::number(r.order.id.value_or(0)); },
        },
        {
            .header = [] { return S::current().ORDERS_ACTIVE_name(); },
            .cell = [](const OrderRow& r) { return getUsernameByOrder(&r.order); },
        },
        {
            .header =
                [this] {
                    return m_selection.showsReturns() ? S::current().ORDERS_ACTIVE_returnDate()
                                                      : S::current().ORDERS_ACTIVE_orderDate();
                },
            .cell =
                [](const OrderRow& r) {
                    return tableDate(r.returned ? r.returned->dateCreated : r.order.orderDate);
                },
        },
        {
            .header = [] { return S::current().ORDERS_ACTIVE_price(); },
            .cell =
                [](const OrderRow& r) {
                    if (r.returned) return storeMoney(returnListAmount(r.order, *r.returned));
                    const QString aside = paidAside(r.order);
                    return storeMoney(orderListPrice(r.order)) +
                           (aside.isEmpty() ? QString() : u'\n' + aside);
                },
            .mark = &priceCell,
            .markFills = true,
        },
        {
            .header = [] { return S::current().ORDERS_ACTIVE_method(); },
            .mark = &methodMark,
        },
        {
            .header = [] { return S::current().ORDERS_ACTIVE_returnId(); },
            .cell =
                [](const OrderRow& r) {
                    return r.returned ? QString::number(r.returned->id.value_or(0)) : QString();
                },
        },
        {
            .header = [] { return S::current().ORDERS_ACTIVE_orderState(); },
            .mark = &stateMark,
        },
        {
            .header = [] { return S::current().ORDERS_ACTIVE_details(); },
        },
    };
    for (RecordColumn<OrderRow>& c : columns) {
        c.alignment = Qt::AlignCenter;
        c.width = {.share = look::ordersColumnShare};
    }
    columns[Column::date].width = {.share = look::ordersDateShare};
    columns[Column::state].width = {.share = look::ordersStateShare};
    m_model = new RecordTableModel<OrderRow>(columns, this);
    m_page =
        new ListPage(this, m_list, m_model,
                     {.title = [] { return S::current().TABS_activeOrders(); },
                      // A search that finds nothing says so: the store may well have orders.
                      .empty =
                          [this] {
                              return m_list.search().trimmed().isEmpty()
                                         ? S::current().ACTIVE_ORDERS_youDontHaveActiveOrdersAtTheMoment()
                                         : S::current().ACTIVE_ORDERS_noOrderMatchesTheSearch();
                          },
                      .titleButtons = {m_refresh, m_filterChip},
                      .filterRow = filters,
                      .searchField = m_search,
                      .searchFills = true,
                      .paged = true,
                      .cardColumns = {Column::orderNo, Column::name, Column::date},
                      .card = {.flexValues = {4, 3, 5}, .rowHeight = look::ordersRowHeight},
                      .rowHeight = look::ordersRowHeight,
                      .headingHeight = look::ordersHeadingHeight,
                      .fitRows = true,
                      .busyOverRows = true},
                     [this] { showRows(); });
    m_page->statePanel()->textLabel()->setFont(look::ordersEmptyFont());
    m_page->setRowActions(Column::details, [this](int row) {
        const OrderRow& shown = m_model->rows()[row];
        const bool isReturn = shown.returned.has_value();
        const S s = S::current();
        return QList<RowAction>{
            {.name = QStringLiteral("details"),
             .icon = isReturn ? kReturn : kList,
             .colour = isReturn ? look::ordersIndigo : look::successGreen,
             .title = isReturn ? s.ORDERS_ACTIVE_returnOrderDetails() : s.ORDERS_ACTIVE_orderDetails(),
             .run = [this, shown] { openRow(shown); }}};
    });
    QTableView* view = m_page->table()->table();
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == Column::name && index.row() < m_model->rows().size())
            selectCustomer(m_model->rows()[index.row()].order);
    });
    // A row opens by Enter too, and a card by a double click as well as by its details button.
    const auto open = [this](const QModelIndex& index) {
        if (index.row() < m_model->rows().size()) openRow(m_model->rows()[index.row()]);
    };
    connect(view, &QTableView::activated, this, open);
    connect(m_page->table()->cards(), &QAbstractItemView::doubleClicked, this, open);

    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        // The tabs carry their labels: arranged again from the counts they were made of.
        if (m_countsAnswered) m_tabs = arrangeOrdersTabs(m_counts.value_or(QList<OrderCountEntity>{}));
        redrawTabs();
        redraw();
    });
    onWindowResized(this, [this] { redraw(); });
    redraw();
    QCoro::connect(getOrdersStatesCount(), this, [] {});
    QCoro::connect(getAllOrders(), this, [] {});
}

void OrdersView::retranslate() {
    const S& s = S::current();
    m_refresh->setTitle(s.ACTIVE_ORDERS_refreshOrders());
    m_search->input()->setPlaceholderText(s.ACTIVE_ORDERS_searchByOrderNumberNamePhoneNumberEmailOrCompany());
}

QCoro::Task<> OrdersView::getOrdersStatesCount() {
    QPointer<OrdersView> self(this);
    const auto counts = co_await api::APICaller::instance().orders().getAllOrdersReturnOrdersCount();
    if (!self) co_return;
    m_countsAnswered = true;
    m_counts = counts.failed() || !counts.entity() ? std::nullopt : std::optional(*counts.entity());
    m_tabs = arrangeOrdersTabs(m_counts.value_or(QList<OrderCountEntity>{}));
    redrawTabs();
    redraw();
}

QCoro::Task<> OrdersView::getAllOrders(bool keepScrollPosition) {
    if (keepScrollPosition) m_page->keepRowsThroughNextLoad();
    co_await m_list.reload();
}

QCoro::Task<> OrdersView::refresh() {
    QPointer<OrdersView> self(this);
    m_list.paging.isLoading = true;
    redraw();
    co_await getOrdersStatesCount();
    if (!self) co_return;
    co_await getAllOrders();
}

void OrdersView::choose() {
    m_search->setText(QString()); // from code: not a search of the person's
    redrawTabs();
    m_list.choose(ordersFilter(m_selection));
}

void OrdersView::selectTab(int index) {
    for (const OrdersTab& tab : m_tabs)
        if (tab.index == index) {
            m_selection.selectTab(tab, m_list.paging);
            choose();
            return;
        }
}

void OrdersView::selectCustomer(const OrderEntity& order) {
    std::optional<UserEntity> customer = customerFilterOf(order);
    if (!customer) return;
    m_selection.selectCustomer(*customer, m_list.paging);
    choose();
}

void OrdersView::clearCustomer() {
    m_selection.clearCustomer();
    redrawTabs();
    m_list.setFilter(ordersFilter(m_selection));
}

void OrdersView::searchEdited(const QString& text) {
    m_selection.searchChanged(text);
    redrawTabs();
    m_list.setSearch(text, ordersFilter(m_selection));
}

void OrdersView::openRow(const OrderRow& row) {
    QPointer<OrdersView> self(this);
    const auto reload = [self] {
        if (!self) return;
        QCoro::connect(
            [](QPointer<OrdersView> view) -> QCoro::Task<> {
                co_await view->getOrdersStatesCount();
                if (view) co_await view->getAllOrders(true);
            }(self),
            self.data(), [] {});
    };
    if (row.returned) {
        if (!row.order.id || !row.returned->id) return;
        whenClosedTrue(openOnTop(Routes::withId(QStringLiteral("/orders/:orderId/returns/:id"),
                                                *row.returned->id, *row.order.id)),
                       reload);
        return;
    }
    if (!row.order.id) return;
    whenClosedTrue(openOnTop(Routes::withId(QStringLiteral("/orders/:id"), *row.order.id)), reload);
}

TitleWidget* OrdersView::frame() const {
    return m_page->frame();
}

ResponsiveTable* OrdersView::table() const {
    return m_page->table();
}

QLabel* OrdersView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

bool OrdersView::showsLoader() const {
    return m_page->busyShown() || !m_list.answered();
}

void OrdersView::redrawTabs() {
    const bool wide = isLandscape(this);
    delete m_tabsPanel->layout();
    // The tapped tab may be the one asking for this redraw: the old tabs go once it has returned.
    for (OrdersTabButton* old : m_tabButtons) {
        old->hide();
        old->deleteLater();
    }
    m_tabButtons.clear();
    QLayout* line =
        wide ? static_cast<QLayout*>(new WrapLayout(m_tabsPanel, look::ordersTabGap, look::ordersTabGap))
             : new QHBoxLayout(m_tabsPanel);
    if (!wide) line->setSpacing(look::ordersTabGap);
    line->setContentsMargins(look::ordersTabsPadding, look::ordersTabsPadding, look::ordersTabsPadding,
                             look::ordersTabsPadding);
    const QList<OrdersTab> tabs = m_tabs.isEmpty() ? arrangeOrdersTabs({}) : m_tabs;
    for (const OrdersTab& tab : tabs) {
        auto* button = new OrdersTabButton(tab, tab.index == m_selection.selectedTabIndex, m_tabsPanel);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            button->replay();
            selectTab(button->tab().index);
        });
        line->addWidget(button);
        // Shown now, not a turn later: the panel measures its lines as soon as they are made.
        button->show();
        m_tabButtons.append(button);
    }
    chainFocus();
    fitTabs();
}

// The wide panel wraps its tabs across the page and is as tall as its lines. The narrow one keeps them
// in one line as long as they are, which scrolls sideways to the tab chosen: the page keeps its height
// for the orders, and every tab still shows its name.
void OrdersView::fitTabs() {
    QLayout* line = m_tabsPanel->layout();
    if (!line) return;
    const int room = m_tabsStrip->width();
    QScrollBar* sideways = m_tabsStrip->horizontalScrollBar();
    if (auto* wrap = dynamic_cast<WrapLayout*>(line)) {
        m_tabsPanel->setFixedSize(room, wrap->heightForWidth(room));
        m_tabsStrip->setFixedHeight(m_tabsPanel->height());
        return;
    }
    m_tabsPanel->setFixedSize(line->sizeHint());
    line->activate(); // the tabs' places, which the chosen one is scrolled to
    const bool scrolls = m_tabsPanel->width() > room;
    m_tabsStrip->setFixedHeight(m_tabsPanel->height() + (scrolls ? sideways->sizeHint().height() : 0));
    // The chosen tab in the middle of the view where it can be. The bar counts from the start of the
    // reading direction, the tabs' places from the left.
    const int view = m_tabsStrip->viewport()->width();
    const int end = std::max(0, m_tabsPanel->width() - view);
    sideways->setRange(0, end);
    for (OrdersTabButton* button : m_tabButtons)
        if (button->selected()) {
            const int left = std::clamp(button->geometry().center().x() - view / 2, 0, end);
            sideways->setValue(isRightToLeft() ? end - left : left);
        }
}

// The keyboard goes from the search through the tabs to the table, then to the rows' buttons (the tabs
// are made anew with every count and the buttons with every page, so the chain is set each time).
void OrdersView::chainFocus() {
    QWidget* previous = m_search->input();
    for (OrdersTabButton* button : m_tabButtons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_page->table()->table());
}

void OrdersView::showRows() {
    QList<OrderRow> rows;
    for (const OrderEntity& order : m_list.rows()) {
        if (!m_selection.showsReturns()) {
            rows.append({order, std::nullopt});
            continue;
        }
        for (const ReturnOrderEntity& returned : order.returnOrders.value_or(QList<ReturnOrderEntity>{}))
            rows.append({order, returned});
    }
    m_model->setRows(rows);
    m_page->table()->table()->setColumnHidden(Column::returnId, !m_selection.showsReturns());
    chainFocus();
}

void OrdersView::redraw() {
    const bool wide = isLandscape(this);
    if (wide != m_wide || m_tabButtons.isEmpty()) {
        m_wide = wide;
        redrawTabs();
    }
    m_page->frame()->setLoading(!m_countsAnswered || !m_list.answered());

    // The current-filter chip of the narrow layout.
    m_filterChip->setVisible(!wide);
    if (!wide) {
        const FilterChip chip = filterChip(m_selection, m_tabs);
        const OrderStateMark mark = orderStateMark(!chip.isReturn, chip.stateId);
        m_filterChip->setStyle({.font = look::ordersChipFont(),
                                .paddingX = look::ordersChipPaddingX,
                                .radius = look::ordersChipRadius,
                                .gap = look::ordersChipGap,
                                .mark = int(look::ordersChipIconSize),
                                .fill = mark.background,
                                .text = mark.textColor.value_or(palette().color(QPalette::WindowText))});
        m_filterChip->setLeadingIcon(mark.icon);
        m_filterChip->setText(chip.label);
    }

    // The customer filter.
    m_customerChip->setVisible(m_selection.customer.has_value());
    if (m_selection.customer)
        m_customerName->setText(
            QStringLiteral("%1: <span style=\"color:%2\">%3</span>")
                .arg(S::current().ORDER_DETAILS_customerName().toHtmlEscaped(), look::css(look::dangerText),
                     m_selection.customer->getName().value_or(QString()).toHtmlEscaped()));
}

} // namespace velmora::orders

#include "moc_orders_view.cpp"
