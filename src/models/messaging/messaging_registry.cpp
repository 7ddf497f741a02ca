#include "models/registry.h"

#include "models/messaging/business_number_records.h"
#include "models/messaging/template_records.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/messaging/inbox_records.h"
#include "models/messaging/contact_records.h"
#include "models/messaging/broadcast_records.h"
#include "models/messaging/sales_stage_records.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/launched_ad_records.h"
#include "models/messaging/ai_console_records.h"

namespace velmora::models {

void registerMessagingRecords(JsonConvertClassCollection& registry) {
    registry.add<AiAggregatorEntity>();
    registry.add<AiChatEventEntity>();
    registry.add<AiChatImageEntity>();
    registry.add<AiQaEntity>();
    registry.add<AiQaGroupEntity>();
    registry.add<AiReferenceEntity>();
    registry.add<AiReferenceLanguageEntity>();
    registry.add<AiRuleEntity>();
    registry.add<AiRulePresetEntity>();
    registry.add<AiRulePresetGroupEntity>();
    registry.add<AiSubtoolEntity>();
    registry.add<AiToolEntity>();
    registry.add<AiWriteResultEntity>();
    registry.add<AdAccountCheckEntity>();
    registry.add<AdAudienceEstimateEntity>();
    registry.add<AdCardEntity>();
    registry.add<AdCarouselCopyEntity>();
    registry.add<AdCopyVersionEntity>();
    registry.add<AdLocationEntity>();
    registry.add<AdOccasionEntity>();
    registry.add<AdPictureReadingEntity>();
    registry.add<AdTextVersionEntity>();
    registry.add<AdsAssetEntity>();
    registry.add<AdsConnectionEntity>();
    registry.add<AutoReplyHoursEntity>();
    registry.add<AutoReplyScheduleEntity>();
    registry.add<BroadcastCreatedEntity>();
    registry.add<BroadcastDetailEntity>();
    registry.add<BroadcastPreviewCountryEntity>();
    registry.add<BroadcastPreviewEntity>();
    registry.add<BroadcastQuoteCountryEntity>();
    registry.add<BroadcastRecipientEntity>();
    registry.add<BroadcastSummaryEntity>();
    registry.add<ChatBoxPhoneOptionEntity>();
    registry.add<ChatBoxSettingsEntity>();
    registry.add<ChatBoxVisitorInfoEntity>();
    registry.add<ContactListResultEntity>();
    registry.add<ContactRowEntity>();
    registry.add<ConversationSalesStageEntity>();
    registry.add<EmbeddedSignupConfigEntity>();
    registry.add<ForwardResultItemEntity>();
    registry.add<ForwardResultEntity>();
    registry.add<ImportContactsResultEntity>();
    registry.add<InboxContactEntity>();
    registry.add<InboxConversationEntity>();
    registry.add<InboxMessageAdEntity>();
    registry.add<InboxMessageEntity>();
    registry.add<InboxSearchResultEntity>();
    registry.add<InboxTagEntity>();
    registry.add<LaunchedAdEntity>();
    registry.add<MarketingOptoutSettingsEntity>();
    registry.add<MerchantPageConnectionEntity>();
    registry.add<MerchantWhatsappNumberEntity>();
    registry.add<MetaConversionEventEntity>();
    registry.add<MetaReportingStatusEntity>();
    registry.add<OptedOutContactEntity>();
    registry.add<OptedOutPageEntity>();
    registry.add<OverviewTagStatsEntity>();
    registry.add<PlatformTemplateEntity>();
    registry.add<SalesFunnelEntity>();
    registry.add<SalesFunnelStepEntity>();
    registry.add<SalesStageAiTestEntity>();
    registry.add<SalesStageChangeEntity>();
    registry.add<SalesStageEntity>();
    registry.add<SalesStagePieEntity>();
    registry.add<SalesStagePieSliceEntity>();
    registry.add<SalesStagesEntity>();
    registry.add<SalesStuckChatEntity>();
    registry.add<WhatsappAdEntity>();
    registry.add<WhatsappAdTagCountEntity>();
    registry.add<WhatsappApiKeyCreatedEntity>();
    registry.add<WhatsappApiKeyEntity>();
    registry.add<WhatsappBusinessProfileEntity>();
    registry.add<WhatsappCustomerEntity>();
    registry.add<WhatsappMessageCostEntity>();
    registry.add<WhatsappMessageHistoryEntity>();
    registry.add<WhatsappMetaBusinessEntity>();
    registry.add<WhatsappMetaNumberEntity>();
    registry.add<WhatsappMetaStatusEntity>();
    registry.add<WhatsappReservedTemplateNameEntity>();
    registry.add<WhatsappResultTagEntity>();
    registry.add<WhatsappSentMessageCostEntity>();
    registry.add<WhatsappSlotEntity>();
    registry.add<WhatsappSlotBindings>();
    registry.add<WhatsappTemplateCategoryEntity>();
    registry.add<WhatsappTemplateEntity>();
    registry.add<WhatsappTemplateLanguageEntity>();
    registry.add<WhatsAppWebhookConfigEntity>();
}

} // namespace velmora::models
