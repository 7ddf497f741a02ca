#include "models/commerce/supply_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(SupplierEntity, field("id", &SupplierEntity::id),
                    field("supplierName", &SupplierEntity::supplierName),
                    field("vatNumber", &SupplierEntity::vatNumber),
                    field("contactNumber", &SupplierEntity::contactNumber),
                    field("email", &SupplierEntity::email))

VELMORA_RECORD_IMPL(SupplyOrderItemEntity, field("id", &SupplyOrderItemEntity::id),
                    field("productID", &SupplyOrderItemEntity::productID),
                    field("product", &SupplyOrderItemEntity::product),
                    field("supplyOrderID", &SupplyOrderItemEntity::supplyOrderID),
                    field("qty", &SupplyOrderItemEntity::qty),
                    field("costPrice", &SupplyOrderItemEntity::costPrice),
                    field("costTaxPercentage", &SupplyOrderItemEntity::costTaxPercentage),
                    field("discount", &SupplyOrderItemEntity::discount),
                    field("inventoryTagID", &SupplyOrderItemEntity::inventoryTagID))

VELMORA_RECORD_IMPL(SupplyOrderItemAdjustmentEntity, field("id", &SupplyOrderItemAdjustmentEntity::id),
                    field("supplyOrderAdjustmentID",
                          &SupplyOrderItemAdjustmentEntity::supplyOrderAdjustmentID),
                    field("supplyOrderItemID", &SupplyOrderItemAdjustmentEntity::supplyOrderItemID),
                    field("originalQty", &SupplyOrderItemAdjustmentEntity::originalQty),
                    field("adjustedQty", &SupplyOrderItemAdjustmentEntity::adjustedQty),
                    field("originalPrice", &SupplyOrderItemAdjustmentEntity::originalPrice),
                    field("adjustedPrice", &SupplyOrderItemAdjustmentEntity::adjustedPrice),
                    field("originalTaxPercentage", &SupplyOrderItemAdjustmentEntity::originalTaxPercentage),
                    field("adjustedTaxPercentage", &SupplyOrderItemAdjustmentEntity::adjustedTaxPercentage),
                    field("productID", &SupplyOrderItemAdjustmentEntity::productID),
                    field("productNameEn", &SupplyOrderItemAdjustmentEntity::productNameEn),
                    field("productNameAr", &SupplyOrderItemAdjustmentEntity::productNameAr))

VELMORA_RECORD_IMPL(SupplyOrderAdjustmentEntity, field("id", &SupplyOrderAdjustmentEntity::id),
                    field("supplyOrderID", &SupplyOrderAdjustmentEntity::supplyOrderID),
                    field("adjustmentDate", &SupplyOrderAdjustmentEntity::adjustmentDate),
                    field("typeID", &SupplyOrderAdjustmentEntity::typeID),
                    field("addedByID", &SupplyOrderAdjustmentEntity::addedByID),
                    field("addedBy", &SupplyOrderAdjustmentEntity::addedBy),
                    field("originalSupplierID", &SupplyOrderAdjustmentEntity::originalSupplierID),
                    field("adjustedSupplierID", &SupplyOrderAdjustmentEntity::adjustedSupplierID),
                    field("originalSupplierName", &SupplyOrderAdjustmentEntity::originalSupplierName),
                    field("adjustedSupplierName", &SupplyOrderAdjustmentEntity::adjustedSupplierName),
                    field("originalSupplyOrderDate", &SupplyOrderAdjustmentEntity::originalSupplyOrderDate),
                    field("adjustedSupplyOrderDate", &SupplyOrderAdjustmentEntity::adjustedSupplyOrderDate),
                    field("addedByComment", &SupplyOrderAdjustmentEntity::addedByComment),
                    field("itemAdjustments", &SupplyOrderAdjustmentEntity::itemAdjustments))

VELMORA_RECORD_IMPL(
    SupplyOrderEntity, field("id", &SupplyOrderEntity::id),
    field("supplierID", &SupplyOrderEntity::supplierID),
    field("inventoryID", &SupplyOrderEntity::inventoryID), field("inventory", &SupplyOrderEntity::inventory),
    field("supplier", &SupplyOrderEntity::supplier), field("supplyDate", &SupplyOrderEntity::supplyDate),
    field("invoiceNo", &SupplyOrderEntity::invoiceNo),
    field("invoicePhotoURLString", &SupplyOrderEntity::invoicePhotoURLString),
    field("deliveryFee", &SupplyOrderEntity::deliveryFee),
    field("orderLevelTax", &SupplyOrderEntity::orderLevelTax),
    field("orderLevelTaxPercentage", &SupplyOrderEntity::orderLevelTaxPercentage),
    field("items", &SupplyOrderEntity::items), field("statusID", &SupplyOrderEntity::statusID),
    field("postedDate", &SupplyOrderEntity::postedDate), field("postedByID", &SupplyOrderEntity::postedByID),
    field("postedBy", &SupplyOrderEntity::postedBy), field("adjustments", &SupplyOrderEntity::adjustments))

VELMORA_RECORD_IMPL(AmountTaxEntity, field("amount", &AmountTaxEntity::amount),
                    field("tax", &AmountTaxEntity::tax), field("total", &AmountTaxEntity::total))

QString enumText(SupplyOrderStatusEnum member) {
    return member == SupplyOrderStatusEnum::draft ? QStringLiteral("SupplyOrderStatusEnum.draft")
                                                  : QStringLiteral("SupplyOrderStatusEnum.posted");
}

QString enumText(SupplyOrderAdjustmentTypeEnum member) {
    return member == SupplyOrderAdjustmentTypeEnum::edit
               ? QStringLiteral("SupplyOrderAdjustmentTypeEnum.edit")
               : QStringLiteral("SupplyOrderAdjustmentTypeEnum.delete");
}

SupplyOrderStatusEnum supplyOrderStatusFromValue(std::optional<qint64> statusID) {
    return statusID == 1 ? SupplyOrderStatusEnum::draft : SupplyOrderStatusEnum::posted;
}

SupplyOrderAdjustmentTypeEnum supplyOrderAdjustmentTypeFromValue(std::optional<qint64> typeID) {
    return typeID == 2 ? SupplyOrderAdjustmentTypeEnum::delete_ : SupplyOrderAdjustmentTypeEnum::edit;
}

} // namespace velmora
