#include "api/customer_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// The server wants the address and company fields as texts, empty rather than null.
QString textOrEmpty(const std::optional<QString>& value) {
    return value.value_or(QString());
}

Json addressMap(const std::optional<AddressEntity>& address) {
    const AddressEntity a = address.value_or(AddressEntity{});
    Json map = Json::object();
    map["CityCode"] = textOrEmpty(a.cityCode);
    map["District"] = textOrEmpty(a.district);
    map["StreetName"] = textOrEmpty(a.streetName);
    map["FullAddress"] = textOrEmpty(a.fullAddress);
    map["NationalAddress"] = textOrEmpty(a.nationalAddress);
    return map;
}

Json companyMap(const std::optional<OrderCompanyEntity>& company) {
    const OrderCompanyEntity c = company.value_or(OrderCompanyEntity{});
    Json map = Json::object();
    map["CompanyName"] = textOrEmpty(c.companyName);
    map["CityCode"] = textOrEmpty(c.cityCode);
    map["PostalZone"] = textOrEmpty(c.postalZone);
    map["StreetName"] = textOrEmpty(c.streetName);
    map["CitySubdivionName"] = textOrEmpty(c.citySubdivionName);
    map["BuildingNumber"] = textOrEmpty(c.buildingNumber);
    map["TaxNo"] = textOrEmpty(c.taxNo);
    map["NationalAddress"] = textOrEmpty(c.nationalAddress);
    return map;
}

// The nine customer keys, after "Id" when updating.
Json customerBody(const CustomerForm& form, bool withId) {
    const CustomerEntity& customer = form.customer;
    const bool isCompany = form.isCompany;
    Json body = Json::object();
    if (withId) body["Id"] = orNull(customer.id);
    body["FirstName"] = orNull(customer.firstName);
    body["LastName"] = orNull(customer.lastName);
    body["PhoneNumber"] = orNull(customer.phoneNumber);
    body["SignInMethodID"] = orNull(customer.signInMethodID);
    body["VerifiedPhoneNumber"] = orNull(customer.verifiedPhoneNumber);
    body["EmailAddress"] = orNull(customer.emailAddress);
    body["IsCompany"] = isCompany;
    body["Address"] = addressMap(customer.address);
    body["CustomerCompany"] = isCompany ? companyMap(customer.customerCompany) : Json(nullptr);
    return body;
}

enum class DiscountKind { FixedAmount = 1, Percentage = 2, TargetAmount = 8 };

Json discountBody(DiscountKind kind, std::optional<qint64> discountId, const DiscountRequest& f,
                  const std::optional<DiscountConditions>& conditions) {
    Json body = Json::object();
    if (discountId) body["Id"] = *discountId;
    body["DiscountTypeID"] = static_cast<int>(kind);
    if (kind == DiscountKind::FixedAmount) body["DiscountAmount"] = conditions->value;
    if (kind == DiscountKind::Percentage) body["DiscountPercentage"] = conditions->value;
    body["Name"] = f.name;
    body["IsCoupon"] = f.isCoupon;
    body["IsAffiliate"] = f.isAffiliate;
    body["OneUsePerCustomer"] = f.oneUsePerCustomer;
    body["CouponCode"] = orNull(f.couponCode);
    body["MaximumUses"] = orNull(f.maximumUses);
    body["StartingDateTicks"] = orNull(f.startingDateTicks);
    body["EndDateTicks"] = orNull(f.endDateTicks);
    body["IsActive"] = f.isActive;
    body["AllProducts"] = f.allProducts;
    if (conditions) {
        body["ConditionsIncluded"] = true;
        body["MinimumOrderAmount"] = orNull(conditions->minimumOrderAmount);
        body["GatewayMeanIds"] = idList(conditions->gatewayMeanIds);
    }
    body["Products"] = entityList(f.products);
    return body;
}

Reply<Json> sendDiscount(net::APIManager& layer, DiscountKind kind, std::optional<qint64> discountId,
                         DiscountRequest fields,
                         std::optional<DiscountConditions> conditions = std::nullopt) {
    const QStringView path =
        discountId ? u"/api/Discount/UpdateConfiguredDiscount" : u"/api/Discount/AddConfiguredDiscount";
    return layer.send<Json>(Call::post(path, discountBody(kind, discountId, fields, conditions)), envelope);
}

} // namespace

VELMORA_REQUEST_IMPL(ManualStoreRatingRequest, (Id, id), (DisplayName, displayName), (City, city),
                     (Stars, stars), (Comment, comment), (Date, date))
VELMORA_REQUEST_IMPL(StoreRatingPin, (Id, id), (IsPinned, isPinned))

// ---- customers -----------------------------------------------------------------------------------------

Reply<QList<CustomerEntity>> CustomerEndpoints::getCustomersList(qint64 pageIndex,
                                                                 std::optional<QString> search) {
    Json body = Json::object();
    body["pageIndex"] = pageIndex;
    body["pageSize"] = 10;
    if (search) body["searchString"] = *search;
    return m_layer.send<QList<CustomerEntity>>(Call::post(u"/api/User/GetCustomersList", std::move(body)),
                                               envelope);
}

