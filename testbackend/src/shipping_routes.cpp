#include "shipping_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "location_routes.h"
#include "store_profile_routes.h"
#include "test_backend.h"

#include <QUrlQuery>

#include <algorithm>

namespace velmora::testbackend {

namespace shipping_seed {

Json condition(int type, Json min, Json max, Json values = Json::array()) {
    return Json{{"conditionTypeId", type}, {"minValue", min}, {"maxValue", max}, {"values", values}};
}

Json rule(qint64 id, double price, Json conditions, bool progress = false) {
    return Json{{"id", id},
                {"priority", 0},
                {"outcomeTypeId", 1},
                {"outcomePrice", price},
                {"outcomeMerchantDeliveryCompanyId", nullptr},
                {"isStackable", false},
                {"isSplit", false},
                {"showFreeShippingProgressInCart", progress},
                {"requireCourierRate", false},
                {"conditions", conditions}};
}

Json option(qint64 id, int type, Json base, Json rules, const char* etaEn, const char* etaAr) {
    return Json{{"id", id},
                {"nameEn", "Standard"},
                {"nameAr", "قياسي"},
                {"deliveryEtaEn", etaEn},
                {"deliveryEtaAr", etaAr},
                {"pricingTypeId", type},
                {"basePrice", base},
                {"merchantDeliveryCompanyId", type == 2 ? Json(12) : Json(nullptr)},
                {"fallbackPrice", type == 2 ? Json(6.5) : Json(nullptr)},
                {"requireCourierRate", false},
                {"displayOrder", 0},
                {"isActive", true},
                {"overrides", rules}};
}

double number(const Json& value, double otherwise = 0) {
    return value.is_number() ? value.get<double>() : otherwise;
}

bool flag(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_boolean() && object[key].get<bool>();
}

Json trace(const char* code, Json amount = nullptr) {
    return Json{{"stepCode", code}, {"amount", amount}};
}

// A size or weight that is there: a number above zero.
bool measured(const Json& object, const char* key) {
    return object.contains(key) && number(object[key]) > 0;
}

bool measured(const Json& object, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(),
                       [&object](const char* key) { return measured(object, key); });
}

} // namespace shipping_seed

using namespace shipping_seed;

KeptLists ShippingRoutes::keptLists() {
    KeptList coverage{QStringLiteral("shipping.coverage"),
                      [this] {
                          Json all = Json::object();
                          for (auto it = coverageSources.cbegin(); it != coverageSources.cend(); ++it)
                              all[it.key().toStdString()] = *it;
                          return all;
                      },
                      [this](const Json& kept) {
                          if (!kept.is_object()) return;
                          coverageSources.clear();
                          for (const auto& [country, sources] : kept.items())
                              if (sources.is_array())
                                  coverageSources.insert(QString::fromStdString(country), sources);
                      }};
    return {heldList("shipping.countries", countries), heldList("shipping.companies", companies),
            std::move(coverage)};
}

Json ShippingRoutes::demoCountries() {
    const Json muscat = Json::array({Json{{"id", 301}, {"cityCode", "MCT"}}});
    Json oman{{"id", 101},
              {"countryCode", "OM"},
              {"countryNameEn", "Oman"},
              {"countryNameAr", "عُمان"},
              {"isActive", true},
              {"isLocal", true},
              {"displayOrder", 0},
              {"options",
               Json::array(
                   {option(201, 1, 2.0,
                           Json::array({rule(401, 0, Json::array({condition(2, 20.0, nullptr)}), true),
                                        rule(402, 1.0, Json::array({condition(1, nullptr, nullptr, muscat)})),
                                        rule(403, 3.5, Json::array({condition(3, 10.0, nullptr)}))}),
                           "1-2 business days", "١-٢ أيام عمل")})}};
    Json saudi{
        {"id", 102},
        {"countryCode", "SA"},
        {"countryNameEn", "Saudi Arabia"},
        {"countryNameAr", "السعودية"},
        {"isActive", true},
        {"isLocal", false},
        {"displayOrder", 1},
        {"options", Json::array({option(202, 2, 5.0, Json::array(), "3-5 business days", "٣-٥ أيام عمل")})}};
    Json emirates{{"id", 103},
                  {"countryCode", "AE"},
                  {"countryNameEn", "United Arab Emirates"},
                  {"countryNameAr", "الإمارات العربية المتحدة"},
                  {"isActive", false},
                  {"isLocal", false},
                  {"displayOrder", 2},
                  {"options", Json::array({option(203, 1, 4.0, Json::array(), "", "")})}};
    return Json::array({oman, saudi, emirates});
}

