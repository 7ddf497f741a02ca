#include "messaging_plan_routes.h"

#include "auth_routes.h"
#include "hub_endpoint.h"
#include "payment_routes.h"
#include "subscription_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace velmora::testbackend {

namespace messaging_plans {

constexpr double kFee = 9;

Json tier(qint64 min, std::optional<qint64> max, double markup) {
    Json t{{"minMsg", min}, {"markupPct", markup}, {"markupFloorUsd", 0.002}};
    t["maxMsg"] = max ? Json(*max) : Json();
    return t;
}

Json feature(int order, const char* en, const char* ar) {
    return Json{{"displayOrder", order}, {"textEn", en}, {"textAr", ar}};
}

double number(const Json& object, const char* key) {
    const Json value = object.is_object() ? object.value(key, Json()) : Json();
    return value.is_number() ? value.get<double>() : 0;
}

double rounded(double amount) {
    return std::round(amount * 1000) / 1000;
}

QString isoIn(qint64 days) {
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate);
}

} // namespace messaging_plans

Json MessagingPlanRoutes::plans() {
    using namespace messaging_plans;
    const Json payg{
        {"planType", kPayAsYouGo},
        {"nameEn", "Pay As You Go"},
        {"nameAr", "الدفع حسب الاستخدام"},
        {"colorHex", "#607D8B"},
        {"level", 0},
        {"hasBaseFee", false},
        {"currencyCode", "OMR"},
        {"currencyDecimals", 3},
        {"isFallbackPrice", false},
        {"allowedAdmins", 1},
        {"tiers", Json::array({tier(0, 999, 0.25), tier(1000, 9999, 0.2), tier(10000, std::nullopt, 0.15)})},
        {"features", Json::array({feature(1, "Shared inbox for WhatsApp and the website chat",
                                          "صندوق وارد مشترك لواتساب ودردشة الموقع"),
                                  feature(2, "Pay only for the messages you send",
                                          "ادفع فقط مقابل الرسائل التي ترسلها")})}};
    const Json subscription{
        {"planType", kSubscription},
        {"nameEn", "Subscription"},
        {"nameAr", "الاشتراك"},
        {"colorHex", "#1E88E5"},
        {"level", 1},
        {"hasBaseFee", true},
        {"baseFeeAmount", kFee},
        {"currencyCode", "OMR"},
        {"currencyDecimals", 3},
        {"isFallbackPrice", false},
        {"allowedAdmins", 3},
        {"extraUserAmount", 3},
        {"tiers", Json::array({tier(0, 4999, 0.1), tier(5000, std::nullopt, 0.05)})},
        {"features",
         Json::array({feature(1, "Lower message markup", "هامش رسائل أقل"),
                      feature(2, "AI replies at lower rates", "ردود الذكاء الاصطناعي بأسعار أقل"),
                      feature(3, "Extra team members and numbers", "أعضاء فريق وأرقام إضافية")})}};
    const Json enterprise{
        {"planType", 3},
        {"nameEn", "Enterprise"},
        {"nameAr", "المؤسسات"},
        {"colorHex", "FF8E24AA"},
        {"level", 2},
        {"hasBaseFee", true},
        {"baseFeeAmount", 49},
        {"currencyCode", "OMR"},
        {"currencyDecimals", 3},
        {"isFallbackPrice", false},
        {"allowedAdmins", 10},
        {"tiers", Json::array({tier(0, std::nullopt, 0.03)})},
        {"features",
         Json::array({feature(1, "A dedicated account manager", "مدير حساب مخصص"),
                      feature(2, "Your own AI usage terms", "شروط استخدام خاصة للذكاء الاصطناعي")})}};
    return Json::array({payg, subscription, enterprise});
}

