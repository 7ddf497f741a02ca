#include "models/registry.h"

#include "models/commerce/customer_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/option_specification_records.h"
#include "models/commerce/product_records.h"

namespace velmora::models {

// Registry order. Conversions find a record by its name, so the order changes no result.
void registerCommerceRecords(JsonConvertClassCollection& registry) {
    registry.add<AddressEntity>();
    registry.add<BrandEntity>();
    registry.add<CityEntity>();
    registry.add<ClassificationEntity>();
    registry.add<CountryEntity>();
    registry.add<CustomerEntity>();
    registry.add<ConfiguredDiscountEntity>();
    registry.add<DiscountTypeEntity>();
    registry.add<GatewayMeanEntity>();
    registry.add<ProductsDiscountsEntity>();
    registry.add<InventoryQTYsEntity>();
    registry.add<MediaEntity>();
    registry.add<OrderCompanyEntity>();
    registry.add<ProductOptionEntity>();
    registry.add<ProductOptionPhotoEntity>();
    registry.add<ProductOptionValueEntity>();
    registry.add<SelectedOptionEntity>();
    registry.add<DigitalBookEntity>();
    registry.add<DigitalFileEntity>();
    registry.add<ProductEntity>();
    registry.add<ProductTypeEntity>();
    registry.add<ProductSpecificationsEntity>();
    registry.add<SpecificationEntity>();
    registry.add<SpecificationOptionEntity>();
    registry.add<SpecificationValueEntity>();
    registry.add<TagEntity>();
    registry.add<UserEntity>();
}

} // namespace velmora::models
