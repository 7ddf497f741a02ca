#include "features/orders/order_return_details_view.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "api/order_endpoints.h"
#include "core/session_facts.h"
#include "features/media/branch_inventory_chooser.h"
#include "features/orders/order_action_bar.h"
#include "features/orders/order_history.h"
#include "features/orders/order_products_list.h"
#include "features/orders/order_return_orders.h"
#include "features/orders/order_return_payments.h"
#include "features/orders/order_totals.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "features/orders/upper_order_data.h"
#include "frame/status_marks.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace velmora::orders {

namespace order_return_details_view {

constexpr IconGlyph kReturnRefresh = solidIcon(0xF021);
constexpr IconGlyph kQuestion = solidIcon(0xF128);
constexpr IconGlyph kInventoryWarning = solidIcon(0xF071);
constexpr IconGlyph kRefundReceipt = solidIcon(0xF543);
constexpr IconGlyph kRefundPayments = solidIcon(0xF3D1);
constexpr IconGlyph kDone = solidIcon(0xF058); // circle check

constexpr qint64 kInspecting = 4;
constexpr qint64 kAlwaysOffered = 9;

QString returnDateText(const std::optional<QString>& date) {
    return panelDate(date, Constants::formatter().pattern());
}

QWidget* spacer(int height) {
    auto* space = new QWidget;
    space->setFixedHeight(height);
    return space;
}

// The branch's inventories fill the pickers when they come; each starts on the inventory its line was
// first served from (none when the branch has no such inventory).
QCoro::Task<> fillInventoryPickers(QPointer<QWidget> question, QList<WizardDropdown*> pickers,
                                   std::shared_ptr<QList<InventoryEntity>> offered,
                                   std::shared_ptr<InventoryStep> step, qint64 branch) {
    const auto answer = co_await api::APICaller::instance().inventory().getBranchInventories(branch);
    if (!question) co_return;
    *offered = answer.failed() || !answer.entity() ? QList<InventoryEntity>{} : *answer.entity();
    for (qsizetype i = 0; i < pickers.size(); ++i) {
        const std::optional<OrderItemEntity>& line = step->rows[i].orderItem;
        const QList<OrderItemInventoryEntity> served =
            line ? line->orderItemInventories.value_or(QList<OrderItemInventoryEntity>{})
                 : QList<OrderItemInventoryEntity>{};
        const std::optional<qint64> first = served.isEmpty() ? std::nullopt : served.first().inventoryID;
        const int chosen = media::showChoices(pickers[i], *offered, first);
        pickers[i]->setClosed(chosen >= 0 ? WizardDropdown::Closed::choice : WizardDropdown::Closed::blank);
        pickers[i]->setPickEnabled(!offered->isEmpty());
    }
}

} // namespace order_return_details_view

using namespace order_return_details_view;

const ReturnOrderEntity* findReturn(const OrderEntity* order, qint64 returnOrderId) {
    if (!order || !order->returnOrders) return nullptr;
    for (const ReturnOrderEntity& returned : *order->returnOrders)
        if (returned.id == returnOrderId) return &returned;
    return nullptr;
}

InventoryStep inventoryStep(const OrderEntity& order, QList<ReturnOrderItemEntity> items) {
    const QList<OrderItemEntity> lines = order.items.value_or(QList<OrderItemEntity>{});
    InventoryStep step;
    for (ReturnOrderItemEntity& item : items) {
        for (const OrderItemEntity& line : lines)
            if (item.orderItemID && line.id == item.orderItemID) item.orderItem = line;
        const QList<OrderItemInventoryEntity> served =
            item.orderItem ? item.orderItem->orderItemInventories.value_or(QList<OrderItemInventoryEntity>{})
                           : QList<OrderItemInventoryEntity>{};
        if (item.id) {
            Json map{{"Id", *item.id}};
            if (!served.isEmpty() && served.first().inventoryID)
                map["ToInventoryID"] = *served.first().inventoryID;
            step.maps.push_back(std::move(map));
        }
        if (!served.isEmpty()) step.rows.append(item);
    }
    return step;
}

