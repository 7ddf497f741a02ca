#include "display_currency_routes.h"

#include "auth_routes.h"
#include "stock_routes.h"
#include "test_backend.h"

#include <QDateTime>

#include <cmath>

namespace velmora::testbackend {

namespace display_currency_routes {

// One currency the platform offers: what one unit is worth in US dollars gives every cross rate.
struct Currency {
    qint64 id;
    const char* code;
    const char* nameEn;
    const char* nameAr;
    int decimals;
    double usd;
};

constexpr Currency kCurrencies[] = {
    {1, "OMR", "Omani Rial", "ريال عماني", 3, 2.6008},
    {2, "SAR", "Saudi Riyal", "ريال سعودي", 2, 0.2666},
    {3, "USD", "US Dollar", "دولار أمريكي", 2, 1.0},
    {4, "AED", "UAE Dirham", "درهم إماراتي", 2, 0.2723},
    {5, "KWD", "Kuwaiti Dinar", "دينار كويتي", 3, 3.2520},
    {6, "BHD", "Bahraini Dinar", "دينار بحريني", 3, 2.6525},
    {7, "QAR", "Qatari Riyal", "ريال قطري", 2, 0.2747},
    {8, "EUR", "Euro", "يورو", 2, 1.0850},
    {9, "GBP", "British Pound", "جنيه إسترليني", 2, 1.2690},
    {10, "EGP", "Egyptian Pound", "جنيه مصري", 2, 0.0203},
    {11, "INR", "Indian Rupee", "روبية هندية", 2, 0.0120},
};

bool positive(const Json& value) {
    return value.is_number() && value.get<double>() > 0;
}

double number(const Json& object, const char* key, double fallback = 0) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return fallback;
    return object[key].get<double>();
}

QString isoDaysAgo(int days) {
    return QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate);
}

double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The rate in force: the own or the market rate with the markup on top; none when there is no rate.
std::optional<double> effectiveRate(const Json& c) {
    const bool own = number(c, "rateSource") == 1;
    const double rate = own ? number(c, "manualRatePerBase") : number(c, "autoRatePerBase");
    if (rate <= 0) return std::nullopt;
    return rate * (1 + number(c, "markupPercent") / 100);
}

void refreshPrices(Json& settings) {
    for (Json& c : settings["currencies"]) {
        if (c.value("isBase", false)) continue;
        const Json figures = DisplayCurrencyRoutes::priced(c, 10);
        c["effectiveRate"] = figures["effectiveRate"];
        c["previewBaseAmount"] = figures["previewBaseAmount"];
        c["previewOfBaseAmount"] = figures["previewOfBaseAmount"];
    }
}

Json* currencyIn(Json& settings, const Json& id) {
    if (!id.is_number_integer()) return nullptr;
    for (Json& c : settings["currencies"])
        if (c.value("currencyId", Json()) == id) return &c;
    return nullptr;
}

} // namespace display_currency_routes

KeptLists DisplayCurrencyRoutes::keptLists() {
    return {heldList("displayCurrencies.settings", settings)};
}

Json DisplayCurrencyRoutes::priced(const Json& currency, double amount) {
    using namespace display_currency_routes;
    const std::optional<double> rate = effectiveRate(currency);
    if (!rate)
        return {{"effectiveRate", nullptr},
                {"previewBaseAmount", nullptr},
                {"previewOfBaseAmount", nullptr},
                {"rateWarning", nullptr}};
    const int decimals = int(number(currency, "decimalPlaces", 2));
    double price = amount * *rate;
    const double step = number(currency, "roundUpToNearest");
    if (step > 0) {
        const double offset = number(currency, "roundingOffset");
        const double steps = (price + offset) / step;
        const bool nearest = currency.value("allowRoundDown", Json(false)) == Json(true);
        double rounded = (nearest ? std::round(steps) : std::ceil(steps - 1e-9)) * step - offset;
        if (rounded <= 0) rounded = std::ceil(steps - 1e-9) * step - offset;
        price = rounded;
    }
    Json warning = nullptr;
    const double market = number(currency, "autoRatePerBase");
    if (number(currency, "rateSource") == 1 && market > 0 &&
        std::abs(number(currency, "manualRatePerBase") - market) / market > 0.2)
        warning = "The rate is far from today's market rate";
    return {{"effectiveRate", roundTo(*rate, 6)},
            {"previewBaseAmount", amount},
            {"previewOfBaseAmount", roundTo(price, decimals)},
            {"rateWarning", warning}};
}