Json ShippingRoutes::demoCompanies() {
    // The couriers' logos are drawn by the media routes on their first request; the store's own delivery
    // shows the store's picture instead.
    const auto company = [](qint64 merchantId, qint64 id, const char* en, const char* ar, const char* logo,
                            bool enabled, bool activated) {
        return Json{
            {"merchantDeliveryCompanyID", merchantId},
            {"deliveryCompanyID", id},
            {"deliveryCompany",
             Json{{"id", id}, {"companyNameEn", en}, {"companyNameAr", ar}, {"imageURLString", logo}}},
            {"isEnabled", enabled},
            {"isActivated", activated}};
    };
    return Json::array(
        {company(11, 1, "Store delivery", "توصيل المتجر", "", true, true),
         company(12, 2, "Aramex", "أرامكس", "/files/logos/aramex.png", true, true),
         company(13, 3, "Swift Couriers", "سويفت للتوصيل", "/files/logos/swift-couriers.png", false, false)});
}

Json ShippingRoutes::simulate(const Json& body, bool arabic) {
    const std::string code = body.value("CountryCode", Json("")).is_string()
                                 ? body.value("CountryCode", Json()).get<std::string>()
                                 : "";
    const Json city = body.contains("CityCode") ? body["CityCode"] : Json(nullptr);
    const Json items = body.contains("Items") && body["Items"].is_array() ? body["Items"] : Json::array();
    Json steps = Json::array();
    Json result{{"deliveryPrice", 0.0},        {"merchantShippingOptionId", nullptr},
                {"optionNameEn", nullptr},     {"optionNameAr", nullptr},
                {"deliveryEtaEn", nullptr},    {"deliveryEtaAr", nullptr},
                {"errorCode", nullptr},        {"errorMessage", nullptr},
                {"courierFallbackUsed", false}};
    const Json* country = nullptr;
    if (body.contains("Countries") && body["Countries"].is_array())
        for (const Json& c : body["Countries"])
            if (c.value("countryCode", Json("")) == code && c.value("isActive", Json(true)) != Json(false))
                country = &c;
    if (!country) {
        steps.push_back(trace("COUNTRY_NOT_SUPPORTED"));
        result["errorCode"] = "COUNTRY_NOT_SUPPORTED";
        result["errorMessage"] =
            arabic ? "التوصيل إلى هذه الدولة غير متاح" : "Delivery to this country is not offered";
        result["trace"] = steps;
        return result;
    }
    const bool digitalOnly =
        !items.empty() && std::ranges::all_of(items, [](const Json& i) { return flag(i, "isDigital"); });
    if (digitalOnly) {
        steps.push_back(trace("DIGITAL_ONLY_FREE", 0.0));
        steps.push_back(trace("RESULT", 0.0));
        result["trace"] = steps;
        return result;
    }
    const Json options = country->contains("options") && (*country)["options"].is_array()
                             ? (*country)["options"]
                             : Json::array();
    if (options.empty() || options[0].value("isActive", Json(true)) == Json(false)) {
        steps.push_back(trace("NO_ACTIVE_OPTION"));
        result["errorCode"] = "NO_ACTIVE_OPTION";
        result["errorMessage"] =
            arabic ? "لا يوجد خيار توصيل مفعّل لهذه الدولة" : "This country has no active delivery option";
        result["trace"] = steps;
        return result;
    }
    const Json& opt = options[0];
    result["merchantShippingOptionId"] = opt.value("id", Json(nullptr));
    result["optionNameEn"] = opt.value("nameEn", Json(nullptr));
    result["optionNameAr"] = opt.value("nameAr", Json(nullptr));
    result["deliveryEtaEn"] = opt.value("deliveryEtaEn", Json(nullptr));
    result["deliveryEtaAr"] = opt.value("deliveryEtaAr", Json(nullptr));
    double cart = 0;
    double weight = 0;
    for (const Json& item : items) {
        const double quantity = number(item.value("quantity", Json(nullptr)), 1);
        cart += number(item.value("linePrice", Json(nullptr)));
        weight += number(item.value("unitWeight", Json(nullptr))) * quantity;
    }
    Json rules = opt.contains("overrides") && opt["overrides"].is_array() ? opt["overrides"] : Json::array();
    std::stable_sort(rules.begin(), rules.end(), [](const Json& a, const Json& b) {
        return number(a.value("priority", Json(0))) < number(b.value("priority", Json(0)));
    });
    double total = -1;
    for (const Json& r : rules) {
        const char* skipped = nullptr;
        for (const Json& c : r.value("conditions", Json::array())) {
            const int type = c.value("conditionTypeId", Json(0)).is_number()
                                 ? c.value("conditionTypeId", Json()).get<int>()
                                 : 0;
            const Json values = c.value("values", Json::array());
            const auto inRange = [&c](double value) {
                const Json min = c.value("minValue", Json(nullptr));
                const Json max = c.value("maxValue", Json(nullptr));
                return (!min.is_number() || value >= min.get<double>()) &&
                       (!max.is_number() || value <= max.get<double>());
            };
            if (type == 1 && !std::ranges::any_of(values, [&city](const Json& v) {
                    return city.is_string() && v.value("cityCode", Json("")) == city;
                }))
                skipped = "OVERRIDE_SKIPPED_CITY";
            else if (type == 2 && !inRange(cart))
                skipped = "OVERRIDE_SKIPPED_CART_PRICE";
            else if (type == 3 && !inRange(weight))
                skipped = "OVERRIDE_SKIPPED_WEIGHT";
            else if (type == 4 && !std::ranges::any_of(values, [&items](const Json& v) {
                         return std::ranges::any_of(items, [&v](const Json& i) {
                             return i.value("classificationId", Json(nullptr)) ==
                                    v.value("classificationId", Json(0));
                         });
                     }))
                skipped = "OVERRIDE_SKIPPED_NO_CLASSIFICATION_MATCH";
            if (skipped) break;
        }
        if (skipped) {
            steps.push_back(Json{{"stepCode", skipped}, {"overrideId", r.value("id", Json(nullptr))}});
            continue;
        }
        const double price = number(r.value("outcomePrice", Json(nullptr)));
        if (flag(r, "isSplit")) {
            steps.push_back(trace("OVERRIDE_APPLIED_SPLIT", price));
            const double base = number(opt.value("basePrice", Json(nullptr)));
            steps.push_back(trace("LEFTOVER_BASE_APPLIED", base));
            total = price + base;
        } else {
            steps.push_back(trace("OVERRIDE_APPLIED_WHOLE_ORDER", price));
            total = price;
        }
        break;
    }
    if (total < 0) {
        if (opt.value("pricingTypeId", Json(1)) == Json(2)) {
            // The demo has no live courier rates: the fallback price stands in.
            steps.push_back(trace("BASE_COURIER_FALLBACK"));
            total = number(opt.value("fallbackPrice", Json(nullptr)));
            result["courierFallbackUsed"] = true;
        } else {
            steps.push_back(trace("BASE_SPECIFIC_PRICE"));
            total = number(opt.value("basePrice", Json(nullptr)));
        }
        steps.push_back(trace("LEFTOVER_BASE_APPLIED", total));
    }
    steps.push_back(trace("RESULT", total));
    result["deliveryPrice"] = total;
    result["trace"] = steps;
    return result;
}

