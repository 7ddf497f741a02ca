#include "plan_routes.h"

#include "auth_routes.h"
#include "session_routes.h"
#include "subscription_routes.h"
#include "test_backend.h"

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

PlanRoutes::PlanRoutes(TestBackend& backend, SessionRoutes& session, SubscriptionRoutes& additions)
    : m_additions(additions) {
    const QString get = QStringLiteral("GET");
    backend.serve(get, QLatin1String(kMainPlansPath),
                  [](const RecordedRequest&) { return Answer::envelope(mainPlans()); });
    backend.serve(get, QLatin1String(kCustomPlansPath), [](const RecordedRequest& request) {
        return Answer::envelope(AuthRoutes::isDemoMerchant(request) ? customPlans() : Json::array());
    });
    backend.serve(get, QLatin1String(kBillingPath),
                  [this](const RecordedRequest& request) { return Answer::envelope(billingOf(request)); });
    backend.serve(QStringLiteral("POST"), QLatin1String(kAutoRenewPath),
                  [this](const RecordedRequest& request) {
                      const Json claims = AuthRoutes::bearerClaims(request);
                      if (claims.is_object() && claims.value("sub", Json()).is_string() &&
                          viewOnlyMembers.contains(QString::fromStdString(claims["sub"].get<std::string>())))
                          return Answer::envelope("ecommerce.subscription", false,
                                                  QStringLiteral("Permission denied"), 1403);
                      const Json body = request.json();
                      const Json enabled = body.is_object() ? body.value("enabled", Json()) : Json();
                      if (!enabled.is_boolean())
                          return Answer::envelope(nullptr, false, QStringLiteral("enabled is required"));
                      m_additions.recordOf(request)["autoRenew"] = enabled;
                      return Answer::envelope(billingOf(request));
                  });
    session.subscriptionDetails = [this](const RecordedRequest& request, Json subscription) {
        return subscriptionOf(request, std::move(subscription));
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
    const double wallet = number(record, "wallet");
    return Json{{"allowWalletAutoRenew", record.value("autoRenew", Json(demo))},
                {"total", Json{{"planId", demo ? kGrowthPlan : kStarterPlan},
                               {"periodId", page.value("periodId", Json(1))},
                               {"baseFee", number(page, "baseFee")},
                               {"additions", lines},
                               {"total", rounded(total)},
                               {"currencyId", 1},
                               {"currencyCode", "OMR"},
                               {"currencyDecimals", 3}}},
                {"walletBalance", wallet},
                {"walletReservedBalance", demo ? 2.5 : 0},
                {"walletCurrencyCode", record.value("walletCurrencyCode", Json("OMR"))},
                {"walletCurrencyDecimals", record.value("walletCurrencyDecimals", Json(3))},
                {"walletCoversRenewal", wallet >= total},
                {"missingDetails", demo ? Json::array() : Json::array({"phone"})}};
}

Json PlanRoutes::subscriptionOf(const RecordedRequest& request, Json subscription) {
    using namespace plan_seed;
    if (!subscription.is_object()) return subscription;
    const bool demo = AuthRoutes::isDemoMerchant(request);
    const qint64 planId = demo ? kGrowthPlan : kStarterPlan;
    for (const Json& plan : mainPlans())
        if (plan.value("id", Json()) == Json(planId)) subscription["currentSubscriptionPlan"] = plan;
    subscription["currentSubscriptionPlanID"] = planId;
    subscription["cashbackEligible"] = demo;
    Json limits = Json::array();
    Json& record = m_additions.recordOf(request);
    for (const Json& addition : record["services"]["ecommerce"].value("additions", Json::array()))
        limits.push_back(Json{{"typeId", addition.value("typeId", Json())},
                              {"included", addition.value("included", Json())},
                              {"paid", addition.value("paid", Json())},
                              {"renewal", addition.value("renewal", Json())},
                              {"sold", addition.value("canBuy", Json(false))}});
    subscription["additions"] = limits;
    return subscription;
}

} // namespace velmora::testbackend
