#pragma once

// The customer, discount, cart-recovery and rating calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in customer_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/order_records.h"
#include "models/commerce/store_rating_records.h"

#include <QList>

namespace velmora::api {

class CustomerEndpoints {
public:
    // Store ratings; pages count from 1.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingListEntity>>> getStoreRatings(qint64 page, qint64 pageSize, qint64 statusId,
                                                                                                  std::optional<QList<qint64>> includeIds = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> setStoreRatingsStatus(QList<qint64> ratingIds, qint64 statusId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> pinStoreRating(qint64 ratingId, bool pinned);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> replyToStoreRating(qint64 ratingId, QString reply);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> saveManualStoreRating(QString city, QString comment,
                                                                                                    std::optional<QString> date, QString displayName,
                                                                                                    qint64 ratingId, qint64 stars);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> getStoreRatingSettings();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> updateStoreRatingSettings(bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> getOrderRatingInfo(qint64 orderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> logRatingRequest(qint64 channelId, qint64 orderId);
};

} // namespace velmora::api
