#include "location_routes.h"

#include "test_backend.h"

#include <QUrlQuery>

namespace velmora::testbackend {

namespace {

struct Country {
    const char* code;
    const char* nameEn;
    const char* nameAr;
    const char* phoneCode;
    qint64 currencyId;
    bool enabled;
    bool comingSoon;
};

struct City {
    const char* countryCode;
    const char* code;
    const char* nameEn;
    const char* nameAr;
};

struct Currency {
    qint64 id;
    const char* code;
    const char* nameEn;
    const char* nameAr;
    int decimals;
    double exchangeRate; // units of the currency per US dollar
};

constexpr Country kCountries[] = {
    {"OM", "Oman", "عُمان", "+968", 1, true, false},
    {"SA", "Saudi Arabia", "السعودية", "+966", 2, true, false},
    {"AE", "United Arab Emirates", "الإمارات العربية المتحدة", "+971", 3, true, false},
    {"KW", "Kuwait", "الكويت", "+965", 4, true, false},
    {"BH", "Bahrain", "البحرين", "+973", 5, false, true},
    {"QA", "Qatar", "قطر", "+974", 6, false, true},
    {"EG", "Egypt", "مصر", "+20", 7, false, false},
};

constexpr City kCities[] = {
    {"OM", "MCT", "Muscat", "مسقط"},
    {"OM", "SLL", "Salalah", "صلالة"},
    {"OM", "SOH", "Sohar", "صحار"},
    {"OM", "NZW", "Nizwa", "نزوى"},
    {"OM", "SUR", "Sur", "صور"},
    {"SA", "RUH", "Riyadh", "الرياض"},
    {"SA", "JED", "Jeddah", "جدة"},
    {"SA", "DMM", "Dammam", "الدمام"},
    {"SA", "MED", "Medina", "المدينة المنورة"},
    {"AE", "DXB", "Dubai", "دبي"},
    {"AE", "AUH", "Abu Dhabi", "أبوظبي"},
    {"AE", "SHJ", "Sharjah", "الشارقة"},
    {"KW", "KWI", "Kuwait City", "مدينة الكويت"},
    {"KW", "HWL", "Hawalli", "حولي"},
    {"BH", "MNM", "Manama", "المنامة"},
    {"QA", "DOH", "Doha", "الدوحة"},
    {"EG", "CAI", "Cairo", "القاهرة"},
    {"EG", "ALY", "Alexandria", "الإسكندرية"},
};

constexpr Currency kCurrencies[] = {
    {1, "OMR", "Omani Rial", "ريال عماني", 3, 0.385},
    {2, "SAR", "Saudi Riyal", "ريال سعودي", 2, 3.75},
    {3, "AED", "UAE Dirham", "درهم إماراتي", 2, 3.6725},
    {4, "KWD", "Kuwaiti Dinar", "دينار كويتي", 3, 0.307},
    {5, "BHD", "Bahraini Dinar", "دينار بحريني", 3, 0.376},
    {6, "QAR", "Qatari Riyal", "ريال قطري", 2, 3.64},
    {7, "EGP", "Egyptian Pound", "جنيه مصري", 2, 49.3},
    {8, "USD", "US Dollar", "دولار أمريكي", 2, 1.0},
};

const Country* countryOf(const QString& code) {
    for (const Country& country : kCountries)
        if (code.compare(QLatin1String(country.code), Qt::CaseInsensitive) == 0) return &country;
    return nullptr;
}

const Currency* currencyOf(qint64 id) {
    for (const Currency& currency : kCurrencies)
        if (currency.id == id) return &currency;
    return nullptr;
}

Json countryJson(const Country& c, bool arabic) {
    return Json{{"countryCode", c.code},
                {"countryNameEn", c.nameEn},
                {"countryNameAr", c.nameAr},
                {"countryPhoneCode", c.phoneCode},
                {"localizedName", arabic ? c.nameAr : c.nameEn},
                {"currencyID", c.currencyId},
                {"isEnabled", c.enabled},
                {"isComingSoon", c.comingSoon}};
}

Json currencyJson(const Currency& c, bool arabic) {
    return Json{{"currencyID", c.id},
                {"currencyCode", c.code},
                {"currencyNameEn", c.nameEn},
                {"currencyNameAr", c.nameAr},
                {"localizedCurrencyName", arabic ? c.nameAr : c.nameEn},
                {"exchangeRate", c.exchangeRate},
                {"decimalPlaces", c.decimals}};
}

QString countryCodeOf(const RecordedRequest& request) {
    return QUrlQuery(request.query).queryItemValue(QStringLiteral("countryCode"), QUrl::FullyDecoded);
}

} // namespace

Json LocationRoutes::countries(bool arabic) {
    Json out = Json::array();
    for (const Country& country : kCountries)
        out.push_back(countryJson(country, arabic));
    return out;
}

Json LocationRoutes::cities(const QString& countryCode, bool arabic) {
    Json out = Json::array();
    const Country* country = countryOf(countryCode);
    if (!country) return out;
    for (const City& city : kCities) {
        if (qstrcmp(city.countryCode, country->code) != 0) continue;
        out.push_back(Json{{"country", countryJson(*country, arabic)},
                           {"localizedCityName", arabic ? city.nameAr : city.nameEn},
                           {"countryCode", city.countryCode},
                           {"cityCode", city.code},
                           {"cityNameEn", city.nameEn},
                           {"cityNameAr", city.nameAr}});
    }
    return out;
}

Json LocationRoutes::baseCurrencies(const QString& countryCode, bool arabic) {
    Json out = Json::array();
    const Country* country = countryOf(countryCode);
    if (!country) return out;
    // The country's own currency first, then the dollar that every store may keep its prices in.
    if (const Currency* own = currencyOf(country->currencyId)) out.push_back(currencyJson(*own, arabic));
    if (const Currency* dollar = currencyOf(8)) out.push_back(currencyJson(*dollar, arabic));
    return out;
}

std::optional<Json> LocationRoutes::currency(qint64 currencyId) {
    const Currency* found = currencyOf(currencyId);
    return found ? std::optional<Json>(currencyJson(*found, false)) : std::nullopt;
}

bool LocationRoutes::hasCity(const QString& countryCode, const QString& cityCode) {
    for (const City& city : kCities)
        if (countryCode == QLatin1String(city.countryCode) && cityCode == QLatin1String(city.code))
            return true;
    return false;
}

LocationRoutes::LocationRoutes(TestBackend& backend) {
    const QString get = QStringLiteral("GET");
    backend.serve(get, QLatin1String(kCountriesPath), [](const RecordedRequest& request) {
        return Answer::envelope(countries(request.asksArabic()));
    });
    backend.serve(get, QLatin1String(kCitiesPath), [](const RecordedRequest& request) {
        return Answer::envelope(cities(countryCodeOf(request), request.asksArabic()));
    });
    backend.serve(get, QLatin1String(kBaseCurrenciesPath), [](const RecordedRequest& request) {
        return Answer::envelope(baseCurrencies(countryCodeOf(request), request.asksArabic()));
    });
    backend.serve(get, QLatin1String(kSupportedCurrenciesPath), [](const RecordedRequest& request) {
        Json out = Json::array();
        for (const Currency& currency : kCurrencies)
            out.push_back(currencyJson(currency, request.asksArabic()));
        return Answer::envelope(out);
    });
}

} // namespace velmora::testbackend
