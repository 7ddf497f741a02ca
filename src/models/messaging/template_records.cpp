#include "models/messaging/template_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(WhatsappTemplateEntity,
    field("id", &WhatsappTemplateEntity::id),
    field("templateName", &WhatsappTemplateEntity::templateName),
    field("categoryId", &WhatsappTemplateEntity::categoryId),
    field("categoryName", &WhatsappTemplateEntity::categoryName),
    field("language", &WhatsappTemplateEntity::language),
    field("headerType", &WhatsappTemplateEntity::headerType),
    field("headerContent", &WhatsappTemplateEntity::headerContent),
    field("headerExamplesJson", &WhatsappTemplateEntity::headerExamplesJson),
    field("bodyContent", &WhatsappTemplateEntity::bodyContent),
    field("bodyExamplesJson", &WhatsappTemplateEntity::bodyExamplesJson),
    field("footerContent", &WhatsappTemplateEntity::footerContent),
    field("buttonsJson", &WhatsappTemplateEntity::buttonsJson),
    field("metaTemplateId", &WhatsappTemplateEntity::metaTemplateId),
    field("status", &WhatsappTemplateEntity::status),
    field("statusName", &WhatsappTemplateEntity::statusName),
    field("qualityScore", &WhatsappTemplateEntity::qualityScore),
    field("isActive", &WhatsappTemplateEntity::isActive),
    field("rejectionReason", &WhatsappTemplateEntity::rejectionReason),
    field("createdAt", &WhatsappTemplateEntity::createdAt),
    field("updatedAt", &WhatsappTemplateEntity::updatedAt),
    field("metaApprovedAt", &WhatsappTemplateEntity::metaApprovedAt),
    field("metaDeletedAt", &WhatsappTemplateEntity::metaDeletedAt),
    field("nameReservedDaysRemaining", &WhatsappTemplateEntity::nameReservedDaysRemaining))

VELMORA_RECORD_IMPL(WhatsappTemplateCategoryEntity,
    field("id", &WhatsappTemplateCategoryEntity::id),
    field("name", &WhatsappTemplateCategoryEntity::name),
    field("description", &WhatsappTemplateCategoryEntity::description))

VELMORA_RECORD_IMPL(WhatsappTemplateLanguageEntity,
    field("code", &WhatsappTemplateLanguageEntity::code),
    field("name", &WhatsappTemplateLanguageEntity::name))

VELMORA_RECORD_IMPL(WhatsappReservedTemplateNameEntity,
    field("templateName", &WhatsappReservedTemplateNameEntity::templateName),
    field("language", &WhatsappReservedTemplateNameEntity::language),
    field("daysRemaining", &WhatsappReservedTemplateNameEntity::daysRemaining))

VELMORA_RECORD_IMPL(PlatformTemplateEntity,
    field("templateName", &PlatformTemplateEntity::templateName),
    field("language", &PlatformTemplateEntity::language),
    field("metaTemplateCategory", &PlatformTemplateEntity::metaTemplateCategory),
    field("bodyContent", &PlatformTemplateEntity::bodyContent))

VELMORA_RECORD_IMPL(WhatsappSlotBindings,
    field("language", &WhatsappSlotBindings::language),
    field("templateName", &WhatsappSlotBindings::templateName),
    field("templateOwner", &WhatsappSlotBindings::templateOwner),
    customField<TextMapCodec>("parameterBindings", &WhatsappSlotBindings::parameterBindings),
    field("isBroken", &WhatsappSlotBindings::isBroken),
    field("brokenReason", &WhatsappSlotBindings::brokenReason),
    field("markedAsUpdated", &WhatsappSlotBindings::markedAsUpdated),
    field("markedForDelete", &WhatsappSlotBindings::markedForDelete))

VELMORA_RECORD_IMPL(WhatsappSlotEntity,
    field("slotKey", &WhatsappSlotEntity::slotKey),
    field("description", &WhatsappSlotEntity::description),
    field("metaTemplateCategory", &WhatsappSlotEntity::metaTemplateCategory),
    field("availableFields", &WhatsappSlotEntity::availableFields),
    field("bindings", &WhatsappSlotEntity::bindings))

} // namespace velmora
