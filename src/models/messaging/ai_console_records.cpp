#include "models/messaging/ai_console_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(AiToolEntity, id, toolName, channelTypeId, merchantId, category, triggerDescription,
                    triggerPhrases, outputInstructions, parameters, processingInstructions, executionType,
                    targetService, endpoint, httpMethod, scope, paramMap, responseTemplate, displayOrder,
                    isActive, embedded, embeddedAt, updatedAt)

VELMORA_RECORD_IMPL(AiAggregatorEntity, id, toolName, channelTypeId, merchantId, category, triggerDescription,
                    triggerPhrases, parameters, executionPolicy, aggregatorDefinition, displayOrder, isActive,
                    embedded, embeddedAt, updatedAt)

VELMORA_RECORD_IMPL(AiSubtoolEntity, name, kind)

VELMORA_RECORD_IMPL(AiRuleEntity, id, channelTypeId, merchantId, ruleText, presetCategory, presetId,
                    displayOrder, isActive, updatedAt)

VELMORA_RECORD_IMPL(AiRulePresetEntity, id, category, categoryDisplayName, displayName, ruleText, description,
                    displayOrder)

VELMORA_RECORD_IMPL(AiRulePresetGroupEntity, category, categoryDisplayName, presets)

VELMORA_RECORD_IMPL(AiReferenceEntity, id, channelTypeId, merchantId, terms, displayOrder, isActive,
                    updatedAt)

VELMORA_RECORD_IMPL(AiReferenceLanguageEntity, code)

VELMORA_RECORD_IMPL(AiQaEntity, id, channelTypeId, merchantId, groupId, question, answer, displayOrder,
                    isActive, embedded, embeddedAt, updatedAt)

VELMORA_RECORD_IMPL(AiQaGroupEntity, groupId, displayOrder, variants)

VELMORA_RECORD_IMPL(AiWriteResultEntity, id, groupId, cleared)

VELMORA_RECORD_IMPL(AiChatImageEntity, title, imageUrl, thumbnailUrl, source)

VELMORA_RECORD_IMPL(AiChatEventEntity, type, text, message, code, name, tool, summary, tokens, images,
                    totalIn, totalOut, tokensIn, tokensOut, amount, currencyCode, decimals)

VELMORA_RECORD_IMPL(AutoReplyHoursEntity, dayOfWeek, startMinute, endMinute)

VELMORA_RECORD_IMPL(AutoReplyScheduleEntity, scheduleMode, timeZoneId, humanPauseMinutes, adChatsAlwaysReply,
                    hours)

TextMap AiReferenceEntity::termsMap() const {
    TextMap map;
    if (!terms || terms->trimmed().isEmpty()) return map;
    const Json decoded = parseJson(std::string_view(terms->toStdString()));
    if (decoded.is_discarded() || !decoded.is_object()) return map;
    for (const auto& [language, term] : decoded.items()) {
        if (term.is_null())
            map.insert(toQString(language), QString());
        else if (term.is_string())
            map.insert(toQString(language), toQString(term.get_ref<const std::string&>()));
        else
            map.insert(toQString(language), toQString(textForm(term)));
    }
    return map;
}

QString AiChatImageEntity::preview() const {
    if (thumbnailUrl && !thumbnailUrl->isEmpty()) return *thumbnailUrl;
    return imageUrl.value_or(QString());
}

} // namespace velmora
