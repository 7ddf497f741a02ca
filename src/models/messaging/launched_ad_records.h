#pragma once

// Ads once they exist: the ads made in the dashboard with their results, the ads that brought chats
// with their tag counts and funnel, and the reporting of sales results to Meta.

#include "core/record.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/sales_stage_records.h"

namespace velmora {

// A click-to-WhatsApp ad made in the dashboard, from its first autosaved draft to its run on Meta.
struct LaunchedAdEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;          // "DRAFT" or "ACTIVE"
    std::optional<qint64> draftStep;        // creator step 1 to 4
    std::optional<QString> effectiveStatus; // Meta's delivery state
    std::optional<QString> reviewFeedback;
    std::optional<QString> lastError;
    std::optional<QStringList> placements;
    std::optional<QList<AdLocationEntity>> locations;
    std::optional<qint64> ageMin;
    std::optional<qint64> ageMax;
    std::optional<qint64> gender; // 0 everyone, 1 men, 2 women
    std::optional<double> dailyBudget;
    std::optional<QString> budgetMode; // "daily" or "total"
    std::optional<double> totalBudget;
    std::optional<QString> currency;
    std::optional<qint64> days;
    std::optional<QString> primaryText;
    std::optional<QString> headline;
    std::optional<QString> description;
    std::optional<QString> greeting;
    std::optional<QString> prefilledMessage;
    std::optional<QStringList> iceBreakers;
    std::optional<QString> imageUrl;
    std::optional<QString> imageTallUrl;
    std::optional<QString> imageWideUrl;
    std::optional<bool> aiEnabled;
    std::optional<QString> aiInstructions;
    std::optional<QString> pageId;
    std::optional<QString> format; // "single", "carousel" or "video"
    std::optional<QList<AdCardEntity>> cards;
    std::optional<bool> cardsBestFirst;
    std::optional<QString> startedAt;
    std::optional<QString> endsAt;
    std::optional<double> spend;
    std::optional<qint64> impressions;
    std::optional<qint64> reach;
    std::optional<qint64> clicks;
    std::optional<qint64> conversations;
    std::optional<double> costPerConversation;
    std::optional<QString> insightsAt;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> adAccountId;
    std::optional<QString> adId;
    std::optional<QString> adsManagerUrl;
    std::optional<QString> billingUrl;
    std::optional<QString> videoUrl;
    std::optional<QString> videoThumbUrl;
    std::optional<QString> goal; // "chats" or "buyers"
    std::optional<QList<AdTextVersionEntity>> versions;
    std::optional<AdTextVersionEntity> mainVersion;
    std::optional<qint64> winningVersion; // mainVersion counts as 1, versions as 2, 3, ...
    std::optional<qint64> leads;
    std::optional<qint64> sales;
    std::optional<double> costPerSale;
    std::optional<QString> leadStageName;
    std::optional<QString> saleStageName;
    VELMORA_RECORD(LaunchedAdEntity)
};

// How many of an ad's chats carry one conversation tag.
struct WhatsappAdTagCountEntity {
    std::optional<qint64> tagId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<qint64> count;
    std::optional<QString> metaEventName;
    VELMORA_RECORD(WhatsappAdTagCountEntity)
};

// A Facebook or Instagram ad through which customers started WhatsApp chats with the store.
struct WhatsappAdEntity {
    std::optional<qint64> id;
    std::optional<qint64> channel;
    std::optional<QString> sourceId;
    std::optional<QString> sourceType;
    std::optional<QString> sourceUrl;
    std::optional<QString> name;
    std::optional<QString> headline;
    std::optional<QString> body;
    std::optional<QString> mediaType;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> aiInstructions;
    std::optional<bool> aiUseAdText;
    std::optional<QString> firstSeenAt;
    std::optional<QString> lastSeenAt;
    std::optional<qint64> chats;
    std::optional<qint64> newContacts;
    std::optional<qint64> replied;
    std::optional<QList<WhatsappAdTagCountEntity>> tags;
    std::optional<qint64> resultsSentToMeta;
    std::optional<qint64> metaDetectedLeads;
    std::optional<qint64> metaDetectedPurchases;
    std::optional<QList<SalesFunnelStepEntity>> funnel;
    VELMORA_RECORD(WhatsappAdEntity)
};

// One sales result reported, or to be reported, to Meta for a chat that came from an ad.
struct MetaConversionEventEntity {
    std::optional<qint64> id;
    std::optional<qint64> conversationId;
    std::optional<qint64> adId;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<QString> eventName;
    std::optional<double> value;
    std::optional<QString> currency;
    std::optional<qint64> status; // 0 waiting, 1 sent, 2 failed and to be retried; other values failed
    std::optional<QString> lastError;
    std::optional<qint64> source;
    std::optional<QString> eventTime;
    std::optional<QString> sentAt;
    VELMORA_RECORD(MetaConversionEventEntity)
};

// The state of the store's reporting of sales results to Meta.
struct MetaReportingStatusEntity {
    std::optional<bool> datasetReady;
    std::optional<QString> datasetId;
    std::optional<QString> lastError;
    std::optional<QString> checkedAt;
    std::optional<qint64> pending;
    std::optional<qint64> sent;
    std::optional<qint64> failed;
    std::optional<bool> reportAutomaticEvents;
    std::optional<qint64> autoLeads30d;
    std::optional<qint64> autoPurchases30d;
    std::optional<QString> lastAutomaticEventAt;
    std::optional<bool> canReport;
    std::optional<bool> needsReconnect;
    VELMORA_RECORD(MetaReportingStatusEntity)
};

} // namespace velmora
