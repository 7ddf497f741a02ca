#include "api/ads_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

using net::RequestType;

namespace {

Json idBody(qint64 id) {
    Json body = Json::object();
    body["Id"] = id;
    return body;
}

} // namespace

VELMORA_REQUEST_IMPL(AdCopyRequest, (Idea, idea), (Language, language), (PageId, pageId), (Version, version),
                     (Previous, previous, ListOrEmpty), (PictureNotes, pictureNotes), (Occasion, occasion))
VELMORA_REQUEST_IMPL(AdCarouselRequest, (Idea, idea), (Language, language), (PageId, pageId),
                     (CardNotes, cardNotes, NullableTexts), (Occasion, occasion))
VELMORA_REQUEST_IMPL(LaunchedAdBudgetRequest, (Id, id), (BudgetMode, budgetMode), (DailyBudget, dailyBudget),
                     (TotalBudget, totalBudget), (ExtraDays, extraDays))
VELMORA_REQUEST_IMPL(WhatsAppAdRequest, (Id, id), (Name, name), (AiInstructions, aiInstructions),
                     (AiUseAdText, aiUseAdText))
VELMORA_REQUEST_IMPL(PageChannelToggle, (Id, id), (Channel, channel), (Enabled, enabled))

// ---- ad account ----

Reply<AdsConnectionEntity> AdsEndpoints::getAdsConnection() {
    return m_layer.send<AdsConnectionEntity>(Call::get(u"/api/v1/Messaging/WhatsAppAds/GetAdsConnection"),
                                             silent);
}

Reply<bool> AdsEndpoints::disconnectAds() {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/WhatsAppAds/DisconnectAds", Json::object()),
                              envelope); // an empty object, not an empty body
}

Reply<AdAccountCheckEntity> AdsEndpoints::getAdAccountCheck(AdAccountCheckQuery query) {
    return m_layer.send<AdAccountCheckEntity>(
        Call::get(u"/api/v1/Messaging/WhatsAppAds/GetAdAccountCheck",
                  Query()
                      .add(u"adAccountId", query.adAccountId.value_or(QString()))
                      .add(u"history", query.history)),
        silent);
}

// ---- ad creator ----

Reply<QList<AdOccasionEntity>> AdsEndpoints::getAdOccasions() {
    return m_layer.send<QList<AdOccasionEntity>>(Call::get(u"/api/v1/Messaging/WhatsAppAds/GetAdOccasions"),
                                                 silent);
}

Reply<Json> AdsEndpoints::getRecentAdImages() {
    return m_layer.send<Json>(Call::get(u"/api/v1/Messaging/WhatsAppAds/GetRecentAdImages"), silent);
}

Reply<QList<AdLocationEntity>> AdsEndpoints::searchAdLocations(QString search,
                                                               std::optional<QString> country) {
    Query query;
    query.add(u"q", search);
    if (country && !country->isEmpty()) query.add(u"country", *country);
    return m_layer.send<QList<AdLocationEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsAppAds/SearchAdLocations", query), silent);
}

Reply<AdAudienceEstimateEntity> AdsEndpoints::estimateAdAudience(Json targeting) {
    return m_layer.send<AdAudienceEstimateEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/EstimateAdAudience", std::move(targeting)), silent);
}

Reply<AdPictureReadingEntity> AdsEndpoints::readAdPicture(QString imageUrl) {
    return m_layer.send<AdPictureReadingEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/ReadAdPicture", Json{{"ImageUrl", imageUrl}}), envelope);
}

Reply<QList<AdCopyVersionEntity>> AdsEndpoints::writeAdCopy(AdCopyRequest request) {
    return m_layer.send<QList<AdCopyVersionEntity>>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/WriteAdCopy", request.toJson()), envelope);
}

Reply<AdCarouselCopyEntity> AdsEndpoints::writeAdCarousel(AdCarouselRequest request) {
    return m_layer.send<AdCarouselCopyEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/WriteAdCarousel", request.toJson()), envelope);
}

Reply<Json> AdsEndpoints::writeAdInstructions(Json instructions) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/WriteAdInstructions", std::move(instructions)), envelope);
}

Reply<Json> AdsEndpoints::uploadAdImage(QByteArray imageBytes) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsAppAds/UploadAdImage",
                                         fileForm(std::move(imageBytes), QStringLiteral("ad.jpg"))),
                              envelope);
}