bool openedOverSourceOrder(const Router& router, qint64 orderId) {
    const QList<RoutePage*>& pages = router.pages();
    if (pages.size() < 2) return false;
    const RoutePage* under = pages[pages.size() - 2];
    return under->pattern() == QLatin1String("/orders/:id") &&
           under->routeName() == Routes::withId(QStringLiteral("/orders/:id"), orderId);
}

OrderReturnDetailsView2::OrderReturnDetailsView2(qint64 orderId, qint64 returnOrderId, QWidget* parent)
    : QWidget(parent)
    , m_orderId(orderId)
    , m_returnOrderId(returnOrderId) {
    auto* scroll = transparentScroll();
    m_content = new QWidget;
    (new QVBoxLayout(m_content))->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_content);
    // The scroll area fills its widget's background (the window's dark colour): the page shows its own.
    m_content->setAutoFillBackground(false);

    m_topSlot = new QWidget;
    (new QHBoxLayout(m_topSlot))->setContentsMargins(0, 0, 0, 0);
    m_underSlot = new QWidget;
    (new QVBoxLayout(m_underSlot))->setContentsMargins(0, look::ordersBadgesUnderTitleGap, 0, 0);
    m_barSlot = new QWidget;
    (new QVBoxLayout(m_barSlot))->setContentsMargins(0, 0, 0, 0);

    TitleWidget::Options options;
    options.botChild = m_barSlot;
    options.loadingBoolToCheck = true;
    options.topChild = m_topSlot;
    options.subtitle = m_underSlot;
    options.titleLine = true;
    m_frame = new TitleWidget(scroll, true, QString(), options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    l10n::onLanguageChanged(this, [this] { redraw(); });
    onWindowResized(this, [this] {
        buildTop();
        if (m_bar && m_bar->builtWide() != isLandscape(this)) buildBar();
    });
    redraw();
    QCoro::connect(getOrderDetails(), this, [] {});
}

OrderActionBar* OrderReturnDetailsView2::actionBar() const {
    return m_bar;
}

OrderTimeLine* OrderReturnDetailsView2::timeline() const {
    return m_timeline;
}

const ReturnOrderEntity* OrderReturnDetailsView2::returned() const {
    return findReturn(m_order ? &*m_order : nullptr, m_returnOrderId);
}

QCoro::Task<> OrderReturnDetailsView2::getOrderDetails() {
    QPointer<OrderReturnDetailsView2> self(this);
    const int request = ++m_request;
    m_isLoading = true;
    m_frame->setLoading(true);
    const auto response = co_await api::APICaller::instance().orders().getOrderDetails(m_orderId);
    if (!self || request != m_request) co_return;
    m_answered = true;
    m_isLoading = false;
    m_order.reset();
    if (const OrderEntity* order = response.failed() ? nullptr : response.entity()) m_order = *order;
    QCoro::connect(getReturnOrderStatesAvailableActions(), this, [] {});
    onRefresh();
    redraw();
}

QCoro::Task<> OrderReturnDetailsView2::getReturnOrderStatesAvailableActions() {
    QPointer<OrderReturnDetailsView2> self(this);
    const auto response =
        co_await api::APICaller::instance().orders().getReturnOrderStatesAvailableActions(m_returnOrderId);
    if (!self) co_return;
    const QList<OrderStateEntity>* states = response.failed() ? nullptr : response.entity();
    m_actions = states ? *states : QList<OrderStateEntity>{};
    buildBar();
}

void OrderReturnDetailsView2::onRefresh() {
    m_returnActionsEnabled = !(m_order && lastStateOf(m_order->stateLog) == kInspecting);
}

