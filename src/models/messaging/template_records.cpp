#include "models/messaging/template_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(WhatsappTemplateEntity, id, templateName, categoryId, categoryName, language, headerType,
                    headerContent, headerExamplesJson, bodyContent, bodyExamplesJson, footerContent,
                    buttonsJson, metaTemplateId, status, statusName, qualityScore, isActive, rejectionReason,
                    createdAt, updatedAt, metaApprovedAt, metaDeletedAt, nameReservedDaysRemaining)

VELMORA_RECORD_IMPL(WhatsappTemplateCategoryEntity, id, name, description)

VELMORA_RECORD_IMPL(WhatsappTemplateLanguageEntity, code, name)

VELMORA_RECORD_IMPL(WhatsappReservedTemplateNameEntity, templateName, language, daysRemaining)

VELMORA_RECORD_IMPL(PlatformTemplateEntity, templateName, language, metaTemplateCategory, bodyContent)

VELMORA_RECORD_IMPL(WhatsappSlotBindings, language, templateName, templateOwner,
                    custom(TextMapCodec, parameterBindings), isBroken, brokenReason, markedAsUpdated,
                    markedForDelete)

VELMORA_RECORD_IMPL(WhatsappSlotEntity, slotKey, description, metaTemplateCategory, availableFields, bindings)

} // namespace velmora