Json DisplayCurrencyRoutes::seededSettings(qint64 merchant) {
    using namespace display_currency_routes;
    const qint64 baseId = merchant == StockRoutes::kSaudiMerchant ? 2 : 1;
    const Currency* base = &kCurrencies[0];
    for (const Currency& c : kCurrencies)
        if (c.id == baseId) base = &c;
    const bool demo = merchant == AuthRoutes::kDemoMerchantId || merchant == StockRoutes::kSaudiMerchant;
    Json currencies = Json::array();
    for (const Currency& c : kCurrencies) {
        const bool isBase = c.id == baseId;
        Json row = {{"currencyId", c.id},
                    {"currencyCode", c.code},
                    {"currencyNameEn", c.nameEn},
                    {"currencyNameAr", c.nameAr},
                    {"decimalPlaces", c.decimals},
                    {"isBase", isBase},
                    {"isEnabled", isBase},
                    {"rateSource", 0},
                    {"manualRatePerBase", nullptr},
                    {"autoRatePerBase", isBase ? Json(1.0) : Json(roundTo(base->usd / c.usd, 6))},
                    {"markupPercent", 0},
                    {"roundUpToNearest", nullptr},
                    {"roundingOffset", nullptr},
                    {"allowRoundDown", false},
                    {"updatedAt", isoDaysAgo(90)}};
        const QString code = QString::fromLatin1(c.code);
        if (demo && !isBase && code == QLatin1String("USD")) {
            // Offered at the market rate, 2 % on top, rounded up to the next whole dollar less a cent.
            row["isEnabled"] = true;
            row["markupPercent"] = 2;
            row["roundUpToNearest"] = 1;
            row["roundingOffset"] = 0.01;
            row["updatedAt"] = isoDaysAgo(12);
        } else if (demo && !isBase && code == QLatin1String("AED")) {
            // The store's own rate, set six weeks ago and close to the market.
            row["isEnabled"] = true;
            row["rateSource"] = 1;
            row["manualRatePerBase"] = roundTo(row["autoRatePerBase"].get<double>() * 1.01, 2);
            row["roundUpToNearest"] = 0.05;
            row["updatedAt"] = isoDaysAgo(45);
        } else if (demo && !isBase && code == QLatin1String("KWD")) {
            // Offered once, on an own rate the merchant has not typed yet.
            row["isEnabled"] = true;
            row["rateSource"] = 1;
            row["updatedAt"] = isoDaysAgo(3);
        }
        currencies.push_back(std::move(row));
    }
    Json settings = {{"baseCurrencyId", baseId},
                     {"baseCurrencyCode", base->code},
                     {"switcherVisible", true},
                     {"currencies", std::move(currencies)}};
    refreshPrices(settings);
    return settings;
}

Json& DisplayCurrencyRoutes::settingsOf(qint64 merchant) {
    const std::string key = std::to_string(merchant);
    if (!settings.contains(key) || !settings[key].is_object()) settings[key] = seededSettings(merchant);
    return settings[key];
}

