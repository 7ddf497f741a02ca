#include "payment_routes.h"

#include "auth_routes.h"
#include "hub_endpoint.h"
#include "location_routes.h"
#include "shipping_routes.h"
#include "stock_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora::testbackend {

namespace payment_routes {

constexpr qint64 kRialId = 1;
constexpr qint64 kRiyalId = 2;

// One seeded movement: its kind, its amount and the server's description of it.
struct Event {
    qint64 type;
    double amount;
    const char* description;
};

// The demo store's last three months, oldest first.
constexpr Event kDemoEvents[] = {
    {9, 5.0, "Starter credit for your new store"},
    {1, 20.0, "Wallet top-up by card"},
    {4, 2.5, "Shipping hold for Order #1187"},
    {5, 2.25, "Shipping for Order #1187"},
    {3, 0.012, "WhatsApp (order_update) sent to +968 9123 4567"},
    {3, 0.012, "WhatsApp (order_update) sent to +968 9876 5432"},
    {8, 0.35, "Platform fee for Order #1188"},
    {4, 3.0, "Shipping hold for Order #1190"},
    {6, 3.0, "Shipping hold released for Order #1190 (cancelled)"},
    {10, 0.8, "AI replies for 40 customer chats"},
    {3, 0.05, "WhatsApp (marketing) Message: autumn_sale"},
    {7, 0.3, "Background removal for 6 product photos"},
    {1, 10.0, "Wallet top-up by card"},
    {4, 2.5, "Shipping hold for Order #1201"},
    {5, 2.1, "Shipping for Order #1201"},
    {8, 0.42, "Platform fee for Order #1201"},
    {11, 4.0, "WhatsApp subscription, November"},
    {13, 0.15, "AI auto-tagging of 30 products"},
    {3, 0.012, "Whatsapp Message: welcome"},
    {15, 0.2, "WhatsApp inbound messages, week 46"},
    {2, 1.5, "Refund of the shipping charge for Order #1201"},
    {4, 2.75, "Shipping hold for Order #1214"},
    {5, 2.6, "Shipping for Order #1214"},
    {12, 1.0, "Extra team seat for Salim"},
    {8, 0.28, "Platform fee for Order #1214"},
    {3, 0.012, "WhatsApp (shipping_update) sent to +968 9345 6789"},
    {14, 9.0, "Store subscription, Growth plan, December"},
    {1, 25.0, "Wallet top-up by card"},
    {16, 2.0, "Subscription additions: 500 extra products"},
    {10, 0.6, "AI replies for 30 customer chats"},
    {4, 2.5, "Shipping hold for Order #1230"},
    {5, 2.5, "Shipping for Order #1230"},
    {7, 0.15, "Background removal for 3 product photos"},
    {3, 0.05, "WhatsApp (utility) Message: order_ready"},
    {8, 0.5, "Platform fee for Order #1230"},
    {15, 0.25, "WhatsApp inbound messages, week 49"},
    {4, 3.25, "Shipping hold for Order #1234"},
    {5, 3.1, "Shipping for Order #1234"},
    {3, 0.012, "WhatsApp (order_update) sent to +968 9234 5678"},
    {13, 0.1, "AI auto-tagging of 20 products"},
    {4, 2.5, "Shipping hold for Order #1241"},
    {11, 4.0, "WhatsApp subscription, December"},
    {17, 0.5, "Goodwill credit from the support team"}, // a kind newer than the dashboard
    {4, 1.2, "Shipping hold for Order #1244"},
};

constexpr Event kNewStoreEvents[] = {
    {9, 2.0, "Starter credit for your new store"},
};

constexpr Event kSaudiEvents[] = {
    {9, 50.0, "Starter credit for your new store"},
    {1, 100.0, "Wallet top-up by card"},
    {4, 25.0, "Shipping hold for Order #3012"},
    {5, 23.5, "Shipping for Order #3012"},
    {3, 0.12, "WhatsApp (order_update) sent to +966 55 123 4567"},
    {8, 3.5, "Platform fee for Order #3012"},
};

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The movement's four amounts by its kind: credits, debits, holds, and a charge or a cancel that
// releases the hold before it.
Json movementOf(const Event& event, double lastHold, int decimals) {
    Json movement{{"typeID", event.type}, {"description", event.description},
                  {"amountCredited", 0},  {"amountDebited", 0},
                  {"amountReserved", 0},  {"amountUnreserved", 0}};
    const double amount = rounded(event.amount, decimals);
    switch (event.type) {
    case 1:
    case 2:
    case 9:
    case 17:
        movement["amountCredited"] = amount;
        break;
    case 4:
        movement["amountReserved"] = amount;
        break;
    case 5:
        movement["amountDebited"] = amount;
        movement["amountUnreserved"] = lastHold;
        break;
    case 6:
        movement["amountUnreserved"] = amount;
        break;
    default:
        movement["amountDebited"] = amount;
        break;
    }
    return movement;
}

template <std::size_t N>
Json walletWith(qint64 currencyId, int decimals, const Event (&events)[N], const QDateTime& first,
                qint64 stepMinutes) {
    const std::optional<Json> currency = LocationRoutes::currency(currencyId);
    Json wallet{{"wallet",
                 {{"id", currencyId * 100 + 1},
                  {"balance", 0},
                  {"reservedBalance", 0},
                  {"currencyID", currencyId},
                  {"currency", currency ? *currency : Json(nullptr)},
                  {"updatedAt", first.toString(Qt::ISODate).toStdString()}}},
                {"transactions", Json::array()}};
    double lastHold = 0;
    QDateTime at = first;
    for (const Event& event : events) {
        Json movement = movementOf(event, lastHold, decimals);
        if (event.type == 4) lastHold = rounded(event.amount, decimals);
        movement["createdAt"] = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
        PaymentRoutes::addMovement(wallet, movement);
        at = at.addSecs(stepMinutes * 60);
    }
    return wallet;
}

double number(const Json& record, const char* key) {
    return record.contains(key) && record[key].is_number() ? record[key].get<double>() : 0.0;
}

// A payment mean in both languages.
Json mean(qint64 id, const char* en, const char* ar) {
    return Json{{"id", id}, {"titleEn", en}, {"titleAr", ar}};
}

const Json& cashOnDelivery() {
    static const Json m = mean(1, "Cash on Delivery", "الدفع عند الاستلام");
    return m;
}
const Json& bankTransfer() {
    static const Json m = mean(2, "Bank Transfer", "التحويل البنكي");
    return m;
}
const Json& card() {
    static const Json m = mean(4, "Debit and credit cards", "البطاقات البنكية والائتمانية");
    return m;
}
const Json& walletPay() {
    static const Json m = mean(6, "Apple Pay", "آبل باي");
    return m;
}
const Json& instalments() {
    static const Json m = mean(8, "Pay in 4 instalments", "الدفع على ٤ أقساط");
    return m;
}

// The platform's gateways as the server describes them.
Json builtInGateway() {
    return Json{{"id", 1},
                {"getwayNameEn", "Store payments"},
                {"getwayNameAr", "مدفوعات المتجر"},
                {"photoURLString", nullptr},
                {"paymentMeans", Json::array({cashOnDelivery(), bankTransfer()})},
                {"supportedCountryCodes", Json::array()},
                {"supportedCurrencyCodes", Json::array({"USD", "OMR", "SAR", "AED"})}};
}
Json cardGateway() {
    return Json{{"id", 3},
                {"getwayNameEn", "Thawani"},
                {"getwayNameAr", "ثواني"},
                {"photoURLString", nullptr},
                {"key1Title", "Secret key"},
                {"key2Title", "Publishable key"},
                {"supportsAuthorizeCapture", true},
                {"paymentMeans", Json::array({card(), walletPay()})},
                {"supportedCountryCodes", Json::array({"OM"})},
                {"supportedCurrencyCodes", Json::array({"OMR"})}};
}
Json instalmentGateway() {
    return Json{{"id", 4},
                {"getwayNameEn", "Tamara"},
                {"getwayNameAr", "تمارا"},
                {"photoURLString", nullptr},
                {"key1Title", "API token"},
                {"paymentMeans", Json::array({instalments()})},
                {"supportedCountryCodes", Json::array({"SA", "AE", "KW"})},
                {"supportedCurrencyCodes", Json::array({"SAR", "KWD", "AED"})}};
}

// The store's gateways as an answer gives them: the platform names its gateways' keys in the language
// asked for. A store keeps the English titles it was set up with; the Arabic ones are the platform's.
Json gatewaysInLanguage(Json gateways, bool arabic) {
    static const std::map<std::string, std::string> inArabic{{"Secret key", "المفتاح السري"},
                                                             {"Publishable key", "المفتاح العام"},
                                                             {"API token", "رمز الواجهة البرمجية"}};
    if (!arabic || !gateways.is_array()) return gateways;
    for (Json& gateway : gateways) {
        if (!gateway.is_object() || !gateway.contains("paymentGetway")) continue;
        Json& platform = gateway["paymentGetway"];
        if (!platform.is_object()) continue;
        for (const char* title : {"key1Title", "key2Title", "key3Title"}) {
            const Json english = platform.value(title, Json());
            if (!english.is_string()) continue;
            if (const auto found = inArabic.find(english.get<std::string>()); found != inArabic.end())
                platform[title] = found->second;
        }
    }
    return gateways;
}

// A gateway as a store lists it: `setUpId` 0 for one it has not set up.
Json listed(qint64 setUpId, const Json& gateway, bool activated, bool enabled, Json means) {
    return Json{{"id", setUpId > 0 ? Json(setUpId) : Json(nullptr)},
                {"paymentGetwayID", gateway["id"]},
                {"paymentGetway", gateway},
                {"isActivated", activated},
                {"isEnabled", enabled},
                {"webhookURL", setUpId > 0 ? Json("https://api.velmora.example/webhooks/payments/" +
                                                  std::to_string(setUpId))
                                           : Json(nullptr)},
                {"hasKey1Value", setUpId > 0 && gateway.contains("key1Title")},
                {"hasKey2Value", setUpId > 0 && gateway.contains("key2Title")},
                {"hasKey3Value", setUpId > 0 && gateway.contains("key3Title")},
                {"keepAuthorizationOnOrderCancel", false},
                {"issueInvoiceOnAuthorization", false},
                {"merchantPaymentMeans", std::move(means)}};
}

// The cash-on-delivery fees of a store: the general increase, the countries switched off and their fees.
Json codSettings(double increase, Json fees) {
    return Json{
        {"codIncrease", increase}, {"disabledCountryCodes", Json::array()}, {"codFees", std::move(fees)}};
}

Json countryFee(const char* code, double fee) {
    return Json{{"countryCode", code}, {"fee", fee}};
}

QString token(const char* kind, int issued) {
    return QStringLiteral("%1-%2-%3")
        .arg(QLatin1String(kind))
        .arg(issued)
        .arg(QDateTime::currentMSecsSinceEpoch());
}

bool isText(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string() &&
           !body[key].get<std::string>().empty();
}

Json bank(qint64 id, const char* name, const char* holder, const char* iban) {
    return Json{{"id", id},
                {"bankName", name},
                {"disabledCountryCodes", Json::array()},
                {"copyLines", Json::array({Json{{"title", "Account holder"}, {"value", holder}},
                                           Json{{"title", "IBAN"}, {"value", iban}}})},
                {"note", nullptr},
                {"displayOrder", id}};
}

qint64 integer(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_number_integer() ? body[key].get<qint64>()
                                                                                   : 0;
}

Json* setUpGateway(Json& setup, qint64 id) {
    for (Json& gateway : setup["gateways"])
        if (id > 0 && gateway.value("id", Json()) == Json(id)) return &gateway;
    return nullptr;
}

} // namespace payment_routes

