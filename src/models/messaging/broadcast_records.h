#pragma once

// Broadcasts: summaries with their delivery counters, recipient pages, the price preview with its
// country lines, and the id of a new broadcast.

#include "core/record.h"

namespace velmora {

// One broadcast with its delivery counters.
struct BroadcastSummaryEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> templateName;
    std::optional<QString> languageCode;
    std::optional<qint64> status; // 0 draft; the server names the states in statusText
    std::optional<QString> statusText;
    std::optional<qint64> totalRecipients;
    std::optional<qint64> pendingCount;
    std::optional<qint64> sentCount;
    std::optional<qint64> deliveredCount;
    std::optional<qint64> readCount;
    std::optional<qint64> failedCount;
    std::optional<qint64> skippedCount;
    std::optional<qint64> repliedCount;
    std::optional<double> estimatedCostUsd;
    std::optional<qint64> createdByUserId;
    std::optional<QString> createdAt;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    std::optional<QString> sourceJson; // the composer's inputs, a JSON object held as text
    VELMORA_RECORD(BroadcastSummaryEntity)
};

// One recipient of a broadcast.
struct BroadcastRecipientEntity {
    std::optional<qint64> id;
    std::optional<QString> phoneNumber;
    std::optional<QString> name;
    std::optional<qint64> status; // 0 pending, 1 sent, 2 delivered, 3 read, 4 failed, 5 skipped
    std::optional<QString> statusText;
    std::optional<QString> metaMessageId;
    std::optional<QString> errorMessage;
    std::optional<QString> sentAt;
    std::optional<QString> deliveredAt;
    std::optional<QString> readAt;
    std::optional<QString> failedAt;
    std::optional<QString> repliedAt;
    VELMORA_RECORD(BroadcastRecipientEntity)
};

// A broadcast with one page of its recipients.
struct BroadcastDetailEntity {
    std::optional<BroadcastSummaryEntity> broadcast;
    std::optional<QList<BroadcastRecipientEntity>> recipients;
    std::optional<qint64> page;
    std::optional<qint64> pageSize;
    std::optional<qint64> matchingRecipients;
    VELMORA_RECORD(BroadcastDetailEntity)
};

// The price of a broadcast for the recipients of one country.
struct BroadcastPreviewCountryEntity {
    std::optional<QString> countryCode;
    std::optional<qint64> recipientCount;
    std::optional<double> metaPerMessage;
    std::optional<double> walletPerMessage;
    std::optional<double> totalPerMessage;
    VELMORA_RECORD(BroadcastPreviewCountryEntity)
};

// The price preview of a broadcast not yet sent; every amount is in `currencyCode`.
struct BroadcastPreviewEntity {
    std::optional<qint64> resolvedCount;
    std::optional<qint64> optedOutCount;
    std::optional<qint64> blockedCount;
    std::optional<qint64> invalidCount;
    std::optional<qint64> duplicateCount;
    std::optional<QString> currencyCode;
    std::optional<bool> walletPaysMetaPrice;
    std::optional<double> metaPerMessage;
    std::optional<double> metaTotal;
    std::optional<double> walletPerMessage;
    std::optional<double> walletTotal;
    std::optional<double> totalPerMessage;
    std::optional<double> totalCost;
    std::optional<bool> estimateUnavailable;
    std::optional<QString> estimateError;
    std::optional<bool> usedFallbackRate;
    std::optional<double> availableBalance;
    std::optional<bool> canAfford;
    std::optional<double> shortfall;
    std::optional<QList<BroadcastPreviewCountryEntity>> byCountry;
    VELMORA_RECORD(BroadcastPreviewEntity)
};

// The same five keys as BroadcastPreviewCountryEntity, written by the same table; a registered type of
// its own that no call returns.
struct BroadcastQuoteCountryEntity {
    std::optional<QString> countryCode;
    std::optional<qint64> recipientCount;
    std::optional<double> metaPerMessage;
    std::optional<double> walletPerMessage;
    std::optional<double> totalPerMessage;
    VELMORA_RECORD(BroadcastQuoteCountryEntity)
};

// The answer to creating a broadcast.
struct BroadcastCreatedEntity {
    std::optional<qint64> broadcastId;
    VELMORA_RECORD(BroadcastCreatedEntity)
};

} // namespace velmora