Json& DisplayCurrencyRoutes::settingsOf(const RecordedRequest& request) {
    return settingsOf(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
}

DisplayCurrencyRoutes::DisplayCurrencyRoutes(TestBackend& backend) {
    using namespace display_currency_routes;
    const Write edit{kArea};
    backend.serve(QStringLiteral("GET"), QLatin1String(kSettingsPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(settingsOf(r)); });
    backend.serve(QStringLiteral("POST"), QLatin1String(kPreviewPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        Json* stored =
            currencyIn(settingsOf(r), body.is_object() ? body.value("CurrencyId", Json()) : Json());
        Answer answer;
        if (!stored || stored->value("isBase", false)) {
            answer = Answer::envelope(nullptr, false,
                                      r.inLanguage(QStringLiteral("This currency cannot be previewed"),
                                                   QStringLiteral("لا يمكن معاينة هذه العملة")));
        } else {
            // The settings sent over the stored ones (the names and the market rate are the server's).
            Json currency = *stored;
            currency["rateSource"] = number(body, "RateSource");
            currency["manualRatePerBase"] = body.value("ManualRatePerBase", Json());
            currency["markupPercent"] = number(body, "MarkupPercent");
            currency["roundUpToNearest"] = body.value("RoundUpToNearest", Json());
            currency["roundingOffset"] = body.value("RoundingOffset", Json());
            currency["allowRoundDown"] = body.value("AllowRoundDown", Json(false));
            const double amount =
                positive(body.value("PreviewAmount", Json())) ? number(body, "PreviewAmount") : 10;
            answer = Answer::envelope(priced(currency, amount));
        }
        answer.gate = previewGate;
        return answer;
    });
    backend.serve(edit, QLatin1String(kSavePath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const Json items = body.is_object() ? body.value("Currencies", Json()) : Json();
        if (!items.is_array())
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The currencies are missing"),
                                                 QStringLiteral("العملات غير موجودة")));
        Json settings = settingsOf(r);
        for (const Json& item : items) {
            Json* c = item.is_object() ? currencyIn(settings, item.value("CurrencyId", Json())) : nullptr;
            if (!c || c->value("isBase", false))
                return Answer::envelope(nullptr, false,
                                        r.inLanguage(QStringLiteral("One of the currencies is not offered"),
                                                     QStringLiteral("إحدى العملات غير متاحة")));
            const double own = number(item, "ManualRatePerBase");
            const double market = number(*c, "autoRatePerBase");
            const bool onOwn = number(item, "RateSource") == 1;
            if (onOwn && own > 0 && market > 0 && std::abs(own - market) / market > 0.5 &&
                item.value("ConfirmedUnusualRate", Json(false)) != Json(true))
                return Answer::envelope(
                    nullptr, false,
                    r.inLanguage(QStringLiteral("Confirm the unusual rate of %1 first")
                                     .arg(QString::fromStdString(c->value("currencyCode", std::string()))),
                                 QStringLiteral("أكّد أولًا السعر غير المعتاد لـ %1")
                                     .arg(QString::fromStdString(c->value("currencyCode", std::string())))));
            Json updated = *c;
            updated["isEnabled"] = item.value("IsEnabled", Json(false)) == Json(true);
            updated["rateSource"] = onOwn ? 1 : 0;
            updated["manualRatePerBase"] = own > 0 ? Json(own) : Json(nullptr);
            updated["markupPercent"] = number(item, "MarkupPercent");
            updated["roundUpToNearest"] =
                positive(item.value("RoundUpToNearest", Json())) ? item["RoundUpToNearest"] : Json(nullptr);
            updated["roundingOffset"] =
                positive(item.value("RoundingOffset", Json())) ? item["RoundingOffset"] : Json(nullptr);
            updated["allowRoundDown"] = item.value("AllowRoundDown", Json(false)) == Json(true);
            const bool ownRateChanged = updated["rateSource"] != (*c)["rateSource"] ||
                                        updated["manualRatePerBase"] != (*c)["manualRatePerBase"];
            if (updated != *c) {
                if (ownRateChanged || updated["markupPercent"] != (*c)["markupPercent"])
                    updated["updatedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
                *c = std::move(updated);
            }
        }
        refreshPrices(settings);
        settingsOf(r) = std::move(settings);
        return Answer::envelope(true, true, QString());
    });
}

} // namespace velmora::testbackend
