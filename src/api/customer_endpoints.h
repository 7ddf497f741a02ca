#pragma once

// The customer, discount, cart-recovery and rating calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in customer_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/cart_recovery_records.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/order_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/store_rating_records.h"

#include <QList>

namespace velmora::api {

class CustomerEndpoints {
public:
    // Customers; pages count from 0, ten customers a page.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CustomerEntity>>>>
    getCustomersList(qint64 pageIndex, std::optional<QString> search);
    // isCompany decides whether the customer's company goes along, whatever the customer's own flag says.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createCustomerFromDash(CustomerEntity customer, bool isCompany);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateCustomerFromDash(CustomerEntity customer, bool isCompany);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteCustomerFromDash(qint64 customerId);

    // Configured discounts. Periods are .NET ticks (100 ns since 0001-01-01 UTC), null when not set.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ConfiguredDiscountEntity>>>> getConfiguredDiscounts();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ConfiguredDiscountEntity>>> getConfiguredDiscountById(qint64 discountId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductEntity>>>> getConfiguredDiscountProducts(qint64 discountId);
    // A bare list, no envelope.
    [[nodiscard]] QCoro::Task<APIResponse<QList<DiscountTypeEntity>>> getDiscountsTypes();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    addFixedAmountDiscountByProductsIDs(double amount, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer,
                                        std::optional<QString> couponCode, std::optional<qint64> maximumUses,
                                        std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
                                        bool allProducts, std::optional<double> minimumOrderAmount, QList<qint64> gatewayMeanIds,
                                        QList<ProductsDiscountsEntity> products);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    addPercentageDiscountByProductsIDs(double percentage, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer,
                                       std::optional<QString> couponCode, std::optional<qint64> maximumUses,
                                       std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
                                       bool allProducts, std::optional<double> minimumOrderAmount, QList<qint64> gatewayMeanIds,
                                       QList<ProductsDiscountsEntity> products);
    // The amounts of a target-amount discount travel only in its product rows.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    addTargetAmountDiscountByProducts(QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer,
                                      std::optional<QString> couponCode, std::optional<qint64> maximumUses,
                                      std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
                                      bool allProducts, QList<ProductsDiscountsEntity> products);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updateFixedAmountDiscountByProductsIDs(qint64 discountId, double amount, QString name, bool isCoupon, bool isAffiliate,
                                           bool oneUsePerCustomer, std::optional<QString> couponCode, std::optional<qint64> maximumUses,
                                           std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
                                           bool allProducts, std::optional<double> minimumOrderAmount, QList<qint64> gatewayMeanIds,
                                           QList<ProductsDiscountsEntity> products);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updatePercentageDiscountByProductsIDs(qint64 discountId, double percentage, QString name, bool isCoupon, bool isAffiliate,
                                          bool oneUsePerCustomer, std::optional<QString> couponCode, std::optional<qint64> maximumUses,
                                          std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
                                          bool allProducts, std::optional<double> minimumOrderAmount, QList<qint64> gatewayMeanIds,
                                          QList<ProductsDiscountsEntity> products);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updateTargetAmountDiscountByProducts(qint64 discountId, QString name, bool isCoupon, bool isAffiliate, bool oneUsePerCustomer,
                                         std::optional<QString> couponCode, std::optional<qint64> maximumUses,
                                         std::optional<qint64> startingDateTicks, std::optional<qint64> endDateTicks, bool isActive,
                                         bool allProducts, QList<ProductsDiscountsEntity> products);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteConfiguredDiscount(qint64 discountId);

    // Abandoned-cart recovery; cart pages count from 0, twenty carts a page.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryConfigEntity>>> getCartRecoveryConfig();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> saveCartRecoveryConfig(CartRecoveryConfigEntity config);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CartRecoveryScriptEntity>>>> getCartRecoveryScripts();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryScriptEntity>>> getCartRecoveryScript(qint64 scriptId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryScriptEntity>>> saveCartRecoveryScript(CartRecoveryScriptEntity script);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> reorderCartRecoveryScripts(QList<qint64> scriptIds);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CartRecoveryAnalyticsEntity>>>
    getCartRecoveryAnalytics(std::optional<qint64> scriptId = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AbandonedCartsResponseEntity>>>
    getAbandonedCarts(qint64 pageIndex, std::optional<qint64> scriptId = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> sendCartRecoveryManual(qint64 scriptId, qint64 userId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CouponDiscountEntity>>>> getCartRecoveryCoupons();

    // Store ratings; pages count from 1. States: 1 waiting, 2 approved, 3 hidden.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingListEntity>>>
    getStoreRatings(qint64 page, qint64 pageSize, qint64 statusId, std::optional<QList<qint64>> includeIds = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> setStoreRatingsStatus(QList<qint64> ratingIds, qint64 statusId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> pinStoreRating(qint64 ratingId, bool pinned);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> replyToStoreRating(qint64 ratingId, QString reply);
    // ratingId 0 makes a new rating; date is "yyyy-MM-dd" or null.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>>
    saveManualStoreRating(QString city, QString comment, std::optional<QString> date, QString displayName, qint64 ratingId, qint64 stars);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> getStoreRatingSettings();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> updateStoreRatingSettings(bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> getOrderRatingInfo(qint64 orderId);
    // Channel 3: sent through WhatsApp; 4: link copied.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> logRatingRequest(qint64 channelId, qint64 orderId);
};

} // namespace velmora::api
