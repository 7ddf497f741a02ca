#include "features/orders/order_figures.h"

#include "core/gs1_barcode.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "frame/status_marks.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/look.h"

#include <algorithm>

namespace velmora::orders {

namespace order_figures {

QString isolated(const QString& text) {
    return l10n::isolate(text, Qt::LeftToRight);
}

QString text(const std::optional<QString>& value) {
    return value.value_or(QString());
}

bool english() {
    return SessionFacts::currentLocale() == QLatin1String("en");
}

double quantityOf(const OrderItemEntity& line) {
    return double(line.qty.value_or(1));
}

QString localizedLabel(const std::optional<OrderStateEntity>& state) {
    return state ? state->localizedName().value_or(QString()) : QString();
}

// The words of the tabs that are moved and coloured, as the interface language writes them.
QString completedWord() {
    return english() ? QStringLiteral("Completed") : QStringLiteral("مكتمل");
}
QString cancelledWord() {
    return english() ? QStringLiteral("Cancelled") : QStringLiteral("ملغي");
}
QString returnedWord() {
    return english() ? QStringLiteral("Returned") : QStringLiteral("مرتجع");
}

std::optional<qint64> countOf(const QList<OrderCountEntity>& counts, std::optional<qint64> stateId,
                              bool isOrderState) {
    for (const OrderCountEntity& entry : counts)
        if (entry.isOrderState == isOrderState && entry.stateID == stateId) return entry.count;
    return std::nullopt;
}

QString storeCode() {
    return SessionFacts::storeCurrencyCode();
}

} // namespace order_figures

using namespace order_figures;

QString getUsernameByOrder(const OrderEntity* order) {
    if (!order) return {};
    if (order->isCompany == true) return order->company ? text(order->company->companyName) : QString();
    const UserEntity* user = order->orderUser ? &*order->orderUser : nullptr;
    return (user ? text(user->firstName) : QString()) + u' ' + (user ? text(user->lastName) : QString());
}

QString getAddressByOrder(const OrderEntity* order) {
    if (!order) return {};
    QStringList parts;
    const auto add = [&parts](const std::optional<QString>& part) {
        if (part && !part->trimmed().isEmpty()) parts.append(*part);
    };
    if (order->isCompany == true) {
        const OrderCompanyEntity company = order->company.value_or(OrderCompanyEntity{});
        if (company.countryCode) add(company.countryCode->toUpper());
        if (company.city) add(company.city->getLocalizedCityName());
        add(company.citySubdivionName);
        add(company.streetName);
        add(company.buildingNumber);
        add(company.postalZone);
    } else {
        const UserEntity user = order->orderUser.value_or(UserEntity{});
        if (!user.city && user.countryCode && !user.countryCode->isEmpty()) add(user.countryCode->toUpper());
        if (user.city) add(user.city->getLocalizedCityName());
        add(user.district);
        add(user.streetName);
        add(user.address);
    }
    QString address = parts.join(u' ');
    if (order->nationalAddress && !order->nationalAddress->isEmpty())
        address += QStringLiteral(" - ") + *order->nationalAddress;
    return address;
}

std::optional<qint64> lastStateOf(const std::optional<QList<OrderStateLogEntity>>& log) {
    if (!log || log->isEmpty()) return std::nullopt;
    return log->last().stateID;
}

QString storeMoney(double amount) {
    return storeCode() + u' ' + QString::number(amount, 'f', SessionFacts::storeCurrencyDecimals());
}

double orderListPrice(const OrderEntity& order) {
    const QList<OrderItemEntity> lines = order.items.value_or(QList<OrderItemEntity>{});
    const double delivery = order.deliveryPrice.value_or(0);
    // The totals card's sums, so that the list and the card show the same total; but the list adds no
    // tax at all to an order without VAT.
    const OrderSums sums = orderSums(order, lines, delivery);
    return order.vatEnabled == true ? sums.total : sums.total - sums.vat;
}

double returnListAmount(const OrderEntity& order, const ReturnOrderEntity& returned) {
    const double rate = order.vatEnabled == true ? order.orderLevelTaxPercentage.value_or(0) / 100 : 0;
    const double refund = returned.deliveryRefundAmount.value_or(0);
    return returned.returnAmount.value_or(0) + refund + refund * rate;
}

std::optional<ForeignPaid> foreignPaid(const OrderEntity& order) {
    const QString store = storeCode();
    if (!order.payments) return std::nullopt;
    QList<const PaymentEntity*> taken;
    for (const PaymentEntity& payment : *order.payments)
        if (payment.statusID == 2 && payment.currency && payment.currency->currencyCode &&
            *payment.currency->currencyCode != store)
            taken.append(&payment);
    if (taken.isEmpty()) return std::nullopt;
    // The last payment names the currency; only amounts in that currency add up under its code.
    const CurrencyEntity& currency = *taken.last()->currency;
    ForeignPaid paid{*currency.currencyCode, int(currency.decimalPlaces.value_or(2)), 0};
    for (const PaymentEntity* payment : taken)
        if (payment->currency->currencyCode == paid.currencyCode)
            paid.amount += payment->amountPaid.value_or(0);
    return paid;
}

std::optional<ForeignPaid> foreignRefunded(const ReturnOrderEntity& returned) {
    const QString store = storeCode();
    std::optional<ForeignPaid> paid;
    for (const ReturnPaymentEntity& refund : returned.returnPayments.value_or(QList<ReturnPaymentEntity>{})) {
        if (refund.amountReturned.value_or(0) <= 0) continue;
        if (!refund.currency || !refund.currency->currencyCode || *refund.currency->currencyCode == store)
            continue;
        if (!paid)
            paid = ForeignPaid{*refund.currency->currencyCode,
                               int(refund.currency->decimalPlaces.value_or(2)), 0};
        if (*refund.currency->currencyCode == paid->currencyCode) paid->amount += *refund.amountReturned;
    }
    return paid;
}

QString paidAside(const OrderEntity& order) {
    const std::optional<ForeignPaid> paid = foreignPaid(order);
    if (!paid) return {};
    return isolated(paid->currencyCode + u' ' + QString::number(paid->amount, 'f', paid->decimals));
}

QList<OrdersTab> arrangeOrdersTabs(const QList<OrderCountEntity>& counts) {
    QList<OrderStateEntity> orderStates;
    QList<OrderStateEntity> returnStates;
    qint64 all = 0;
    for (const OrderCountEntity& entry : counts) {
        if (entry.isOrderState == true) {
            orderStates.append(entry.orderState.value_or(OrderStateEntity{}));
            all += entry.count.value_or(0);
        } else if (entry.isOrderState == false) {
            returnStates.append(entry.returnOrderState.value_or(OrderStateEntity{}));
        }
    }

    OrdersTab allTab;
    allTab.index = 0;
    allTab.label = S::current().ACTIVE_ORDERS_all();
    allTab.count = all;
    allTab.icon = AppThemeMarks::getStateIcon(true, std::nullopt);
    allTab.iconSize = look::ordersTabAllIconSize;

    QList<OrdersTab> orderTabs;
    for (int i = 0; i < orderStates.size(); ++i) {
        OrdersTab tab;
        tab.index = i + 1;
        tab.label = localizedLabel(orderStates[i]);
        tab.stateId = orderStates[i].id;
        tab.count = countOf(counts, tab.stateId, true);
        tab.icon = AppThemeMarks::getStateIcon(true, tab.stateId);
        tab.iconSize = look::ordersTabStateIconSize;
        tab.iconDistance = look::ordersTabIconGap;
        orderTabs.append(tab);
    }
    QList<OrdersTab> returnTabs;
    for (int i = 0; i < returnStates.size(); ++i) {
        OrdersTab tab;
        tab.index = int(orderStates.size()) + i + 1;
        tab.label = localizedLabel(returnStates[i]);
        tab.stateId = returnStates[i].id;
        tab.isReturn = true;
        tab.count = countOf(counts, tab.stateId, false);
        tab.icon = AppThemeMarks::getStateIcon(false, tab.stateId);
        tab.iconSize = look::ordersTabAllIconSize;
        tab.iconDistance = tab.stateId == 4 ? look::ordersTabIconGap : look::ordersTabReturnIconGap;
        returnTabs.append(tab);
    }

    const auto position = [&orderTabs](const QString& label) {
        for (int i = 0; i < orderTabs.size(); ++i)
            if (orderTabs[i].label == label) return i;
        return -1;
    };
    QList<OrdersTab> setAside;
    const int completed = position(completedWord());
    const int cancelled = position(cancelledWord());
    if (completed >= 0 && cancelled >= 0) {
        const int further = std::max(completed, cancelled);
        const int nearer = std::min(completed, cancelled);
        setAside = {orderTabs[further], orderTabs[nearer]};
        orderTabs.removeAt(further);
        orderTabs.removeAt(nearer);
    }
    const int pending = position(QStringLiteral("Pending"));
    if (pending > 0) orderTabs.move(pending, 0);

    QList<OrdersTab> shown{allTab};
    shown += orderTabs;
    shown += returnTabs;
    shown += setAside;
    for (const QString& word : {completedWord(), cancelledWord(), returnedWord()}) {
        for (OrdersTab& tab : shown)
            if (tab.label == word) {
                tab.badgeColor = look::ordersTabDoneBadge;
                tab.background = look::ordersTabDoneBackground;
                break;
            }
    }
    return shown;
}

void OrdersSelection::selectTab(const OrdersTab& tab, PaginationController& paging) {
    selectedTabIndex = tab.index;
    orderStateId = tab.stateId && !tab.isReturn ? tab.stateId : std::nullopt;
    returnStateId = tab.stateId && tab.isReturn ? tab.stateId : std::nullopt;
    customer.reset();
    paging.pageIndex = 0;
}

void OrdersSelection::selectCustomer(UserEntity chosen, PaginationController& paging) {
    selectedTabIndex = -1;
    orderStateId.reset();
    returnStateId.reset();
    customer = std::move(chosen);
    paging.pageIndex = 0;
}

void OrdersSelection::clearCustomer() {
    selectedTabIndex = 0;
    customer.reset();
}

void OrdersSelection::searchChanged(const QString& text) {
    selectedTabIndex = text.isEmpty() ? 0 : -1;
    orderStateId.reset();
    returnStateId.reset();
}

std::optional<UserEntity> customerFilterOf(const OrderEntity& order) {
    if (!order.orderUser) return std::nullopt;
    UserEntity customer = *order.orderUser;
    customer.userID = order.userID;
    customer.customerCompany = order.company;
    customer.isCompany = order.isCompany;
    return customer;
}

OrdersFilter ordersFilter(const OrdersSelection& selection) {
    return {selection.orderStateId, selection.returnStateId,
            selection.customer ? selection.customer->userID : std::nullopt};
}

api::OrdersRequest ordersRequest(const OrdersFilter& filter, const QString& searchText, int pageIndex,
                                 int pageSize) {
    api::OrdersRequest request;
    request.searchText = searchText.trimmed();
    request.stateID = filter.stateID;
    request.returnStateID = filter.returnStateID;
    request.pageIndex = pageIndex;
    request.pageSize = pageSize;
    request.customerID = filter.customerID;
    return request;
}

FilterChip filterChip(const OrdersSelection& selection, const QList<OrdersTab>& tabs) {
    FilterChip chip;
    chip.stateId = selection.orderStateId ? selection.orderStateId : selection.returnStateId;
    chip.isReturn = !selection.orderStateId && selection.returnStateId;
    const auto labelOf = [&tabs](std::optional<qint64> id, bool isReturn) {
        for (const OrdersTab& tab : tabs)
            if (tab.stateId && tab.stateId == id && tab.isReturn == isReturn) return tab.label;
        return QString();
    };
    if (selection.orderStateId)
        chip.label = labelOf(selection.orderStateId, false);
    else if (!selection.returnStateId)
        chip.label = S::current().ACTIVE_ORDERS_all();
    else
        chip.label = labelOf(selection.returnStateId, true);
    return chip;
}

OrderSums orderSums(const OrderEntity& order, const QList<OrderItemEntity>& lines, double deliveryAmount) {
    OrderSums sums;
    double lineVat = 0;
    for (const OrderItemEntity& line : lines) {
        const double qty = quantityOf(line);
        sums.subtotal += line.pricePerUnit.value_or(0) * qty;
        lineVat += line.taxPerUnit.value_or(0) * qty;
        sums.discount += line.discountPerUnit.value_or(0) * qty;
        sums.coupon += line.couponDiscountPerUnit.value_or(0) * qty;
    }
    const double deliveryRate =
        order.vatEnabled == true ? order.orderLevelTaxPercentage.value_or(0) / 100 : 0;
    sums.delivery = deliveryAmount;
    sums.vat = lineVat + deliveryAmount * deliveryRate;
    sums.total = sums.subtotal + sums.vat + deliveryAmount - sums.discount - sums.coupon;
    return sums;
}

std::optional<PaidRow> paidRow(const OrderEntity& order, const ReturnOrderEntity* returned) {
    const std::optional<ForeignPaid> paid = returned ? foreignRefunded(*returned) : foreignPaid(order);
    if (!paid) return std::nullopt;
    const double rate = order.exchangeRateUsed.value_or(0);
    const QString store = storeCode();
    const int storeDecimals = SessionFacts::storeCurrencyDecimals();
    PaidRow row;
    QString value = paid->currencyCode + u' ' + QString::number(paid->amount, 'f', paid->decimals);
    if (rate > 0) {
        value +=
            QStringLiteral("  ≈  ") + store + u' ' + QString::number(paid->amount / rate, 'f', storeDecimals);
        row.rateLine = isolated(QStringLiteral("1 ") + store + QStringLiteral(" = ") +
                                QString::number(rate, 'f', 4) + u' ' + paid->currencyCode);
    }
    row.value = isolated(value);
    return row;
}

void OrderStateWatch::seen(std::optional<qint64> lastState) {
    if (!firstSeenStateId) {
        firstSeenStateId = lastState;
        return;
    }
    if (lastState && *lastState != *firstSeenStateId) stateChanged = true;
}

TamaraMark tamaraMark(const OrderEntity& order) {
    std::optional<qint64> lastStatus;
    for (const PaymentEntity& payment : order.payments.value_or(QList<PaymentEntity>{}))
        if (payment.getwayID == 4 &&
            (payment.statusID == 2 || payment.statusID == 5 || payment.statusID == 6))
            lastStatus = payment.statusID;
    if (!lastStatus) return TamaraMark::none;
    return *lastStatus == 5 ? TamaraMark::authorized : TamaraMark::captured;
}

ShipmentField shipmentField(const OrderEntity& order) {
    const std::optional<qint64> state = lastStateOf(order.stateLog);
    const bool shipping = state == 6 || state == 7 || state == 8;
    const QList<DeliveryOrderEntity> waybills = order.deliveryOrders.value_or(QList<DeliveryOrderEntity>{});
    const DeliveryOrderEntity latest = waybills.isEmpty() ? DeliveryOrderEntity{} : waybills.last();
    const bool hasWaybill = latest.awbNo && !latest.awbNo->isEmpty();
    const bool aramex = latest.deliveryCompanyID == 2;
    ShipmentField field;
    field.faded = !shipping && !hasWaybill;
    field.view = hasWaybill && aramex;
    field.copy = hasWaybill;
    field.track = hasWaybill;
    field.carrierTracks = hasWaybill && aramex;
    field.recreate = hasWaybill && shipping;
    field.create = !hasWaybill && shipping;
    return field;
}

QUrl trackingAddress(const QString& site, const QString& countryCode, const QString& number) {
    const QString address = site + QString::fromLatin1(QUrl::toPercentEncoding(countryCode.toLower())) +
                            QStringLiteral("/ar/track/results?source=aramex&ShipmentNumber=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(number));
    return QUrl(address, QUrl::StrictMode);
}

QString trackingSite() {
    return Preferences::current()
        .value(QStringLiteral("installation/trackingSiteUrl"), QStringLiteral("https://www.aramex.com/"))
        .toString();
}

ActionBarPlan actionBarPlan(const OrderEntity& order, const QList<OrderStateEntity>& offered,
                            bool linesScanned) {
    const std::optional<qint64> state = lastStateOf(order.stateLog);
    const QList<PaymentEntity> payments = order.payments.value_or(QList<PaymentEntity>{});
    const bool settled = std::any_of(payments.begin(), payments.end(), [](const PaymentEntity& p) {
        return p.statusID == 2 || p.statusID == 6;
    });
    const bool newWithoutActions = state == 1 && offered.isEmpty();
    ActionBarPlan plan;
    plan.returnButton = !newWithoutActions && !(state == 9 && !settled);
    const qint64 mean = order.paymentMeanID.value_or(0);
    plan.paymentButton = (mean == 1 || mean == 2) && state != 9 && !newWithoutActions;
    plan.paymentEnabled = payments.isEmpty();
    for (auto it = offered.rbegin(); it != offered.rend(); ++it)
        plan.states.append({*it, linesScanned || it->id.value_or(0) == 9});
    return plan;
}

bool checksBarcodes(std::optional<qint64> state) {
    return state == 4 || state == 13;
}

qint64 requiredScanCount(const OrderItemEntity& line) {
    qint64 required = 0;
    for (const OrderItemInventoryEntity& entry :
         line.orderItemInventories.value_or(QList<OrderItemInventoryEntity>{}))
        required += entry.qty.value_or(0) - entry.unpreserveQTY.value_or(0);
    return required;
}

BarcodeRecount recountBarcodes(QList<OrderItemEntity>& lines, QStringList& entered,
                               const std::optional<QString>& newBarcode) {
    const auto blank = [](const std::optional<QString>& code) { return !code || code->trimmed().isEmpty(); };
    for (OrderItemEntity& line : lines) {
        if (!line.product) continue;
        ProductEntity& product = *line.product;
        product.usableQTY = 0;
        if (blank(product.externalBarcode) && blank(product.internalBarcode))
            product.usableQTY = line.qty.value_or(1);
    }
    const QStringList codes = entered;
    for (const QString& code : codes) {
        OrderItemEntity* match = nullptr;
        for (OrderItemEntity& line : lines) {
            if (!line.product) continue;
            const ProductEntity& product = *line.product;
            const bool carries = sameProductBarcode(product.externalBarcode, code) ||
                                 sameProductBarcode(product.internalBarcode, code);
            if (carries && product.usableQTY.value_or(0) < line.qty.value_or(1)) {
                match = &line;
                break;
            }
        }
        if (!match) {
            entered.removeOne(code);
            return {BarcodeRecount::Outcome::notFound, false};
        }
        match->product->usableQTY = match->product->usableQTY.value_or(0) + 1;
    }
    BarcodeRecount result;
    if (!entered.isEmpty() && newBarcode && entered.last() == *newBarcode)
        result.outcome = BarcodeRecount::Outcome::applied;
    result.linesScanned = std::all_of(lines.begin(), lines.end(), [](const OrderItemEntity& line) {
        const qint64 scanned = line.product ? line.product->usableQTY.value_or(0) : 0;
        return scanned >= requiredScanCount(line);
    });
    return result;
}

} // namespace velmora::orders