Json ShippingRoutes::coverage(const QString& countryCode, bool arabic) const {
    const Json cities = LocationRoutes::cities(countryCode, arabic);
    Json out = Json::array();
    qint64 aramex = 0;
    qint64 swift = 0;
    for (size_t k = 0; k < cities.size(); ++k) {
        Json reach = Json::array();
        if (k + 1 < cities.size()) {
            reach.push_back(2);
            ++aramex;
        }
        if (k % 2 == 0 && k + 1 < cities.size()) {
            reach.push_back(3);
            ++swift;
        }
        const std::string code = cities[k]["cityCode"].get<std::string>();
        out.push_back(Json{{"cityCode", code},
                           {"cityNameEn", cities[k]["cityNameEn"]},
                           {"cityNameAr", cities[k]["cityNameAr"]},
                           {"governorateEn", code == "MCT"   ? "Muscat"
                                             : code == "SLL" ? "Dhofar"
                                                             : ""},
                           {"isCovered", true},
                           {"reachableBy", reach}});
    }
    const Json carriers = Json::array({Json{{"deliveryCompanyId", 2},
                                            {"nameEn", "Aramex"},
                                            {"nameAr", "أرامكس"},
                                            {"reachableCities", aramex}},
                                       Json{{"deliveryCompanyId", 3},
                                            {"nameEn", "Swift Couriers"},
                                            {"nameAr", "سويفت للتوصيل"},
                                            {"reachableCities", swift}}});
    const Json sources = coverageSources.value(countryCode, Json::array());
    return Json{{"countryCode", countryCode.toStdString()},
                {"sources", sources},
                {"carriers", carriers},
                {"cities", out},
                {"totalCities", out.size()},
                {"coveredCities", out.size()},
                {"isUnrestricted", sources.empty()}};
}

