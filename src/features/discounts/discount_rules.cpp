#include "features/discounts/discount_rules.h"

#include "core/date_time.h"
#include "core/session_facts.h"
#include "l10n/s.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::discounts {

namespace discount_rules {

constexpr qint64 kFixed = 1;
constexpr qint64 kPercentage = 2;
constexpr qint64 kTarget = 8;
constexpr qint64 kPaymentMethod = 9;

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The shortest text that reads back as the number (12.5, not 12.50000).
QString shortest(double value) {
    return QString::number(value, 'g', 15);
}

std::optional<QDateTime> fromTicks(std::optional<qint64> ticks) {
    if (!ticks) return std::nullopt;
    try {
        return dateTimeFromTicks(*ticks);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<qint64> ticksOfLocal(const std::optional<QDateTime>& moment, bool applies) {
    if (!applies || !moment || !moment->isValid()) return std::nullopt;
    try {
        return ticksOf(moment->toUTC());
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

QString linkPath(const DiscountEntries& entries) {
    switch (entries.linkTarget) {
    case LinkTarget::homepage:
        return {};
    case LinkTarget::allProducts:
        return QStringLiteral("products");
    case LinkTarget::classification:
        return QStringLiteral("products?c=%1").arg(entries.linkClassificationId.value_or(0));
    case LinkTarget::product:
        return QStringLiteral("productdetails?code=%1").arg(entries.linkProductId.value_or(0));
    }
    return {};
}

} // namespace discount_rules

DiscountStyle discountStyle(const ConfiguredDiscountEntity& discount) {
    if (discount.isAffiliate.value_or(false)) return DiscountStyle::promoLink;
    if (discount.isCoupon.value_or(false)) return DiscountStyle::coupon;
    return DiscountStyle::permanent;
}

int paymentMethodCount(const ConfiguredDiscountEntity& discount) {
    if (discount.gatewayMeanIds && !discount.gatewayMeanIds->isEmpty())
        return int(discount.gatewayMeanIds->size());
    return discount.gatewayMeanId ? 1 : 0;
}

std::optional<qint64> shownDiscountType(std::optional<qint64> discountTypeId) {
    if (discountTypeId == discount_rules::kPaymentMethod) return discount_rules::kPercentage;
    return discountTypeId;
}

QString ticksText(std::optional<qint64> ticks) {
    const std::optional<QDateTime> moment = discount_rules::fromTicks(ticks);
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("---");
}

QString storeAmount(double amount) {
    return QString::number(amount, 'f', SessionFacts::storeCurrencyDecimals());
}

DiscountEntries entriesOf(const ConfiguredDiscountEntity& d) {
    using discount_rules::shortest;
    DiscountEntries e;
    e.active = d.isActive.value_or(false);
    e.name = d.name.value_or(QString());
    // A whole amount keeps one decimal zero, as the server's number reads.
    if (d.discountAmount)
        e.fixedAmount = *d.discountAmount == qint64(*d.discountAmount)
                            ? QString::number(*d.discountAmount, 'f', 1)
                            : shortest(*d.discountAmount);
    // The percentage as stored: rounding it here would send 13 for a stored 12.5 after any other edit.
    if (d.discountPercentage) e.percentage = shortest(*d.discountPercentage);
    e.typeId = shownDiscountType(discountTypeFromValue(d.discountTypeID) ? d.discountTypeID : std::nullopt);
    e.start = discount_rules::fromTicks(d.startingDateTicks);
    e.startOn = e.start.has_value();
    e.end = discount_rules::fromTicks(d.endDateTicks);
    e.endOn = e.end.has_value();
    if (d.isCoupon.value_or(false)) {
        e.coupon = true;
        e.couponCode = d.couponCode.value_or(QString());
        e.maxUsesOn = d.maximumUses.has_value();
        e.maxUses = d.maximumUses ? QString::number(*d.maximumUses) : QString();
        e.promoLink = d.isAffiliate.value_or(false);
        e.oneUsePerCustomer = d.oneUsePerCustomer.value_or(false);
    }
    e.allProducts = d.allProducts.value_or(false);
    if (d.minimumOrderAmount) e.minimumOrderAmount = storeAmount(*d.minimumOrderAmount);
    for (qint64 id : d.gatewayMeanIds.value_or(QList<qint64>()))
        if (!e.paymentMethodIds.contains(id)) e.paymentMethodIds.append(id);
    if (d.discountTypeID == discount_rules::kPaymentMethod && e.paymentMethodIds.isEmpty() && d.gatewayMeanId)
        e.paymentMethodIds.append(*d.gatewayMeanId);
    return e;
}

void chooseType(DiscountEntries& entries, qint64 typeId) {
    if (typeId == discount_rules::kTarget) {
        entries.allProducts = false;
        entries.minimumOrderAmount.clear();
        entries.paymentMethodIds.clear();
    }
    entries.typeId = typeId;
}

bool hasAmountField(std::optional<qint64> typeId) {
    return typeId == discount_rules::kFixed || typeId == discount_rules::kPercentage;
}

double vatFactor(const ProductEntity& product, bool storeUsesVat) {
    if (!storeUsesVat) return 1;
    const qint64 tax = product.classification ? product.classification->taxPercentage.value_or(0) : 0;
    return 1 + double(tax) / 100;
}

double rowPrice(const ProductEntity& product, bool storeUsesVat) {
    return product.sellingPrice.value_or(0) * vatFactor(product, storeUsesVat);
}

DiscountProduct discountProduct(const ProductEntity& product, double storedAmount, bool storeUsesVat) {
    const double target = rowPrice(product, storeUsesVat) - storedAmount * vatFactor(product, storeUsesVat);
    return {product, storeAmount(target), storedAmount};
}

double priceAfterDiscount(std::optional<qint64> typeId, double price, const QString& fixedAmount,
                          const QString& percentage) {
    if (typeId == discount_rules::kFixed)
        return std::max(0.0, price - discount_rules::number(fixedAmount).value_or(0));
    if (typeId == discount_rules::kPercentage)
        return std::max(0.0, price - discount_rules::number(percentage).value_or(0) / 100 * price);
    return price;
}

double targetDiscountAmount(const DiscountProduct& row, bool storeUsesVat) {
    const double price = rowPrice(row.product, storeUsesVat);
    const double target = discount_rules::number(row.targetPrice).value_or(price);
    const double factor = vatFactor(row.product, storeUsesVat);
    return factor > 1 ? (price - target) / factor : price - target;
}

std::optional<QString> promoLink(const QString& storeAddress, const DiscountEntries& entries) {
    const QString code = entries.couponCode.trimmed();
    if (storeAddress.isEmpty() || code.isEmpty()) return std::nullopt;
    if (entries.linkTarget == LinkTarget::classification && !entries.linkClassificationId)
        return std::nullopt;
    if (entries.linkTarget == LinkTarget::product && !entries.linkProductId) return std::nullopt;
    QString payload = code;
    if (entries.endOn && entries.end && entries.end->isValid())
        payload += u'|' + QString::number(entries.end->toMSecsSinceEpoch() / 1000);
    // Standard Base64 as it is: the storefront reads that form, and its letters never end the query.
    const QString token = QString::fromLatin1(payload.toUtf8().toBase64());
    const QString path = discount_rules::linkPath(entries);
    return storeAddress + path + (path.contains(u'?') ? u'&' : u'?') + QStringLiteral("_t=") + token;
}

QString promoLinkPlaceholder(const DiscountEntries& entries) {
    const S s = S::current();
    if (entries.couponCode.trimmed().isEmpty()) return s.ADD_EDIT_DISCOUNT_pleaseTypeCouponCodeForLink();
    if (entries.linkTarget == LinkTarget::classification && !entries.linkClassificationId)
        return s.ADD_EDIT_DISCOUNT_pleaseSelectAClassificationForAffiliateLink();
    if (entries.linkTarget == LinkTarget::product && !entries.linkProductId)
        return s.ADD_EDIT_DISCOUNT_pleaseSelectAProductForAffiliateLink();
    return {};
}

bool operator==(const DiscountTyped& a, const DiscountTyped& b) {
    const auto sameRow = [](const DiscountProduct& x, const DiscountProduct& y) {
        return x.product.id == y.product.id && x.targetPrice == y.targetPrice &&
               x.discountAmount == y.discountAmount;
    };
    return a.entries == b.entries &&
           std::equal(a.products.begin(), a.products.end(), b.products.begin(), b.products.end(), sameRow);
}

Checked<DiscountSave> checkDiscount(const DiscountEntries& e, const QList<DiscountProduct>& products,
                                    bool storeUsesVat) {
    using namespace discount_rules;
    const S s = S::current();
    if (!e.typeId)
        return FieldProblem{QStringLiteral("discountType"), s.ADD_EDIT_DISCOUNT_pleaseChooseDiscountType()};
    if (e.name.isEmpty())
        return FieldProblem{QStringLiteral("discountName"), s.ADD_EDIT_DISCOUNT_pleaseSpecifyDiscountName()};
    if (e.startOn && !e.start)
        return FieldProblem{QStringLiteral("discountStart"),
                            s.ADD_EDIT_DISCOUNT_startDateIsEnabledPleaseSpecifyItFromTheCalender()};
    if (e.endOn && !e.end)
        return FieldProblem{QStringLiteral("discountEnd"),
                            s.ADD_EDIT_DISCOUNT_endDateIsEnabledPleaseSpecifyItFromTheCalender()};
    const QString minimum = e.minimumOrderAmount.trimmed();
    const bool conditions = hasAmountField(e.typeId);
    if (conditions && !minimum.isEmpty() && number(minimum).value_or(0) <= 0)
        return FieldProblem{QStringLiteral("discountMinimum"),
                            s.ADD_EDIT_DISCOUNT_minimumOrderAmountMustBePositive()};
    if (!e.allProducts && products.isEmpty())
        return FieldProblem{QStringLiteral("discountProductSearch"),
                            s.ADD_EDIT_DISCOUNT_pleaseSelectProductsToAddToDiscount()};
    if (e.coupon && e.promoLink) {
        if (e.linkTarget == LinkTarget::classification && !e.linkClassificationId)
            return FieldProblem{QStringLiteral("linkClassification"),
                                s.ADD_EDIT_DISCOUNT_pleaseSelectAClassificationForAffiliateLink()};
        if (e.linkTarget == LinkTarget::product && !e.linkProductId)
            return FieldProblem{QStringLiteral("discountLinkProduct"),
                                s.ADD_EDIT_DISCOUNT_pleaseSelectAProductForAffiliateLink()};
    }

    DiscountSave save;
    save.kind = *e.typeId;
    if (save.kind == kFixed) {
        const std::optional<double> amount = number(e.fixedAmount);
        if (!amount)
            return FieldProblem{QStringLiteral("discountFixedAmount"),
                                s.ADD_EDIT_DISCOUNT_pleaseEnterAValidDiscountAmount()};
        save.conditions.value = *amount;
    } else if (save.kind == kPercentage) {
        const std::optional<double> percent = number(e.percentage);
        if (!percent)
            return FieldProblem{QStringLiteral("discountPercentage"),
                                s.ADD_EDIT_DISCOUNT_pleaseEnterAValidDiscountPercentage()};
        save.conditions.value = *percent;
    } else if (save.kind != kTarget) {
        return FieldProblem{}; // the form knows no save for this type: nothing to say
    }
    if (conditions) {
        save.conditions.minimumOrderAmount = number(minimum);
        save.conditions.gatewayMeanIds = e.paymentMethodIds;
    }

    api::DiscountRequest& r = save.request;
    r.name = e.name;
    r.isCoupon = e.coupon;
    r.isAffiliate = e.coupon && e.promoLink;
    r.oneUsePerCustomer = e.coupon && e.oneUsePerCustomer;
    if (e.coupon) r.couponCode = e.couponCode;
    if (e.coupon && e.maxUsesOn) {
        bool whole = false;
        const qint64 uses = e.maxUses.toLongLong(&whole);
        if (whole) r.maximumUses = uses;
    }
    r.startingDateTicks = ticksOfLocal(e.start, e.startOn);
    r.endDateTicks = ticksOfLocal(e.end, e.endOn);
    r.isActive = e.active;
    r.allProducts = e.allProducts;
    for (const DiscountProduct& row : products) {
        ProductsDiscountsEntity item;
        item.productId = row.product.id;
        item.discountAmount =
            save.kind == kTarget ? targetDiscountAmount(row, storeUsesVat) : row.discountAmount;
        r.products.append(item);
    }
    return save;
}

} // namespace velmora::discounts
