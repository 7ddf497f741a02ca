#pragma once

// The ad creator's exchanges with the WhatsApp-ads service: the Meta connection and its assets, the
// account check, audience estimate, target places, occasions, picture reading and AI-written copy, and
// the carousel card, place and text version that a launched ad nests.

#include "core/record.h"

namespace velmora {

// One Meta ad account or Facebook Page the ads connection can use.
struct AdsAssetEntity {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> currency;
    std::optional<qint64> status;
    std::optional<QString> timeZone;
    std::optional<QString> pictureUrl;
    VELMORA_RECORD(AdsAssetEntity)
};

// The store's connection to Meta for ads, with every ad account and Page it can use.
struct AdsConnectionEntity {
    std::optional<bool> connected;
    std::optional<QString> adAccountId;
    std::optional<QString> adAccountName;
    std::optional<QString> currency;
    std::optional<qint64> adAccountStatus;
    std::optional<QString> pageId;
    std::optional<QString> pageName;
    std::optional<QList<AdsAssetEntity>> adAccounts;
    std::optional<QList<AdsAssetEntity>> pages;
    std::optional<QString> connectedAt;
    std::optional<QString> lastError;
    std::optional<bool> needsReconnect;
    std::optional<QString> reconnectReason;
    std::optional<QString> reconnectAccount;
    VELMORA_RECORD(AdsConnectionEntity)
};

// The readiness of one Meta ad account for a click-to-WhatsApp ad.
struct AdAccountCheckEntity {
    std::optional<QString> adAccountId;
    std::optional<QString> currency;
    std::optional<bool> canPay;
    std::optional<QString> payProblem;
    std::optional<QString> paymentMethod;
    std::optional<QString> billingUrl;
    std::optional<double> minDailyBudget;
    std::optional<double> historySpend;
    std::optional<qint64> historyReach;
    std::optional<qint64> historyChats;
    std::optional<bool> hasDataset;
    std::optional<qint64> purchasesReported7d;
    std::optional<bool> canAimAtBuyers;
    std::optional<qint64> aimAtBuyersMinPurchases;
    VELMORA_RECORD(AdAccountCheckEntity)
};

// Meta's estimate of how many people a targeting choice can reach.
struct AdAudienceEstimateEntity {
    std::optional<qint64> lower;
    std::optional<qint64> upper;
    std::optional<bool> ready;
    VELMORA_RECORD(AdAudienceEstimateEntity)
};

// One place an ad can be shown in. The creator sends the chosen places back through toJson, so each
// goes out as the server sent it.
struct AdLocationEntity {
    std::optional<QString> type; // "country", "region" or "city"
    std::optional<QString> key;
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> region;
    std::optional<qint64> radiusKm;
    VELMORA_RECORD(AdLocationEntity)
};

// An upcoming occasion offered as a theme for the AI-written copy.
struct AdOccasionEntity {
    std::optional<QString> key;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> date;
    std::optional<qint64> daysLeft;
    VELMORA_RECORD(AdOccasionEntity)
};

// What the AI read on one ad picture.
struct AdPictureReadingEntity {
    std::optional<QStringList> text;
    std::optional<QString> offer;
    std::optional<QString> shown;
    std::optional<QString> language;
    std::optional<QString> notes;
    VELMORA_RECORD(AdPictureReadingEntity)
};

// One AI-written copy of a single (not carousel) ad.
struct AdCopyVersionEntity {
    std::optional<QString> language;
    std::optional<QString> headline;
    std::optional<QString> primaryText;
    std::optional<QString> description;
    std::optional<QString> greeting;
    std::optional<QStringList> questions;
    VELMORA_RECORD(AdCopyVersionEntity)
};

// One card of a carousel ad.
struct AdCardEntity {
    std::optional<QString> imageUrl;
    std::optional<QString> headline;
    std::optional<QString> description;
    VELMORA_RECORD(AdCardEntity)
};

// The AI-written copy of a carousel ad.
struct AdCarouselCopyEntity {
    std::optional<QString> language;
    std::optional<QString> primaryText;
    std::optional<QString> greeting;
    std::optional<QStringList> questions;
    std::optional<QList<AdCardEntity>> cards;
    VELMORA_RECORD(AdCarouselCopyEntity)
};

// One text version of a launched ad with its Meta ids and results.
struct AdTextVersionEntity {
    std::optional<QString> primaryText;
    std::optional<QString> headline;
    std::optional<QString> description;
    std::optional<QString> adId;
    std::optional<QString> creativeId;
    std::optional<double> spend;
    std::optional<qint64> conversations;
    std::optional<double> costPerConversation;
    VELMORA_RECORD(AdTextVersionEntity)
};

} // namespace velmora