Reply<Json> CustomerEndpoints::createCustomerFromDash(CustomerForm form) {
    return m_layer.send<Json>(Call::post(u"/api/User/CreateCustomerFromDash", customerBody(form, false)),
                              envelope);
}

Reply<Json> CustomerEndpoints::updateCustomerFromDash(CustomerForm form) {
    return m_layer.send<Json>(Call::post(u"/api/User/UpdateCustomerFromDash", customerBody(form, true)),
                              envelope);
}

Reply<Json> CustomerEndpoints::deleteCustomerFromDash(qint64 customerId) {
    return m_layer.send<Json>(Call::post(u"/api/User/DeleteCustomerFromDash", Json{{"Id", customerId}}),
                              envelope);
}

// ---- discounts -----------------------------------------------------------------------------------------

Reply<QList<ConfiguredDiscountEntity>> CustomerEndpoints::getConfiguredDiscounts() {
    return m_layer.send<QList<ConfiguredDiscountEntity>>(Call::get(u"/api/Discount/GetConfiguredDiscounts"),
                                                         envelope);
}

Reply<ConfiguredDiscountEntity> CustomerEndpoints::getConfiguredDiscountById(qint64 discountId) {
    return m_layer.send<ConfiguredDiscountEntity>(Call::get(u"/api/Discount/GetConfiguredDiscountById",
                                                            Query().add(u"configuredDiscountID", discountId)),
                                                  envelope);
}

Reply<QList<ProductEntity>> CustomerEndpoints::getConfiguredDiscountProducts(qint64 discountId) {
    return m_layer.send<QList<ProductEntity>>(Call::get(u"/api/Discount/GetConfiguredDiscountProducts",
                                                        Query().add(u"ConfiguredDiscountID", discountId)),
                                              envelope);
}

Reply<QList<DiscountTypeEntity>> CustomerEndpoints::getDiscountsTypes() {
    return m_layer.send<QList<DiscountTypeEntity>>(Call::get(u"/api/Discount/GetDiscountTypes"), plain);
}

Reply<Json> CustomerEndpoints::addFixedAmountDiscountByProductsIDs(DiscountRequest discount,
                                                                   DiscountConditions conditions) {
    return sendDiscount(m_layer, DiscountKind::FixedAmount, std::nullopt, std::move(discount),
                        std::move(conditions));
}

Reply<Json> CustomerEndpoints::addPercentageDiscountByProductsIDs(DiscountRequest discount,
                                                                  DiscountConditions conditions) {
    return sendDiscount(m_layer, DiscountKind::Percentage, std::nullopt, std::move(discount),
                        std::move(conditions));
}

Reply<Json> CustomerEndpoints::addTargetAmountDiscountByProducts(DiscountRequest discount) {
    return sendDiscount(m_layer, DiscountKind::TargetAmount, std::nullopt, std::move(discount));
}

Reply<Json> CustomerEndpoints::updateFixedAmountDiscountByProductsIDs(qint64 discountId,
                                                                      DiscountRequest discount,
                                                                      DiscountConditions conditions) {
    return sendDiscount(m_layer, DiscountKind::FixedAmount, discountId, std::move(discount),
                        std::move(conditions));
}

Reply<Json> CustomerEndpoints::updatePercentageDiscountByProductsIDs(qint64 discountId,
                                                                     DiscountRequest discount,
                                                                     DiscountConditions conditions) {
    return sendDiscount(m_layer, DiscountKind::Percentage, discountId, std::move(discount),
                        std::move(conditions));
}

Reply<Json> CustomerEndpoints::updateTargetAmountDiscountByProducts(qint64 discountId,
                                                                    DiscountRequest discount) {
    return sendDiscount(m_layer, DiscountKind::TargetAmount, discountId, std::move(discount));
}

Reply<Json> CustomerEndpoints::deleteConfiguredDiscount(qint64 discountId) {
    return m_layer.send<Json>(Call::post(u"/api/Discount/DeleteConfiguredDiscount",
                                         Query().add(u"ConfiguredDiscountID", discountId)),
                              envelope);
}

// ---- cart recovery -------------------------------------------------------------------------------------

Reply<CartRecoveryConfigEntity> CustomerEndpoints::getCartRecoveryConfig() {
    return m_layer.send<CartRecoveryConfigEntity>(Call::get(u"/api/CartRecovery/GetConfig"), envelope);
}

Reply<bool> CustomerEndpoints::saveCartRecoveryConfig(CartRecoveryConfigEntity config) {
    return m_layer.send<bool>(Call::post(u"/api/CartRecovery/SaveConfig", config.toJson()), envelope);
}

Reply<QList<CartRecoveryScriptEntity>> CustomerEndpoints::getCartRecoveryScripts() {
    return m_layer.send<QList<CartRecoveryScriptEntity>>(Call::get(u"/api/CartRecovery/GetScripts"),
                                                         envelope);
}

Reply<CartRecoveryScriptEntity> CustomerEndpoints::getCartRecoveryScript(qint64 scriptId) {
    return m_layer.send<CartRecoveryScriptEntity>(
        Call::get(u"/api/CartRecovery/GetScript", Query().add(u"scriptId", scriptId)), envelope);
}

