#include "plan_routes.h"

#include "auth_routes.h"
#include "location_routes.h"
#include "payment_routes.h"
#include "session_routes.h"
#include "stock_routes.h"
#include "subscription_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

#include <cmath>

namespace velmora::testbackend {

namespace plan_seed {

// The demo's currencies (LocationRoutes): 1 OMR, 2 SAR, 3 AED.
Json price(const char* country, qint64 currency, double monthly, double yearly, double cashback) {
    return Json{{"countryCode", country},
                {"currencyId", currency},
                {"monthlyPrice", monthly},
                {"yearlyPrice", yearly},
                {"yearlyCashback", cashback}};
}

Json plan(qint64 id, const char* en, const char* ar, const char* color, qint64 level, Json prices,
          qint64 inventories, qint64 branches, qint64 pos, qint64 admins, qint64 orders, bool advanced) {
    return Json{{"id", id},
                {"nameEn", en},
                {"nameAr", ar},
                {"colorHex", color},
                {"level", level},
                {"countryPrices", std::move(prices)},
                {"allowedInventories", inventories},
                {"allowedBranches", branches},
                {"allowedPOSs", pos},
                {"allowedAdmins", admins},
                {"maxMonthlyOrders", orders},
                {"supportClassifications", true},
                {"supportVariants", true},
                {"supportTags", true},
                {"supportBrands", advanced},
                {"supportMultipleProductMedia", true},
                {"supportDigitalProducts", advanced},
                {"supportRichDescriptionHtml", advanced},
                {"supportExportImport", advanced},
                {"supportPageStructure", true},
                {"supportTheming", advanced},
                {"supportSEO", advanced},
                {"supportFullDomain", advanced},
                {"supportCustomersList", true},
                {"supportWhatsappOTP", advanced},
                {"supportInventoryTransactions", level > 0},
                {"supportInventoryTransfers", level > 0},
                {"supportSupplyOrders", advanced},
                {"supportDiscounts", true},
                {"supportAdvancedDiscounts", advanced},
                {"supportDiscountConditions", level > 0},
                {"supportMarketing", level > 0},
                {"supportDelivery", true},
                {"supportAdvancedDelivery", advanced},
                {"supportPaymentGateways", level > 0},
                {"supportMultipleCurrencies", advanced},
                {"supportInvoices", true},
                {"supportVat", level > 0}};
}

double rounded(double amount) {
    return std::round(amount * 1000) / 1000;
}

double number(const Json& object, const char* key) {
    const Json value = object.value(key, Json());
    return value.is_number() ? value.get<double>() : 0;
}

qint64 whole(const Json& object, const char* key) {
    const Json value = object.value(key, Json());
    return value.is_number_integer() ? value.get<qint64>() : 0;
}

std::optional<Json> planWithId(qint64 id) {
    for (const Json& plans : {PlanRoutes::mainPlans(), PlanRoutes::customPlans()})
        for (const Json& plan : plans)
            if (plan.value("id", Json()) == Json(id)) return plan;
    return std::nullopt;
}

qint64 currentPlanOf(const Json& record, bool demo) {
    const Json id = record.value("planId", Json());
    return id.is_number_integer() ? id.get<qint64>()
           : demo                 ? PlanRoutes::kGrowthPlan
                                  : PlanRoutes::kStarterPlan;
}

// "49.000 OMR": an amount in one of the demo's currencies with its places.
QString moneyText(double amount, qint64 currencyId) {
    const Json currency = LocationRoutes::currency(currencyId).value_or(Json::object());
    return QStringLiteral("%1 %2")
        .arg(amount, 0, 'f', currency.value("decimalPlaces", 3))
        .arg(QString::fromStdString(currency.value("currencyCode", std::string("OMR"))));
}

// The wallet line of a plan bought: "Store subscription, Growth plan, yearly".
std::string purchaseLine(qint64 planId, qint64 periodId) {
    const std::optional<Json> plan = planWithId(planId);
    return "Store subscription, " + (plan ? plan->value("nameEn", std::string()) : std::string()) +
           " plan, " + (periodId == 2 ? "yearly" : "monthly");
}

// The plan's field that says how many units of a store add-on it includes, by the add-on's type id.
const char* includedField(qint64 typeId) {
    switch (typeId) {
    case 1:
        return "allowedInventories";
    case 2:
        return "allowedBranches";
    case 3:
        return "allowedAdmins";
    case 4:
        return "allowedPOSs";
    default:
        return nullptr;
    }
}

qint64 integerIn(const Json& body, const char* key) {
    const Json value = body.is_object() ? body.value(key, Json()) : Json();
    return value.is_number_integer() ? value.get<qint64>() : 0;
}

} // namespace plan_seed

Json PlanRoutes::mainPlans() {
    using namespace plan_seed;
    return Json::array(
        {plan(kStarterPlan, "Starter", "البداية", "#607D8B", 0,
              Json::array({price("OM", 1, 0, 0, 0), price("SA", 2, 0, 0, 0)}), 1, 1, 1, 1, 30, false),
         plan(kGrowthPlan, "Growth", "النمو", "#1E88E5", 1,
              Json::array({price("OM", 1, 10, 120, 12), price("SA", 2, 99, 1188, 120)}), 4, 2, 3, 3, 0,
              false),
         plan(3, "Pro", "الاحترافية", "#8E24AA", 2,
              Json::array({price("OM", 1, 25, 300, 30), price("SA", 2, 249, 2988, 300)}), 10, 5, 10, 10, 0,
              true)});
}

Json PlanRoutes::customPlans() {
    using namespace plan_seed;
    return Json::array({plan(7, "Souq Partner", "شريك السوق", "#00897B", 1,
                             Json::array({price("OM", 1, 8, 96, 0)}), 6, 3, 4, 5, 0, true)});
}

PlanRoutes::PlanRoutes(TestBackend& backend, SessionRoutes& session, SubscriptionRoutes& additions,
                       PaymentRoutes* payments)
    : m_additions(additions)
    , m_payments(payments) {
    const QString get = QStringLiteral("GET");
    const Write edit{"ecommerce.subscription"};
    backend.serve(get, QLatin1String(kMainPlansPath),
                  [](const RecordedRequest&) { return Answer::envelope(mainPlans()); });
    backend.serve(get, QLatin1String(kCustomPlansPath), [](const RecordedRequest& request) {
        return Answer::envelope(AuthRoutes::isDemoMerchant(request) ? customPlans() : Json::array());
    });
    backend.serve(get, QLatin1String(kBillingPath),
                  [this](const RecordedRequest& request) { return Answer::envelope(billingOf(request)); });
    backend.serve(edit, QLatin1String(kAutoRenewPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json enabled = body.is_object() ? body.value("enabled", Json()) : Json();
        if (!enabled.is_boolean())
            return Answer::envelope(nullptr, false, QStringLiteral("enabled is required"));
        m_additions.recordOf(request)["autoRenew"] = enabled;
        return Answer::envelope(billingOf(request));
    });
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kQuotePath), [this](const RecordedRequest& request) {
        const QUrlQuery query(request.query);
        const Json quote = quoteOf(request, query.queryItemValue(QStringLiteral("planid")).toLongLong(),
                                   query.queryItemValue(QStringLiteral("periodID")).toLongLong());
        if (quote.is_null())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("This plan is not offered"),
                                                       QStringLiteral("هذه الباقة غير متاحة")));
        return Answer::envelope(quote);
    });
    backend.serve(edit, QLatin1String(kViaWalletPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const qint64 planId = plan_seed::integerIn(body, "planID");
        const qint64 periodId = plan_seed::integerIn(body, "periodID");
        const Json quote = quoteOf(request, planId, periodId);
        if (quote.is_null())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("This plan is not offered"),
                                                       QStringLiteral("هذه الباقة غير متاحة")));
        if (!quote.value("requirements", Json::array()).empty())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("Meet the plan's requirements first"),
                                                       QStringLiteral("استوفِ متطلبات الباقة أولًا")));
        if (!quote.value("walletCanPay", false))
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("Your wallet balance is not enough"),
                                                       QStringLiteral("رصيد محفظتك غير كافٍ")));
        const double net = plan_seed::number(quote, "price") - plan_seed::number(quote, "discount");
        if (!m_additions.payments.charge(SubscriptionRoutes::merchantOf(request), net,
                                         plan_seed::whole(quote, "currencyId"), 14,
                                         plan_seed::purchaseLine(planId, periodId)))
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("Your wallet balance is not enough"),
                                                       QStringLiteral("رصيد محفظتك غير كافٍ")));
        subscribe(request, planId, periodId);
        return Answer::envelope(billingOf(request));
    });
    backend.serve(edit, QLatin1String(kGeneratePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const qint64 planId = plan_seed::integerIn(body, "PlanID");
        const qint64 periodId = plan_seed::integerIn(body, "PeriodID");
        const Json quote = quoteOf(request, planId, periodId);
        if (quote.is_null() || !quote.value("requirements", Json::array()).empty())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("This plan cannot be bought now"),
                                                       QStringLiteral("لا يمكن شراء هذه الباقة الآن")));
        const QString token = QStringLiteral("plan-%1-%2-%3")
                                  .arg(++m_issued)
                                  .arg(planId)
                                  .arg(QDateTime::currentMSecsSinceEpoch());
        if (m_payments) {
            // The checkout page moves the store onto the plan once it is paid.
            const RecordedRequest buyer = request;
            const QString charged =
                plan_seed::moneyText(plan_seed::number(quote, "price") - plan_seed::number(quote, "discount"),
                                     plan_seed::whole(quote, "currencyId"));
            m_payments->checkoutActions.insert(token, [this, buyer, planId, periodId, charged] {
                subscribe(buyer, planId, periodId);
                return charged;
            });
        }
        return Answer::envelope(Json{{"data", token.toStdString()}, {"code", nullptr}, {"link", nullptr}});
    });
    backend.serve(edit, QLatin1String(kCompleteDetailsPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        Json& record = m_additions.recordOf(request);
        for (const char* key : {"name", "phoneNo"}) {
            const Json value = body.is_object() ? body.value(key, Json()) : Json();
            if (value.is_null()) continue;
            if (!value.is_string() || QString::fromStdString(value.get<std::string>()).trimmed().isEmpty())
                return Answer::envelope(nullptr, false,
                                        request.inLanguage(QStringLiteral("Fill in the details asked for"),
                                                           QStringLiteral("أكمل البيانات المطلوبة")));
            record[std::string("invoice_") + key] = value;
        }
        return Answer::envelope(billingOf(request));
    });
    session.subscriptionDetails = [this](const RecordedRequest& request, Json subscription) {
        return subscriptionOf(request, std::move(subscription));
    };
    // What the add-ons add to is what the plan the store is on includes, whichever plan that is now.
    m_additions.planIncludes = [this](const RecordedRequest& request,
                                      qint64 typeId) -> std::optional<qint64> {
        const char* field = plan_seed::includedField(typeId);
        const std::optional<Json> plan = plan_seed::planWithId(
            plan_seed::currentPlanOf(m_additions.recordOf(request), AuthRoutes::isDemoMerchant(request)));
        if (!field || !plan || !plan->value(field, Json()).is_number_integer()) return std::nullopt;
        return plan_seed::whole(*plan, field);
    };
}

