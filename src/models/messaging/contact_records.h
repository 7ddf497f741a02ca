#pragma once

// Messaging contacts and single template sends: contact pages, imports, messageable customers, the
// price and result of one send and the sent-message history.

#include "core/record.h"
#include "models/messaging/inbox_records.h"

namespace velmora {

// One messaging contact of the store.
struct ContactRowEntity {
    std::optional<qint64> id;
    std::optional<QString> displayName;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;
    std::optional<QString> company;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> socialProfiles;
    std::optional<QString> lastActivityAt;
    std::optional<QString> createdAt;
    std::optional<bool> marketingOptOut;
    std::optional<bool> isBlocked;
    std::optional<bool> hasConversation;
    std::optional<QList<InboxTagEntity>> tags;
    VELMORA_RECORD(ContactRowEntity)
};

// One page of the contacts table.
struct ContactListResultEntity {
    std::optional<QList<ContactRowEntity>> items;
    std::optional<qint64> total;
    VELMORA_RECORD(ContactListResultEntity)
};

// The outcome of importing contacts from a spreadsheet.
struct ImportContactsResultEntity {
    std::optional<qint64> added;
    std::optional<qint64> updated;
    std::optional<qint64> existing;
    std::optional<qint64> invalid;
    VELMORA_RECORD(ImportContactsResultEntity)
};

// A customer of the store who can be messaged.
struct WhatsappCustomerEntity {
    std::optional<qint64> userId;
    std::optional<QString> name;
    std::optional<QString> phoneNumber;
    std::optional<QString> countryCode;
    VELMORA_RECORD(WhatsappCustomerEntity)
};

// The price of one template message to one recipient, asked for before the send.
struct WhatsappMessageCostEntity {
    std::optional<qint64> templateId;
    std::optional<QString> templateName;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<double> costInMerchantCurrency;
    std::optional<QString> merchantCurrencyCode;
    std::optional<QString> recipientCountryCode;
    VELMORA_RECORD(WhatsappMessageCostEntity)
};

// The result of sending one template message.
struct WhatsappSentMessageCostEntity {
    std::optional<qint64> messageId;
    std::optional<QString> metaMessageId;
    std::optional<double> costInMerchantCurrency;
    std::optional<QString> currencyCode;
    VELMORA_RECORD(WhatsappSentMessageCostEntity)
};

// One sent template message of the history.
struct WhatsappMessageHistoryEntity {
    std::optional<qint64> id;
    std::optional<QString> templateName;
    std::optional<qint64> categoryId;
    std::optional<QString> recipientPhone;
    std::optional<QString> recipientCountryCode;
    std::optional<qint64> status; // 1 sent, 2 delivered, 3 read, 4 failed
    std::optional<QString> metaMessageId;
    std::optional<double> costInMerchantCurrency;
    std::optional<QString> sentAt;
    std::optional<QString> deliveredAt;
    std::optional<QString> readAt;
    std::optional<Json> failedAt;     // held as received
    std::optional<Json> errorMessage; // held as received
    std::optional<QString> customerName;
    VELMORA_RECORD(WhatsappMessageHistoryEntity)
};

// A tag with the Meta event that goes with it. No call returns it; it is registered only.
struct WhatsappResultTagEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<QString> metaEventName;
    std::optional<double> metaEventValue;
    std::optional<QString> metaEventCurrency;
    VELMORA_RECORD(WhatsappResultTagEntity)
};

} // namespace velmora
