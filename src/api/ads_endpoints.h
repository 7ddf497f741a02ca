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

// One round of ad copy; previous: a JSON list of {"Language", "Headline", "PrimaryText"} maps, the
// versions written before.
struct AdCopyRequest {
    QString idea;
    QString language;
    QString pageId;
    qint64 version = 1;
    Json previous = Json::array();
    std::optional<QString> pictureNotes;
    std::optional<QString> occasion;
    VELMORA_REQUEST(AdCopyRequest)
};

// The copy of a carousel: one note (or none) per card.
struct AdCarouselRequest {
    QString idea;
    QString language;
    QString pageId;
    QList<std::optional<QString>> cardNotes;
    std::optional<QString> occasion;
    VELMORA_REQUEST(AdCarouselRequest)
};

struct LaunchedAdBudgetRequest {
    qint64 id = 0;
    QString budgetMode;
    std::optional<double> dailyBudget;
    std::optional<double> totalBudget;
    qint64 extraDays = 0;
    VELMORA_REQUEST(LaunchedAdBudgetRequest)
};

// What changes on an ad of the results page; what is absent goes as null.
struct WhatsAppAdRequest {
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> aiInstructions;
    std::optional<bool> aiUseAdText;
    VELMORA_REQUEST(WhatsAppAdRequest)
};

// Which ad account to check (none: the connected one), and whether its history is read too.
struct AdAccountCheckQuery {
    std::optional<QString> adAccountId;
    bool history = true;
};

// A page channel (messenger, instagram) switched on or off.
struct PageChannelToggle {
    qint64 id = 0;
    QString channel;
    bool enabled = false;
    VELMORA_REQUEST(PageChannelToggle)
};

class AdsEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // ---- ad account ----
    [[nodiscard]] Reply<AdsConnectionEntity> getAdsConnection();
    [[nodiscard]] Reply<bool> disconnectAds();
    [[nodiscard]] Reply<AdAccountCheckEntity> getAdAccountCheck(AdAccountCheckQuery query = {});

    // ---- ad creator (maps built by the creator are sent unchanged) ----
    [[nodiscard]] Reply<QList<AdOccasionEntity>> getAdOccasions();
    [[nodiscard]] Reply<Json> getRecentAdImages();
    [[nodiscard]] Reply<QList<AdLocationEntity>>
    searchAdLocations(QString search, std::optional<QString> country = std::nullopt);
    [[nodiscard]] Reply<AdAudienceEstimateEntity> estimateAdAudience(Json targeting);
    [[nodiscard]] Reply<AdPictureReadingEntity> readAdPicture(QString imageUrl);
    [[nodiscard]] Reply<QList<AdCopyVersionEntity>> writeAdCopy(AdCopyRequest request);
    [[nodiscard]] Reply<AdCarouselCopyEntity> writeAdCarousel(AdCarouselRequest request);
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
    [[nodiscard]] Reply<LaunchedAdEntity> updateLaunchedAdBudget(LaunchedAdBudgetRequest budget);

    // ---- ads results page ----
    [[nodiscard]] Reply<QList<WhatsappAdEntity>> getWhatsAppAds(std::optional<qint64> days);
    [[nodiscard]] Reply<WhatsappAdEntity> updateWhatsAppAd(WhatsAppAdRequest ad);
    [[nodiscard]] Reply<QList<MetaConversionEventEntity>> getRecentMetaResults();
    [[nodiscard]] Reply<MetaReportingStatusEntity> getMetaReportingStatus();
    [[nodiscard]] Reply<bool> setReportAutomaticEvents(bool on);

    // ---- Facebook Page connections ----
    [[nodiscard]] Reply<QList<MerchantPageConnectionEntity>> getPageConnections();
    [[nodiscard]] Reply<bool> deletePageConnection(qint64 id);
    [[nodiscard]] Reply<bool> setDefaultPageConnection(qint64 id);
    // channel: "messenger" or "instagram".
    [[nodiscard]] Reply<bool> togglePageChannel(PageChannelToggle toggle);
};

} // namespace velmora::api