Json PlanRoutes::billingOf(const RecordedRequest& request) {
    using namespace plan_seed;
    Json& record = m_additions.recordOf(request);
    const Json page = record["services"]["ecommerce"];
    const bool demo = AuthRoutes::isDemoMerchant(request);
    Json lines = Json::array();
    const double months = whole(page, "periodId") == 2 ? 12 : 1;
    for (const Json& addition : page.value("additions", Json::array())) {
        const qint64 quantity = whole(addition, "renewal");
        if (quantity < 1) continue;
        lines.push_back(
            Json{{"typeId", addition.value("typeId", Json())},
                 {"nameEn", addition.value("nameEn", Json())},
                 {"nameAr", addition.value("nameAr", Json())},
                 {"quantity", quantity},
                 {"amount", rounded(double(quantity) * number(addition, "monthlyPrice") * months)}});
    }
    double total = number(page, "baseFee");
    for (const Json& line : lines)
        total += number(line, "amount");
    const qint64 merchant = SubscriptionRoutes::merchantOf(request);
    const Json wallet = m_additions.payments.walletOf(merchant)["wallet"];
    const Json currency = m_additions.payments.walletCurrency(merchant);
    const bool covers = m_additions.payments.walletAvailable(merchant) >=
                        m_additions.payments.inWalletCurrency(merchant, rounded(total), 1);
    // The demo store's invoice details are complete; another store gives its phone number first.
    Json missing = Json::array();
    if (!demo && !record.contains("invoice_phoneNo")) missing.push_back("phone");
    return Json{{"allowWalletAutoRenew", record.value("autoRenew", Json(demo))},
                {"total", Json{{"planId", currentPlanOf(record, demo)},
                               {"periodId", page.value("periodId", Json(1))},
                               {"baseFee", number(page, "baseFee")},
                               {"additions", lines},
                               {"total", rounded(total)},
                               {"currencyId", 1},
                               {"currencyCode", "OMR"},
                               {"currencyDecimals", 3}}},
                {"walletBalance", number(wallet, "balance")},
                {"walletReservedBalance", number(wallet, "reservedBalance")},
                {"walletCurrencyCode", currency.value("currencyCode", Json("OMR"))},
                {"walletCurrencyDecimals", currency.value("decimalPlaces", Json(3))},
                {"walletCoversRenewal", covers},
                {"missingDetails", missing}};
}

