#pragma once

// The AI assistant console: tools, multi-step tools and their step names, rules and presets, terms
// per language, questions and answers, write results, the streamed test chat's events and pictures, and
// the auto-reply schedule. Keys that hold JSON as text keep it unparsed, exactly as received.

#include "core/record.h"
#include "core/text_map.h"

namespace velmora {

// A tool the assistant can use while it replies; with an `endpoint` it calls the merchant's own API.
struct AiToolEntity {
    std::optional<qint64> id;
    std::optional<QString> toolName;
    std::optional<qint64> channelTypeId;
    std::optional<qint64> merchantId;
    std::optional<QString> category;
    std::optional<QString> triggerDescription;
    std::optional<QString> triggerPhrases;
    std::optional<QString> outputInstructions;
    std::optional<QString> parameters; // JSON as text
    std::optional<QString> processingInstructions;
    std::optional<QString> executionType;
    std::optional<QString> targetService;
    std::optional<QString> endpoint;
    std::optional<QString> httpMethod;
    std::optional<QString> scope;
    std::optional<QString> paramMap; // JSON as text
    std::optional<QString> responseTemplate;
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<bool> embedded;
    std::optional<QString> embeddedAt;
    std::optional<QString> updatedAt;
    VELMORA_RECORD(AiToolEntity)
};

// A multi-step tool: one answer that needs several lookups, described as steps.
struct AiAggregatorEntity {
    std::optional<qint64> id;
    std::optional<QString> toolName;
    std::optional<qint64> channelTypeId;
    std::optional<qint64> merchantId;
    std::optional<QString> category;
    std::optional<QString> triggerDescription;
    std::optional<QString> triggerPhrases;
    std::optional<QString> parameters; // JSON as text
    std::optional<QString> executionPolicy;
    std::optional<QString> aggregatorDefinition; // JSON as text: an object whose "steps" lists the steps
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<bool> embedded;
    std::optional<QString> embeddedAt;
    std::optional<QString> updatedAt;
    VELMORA_RECORD(AiAggregatorEntity)
};

// A name that a step of a multi-step tool can use.
struct AiSubtoolEntity {
    std::optional<QString> name;
    std::optional<QString> kind;
    VELMORA_RECORD(AiSubtoolEntity)
};

// A rule the assistant follows, or (with a `presetCategory`) the merchant's choice among presets.
struct AiRuleEntity {
    std::optional<qint64> id;
    std::optional<qint64> channelTypeId;
    std::optional<qint64> merchantId;
    std::optional<QString> ruleText;
    std::optional<QString> presetCategory;
    std::optional<qint64> presetId;
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<QString> updatedAt;
    VELMORA_RECORD(AiRuleEntity)
};

// One ready-made rule of a category.
struct AiRulePresetEntity {
    std::optional<qint64> id;
    std::optional<QString> category;
    std::optional<QString> categoryDisplayName;
    std::optional<QString> displayName;
    std::optional<QString> ruleText;
    std::optional<QString> description;
    std::optional<qint64> displayOrder;
    VELMORA_RECORD(AiRulePresetEntity)
};

// The ready-made rules of one category.
struct AiRulePresetGroupEntity {
    std::optional<QString> category;
    std::optional<QString> categoryDisplayName;
    std::optional<QList<AiRulePresetEntity>> presets;
    VELMORA_RECORD(AiRulePresetGroupEntity)
};

// A term the assistant must know, in several languages.
struct AiReferenceEntity {
    std::optional<qint64> id;
    std::optional<qint64> channelTypeId;
    std::optional<qint64> merchantId;
    std::optional<QString> terms; // JSON as text: language code to term; read through termsMap()
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<QString> updatedAt;
    // `terms` as a map of language code to term, in the object's order; empty when `terms` is blank,
    // not JSON or not an object. Computed afresh at every call.
    [[nodiscard]] TextMap termsMap() const;
    VELMORA_RECORD(AiReferenceEntity)
};

// A language in which terms are written.
struct AiReferenceLanguageEntity {
    std::optional<QString> code;
    VELMORA_RECORD(AiReferenceLanguageEntity)
};

// One wording of a question with its answer.
struct AiQaEntity {
    std::optional<qint64> id;
    std::optional<qint64> channelTypeId;
    std::optional<qint64> merchantId;
    std::optional<qint64> groupId;
    std::optional<QString> question;
    std::optional<QString> answer;
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<bool> embedded;
    std::optional<QString> embeddedAt;
    std::optional<QString> updatedAt;
    VELMORA_RECORD(AiQaEntity)
};

// One question with all its wordings.
struct AiQaGroupEntity {
    std::optional<qint64> groupId;
    std::optional<qint64> displayOrder;
    std::optional<QList<AiQaEntity>> variants;
    VELMORA_RECORD(AiQaGroupEntity)
};

// The answer of every write of the AI console.
struct AiWriteResultEntity {
    std::optional<qint64> id;
    std::optional<qint64> groupId;
    std::optional<bool> cleared;
    VELMORA_RECORD(AiWriteResultEntity)
};

// A picture that a tool found while the assistant answered.
struct AiChatImageEntity {
    std::optional<QString> title;
    std::optional<QString> imageUrl;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> source;
    // The address to show as the thumbnail: `thumbnailUrl` when not empty, else `imageUrl`, else "".
    [[nodiscard]] QString preview() const;
    VELMORA_RECORD(AiChatImageEntity)
};

// One event of the streamed AI test chat; `type` names it and the other keys are filled as it needs.
struct AiChatEventEntity {
    std::optional<QString> type;
    std::optional<QString> text;
    std::optional<QString> message;
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<QString> tool;
    std::optional<QString> summary;
    std::optional<qint64> tokens;
    std::optional<QList<AiChatImageEntity>> images;
    std::optional<qint64> totalIn;
    std::optional<qint64> totalOut;
    std::optional<qint64> tokensIn;
    std::optional<qint64> tokensOut;
    std::optional<double> amount;
    std::optional<QString> currencyCode;
    std::optional<qint64> decimals;
    VELMORA_RECORD(AiChatEventEntity)
};

// One weekly time window of the auto-reply schedule.
struct AutoReplyHoursEntity {
    std::optional<qint64> dayOfWeek;   // 0 Sunday to 6 Saturday
    std::optional<qint64> startMinute; // minutes after midnight
    std::optional<qint64> endMinute;   // up to 1440; not after startMinute: runs past midnight
    VELMORA_RECORD(AutoReplyHoursEntity)
    friend bool operator==(const AutoReplyHoursEntity&, const AutoReplyHoursEntity&) = default;
};

// When the AI assistant answers WhatsApp chats by itself.
struct AutoReplyScheduleEntity {
    std::optional<qint64> scheduleMode; // 0 always, 1 only within hours
    std::optional<QString> timeZoneId;
    std::optional<qint64> humanPauseMinutes;
    std::optional<bool> adChatsAlwaysReply;
    std::optional<QList<AutoReplyHoursEntity>> hours;
    VELMORA_RECORD(AutoReplyScheduleEntity)
};

} // namespace velmora
