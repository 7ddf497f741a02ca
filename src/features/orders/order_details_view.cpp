#include "features/orders/order_details_view.h"

#include "api/api_caller.h"
#include "api/order_endpoints.h"
#include "api/shipping_endpoints.h"
#include "core/date_time.h"
#include "core/session_facts.h"
#include "features/orders/order_action_bar.h"
#include "features/orders/order_attachments.h"
#include "features/orders/order_barcode_row.h"
#include "features/orders/order_history.h"
#include "features/orders/order_payments.h"
#include "features/orders/order_products_list.h"
#include "features/orders/order_rating_link.h"
#include "features/orders/order_return_creation.h"
#include "features/orders/order_return_orders.h"
#include "features/orders/order_totals.h"
#include "features/orders/orders_panel.h"
#include "features/orders/upper_order_data.h"
#include "frame/status_marks.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/date_text_format.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/orient_row_column.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace velmora::orders {

namespace order_details_view {

constexpr IconGlyph kDetailsRefresh = solidIcon(0xF021);
constexpr IconGlyph kClock = regularIcon(0xF017);
constexpr IconGlyph kVerified = solidIcon(0xF058);
constexpr IconGlyph kTag = solidIcon(0xF02B);

QWidget* gap(int height, QWidget* parent) {
    auto* space = new QWidget(parent);
    space->setFixedHeight(height);
    return space;
}

// A gap under a panel that takes no room while the panel is hidden (a panel with nothing to show).
QWidget* gapUnder(QWidget* panel, QWidget* parent) {
    QWidget* space = gap(look::ordersDetailsGap, parent);
    space->setVisible(!panel->isHidden());
    struct Follow : QObject {
        QPointer<QWidget> space;
        Follow(QWidget* gapWidget, QObject* owner)
            : QObject(owner)
            , space(gapWidget) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (space && event->type() == QEvent::ShowToParent) space->show();
            if (space && event->type() == QEvent::HideToParent) space->hide();
            return false;
        }
    };
    panel->installEventFilter(new Follow(space, panel));
    return space;
}

// A coloured pill with an icon and white bold text.
QWidget* pill(IconGlyph icon, const QString& text, const QColor& fill, const QString& tooltip,
              QWidget* parent) {
    auto* badge = new DisplayChip(text,
                                  {.font = look::ordersPillFont(),
                                   .paddingX = look::ordersPillPaddingX,
                                   .paddingY = look::ordersPillPaddingY,
                                   .radius = look::ordersPillRadius,
                                   .gap = look::ordersPillGap,
                                   .mark = int(look::ordersPillIconSize),
                                   .fill = fill,
                                   .text = look::white},
                                  parent);
    badge->setObjectName(QStringLiteral("pill"));
    badge->setLeadingIcon(icon);
    badge->setToolTip(tooltip);
    return badge;
}

QString dateText(const std::optional<QString>& date) {
    const std::optional<QDateTime> local = parseServerDateToLocal(date);
    return local ? Constants::formatter().format(*local) : QString();
}

} // namespace order_details_view

using namespace order_details_view;