Json PlanRoutes::subscriptionOf(const RecordedRequest& request, Json subscription) {
    using namespace plan_seed;
    if (!subscription.is_object()) return subscription;
    const bool demo = AuthRoutes::isDemoMerchant(request);
    Json& record = m_additions.recordOf(request);
    const qint64 planId = currentPlanOf(record, demo);
    if (const std::optional<Json> plan = planWithId(planId)) subscription["currentSubscriptionPlan"] = *plan;
    subscription["currentSubscriptionPlanID"] = planId;
    // The end is the store's own kept period, not a day counted from the moment of asking.
    if (record.contains("planEndsAt"))
        subscription["endDate"] = record["planEndsAt"];
    else if (const Json kept =
                 m_additions.currentPage(request, QStringLiteral("ecommerce")).value("periodEndsAt", Json());
             kept.is_string())
        subscription["endDate"] = kept;
    subscription["cashbackEligible"] = demo;
    Json limits = Json::array();
    for (const Json& addition :
         m_additions.currentPage(request, QStringLiteral("ecommerce")).value("additions", Json::array()))
        limits.push_back(Json{{"typeId", addition.value("typeId", Json())},
                              {"included", addition.value("included", Json())},
                              {"paid", addition.value("paid", Json())},
                              {"renewal", addition.value("renewal", Json())},
                              {"sold", addition.value("canBuy", Json(false))}});
    subscription["additions"] = limits;
    return subscription;
}

