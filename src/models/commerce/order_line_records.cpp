#include "models/commerce/order_line_records.h"

#include "core/record_table.h"

#include "core/session_facts.h"
#include "core/store_languages.h"

#include <QStringList>

#include <cmath>

namespace velmora {

VELMORA_RECORD_IMPL(OrderItemInventoryEntity, id, orderItemID, inventoryID, qty, productID, product,
                    unpreserveQTY, inventory)

VELMORA_RECORD_IMPL(OrderItemEntity, id, orderID, customerDescription, pricePerUnit, discountPerUnit,
                    couponDiscountPerUnit, taxPerUnit, productID, buildID, product, qty, orderItemInventories,
                    options)

VELMORA_RECORD_IMPL(OrderItemModelEntity, ProductID, QTY, BuildProductProductsIDs)

namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kRightToLeftIsolate = 0x2067;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

double amount(const std::optional<double>& value) {
    return value.value_or(0.0);
}

} // namespace

double OrderItemEntity::vatMultiplier() const {
    const double net = amount(pricePerUnit) - amount(discountPerUnit) - amount(couponDiscountPerUnit);
    if (net <= 0) return 1.0;
    return amount(taxPerUnit) / net + 1.0;
}

double OrderItemEntity::priceIncludingVat() const {
    return amount(pricePerUnit) * vatMultiplier();
}

double OrderItemEntity::discountsIncludingVat() const {
    return (amount(discountPerUnit) + amount(couponDiscountPerUnit)) * vatMultiplier();
}

double OrderItemEntity::finalPriceIncludingVat() const {
    return amount(pricePerUnit) - amount(discountPerUnit) - amount(couponDiscountPerUnit) +
           amount(taxPerUnit);
}

bool OrderItemEntity::hasArabic(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
            (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    }
    return false;
}

QString OrderItemEntity::isolate(const std::optional<QString>& text) {
    const QString value = text.value_or(QString());
    const QChar open = hasArabic(value) ? QChar(kRightToLeftIsolate) : QChar(kLeftToRightIsolate);
    return open + value + QChar(kPopDirectionalIsolate);
}

QString OrderItemEntity::productDisplayName() const {
    const QString joined = product ? StoreLanguages::joined(product->productNameEn, product->productNameAr)
                                   : StoreLanguages::joined(std::nullopt, std::nullopt);
    QStringList lines = joined.split(QLatin1Char('\n'));
    for (auto& line : lines)
        line = isolate(line);
    return lines.join(QLatin1Char('\n'));
}

double OrderItemEntity::optionDeltaIncludingVat(const SelectedOptionEntity& option) const {
    const double delta = amount(option.priceDelta) - amount(option.discountDelta);
    const qint64 quantity = option.qty && *option.qty >= 1 ? *option.qty : 1;
    return delta * double(quantity) * vatMultiplier();
}

QString OrderItemEntity::optionQtyText(const SelectedOptionEntity& option) const {
    const qint64 quantity = option.qty.value_or(1);
    if (quantity <= 1) return QString();
    return QChar(kLeftToRightIsolate) + QString::number(quantity) + QChar(0x00D7) +
           QChar(kPopDirectionalIsolate) + QLatin1Char(' ');
}

QString OrderItemEntity::optionPriceText(const SelectedOptionEntity& option) const {
    const double delta = optionDeltaIncludingVat(option);
    if (delta == 0) return QString();
    return QChar(kLeftToRightIsolate) + (delta > 0 ? QLatin1Char('+') : QLatin1Char('-')) +
           SessionFacts::storeCurrencyCode() + QLatin1Char(' ') +
           QString::number(std::abs(delta), 'f', SessionFacts::storeCurrencyDecimals()) +
           QChar(kPopDirectionalIsolate);
}

QString OrderItemEntity::optionsSummary() const {
    if (!options || options->isEmpty()) return QString();
    QStringList lines;
    lines.reserve(options->size());
    for (const auto& option : *options) {
        QString line = isolate(option.localizedOptionName()) + QStringLiteral(": ") + optionQtyText(option) +
                       isolate(option.localizedValueName());
        const QString price = optionPriceText(option);
        if (!price.isEmpty()) line += QStringLiteral("  ") + price;
        lines.push_back(line);
    }
    return lines.join(QLatin1Char('\n'));
}

OrderItemEntity OrderItemEntity::copyWith(const OrderItemEntity& changes) const {
    OrderItemEntity copy = *this;
    const auto take = [](auto& field, const auto& change) {
        if (change) field = change;
    };
    take(copy.id, changes.id);
    take(copy.orderID, changes.orderID);
    take(copy.customerDescription, changes.customerDescription);
    take(copy.pricePerUnit, changes.pricePerUnit);
    take(copy.discountPerUnit, changes.discountPerUnit);
    take(copy.couponDiscountPerUnit, changes.couponDiscountPerUnit);
    take(copy.taxPerUnit, changes.taxPerUnit);
    take(copy.productID, changes.productID);
    take(copy.buildID, changes.buildID);
    take(copy.product, changes.product);
    take(copy.qty, changes.qty);
    take(copy.orderItemInventories, changes.orderItemInventories);
    take(copy.options, changes.options);
    return copy;
}

} // namespace velmora
