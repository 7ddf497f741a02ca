#include "api/subscription_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// The messaging service keeps its add-ons under its own API; every other service is the store's plan.
QString additionsPath(const QString& service, const QString& action) {
    if (service == QLatin1String("messaging"))
        return QStringLiteral("/api/v1/Messaging/WhatsApp/") + action + QStringLiteral("MessagingAdditions");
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

Reply<MerchantSubscriptionEntity> SubscriptionEndpoints::getMerchantSubscription() {
    return m_layer.send<MerchantSubscriptionEntity>(Call::get(u"/api/Subscription/GetMerchantSubscription"),
                                                    envelope);
}

Reply<QList<SubscriptionPlanEntity>> SubscriptionEndpoints::getMainSubscriptionPlans() {
    return m_layer.send<QList<SubscriptionPlanEntity>>(
        Call::get(u"/api/Subscription/GetMainSubscriptionPlans"), envelope);
}

Reply<QList<SubscriptionPlanEntity>> SubscriptionEndpoints::getMyAvailableCustomPlans() {
    return m_layer.send<QList<SubscriptionPlanEntity>>(
        Call::get(u"/api/Subscription/GetMyAvailableCustomPlans"), envelope);
}

ComposedReply<NewSubscriptionPriceEntity>
SubscriptionEndpoints::calculateNewSubscriponPlanPrice(qint64 periodId, qint64 planId) {
    // "Subscripon", "planid" and "periodID" are the server's spellings.
    Result<NewSubscriptionPriceEntity> price = co_await m_layer.send<NewSubscriptionPriceEntity>(
        Call::get(u"/api/Subscription/CalculateNewSubscriponPlanPrice",
                  Query().add(u"planid", planId).add(u"periodID", periodId)),
        envelope);
    qCDebug(lcApi).noquote() << "calculateNewSubscriponPlanPrice answer:" << jsonText(price.raw());
    co_return price;
}

Reply<SubscriptionBillingEntity> SubscriptionEndpoints::getSubscriptionBilling() {
    return m_layer.send<SubscriptionBillingEntity>(Call::get(u"/api/Subscription/GetSubscriptionBilling"),
                                                   envelope);
}

Reply<SubscriptionBillingEntity>
SubscriptionEndpoints::completeSubscriptionDetails(std::optional<QString> name,
                                                   std::optional<QString> phoneNo) {
    return m_layer.send<SubscriptionBillingEntity>(
        Call::post(u"/api/Subscription/CompleteSubscriptionDetails",
                   Json{{"name", orNull(name)}, {"phoneNo", orNull(phoneNo)}}),
        envelope);
}

Reply<SubscriptionBillingEntity> SubscriptionEndpoints::setSubscriptionWalletAutoRenew(bool enabled) {
    return m_layer.send<SubscriptionBillingEntity>(
        Call::post(u"/api/Subscription/SetSubscriptionWalletAutoRenew", Json{{"enabled", enabled}}),
        envelope);
}

Reply<EncryptedEntity>
SubscriptionEndpoints::generateMerchantSubscription(SubscriptionPaymentRequest payment) {
    Json body = planBody("PlanID", payment.planId, "PeriodID", payment.periodId);
    body["comments"] = nullptr;
    body["SaveCard"] = payment.saveCard;
    body["SavedCardId"] = orNull(payment.savedCardId);
    return m_layer.send<EncryptedEntity>(
        Call::post(u"/api/Subscription/GenerateMerchantSubscription", std::move(body)), envelope);
}

Reply<SubscriptionBillingEntity> SubscriptionEndpoints::subscribeViaWallet(qint64 periodId, qint64 planId) {
    // Small first letters here, unlike the card payment's "PlanID" and "PeriodID".
    return m_layer.send<SubscriptionBillingEntity>(
        Call::post(u"/api/Subscription/SubscribeViaWallet", planBody("planID", planId, "periodID", periodId)),
        envelope);
}

Reply<AdditionsEntity> SubscriptionEndpoints::getAdditions(QString service) {
    return m_layer.send<AdditionsEntity>(Call::get(additionsPath(service, QStringLiteral("Get"))), envelope);
}

Reply<AdditionsQuoteEntity> SubscriptionEndpoints::quoteAdditions(AdditionChanges changes, QString service) {
    return m_layer.send<AdditionsQuoteEntity>(Call::post(additionsPath(service, QStringLiteral("Quote")),
                                                         Json{{"changes", additionChanges(changes)}}),
                                              silent);
}

Reply<Json> SubscriptionEndpoints::saveAdditions(AdditionsSave save) {
    return m_layer.send<Json>(Call::post(additionsPath(save.service, QStringLiteral("Save")),
                                         Json{{"requestId", save.requestId},
                                              {"changes", additionChanges(save.changes)},
                                              {"maxTotal", save.maxTotal}})
                                  .unreported(),
                              silent);
}

} // namespace velmora::api
