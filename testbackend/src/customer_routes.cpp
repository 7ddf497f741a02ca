#include "customer_routes.h"

#include "auth_routes.h"
#include "location_routes.h"
#include "test_backend.h"
#include "typed_texts.h"

#include <algorithm>
#include <functional>

namespace velmora::testbackend {

namespace customer_seed {

struct Pair {
    const char* en;
    const char* ar;
};

const Pair kMen[] = {{"Salim", "سالم"},       {"Ahmed", "أحمد"},  {"Khalid", "خالد"}, {"Mohammed", "محمد"},
                     {"Abdullah", "عبدالله"}, {"Faisal", "فيصل"}, {"Saud", "سعود"},   {"Hamad", "حمد"},
                     {"Sultan", "سلطان"},     {"Nasser", "ناصر"}, {"Yousef", "يوسف"}, {"Majid", "ماجد"},
                     {"Turki", "تركي"},       {"Omar", "عمر"},    {"Ali", "علي"}};
const Pair kWomen[] = {{"Fatma", "فاطمة"}, {"Noura", "نورة"},  {"Maryam", "مريم"},  {"Aisha", "عائشة"},
                       {"Huda", "هدى"},    {"Reem", "ريم"},    {"Latifa", "لطيفة"}, {"Sara", "سارة"},
                       {"Amal", "أمل"},    {"Shaikha", "شيخة"}};
const Pair kFamilies[] = {{"Al-Harthy", "الحارثي"},  {"Al-Balushi", "البلوشي"},  {"Al-Qahtani", "القحطاني"},
                          {"Al-Otaibi", "العتيبي"},  {"Al-Shehri", "الشهري"},    {"Al-Mazrouei", "المزروعي"},
                          {"Al-Kaabi", "الكعبي"},    {"Al-Rashidi", "الرشيدي"},  {"Al-Saadi", "السعدي"},
                          {"Al-Hinai", "الهنائي"},   {"Al-Ghamdi", "الغامدي"},   {"Al-Dossary", "الدوسري"},
                          {"Al-Mutairi", "المطيري"}, {"Al-Zadjali", "الزدجالي"}, {"Al-Farsi", "الفارسي"}};
const Pair kCompanies[] = {{"Oasis Trading LLC", "شركة الواحة للتجارة"},
                           {"Al Noor Perfumes Co.", "شركة النور للعطور"},
                           {"Desert Rose Gifts", "هدايا وردة الصحراء"},
                           {"Gulf Horizon Supplies", "مستلزمات أفق الخليج"},
                           {"Najd Hospitality Group", "مجموعة نجد للضيافة"},
                           {"Al Bahr Hotels", "فنادق البحر"},
                           {"Sadu Events", "فعاليات السدو"},
                           {"Frankincense House", "بيت اللبان"},
                           {"Red Sea Boutique", "بوتيك البحر الأحمر"},
                           {"Al Waha Weddings", "أعراس الواحة"},
                           {"Muttrah Souq Traders", "تجار سوق مطرح"},
                           {"Al Khaleej Catering", "الخليج للتموين"}};

struct Region {
    const char* country;
    const char* phonePrefix;   // the country code and the mobile number's first digit
    int phoneDigits;           // digits after the prefix
    QList<const char*> cities; // codes of LocationRoutes
    QList<Pair> districts;
    Pair street; // with "%1" for the number
    const char* postalZone;
};

const QList<Region>& regions() {
    static const QList<Region> table{
        {"OM",
         "+9689",
         7,
         {"MCT", "SLL", "SOH", "NZW", "SUR"},
         {{"Al Khuwair", "الخوير"},
          {"Qurum", "القرم"},
          {"Al Hail", "الحيل"},
          {"Ruwi", "روي"},
          {"Al Mawaleh", "الموالح"}},
         {"Way %1", "سكة %1"},
         "112"},
        {"SA",
         "+9665",
         8,
         {"RUH", "JED", "DMM", "MED"},
         {{"Al Olaya", "العليا"}, {"Al Malqa", "الملقا"}, {"Al Rawdah", "الروضة"}, {"Al Nahda", "النهضة"}},
         {"Prince Sultan St %1", "شارع الأمير سلطان %1"},
         "12271"},
        {"AE",
         "+9715",
         8,
         {"DXB", "AUH", "SHJ"},
         {{"Al Barsha", "البرشاء"}, {"Jumeirah", "جميرا"}, {"Al Majaz", "المجاز"}},
         {"Street %1", "شارع %1"},
         "00000"},
        {"KW",
         "+9656",
         7,
         {"KWI", "HWL"},
         {{"Salmiya", "السالمية"}, {"Jabriya", "الجابرية"}},
         {"Block %1", "قطعة %1"},
         "22001"},
    };
    return table;
}

using typed::both;

Json both(const Pair& pair) {
    return both(QString::fromUtf8(pair.en), QString::fromUtf8(pair.ar));
}

// Digits that look random but are the same on every run.
QString digits(quint32 seed, int count) {
    QString out;
    quint32 x = seed * 2654435761u + 12345u;
    for (int i = 0; i < count; ++i) {
        x = x * 1103515245u + 12345u;
        out.append(QChar(u'0' + int((x >> 16) % 10)));
    }
    return out;
}

QString letters(quint32 seed, int count) {
    QString out;
    quint32 x = seed * 40503u + 7u;
    for (int i = 0; i < count; ++i) {
        x = x * 1103515245u + 12345u;
        out.append(QChar(u'A' + int((x >> 16) % 26)));
    }
    return out;
}

QString latin(const char* name) {
    return QString::fromUtf8(name).toLower().remove(u'-').remove(u' ').remove(u'.');
}

Json customer(int id) {
    const Region& region = regions()[id % 10 < 5 ? 0 : id % 10 < 8 ? 1 : id % 10 < 9 ? 2 : 3];
    const bool company = id % 7 == 3;
    const int n = id * 7 + 3;
    const QString phone = QString::fromUtf8(region.phonePrefix) + digits(quint32(id), region.phoneDigits);
    const QString country = QString::fromUtf8(region.country);
    const QString cityCode = QString::fromUtf8(region.cities[id % region.cities.size()]);
    const Pair& district = region.districts[n % region.districts.size()];
    const QString number = QString::number(100 + (id * 37) % 900);
    const Json street = both(QString::fromUtf8(region.street.en).arg(number),
                             QString::fromUtf8(region.street.ar).arg(number));
    const QString national =
        country == u"SA" ? letters(quint32(id), 4) + digits(quint32(id) + 7, 4) : QString();
    const bool byPhone = id % 5 < 2;

    Json out{{"id", id}, {"isActive", id % 23 != 0}, {"phoneNumber", phone}, {"isCompany", company}};
    QString mail;
    if (company) {
        const Pair& name = kCompanies[id % std::size(kCompanies)];
        mail = QStringLiteral("orders@%1.example").arg(latin(name.en));
        out["customerCompany"] = Json{{"id", 9000 + id},
                                      {"userID", id},
                                      {"countryCode", country},
                                      {"postalZone", region.postalZone},
                                      {"cityCode", cityCode},
                                      {"citySubdivionName", both(district)},
                                      {"buildingNumber", digits(quint32(id) + 3, 4)},
                                      {"taxNo", QStringLiteral("3") + digits(quint32(id) + 11, 13) + u'3'},
                                      {"companyName", both(name)},
                                      {"streetName", street},
                                      {"nationalAddress", national}};
        // One company keeps no city: its address shows only the parts it has.
        if (id % 49 == 3) out["customerCompany"].erase("cityCode");
    } else {
        const bool woman = id % 3 == 1;
        const Pair& first = woman ? kWomen[id % std::size(kWomen)] : kMen[id % std::size(kMen)];
        const Pair& family = kFamilies[(id / 3) % std::size(kFamilies)];
        out["firstName"] = both(first);
        out["lastName"] = both(family);
        mail = QStringLiteral("%1.%2%3@example.com").arg(latin(first.en), latin(family.en)).arg(id % 90 + 10);
        out["address"] =
            Json{{"id", 5000 + id},
                 {"cityCode", cityCode},
                 {"district", both(district)},
                 {"streetName", street},
                 {"fullAddress", both(QStringLiteral("Building %1, Flat %2").arg(number).arg(id % 20 + 1),
                                      QStringLiteral("مبنى %1، شقة %2").arg(number).arg(id % 20 + 1))},
                 {"nationalAddress", national}};
    }
    out["signInMethodID"] = byPhone ? 1 : 4;
    // Most customers give both, some only the one they sign in with, a few neither yet.
    if (id % 31 != 0) {
        if (byPhone || id % 4 == 0) out["verifiedPhoneNumber"] = phone;
        if (!byPhone || id % 4 == 1) out["emailAddress"] = mail;
    }
    return out;
}

QString text(const Json& object, const char* key) {
    const Json value = object.is_object() ? object.value(key, Json()) : Json();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The country whose city list holds the code; empty when none does.
QString countryOfCity(const QString& cityCode) {
    for (const char* code : {"OM", "SA", "AE", "KW", "BH", "QA", "EG"})
        if (LocationRoutes::hasCity(QLatin1String(code), cityCode)) return QLatin1String(code);
    return {};
}

// The city record of a code, in the language asked for; null for an unknown code.
Json cityRecord(const QString& cityCode, bool arabic) {
    const QString country = countryOfCity(cityCode);
    for (const Json& city : LocationRoutes::cities(country, arabic))
        if (city.value("cityCode", "") == cityCode.toStdString()) return city;
    return nullptr;
}

// What the answer carries: one language, and the cities as records.
Json shown(const Json& stored, bool arabic) {
    Json out = inLanguage(stored, arabic);
    if (out.contains("address") && out["address"].is_object()) {
        const QString code = text(out["address"], "cityCode");
        if (!code.isEmpty()) out["address"]["city"] = cityRecord(code, arabic);
    }
    if (out.contains("customerCompany") && out["customerCompany"].is_object()) {
        const QString code = text(out["customerCompany"], "cityCode");
        if (!code.isEmpty()) out["customerCompany"]["city"] = cityRecord(code, arabic);
    }
    return out;
}

bool matches(const Json& stored, const QString& search) {
    for (const bool arabic : {false, true}) {
        const Json c = inLanguage(stored, arabic);
        const Json company = c.value("customerCompany", Json());
        const QString haystack =
            QStringList{text(c, "firstName") + u' ' + text(c, "lastName"), text(company, "companyName"),
                        text(c, "phoneNumber"), text(c, "verifiedPhoneNumber"), text(c, "emailAddress")}
                .join(u'\n');
        if (haystack.contains(search, Qt::CaseInsensitive)) return true;
    }
    return false;
}

Answer refusal(const RecordedRequest& request, const char* english, const char* arabic) {
    return Answer::envelope(nullptr, false,
                            request.inLanguage(QString::fromUtf8(english), QString::fromUtf8(arabic)));
}

} // namespace customer_seed

KeptLists CustomerRoutes::keptLists() {
    return {heldList("customers.demo", demo), heldById("customers.others", others)};
}

Json CustomerRoutes::demoCustomers() {
    Json out = Json::array();
    for (int id = 320; id >= 1; --id)
        out.push_back(customer_seed::customer(id));
    return out;
}

Json CustomerRoutes::page(const Json& customers, const Json& body, bool arabic) {
    const auto number = [&body](const char* key, qint64 fallback) {
        const Json value = body.is_object() ? body.value(key, Json()) : Json();
        return value.is_number_integer() ? value.get<qint64>() : fallback;
    };
    const qint64 index = std::max<qint64>(0, number("pageIndex", 0));
    const qint64 size = std::clamp<qint64>(number("pageSize", 10), 1, 100);
    const QString search = customer_seed::text(body, "searchString");
    Json out = Json::array();
    qint64 skipped = 0;
    for (const Json& c : customers) {
        if (!search.isEmpty() && !customer_seed::matches(c, search)) continue;
        if (skipped++ < index * size) continue;
        out.push_back(customer_seed::shown(c, arabic));
        if (qint64(out.size()) == size) break;
    }
    return out;
}

Json CustomerRoutes::searchHits(const RecordedRequest& request, const QString& text, int limit) {
    Json hits = Json::array();
    for (const Json& stored : customersOf(request)) {
        if (int(hits.size()) >= limit) break;
        if (!customer_seed::matches(stored, text)) continue;
        const Json c = inLanguage(stored, request.asksArabic());
        const Json company = c.value("customerCompany", Json());
        const bool isCompany = c.value("isCompany", false) == true && company.is_object();
        hits.push_back(Json{{"id", c.value("id", Json())},
                            {"firstName", c.value("firstName", Json(""))},
                            {"lastName", c.value("lastName", Json(""))},
                            {"phoneNumber", c.value("phoneNumber", Json())},
                            {"email", c.value("emailAddress", Json())},
                            {"isCompany", isCompany},
                            {"companyName", isCompany ? company.value("companyName", Json()) : Json()}});
    }
    return hits;
}

Json& CustomerRoutes::customersOf(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return demo;
    const qint64 merchant = *AuthRoutes::merchantOf(request);
    auto it = others.find(merchant);
    if (it == others.end()) it = others.insert(merchant, Json::array());
    return *it;
}

Answer CustomerRoutes::save(const RecordedRequest& request, bool update) {
    using namespace customer_seed;
    const Json body = request.json();
    if (!body.is_object()) return Answer::withStatus(400);
    const bool company = body.value("IsCompany", false) == true;
    const Json& place = company ? body.value("CustomerCompany", Json()) : body.value("Address", Json());
    const QString cityCode = text(place, "CityCode");
    if (text(body, "PhoneNumber").isEmpty())
        return refusal(request, "The customer's phone number is required", "رقم هاتف العميل مطلوب");
    if (countryOfCity(cityCode).isEmpty())
        return refusal(request, "Choose the customer's city", "اختر مدينة العميل");

    Json& customers = customersOf(request);
    Json record;
    qsizetype at = -1;
    if (update) {
        const Json id = body.value("Id", Json());
        for (qsizetype i = 0; i < qsizetype(customers.size()); ++i)
            if (customers[size_t(i)].value("id", Json()) == id) at = i;
        if (at < 0) return refusal(request, "Customer not found", "العميل غير موجود");
        record = customers[size_t(at)];
    } else {
        record = Json{{"id", m_ids.next("customer", customers)}, {"isActive", true}};
    }
    // A text seeded in both languages stays so unless the merchant changed it in the language they see.
    const bool arabic = request.asksArabic();
    record["phoneNumber"] = body.value("PhoneNumber", Json());
    record["signInMethodID"] = body.value("SignInMethodID", Json());
    record["verifiedPhoneNumber"] = body.value("VerifiedPhoneNumber", Json());
    record["emailAddress"] = body.value("EmailAddress", Json());
    record["isCompany"] = company;
    // A line of the place as the merchant left it or typed it, against the place kept before.
    const Json before = record.value(company ? "customerCompany" : "address", Json::object());
    const auto typedText = [&](const char* key, const char* posted) {
        return typed::kept(before.value(key, Json()), place.value(posted, Json()), arabic);
    };
    if (company) {
        record.erase("firstName");
        record.erase("lastName");
        record.erase("address");
        record["customerCompany"] =
            Json{{"countryCode", countryOfCity(cityCode)},
                 {"cityCode", cityCode},
                 {"companyName", typedText("companyName", "CompanyName")},
                 {"postalZone", place.value("PostalZone", Json())},
                 {"streetName", typedText("streetName", "StreetName")},
                 {"citySubdivionName", typedText("citySubdivionName", "CitySubdivionName")},
                 {"buildingNumber", place.value("BuildingNumber", Json())},
                 {"taxNo", place.value("TaxNo", Json())},
                 {"nationalAddress", typedText("nationalAddress", "NationalAddress")}};
    } else {
        record.erase("customerCompany");
        record["firstName"] =
            typed::kept(record.value("firstName", Json()), body.value("FirstName", Json()), arabic);
        record["lastName"] =
            typed::kept(record.value("lastName", Json()), body.value("LastName", Json()), arabic);
        record["address"] = Json{{"cityCode", cityCode},
                                 {"district", typedText("district", "District")},
                                 {"streetName", typedText("streetName", "StreetName")},
                                 {"fullAddress", typedText("fullAddress", "FullAddress")},
                                 {"nationalAddress", typedText("nationalAddress", "NationalAddress")}};
    }
    if (at >= 0)
        customers[size_t(at)] = record;
    else
        customers.insert(customers.begin(), record);
    return Answer::envelope(true);
}

Answer CustomerRoutes::remove(const RecordedRequest& request) {
    const Json body = request.json();
    const Json id = body.is_object() ? body.value("Id", Json()) : Json();
    Json& customers = customersOf(request);
    for (auto it = customers.begin(); it != customers.end(); ++it)
        if (it->value("id", Json()) == id) {
            customers.erase(it);
            return Answer::envelope(true);
        }
    return customer_seed::refusal(request, "Customer not found", "العميل غير موجود");
}

CustomerRoutes::CustomerRoutes(TestBackend& backend)
    : demo(demoCustomers())
    , m_ids(backend.lastIds()) {
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(post, QLatin1String(kListPath), [this](const RecordedRequest& request) {
        return Answer::envelope(page(customersOf(request), request.json(), request.asksArabic()));
    });
    backend.serve(edit, QLatin1String(kCreatePath),
                  [this](const RecordedRequest& r) { return save(r, false); });
    backend.serve(edit, QLatin1String(kUpdatePath),
                  [this](const RecordedRequest& r) { return save(r, true); });
    backend.serve(edit, QLatin1String(kDeletePath), [this](const RecordedRequest& r) { return remove(r); });
}

} // namespace velmora::testbackend