Reply<CartRecoveryScriptEntity> CustomerEndpoints::saveCartRecoveryScript(CartRecoveryScriptEntity script) {
    return m_layer.send<CartRecoveryScriptEntity>(
        Call::post(u"/api/CartRecovery/SaveScript", script.toJson()), envelope);
}

Reply<bool> CustomerEndpoints::reorderCartRecoveryScripts(QList<qint64> scriptIds) {
    return m_layer.send<bool>(
        Call::post(u"/api/CartRecovery/ReorderScripts", Json{{"ScriptIds", idList(scriptIds)}}), envelope);
}

Reply<CartRecoveryAnalyticsEntity>
CustomerEndpoints::getCartRecoveryAnalytics(std::optional<qint64> scriptId) {
    return m_layer.send<CartRecoveryAnalyticsEntity>(
        Call::get(u"/api/CartRecovery/GetAnalytics", Query().addIf(u"scriptId", scriptId)), envelope);
}

Reply<AbandonedCartsResponseEntity> CustomerEndpoints::getAbandonedCarts(qint64 pageIndex,
                                                                         std::optional<qint64> scriptId) {
    return m_layer.send<AbandonedCartsResponseEntity>(
        Call::get(u"/api/CartRecovery/GetAbandonedCarts",
                  Query().add(u"pageIndex", pageIndex).add(u"pageSize", 20).addIf(u"scriptId", scriptId)),
        envelope);
}

Reply<bool> CustomerEndpoints::sendCartRecoveryManual(qint64 scriptId, qint64 userId) {
    return m_layer.send<bool>(
        Call::post(u"/api/CartRecovery/SendManual", Json{{"UserId", userId}, {"ScriptId", scriptId}}),
        envelope);
}

Reply<QList<CouponDiscountEntity>> CustomerEndpoints::getCartRecoveryCoupons() {
    return m_layer.send<QList<CouponDiscountEntity>>(Call::get(u"/api/CartRecovery/GetCouponDiscounts"),
                                                     envelope);
}

// ---- store ratings -------------------------------------------------------------------------------------

Reply<StoreRatingListEntity> CustomerEndpoints::getStoreRatings(StoreRatingsQuery q) {
    Query query;
    query.add(u"statusID", q.statusId).add(u"page", q.page).add(u"pageSize", q.pageSize);
    if (q.includeIds) query.addJoined(u"includeIds", *q.includeIds);
    return m_layer.send<StoreRatingListEntity>(Call::get(u"/api/StoreRating/GetRatings", query), envelope);
}

Reply<qint64> CustomerEndpoints::setStoreRatingsStatus(QList<qint64> ratingIds, qint64 statusId) {
    return m_layer.send<qint64>(
        Call::post(u"/api/StoreRating/SetStatus", Json{{"IDs", idList(ratingIds)}, {"StatusID", statusId}}),
        envelope);
}

Reply<StoreRatingEntity> CustomerEndpoints::pinStoreRating(StoreRatingPin pin) {
    return m_layer.send<StoreRatingEntity>(Call::post(u"/api/StoreRating/Pin", pin.toJson()), envelope);
}

Reply<StoreRatingEntity> CustomerEndpoints::replyToStoreRating(qint64 ratingId, QString reply) {
    return m_layer.send<StoreRatingEntity>(
        Call::post(u"/api/StoreRating/Reply", Json{{"Id", ratingId}, {"ReplyText", reply}}), envelope);
}

Reply<StoreRatingEntity> CustomerEndpoints::saveManualStoreRating(ManualStoreRatingRequest rating) {
    return m_layer.send<StoreRatingEntity>(Call::post(u"/api/StoreRating/SaveManual", rating.toJson()),
                                           envelope);
}

Reply<StoreRatingSettingsEntity> CustomerEndpoints::getStoreRatingSettings() {
    return m_layer.send<StoreRatingSettingsEntity>(Call::get(u"/api/StoreRating/GetSettings"), envelope);
}

Reply<StoreRatingSettingsEntity> CustomerEndpoints::updateStoreRatingSettings(bool enabled) {
    return m_layer.send<StoreRatingSettingsEntity>(
        Call::post(u"/api/StoreRating/UpdateSettings", Json{{"IsEnabled", enabled}}), envelope);
}

Reply<OrderRatingInfoEntity> CustomerEndpoints::getOrderRatingInfo(qint64 orderId) {
    return m_layer.send<OrderRatingInfoEntity>(
        Call::get(u"/api/StoreRating/GetOrderRatingInfo", Query().add(u"orderID", orderId)), envelope);
}

Reply<OrderRatingInfoEntity> CustomerEndpoints::logRatingRequest(qint64 channelId, qint64 orderId) {
    return m_layer.send<OrderRatingInfoEntity>(
        Call::post(u"/api/StoreRating/LogRatingRequest",
                   Json{{"OrderID", orderId}, {"ChannelID", channelId}}),
        envelope);
}

} // namespace velmora::api
