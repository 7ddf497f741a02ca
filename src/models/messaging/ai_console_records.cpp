#include "models/messaging/ai_console_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(AiToolEntity,
    field("id", &AiToolEntity::id),
    field("toolName", &AiToolEntity::toolName),
    field("channelTypeId", &AiToolEntity::channelTypeId),
    field("merchantId", &AiToolEntity::merchantId),
    field("category", &AiToolEntity::category),
    field("triggerDescription", &AiToolEntity::triggerDescription),
    field("triggerPhrases", &AiToolEntity::triggerPhrases),
    field("outputInstructions", &AiToolEntity::outputInstructions),
    field("parameters", &AiToolEntity::parameters),
    field("processingInstructions", &AiToolEntity::processingInstructions),
    field("executionType", &AiToolEntity::executionType),
    field("targetService", &AiToolEntity::targetService),
    field("endpoint", &AiToolEntity::endpoint),
    field("httpMethod", &AiToolEntity::httpMethod),
    field("scope", &AiToolEntity::scope),
    field("paramMap", &AiToolEntity::paramMap),
    field("responseTemplate", &AiToolEntity::responseTemplate),
    field("displayOrder", &AiToolEntity::displayOrder),
    field("isActive", &AiToolEntity::isActive),
    field("embedded", &AiToolEntity::embedded),
    field("embeddedAt", &AiToolEntity::embeddedAt),
    field("updatedAt", &AiToolEntity::updatedAt))

VELMORA_RECORD_IMPL(AiAggregatorEntity,
    field("id", &AiAggregatorEntity::id),
    field("toolName", &AiAggregatorEntity::toolName),
    field("channelTypeId", &AiAggregatorEntity::channelTypeId),
    field("merchantId", &AiAggregatorEntity::merchantId),
    field("category", &AiAggregatorEntity::category),
    field("triggerDescription", &AiAggregatorEntity::triggerDescription),
    field("triggerPhrases", &AiAggregatorEntity::triggerPhrases),
    field("parameters", &AiAggregatorEntity::parameters),
    field("executionPolicy", &AiAggregatorEntity::executionPolicy),
    field("aggregatorDefinition", &AiAggregatorEntity::aggregatorDefinition),
    field("displayOrder", &AiAggregatorEntity::displayOrder),
    field("isActive", &AiAggregatorEntity::isActive),
    field("embedded", &AiAggregatorEntity::embedded),
    field("embeddedAt", &AiAggregatorEntity::embeddedAt),
    field("updatedAt", &AiAggregatorEntity::updatedAt))

VELMORA_RECORD_IMPL(AiSubtoolEntity,
    field("name", &AiSubtoolEntity::name),
    field("kind", &AiSubtoolEntity::kind))

VELMORA_RECORD_IMPL(AiRuleEntity,
    field("id", &AiRuleEntity::id),
    field("channelTypeId", &AiRuleEntity::channelTypeId),
    field("merchantId", &AiRuleEntity::merchantId),
    field("ruleText", &AiRuleEntity::ruleText),
    field("presetCategory", &AiRuleEntity::presetCategory),
    field("presetId", &AiRuleEntity::presetId),
    field("displayOrder", &AiRuleEntity::displayOrder),
    field("isActive", &AiRuleEntity::isActive),
    field("updatedAt", &AiRuleEntity::updatedAt))

VELMORA_RECORD_IMPL(AiRulePresetEntity,
    field("id", &AiRulePresetEntity::id),
    field("category", &AiRulePresetEntity::category),
    field("categoryDisplayName", &AiRulePresetEntity::categoryDisplayName),
    field("displayName", &AiRulePresetEntity::displayName),
    field("ruleText", &AiRulePresetEntity::ruleText),
    field("description", &AiRulePresetEntity::description),
    field("displayOrder", &AiRulePresetEntity::displayOrder))

VELMORA_RECORD_IMPL(AiRulePresetGroupEntity,
    field("category", &AiRulePresetGroupEntity::category),
    field("categoryDisplayName", &AiRulePresetGroupEntity::categoryDisplayName),
    field("presets", &AiRulePresetGroupEntity::presets))

VELMORA_RECORD_IMPL(AiReferenceEntity,
    field("id", &AiReferenceEntity::id),
    field("channelTypeId", &AiReferenceEntity::channelTypeId),
    field("merchantId", &AiReferenceEntity::merchantId),
    field("terms", &AiReferenceEntity::terms),
    field("displayOrder", &AiReferenceEntity::displayOrder),
    field("isActive", &AiReferenceEntity::isActive),
    field("updatedAt", &AiReferenceEntity::updatedAt))