MessagingPlanRoutes::MessagingPlanRoutes(TestBackend& backend, SubscriptionRoutes& additions,
                                         PaymentRoutes* payments)
    : m_backend(backend)
    , m_additions(additions)
    , m_payments(payments) {
    using namespace messaging_plans;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    // The team places the add-on adds to are those of the plan the store is on, as its card shows them.
    m_additions.messagingPlanIncludes = [this](const RecordedRequest& r,
                                               qint64 typeId) -> std::optional<qint64> {
        if (typeId != SubscriptionRoutes::kMessagingMembers) return std::nullopt;
        const Json type = stateOf(r).value("planType", Json(kPayAsYouGo));
        for (const Json& plan : plans())
            if (plan["planType"] == type && plan.value("allowedAdmins", Json()).is_number_integer())
                return plan["allowedAdmins"].get<qint64>();
        return std::nullopt;
    };
    backend.serve(get, QLatin1String(kPagePath),
                  [this](const RecordedRequest& r) { return Answer::envelope(pageOf(r)); });
    backend.serve(edit, QLatin1String(kAutoRenewPath), [this](const RecordedRequest& r) {
        const QString enabled = QUrlQuery(r.query).queryItemValue(QStringLiteral("enabled"));
        if (enabled != u"true" && enabled != u"false")
            return Answer::envelope(nullptr, false, QStringLiteral("enabled is required"));
        stateOf(r)["autoRenew"] = enabled == u"true";
        return Answer::envelope(myPlan(r));
    });
    const auto unknownPlan = [](const RecordedRequest& r) {
        return Answer::envelope(nullptr, false,
                                r.inLanguage(QStringLiteral("This plan cannot be bought"),
                                             QStringLiteral("لا يمكن شراء هذه الباقة")));
    };
    backend.serve(edit, QLatin1String(kViaWalletPath), [this, unknownPlan](const RecordedRequest& r) {
        const std::optional<Json> plan = chosenPlan(r);
        if (!plan) return unknownPlan(r);
        const std::string line = "WhatsApp subscription, " + plan->value("nameEn", std::string()) + " plan";
        if (!m_additions.payments.charge(SubscriptionRoutes::merchantOf(r), costOf(r, *plan), 1, 11, line))
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Your wallet balance is not enough"),
                                                 QStringLiteral("رصيد محفظتك غير كافٍ")));
        subscribe(r, *plan);
        return Answer::envelope(myPlan(r));
    });
    backend.serve(edit, QLatin1String(kViaCardPath), [this, unknownPlan](const RecordedRequest& r) {
        const std::optional<Json> plan = chosenPlan(r);
        if (!plan) return unknownPlan(r);
        const QUrlQuery query(r.query);
        const QString order =
            QStringLiteral("wa-%1-%2").arg(++m_issued).arg(QDateTime::currentMSecsSinceEpoch());
        if (m_payments) {
            const RecordedRequest buyer = r;
            const bool keepCard = query.queryItemValue(QStringLiteral("saveCard")) == u"true";
            // The card pays what the dialog showed when the order was made.
            const QString charged = QStringLiteral("%1 OMR").arg(costOf(r, *plan), 0, 'f', 3);
            m_payments->checkoutActions.insert(order, [this, buyer, keepCard, plan, charged] {
                subscribe(buyer, *plan);
                if (keepCard) {
                    Json& cards = m_payments->savedCardsOf(SubscriptionRoutes::merchantOf(buyer));
                    cards.push_back(Json{{"id", nextIdIn(cards, 700)},
                                         {"paymentGatewayId", PaymentRoutes::kCardGateway},
                                         {"maskedCard", "4000 00** **** 0002"},
                                         {"cardBrand", "VISA"},
                                         {"expiryMonth", 12},
                                         {"expiryYear", 2030},
                                         {"nickname", nullptr},
                                         {"isDefault", cards.empty()}});
                }
                m_backend.hub().push(QStringLiteral("WhatsAppSubscriptionSuccess"));
                return charged;
            });
        }
        return Answer::envelope(order.toStdString());
    });
    backend.serve(post, QLatin1String(kConfirmPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(myPlan(r)); });
    backend.serve(edit, QLatin1String(kDetailsPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const Json phone = body.is_object() ? body.value("phoneNo", Json()) : Json();
        if (!phone.is_string() || QString::fromStdString(phone.get<std::string>()).trimmed().isEmpty())
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("Enter a phone number"), QStringLiteral("أدخل رقم الهاتف")));
        stateOf(r)["phone"] = phone;
        return Answer::envelope(pageOf(r));
    });
    backend.serve(get, QLatin1String(kPreviewPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(previewOf(r)); });
    backend.serve(edit, QLatin1String(kSwitchPath), [this](const RecordedRequest& r) {
        const Json terms = previewOf(r);
        if (!terms.is_object() || !terms.value("canDowngrade", false))
            return Answer::envelope(
                nullptr, false,
                QString::fromStdString(terms.is_object() ? terms.value("reason", Json("")).get<std::string>()
                                                         : ""));
        m_additions.payments.credit(SubscriptionRoutes::merchantOf(r), number(terms, "refundAmount"), 1, 2,
                                    "Refund of the unused WhatsApp subscription");
        stopAdditions(r);
        Json& state = stateOf(r);
        state["planType"] = kPayAsYouGo;
        state["autoRenew"] = false;
        state["blocked"] = false;
        state["trial"] = false;
        state["switchedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
        return Answer::envelope(myPlan(r));
    });
}