KeptLists PaymentRoutes::keptLists() {
    return {heldList("payments.wallets", wallets), heldList("payments.savedCards", savedCards),
            heldList("payments.setups", setups)};
}

Json PaymentRoutes::seededSetup(qint64 merchant) {
    using namespace payment_routes;
    if (merchant == StockRoutes::kSaudiMerchant)
        return Json{{"gateways",
                     Json::array({listed(201, builtInGateway(), true, true,
                                         Json::array({cashOnDelivery(), bankTransfer()})),
                                  listed(202, instalmentGateway(), true, true, Json::array({instalments()})),
                                  listed(0, cardGateway(), false, false, Json::array())})},
                    {"bankAccounts", Json{{"accounts", Json::array()}}},
                    {"cod", codSettings(10, Json::array({countryFee("SA", 15)}))},
                    {"order", Json::array({8, 1, 2})}};
    if (merchant == AuthRoutes::kDemoMerchantId)
        return Json{{"gateways",
                     Json::array({listed(101, builtInGateway(), true, true,
                                         Json::array({cashOnDelivery(), bankTransfer()})),
                                  listed(102, cardGateway(), true, true, Json::array({card(), walletPay()})),
                                  listed(0, instalmentGateway(), false, false, Json::array())})},
                    {"bankAccounts",
                     Json{{"accounts", Json::array({bank(1, "Bank Muscat", "Velmora Demo Store LLC",
                                                         "OM81 0270 0000 0012 3456 789"),
                                                    bank(2, "Sohar International", "Velmora Demo Store LLC",
                                                         "OM02 0180 0000 0098 7654 321")})}}},
                    {"cod", codSettings(1.5, Json::array({countryFee("OM", 1), countryFee("SA", 3.5)}))},
                    {"order", Json::array({4, 1, 6, 2})}};
    // Any other store starts with cash on delivery alone.
    return Json{{"gateways", Json::array({listed(merchant * 10 + 1, builtInGateway(), true, true,
                                                 Json::array({cashOnDelivery()})),
                                          listed(0, cardGateway(), false, false, Json::array()),
                                          listed(0, instalmentGateway(), false, false, Json::array())})},
                {"bankAccounts", Json{{"accounts", Json::array()}}},
                {"cod", codSettings(0, Json::array())},
                {"order", Json::array({1})}};
}