VELMORA_RECORD_IMPL(AiReferenceLanguageEntity,
    field("code", &AiReferenceLanguageEntity::code))

VELMORA_RECORD_IMPL(AiQaEntity,
    field("id", &AiQaEntity::id),
    field("channelTypeId", &AiQaEntity::channelTypeId),
    field("merchantId", &AiQaEntity::merchantId),
    field("groupId", &AiQaEntity::groupId),
    field("question", &AiQaEntity::question),
    field("answer", &AiQaEntity::answer),
    field("displayOrder", &AiQaEntity::displayOrder),
    field("isActive", &AiQaEntity::isActive),
    field("embedded", &AiQaEntity::embedded),
    field("embeddedAt", &AiQaEntity::embeddedAt),
    field("updatedAt", &AiQaEntity::updatedAt))

VELMORA_RECORD_IMPL(AiQaGroupEntity,
    field("groupId", &AiQaGroupEntity::groupId),
    field("displayOrder", &AiQaGroupEntity::displayOrder),
    field("variants", &AiQaGroupEntity::variants))

VELMORA_RECORD_IMPL(AiWriteResultEntity,
    field("id", &AiWriteResultEntity::id),
    field("groupId", &AiWriteResultEntity::groupId),
    field("cleared", &AiWriteResultEntity::cleared))

VELMORA_RECORD_IMPL(AiChatImageEntity,
    field("title", &AiChatImageEntity::title),
    field("imageUrl", &AiChatImageEntity::imageUrl),
    field("thumbnailUrl", &AiChatImageEntity::thumbnailUrl),
    field("source", &AiChatImageEntity::source))

VELMORA_RECORD_IMPL(AiChatEventEntity,
    field("type", &AiChatEventEntity::type),
    field("text", &AiChatEventEntity::text),
    field("message", &AiChatEventEntity::message),
    field("code", &AiChatEventEntity::code),
    field("name", &AiChatEventEntity::name),
    field("tool", &AiChatEventEntity::tool),
    field("summary", &AiChatEventEntity::summary),
    field("tokens", &AiChatEventEntity::tokens),
    field("images", &AiChatEventEntity::images),
    field("totalIn", &AiChatEventEntity::totalIn),
    field("totalOut", &AiChatEventEntity::totalOut),
    field("tokensIn", &AiChatEventEntity::tokensIn),
    field("tokensOut", &AiChatEventEntity::tokensOut),
    field("amount", &AiChatEventEntity::amount),
    field("currencyCode", &AiChatEventEntity::currencyCode),
    field("decimals", &AiChatEventEntity::decimals))

VELMORA_RECORD_IMPL(AutoReplyHoursEntity,
    field("dayOfWeek", &AutoReplyHoursEntity::dayOfWeek),
    field("startMinute", &AutoReplyHoursEntity::startMinute),
    field("endMinute", &AutoReplyHoursEntity::endMinute))

VELMORA_RECORD_IMPL(AutoReplyScheduleEntity,
    field("scheduleMode", &AutoReplyScheduleEntity::scheduleMode),
    field("timeZoneId", &AutoReplyScheduleEntity::timeZoneId),
    field("humanPauseMinutes", &AutoReplyScheduleEntity::humanPauseMinutes),
    field("adChatsAlwaysReply", &AutoReplyScheduleEntity::adChatsAlwaysReply),
    field("hours", &AutoReplyScheduleEntity::hours))

TextMap AiReferenceEntity::termsMap() const {
    TextMap map;
    if (!terms || terms->trimmed().isEmpty()) return map;
    const Json decoded = parseJson(std::string_view(terms->toStdString()));
    if (decoded.is_discarded() || !decoded.is_object()) return map;
    for (const auto& [language, term] : decoded.items()) {
        if (term.is_null()) map.insert(toQString(language), QString());
        else if (term.is_string()) map.insert(toQString(language), toQString(term.get_ref<const std::string&>()));
        else map.insert(toQString(language), toQString(textForm(term)));
    }
    return map;
}

QString AiChatImageEntity::preview() const {
    if (thumbnailUrl && !thumbnailUrl->isEmpty()) return *thumbnailUrl;
    return imageUrl.value_or(QString());
}

} // namespace velmora
