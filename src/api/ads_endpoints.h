#pragma once

// The Meta advertising and Facebook Page connection calls of the endpoint catalogue.
// Call them as APICaller::instance().ads().method(…). Definitions in ads_endpoints.cpp.

#include "api/endpoints.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/business_number_records.h"
#include "models/messaging/launched_ad_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

class AdsEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // ---- ad account ----
    [[nodiscard]] Reply<AdsConnectionEntity> getAdsConnection();
    [[nodiscard]] Reply<bool> disconnectAds();
    [[nodiscard]] Reply<AdAccountCheckEntity> getAdAccountCheck(std::optional<QString> adAccountId,
                                                                bool history = true);

    // ---- ad creator (maps built by the creator are sent unchanged) ----
    [[nodiscard]] Reply<QList<AdOccasionEntity>> getAdOccasions();
    [[nodiscard]] Reply<Json> getRecentAdImages();
    [[nodiscard]] Reply<QList<AdLocationEntity>>
    searchAdLocations(QString search, std::optional<QString> country = std::nullopt);
    [[nodiscard]] Reply<AdAudienceEstimateEntity> estimateAdAudience(Json targeting);
    [[nodiscard]] Reply<AdPictureReadingEntity> readAdPicture(QString imageUrl);
    // previous: a JSON list of {"Language", "Headline", "PrimaryText"} maps, the versions written before.
    [[nodiscard]] Reply<QList<AdCopyVersionEntity>>
    writeAdCopy(QString idea, QString language, std::optional<QString> occasion, QString pageId,
                std::optional<QString> pictureNotes, Json previous, qint64 version);
    [[nodiscard]] Reply<AdCarouselCopyEntity>
    writeAdCarousel(std::optional<QList<std::optional<QString>>> cardNotes, QString idea, QString language,
                    std::optional<QString> occasion, QString pageId);
    [[nodiscard]] Reply<Json> writeAdInstructions(Json instructions);
    [[nodiscard]] Reply<Json> uploadAdImage(QByteArray imageBytes);
    [[nodiscard]] Reply<Json> uploadAdVideo(QString fileName, QByteArray videoBytes);
    // The autosave is silent; a save the user asks for passes showFailMessage true.
    [[nodiscard]] Reply<LaunchedAdEntity> saveAdDraft(Json draft, bool showFailMessage = false);
    [[nodiscard]] Reply<LaunchedAdEntity> getLaunchedAd(qint64 id);
    [[nodiscard]] Reply<LaunchedAdEntity> createLaunchedAd(Json ad);

    // ---- launched ads ----
    [[nodiscard]] Reply<QList<LaunchedAdEntity>> getLaunchedAds();
    [[nodiscard]] Reply<LaunchedAdEntity> publishLaunchedAd(qint64 id);
    [[nodiscard]] Reply<LaunchedAdEntity> pauseLaunchedAd(qint64 id);
    [[nodiscard]] Reply<LaunchedAdEntity> copyLaunchedAd(qint64 id);
    [[nodiscard]] Reply<bool> deleteLaunchedAd(qint64 id);
    [[nodiscard]] Reply<LaunchedAdEntity> updateLaunchedAdBudget(QString budgetMode,
                                                                 std::optional<double> dailyBudget,
                                                                 qint64 extraDays, qint64 id,
                                                                 std::optional<double> totalBudget);

    // ---- ads results page ----
    [[nodiscard]] Reply<QList<WhatsappAdEntity>> getWhatsAppAds(std::optional<qint64> days);
    [[nodiscard]] Reply<WhatsappAdEntity> updateWhatsAppAd(std::optional<QString> aiInstructions, qint64 id,
                                                           std::optional<QString> name,
                                                           std::optional<bool> aiUseAdText = std::nullopt);
    [[nodiscard]] Reply<QList<MetaConversionEventEntity>> getRecentMetaResults();
    [[nodiscard]] Reply<MetaReportingStatusEntity> getMetaReportingStatus();
    [[nodiscard]] Reply<bool> setReportAutomaticEvents(bool on);

    // ---- Facebook Page connections ----
    [[nodiscard]] Reply<QList<MerchantPageConnectionEntity>> getPageConnections();
    [[nodiscard]] Reply<bool> deletePageConnection(qint64 id);
    [[nodiscard]] Reply<bool> setDefaultPageConnection(qint64 id);
    // channel: "messenger" or "instagram".
    [[nodiscard]] Reply<bool> togglePageChannel(QString channel, bool enabled, qint64 id);
};

} // namespace velmora::api