Reply<Json> AdsEndpoints::uploadAdVideo(QString fileName, QByteArray videoBytes) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/UploadAdVideo", fileForm(std::move(videoBytes), fileName)),
        envelope);
}

Reply<LaunchedAdEntity> AdsEndpoints::saveAdDraft(Json draft, bool showFailMessage) {
    return m_layer.send<LaunchedAdEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/SaveAdDraft", std::move(draft)),
        showFailMessage ? envelope : silent);
}

Reply<LaunchedAdEntity> AdsEndpoints::getLaunchedAd(qint64 id) {
    return m_layer.send<LaunchedAdEntity>(
        Call::get(u"/api/v1/Messaging/WhatsAppAds/GetLaunchedAd", Query().add(u"id", id)), envelope);
}

Reply<LaunchedAdEntity> AdsEndpoints::createLaunchedAd(Json ad) {
    return m_layer.send<LaunchedAdEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/CreateLaunchedAd", std::move(ad)), envelope);
}

// ---- launched ads ----

Reply<QList<LaunchedAdEntity>> AdsEndpoints::getLaunchedAds() {
    return m_layer.send<QList<LaunchedAdEntity>>(Call::get(u"/api/v1/Messaging/WhatsAppAds/GetLaunchedAds"),
                                                 silent);
}

Reply<LaunchedAdEntity> AdsEndpoints::publishLaunchedAd(qint64 id) {
    return m_layer.send<LaunchedAdEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/PublishLaunchedAd", idBody(id)), envelope);
}

Reply<LaunchedAdEntity> AdsEndpoints::pauseLaunchedAd(qint64 id) {
    return m_layer.send<LaunchedAdEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/PauseLaunchedAd", idBody(id)), envelope);
}

Reply<LaunchedAdEntity> AdsEndpoints::copyLaunchedAd(qint64 id) {
    return m_layer.send<LaunchedAdEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/CopyLaunchedAd", idBody(id)), envelope);
}

Reply<bool> AdsEndpoints::deleteLaunchedAd(qint64 id) {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/WhatsAppAds/DeleteLaunchedAd", idBody(id)),
                              envelope);
}

Reply<LaunchedAdEntity> AdsEndpoints::updateLaunchedAdBudget(LaunchedAdBudgetRequest budget) {
    return m_layer.send<LaunchedAdEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/UpdateLaunchedAdBudget", budget.toJson()), envelope);
}

// ---- ads results page ----

Reply<QList<WhatsappAdEntity>> AdsEndpoints::getWhatsAppAds(std::optional<qint64> days) {
    return m_layer.send<QList<WhatsappAdEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsAppAds/GetAds", Query().addIf(u"days", days)), silent);
}

Reply<WhatsappAdEntity> AdsEndpoints::updateWhatsAppAd(WhatsAppAdRequest ad) {
    return m_layer.send<WhatsappAdEntity>(Call::post(u"/api/v1/Messaging/WhatsAppAds/UpdateAd", ad.toJson()),
                                          envelope);
}

Reply<QList<MetaConversionEventEntity>> AdsEndpoints::getRecentMetaResults() {
    return m_layer.send<QList<MetaConversionEventEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsAppAds/GetRecentMetaResults", Query().add(u"take", 6)), silent);
}

Reply<MetaReportingStatusEntity> AdsEndpoints::getMetaReportingStatus() {
    return m_layer.send<MetaReportingStatusEntity>(
        Call::get(u"/api/v1/Messaging/WhatsAppAds/GetMetaReportingStatus"), silent);
}

Reply<bool> AdsEndpoints::setReportAutomaticEvents(bool on) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsAppAds/SetReportAutomaticEvents", Json{{"On", on}}), silent);
}

// ---- Facebook Page connections ----

Reply<QList<MerchantPageConnectionEntity>> AdsEndpoints::getPageConnections() {
    return m_layer.send<QList<MerchantPageConnectionEntity>>(
        Call::get(u"/api/v1/Messaging/PageConnect/GetConnections"), envelope);
}

Reply<bool> AdsEndpoints::deletePageConnection(qint64 id) {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/PageConnect/DeleteConnection", idBody(id)),
                              envelope);
}

Reply<bool> AdsEndpoints::setDefaultPageConnection(qint64 id) {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/PageConnect/SetDefault", idBody(id)), envelope);
}

Reply<bool> AdsEndpoints::togglePageChannel(PageChannelToggle toggle) {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/PageConnect/ToggleChannel", toggle.toJson()),
                              envelope);
}

} // namespace velmora::api