Json PlanRoutes::quoteOf(const RecordedRequest& request, qint64 planId, qint64 periodId) {
    using namespace plan_seed;
    const std::optional<Json> plan = planWithId(planId);
    if (!plan || (periodId != 1 && periodId != 2)) return nullptr;
    const bool demo = AuthRoutes::isDemoMerchant(request);
    if (!demo && planId == customPlans()[0].value("id", Json()).get<qint64>()) return nullptr;
    Json& record = m_additions.recordOf(request);
    const bool saudi = AuthRoutes::merchantOf(request) == StockRoutes::kSaudiMerchant;
    Json price = (*plan)["countryPrices"][0];
    for (const Json& candidate : (*plan)["countryPrices"])
        if (candidate.value("countryCode", Json()) == Json(saudi ? "SA" : "OM")) price = candidate;
    const bool yearly = periodId == 2;
    double total = yearly ? number(price, "yearlyPrice") : number(price, "monthlyPrice");
    // The paid add-ons renew with the plan; they are priced in rials, so only a rial price carries them.
    Json lines = Json::array();
    if (whole(price, "currencyId") == 1 && total > 0)
        for (const Json& addition : record["services"]["ecommerce"].value("additions", Json::array())) {
            const qint64 quantity = whole(addition, "renewal");
            if (quantity < 1) continue;
            const double amount =
                rounded(double(quantity) * number(addition, "monthlyPrice") * (yearly ? 12 : 1));
            lines.push_back(Json{{"typeId", addition.value("typeId", Json())},
                                 {"nameEn", addition.value("nameEn", Json())},
                                 {"nameAr", addition.value("nameAr", Json())},
                                 {"quantity", quantity},
                                 {"amount", amount}});
            total += amount;
        }
    const qint64 current = currentPlanOf(record, demo);
    const std::optional<Json> currentPlan = planWithId(current);
    const qint64 level = whole(*plan, "level");
    const qint64 currentLevel = currentPlan ? whole(*currentPlan, "level") : 0;
    Json requirements = Json::array();
    if (level < currentLevel && level == 0) {
        requirements.push_back(
            request
                .inLanguage(QStringLiteral("Keep one inventory only"), QStringLiteral("أبقِ مخزنًا واحدًا فقط"))
                .toStdString());
        requirements.push_back(request
                                   .inLanguage(QStringLiteral("Remove the team members beyond the owner"),
                                               QStringLiteral("احذف أعضاء الفريق غير المالك"))
                                   .toStdString());
    }
    const qint64 merchant = SubscriptionRoutes::merchantOf(request);
    const Json wallet = m_additions.walletOf(request);
    const double available = m_additions.payments.walletAvailable(merchant);
    const bool sameCurrency = m_additions.payments.walletCurrency(merchant).value("currencyID", Json()) ==
                              price.value("currencyId", Json());
    return Json{{"price", rounded(total)},
                {"discount", 0},
                {"cashback", yearly ? number(price, "yearlyCashback") : 0},
                {"currencyId", whole(price, "currencyId")},
                {"requirements", requirements},
                {"additions", lines},
                {"walletAvailable", available},
                {"walletCurrencyCode", wallet["walletCurrencyCode"]},
                {"walletCurrencyDecimals", wallet["walletCurrencyDecimals"]},
                {"walletCanPay", sameCurrency && available >= rounded(total)}};
}

void PlanRoutes::subscribe(const RecordedRequest& request, qint64 planId, qint64 periodId) {
    using namespace plan_seed;
    Json& record = m_additions.recordOf(request);
    const std::optional<Json> plan = planWithId(planId);
    if (!plan) return;
    const QDateTime ends = QDateTime::currentDateTimeUtc().addMonths(periodId == 2 ? 12 : 1);
    record["planId"] = planId;
    record["planEndsAt"] = ends.toString(Qt::ISODate).toStdString();
    Json& page = record["services"]["ecommerce"];
    const Json price = (*plan)["countryPrices"][0];
    page["periodId"] = periodId;
    page["periodEndsAt"] = record["planEndsAt"];
    page["baseFee"] = periodId == 2 ? number(price, "yearlyPrice") : number(price, "monthlyPrice");
}

} // namespace velmora::testbackend