void OrderReturnDetailsView2::redraw() {
    m_frame->titleLabel()->setText(S::current().ORDER_DETAILS_returnOrder() + u' ' +
                                   QString::number(m_returnOrderId));
    m_frame->setLoading(!m_answered || m_isLoading);
    m_frame->setBackButtonResult(m_stateChanged);
    buildTop();
    buildBody();
    buildBar();
}

void OrderReturnDetailsView2::buildTop() {
    if (m_top) {
        m_top->hide();
        m_top->setParent(nullptr);
        m_top->deleteLater();
    }
    const S& s = S::current();
    const bool wide = isLandscape(this);
    const ReturnOrderEntity* shown = returned();
    auto* top = new QWidget;
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::ordersBadgesUnderTitleGap);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(look::ordersBadgeGap);
    const QList<OrderStateLogEntity> logs =
        shown ? shown->logs.value_or(QList<OrderStateLogEntity>{}) : QList<OrderStateLogEntity>{};
    const OrderStateEntity* state = !logs.isEmpty() && logs.last().state ? &*logs.last().state : nullptr;
    // Beside the title the badge keeps the gap the order screen keeps before its own.
    if (wide) badges->addSpacing(look::ordersBadgeGap);
    if (state) badges->addWidget(AppThemeMarks::getOrderState(false, state, top));
    badges->addWidget(new ActionButton(
        &DashboardPalette::color1, kReturnRefresh, [this] { QCoro::connect(getOrderDetails(), this, [] {}); },
        {.title = s.ORDER_DETAILS_refreshOrder(),
         .size = look::ordersRefreshSide,
         .iconSize = look::ordersRefreshIconSize},
        top));
    ButtonLook sourceLook = look::ordersFilledButton(look::ordersBarRed);
    sourceLook.paddingX = look::ordersSourceOrderPaddingX;
    sourceLook.font = look::ordersGenerateInvoiceFont();
    QPushButton* source = lookButton(
        s.ORDER_DETAILS_sourceOrder() + QStringLiteral(" #") + QString::number(m_orderId), sourceLook, top);
    source->setFixedHeight(look::ordersSourceOrderHeight);
    connect(source, &QPushButton::clicked, this, [this] { openSourceOrder(); });
    m_source = source;
    if (wide) {
        badges->addStretch(1);
        badges->addWidget(source);
        column->addLayout(badges);
    } else {
        badges->addStretch(1);
        column->addLayout(badges);
        column->addWidget(source, 0, Qt::AlignLeading);
    }
    m_top = top;
    (wide ? m_topSlot : m_underSlot)->layout()->addWidget(top);
    m_underSlot->setVisible(!wide);
}

void OrderReturnDetailsView2::buildBody() {
    const bool historyOpen = m_timeline && m_timeline->isOpen();
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    auto* body = new QWidget(m_content);
    m_body = body;
    m_content->layout()->addWidget(body);
    if (!m_answered) return;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const S& s = S::current();
    const OrderEntity* order = m_order ? &*m_order : nullptr;
    const ReturnOrderEntity* shown = returned();
    QPointer<OrderReturnDetailsView2> self(this);
    const auto reload = [self] {
        if (self) QCoro::connect(self->getOrderDetails(), self.data(), [] {});
    };
    UpperOrderTexts texts;
    texts.name = getUsernameByOrder(order);
    texts.address = getAddressByOrder(order);
    texts.phone = order ? order->orderPhoneNumber.value_or(QString()) : QString();
    texts.date = shown ? returnDateText(shown->dateCreated) : QString();
    texts.notes = std::nullopt;
    texts.shipmentNumber = std::nullopt;
    column->addWidget(spacer(look::ordersDetailsGapSmall));
    column->addWidget(new UpperOrderData(order, texts, reload, true, body));
    CustomTextField::Options reason;
    reason.label = s.ORDER_DETAILS_returnReason();
    reason.icon = kQuestion;
    reason.readOnly = true;
    reason.readOnlyOpacity = 1;
    reason.text = shown ? shown->returnReason.value_or(QString()) : QString();
    column->addWidget(new CustomTextField(reason, body));
    column->addWidget(spacer(look::ordersDetailsGap));
    const QList<OrderItemEntity> lines =
        order && shown ? returnedLines(*order, *shown, false) : QList<OrderItemEntity>{};
    column->addWidget(new OrderProductsList(order, lines, true, body));
    column->addWidget(spacer(look::ordersDetailsGapItems));
    auto* totals = new OrderTotals(order, lines, shown ? shown->deliveryRefundAmount.value_or(0) : 0, shown);
    auto* payments = new ReturnOrderPayments(shown, reload);
    column->addWidget(new OrientRowColumn({totals, payments}, false, body));
    column->addWidget(spacer(look::ordersDetailsGap));
    m_timeline = new OrderTimeLine(shown ? shown->logs : std::nullopt, true, historyOpen, body);
    column->addWidget(m_timeline);
    column->addWidget(spacer(look::ordersDetailsGap));
    column->addStretch(1);
}

