#include "api/ads_endpoints.h"

#include "api/messaging_calls.h"

namespace velmora::api {

using calls::envelope;
using calls::orNull;
using net::RequestType;

namespace {
QString ads(const char* rest) { return QStringLiteral("/api/v1/Messaging/WhatsAppAds/") + QLatin1String(rest); }
QString pages(const char* rest) { return QStringLiteral("/api/v1/Messaging/PageConnect/") + QLatin1String(rest); }

Json idBody(qint64 id) {
    Json body = Json::object();
    body["Id"] = id;
    return body;
}

} // namespace

// ---- ad account ----

QCoro::Task<APIResponse<IsSuccessEntity<AdsConnectionEntity>>> AdsEndpoints::getAdsConnection() {
    co_return co_await envelope<AdsConnectionEntity>(RequestType::GET, ads("GetAdsConnection"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AdsEndpoints::disconnectAds() {
    co_return co_await envelope<bool>(RequestType::POST, ads("DisconnectAds"), Json::object()); // an empty object, not an empty body
}

QCoro::Task<APIResponse<IsSuccessEntity<AdAccountCheckEntity>>> AdsEndpoints::getAdAccountCheck(std::optional<QString> adAccountId, bool history) {
    co_return co_await envelope<AdAccountCheckEntity>(RequestType::GET, ads("GetAdAccountCheck?adAccountId=") +
                                                                            calls::encoded(adAccountId.value_or(QString())) +
                                                                            QStringLiteral("&history=") + calls::boolText(history),
                                                      {}, false);
}

// ---- ad creator ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<AdOccasionEntity>>>> AdsEndpoints::getAdOccasions() {
    co_return co_await envelope<QList<AdOccasionEntity>>(RequestType::GET, ads("GetAdOccasions"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> AdsEndpoints::getRecentAdImages() {
    co_return co_await envelope(RequestType::GET, ads("GetRecentAdImages"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<AdLocationEntity>>>> AdsEndpoints::searchAdLocations(QString search,
                                                                                                   std::optional<QString> country) {
    QString path = ads("SearchAdLocations?q=") + calls::encoded(search);
    if (country && !country->isEmpty()) path += QStringLiteral("&country=") + calls::encoded(*country);
    co_return co_await envelope<QList<AdLocationEntity>>(RequestType::GET, path, {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<AdAudienceEstimateEntity>>> AdsEndpoints::estimateAdAudience(Json targeting) {
    co_return co_await envelope<AdAudienceEstimateEntity>(RequestType::POST, ads("EstimateAdAudience"), std::move(targeting), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<AdPictureReadingEntity>>> AdsEndpoints::readAdPicture(QString imageUrl) {
    Json body = Json::object();
    body["ImageUrl"] = imageUrl;
    co_return co_await envelope<AdPictureReadingEntity>(RequestType::POST, ads("ReadAdPicture"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<AdCopyVersionEntity>>>> AdsEndpoints::writeAdCopy(QString idea, QString language,
                                                                                                std::optional<QString> occasion,
                                                                                                QString pageId,
                                                                                                std::optional<QString> pictureNotes,
                                                                                                Json previous, qint64 version) {
    Json body = Json::object();
    body["Idea"] = idea;
    body["Language"] = language;
    body["PageId"] = pageId;
    body["Version"] = version;
    body["Previous"] = previous.is_array() ? std::move(previous) : Json::array();
    body["PictureNotes"] = orNull(pictureNotes);
    body["Occasion"] = orNull(occasion);
    co_return co_await envelope<QList<AdCopyVersionEntity>>(RequestType::POST, ads("WriteAdCopy"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<AdCarouselCopyEntity>>> AdsEndpoints::writeAdCarousel(
    std::optional<QList<std::optional<QString>>> cardNotes, QString idea, QString language, std::optional<QString> occasion,
    QString pageId) {
    Json notes = Json::array();
    for (const auto& note : cardNotes.value_or(QList<std::optional<QString>>())) notes.push_back(orNull(note));
    Json body = Json::object();
    body["Idea"] = idea;
    body["Language"] = language;
    body["PageId"] = pageId;
    body["CardNotes"] = std::move(notes);
    body["Occasion"] = orNull(occasion);
    co_return co_await envelope<AdCarouselCopyEntity>(RequestType::POST, ads("WriteAdCarousel"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> AdsEndpoints::writeAdInstructions(Json instructions) {
    co_return co_await envelope(RequestType::POST, ads("WriteAdInstructions"), std::move(instructions));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> AdsEndpoints::uploadAdImage(QByteArray imageBytes) {
    co_return co_await envelope(RequestType::POST, ads("UploadAdImage"), calls::fileForm(std::move(imageBytes), QStringLiteral("ad.jpg")));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> AdsEndpoints::uploadAdVideo(QString fileName, QByteArray videoBytes) {
    co_return co_await envelope(RequestType::POST, ads("UploadAdVideo"), calls::fileForm(std::move(videoBytes), fileName));
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::saveAdDraft(Json draft, bool showFailMessage) {
    co_return co_await envelope<LaunchedAdEntity>(RequestType::POST, ads("SaveAdDraft"), std::move(draft), showFailMessage);
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::getLaunchedAd(qint64 id) {
    co_return co_await envelope<LaunchedAdEntity>(RequestType::GET, ads("GetLaunchedAd?id=") + QString::number(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::createLaunchedAd(Json ad) {
    co_return co_await envelope<LaunchedAdEntity>(RequestType::POST, ads("CreateLaunchedAd"), std::move(ad));
}

// ---- launched ads ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<LaunchedAdEntity>>>> AdsEndpoints::getLaunchedAds() {
    co_return co_await envelope<QList<LaunchedAdEntity>>(RequestType::GET, ads("GetLaunchedAds"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::publishLaunchedAd(qint64 id) {
    co_return co_await envelope<LaunchedAdEntity>(RequestType::POST, ads("PublishLaunchedAd"), idBody(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::pauseLaunchedAd(qint64 id) {
    co_return co_await envelope<LaunchedAdEntity>(RequestType::POST, ads("PauseLaunchedAd"), idBody(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::copyLaunchedAd(qint64 id) {
    co_return co_await envelope<LaunchedAdEntity>(RequestType::POST, ads("CopyLaunchedAd"), idBody(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AdsEndpoints::deleteLaunchedAd(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, ads("DeleteLaunchedAd"), idBody(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> AdsEndpoints::updateLaunchedAdBudget(QString budgetMode,
                                                                                                 std::optional<double> dailyBudget,
                                                                                                 qint64 extraDays, qint64 id,
                                                                                                 std::optional<double> totalBudget) {
    Json body = Json::object();
    body["Id"] = id;
    body["BudgetMode"] = budgetMode;
    body["DailyBudget"] = orNull(dailyBudget);
    body["TotalBudget"] = orNull(totalBudget);
    body["ExtraDays"] = extraDays;
    co_return co_await envelope<LaunchedAdEntity>(RequestType::POST, ads("UpdateLaunchedAdBudget"), std::move(body));
}

// ---- ads results page ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappAdEntity>>>> AdsEndpoints::getWhatsAppAds(std::optional<qint64> days) {
    QString path = ads("GetAds");
    if (days) path += QStringLiteral("?days=") + QString::number(*days);
    co_return co_await envelope<QList<WhatsappAdEntity>>(RequestType::GET, path, {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappAdEntity>>> AdsEndpoints::updateWhatsAppAd(std::optional<QString> aiInstructions, qint64 id,
                                                                                          std::optional<QString> name,
                                                                                          std::optional<bool> aiUseAdText) {
    Json body = Json::object();
    body["Id"] = id;
    body["Name"] = orNull(name);
    body["AiInstructions"] = orNull(aiInstructions);
    body["AiUseAdText"] = orNull(aiUseAdText);
    co_return co_await envelope<WhatsappAdEntity>(RequestType::POST, ads("UpdateAd"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<MetaConversionEventEntity>>>> AdsEndpoints::getRecentMetaResults() {
    co_return co_await envelope<QList<MetaConversionEventEntity>>(RequestType::GET, ads("GetRecentMetaResults?take=6"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<MetaReportingStatusEntity>>> AdsEndpoints::getMetaReportingStatus() {
    co_return co_await envelope<MetaReportingStatusEntity>(RequestType::GET, ads("GetMetaReportingStatus"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AdsEndpoints::setReportAutomaticEvents(bool on) {
    Json body = Json::object();
    body["On"] = on;
    co_return co_await envelope<bool>(RequestType::POST, ads("SetReportAutomaticEvents"), std::move(body), false);
}

// ---- Facebook Page connections ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantPageConnectionEntity>>>> AdsEndpoints::getPageConnections() {
    co_return co_await envelope<QList<MerchantPageConnectionEntity>>(RequestType::GET, pages("GetConnections"));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AdsEndpoints::deletePageConnection(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, pages("DeleteConnection"), idBody(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AdsEndpoints::setDefaultPageConnection(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, pages("SetDefault"), idBody(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AdsEndpoints::togglePageChannel(QString channel, bool enabled, qint64 id) {
    Json body = Json::object();
    body["Id"] = id;
    body["Channel"] = channel;
    body["Enabled"] = enabled;
    co_return co_await envelope<bool>(RequestType::POST, pages("ToggleChannel"), std::move(body));
}

} // namespace velmora::api
