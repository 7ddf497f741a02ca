#pragma once

// The store's subscription to the platform: plans with their prices per country, the quote for a
// change of plan, the current subscription and its billing. Dates stay the ISO-8601 texts the server sends.

#include "core/record.h"
#include "models/store/addition_records.h"

namespace velmora {

// The plan's prices in one country, in the currency of "currencyId".
struct SubscriptionPlanCountryPriceEntity {
    std::optional<qint64> id;
    std::optional<qint64> subscriptionPlanId;
    std::optional<QString> countryCode;
    std::optional<qint64> currencyId;
    std::optional<double> monthlyPrice;
    std::optional<double> yearlyPrice;
    std::optional<double> yearlyCashback;
    std::optional<double> orderPlatformFee;
    std::optional<double> starterCredit;
    VELMORA_RECORD(SubscriptionPlanCountryPriceEntity)
};

// One plan on sale. Each "support..." flag says whether the plan includes that feature.
struct SubscriptionPlanEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> colorHex;
    std::optional<qint64> level;
    std::optional<QString> localizedName;
    std::optional<QList<SubscriptionPlanCountryPriceEntity>> countryPrices;
    std::optional<qint64> allowedInventories;
    std::optional<qint64> allowedBranches;
    std::optional<qint64> allowedPOSs;
    std::optional<qint64> allowedAdmins;
    std::optional<qint64> maxMonthlyOrders;
    std::optional<bool> supportClassifications;
    std::optional<bool> supportInventoryTransactions;
    std::optional<bool> supportInventoryTransfers;
    std::optional<bool> supportSupplyOrders;
    std::optional<bool> supportVariants;
    std::optional<bool> supportDiscounts;
    std::optional<bool> supportTags;
    std::optional<bool> supportPageStructure;
    std::optional<bool> supportBrands;
    std::optional<qint64> linkedProductID;
    std::optional<bool> supportTheming;
    std::optional<bool> supportWhatsappOTP;
    std::optional<bool> supportSEO;
    std::optional<bool> supportVat;
    std::optional<bool> supportInvoices;
    std::optional<bool> supportMultipleProductMedia;
    std::optional<bool> supportExportImport;
    std::optional<bool> supportCustomersList;
    std::optional<bool> supportPaymentGateways;
    std::optional<bool> supportDigitalProducts;
    std::optional<bool> supportRichDescriptionHtml;
    std::optional<bool> supportDelivery;
    std::optional<bool> supportFullDomain;
    std::optional<bool> supportAdvancedDiscounts;
    std::optional<bool> supportMarketing;
    std::optional<bool> supportAdvancedDelivery;
    std::optional<bool> supportDiscountConditions;
    std::optional<bool> supportMultipleCurrencies;
    std::optional<bool> supportRatings;

    // "nameEn" when the interface locale is exactly "en", else "nameAr"; no fall-back to the other language.
    [[nodiscard]] std::optional<QString> displayName() const;
    VELMORA_RECORD(SubscriptionPlanEntity)
};

// The store's current subscription. "order" is carried as received.
struct MerchantSubscriptionEntity {
    std::optional<qint64> currentSubscriptionPlanID;
    std::optional<SubscriptionPlanEntity> currentSubscriptionPlan;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> comments;
    std::optional<qint64> orderID;
    std::optional<Json> order;
    std::optional<qint64> creditTransactionID;
    std::optional<qint64> platformID;
    std::optional<bool> cashbackEligible;
    std::optional<QList<AdditionLimitEntity>> additions;
    std::optional<qint64> ordersThisMonth;
    std::optional<qint64> ordersWaitingToConfirm;
    VELMORA_RECORD(MerchantSubscriptionEntity)
};

// The quote for moving the store to a plan for a period; the amount to pay is price minus discount.
struct NewSubscriptionPriceEntity {
    std::optional<double> price;
    std::optional<double> discount;
    std::optional<double> cashback;
    std::optional<qint64> currencyId;
    std::optional<QStringList> requirements;
    std::optional<QList<AdditionLineEntity>> additions;
    std::optional<double> walletAvailable;
    std::optional<QString> walletCurrencyCode;
    std::optional<qint64> walletCurrencyDecimals;
    std::optional<bool> walletCanPay;
    VELMORA_RECORD(NewSubscriptionPriceEntity)
};

// The bill of one period: the base fee plus the add-on lines.
struct SubscriptionTotalEntity {
    std::optional<qint64> planId;
    std::optional<qint64> periodId;
    std::optional<double> baseFee;
    std::optional<QList<AdditionLineEntity>> additions;
    std::optional<double> total;
    std::optional<qint64> currencyId;
    std::optional<QString> currencyCode;
    std::optional<qint64> currencyDecimals;
    VELMORA_RECORD(SubscriptionTotalEntity)
};

// How the subscription is billed and renewed.
struct SubscriptionBillingEntity {
    std::optional<bool> allowWalletAutoRenew;
    std::optional<SubscriptionTotalEntity> total;
    std::optional<double> walletBalance;
    std::optional<double> walletReservedBalance;
    std::optional<QString> walletCurrencyCode;
    std::optional<qint64> walletCurrencyDecimals;
    std::optional<bool> walletCoversRenewal;
    std::optional<QStringList> missingDetails;
    VELMORA_RECORD(SubscriptionBillingEntity)
};

} // namespace velmora