void OrderReturnDetailsView2::buildBar() {
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    m_createInvoice = nullptr;
    m_gateway = nullptr;
    if (!m_answered) return;
    const S& s = S::current();
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    QList<QAbstractButton*> refunds;
    std::optional<QList<ActionBarPlan::StateButton>> states;
    if (m_actions) {
        const RefundButtons plan = refundButtons(m_order ? &*m_order : nullptr, returned());
        if (plan.createInvoice) {
            m_createInvoice = OrderActionBar::barButton(look::ordersBarRed, kRefundReceipt,
                                                        s.ORDER_DETAILS_createReturnInvoice());
            m_createInvoice->setEnabled(mayEdit);
            connect(m_createInvoice, &QAbstractButton::clicked, this,
                    [this] { QCoro::connect(confirmReturnInvoice(), this, [] {}); });
            refunds.append(m_createInvoice);
        }
        if (plan.gateway) {
            const bool done = plan.gatewayState == RefundButtons::Gateway::done;
            const QString label = done ? s.ORDER_DETAILS_refundedViaTamara()
                                  : plan.gatewayState == RefundButtons::Gateway::inProgress
                                      ? s.ORDER_DETAILS_refundInProgress()
                                      : s.ORDER_DETAILS_refundViaTamara();
            m_gateway = OrderActionBar::barButton(look::ordersBarRed, done ? kDone : kRefundPayments, label);
            m_gateway->setEnabled(mayEdit && plan.gatewayEnabled);
            connect(m_gateway, &QAbstractButton::clicked, this,
                    [this] { QCoro::connect(refundThroughGateway(), this, [] {}); });
            refunds.append(m_gateway);
        }
        QList<ActionBarPlan::StateButton> offered;
        for (qsizetype i = m_actions->size() - 1; i >= 0; --i) {
            const OrderStateEntity& state = (*m_actions)[i];
            offered.append({.state = state, .enabled = m_returnActionsEnabled || state.id == kAlwaysOffered});
        }
        states = offered;
    }
    QPointer<OrderReturnDetailsView2> self(this);
    m_bar = new OrderActionBar(
        refunds, states,
        [self](const OrderStateEntity& state) {
            if (self) QCoro::connect(self->askStateChange(state), self.data(), [] {});
        },
        m_barSlot);
    m_barSlot->layout()->addWidget(m_bar);
}

void OrderReturnDetailsView2::openSourceOrder() {
    Router* router = Router::root();
    if (!router) return;
    if (openedOverSourceOrder(*router, m_orderId)) {
        router->back(m_stateChanged);
        return;
    }
    const QString route = Routes::withId(QStringLiteral("/orders/:id"), m_orderId);
    const QVariant argument =
        m_stateChanged ? QVariant(QVariantMap{{QStringLiteral("shouldRefresh"), true}}) : QVariant();
    router->back(m_stateChanged);
    router->push(route, argument);
}