OrderDetailsView2::OrderDetailsView2(qint64 orderId, bool shouldRefresh, QWidget* parent)
    : QWidget(parent)
    , m_orderId(orderId)
    , m_shouldRefresh(shouldRefresh) {
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    m_contentColumn = new QVBoxLayout(m_content);
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->setSpacing(0);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_loading = new CustomLoading(false, look::ordersDetailsLoaderTop, m_content, body);
    bodyColumn->addWidget(m_loading);
    bodyColumn->addStretch(1);
    m_scroll->setWidget(body);
    m_scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    m_topSlot = new QWidget;
    auto* top = new QHBoxLayout(m_topSlot);
    top->setContentsMargins(0, 0, 0, 0);
    m_underSlot = new QWidget;
    auto* under = new QVBoxLayout(m_underSlot);
    under->setContentsMargins(0, look::ordersBadgesUnderTitleGap, 0, 0);

    // The barcode row lives as long as the screen: what is typed in it survives the reloads.
    m_barcodeRow = new OrderBarcodeRow([this](const QString& code) { enterBarcode(code); },
                                       [this] { clearBarcodes(); }, m_content);
    m_barcodeRow->hide();
    m_barcodeRow->refocusOnPressesIn(this);
    m_barSlot = new QWidget;
    (new QVBoxLayout(m_barSlot))->setContentsMargins(0, 0, 0, 0);

    TitleWidget::Options options;
    options.botChild = m_barSlot;
    options.backButtonResult = shouldRefresh;
    options.loadingBoolToCheck = true;
    options.topChild = m_topSlot;
    options.subtitle = m_underSlot;
    options.onTitleTap = [this] { copyOrderNumber(); };
    m_frame = new TitleWidget(m_scroll, true, QString(), options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        rebuildPanelsKeepingInput();
        redraw();
    });
    onWindowResized(this, [this] {
        placeBadges();
        // The bar's buttons stand in one line on a wide window and in two on a narrow one.
        if (m_bar && m_bar->builtWide() != isLandscape(this)) buildBar();
    });
    redraw();
    QCoro::connect(getOrderDetails(), this, [] {});
}

void OrderDetailsView2::retranslate() {
    m_frame->titleLabel()->setText(S::current().ORDER_DETAILS_order() + u' ' + QString::number(m_orderId));
}

void OrderDetailsView2::copyOrderNumber() {
    QGuiApplication::clipboard()->setText(QString::number(m_orderId));
    toastCopyShow(S::current().ORDER_DETAILS_orderNumberCopied());
}

QCoro::Task<> OrderDetailsView2::getOrderDetails() {
    QPointer<OrderDetailsView2> self(this);
    const int request = ++m_request;
    const int offset = m_scroll->verticalScrollBar()->value();
    m_isLoading = true;
    redraw();
    const auto response = co_await api::APICaller::instance().orders().getOrderDetails(m_orderId);
    // Closed meanwhile, or a later load was started: its answer is the one shown.
    if (!self || request != m_request) co_return;
    m_answered = true;
    m_isLoading = false;
    m_order.reset();
    if (const OrderEntity* order = response.failed() ? nullptr : response.entity()) m_order = *order;
    m_watch.seen(m_order ? lastStateOf(m_order->stateLog) : std::nullopt);
    m_frame->setBackButtonResult(backResult());
    QCoro::connect(getOrderStatesAvailableActions(), this, [] {});
    QCoro::connect(getAramexDeliveryStatuses(), this, [] {});
    buildPanels();
    redraw();
    onRefresh();
    restoreScroll(offset);
}

QCoro::Task<> OrderDetailsView2::getOrderStatesAvailableActions() {
    QPointer<OrderDetailsView2> self(this);
    const int request = ++m_actionsRequest;
    m_actions.clear();
    m_actionsLoading = true;
    buildBar();
    const auto response =
        co_await api::APICaller::instance().orders().getOrderStatesAvailableActions(m_orderId);
    if (!self || request != m_actionsRequest) co_return;
    m_actionsLoading = false;
    if (const QList<OrderStateEntity>* states = response.failed() ? nullptr : response.entity())
        m_actions = *states;
    buildBar();
}

QCoro::Task<> OrderDetailsView2::getAramexDeliveryStatuses() {
    QPointer<OrderDetailsView2> self(this);
    const int request = ++m_statusesRequest;
    m_statusesLoading = true;
    const QList<DeliveryOrderEntity> waybills =
        m_order ? m_order->deliveryOrders.value_or(QList<DeliveryOrderEntity>{})
                : QList<DeliveryOrderEntity>{};
    const QString number = waybills.isEmpty() ? QString() : waybills.last().awbNo.value_or(QString());
    if (!number.isEmpty()) {
        rebuildDeliveryStatus();
        const auto answer = co_await api::APICaller::instance().shipping().getAramexDeliveryStatuses(number);
        if (!self || request != m_statusesRequest) co_return;
        m_statuses.reset();
        if (const auto* updates = answer.failed() ? nullptr : answer.entity()) m_statuses = *updates;
    }
    m_statusesLoading = false;
    rebuildDeliveryStatus();
}