void ShippingRoutes::giveIds(Json& tree) {
    // Each level of the tree is a kind of record of its own: a new one continues from its level's ids in
    // the countries kept and in the tree sent.
    const std::initializer_list<const char*> levels[] = {{},
                                                         {"options"},
                                                         {"options", "overrides"},
                                                         {"options", "overrides", "conditions"},
                                                         {"options", "overrides", "conditions", "values"}};
    qint64 last[std::size(levels)] = {};
    for (size_t level = 0; level < std::size(levels); ++level)
        last[level] =
            std::max({kFirstIds, highestIdAt(countries, levels[level]), highestIdAt(tree, levels[level])});
    const auto give = [&last](Json& record, size_t level) {
        if (!record.is_object()) return;
        if (!record.contains("id") || record["id"].is_null()) record["id"] = ++last[level];
    };
    for (Json& country : tree) {
        give(country, 0);
        if (!country.contains("options") || !country["options"].is_array()) continue;
        for (Json& option : country["options"]) {
            give(option, 1);
            option["merchantShippingCountryId"] = country["id"];
            if (!option.contains("overrides") || !option["overrides"].is_array()) continue;
            for (Json& rule : option["overrides"]) {
                give(rule, 2);
                rule["merchantShippingOptionId"] = option["id"];
                if (!rule.contains("conditions") || !rule["conditions"].is_array()) continue;
                for (Json& condition : rule["conditions"]) {
                    give(condition, 3);
                    condition["merchantShippingOverrideId"] = rule["id"];
                    if (!condition.contains("values") || !condition["values"].is_array()) continue;
                    for (Json& value : condition["values"]) {
                        give(value, 4);
                        value["merchantShippingConditionId"] = condition["id"];
                    }
                }
            }
        }
    }
}

Json ShippingRoutes::readinessOf(const Json& products, const Json& store) {
    // Only what is sold and sent counts: an inactive product is in no cart, and a service or a digital
    // product is not shipped.
    qint64 total = 0;
    qint64 missingWeight = 0;
    qint64 missingDimensions = 0;
    for (const Json& product : products) {
        if (!product.is_object() || product.value("isActive", Json(true)) == Json(false)) continue;
        const Json type = product.value("productTypeID", Json());
        if (!type.is_null() && type != Json(1)) continue;
        ++total;
        if (!measured(product, "weight")) ++missingWeight;
        if (!measured(product, {"length", "width", "height"})) ++missingDimensions;
    }
    return Json{
        {"totalProducts", total},
        {"productsMissingWeight", missingWeight},
        {"productsMissingDimensions", missingDimensions},
        {"hasDefaultBox", measured(store, {"defaultBoxLength", "defaultBoxWidth", "defaultBoxHeight"})},
        {"dimensionsEnabled", flag(store, "dimensionsEnabled")},
        {"dangerousGoodsEnabled", flag(store, "dangerousGoodsEnabled")}};
}

