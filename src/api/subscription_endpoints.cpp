#include "api/subscription_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {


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
    return envelope<MerchantSubscriptionEntity>(Call::get(u"/api/Subscription/GetMerchantSubscription"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<SubscriptionPlanEntity>>>> SubscriptionEndpoints::getMainSubscriptionPlans() {
    return envelope<QList<SubscriptionPlanEntity>>(Call::get(u"/api/Subscription/GetMainSubscriptionPlans"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<SubscriptionPlanEntity>>>> SubscriptionEndpoints::getMyAvailableCustomPlans() {
    return envelope<QList<SubscriptionPlanEntity>>(Call::get(u"/api/Subscription/GetMyAvailableCustomPlans"));
}

QCoro::Task<APIResponse<IsSuccessEntity<NewSubscriptionPriceEntity>>>
SubscriptionEndpoints::calculateNewSubscriponPlanPrice(qint64 periodId, qint64 planId) {
    // "Subscripon", "planid" and "periodID" are the server's spellings.
    const APIResponse<Json> raw = co_await send(
        Call::get(u"/api/Subscription/CalculateNewSubscriponPlanPrice", Query().add(u"planid", planId).add(u"periodID", periodId)));
    if (raw.ok()) qCDebug(lcApi).noquote() << "calculateNewSubscriponPlanPrice answer:" << jsonText(*raw.value);
    co_return net::APIManager::instance().handleIsSuccessEntity<NewSubscriptionPriceEntity>(raw);
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> SubscriptionEndpoints::getSubscriptionBilling() {
    return envelope<SubscriptionBillingEntity>(Call::get(u"/api/Subscription/GetSubscriptionBilling"));
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>>
SubscriptionEndpoints::completeSubscriptionDetails(std::optional<QString> name, std::optional<QString> phoneNo) {
    Json body = Json::object();
    body["name"] = orNull(name);
    body["phoneNo"] = orNull(phoneNo);
    return envelope<SubscriptionBillingEntity>(Call::post(u"/api/Subscription/CompleteSubscriptionDetails", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> SubscriptionEndpoints::setSubscriptionWalletAutoRenew(bool enabled) {
    Json body = Json::object();
    body["enabled"] = enabled;
    return envelope<SubscriptionBillingEntity>(Call::post(u"/api/Subscription/SetSubscriptionWalletAutoRenew", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<EncryptedEntity>>>
SubscriptionEndpoints::generateMerchantSubscription(qint64 periodId, qint64 planId, bool saveCard, std::optional<qint64> savedCardId) {
    Json body = planBody("PlanID", planId, "PeriodID", periodId);
    body["comments"] = nullptr;
    body["SaveCard"] = saveCard;
    body["SavedCardId"] = orNull(savedCardId);
    return envelope<EncryptedEntity>(Call::post(u"/api/Subscription/GenerateMerchantSubscription", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> SubscriptionEndpoints::subscribeViaWallet(qint64 periodId, qint64 planId) {
    // Small first letters here, unlike the card payment's "PlanID" and "PeriodID".
    return envelope<SubscriptionBillingEntity>(Call::post(u"/api/Subscription/SubscribeViaWallet", planBody("planID", planId, "periodID", periodId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<AdditionsEntity>>> SubscriptionEndpoints::getAdditions(QString service) {
    return envelope<AdditionsEntity>(Call::get(additionsPath(service, QStringLiteral("Get"))));
}

QCoro::Task<APIResponse<IsSuccessEntity<AdditionsQuoteEntity>>> SubscriptionEndpoints::quoteAdditions(AdditionChanges changes, QString service) {
    Json body = Json::object();
    body["changes"] = additionChanges(changes);
    return silent<AdditionsQuoteEntity>(Call::post(additionsPath(service, QStringLiteral("Quote")), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
SubscriptionEndpoints::saveAdditions(AdditionChanges changes, QString requestId, QString service, double maxTotal) {
    Json body = Json::object();
    body["requestId"] = requestId;
    body["changes"] = additionChanges(changes);
    body["maxTotal"] = maxTotal;
    return silentUntyped(Call::post(additionsPath(service, QStringLiteral("Save")), std::move(body)).unreported());
}

} // namespace velmora::api