Json& PaymentRoutes::setupOf(qint64 merchant) {
    const std::string key = std::to_string(merchant);
    if (!setups.contains(key) || !setups[key].is_object()) setups[key] = seededSetup(merchant);
    return setups[key];
}

Json& PaymentRoutes::setupOf(const RecordedRequest& request) {
    return setupOf(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
}

Json PaymentRoutes::activeMethods(const Json& setup) {
    const Json& accounts = setup.value("bankAccounts", Json::object()).value("accounts", Json::array());
    Json methods = Json::array();
    for (const Json& gateway : setup.value("gateways", Json::array())) {
        if (!gateway.value("isActivated", false) || !gateway.value("isEnabled", false)) continue;
        const Json& platform = gateway.value("paymentGetway", Json::object());
        for (const Json& m : gateway.value("merchantPaymentMeans", Json::array())) {
            const qint64 meanId = m.value("id", qint64(0));
            // Bank transfer reaches the checkout only once the store has a bank to pay into.
            if (meanId == 2 && accounts.empty()) continue;
            methods.push_back(
                Json{{"id", gateway.value("id", qint64(0)) * 100 + meanId},
                     {"paymentGetwayId", gateway["paymentGetwayID"]},
                     {"paymentMeanId", meanId},
                     {"paymentGetway", Json{{"id", platform.value("id", Json())},
                                            {"getwayNameEn", platform.value("getwayNameEn", Json())},
                                            {"getwayNameAr", platform.value("getwayNameAr", Json())},
                                            {"photoURLString", platform.value("photoURLString", Json())}}},
                     {"paymentMean", m}});
        }
    }
    // The merchant's order first; methods switched on since then come after, as listed.
    const Json order = setup.value("order", Json::array());
    const auto rank = [&order](const Json& method) {
        const auto at = std::find(order.begin(), order.end(), method["paymentMeanId"]);
        return at == order.end() ? std::ptrdiff_t(order.size()) : std::distance(order.begin(), at);
    };
    std::stable_sort(methods.begin(), methods.end(),
                     [&rank](const Json& a, const Json& b) { return rank(a) < rank(b); });
    return methods;
}

Json PaymentRoutes::activeMethodsOf(const RecordedRequest& request) {
    return activeMethods(setupOf(request));
}

void PaymentRoutes::serveGateways(TestBackend& backend, bool activeMethodsRoute) {
    const Write edit{kGatewaysArea};
    using payment_routes::integer;
    using payment_routes::setUpGateway;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const auto unknown = [](const RecordedRequest& r) {
        return Answer::envelope(nullptr, false,
                                r.inLanguage(QStringLiteral("This payment gateway is not set up"),
                                             QStringLiteral("بوابة الدفع هذه غير مُعدّة")));
    };
    backend.serve(get, QLatin1String(kGatewaysPath), [this](const RecordedRequest& r) {
        return Answer::envelope(payment_routes::gatewaysInLanguage(setupOf(r)["gateways"], r.asksArabic()));
    });
    backend.serve(get, QLatin1String(kBankAccountsPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(bankAccounts(setupOf(r))); });
    if (activeMethodsRoute)
        backend.serve(get, QLatin1String(kActiveMethodsPath),
                      [this](const RecordedRequest& r) { return Answer::envelope(activeMethodsOf(r)); });
    backend.serve(edit, QLatin1String(kToggleGatewayPath), [this, unknown](const RecordedRequest& r) {
        const Json body = r.json();
        Json* gateway = setUpGateway(setupOf(r), integer(body, "ID"));
        if (!gateway || !gateway->value("isActivated", false)) return unknown(r);
        (*gateway)["isEnabled"] = body.is_object() && body.value("IsActive", false);
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kRemoveGatewayPath), [this, unknown](const RecordedRequest& r) {
        Json& setup = setupOf(r);
        Json* gateway = setUpGateway(setup, integer(r.json(), "ID"));
        if (!gateway) return unknown(r);
        int setUp = 0;
        for (const Json& g : setup["gateways"])
            setUp += g.value("id", Json()).is_number_integer() ? 1 : 0;
        if (setUp < 2)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The store must keep one payment gateway"),
                                                 QStringLiteral("يجب أن يحتفظ المتجر ببوابة دفع واحدة")));
        // The gateway stays listed, as one the store has not set up.
        (*gateway)["id"] = nullptr;
        (*gateway)["isActivated"] = false;
        (*gateway)["isEnabled"] = false;
        (*gateway)["webhookURL"] = nullptr;
        (*gateway)["hasKey1Value"] = false;
        (*gateway)["hasKey2Value"] = false;
        (*gateway)["hasKey3Value"] = false;
        (*gateway)["merchantPaymentMeans"] = Json::array();
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kToggleMeanPath), [this, unknown](const RecordedRequest& r) {
        const Json body = r.json();
        Json* gateway = setUpGateway(setupOf(r), integer(body, "MerchantpaymentGetwayID"));
        if (!gateway) return unknown(r);
        const qint64 meanId = integer(body, "PaymentMeanID");
        const Json offered = (*gateway)["paymentGetway"].value("paymentMeans", Json::array());
        const auto offer = std::find_if(offered.begin(), offered.end(), [meanId](const Json& m) {
            return m.value("id", Json()) == Json(meanId);
        });
        if (offer == offered.end())
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("This gateway does not offer that payment method"),
                             QStringLiteral("هذه البوابة لا تقدم طريقة الدفع هذه")));
        Json& on = (*gateway)["merchantPaymentMeans"];
        if (!on.is_array()) on = Json::array();
        const auto at = std::find_if(
            on.begin(), on.end(), [meanId](const Json& m) { return m.value("id", Json()) == Json(meanId); });
        const bool active = body.is_object() && body.value("IsActive", false);
        if (active && at == on.end()) on.push_back(*offer);
        if (!active && at != on.end()) on.erase(at);
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kMethodsOrderPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const Json ids = body.is_object() ? body.value("IDs", Json()) : Json();
        const bool readable =
            ids.is_array() && !ids.empty() &&
            std::all_of(ids.begin(), ids.end(), [](const Json& id) { return id.is_number_integer(); });
        if (!readable)
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("The order of the payment methods is missing"),
                             QStringLiteral("ترتيب طرق الدفع غير موجود")));
        setupOf(r)["order"] = ids;
        return Answer::envelope(true);
    });
}

