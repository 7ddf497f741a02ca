#include "models/store/subscription_records.h"

#include "core/record_table.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(MerchantSubscriptionEntity, currentSubscriptionPlanID, currentSubscriptionPlan, startDate,
                    endDate, comments, orderID, order, creditTransactionID, platformID, cashbackEligible,
                    additions, ordersThisMonth, ordersWaitingToConfirm)

VELMORA_RECORD_IMPL(NewSubscriptionPriceEntity, price, discount, cashback, currencyId, requirements,
                    additions, walletAvailable, walletCurrencyCode, walletCurrencyDecimals, walletCanPay)

VELMORA_RECORD_IMPL(SubscriptionBillingEntity, allowWalletAutoRenew, total, walletBalance,
                    walletReservedBalance, walletCurrencyCode, walletCurrencyDecimals, walletCoversRenewal,
                    missingDetails)

VELMORA_RECORD_IMPL(SubscriptionPlanCountryPriceEntity, id, subscriptionPlanId, countryCode, currencyId,
                    monthlyPrice, yearlyPrice, yearlyCashback, orderPlatformFee, starterCredit)

VELMORA_RECORD_IMPL(SubscriptionPlanEntity, id, nameEn, nameAr, colorHex, level, localizedName, countryPrices,
                    allowedInventories, allowedBranches, allowedPOSs, allowedAdmins, maxMonthlyOrders,
                    supportClassifications, supportInventoryTransactions, supportInventoryTransfers,
                    supportSupplyOrders, supportVariants, supportDiscounts, supportTags, supportPageStructure,
                    supportBrands, linkedProductID, supportTheming, supportWhatsappOTP, supportSEO,
                    supportVat, supportInvoices, supportMultipleProductMedia, supportExportImport,
                    supportCustomersList, supportPaymentGateways, supportDigitalProducts,
                    supportRichDescriptionHtml, supportDelivery, supportFullDomain, supportAdvancedDiscounts,
                    supportMarketing, supportAdvancedDelivery, supportDiscountConditions,
                    supportMultipleCurrencies, supportRatings)

VELMORA_RECORD_IMPL(SubscriptionTotalEntity, planId, periodId, baseFee, additions, total, currencyId,
                    currencyCode, currencyDecimals)

std::optional<QString> SubscriptionPlanEntity::displayName() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr);
}

} // namespace velmora
