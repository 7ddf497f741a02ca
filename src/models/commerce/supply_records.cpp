#include "models/commerce/supply_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(SupplierEntity, id, supplierName, vatNumber, contactNumber, email)

VELMORA_RECORD_IMPL(SupplyOrderItemEntity, id, productID, product, supplyOrderID, qty, costPrice,
                    costTaxPercentage, discount, inventoryTagID)

VELMORA_RECORD_IMPL(SupplyOrderItemAdjustmentEntity, id, supplyOrderAdjustmentID, supplyOrderItemID,
                    originalQty, adjustedQty, originalPrice, adjustedPrice, originalTaxPercentage,
                    adjustedTaxPercentage, productID, productNameEn, productNameAr)

VELMORA_RECORD_IMPL(SupplyOrderAdjustmentEntity, id, supplyOrderID, adjustmentDate, typeID, addedByID,
                    addedBy, originalSupplierID, adjustedSupplierID, originalSupplierName,
                    adjustedSupplierName, originalSupplyOrderDate, adjustedSupplyOrderDate, addedByComment,
                    itemAdjustments)

VELMORA_RECORD_IMPL(SupplyOrderEntity, id, supplierID, inventoryID, inventory, supplier, supplyDate,
                    invoiceNo, invoicePhotoURLString, deliveryFee, orderLevelTax, orderLevelTaxPercentage,
                    items, statusID, postedDate, postedByID, postedBy, adjustments)

VELMORA_RECORD_IMPL(AmountTaxEntity, amount, tax, total)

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