void OrderDetailsView2::rebuildDeliveryStatus() {
    if (!m_deliveryStatus) return;
    auto* fresh = new OrderDeliveryStatus(m_statuses, m_statusesLoading, m_content);
    const qsizetype at = m_panels.indexOf(m_deliveryStatus);
    if (QLayoutItem* old = m_contentColumn->replaceWidget(m_deliveryStatus, fresh)) delete old;
    if (at >= 0) m_panels[at] = fresh;
    m_deliveryStatus->hide();
    m_deliveryStatus->deleteLater();
    m_deliveryStatus = fresh;
    keyboardInPageOrder();
}

void OrderDetailsView2::keyboardInPageOrder() {
    // A panel takes its place in the keyboard's order when it is made: one kept across a load (the barcode
    // row, the rating card) would stand before the new ones, one made again alone after them all, and Tab
    // from it would jump to a field elsewhere on the page. The panels' fields and buttons in page order.
    QList<QWidget*> inOrder;
    for (QWidget* panel : std::as_const(m_panels)) {
        inOrder << panel;
        for (QWidget* widget = panel->nextInFocusChain(); widget != panel;
             widget = widget->nextInFocusChain())
            if (panel->isAncestorOf(widget)) inOrder << widget;
    }
    chainInReadingOrder(nullptr, inOrder);
}

OrderRatingLink* OrderDetailsView2::ratingLink() const {
    return m_rating;
}

OrderActionBar* OrderDetailsView2::actionBar() const {
    return m_bar;
}

OrderTimeLine* OrderDetailsView2::timeline() const {
    return m_timeline;
}

void OrderDetailsView2::markStateChanged() {
    m_watch.stateChanged = true;
    m_frame->setBackButtonResult(backResult());
}

void OrderDetailsView2::onRefresh() {
    if (m_barcodeRow->isVisibleTo(this)) m_barcodeRow->focusField();
    if (checksBarcodes(m_order ? lastStateOf(m_order->stateLog) : std::nullopt)) {
        m_linesScanned = false;
        onBarcodeScanned();
    } else {
        m_linesScanned = true;
        buildBar();
    }
}

void OrderDetailsView2::onBarcodeScanned(const std::optional<QString>& newBarcode) {
    QList<OrderItemEntity> lines =
        m_order ? m_order->items.value_or(QList<OrderItemEntity>{}) : QList<OrderItemEntity>{};
    const BarcodeRecount recount = recountBarcodes(lines, m_enteredBarcodes, newBarcode);
    if (recount.outcome == BarcodeRecount::Outcome::notFound) {
        toastInfoShow(S::current().ORDER_DETAILS_barcodeProductNotFound());
        return;
    }
    if (m_order) m_order->items = lines;
    if (recount.outcome == BarcodeRecount::Outcome::applied)
        toastSuccessShow(S::current().ORDER_DETAILS_barcodeAppliedSuccessfully());
    m_linesScanned = recount.linesScanned;
    rebuildProducts();
    buildBar();
}

void OrderDetailsView2::enterBarcode(const QString& code) {
    m_enteredBarcodes.append(code);
    onBarcodeScanned(code);
}

void OrderDetailsView2::clearBarcodes() {
    m_enteredBarcodes.clear();
    onBarcodeScanned();
}

QCoro::Task<> OrderDetailsView2::askStateChange(OrderStateEntity state) {
    QPointer<OrderDetailsView2> self(this);
    const QString name = AppThemeMarks::orderStateLabel(state.stateNameEn, state.stateNameAr);
    const std::optional<QString> comment = co_await askComment(this, stateChangeTitle(name));
    if (!self || !comment || !state.id) co_return;
    co_await changeOrderState(*comment, *state.id);
}

QCoro::Task<> OrderDetailsView2::askPayment() {
    QPointer<OrderDetailsView2> self(this);
    const std::optional<QString> comment = co_await askComment(this, paymentTitle());
    if (!self || !comment) co_return;
    co_await confirmPayment(*comment);
}