ShippingRoutes::ShippingRoutes(TestBackend& backend)
    : countries(demoCountries())
    , companies(demoCompanies()) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(get, QLatin1String(kCountriesPath),
                  [this](const RecordedRequest&) { return Answer::envelope(countries); });
    backend.serve(get, QLatin1String(kReadinessPath), [this](const RecordedRequest& request) {
        const Json* products = productsOf ? productsOf(request) : nullptr;
        const Json* store = storeOf ? storeOf(request) : nullptr;
        return Answer::envelope(readinessOf(products ? *products : CatalogRoutes::demoProducts(),
                                            store ? *store : StoreProfileRoutes::demoStoreProfile()));
    });
    backend.serve(get, QLatin1String(kDigitalPath), [this](const RecordedRequest&) {
        return Answer::envelope(
            Json{{"allCountries", digitalAllCountries}, {"phonePolicy", digitalPhonePolicy}});
    });
    // The logos are kept as the backend's own paths; the answer gives them on its address, as a picture
    // is fetched from a whole address.
    backend.serve(get, QLatin1String(kCompaniesPath), [this](const RecordedRequest& request) {
        Json shown = companies;
        for (Json& company : shown)
            if (company.contains("deliveryCompany")) {
                Json& logo = company["deliveryCompany"]["imageURLString"];
                if (logo.is_string() && logo.get<std::string>().starts_with('/'))
                    logo = request.origin().toStdString() + logo.get<std::string>();
            }
        return Answer::envelope(shown);
    });
    backend.serve(edit, QLatin1String(kSavePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains("Countries") || !body["Countries"].is_array())
            return Answer::envelope(nullptr, false, QStringLiteral("The countries are missing"));
        Json tree = body["Countries"];
        giveIds(tree);
        countries = tree;
        if (body.contains("DigitalAllCountries") && body["DigitalAllCountries"].is_boolean())
            digitalAllCountries = body["DigitalAllCountries"].get<bool>();
        if (body.contains("DigitalPhonePolicy") && body["DigitalPhonePolicy"].is_number_integer())
            digitalPhonePolicy = body["DigitalPhonePolicy"].get<qint64>();
        return Answer::envelope(countries);
    });
    backend.serve(get, QLatin1String(kCoveragePath), [this](const RecordedRequest& request) {
        const QString code = QUrlQuery(request.query).queryItemValue(QStringLiteral("countryCode"));
        return Answer::envelope(coverage(code, request.asksArabic()));
    });
    backend.serve(edit, QLatin1String(kSaveCoveragePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains("CountryCode") || !body["CountryCode"].is_string() ||
            !body.contains("Sources") || !body["Sources"].is_array())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("The cities are missing"),
                                                       QStringLiteral("المدن غير موجودة")));
        const QString code = QString::fromStdString(body["CountryCode"].get<std::string>());
        coverageSources.insert(code, body["Sources"]);
        return Answer::envelope(coverage(code, request.asksArabic()));
    });
    backend.serve(edit, QLatin1String(kSwitchCompanyPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        for (Json& company : companies)
            if (body.is_object() &&
                company["deliveryCompanyID"] == body.value("DeliveryCompanyID", Json(nullptr))) {
                if (company["isActivated"] != true)
                    return Answer::envelope(
                        nullptr, false,
                        request.inLanguage(QStringLiteral("This delivery company is not activated"),
                                           QStringLiteral("شركة التوصيل هذه غير مفعّلة")));
                company["isEnabled"] = body.value("IsEnabled", Json(false)) == Json(true);
                return Answer::envelope(true);
            }
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("No such delivery company"),
                                                   QStringLiteral("شركة التوصيل غير موجودة")));
    });
    backend.serve(post, QLatin1String(kSimulatePath), [](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object()) return Answer::envelope(nullptr, false, QStringLiteral("The cart is missing"));
        return Answer::envelope(simulate(body, request.asksArabic()));
    });
}

} // namespace velmora::testbackend