Json MessagingPlanRoutes::previewOf(const RecordedRequest& request) {
    using namespace messaging_plans;
    Json& state = stateOf(request);
    const Json page = pageOf(request);
    if (state.value("planType", Json(kPayAsYouGo)) == Json(kPayAsYouGo))
        return (Json{{"canDowngrade", false},
                     {"reason", request
                                    .inLanguage(QStringLiteral("You are on Pay As You Go already."),
                                                QStringLiteral("أنت على الدفع حسب الاستخدام بالفعل."))
                                    .toStdString()}});
    const QDateTime switched = QDateTime::fromString(
        QString::fromStdString(state.value("switchedAt", Json("")).get<std::string>()), Qt::ISODate);
    if (switched.isValid() && switched.addYears(1) > QDateTime::currentDateTimeUtc())
        return (Json{{"canDowngrade", false},
                     {"reason", request
                                    .inLanguage(QStringLiteral("You can switch once a year."),
                                                QStringLiteral("يمكنك التحويل مرة واحدة في السنة."))
                                    .toStdString()},
                     {"nextEligibleAt", switched.addYears(1).toString(Qt::ISODate).toStdString()}});
    const QDateTime next = QDateTime::fromString(
        QString::fromStdString(state.value("nextBillingAt", Json("")).get<std::string>()), Qt::ISODate);
    const double daysLeft =
        next.isValid() ? std::clamp(QDateTime::currentDateTimeUtc().secsTo(next) / 86400.0, 0.0, 30.0) : 0;
    const double unused = rounded(number(monthlyTotal(request), "total") * daysLeft / 30);
    qint64 seats = 0;
    for (const Json& addition :
         m_additions.recordOf(request)["services"]["messaging"].value("additions", Json::array()))
        if (addition.value("typeId", Json()) == Json(11))
            seats = addition.value("paid", Json(0)).get<qint64>();
    return (Json{{"canDowngrade", true},
                 {"unusedAmount", unused},
                 {"penaltyPct", 20},
                 {"refundAmount", rounded(unused * 0.8)},
                 {"currencyCode", page.value("walletCurrencyCode", Json("OMR"))},
                 {"isTrial", state.value("trial", false)},
                 {"paidExtraSeats", seats}});
}

Json& MessagingPlanRoutes::stateOf(const RecordedRequest& request) {
    using namespace messaging_plans;
    Json& record = m_additions.recordOf(request);
    if (!record.contains("messagingPlan") || !record["messagingPlan"].is_object()) {
        const bool demo = AuthRoutes::isDemoMerchant(request);
        record["messagingPlan"] =
            demo ? Json{{"planType", kSubscription}, {"nextBillingAt", isoIn(18).toStdString()},
                        {"autoRenew", true},         {"blocked", false},
                        {"messages", 1240},          {"phone", "+968 9123 4567"}}
                 : Json{{"planType", kPayAsYouGo}, {"autoRenew", false}, {"blocked", false}, {"messages", 0}};
    }
    return record["messagingPlan"];
}

Json MessagingPlanRoutes::monthlyTotal(const RecordedRequest& request) {
    using namespace messaging_plans;
    const qint64 type = stateOf(request).value("planType", Json(kPayAsYouGo)).get<qint64>();
    double fee = kFee;
    for (const Json& plan : plans())
        if (plan["planType"] == Json(type)) fee = number(plan, "baseFeeAmount");
    Json lines = Json::array();
    double total = fee;
    for (const Json& addition :
         m_additions.recordOf(request)["services"]["messaging"].value("additions", Json::array())) {
        const qint64 quantity =
            addition.value("renewal", Json(0)).is_number_integer() ? addition["renewal"].get<qint64>() : 0;
        if (quantity < 1) continue;
        const double amount = rounded(double(quantity) * number(addition, "monthlyPrice"));
        lines.push_back(Json{{"typeId", addition.value("typeId", Json())},
                             {"nameEn", addition.value("nameEn", Json())},
                             {"nameAr", addition.value("nameAr", Json())},
                             {"quantity", quantity},
                             {"amount", amount}});
        total += amount;
    }
    qint64 seats = 1;
    const Json page = m_additions.currentPage(request, QStringLiteral("messaging"));
    for (const Json& addition : page.value("additions", Json::array()))
        if (addition.value("typeId", Json()) == Json(SubscriptionRoutes::kMessagingMembers) &&
            addition.value("inUse", Json()).is_number_integer())
            seats = addition["inUse"].get<qint64>();
    return Json{{"baseFee", fee},  {"additions", lines},    {"seatsInUse", seats},  {"total", rounded(total)},
                {"currencyId", 1}, {"currencyCode", "OMR"}, {"currencyDecimals", 3}};
}