QCoro::Task<> OrderDetailsView2::changeOrderState(QString comment, qint64 newStateId) {
    QPointer<OrderDetailsView2> self(this);
    bool changed = false;
    {
        LoadingHold hold(this);
        const auto result =
            co_await api::APICaller::instance().orders().changeOrderState(comment, newStateId, m_orderId);
        changed = result.success() == true;
    }
    if (!self || !changed) co_return;
    toastSuccessShow(S::current().ORDER_DETAILS_stateChangedSuccessfully());
    m_watch.stateChanged = true;
    m_frame->setBackButtonResult(backResult());
    co_await getOrderDetails();
}

QCoro::Task<> OrderDetailsView2::confirmPayment(QString comment) {
    QPointer<OrderDetailsView2> self(this);
    if (!m_order) co_return;
    const qint64 mean = m_order->paymentMeanID.value_or(0);
    bool confirmed = false;
    {
        LoadingHold hold(this);
        const auto result =
            co_await api::APICaller::instance().orders().createPaymentAndInvoice(comment, m_orderId, mean);
        confirmed = result.success() == true;
    }
    if (!self || !confirmed) co_return;
    toastSuccessShow(S::current().ORDER_DETAILS_paymentConfirmedSuccessfully());
    co_await getOrderDetails();
    if (!self) co_return;
    m_watch.stateChanged = true;
    m_frame->setBackButtonResult(backResult());
}

void OrderDetailsView2::buildBar() {
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    // The foot is empty while the order itself loads.
    if (m_isLoading || !m_answered) return;
    QPointer<OrderDetailsView2> self(this);
    OrderActionBarHandlers handlers{
        .changeState =
            [self](const OrderStateEntity& state) {
                if (self) QCoro::connect(self->askStateChange(state), self.data(), [] {});
            },
        .confirmPayment =
            [self] {
                if (self) QCoro::connect(self->askPayment(), self.data(), [] {});
            },
        .createReturn =
            [self] {
                if (self) QCoro::connect(showReturnCreationDialog(self.data()), self.data(), [] {});
            },
    };
    const OrderEntity none;
    m_bar = new OrderActionBar(m_order ? *m_order : none,
                               m_actionsLoading ? std::nullopt : std::optional(m_actions), m_linesScanned,
                               std::move(handlers), m_barSlot);
    m_barSlot->layout()->addWidget(m_bar);
}

void OrderDetailsView2::rebuildProducts() {
    if (!m_products) return;
    const OrderEntity* order = m_order ? &*m_order : nullptr;
    auto* fresh = new OrderProductsList(
        order, order ? order->items.value_or(QList<OrderItemEntity>{}) : QList<OrderItemEntity>{}, false,
        m_content);
    const qsizetype at = m_panels.indexOf(m_products);
    if (QLayoutItem* old = m_contentColumn->replaceWidget(m_products, fresh)) delete old;
    if (at >= 0) m_panels[at] = fresh;
    m_products->hide();
    m_products->deleteLater();
    m_products = fresh;
    keyboardInPageOrder();
}

