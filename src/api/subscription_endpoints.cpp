#include "api/subscription_endpoints.h"

#include "api/direct_request.h"

namespace velmora::api {

using namespace direct;
using net::RequestType;

namespace {

// The messaging service keeps its add-ons under its own API; every other service is the store's plan.
QString additionsPath(const QString& service, const QString& action) {
    if (service == QLatin1String("messaging")) return QStringLiteral("/api/v1/Messaging/WhatsApp/") + action + QStringLiteral("MessagingAdditions");
    return QStringLiteral("/api/Subscription/") + action + QStringLiteral("Additions");
}

Json additionChanges(const AdditionChanges& changes) {
    Json list = Json::array();
    for (const auto& [typeId, quantity] : changes) {
        Json entry = Json::object();
        entry["typeId"] = typeId;
        entry["quantity"] = quantity;
        list.push_back(std::move(entry));
    }
    return list;
}

Json planBody(const char* planKey, qint64 planId, const char* periodKey, qint64 periodId) {
    Json body = Json::object();
    body[planKey] = planId;
    body[periodKey] = periodId;
    return body;
}

} // namespace

QCoro::Task<APIResponse<IsSuccessEntity<MerchantSubscriptionEntity>>> SubscriptionEndpoints::getMerchantSubscription() {
    co_return envelope<MerchantSubscriptionEntity>(
        co_await send(RequestType::GET, QStringLiteral("/api/Subscription/GetMerchantSubscription")));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<SubscriptionPlanEntity>>>> SubscriptionEndpoints::getMainSubscriptionPlans() {
    co_return envelope<QList<SubscriptionPlanEntity>>(
        co_await send(RequestType::GET, QStringLiteral("/api/Subscription/GetMainSubscriptionPlans")));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<SubscriptionPlanEntity>>>> SubscriptionEndpoints::getMyAvailableCustomPlans() {
    co_return envelope<QList<SubscriptionPlanEntity>>(
        co_await send(RequestType::GET, QStringLiteral("/api/Subscription/GetMyAvailableCustomPlans")));
}

QCoro::Task<APIResponse<IsSuccessEntity<NewSubscriptionPriceEntity>>>
SubscriptionEndpoints::calculateNewSubscriponPlanPrice(qint64 periodId, qint64 planId) {
    // "Subscripon", "planid" and "periodID" are the server's spellings.
    const APIResponse<Json> raw = co_await send(
        RequestType::GET, QStringLiteral("/api/Subscription/CalculateNewSubscriponPlanPrice?planid=%1&periodID=%2").arg(planId).arg(periodId));
    if (raw.ok()) qCDebug(lcApi).noquote() << "calculateNewSubscriponPlanPrice answer:" << jsonText(*raw.value);
    co_return envelope<NewSubscriptionPriceEntity>(raw);
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> SubscriptionEndpoints::getSubscriptionBilling() {
    co_return envelope<SubscriptionBillingEntity>(co_await send(RequestType::GET, QStringLiteral("/api/Subscription/GetSubscriptionBilling")));
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>>
SubscriptionEndpoints::completeSubscriptionDetails(std::optional<QString> name, std::optional<QString> phoneNo) {
    Json body = Json::object();
    body["name"] = orNull(name);
    body["phoneNo"] = orNull(phoneNo);
    co_return envelope<SubscriptionBillingEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/Subscription/CompleteSubscriptionDetails"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> SubscriptionEndpoints::setSubscriptionWalletAutoRenew(bool enabled) {
    Json body = Json::object();
    body["enabled"] = enabled;
    co_return envelope<SubscriptionBillingEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/Subscription/SetSubscriptionWalletAutoRenew"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<EncryptedEntity>>>
SubscriptionEndpoints::generateMerchantSubscription(qint64 periodId, qint64 planId, bool saveCard, std::optional<qint64> savedCardId) {
    Json body = planBody("PlanID", planId, "PeriodID", periodId);
    body["comments"] = nullptr;
    body["SaveCard"] = saveCard;
    body["SavedCardId"] = orNull(savedCardId);
    co_return envelope<EncryptedEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/Subscription/GenerateMerchantSubscription"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> SubscriptionEndpoints::subscribeViaWallet(qint64 periodId, qint64 planId) {
    // Small first letters here, unlike the card payment's "PlanID" and "PeriodID".
    co_return envelope<SubscriptionBillingEntity>(co_await send(
        RequestType::POST, QStringLiteral("/api/Subscription/SubscribeViaWallet"), planBody("planID", planId, "periodID", periodId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<AdditionsEntity>>> SubscriptionEndpoints::getAdditions(QString service) {
    co_return envelope<AdditionsEntity>(co_await send(RequestType::GET, additionsPath(service, QStringLiteral("Get"))));
}

QCoro::Task<APIResponse<IsSuccessEntity<AdditionsQuoteEntity>>> SubscriptionEndpoints::quoteAdditions(AdditionChanges changes, QString service) {
    Json body = Json::object();
    body["changes"] = additionChanges(changes);
    co_return envelope<AdditionsQuoteEntity>(
        co_await send(RequestType::POST, additionsPath(service, QStringLiteral("Quote")), std::move(body)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
SubscriptionEndpoints::saveAdditions(AdditionChanges changes, QString requestId, QString service, double maxTotal) {
    Json body = Json::object();
    body["requestId"] = requestId;
    body["changes"] = additionChanges(changes);
    body["maxTotal"] = maxTotal;
    net::RequestOptions unreported;
    unreported.reportErrors = false;
    co_return envelope<Json>(
        co_await send(RequestType::POST, additionsPath(service, QStringLiteral("Save")), std::move(body), unreported), false);
}

} // namespace velmora::api
