#pragma once

// The Meta advertising and Facebook Page connection calls of the endpoint catalogue. APICaller inherits
// these methods; call them as APICaller::instance().method(…). Definitions in ads_endpoints.cpp.

#include "api/endpoint_types.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/business_number_records.h"
#include "models/messaging/launched_ad_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

class AdsEndpoints {
public:
    // ---- ad account ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdsConnectionEntity>>> getAdsConnection();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> disconnectAds();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdAccountCheckEntity>>> getAdAccountCheck(std::optional<QString> adAccountId,
                                                                                                    bool history = true);

    // ---- ad creator (maps built by the creator are sent unchanged) ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<AdOccasionEntity>>>> getAdOccasions();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> getRecentAdImages();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<AdLocationEntity>>>> searchAdLocations(
        QString search, std::optional<QString> country = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdAudienceEstimateEntity>>> estimateAdAudience(Json targeting);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdPictureReadingEntity>>> readAdPicture(QString imageUrl);
    // previous: a JSON list of {"Language", "Headline", "PrimaryText"} maps, the versions written before.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<AdCopyVersionEntity>>>> writeAdCopy(
        QString idea, QString language, std::optional<QString> occasion, QString pageId, std::optional<QString> pictureNotes,
        Json previous, qint64 version);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdCarouselCopyEntity>>> writeAdCarousel(
        std::optional<QList<std::optional<QString>>> cardNotes, QString idea, QString language, std::optional<QString> occasion,
        QString pageId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> writeAdInstructions(Json instructions);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> uploadAdImage(QByteArray imageBytes);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> uploadAdVideo(QString fileName, QByteArray videoBytes);
    // The autosave is silent; a save the user asks for passes showFailMessage true.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> saveAdDraft(Json draft, bool showFailMessage = false);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> getLaunchedAd(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> createLaunchedAd(Json ad);

    // ---- launched ads ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<LaunchedAdEntity>>>> getLaunchedAds();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> publishLaunchedAd(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> pauseLaunchedAd(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> copyLaunchedAd(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> deleteLaunchedAd(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<LaunchedAdEntity>>> updateLaunchedAdBudget(
        QString budgetMode, std::optional<double> dailyBudget, qint64 extraDays, qint64 id, std::optional<double> totalBudget);

    // ---- ads results page ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappAdEntity>>>> getWhatsAppAds(std::optional<qint64> days);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappAdEntity>>> updateWhatsAppAd(
        std::optional<QString> aiInstructions, qint64 id, std::optional<QString> name, std::optional<bool> aiUseAdText = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<MetaConversionEventEntity>>>> getRecentMetaResults();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MetaReportingStatusEntity>>> getMetaReportingStatus();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> setReportAutomaticEvents(bool on);

    // ---- Facebook Page connections ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantPageConnectionEntity>>>> getPageConnections();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> deletePageConnection(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> setDefaultPageConnection(qint64 id);
    // channel: "messenger" or "instagram".
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> togglePageChannel(QString channel, bool enabled, qint64 id);
};

} // namespace velmora::api
