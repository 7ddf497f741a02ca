#include "api/customer_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingListEntity>>> CustomerEndpoints::getStoreRatings(qint64 page, qint64 pageSize, qint64 statusId,
                                                                                                   std::optional<QList<qint64>> includeIds) {
    Query query;
    query.add(u"statusID", statusId).add(u"page", page).add(u"pageSize", pageSize);
    if (includeIds) query.addJoined(u"includeIds", *includeIds); // nothing for an empty list
    return envelope<StoreRatingListEntity>(Call::get(u"/api/StoreRating/GetRatings", query));
}

QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> CustomerEndpoints::setStoreRatingsStatus(QList<qint64> ratingIds, qint64 statusId) {
    return envelope<qint64>(Call::post(u"/api/StoreRating/SetStatus", Json{{"IDs", idList(ratingIds)}, {"StatusID", statusId}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> CustomerEndpoints::pinStoreRating(qint64 ratingId, bool pinned) {
    return envelope<StoreRatingEntity>(Call::post(u"/api/StoreRating/Pin", Json{{"Id", ratingId}, {"IsPinned", pinned}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> CustomerEndpoints::replyToStoreRating(qint64 ratingId, QString reply) {
    return envelope<StoreRatingEntity>(Call::post(u"/api/StoreRating/Reply", Json{{"Id", ratingId}, {"ReplyText", reply}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingEntity>>> CustomerEndpoints::saveManualStoreRating(QString city, QString comment,
                                                                                                     std::optional<QString> date, QString displayName,
                                                                                                     qint64 ratingId, qint64 stars) {
    Json body{{"Id", ratingId}, {"DisplayName", displayName}, {"City", city}, {"Stars", stars}, {"Comment", comment}, {"Date", orNull(date)}};
    return envelope<StoreRatingEntity>(Call::post(u"/api/StoreRating/SaveManual", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> CustomerEndpoints::getStoreRatingSettings() {
    return envelope<StoreRatingSettingsEntity>(Call::get(u"/api/StoreRating/GetSettings"));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreRatingSettingsEntity>>> CustomerEndpoints::updateStoreRatingSettings(bool enabled) {
    return envelope<StoreRatingSettingsEntity>(Call::post(u"/api/StoreRating/UpdateSettings", Json{{"IsEnabled", enabled}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> CustomerEndpoints::getOrderRatingInfo(qint64 orderId) {
    return envelope<OrderRatingInfoEntity>(Call::get(u"/api/StoreRating/GetOrderRatingInfo", Query().add(u"orderID", orderId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<OrderRatingInfoEntity>>> CustomerEndpoints::logRatingRequest(qint64 channelId, qint64 orderId) {
    return envelope<OrderRatingInfoEntity>(Call::post(u"/api/StoreRating/LogRatingRequest", Json{{"OrderID", orderId}, {"ChannelID", channelId}}));
}

} // namespace velmora::api
