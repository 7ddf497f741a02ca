#include "models/registry.h"

#include "models/commerce/cart_recovery_records.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/form_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/option_specification_records.h"
#include "models/commerce/order_line_records.h"
#include "models/commerce/order_records.h"
#include "models/commerce/order_state_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/shipping_records.h"
#include "models/commerce/store_rating_records.h"
#include "models/commerce/supply_records.h"
#include "models/commerce/variant_records.h"

namespace velmora::models {

// Registry order. Conversions find a record by its name, so the order changes no result.
void registerCommerceRecords(JsonConvertClassCollection& registry) {
    registry.add<AddressEntity>();
    registry.add<AmountTaxEntity>();
    registry.add<CompanyBranchEntity>();
    registry.add<BrandEntity>();
    registry.add<AbandonedCartsResponseEntity>();
    registry.add<AbandonedCartRowEntity>();
    registry.add<CartRecoveryAnalyticsEntity>();
    registry.add<CartRecoveryScriptStatEntity>();
    registry.add<CartRecoveryConfigEntity>();
    registry.add<CartRecoveryScriptEntity>();
    registry.add<CartRecoveryStepEntity>();
    registry.add<CouponDiscountEntity>();
    registry.add<CityCoverageSourceEntity>();
    registry.add<CityCoverageCarrierEntity>();
    registry.add<CityCoverageCityEntity>();
    registry.add<CityCoverageEntity>();
    registry.add<CityEntity>();
    registry.add<ClassificationEntity>();
    registry.add<CountryEntity>();
    registry.add<CustomerEntity>();
    registry.add<AramexAvailableAccountEntity>();
    registry.add<AramexDeliveryAccountEntity>();
    registry.add<AramexPriceCalculateEntity>();
    registry.add<AramexPriceCalculateRequestEntity>();
    registry.add<AramexShipmentEntity>();
    registry.add<DeliveryCompanyEntity>();
    registry.add<DeliveryOrderEntity>();
    registry.add<MerchantDeliveryCompanyEntity>();
    registry.add<DigitalCountriesSettingEntity>();
    registry.add<ConfiguredDiscountEntity>();
    registry.add<DiscountTypeEntity>();
    registry.add<GatewayMeanEntity>();
    registry.add<ProductsDiscountsEntity>();
    registry.add<FormDataTypeEntity>();
    registry.add<FormEntity>();
    registry.add<FormFillingEntity>();
    registry.add<FormFillingItemEntity>();
    registry.add<FormItemEntity>();
    registry.add<InventoryEntity>();
    registry.add<InventoryQTYsEntity>();
    registry.add<MediaEntity>();
    registry.add<AttachmentEntity>();
    registry.add<InvoiceEntity>();
    registry.add<OrderCompanyEntity>();
    registry.add<OrderCountEntity>();
    registry.add<OrderEntity>();
    registry.add<OrderItemEntity>();
    registry.add<OrderItemInventoryEntity>();
    registry.add<OrderItemModelEntity>();
    registry.add<OrderStateEntity>();
    registry.add<OrderStateLogEntity>();
    registry.add<PaymentEntity>();
    registry.add<PaymentStatusEntity>();
    registry.add<ReturnOrderCreateEntity>();
    registry.add<ReturnOrderEntity>();
    registry.add<ReturnOrderItemEntity>();
    registry.add<ReturnPaymentEntity>();
    registry.add<OrderRatingInfoEntity>();
    registry.add<PosEntity>();
    registry.add<ProductOptionEntity>();
    registry.add<ProductOptionPhotoEntity>();
    registry.add<ProductOptionValueEntity>();
    registry.add<SelectedOptionEntity>();
    registry.add<DigitalBookEntity>();
    registry.add<DigitalFileEntity>();
    registry.add<ProductEntity>();
    registry.add<ProductTypeEntity>();
    registry.add<ShippingCartItemEntity>();
    registry.add<ShippingConditionEntity>();
    registry.add<ShippingConditionValueEntity>();
    registry.add<ShippingCountryEntity>();
    registry.add<ShippingOptionEntity>();
    registry.add<ShippingOverrideEntity>();
    registry.add<ShippingPriceResultEntity>();
    registry.add<ShippingTraceEntryEntity>();
    registry.add<ProductSpecificationsEntity>();
    registry.add<SpecificationEntity>();
    registry.add<SpecificationOptionEntity>();
    registry.add<SpecificationValueEntity>();
    registry.add<StoreRatingEntity>();
    registry.add<StoreRatingListEntity>();
    registry.add<StoreRatingSettingsEntity>();
    registry.add<StoreRatingSummaryEntity>();
    registry.add<SupplierEntity>();
    registry.add<SupplyOrderAdjustmentEntity>();
    registry.add<SupplyOrderEntity>();
    registry.add<SupplyOrderItemAdjustmentEntity>();
    registry.add<SupplyOrderItemEntity>();
    registry.add<TagEntity>();
    registry.add<TransactionEntity>();
    registry.add<TransactionItemEntity>();
    registry.add<TransactionTypeEntity>();
    registry.add<TransferEntity>();
    registry.add<TransferItemEntity>();
    registry.add<TransferStateEntity>();
    registry.add<UserEntity>();
    registry.add<FullVariantEntity>();
    registry.add<InventoryQuantityConflictEntity>();
    registry.add<VariantCollectionEntity>();
    registry.add<VariantEntity>();
    registry.add<VariantAttributeEntity>();
    registry.add<VariantGroupEntity>();
    registry.add<AramexDeliveryStatusEntity>();
}

} // namespace velmora::models
