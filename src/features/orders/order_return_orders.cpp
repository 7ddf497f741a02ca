#include "features/orders/order_return_orders.h"

#include "core/session_facts.h"
#include "features/orders/order_figures.h"
#include "features/orders/order_products_list.h"
#include "features/orders/orders_look.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/date_text_format.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora::orders {

namespace order_return_orders {

constexpr IconGlyph kReturnsIcon = solidIcon(0xF0E2); // arrow rotate left
constexpr IconGlyph kOpenForward = solidIcon(0xF138); // circle chevron right
constexpr IconGlyph kOpenBack = solidIcon(0xF137);    // circle chevron left

const QString kReturnsNarrowDate = QStringLiteral("yyyy/MM/d\nHH:mm");

QWidget* line(const QString& text) {
    auto* label = new FitTextLabel(text);
    label->setFont(look::ordersReturnsCellFont());
    label->setMaxLines(1);
    label->setMinimumFontSize(look::ordersTableMinFontSize);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace order_return_orders

using namespace order_return_orders;

QList<OrderItemEntity> returnedLines(const OrderEntity& order, const ReturnOrderEntity& returned,
                                     bool keepMissing) {
    const QList<OrderItemEntity> lines = order.items.value_or(QList<OrderItemEntity>{});
    QList<OrderItemEntity> shown;
    for (const ReturnOrderItemEntity& item : returned.items.value_or(QList<ReturnOrderItemEntity>{})) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&item](const OrderItemEntity& candidate) {
            return item.orderItemID && candidate.id == item.orderItemID;
        });
        if (it == lines.end() && !keepMissing) continue;
        OrderItemEntity copy = it == lines.end() ? OrderItemEntity{} : *it;
        copy.qty = item.qty;
        shown.append(copy);
    }
    return shown;
}

QString returnAmountText(const OrderEntity& order, const ReturnOrderEntity& returned) {
    return QString::number(returnListAmount(order, returned), 'f', SessionFacts::storeCurrencyDecimals());
}

OrderReturnOrders::OrderReturnOrders(const OrderEntity* order, std::function<void()> changed, QWidget* parent)
    : BreakpointPanel(parent)
    , m_order(order ? std::optional(*order) : std::nullopt)
    , m_changed(std::move(changed)) {
    setObjectName(QStringLiteral("OrderReturnOrders"));
    const bool any = m_order && !m_order->returnOrders.value_or(QList<ReturnOrderEntity>{}).isEmpty();
    setVisible(any);
    if (any) rebuild();
}

void OrderReturnOrders::openReturn(const ReturnOrderEntity& returned) {
    if (!returned.id) return;
    const qint64 orderId = returned.orderID.value_or(m_order ? m_order->id.value_or(0) : 0);
    pushForResult(Routes::withId(QStringLiteral("/orders/:orderId/returns/:id"), *returned.id, orderId), {},
                  this, [changed = m_changed] {
                      if (changed) changed();
                  });
}

