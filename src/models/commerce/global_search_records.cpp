#include "models/commerce/global_search_records.h"

#include "core/json_convert.h"
#include "core/session_facts.h"
#include "models/commerce/bilingual.h"
#include "models/commerce/product_records.h"

#include <cmath>

namespace velmora {

namespace {

const Json& valueOf(const Json& json, const char* key) {
    static const Json null;
    if (!json.is_object()) return null;
    const auto it = json.find(key);
    return it == json.end() ? null : *it;
}

qint64 readInt(const Json& value) {
    if (value.is_number_integer())
        return value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // No whole number stands for a decimal beyond the 64-bit range.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return 0;
        return qint64(d);
    }
    return 0;
}

std::optional<QString> readText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return toQString(value.get_ref<const std::string&>());
    return toQString(textForm(value));
}

bool readFlag(const Json& value) {
    return value.is_boolean() && value.get<bool>();
}

template <class Hit> QList<Hit> readHits(const Json& json, const char* key) {
    const Json& value = valueOf(json, key);
    QList<Hit> hits;
    if (value.is_null()) return hits;
    if (!value.is_array()) throwTypeError(std::string(key) + " is not a list");
    hits.reserve(qsizetype(value.size()));
    for (const auto& element : value) {
        if (!element.is_object())
            throwTypeError(std::string(key) + " holds an element that is not an object");
        hits.push_back(Hit::fromJson(element));
    }
    return hits;
}

} // namespace

GlobalSearchProduct GlobalSearchProduct::fromJson(const Json& json) {
    return {readInt(valueOf(json, "id")), readText(valueOf(json, "nameEn")),
            readText(valueOf(json, "nameAr")), readText(valueOf(json, "photoUrl"))};
}

QString GlobalSearchProduct::localizedName() const {
    return pickInLocale(nameEn, nameAr);
}

GlobalSearchOrder GlobalSearchOrder::fromJson(const Json& json) {
    return {readInt(valueOf(json, "id")), readText(valueOf(json, "customerName")),
            readText(valueOf(json, "orderStateEn")), readText(valueOf(json, "orderStateAr"))};
}

QString GlobalSearchOrder::localizedState() const {
    const auto& first = SessionFacts::currentLocale() == QLatin1String("en") ? orderStateEn : orderStateAr;
    return first.value_or(orderStateEn.value_or(orderStateAr.value_or(QString())));
}

GlobalSearchCustomer GlobalSearchCustomer::fromJson(const Json& json) {
    return {readInt(valueOf(json, "id")),          readText(valueOf(json, "firstName")),
            readText(valueOf(json, "lastName")),   readText(valueOf(json, "phoneNumber")),
            readText(valueOf(json, "email")),      readFlag(valueOf(json, "isCompany")),
            readText(valueOf(json, "companyName"))};
}

QString GlobalSearchCustomer::displayName() const {
    if (isCompany && companyName && !companyName->isEmpty()) return *companyName;
    return (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}

GlobalSearchClassification GlobalSearchClassification::fromJson(const Json& json) {
    return {readInt(valueOf(json, "id")), readText(valueOf(json, "nameEn")),
            readText(valueOf(json, "nameAr")), readText(valueOf(json, "photoUrl"))};
}

GlobalSearchClassification
GlobalSearchClassification::fromClassification(const ClassificationEntity& classification) {
    return {classification.id.value_or(0), classification.classificationNameEn,
            classification.classificationNameAr, classification.photoUrlstring};
}

QString GlobalSearchClassification::localizedName() const {
    return pickInLocale(nameEn, nameAr);
}

GlobalSearchDiscount GlobalSearchDiscount::fromJson(const Json& json) {
    return {readInt(valueOf(json, "id")), readText(valueOf(json, "name")),
            readText(valueOf(json, "couponCode")), readFlag(valueOf(json, "isCoupon")),
            readFlag(valueOf(json, "isAffiliate"))};
}

GlobalSearchEntity GlobalSearchEntity::fromJson(const Json& json) {
    if (!json.is_object()) throwTypeError("search result is not an object");
    GlobalSearchEntity result;
    result.products = readHits<GlobalSearchProduct>(json, "products");
    result.orders = readHits<GlobalSearchOrder>(json, "orders");
    result.customers = readHits<GlobalSearchCustomer>(json, "customers");
    result.classifications = readHits<GlobalSearchClassification>(json, "classifications");
    result.discounts = readHits<GlobalSearchDiscount>(json, "discounts");
    return result;
}

} // namespace velmora