Json MessagingPlanRoutes::pageOf(const RecordedRequest& request) {
    using namespace messaging_plans;
    const Json state = stateOf(request);
    const qint64 type = state.value("planType", Json(kPayAsYouGo)).get<qint64>();
    const bool subscribed = type != kPayAsYouGo;
    Json cards = plans();
    for (Json& card : cards)
        card["isCurrent"] = card["planType"] == Json(type);
    const Json bill = monthlyTotal(request);
    const qint64 merchant = SubscriptionRoutes::merchantOf(request);
    const Json wallet = m_additions.payments.walletOf(merchant)["wallet"];
    Json page{{"currentPlanType", type},
              {"isSubscription", subscribed},
              {"isBlocked", state.value("blocked", false)},
              {"allowWalletAutoRenew", state.value("autoRenew", false)},
              {"monthlyMessageCount", state.value("messages", 0)},
              {"walletCurrencyCode", m_additions.walletOf(request)["walletCurrencyCode"]},
              {"walletBalance", number(wallet, "balance")},
              {"walletReservedBalance", number(wallet, "reservedBalance")},
              {"walletCoversRenewal",
               m_additions.payments.walletAvailable(merchant) >=
                   m_additions.payments.inWalletCurrency(merchant, number(bill, "total"), 1)},
              {"missingDetails", state.contains("phone") ? Json::array() : Json::array({"phone"})},
              {"plans", cards}};
    if (subscribed) {
        page["nextBillingAt"] = state.value("nextBillingAt", Json());
        page["monthlyTotal"] = bill;
    }
    return page;
}

Json MessagingPlanRoutes::myPlan(const RecordedRequest& request) {
    const Json page = pageOf(request);
    return Json{{"planType", page["currentPlanType"]},
                {"isSubscription", page["isSubscription"]},
                {"nextBillingAt", page.value("nextBillingAt", Json())},
                {"isWhatsappBlocked", page["isBlocked"]},
                {"allowWalletAutoRenew", page["allowWalletAutoRenew"]},
                {"monthlyMessageCount", page["monthlyMessageCount"]},
                {"walletCurrencyCode", page["walletCurrencyCode"]}};
}

std::optional<Json> MessagingPlanRoutes::chosenPlan(const RecordedRequest& request) {
    const QString named = QUrlQuery(request.query).queryItemValue(QStringLiteral("planType"));
    const qint64 type = named.isEmpty() ? kSubscription : named.toLongLong();
    for (const Json& plan : plans())
        if (plan["planType"] == Json(type) && plan.value("hasBaseFee", false)) return plan;
    return std::nullopt;
}

double MessagingPlanRoutes::costOf(const RecordedRequest& request, const Json& plan) {
    using namespace messaging_plans;
    if (stateOf(request).value("planType", Json(kPayAsYouGo)) == plan["planType"])
        return number(monthlyTotal(request), "total");
    return rounded(number(plan, "baseFeeAmount"));
}

void MessagingPlanRoutes::stopAdditions(const RecordedRequest& request) {
    for (Json& addition : m_additions.recordOf(request)["services"]["messaging"]["additions"]) {
        addition["paid"] = 0;
        addition["renewal"] = 0;
    }
}

void MessagingPlanRoutes::subscribe(const RecordedRequest& request, const Json& plan) {
    if (stateOf(request).value("planType", Json(kPayAsYouGo)) != plan["planType"]) stopAdditions(request);
    Json& state = stateOf(request);
    state["planType"] = plan["planType"];
    state["blocked"] = false;
    state["trial"] = false;
    state["nextBillingAt"] = QDateTime::currentDateTimeUtc().addMonths(1).toString(Qt::ISODate).toStdString();
}

} // namespace velmora::testbackend
