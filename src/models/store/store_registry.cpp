#include "models/store/account_records.h"
#include "models/store/addition_records.h"
#include "models/store/bank_account_records.h"
#include "models/store/company_records.h"
#include "models/store/dashboard_start_records.h"
#include "models/store/display_currency_records.h"
#include "models/store/homepage_records.h"
#include "models/store/merchant_theme_records.h"
#include "models/store/messaging_plan_records.h"
#include "models/store/notification_records.h"
#include "models/store/payment_records.h"
#include "models/store/seo_records.h"
#include "models/store/subscription_records.h"
#include "models/store/team_records.h"
#include "models/store/theming_records.h"
#include "models/store/theming_tool_model.h"
#include "models/store/token_entity.h"
#include "models/store/wallet_records.h"
#include "models/registry.h"

namespace velmora::models {

void registerStoreRecords(JsonConvertClassCollection& registry) {
    registry.add<AdminEntity>();
    registry.add<AdvertiseEntity>();
    registry.add<AdvertiseItemEntity>();
    registry.add<AppVersionEntity>();
    registry.add<BugLogEntity>();
    registry.add<CompanyEntity>();
    registry.add<CurrencyEntity>();
    registry.add<DashNotificationEntity>();
    registry.add<DisplayCurrencyPreviewEntity>();
    registry.add<DisplayCurrencySettingEntity>();
    registry.add<DisplayCurrencySettingsEntity>();
    registry.add<DomainRegistrationEntity>();
    registry.add<FullNotificationEntity>();
    registry.add<HomepageComponentEntity>();
    registry.add<HomepageEntity>();
    registry.add<MenuListEntity>();
    registry.add<MerchantEntity>();
    registry.add<MerchantIdentityRequestEntity>();
    registry.add<MerchantRegisterRequestEntity>();
    registry.add<MessagingMonthlyTotalEntity>();
    registry.add<MessagingPlanCardEntity>();
    registry.add<MessagingPlanFeatureEntity>();
    registry.add<MessagingPlanTierEntity>();
    registry.add<MessagingSubscriptionPageEntity>();
    registry.add<WhatsAppDowngradePreviewEntity>();
    registry.add<WhatsAppMyPlanEntity>();
    registry.add<MinMaxAppversionsEntity>();
    registry.add<NavbarElementEntity>();
    registry.add<PageEntity>();
    registry.add<PaymentGatewayEntity>();
    registry.add<BankAccountEntity>();
    registry.add<BankCopyLineEntity>();
    registry.add<BankAccountsEntity>();
    registry.add<GetwayMeanEntity>();
    registry.add<MerchantPaymentGetwayEntity>();
    registry.add<MerchantPaymentMeanEntity>();
    registry.add<CodCountryFeeEntity>();
    registry.add<MerchantPaymentMeanPaymentMean>();
    registry.add<EncryptedEntity>();
    registry.add<PaymentMeanEntity>();
    registry.add<SavedPaymentMethodEntity>();
    registry.add<SeoHealthEntity>();
    registry.add<SeoItemEntity>();
    registry.add<SeoItemListEntity>();
    registry.add<SeoSettingsEntity>();
    registry.add<DashboardStartEntity>();
    registry.add<DashboardStartPartEntity>();
    registry.add<SetupBlockedEntity>();
    registry.add<SetupRequirementEntity>();
    registry.add<SetupStatusEntity>();
    registry.add<StatisticsEntity>();
    registry.add<StatisticsItemEntity>();
    registry.add<StoreChecklistEntity>();
    registry.add<StoreChecklistItemEntity>();
    registry.add<AdditionsEntity>();
    registry.add<AdditionEntity>();
    registry.add<AdditionsQuoteEntity>();
    registry.add<AdditionLineEntity>();
    registry.add<AdditionShortageEntity>();
    registry.add<AdditionLimitEntity>();
    registry.add<MerchantSubscriptionEntity>();
    registry.add<NewSubscriptionPriceEntity>();
    registry.add<SubscriptionBillingEntity>();
    registry.add<SubscriptionPlanCountryPriceEntity>();
    registry.add<SubscriptionPlanEntity>();
    registry.add<SubscriptionTotalEntity>();
    registry.add<InviteInfoEntity>();
    registry.add<MyAccountEntity>();
    registry.add<MyPermissionsEntity>();
    registry.add<PermissionAreaEntity>();
    registry.add<RoleAreaEntity>();
    registry.add<RoleEntity>();
    registry.add<SeatUsageEntity>();
    registry.add<ServiceSeatsEntity>();
    registry.add<TeamMemberEntity>();
    registry.add<MerchantSectionThemeEntity>();
    registry.add<MerchantThemeEntity>();
    registry.add<ThemingUpdateEntityStyle>();
    registry.add<ThemingUpdateEntityParameter>();
    registry.add<TableValuesEntity>();
    registry.add<ThemingEntity>();
    registry.add<ThemingSectionEntity>();
    registry.add<ThemingStyleWithSectionsEntity>();
    registry.add<ThemingToolModel>();
    registry.add<DropDownThemingToolModel>();
    registry.add<WalletEntity>();
    registry.add<WalletTransactionEntity>();
    registry.add<TokenEntity>();
}

} // namespace velmora::models