Json PaymentRoutes::activeDeliveryCountries() const {
    const Json all = deliveryCountries ? deliveryCountries() : ShippingRoutes::demoCountries();
    Json active = Json::array();
    for (const Json& country : all.is_array() ? all : Json::array())
        if (country.is_object() && country.value("isActive", Json(true)) != Json(false) &&
            country.value("countryCode", Json()).is_string())
            active.push_back(Json{{"countryCode", country["countryCode"]},
                                  {"countryNameEn", country.value("countryNameEn", Json(nullptr))},
                                  {"countryNameAr", country.value("countryNameAr", Json(nullptr))}});
    return active;
}

Json PaymentRoutes::merchantPaymentMeans(const Json& setup, bool includeSwitchedOff) const {
    const Json countries = activeDeliveryCountries();
    Json codes = Json::array();
    for (const Json& country : countries)
        codes.push_back(country["countryCode"]);
    const Json cod = setup.value("cod", payment_routes::codSettings(0, Json::array()));
    const Json settings = setup.value("means", Json::object());
    Json records = Json::array();
    for (const Json& gateway : setup.value("gateways", Json::array())) {
        if (!gateway.value("id", Json()).is_number_integer()) continue;
        const qint64 setUpId = gateway["id"].get<qint64>();
        const Json on = gateway.value("merchantPaymentMeans", Json::array());
        for (const Json& mean :
             gateway.value("paymentGetway", Json::object()).value("paymentMeans", Json::array())) {
            const Json id = mean.value("id", Json());
            const bool active = std::any_of(on.begin(), on.end(),
                                            [&id](const Json& m) { return m.value("id", Json()) == id; });
            if (!active && !includeSwitchedOff) continue;
            const qint64 meanId = id.is_number_integer() ? id.get<qint64>() : 0;
            const std::string key = std::to_string(setUpId) + "-" + std::to_string(meanId);
            const bool restricted =
                settings.value(key, Json::object()).value("restrictToSelectedProducts", false);
            const Json& platform = gateway.value("paymentGetway", Json::object());
            Json record{
                {"id", setUpId * 100 + meanId},
                {"merchantPaymentGetwayID", setUpId},
                {"paymentMeanID", meanId},
                {"paymentMean", mean},
                {"getwayMean",
                 Json{{"id", setUpId},
                      {"paymentGetwayId", gateway.value("paymentGetwayID", Json())},
                      {"paymentGetway", Json{{"id", platform.value("id", Json())},
                                             {"getwayNameEn", platform.value("getwayNameEn", Json())},
                                             {"getwayNameAr", platform.value("getwayNameAr", Json())}}}}},
                {"isActive", active},
                {"isRestricted", restricted},
                {"restrictToSelectedProducts", restricted}};
            if (meanId == 8) record["isTamaraWidgetEnabled"] = setup.value("tamaraWidget", false);
            if (meanId == 1) {
                record["codIncrease"] = cod.value("codIncrease", 0.0);
                record["disabledCountryCodes"] = cod.value("disabledCountryCodes", Json::array());
                record["codFees"] = cod.value("codFees", Json::array());
            }
            if (meanId == 1 || meanId == 2) {
                record["deliveryCountryCodes"] = codes;
                record["deliveryCountries"] = countries;
            }
            records.push_back(std::move(record));
        }
    }
    return records;
}

