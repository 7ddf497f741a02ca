#include "models/messaging/contact_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(ContactRowEntity, id, displayName, phoneNumber, email, company, city, country,
                    socialProfiles, lastActivityAt, createdAt, marketingOptOut, isBlocked, hasConversation,
                    tags)

VELMORA_RECORD_IMPL(ContactListResultEntity, items, total)

VELMORA_RECORD_IMPL(ImportContactsResultEntity, added, updated, existing, invalid)

VELMORA_RECORD_IMPL(WhatsappCustomerEntity, userId, name, phoneNumber, countryCode)

VELMORA_RECORD_IMPL(WhatsappMessageCostEntity, templateId, templateName, categoryId, categoryName,
                    costInMerchantCurrency, merchantCurrencyCode, recipientCountryCode)

VELMORA_RECORD_IMPL(WhatsappSentMessageCostEntity, messageId, metaMessageId, costInMerchantCurrency,
                    currencyCode)

VELMORA_RECORD_IMPL(WhatsappMessageHistoryEntity, id, templateName, categoryId, recipientPhone,
                    recipientCountryCode, status, metaMessageId, costInMerchantCurrency, sentAt, deliveredAt,
                    readAt, failedAt, errorMessage, customerName)

VELMORA_RECORD_IMPL(WhatsappResultTagEntity, id, name, color, metaEventName, metaEventValue,
                    metaEventCurrency)

} // namespace velmora