QCoro::Task<> OrderReturnDetailsView2::askStateChange(OrderStateEntity state) {
    QPointer<OrderReturnDetailsView2> self(this);
    const QString name = AppThemeMarks::orderStateLabel(state.stateNameEn, state.stateNameAr);
    const std::optional<QString> comment = co_await askComment(this, stateChangeTitle(name));
    if (!self || !comment || !m_order || !m_order->id || !state.id) co_return;
    co_await changeReturnOrderState(*comment, *state.id);
}

QCoro::Task<> OrderReturnDetailsView2::changeReturnOrderState(QString comment, qint64 newStateId) {
    QPointer<OrderReturnDetailsView2> self(this);
    const ReturnOrderEntity* shown = returned();
    Json items = Json::array();
    if (shown && lastStateOf(shown->logs) == kInspecting) {
        // A copy: the order may load again while the dialog is open.
        const QList<ReturnOrderItemEntity> lines = shown->items.value_or(QList<ReturnOrderItemEntity>());
        const std::optional<Json> chosen = co_await returnToInventory(lines);
        if (!self || !chosen || chosen->empty()) co_return;
        items = *chosen;
    }
    bool changed = false;
    {
        LoadingHold hold(this);
        api::ReturnOrderStateChange change{
            .returnOrderId = m_returnOrderId, .newStateId = newStateId, .comment = comment, .items = items};
        const auto answer = co_await api::APICaller::instance().orders().changeReturnOrderState(change);
        changed = !answer.failed() && answer.success() == true;
    }
    if (!self || !changed) co_return;
    toastSuccessShow(S::current().ORDER_DETAILS_stateChangedSuccessfully());
    m_stateChanged = true;
    m_frame->setBackButtonResult(true);
    co_await getOrderDetails();
}