Json PaymentRoutes::bankAccounts(const Json& setup) const {
    const Json countries = activeDeliveryCountries();
    Json codes = Json::array();
    for (const Json& country : countries)
        codes.push_back(country["countryCode"]);
    return Json{{"accounts", setup.value("bankAccounts", Json::object()).value("accounts", Json::array())},
                {"deliveryCountryCodes", codes},
                {"deliveryCountries", countries},
                {"digitalAllCountries", digitalAllCountries ? digitalAllCountries() : false}};
}

void PaymentRoutes::serveGatewaySetUp(TestBackend& backend) {
    const Write edit{kGatewaysArea};
    using payment_routes::integer;
    using payment_routes::isText;
    using payment_routes::setUpGateway;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const auto refuse = [](const RecordedRequest& r, const char* en, const char* ar) {
        return Answer::envelope(nullptr, false, r.inLanguage(QString::fromUtf8(en), QString::fromUtf8(ar)));
    };
    const auto listedOf = [](Json& setup, const Json& platformId) -> Json* {
        for (Json& gateway : setup["gateways"])
            if (platformId.is_number_integer() && gateway.value("paymentGetwayID", Json()) == platformId)
                return &gateway;
        return nullptr;
    };

    // Every list of the means is this store's set-up: the switched-on ones, with the switched-off ones on
    // request, narrowed to the restricted ones on request. It replaces the catalogue's stand-in list, which
    // serves a backend without the payment routes.
    backend.setHandler(get, QLatin1String(kPaymentMeansPath), [this](const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        Json records = merchantPaymentMeans(
            setupOf(r), query.queryItemValue(QStringLiteral("includeSwitchedOff")) == u"true");
        if (query.queryItemValue(QStringLiteral("restrictedOnly")) == u"true") {
            Json restricted = Json::array();
            for (const Json& record : records)
                if (record.value("restrictToSelectedProducts", false)) restricted.push_back(record);
            records = restricted;
        }
        return Answer::envelope(records);
    });

    backend.serve(edit, QLatin1String(kActivationPath), [this, refuse, listedOf](const RecordedRequest& r) {
        const Json body = r.json();
        Json& setup = setupOf(r);
        Json* gateway = listedOf(setup, body.is_object() ? body.value("PaymentGetwayID", Json()) : Json());
        if (!gateway) return refuse(r, "This payment gateway is not offered", "بوابة الدفع هذه غير متاحة");
        const Json& platform = (*gateway)["paymentGetway"];
        Json keys = *gateway;
        for (const char* n : {"1", "2", "3"}) {
            const std::string title = std::string("key") + n + "Title";
            const std::string has = std::string("hasKey") + n + "Value";
            const std::string sent = std::string("EncryptedKey") + n + "Value";
            if (isText(body, sent.c_str())) keys[has] = true; // only that a key is stored, never the key
            const bool needed = platform.is_object() && platform.contains(title) &&
                                platform[title].is_string() && !platform[title].get<std::string>().empty();
            if (needed && !keys.value(has, false))
                return refuse(r, "Enter every key of this gateway", "أدخل جميع مفاتيح هذه البوابة");
        }
        if (!keys.value("id", Json()).is_number_integer()) {
            keys["id"] = nextIdIn(setup["gateways"], AuthRoutes::merchantOf(r).value_or(0) * 10);
            keys["webhookURL"] =
                "https://api.velmora.example/webhooks/payments/" + std::to_string(keys["id"].get<qint64>());
            keys["isActivated"] = false;
            keys["isEnabled"] = false;
        }
        *gateway = keys;
        const QString issued = payment_routes::token("activation", ++m_issued);
        m_activations.insert(issued, {AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId),
                                      (*gateway)["paymentGetwayID"].get<qint64>()});
        return Answer::envelope(Json{{"data", issued.toStdString()}, {"code", nullptr}, {"link", nullptr}});
    });

    backend.serve(edit, QLatin1String(kRestrictionPath), [this, refuse](const RecordedRequest& r) {
        const Json body = r.json();
        Json& setup = setupOf(r);
        const qint64 setUpId = integer(body, "MerchantpaymentGetwayID");
        Json* gateway = setUpGateway(setup, setUpId);
        if (!gateway) return refuse(r, "This payment gateway is not set up", "بوابة الدفع هذه غير مُعدّة");
        const qint64 meanId = integer(body, "PaymentMeanID");
        const Json offered = (*gateway)["paymentGetway"].value("paymentMeans", Json::array());
        if (std::none_of(offered.begin(), offered.end(),
                         [meanId](const Json& m) { return m.value("id", Json()) == Json(meanId); }))
            return refuse(r, "This gateway does not offer that payment method",
                          "هذه البوابة لا تقدم طريقة الدفع هذه");
        if (!setup.contains("means") || !setup["means"].is_object()) setup["means"] = Json::object();
        setup["means"][std::to_string(setUpId) + "-" + std::to_string(meanId)]["restrictToSelectedProducts"] =
            body.is_object() && body.value("IsActive", false);
        return Answer::envelope(true);
    });

    backend.serve(edit, QLatin1String(kTamaraWidgetPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        setupOf(r)["tamaraWidget"] = body.is_object() && body.value("IsActive", false);
        return Answer::envelope(true);
    });

    backend.serve(
        edit, QLatin1String(kAuthorizeCapturePath), [this, refuse, listedOf](const RecordedRequest& r) {
            const Json body = r.json();
            Json* gateway =
                listedOf(setupOf(r), body.is_object() ? body.value("PaymentGetwayID", Json()) : Json());
            if (!gateway || !gateway->value("id", Json()).is_number_integer())
                return refuse(r, "This payment gateway is not set up", "بوابة الدفع هذه غير مُعدّة");
            if (!(*gateway)["paymentGetway"].value("supportsAuthorizeCapture", false))
                return refuse(r, "This gateway does not hold payments", "هذه البوابة لا تدعم حجز المبالغ");
            (*gateway)["keepAuthorizationOnOrderCancel"] =
                body.value("KeepAuthorizationOnOrderCancel", false);
            (*gateway)["issueInvoiceOnAuthorization"] = body.value("IssueInvoiceOnAuthorization", false);
            return Answer::envelope(true);
        });

    backend.serve(edit, QLatin1String(kCodPath), [this, refuse](const RecordedRequest& r) {
        const Json body = r.json();
        const auto fee = [](const Json& value) { return value.is_number() && value.get<double>() >= 0; };
        if (!body.is_object() || !fee(body.value("CODIncrease", Json())))
            return refuse(r, "Enter a fee of 0 or more", "أدخل رسومًا قيمتها صفر أو أكثر");
        Json& cod = setupOf(r)["cod"];
        if (!cod.is_object()) cod = payment_routes::codSettings(0, Json::array());
        const Json disabled = body.value("DisabledCountryCodes", Json());
        const Json fees = body.value("CodFees", Json());
        if (!disabled.is_null() &&
            (!disabled.is_array() ||
             !std::all_of(disabled.begin(), disabled.end(), [](const Json& c) { return c.is_string(); })))
            return refuse(r, "The countries are not readable", "الدول غير مقروءة");
        if (!fees.is_null() &&
            (!fees.is_array() || !std::all_of(fees.begin(), fees.end(), [&fee](const Json& f) {
                return f.is_object() && f.value("countryCode", Json()).is_string() &&
                       fee(f.value("fee", Json()));
            })))
            return refuse(r, "Enter a fee of 0 or more", "أدخل رسومًا قيمتها صفر أو أكثر");
        cod["codIncrease"] = body["CODIncrease"];
        if (!disabled.is_null()) cod["disabledCountryCodes"] = disabled;
        if (!fees.is_null()) cod["codFees"] = fees;
        return Answer::envelope(true);
    });

    backend.serve(edit, QLatin1String(kSaveBanksPath), [this, refuse](const RecordedRequest& r) {
        const Json body = r.json();
        const Json posted = body.is_object() ? body.value("Accounts", Json()) : Json();
        if (!posted.is_array() || posted.size() > 20)
            return refuse(r, "Keep at most 20 banks", "احتفظ بعشرين بنكًا على الأكثر");
        Json& setup = setupOf(r);
        Json& kept = setup["bankAccounts"]["accounts"];
        if (!kept.is_array()) kept = Json::array();
        qint64 last = std::max(nextIdIn(kept), nextIdIn(posted)) - 1;
        Json accounts = Json::array();
        for (const Json& bank : posted) {
            const Json lines = bank.is_object() ? bank.value("copyLines", Json::array()) : Json();
            const bool whole = lines.is_array() && lines.size() <= 10 &&
                               std::all_of(lines.begin(), lines.end(), [](const Json& l) {
                                   return isText(l, "title") && isText(l, "value");
                               });
            if (!isText(bank, "bankName") || !whole)
                return refuse(r, "Every bank needs a name, and every line a title and a value",
                              "يحتاج كل بنك إلى اسم، وكل سطر إلى عنوان وقيمة");
            Json saved = bank;
            if (!saved.value("id", Json()).is_number_integer()) saved["id"] = ++last;
            saved["displayOrder"] = qint64(accounts.size()) + 1;
            accounts.push_back(std::move(saved));
        }
        kept = accounts;
        return Answer::envelope(bankAccounts(setup));
    });
}

