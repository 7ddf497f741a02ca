#include "api/customer_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// The server wants the address and company fields as texts, empty rather than null.
QString textOrEmpty(const std::optional<QString>& value) { return value.value_or(QString()); }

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
Json customerBody(const CustomerEntity& customer, bool isCompany, bool withId) {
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

// What every discount kind shares; the value, conditions and payment means belong to the fixed-amount and
// percentage kinds only.
struct DiscountFields {
    QString name;
    bool isCoupon = false;
    bool isAffiliate = false;
    bool oneUsePerCustomer = false;
    std::optional<QString> couponCode;
    std::optional<qint64> maximumUses;
    std::optional<qint64> startingDateTicks;
    std::optional<qint64> endDateTicks;
    bool isActive = false;
    bool allProducts = false;
    QList<ProductsDiscountsEntity> products;
};

struct DiscountConditions {
    double value = 0; // the amount or the percentage
    std::optional<double> minimumOrderAmount;
    QList<qint64> gatewayMeanIds;
};

Json discountBody(DiscountKind kind, std::optional<qint64> discountId, const DiscountFields& f,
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

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> sendDiscount(DiscountKind kind, std::optional<qint64> discountId, DiscountFields fields,
                                                             std::optional<DiscountConditions> conditions = std::nullopt) {
    const QStringView path = discountId ? u"/api/Discount/UpdateConfiguredDiscount" : u"/api/Discount/AddConfiguredDiscount";
    return untyped(Call::post(path, discountBody(kind, discountId, fields, conditions)));
}

} // namespace

// ---- customers -----------------------------------------------------------------------------------------

QCoro::Task<APIResponse<IsSuccessEntity<QList<CustomerEntity>>>> CustomerEndpoints::getCustomersList(qint64 pageIndex,
                                                                                                   std::optional<QString> search) {
    Json body = Json::object();
    body["pageIndex"] = pageIndex;
    body["pageSize"] = 10;
    if (search) body["searchString"] = *search;
    return envelope<QList<CustomerEntity>>(Call::post(u"/api/User/GetCustomersList", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::createCustomerFromDash(CustomerEntity customer, bool isCompany) {
    return untyped(Call::post(u"/api/User/CreateCustomerFromDash", customerBody(customer, isCompany, false)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::updateCustomerFromDash(CustomerEntity customer, bool isCompany) {
    return untyped(Call::post(u"/api/User/UpdateCustomerFromDash", customerBody(customer, isCompany, true)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::deleteCustomerFromDash(qint64 customerId) {
    Json body = Json::object();
    body["Id"] = customerId;
    return untyped(Call::post(u"/api/User/DeleteCustomerFromDash", std::move(body)));
}

// ---- discounts -----------------------------------------------------------------------------------------

QCoro::Task<APIResponse<IsSuccessEntity<QList<ConfiguredDiscountEntity>>>> CustomerEndpoints::getConfiguredDiscounts() {
    return envelope<QList<ConfiguredDiscountEntity>>(Call::get(u"/api/Discount/GetConfiguredDiscounts"));
}

QCoro::Task<APIResponse<IsSuccessEntity<ConfiguredDiscountEntity>>> CustomerEndpoints::getConfiguredDiscountById(qint64 discountId) {
    return envelope<ConfiguredDiscountEntity>(
        Call::get(u"/api/Discount/GetConfiguredDiscountById", Query().add(u"configuredDiscountID", discountId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductEntity>>>> CustomerEndpoints::getConfiguredDiscountProducts(qint64 discountId) {
    return envelope<QList<ProductEntity>>(
        Call::get(u"/api/Discount/GetConfiguredDiscountProducts", Query().add(u"ConfiguredDiscountID", discountId)));
}

QCoro::Task<APIResponse<QList<DiscountTypeEntity>>> CustomerEndpoints::getDiscountsTypes() {
    return plain<QList<DiscountTypeEntity>>(Call::get(u"/api/Discount/GetDiscountTypes"));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::addFixedAmountDiscountByProductsIDs(
    double amount, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer, std::optional<QString> couponCode,
    std::optional<qint64> maximumUses, std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
    bool allProducts, std::optional<double> minimumOrderAmount, QList<qint64> gatewayMeanIds, QList<ProductsDiscountsEntity> products) {
    return sendDiscount(DiscountKind::FixedAmount, std::nullopt,
                        {name, isCoupon, isAffiliate, oneUsePerCustomer, couponCode, maximumUses, startingDateTicks, endDateTicks,
                         isActive, allProducts, products},
                        DiscountConditions{amount, minimumOrderAmount, gatewayMeanIds});
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::addPercentageDiscountByProductsIDs(
    double percentage, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer, std::optional<QString> couponCode,
    std::optional<qint64> maximumUses, std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
    bool allProducts, std::optional<double> minimumOrderAmount, QList<qint64> gatewayMeanIds, QList<ProductsDiscountsEntity> products) {
    return sendDiscount(DiscountKind::Percentage, std::nullopt,
                        {name, isCoupon, isAffiliate, oneUsePerCustomer, couponCode, maximumUses, startingDateTicks, endDateTicks,
                         isActive, allProducts, products},
                        DiscountConditions{percentage, minimumOrderAmount, gatewayMeanIds});
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::addTargetAmountDiscountByProducts(
    QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer, std::optional<QString> couponCode,
    std::optional<qint64> maximumUses, std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
    bool allProducts, QList<ProductsDiscountsEntity> products) {
    return sendDiscount(DiscountKind::TargetAmount, std::nullopt,
                        {name, isCoupon, isAffiliate, oneUsePerCustomer, couponCode, maximumUses, startingDateTicks, endDateTicks,
                         isActive, allProducts, products});
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::updateFixedAmountDiscountByProductsIDs(
    qint64 discountId, double amount, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer,
    std::optional<QString> couponCode, std::optional<qint64> maximumUses, std::optional<qint64> startingDateTicks,
    std::optional<qint64> endDateTicks, bool isActive, bool allProducts, std::optional<double> minimumOrderAmount,
    QList<qint64> gatewayMeanIds, QList<ProductsDiscountsEntity> products) {
    return sendDiscount(DiscountKind::FixedAmount, discountId,
                        {name, isCoupon, isAffiliate, oneUsePerCustomer, couponCode, maximumUses, startingDateTicks, endDateTicks,
                         isActive, allProducts, products},
                        DiscountConditions{amount, minimumOrderAmount, gatewayMeanIds});
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::updatePercentageDiscountByProductsIDs(
    qint64 discountId, double percentage, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer,
    std::optional<QString> couponCode, std::optional<qint64> maximumUses, std::optional<qint64> startingDateTicks,
    std::optional<qint64> endDateTicks, bool isActive, bool allProducts, std::optional<double> minimumOrderAmount,
    QList<qint64> gatewayMeanIds, QList<ProductsDiscountsEntity> products) {
    return sendDiscount(DiscountKind::Percentage, discountId,
                        {name, isCoupon, isAffiliate, oneUsePerCustomer, couponCode, maximumUses, startingDateTicks, endDateTicks,
                         isActive, allProducts, products},
                        DiscountConditions{percentage, minimumOrderAmount, gatewayMeanIds});
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::updateTargetAmountDiscountByProducts(
    qint64 discountId, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer, std::optional<QString> couponCode,
    std::optional<qint64> maximumUses, std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
    bool allProducts, QList<ProductsDiscountsEntity> products) {
    return sendDiscount(DiscountKind::TargetAmount, discountId,
                        {name, isCoupon, isAffiliate, oneUsePerCustomer, couponCode, maximumUses, startingDateTicks, endDateTicks,
                         isActive, allProducts, products});
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> CustomerEndpoints::deleteConfiguredDiscount(qint64 discountId) {
    return untyped(Call::post(u"/api/Discount/DeleteConfiguredDiscount", net::RequestBody{}, Query().add(u"ConfiguredDiscountID", discountId)));
}

// ---- cart recovery -------------------------------------------------------------------------------------

QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryConfigEntity>>> CustomerEndpoints::getCartRecoveryConfig() {
    return envelope<CartRecoveryConfigEntity>(Call::get(u"/api/CartRecovery/GetConfig"));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> CustomerEndpoints::saveCartRecoveryConfig(CartRecoveryConfigEntity config) {
    return envelope<bool>(Call::post(u"/api/CartRecovery/SaveConfig", config.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<CartRecoveryScriptEntity>>>> CustomerEndpoints::getCartRecoveryScripts() {
    return envelope<QList<CartRecoveryScriptEntity>>(Call::get(u"/api/CartRecovery/GetScripts"));
}

QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryScriptEntity>>> CustomerEndpoints::getCartRecoveryScript(qint64 scriptId) {
    return envelope<CartRecoveryScriptEntity>(Call::get(u"/api/CartRecovery/GetScript", Query().add(u"scriptId", scriptId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryScriptEntity>>> CustomerEndpoints::saveCartRecoveryScript(CartRecoveryScriptEntity script) {
    return envelope<CartRecoveryScriptEntity>(Call::post(u"/api/CartRecovery/SaveScript", script.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> CustomerEndpoints::reorderCartRecoveryScripts(QList<qint64> scriptIds) {
    Json body = Json::object();
    body["ScriptIds"] = idList(scriptIds);
    return envelope<bool>(Call::post(u"/api/CartRecovery/ReorderScripts", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryAnalyticsEntity>>> CustomerEndpoints::getCartRecoveryAnalytics(std::optional<qint64> scriptId) {
    return envelope<CartRecoveryAnalyticsEntity>(Call::get(u"/api/CartRecovery/GetAnalytics", Query().addIf(u"scriptId", scriptId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<AbandonedCartsResponseEntity>>> CustomerEndpoints::getAbandonedCarts(qint64 pageIndex,
                                                                                                          std::optional<qint64> scriptId) {
    return envelope<AbandonedCartsResponseEntity>(Call::get(
        u"/api/CartRecovery/GetAbandonedCarts", Query().add(u"pageIndex", pageIndex).add(u"pageSize", 20).addIf(u"scriptId", scriptId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> CustomerEndpoints::sendCartRecoveryManual(qint64 scriptId, qint64 userId) {
    Json body = Json::object();
    body["UserId"] = userId;
    body["ScriptId"] = scriptId;
    return envelope<bool>(Call::post(u"/api/CartRecovery/SendManual", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<CouponDiscountEntity>>>> CustomerEndpoints::getCartRecoveryCoupons() {
    return envelope<QList<CouponDiscountEntity>>(Call::get(u"/api/CartRecovery/GetCouponDiscounts"));
}

// ---- store ratings -------------------------------------------------------------------------------------

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingListEntity>>>
CustomerEndpoints::getStoreRatings(qint64 page, qint64 pageSize, qint64 statusId, std::optional<QList<qint64>> includeIds) {
    Query query;
    query.add(u"statusID", statusId).add(u"page", page).add(u"pageSize", pageSize);
    if (includeIds) query.addJoined(u"includeIds", *includeIds);
    return envelope<StoreRatingListEntity>(Call::get(u"/api/StoreRating/GetRatings", query));
}

QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> CustomerEndpoints::setStoreRatingsStatus(QList<qint64> ratingIds, qint64 statusId) {
    Json body = Json::object();
    body["IDs"] = idList(ratingIds);
    body["StatusID"] = statusId;
    return envelope<qint64>(Call::post(u"/api/StoreRating/SetStatus", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> CustomerEndpoints::pinStoreRating(qint64 ratingId, bool pinned) {
    Json body = Json::object();
    body["Id"] = ratingId;
    body["IsPinned"] = pinned;
    return envelope<StoreRatingEntity>(Call::post(u"/api/StoreRating/Pin", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> CustomerEndpoints::replyToStoreRating(qint64 ratingId, QString reply) {
    Json body = Json::object();
    body["Id"] = ratingId;
    body["ReplyText"] = reply;
    return envelope<StoreRatingEntity>(Call::post(u"/api/StoreRating/Reply", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>>
CustomerEndpoints::saveManualStoreRating(QString city, QString comment, std::optional<QString> date, QString displayName, qint64 ratingId,
                                         qint64 stars) {
    Json body = Json::object();
    body["Id"] = ratingId;
    body["DisplayName"] = displayName;
    body["City"] = city;
    body["Stars"] = stars;
    body["Comment"] = comment;
    body["Date"] = orNull(date);
    return envelope<StoreRatingEntity>(Call::post(u"/api/StoreRating/SaveManual", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> CustomerEndpoints::getStoreRatingSettings() {
    return envelope<StoreRatingSettingsEntity>(Call::get(u"/api/StoreRating/GetSettings"));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> CustomerEndpoints::updateStoreRatingSettings(bool enabled) {
    Json body = Json::object();
    body["IsEnabled"] = enabled;
    return envelope<StoreRatingSettingsEntity>(Call::post(u"/api/StoreRating/UpdateSettings", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> CustomerEndpoints::getOrderRatingInfo(qint64 orderId) {
    return envelope<OrderRatingInfoEntity>(Call::get(u"/api/StoreRating/GetOrderRatingInfo", Query().add(u"orderID", orderId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> CustomerEndpoints::logRatingRequest(qint64 channelId, qint64 orderId) {
    Json body = Json::object();
    body["OrderID"] = orderId;
    body["ChannelID"] = channelId;
    return envelope<OrderRatingInfoEntity>(Call::post(u"/api/StoreRating/LogRatingRequest", std::move(body)));
}

} // namespace velmora::api