void OrderDetailsView2::buildPanels() {
    // Replaced later, not at once: a panel's own action may be what reloads the order.
    // The rating card stays while the order's state does (it loads again when the state moves).
    const OrderEntity* loaded = m_order ? &*m_order : nullptr;
    const QString ratingKey =
        QStringLiteral("rating-") +
        QString::number(loaded && loaded->orderState ? loaded->orderState->id.value_or(0) : 0);
    const bool keepRating = m_rating && m_ratingKey == ratingKey;
    const bool historyOpen = m_timeline && m_timeline->isOpen();
    const bool shipmentsOpen = m_shipments && m_shipments->isOpen();
    while (QLayoutItem* item = m_contentColumn->takeAt(0)) {
        if (QWidget* panel = item->widget();
            panel && panel != m_barcodeRow && !(keepRating && panel == m_rating)) {
            panel->hide();
            panel->deleteLater();
        }
        delete item;
    }
    m_products = nullptr;
    m_payments = nullptr;
    m_deliveryStatus = nullptr;
    m_panels.clear();
    const OrderEntity* order = m_order ? &*m_order : nullptr;
    const auto add = [this](QWidget* panel) {
        m_contentColumn->addWidget(panel);
        m_panels.append(panel);
        return panel;
    };

    UpperOrderTexts texts;
    texts.name = getUsernameByOrder(order);
    texts.address = getAddressByOrder(order);
    texts.notes = order ? order->notes.value_or(QString()) : QString();
    texts.phone = order ? order->orderPhoneNumber.value_or(QString()) : QString();
    texts.date = order ? dateText(order->orderDate) : QString();
    const QList<DeliveryOrderEntity> waybills =
        order ? order->deliveryOrders.value_or(QList<DeliveryOrderEntity>{}) : QList<DeliveryOrderEntity>{};
    texts.shipmentNumber = waybills.isEmpty() ? QString() : waybills.last().awbNo.value_or(QString());
    QPointer<OrderDetailsView2> self(this);
    const auto reload = [self] {
        if (self) QCoro::connect(self->getOrderDetails(), self.data(), [] {});
    };

    add(gap(look::ordersDetailsGapSmall, m_content));
    m_header = new UpperOrderData(order, texts, reload, false, m_content);
    add(m_header);
    add(gap(look::ordersDetailsGap, m_content));
    // The barcode row while the order waits for its pick check (state 4).
    const bool picking = order && lastStateOf(order->stateLog) == 4;
    m_barcodeRow->setVisible(picking);
    if (picking) add(m_barcodeRow);
    m_products = new OrderProductsList(
        order, order ? order->items.value_or(QList<OrderItemEntity>{}) : QList<OrderItemEntity>{}, false,
        m_content);
    add(m_products);
    add(gap(look::ordersDetailsGapItems, m_content));
    const QList<OrderItemEntity> lines =
        order ? order->items.value_or(QList<OrderItemEntity>{}) : QList<OrderItemEntity>{};
    m_totals = new OrderTotals(order, lines, order ? order->deliveryPrice.value_or(0) : 0);
    m_payments = new OrderPayments(order, reload);
    add(new OrientRowColumn({m_totals, m_payments}, false, m_content));
    add(gap(look::ordersDetailsGap, m_content));
    const auto addWithGap = [&](QWidget* panel) {
        add(panel);
        add(gapUnder(panel, m_content));
    };
    addWithGap(new OrderReturnOrders(order, reload, m_content));
    addWithGap(new OrderAttachments(order, reload, m_content));
    if (!keepRating) {
        m_rating = new OrderRatingLink(m_orderId, m_content);
        m_ratingKey = ratingKey;
    }
    addWithGap(m_rating);
    m_timeline = new OrderTimeLine(order ? order->stateLog : std::nullopt, false, historyOpen, m_content);
    addWithGap(m_timeline);
    m_shipments = new OrderShipmentHistory(order, shipmentsOpen, m_content);
    addWithGap(m_shipments);
    // The last panel comes and goes with its loads: the gap under it stays.
    m_deliveryStatus = new OrderDeliveryStatus(m_statuses, m_statusesLoading, m_content);
    add(m_deliveryStatus);
    add(gap(look::ordersDetailsGap, m_content));
    m_contentColumn->addStretch(1);
    keyboardInPageOrder();
}

void OrderDetailsView2::rebuildPanelsKeepingInput() {
    if (!m_answered) return;
    const std::optional<QString> typedNotes =
        m_header && m_header->notesField() ? std::optional(m_header->notesField()->text()) : std::nullopt;
    const int offset = m_scroll->verticalScrollBar()->value();
    buildPanels();
    if (typedNotes && m_header->notesField()) m_header->notesField()->setText(*typedNotes);
    restoreScroll(offset);
}

void OrderDetailsView2::restoreScroll(int offset) {
    if (offset <= 0) return;
    // The panels were replaced: back to where the person was, as far as the new page reaches.
    QTimer::singleShot(0, this, [this, offset] {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(std::clamp(offset, 0, bar->maximum()));
    });
}