Json PaymentRoutes::seededWallet(qint64 merchant) {
    using namespace payment_routes;
    const QDateTime start(QDate(2026, 9, 16), QTime(8, 30), Qt::UTC);
    if (merchant == AuthRoutes::kDemoMerchantId) return walletWith(kRialId, 3, kDemoEvents, start, 2970);
    if (merchant == StockRoutes::kSaudiMerchant)
        return walletWith(kRiyalId, 2, kSaudiEvents, start.addDays(60), 4000);
    if (merchant == AuthRoutes::kNewStoreMerchantId)
        return walletWith(kRialId, 3, kNewStoreEvents, QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC),
                          0);
    const Event none[] = {{9, 0.0, "Wallet opened"}};
    return walletWith(kRialId, 3, none, QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC), 0);
}

void PaymentRoutes::addMovement(Json& wallet, const Json& movement) {
    using payment_routes::number;
    Json& record = wallet["wallet"];
    double balance =
        number(record, "balance") + number(movement, "amountCredited") - number(movement, "amountDebited");
    double reserved = number(record, "reservedBalance") + number(movement, "amountReserved") -
                      number(movement, "amountUnreserved");
    balance = payment_routes::rounded(balance, 4);
    reserved = std::max(0.0, payment_routes::rounded(reserved, 4));
    record["balance"] = balance;
    record["reservedBalance"] = reserved;
    Json& list = wallet["transactions"];
    Json kept = movement;
    kept["id"] = nextIdIn(list);
    kept["afterTransactionBalance"] = balance;
    kept["afterTransactionReserved"] = reserved;
    kept["currencyID"] = record.value("currencyID", Json(nullptr));
    kept["currency"] = record.value("currency", Json(nullptr));
    kept["addedByID"] = nullptr;
    kept["addedBy"] = nullptr;
    if (kept.contains("createdAt")) record["updatedAt"] = kept["createdAt"];
    list.push_back(std::move(kept));
}

