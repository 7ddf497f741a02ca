#pragma once

// The customer, discount, cart-recovery and rating calls of the endpoint catalogue. Call them as
// APICaller::instance().customers().method(…). Definitions in customer_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/commerce/cart_recovery_records.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/order_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/store_rating_records.h"

#include <QList>

namespace velmora::api {

// What every discount kind sends, filled by name:
//     customers().addPercentageDiscountByProductsIDs({.name = n, .isCoupon = true, .couponCode = c},
//                                                    {.value = 10});
// Periods are .NET ticks (100 ns since 0001-01-01 UTC), null when not set.
struct DiscountRequest {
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

// What the fixed-amount and percentage kinds add: their value, the order minimum and the payment means.
struct DiscountConditions {
    double value = 0;
    std::optional<double> minimumOrderAmount;
    QList<qint64> gatewayMeanIds;
};

// A page of store ratings in one state (1 waiting, 2 approved, 3 hidden); pages count from 1. Ratings
// named in includeIds come along whatever their state.
struct StoreRatingsQuery {
    qint64 statusId = 1;
    qint64 page = 1;
    qint64 pageSize = 20;
    std::optional<QList<qint64>> includeIds;
};

// A rating the merchant enters; id 0 makes a new one; date is "yyyy-MM-dd" or null.
struct ManualStoreRatingRequest {
    qint64 id = 0;
    QString displayName;
    QString city;
    qint64 stars = 5;
    QString comment;
    std::optional<QString> date;
    VELMORA_REQUEST(ManualStoreRatingRequest)
};

// A customer as the dashboard's customer form sends it: a person, or a company with its company data.
struct CustomerForm {
    CustomerEntity customer;
    bool isCompany = false;
};

// A rating pinned to the top of the store's list, or unpinned.
struct StoreRatingPin {
    qint64 id = 0;
    bool isPinned = false;
    VELMORA_REQUEST(StoreRatingPin)
};

class CustomerEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Customers; pages count from 0, ten customers a page.
    [[nodiscard]] Reply<QList<CustomerEntity>> getCustomersList(qint64 pageIndex,
                                                                std::optional<QString> search);
    // isCompany decides whether the customer's company goes along, whatever the customer's own flag says.
    [[nodiscard]] Reply<Json> createCustomerFromDash(CustomerForm form);
    [[nodiscard]] Reply<Json> updateCustomerFromDash(CustomerForm form);
    [[nodiscard]] Reply<Json> deleteCustomerFromDash(qint64 customerId);

    // Configured discounts.
    [[nodiscard]] Reply<QList<ConfiguredDiscountEntity>> getConfiguredDiscounts();
    [[nodiscard]] Reply<ConfiguredDiscountEntity> getConfiguredDiscountById(qint64 discountId);
    [[nodiscard]] Reply<QList<ProductEntity>> getConfiguredDiscountProducts(qint64 discountId);
    // A bare list, no envelope.
    [[nodiscard]] Reply<QList<DiscountTypeEntity>> getDiscountsTypes();
    // Fixed amount: conditions.value is the amount; percentage: the percentage. A target-amount discount
    // has no conditions: its amounts travel only in its product rows.
    [[nodiscard]] Reply<Json> addFixedAmountDiscountByProductsIDs(DiscountRequest discount,
                                                                  DiscountConditions conditions);
    [[nodiscard]] Reply<Json> addPercentageDiscountByProductsIDs(DiscountRequest discount,
                                                                 DiscountConditions conditions);
    [[nodiscard]] Reply<Json> addTargetAmountDiscountByProducts(DiscountRequest discount);
    [[nodiscard]] Reply<Json> updateFixedAmountDiscountByProductsIDs(qint64 discountId,
                                                                     DiscountRequest discount,
                                                                     DiscountConditions conditions);
    [[nodiscard]] Reply<Json> updatePercentageDiscountByProductsIDs(qint64 discountId,
                                                                    DiscountRequest discount,
                                                                    DiscountConditions conditions);
    [[nodiscard]] Reply<Json> updateTargetAmountDiscountByProducts(qint64 discountId,
                                                                   DiscountRequest discount);
    [[nodiscard]] Reply<Json> deleteConfiguredDiscount(qint64 discountId);

    // Abandoned-cart recovery; cart pages count from 0, twenty carts a page.
    [[nodiscard]] Reply<CartRecoveryConfigEntity> getCartRecoveryConfig();
    [[nodiscard]] Reply<bool> saveCartRecoveryConfig(CartRecoveryConfigEntity config);
    [[nodiscard]] Reply<QList<CartRecoveryScriptEntity>> getCartRecoveryScripts();
    [[nodiscard]] Reply<CartRecoveryScriptEntity> getCartRecoveryScript(qint64 scriptId);
    [[nodiscard]] Reply<CartRecoveryScriptEntity> saveCartRecoveryScript(CartRecoveryScriptEntity script);
    [[nodiscard]] Reply<bool> reorderCartRecoveryScripts(QList<qint64> scriptIds);
    [[nodiscard]] Reply<CartRecoveryAnalyticsEntity>
    getCartRecoveryAnalytics(std::optional<qint64> scriptId = std::nullopt);
    [[nodiscard]] Reply<AbandonedCartsResponseEntity>
    getAbandonedCarts(qint64 pageIndex, std::optional<qint64> scriptId = std::nullopt);
    [[nodiscard]] Reply<bool> sendCartRecoveryManual(qint64 scriptId, qint64 userId);
    [[nodiscard]] Reply<QList<CouponDiscountEntity>> getCartRecoveryCoupons();

    // Store ratings.
    [[nodiscard]] Reply<StoreRatingListEntity> getStoreRatings(StoreRatingsQuery query);
    [[nodiscard]] Reply<qint64> setStoreRatingsStatus(QList<qint64> ratingIds, qint64 statusId);
    [[nodiscard]] Reply<StoreRatingEntity> pinStoreRating(StoreRatingPin pin);
    [[nodiscard]] Reply<StoreRatingEntity> replyToStoreRating(qint64 ratingId, QString reply);
    [[nodiscard]] Reply<StoreRatingEntity> saveManualStoreRating(ManualStoreRatingRequest rating);
    [[nodiscard]] Reply<StoreRatingSettingsEntity> getStoreRatingSettings();
    [[nodiscard]] Reply<StoreRatingSettingsEntity> updateStoreRatingSettings(bool enabled);
    [[nodiscard]] Reply<OrderRatingInfoEntity> getOrderRatingInfo(qint64 orderId);
    // Channel 3: sent through WhatsApp; 4: link copied.
    [[nodiscard]] Reply<OrderRatingInfoEntity> logRatingRequest(qint64 channelId, qint64 orderId);
};

} // namespace velmora::api