QCoro::Task<std::optional<Json>>
OrderReturnDetailsView2::returnToInventory(QList<ReturnOrderItemEntity> items) {
    QPointer<OrderReturnDetailsView2> self(this);
    if (!m_order) co_return std::nullopt;
    auto step = std::make_shared<InventoryStep>(inventoryStep(*m_order, std::move(items)));
    if (step->rows.isEmpty()) co_return step->maps;
    const std::optional<qint64> branch = m_order->pos ? m_order->pos->merchantBranchID : std::nullopt;
    // Without the branch of the order's point of sale there is no inventory to offer.
    if (!branch) co_return std::nullopt;
    const S& s = S::current();
    const bool wide = isLandscape(this);

    auto* heading = new QLabel;
    heading->setTextFormat(Qt::RichText);
    heading->setText(
        markedDialogTitle(s.ORDER_DETAILS_returnProductsToWhich().trimmed(), s.ORDER_DETAILS_inventory()));
    heading->setFont(look::ordersFormatLabelFont());
    heading->setWordWrap(true);
    const QList<PanelColumn> columns = wide ? QList<PanelColumn>{{.width = look::ordersLinesIdWidth},
                                                                 {.width = look::ordersLinesImageWidth},
                                                                 {.stretch = 1},
                                                                 {.width = look::ordersInventoryColumnWidth}}
                                            : QList<PanelColumn>{{.stretch = 2}, {.stretch = 4}};
    QStringList titles;
    if (wide) titles << s.id();
    titles << s.ORDER_DETAILS_image();
    if (wide) titles << s.ORDER_DETAILS_productName();
    titles << s.ORDER_DETAILS_toInventory();
    auto* table = new PanelBox;
    auto* rows = new QVBoxLayout(table);
    rows->setSpacing(0);
    rows->addWidget(panelHeading(columns, titles, look::ordersReturnHeadingHeight, table));
    QList<WizardDropdown*> pickers;
    const auto offered = std::make_shared<QList<InventoryEntity>>();
    for (const ReturnOrderItemEntity& item : step->rows) {
        rows->addWidget(panelDivider(table));
        const OrderItemEntity line = item.orderItem.value_or(OrderItemEntity{});
        auto* picker = new WizardDropdown(QString(), false);
        picker->setOutlined(s.QUANTITIESVIEW_selectInventory());
        picker->setClosed(WizardDropdown::Closed::loading);
        picker->setPickEnabled(false);
        const std::optional<qint64> lineId = item.id;
        QObject::connect(picker, &WizardDropdown::picked, picker, [picker, step, offered, lineId](int index) {
            if (!lineId || index < 0 || index >= offered->size()) return;
            picker->setSelectedIndex(index);
            for (Json& map : step->maps)
                if (map["Id"] == *lineId) map["ToInventoryID"] = offered->at(index).id.value_or(0);
        });
        pickers.append(picker);
        QList<QWidget*> cells;
        if (wide)
            cells << panelText(line.product && line.product->id ? QString::number(*line.product->id)
                                                                : QString(),
                               look::ordersTableCellFont(), look::black, nullptr);
        cells << lineThumbnail(line, QStringLiteral("inventory"), nullptr);
        if (wide) {
            QLabel* name =
                panelText(line.productDisplayName(), look::ordersTableCellFont(), look::black, nullptr);
            name->setWordWrap(true);
            cells << name;
        }
        cells << picker;
        rows->addWidget(panelRow(columns, cells, look::ordersInventoryRowHeight, table));
    }
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading);
    column->addWidget(table);
    QCoro::connect(fillInventoryPickers(body, pickers, offered, step, *branch), body, [] {});
    const QuestionAnswer asked =
        co_await ask(this, {.icon = kInventoryWarning,
                            .words = {.yes = [] { return S::current().ORDER_DETAILS_confirm(); },
                                      .no = [] { return S::current().ORDER_DETAILS_cancel(); },
                                      .yesFill = QColor::fromRgba(AppTheme::palette().color1.rgba()),
                                      .noColour = look::black},
                            .body = body,
                            .width = look::ordersReturnDialogWidth,
                            .maxHeight = window()->height() * 3 / 4});
    if (!self || !asked.yes) co_return std::nullopt;
    co_return step->maps;
}

QCoro::Task<> OrderReturnDetailsView2::confirmReturnInvoice() {
    QPointer<OrderReturnDetailsView2> self(this);
    const S& s = S::current();
    const std::optional<QString> comment = co_await askComment(
        this, markedDialogTitle(s.ORDER_DETAILS_confirmPaymentHasReturnedTo(), s.ORDER_DETAILS_customer()));
    if (!self || !comment) co_return;
    bool done = false;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().orders().createReturnOrderReturnPaymentAndInvoice(
                *comment, m_returnOrderId);
        done = !answer.failed() && answer.success() == true;
    }
    if (!self || !done) co_return;
    toastSuccessShow(S::current().ORDER_DETAILS_paymentReturnConfirmed());
    co_await getOrderDetails();
}

QCoro::Task<> OrderReturnDetailsView2::refundThroughGateway() {
    QPointer<OrderReturnDetailsView2> self(this);
    const S& s = S::current();
    const std::optional<QString> comment = co_await askComment(
        this, markedDialogTitle(s.ORDER_DETAILS_confirmRefundAmount(), s.ORDER_DETAILS_customer()));
    if (!self || !comment) co_return;
    bool done = false;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().orders().refundPayment(*comment, m_returnOrderId);
        done = !answer.failed() && answer.success() == true;
    }
    if (!self) co_return;
    if (done) toastSuccessShow(S::current().ORDER_DETAILS_refundConfirmed());
    // Refused or not, the button shows what the server now holds.
    co_await getOrderDetails();
}

} // namespace velmora::orders

#include "moc_order_return_details_view.cpp"