void PaymentRoutes::setBalance(qint64 merchant, double balance) {
    Json& record = walletOf(merchant)["wallet"];
    record["balance"] = balance;
    record["reservedBalance"] = 0;
}

double PaymentRoutes::walletAvailable(qint64 merchant) {
    const Json& record = walletOf(merchant)["wallet"];
    return payment_routes::rounded(
        payment_routes::number(record, "balance") - payment_routes::number(record, "reservedBalance"), 4);
}

Json PaymentRoutes::walletCurrency(qint64 merchant) {
    const Json& record = walletOf(merchant)["wallet"];
    const qint64 id = record.value("currencyID", Json()).is_number_integer()
                          ? record["currencyID"].get<qint64>()
                          : payment_routes::kRialId;
    return LocationRoutes::currency(id).value_or(LocationRoutes::currency(payment_routes::kRialId).value());
}

double PaymentRoutes::inWalletCurrency(qint64 merchant, double amount, qint64 currencyId) {
    using payment_routes::number;
    const Json target = walletCurrency(merchant);
    const Json from = LocationRoutes::currency(currencyId).value_or(target);
    const double fromRate = number(from, "exchangeRate");
    const double converted = fromRate > 0 ? amount / fromRate * number(target, "exchangeRate") : amount;
    return payment_routes::rounded(converted, target.value("decimalPlaces", 3));
}