void OrderReturnOrders::build(QVBoxLayout* column, bool wide) {
    const S& s = S::current();
    const OrderEntity& order = *m_order;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString amountTitle =
        s.ORDER_DETAILS_returnAmount() + QStringLiteral(" (") + SessionFacts::storeCurrencyCode() + u')';
    m_texts.clear();
    m_open.clear();
    auto* box = new Panel(
        {.fill = look::white, .border = look::ordersPanelBorder, .radius = look::ordersPanelRadius});
    box->setObjectName(QStringLiteral("returnsBox"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(1, 1, 1, 1);
    rows->setSpacing(0);

    const QList<PanelColumn> columns = wide ? QList<PanelColumn>{{.width = look::ordersReturnsOpenWidth},
                                                                 {.stretch = 3},
                                                                 {.stretch = 3},
                                                                 {.stretch = 3},
                                                                 {.stretch = 3},
                                                                 {.stretch = 4},
                                                                 {.width = look::ordersLinesTileSpace}}
                                            : QList<PanelColumn>{{.width = look::ordersReturnsNumberWidth},
                                                                 {.stretch = 3},
                                                                 {.stretch = 4},
                                                                 {.width = look::ordersReturnsDetailsWidth}};
    const QStringList titles = wide ? QStringList{QString(),
                                                  s.ORDERS_ACTIVE_returnId(),
                                                  s.ORDER_DETAILS_date(),
                                                  s.ORDER_DETAILS_addedBy(),
                                                  amountTitle,
                                                  s.ORDER_DETAILS_reason(),
                                                  QString()}
                                    : QStringList{s.ORDERS_ACTIVE_returnId(), s.ORDER_DETAILS_date(),
                                                  amountTitle, s.ORDERS_ACTIVE_details()};
    rows->addWidget(panelHeading(columns, titles, look::ordersReturnsHeadingHeight, box));
    for (const ReturnOrderEntity& returned : order.returnOrders.value_or(QList<ReturnOrderEntity>{})) {
        rows->addWidget(panelDivider(box));
        const QString who = returned.addedBy ? returned.addedBy->firstName.value_or(QString()) + u' ' +
                                                   returned.addedBy->lastName.value_or(QString())
                                             : QStringLiteral(" ");
        const QString date = wide ? panelDate(returned.dateCreated, Constants::formatter().pattern())
                                  : panelDate(returned.dateCreated, kReturnsNarrowDate);
        const QString number = returned.id ? QString::number(*returned.id) : QString();
        const QString amount = returnAmountText(order, returned);
        const QString reason = returned.returnReason.value_or(QString());
        m_texts.append({number, date, who, amount, reason});
        auto* open = new ActionButton(
            wide ? ThemeColor(&DashboardPalette::color1) : ThemeColor(look::ordersReturnsPurple),
            rtl ? kOpenBack : kOpenForward, [this, returned] { openReturn(returned); },
            {.title = s.ORDER_DETAILS_checkReturnOrder(),
             .size = wide ? look::ordersReturnsOpenSize : look::ordersReturnsOpenSizeNarrow,
             .iconSize = wide ? look::ordersReturnsOpenSize : look::ordersReturnsOpenSizeNarrow});
        m_open.append(open);
        auto* openCell = new QWidget;
        auto* openLine = new QHBoxLayout(openCell);
        openLine->setContentsMargins(0, 0, 0, 0);
        open->setParent(openCell);
        openLine->addWidget(open, 0, Qt::AlignCenter);
        if (!wide) {
            auto* twoLines = new FitTextLabel(date);
            twoLines->setFont(look::ordersTableCellFont());
            twoLines->setMaxLines(2);
            twoLines->setAlignment(Qt::AlignCenter);
            rows->addWidget(panelRow(columns, {line(number), twoLines, line(amount), openCell},
                                     look::ordersTableRowHeight, box));
            continue;
        }
        // The tile's own chevron stands where the heading leaves its last gap.
        QWidget* title = panelRow(columns.mid(0, columns.size() - 1),
                                  {openCell, line(number), line(date), line(who), line(amount), line(reason)},
                                  look::ordersTableRowHeight, nullptr);
        // The returned lines, in the lines table of a return.
        auto* lines = new OrderProductsList(&order, returnedLines(order, returned, true), true);
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("returnedLines"));
        holder->setAttribute(Qt::WA_StyledBackground);
        holder->setStyleSheet(QStringLiteral("#returnedLines { border-top: 1px solid %1; }")
                                  .arg(look::css(look::ordersReturnsOpenRow)));
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->addWidget(lines);
        auto* tile = new CustomExpansionTile(title,
                                             {.children = {holder},
                                              .tilePadding = QMargins(),
                                              .iconSize = look::ordersLinesChevronSize,
                                              .iconPadding = look::ordersLinesChevronPadding,
                                              .childrenFillWidth = true},
                                             box);
        tile->setObjectName(QStringLiteral("returnRow"));
        rows->addWidget(tile);
    }
    column->addWidget(foldingSection(
        panelTitle(kReturnsIcon, s.ORDER_DETAILS_returnOrders(), nullptr), {box}, m_expanded,
        [this](bool open) { m_expanded = open; }, this));
}

} // namespace velmora::orders

#include "moc_order_return_orders.cpp"