void OrderDetailsView2::buildBadges() {
    if (m_badges) {
        // Its refresh button may be the one that asked for this redraw.
        m_badges->hide();
        m_badges->setParent(nullptr);
        m_badges->deleteLater();
    }
    const bool wide = isLandscape(this);
    m_wideBadges = wide;
    auto* row = new QWidget;
    QLayout* layout = nullptr;
    if (wide) {
        auto* line = new QHBoxLayout(row);
        line->setSpacing(look::ordersBadgeGap);
        layout = line;
    } else {
        layout = new WrapLayout(row, look::ordersBadgeGapNarrow, look::ordersBadgeLineGap);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    const S& s = S::current();
    layout->addWidget(new ActionButton(
        &DashboardPalette::color1, kDetailsRefresh,
        [this] { QCoro::connect(getOrderDetails(), this, [] {}); },
        {.title = s.ORDER_DETAILS_refreshOrder(),
         .size = look::ordersRefreshSide,
         .iconSize = look::ordersRefreshIconSize},
        row));
    if (m_order) {
        const OrderEntity& order = *m_order;
        layout->addWidget(
            AppThemeMarks::getOrderState(true, order.orderState ? &*order.orderState : nullptr, row));
        switch (tamaraMark(order)) {
        case TamaraMark::authorized:
            layout->addWidget(pill(kClock, s.ORDER_DETAILS_paymentAuthorized(), look::ordersAuthorizedFill,
                                   s.ORDER_DETAILS_paymentAuthorizedTooltip(), row));
            break;
        case TamaraMark::captured:
            layout->addWidget(pill(kVerified, s.ORDER_DETAILS_paymentCaptured(), look::ordersCapturedFill,
                                   s.ORDER_DETAILS_paymentCapturedTooltip(), row));
            break;
        case TamaraMark::none:
            break;
        }
        layout->addWidget(AppThemeMarks::getPaymentMethod(
            order.paymentMeanID.value_or(0),
            {.paymentMean = order.paymentMean ? &*order.paymentMean : nullptr,
             .paymentGetway = order.paymentGetway ? &*order.paymentGetway : nullptr,
             .size = look::paymentMarkSize},
            row));
        // The carrier of the active waybill by its logo.
        if (order.deliveryOrders && !order.deliveryOrders->isEmpty() &&
            order.deliveryOrders->last().deliveryCompany) {
            const QString logo =
                order.deliveryOrders->last().deliveryCompany->imageURLString.value_or(QString()).trimmed();
            if (!logo.isEmpty())
                layout->addWidget(AppThemeMarks::remoteLogo(logo, look::ordersCarrierLogoHeight,
                                                            look::ordersCarrierLogoDecodeWidth, row));
        }
        if (order.couponID) {
            const QString code = u'"' + order.couponCode.value_or(QString()) + u'"';
            auto* coupon = new QWidget(row);
            auto* line = new QHBoxLayout(coupon);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(look::ordersPillGap);
            line->addWidget(new IconView(kTag, look::ordersPillIconSize, look::ordersCouponText, coupon));
            auto* text = new QLabel(
                wide ? s.ORDER_DETAILS_couponCode() + code : order.couponCode.value_or(QString()), coupon);
            text->setFont(look::ordersCouponFont());
            text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::ordersCouponText)));
            if (!wide) {
                text->setMaximumWidth(look::ordersCouponNarrowWidth);
                text->setText(elidedToFit(text->fontMetrics(), text->text(), Qt::ElideRight,
                                          look::ordersCouponNarrowWidth));
                coupon->setToolTip(s.ORDER_DETAILS_couponCode() + code);
            }
            line->addWidget(text);
            coupon->setObjectName(QStringLiteral("coupon"));
            layout->addWidget(coupon);
        }
    }
    if (wide) static_cast<QHBoxLayout*>(layout)->addStretch(1);
    m_badges = row;
    (wide ? m_topSlot : m_underSlot)->layout()->addWidget(row);
    m_underSlot->setVisible(!wide);
}

void OrderDetailsView2::placeBadges() {
    if (m_badges && m_wideBadges == isLandscape(this)) return;
    buildBadges();
}

void OrderDetailsView2::redraw() {
    m_frame->setLoading(!m_answered);
    m_loading->setLoading(m_isLoading);
    buildBadges();
    buildBar();
}

} // namespace velmora::orders

#include "moc_order_details_view.cpp"