bool PaymentRoutes::charge(qint64 merchant, double amount, qint64 currencyId, qint64 type,
                           const std::string& description) {
    const double taken = inWalletCurrency(merchant, amount, currencyId);
    if (taken > walletAvailable(merchant) + 1e-9) return false;
    if (taken <= 0) return true;
    addMovement(walletOf(merchant),
                Json{{"typeID", type},
                     {"description", description},
                     {"amountCredited", 0},
                     {"amountDebited", taken},
                     {"amountReserved", 0},
                     {"amountUnreserved", 0},
                     {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
    return true;
}

void PaymentRoutes::credit(qint64 merchant, double amount, qint64 currencyId, qint64 type,
                           const std::string& description) {
    const double given = inWalletCurrency(merchant, amount, currencyId);
    if (given <= 0) return;
    addMovement(walletOf(merchant),
                Json{{"typeID", type},
                     {"description", description},
                     {"amountCredited", given},
                     {"amountDebited", 0},
                     {"amountReserved", 0},
                     {"amountUnreserved", 0},
                     {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
}

Json PaymentRoutes::seededCards(qint64 merchant) {
    const auto card = [](qint64 id, const char* brand, const char* masked, int month, int year,
                         bool preferred) {
        return Json{{"id", id},
                    {"paymentGatewayId", kCardGateway},
                    {"maskedCard", masked},
                    {"cardBrand", brand},
                    {"expiryMonth", month},
                    {"expiryYear", year},
                    {"nickname", nullptr},
                    {"isDefault", preferred}};
    };
    if (merchant == AuthRoutes::kDemoMerchantId)
        return Json::array({card(501, "VISA", "4111 11** **** 1234", 8, 2028, false),
                            card(502, "mada", "5297 41** **** 0071", 3, 2027, true)});
    if (merchant == StockRoutes::kSaudiMerchant)
        return Json::array({card(601, "Mastercard", "5555 55** **** 4444", 11, 2029, true)});
    return Json::array();
}

Json& PaymentRoutes::savedCardsOf(qint64 merchant) {
    const std::string key = std::to_string(merchant);
    if (!savedCards.contains(key)) savedCards[key] = seededCards(merchant);
    return savedCards[key];
}

Json& PaymentRoutes::walletOf(qint64 merchant) {
    const std::string key = std::to_string(merchant);
    if (!wallets.contains(key) || !wallets[key].is_object()) wallets[key] = seededWallet(merchant);
    return wallets[key];
}

Json& PaymentRoutes::walletOf(const RecordedRequest& request) {
    return walletOf(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
}

PaymentRoutes::PaymentRoutes(TestBackend& backend, bool activeMethodsRoute)
    : m_backend(&backend) {
    const Write editCards{"ecommerce.subscription"};
    const Write editWallet{kWalletArea};
    serveGateways(backend, activeMethodsRoute);
    serveGatewaySetUp(backend);
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kWalletPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(walletOf(r)["wallet"]); });
    backend.serve(get, QLatin1String(kSavedCardsPath), [this](const RecordedRequest& r) {
        const QString gateway = QUrlQuery(r.query).queryItemValue(QStringLiteral("paymentGatewayId"));
        if (gateway.toLongLong() != kCardGateway) return Answer::envelope(Json::array());
        return Answer::envelope(
            savedCardsOf(AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId)));
    });
    backend.serve(editCards, QLatin1String(kDeleteSavedCardPath), [this](const RecordedRequest& r) {
        bool readable = false;
        const qint64 id = QUrlQuery(r.query).queryItemValue(QStringLiteral("id")).toLongLong(&readable);
        Json& cards = savedCardsOf(AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId));
        Json kept = Json::array();
        for (const Json& card : cards)
            if (!readable || card.value("id", Json()) != Json(id)) kept.push_back(card);
        if (kept.size() == cards.size())
            return Answer::envelope(false, false,
                                    r.inLanguage(QStringLiteral("This card is no longer saved"),
                                                 QStringLiteral("هذه البطاقة لم تعد محفوظة")));
        cards = std::move(kept);
        return Answer::envelope(true);
    });
    backend.serve(get, QLatin1String(kTransactionsPath), [this](const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        const qint64 pageIndex =
            std::max<qint64>(query.queryItemValue(QStringLiteral("pageIndex")).toLongLong(), 0);
        qint64 pageSize = query.queryItemValue(QStringLiteral("pageSize")).toLongLong();
        if (pageSize <= 0) pageSize = 20;
        QSet<qint64> types;
        for (const QString& id : query.allQueryItemValues(QStringLiteral("typeIds")))
            types.insert(id.toLongLong());
        Json matching = Json::array();
        const Json& all = walletOf(r)["transactions"];
        // Newest first.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const qint64 type = it->contains("typeID") && (*it)["typeID"].is_number_integer()
                                    ? (*it)["typeID"].get<qint64>()
                                    : 0;
            if (types.isEmpty() || types.contains(type)) matching.push_back(*it);
        }
        Json page = Json::array();
        for (qint64 i = pageIndex * pageSize; i < qint64(matching.size()) && i < (pageIndex + 1) * pageSize;
             ++i)
            page.push_back(matching[std::size_t(i)]);
        return Answer::envelope(page);
    });
    backend.serve(editWallet, QLatin1String(kTopUpPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const QString amount = body.is_object() && body.contains("Amount") && body["Amount"].is_string()
                                   ? QString::fromStdString(body["Amount"].get<std::string>())
                                   : QString();
        bool readable = false;
        const double value = amount.toDouble(&readable);
        if (!readable || value <= 0)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Choose an amount to top up"),
                                                 QStringLiteral("اختر مبلغ الشحن")));
        const qint64 currencyId = body.contains("CurrencyID") && body["CurrencyID"].is_number_integer()
                                      ? body["CurrencyID"].get<qint64>()
                                      : 0;
        if (!LocationRoutes::currency(currencyId))
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The wallet's currency is unknown"),
                                                 QStringLiteral("عملة المحفظة غير معروفة")));
        const QString token = payment_routes::token("topup", ++m_issued);
        m_pending.insert(
            token, {AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId), amount, currencyId});
        return Answer::envelope(Json{{"data", token.toStdString()}, {"code", nullptr}, {"link", nullptr}});
    });
    backend.serve(post, QLatin1String(kPaymentMainPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const QString text = body.is_object() && body.contains("Text") && body["Text"].is_string()
                                 ? QString::fromStdString(body["Text"].get<std::string>())
                                 : QString();
        if (text.isEmpty())
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The payment request is missing"),
                                                 QStringLiteral("طلب الدفع غير موجود")));
        if (noCheckoutAddress) return Answer::envelope("");
        return Answer::envelope(
            (r.origin() + QLatin1String(kCheckoutPath) + QStringLiteral("?session=") + text).toStdString());
    });
    // The checkout page: paying credits the wallet once per payment request (a read that changes the store).
    const auto checkout = [this](const RecordedRequest& r) {
        const QString session = QUrlQuery(r.query).queryItemValue(QStringLiteral("session"));
        if (const auto action = checkoutActions.constFind(session); action != checkoutActions.cend()) {
            const std::function<QString()> pay = *action;
            checkoutActions.remove(session);
            const QString charged = pay().toHtmlEscaped();
            Answer paid;
            paid.headers = {
                {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8")}};
            paid.body =
                QStringLiteral("<html><body><h2>Payment received</h2><p id=\"charged\">Charged to your"
                               " card: %1</p><p>Your subscription is active. You can close this"
                               " page.</p></body></html>")
                    .arg(charged)
                    .toUtf8();
            return paid;
        }
        if (const auto activation = m_activations.constFind(session); activation != m_activations.cend()) {
            const auto [merchant, gatewayId] = *activation;
            m_activations.remove(session);
            for (Json& gateway : setupOf(merchant)["gateways"])
                if (gateway.value("paymentGetwayID", Json()) == Json(gatewayId)) {
                    gateway["isActivated"] = true;
                    gateway["isEnabled"] = true;
                }
            m_backend->hub().push(QStringLiteral("PaymentGetwayActivated"), Json::array({gatewayId}));
            Answer page;
            page.headers = {
                {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8")}};
            page.body = QByteArrayLiteral("<html><body><h2>Payment received</h2><p>Your payment gateway is"
                                          " activated. You can close this page.</p></body></html>");
            return page;
        }
        const auto pending = m_pending.constFind(session);
        if (pending == m_pending.cend())
            return Answer{.status = 404,
                          .body =
                              QByteArrayLiteral("<html><body>This payment link has expired.</body></html>")};
        Json& wallet = walletOf(pending->merchant);
        const Json rial = LocationRoutes::currency(payment_routes::kRialId).value_or(Json::object());
        const Json target = LocationRoutes::currency(pending->currencyId).value_or(rial);
        const double rialRate = payment_routes::number(rial, "exchangeRate");
        const double targetRate = payment_routes::number(target, "exchangeRate");
        const int decimals = target.value("decimalPlaces", 3);
        const double credited = rialRate > 0 ? pending->amount.toDouble() / rialRate * targetRate : 0.0;
        addMovement(wallet,
                    Json{{"typeID", 1},
                         {"description", "Wallet top-up by card"},
                         {"amountCredited", payment_routes::rounded(credited, decimals)},
                         {"amountDebited", 0},
                         {"amountReserved", 0},
                         {"amountUnreserved", 0},
                         {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
        m_pending.remove(session);
        Answer page;
        page.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8")}};
        page.body =
            QByteArrayLiteral("<html><body><h2>Payment received</h2><p>Your wallet has been topped up."
                              " You can close this page.</p></body></html>");
        return page;
    };
    backend.serve(get, QLatin1String(kCheckoutPath), checkout, TestBackend::Changes::Store);
}

} // namespace velmora::testbackend
