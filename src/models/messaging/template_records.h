#pragma once

// WhatsApp message templates, their categories, languages and reserved names, the platform's stock
// templates and the notification slots with the template bound to each slot per language.

#include "core/record.h"
#include "core/text_map.h"

namespace velmora {

// One message template of the merchant. Create and update send this record's JSON whole, so
// every key goes to the server, absent ones as null.
struct WhatsappTemplateEntity {
    std::optional<qint64> id;
    std::optional<QString> templateName;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> language;
    std::optional<QString> headerType; // "TEXT", "IMAGE", "VIDEO", "DOCUMENT"; null: no header
    std::optional<QString> headerContent;
    std::optional<QString> headerExamplesJson; // a JSON array of texts, held as text
    std::optional<QString> bodyContent;
    std::optional<QString> bodyExamplesJson; // a JSON array of texts, held as text
    std::optional<QString> footerContent;
    std::optional<QString> buttonsJson; // a JSON array of button objects, held as text
    std::optional<qint64> metaTemplateId;
    std::optional<qint64> status; // 0 draft, 1 pending, 2 approved, 3 rejected
    std::optional<QString> statusName;
    std::optional<QString> qualityScore;
    std::optional<bool> isActive;
    std::optional<QString> rejectionReason;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> metaApprovedAt;
    std::optional<QString> metaDeletedAt;
    std::optional<qint64> nameReservedDaysRemaining;
    friend bool operator==(const WhatsappTemplateEntity&, const WhatsappTemplateEntity&) = default;
    VELMORA_RECORD(WhatsappTemplateEntity)
};

// One template category the editor offers ("AUTHENTICATION", "UTILITY", "MARKETING").
struct WhatsappTemplateCategoryEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;
    VELMORA_RECORD(WhatsappTemplateCategoryEntity)
    friend bool operator==(const WhatsappTemplateCategoryEntity&,
                           const WhatsappTemplateCategoryEntity&) = default;
};

// One template language the editor offers.
struct WhatsappTemplateLanguageEntity {
    std::optional<QString> code;
    std::optional<QString> name;
    VELMORA_RECORD(WhatsappTemplateLanguageEntity)
    friend bool operator==(const WhatsappTemplateLanguageEntity&,
                           const WhatsappTemplateLanguageEntity&) = default;
};

// A template name Meta keeps reserved in one language after the template was deleted there.
struct WhatsappReservedTemplateNameEntity {
    std::optional<QString> templateName;
    std::optional<QString> language;
    std::optional<qint64> daysRemaining;
    VELMORA_RECORD(WhatsappReservedTemplateNameEntity)
};

// A stock template the platform offers for the notification slots.
struct PlatformTemplateEntity {
    std::optional<QString> templateName;
    std::optional<QString> language;
    std::optional<QString> metaTemplateCategory;
    std::optional<QString> bodyContent;
    VELMORA_RECORD(PlatformTemplateEntity)
};

// The template that serves one slot in one language. The two marks are the slots screen's working
// flags; they travel in the JSON too and start false, so JSON without them keeps them false.
struct WhatsappSlotBindings {
    std::optional<QString> language;
    std::optional<QString> templateName;
    std::optional<qint64> templateOwner;      // 1 platform stock template, 2 merchant template
    std::optional<TextMap> parameterBindings; // placeholder number (as text) to field name
    std::optional<bool> isBroken;
    std::optional<QString> brokenReason;
    bool markedAsUpdated = false;
    bool markedForDelete = false;
    VELMORA_RECORD(WhatsappSlotBindings)
};

// One notification slot of the platform with the templates bound to it.
struct WhatsappSlotEntity {
    std::optional<QString> slotKey;
    std::optional<QString> description;
    std::optional<QString> metaTemplateCategory;
    std::optional<QStringList> availableFields;
    std::optional<QList<WhatsappSlotBindings>> bindings;
    VELMORA_RECORD(WhatsappSlotEntity)
};

} // namespace velmora
