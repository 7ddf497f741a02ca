#include "models/messaging/contact_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(ContactRowEntity,
    field("id", &ContactRowEntity::id),
    field("displayName", &ContactRowEntity::displayName),
    field("phoneNumber", &ContactRowEntity::phoneNumber),
    field("email", &ContactRowEntity::email),
    field("company", &ContactRowEntity::company),
    field("city", &ContactRowEntity::city),
    field("country", &ContactRowEntity::country),
    field("socialProfiles", &ContactRowEntity::socialProfiles),
    field("lastActivityAt", &ContactRowEntity::lastActivityAt),
    field("createdAt", &ContactRowEntity::createdAt),
    field("marketingOptOut", &ContactRowEntity::marketingOptOut),
    field("isBlocked", &ContactRowEntity::isBlocked),
    field("hasConversation", &ContactRowEntity::hasConversation),
    field("tags", &ContactRowEntity::tags))

VELMORA_RECORD_IMPL(ContactListResultEntity,
    field("items", &ContactListResultEntity::items),
    field("total", &ContactListResultEntity::total))

VELMORA_RECORD_IMPL(ImportContactsResultEntity,
    field("added", &ImportContactsResultEntity::added),
    field("updated", &ImportContactsResultEntity::updated),
    field("existing", &ImportContactsResultEntity::existing),
    field("invalid", &ImportContactsResultEntity::invalid))

VELMORA_RECORD_IMPL(WhatsappCustomerEntity,
    field("userId", &WhatsappCustomerEntity::userId),
    field("name", &WhatsappCustomerEntity::name),
    field("phoneNumber", &WhatsappCustomerEntity::phoneNumber),
    field("countryCode", &WhatsappCustomerEntity::countryCode))

VELMORA_RECORD_IMPL(WhatsappMessageCostEntity,
    field("templateId", &WhatsappMessageCostEntity::templateId),
    field("templateName", &WhatsappMessageCostEntity::templateName),
    field("categoryId", &WhatsappMessageCostEntity::categoryId),
    field("categoryName", &WhatsappMessageCostEntity::categoryName),
    field("costInMerchantCurrency", &WhatsappMessageCostEntity::costInMerchantCurrency),
    field("merchantCurrencyCode", &WhatsappMessageCostEntity::merchantCurrencyCode),
    field("recipientCountryCode", &WhatsappMessageCostEntity::recipientCountryCode))

VELMORA_RECORD_IMPL(WhatsappSentMessageCostEntity,
    field("messageId", &WhatsappSentMessageCostEntity::messageId),
    field("metaMessageId", &WhatsappSentMessageCostEntity::metaMessageId),
    field("costInMerchantCurrency", &WhatsappSentMessageCostEntity::costInMerchantCurrency),
    field("currencyCode", &WhatsappSentMessageCostEntity::currencyCode))

VELMORA_RECORD_IMPL(WhatsappMessageHistoryEntity,
    field("id", &WhatsappMessageHistoryEntity::id),
    field("templateName", &WhatsappMessageHistoryEntity::templateName),
    field("categoryId", &WhatsappMessageHistoryEntity::categoryId),
    field("recipientPhone", &WhatsappMessageHistoryEntity::recipientPhone),
    field("recipientCountryCode", &WhatsappMessageHistoryEntity::recipientCountryCode),
    field("status", &WhatsappMessageHistoryEntity::status),
    field("metaMessageId", &WhatsappMessageHistoryEntity::metaMessageId),
    field("costInMerchantCurrency", &WhatsappMessageHistoryEntity::costInMerchantCurrency),
    field("sentAt", &WhatsappMessageHistoryEntity::sentAt),
    field("deliveredAt", &WhatsappMessageHistoryEntity::deliveredAt),
    field("readAt", &WhatsappMessageHistoryEntity::readAt),
    field("failedAt", &WhatsappMessageHistoryEntity::failedAt),
    field("errorMessage", &WhatsappMessageHistoryEntity::errorMessage),
    field("customerName", &WhatsappMessageHistoryEntity::customerName))

VELMORA_RECORD_IMPL(WhatsappResultTagEntity,
    field("id", &WhatsappResultTagEntity::id),
    field("name", &WhatsappResultTagEntity::name),
    field("color", &WhatsappResultTagEntity::color),
    field("metaEventName", &WhatsappResultTagEntity::metaEventName),
    field("metaEventValue", &WhatsappResultTagEntity::metaEventValue),
    field("metaEventCurrency", &WhatsappResultTagEntity::metaEventCurrency))

} // namespace velmora
