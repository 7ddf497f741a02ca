#pragma once

// Suppliers, supply orders with their lines and adjustments, and supply order totals.

#include "core/record.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"

namespace velmora {

// The states of a supply order; the value is the statusID the records carry and the "StatusID" filter.
enum class SupplyOrderStatusEnum : qint64 { draft = 1, posted = 2 };
// The kinds of a supply order adjustment; the value is the typeID the records carry.
enum class SupplyOrderAdjustmentTypeEnum : qint64 { edit = 1, delete_ = 2 };

[[nodiscard]] constexpr qint64 enumValue(SupplyOrderStatusEnum member) {
    return qint64(member);
}
[[nodiscard]] constexpr qint64 enumValue(SupplyOrderAdjustmentTypeEnum member) {
    return qint64(member);
}
// "SupplyOrderStatusEnum.draft", "SupplyOrderAdjustmentTypeEnum.delete", ...
[[nodiscard]] QString enumText(SupplyOrderStatusEnum member);
[[nodiscard]] QString enumText(SupplyOrderAdjustmentTypeEnum member);
// Only 1 is a draft; any other status, or none, counts as posted.
[[nodiscard]] SupplyOrderStatusEnum supplyOrderStatusFromValue(std::optional<qint64> statusID);
// Only 2 is a deletion; any other type, or none, counts as an edit.
[[nodiscard]] SupplyOrderAdjustmentTypeEnum supplyOrderAdjustmentTypeFromValue(std::optional<qint64> typeID);

struct SupplierEntity {
    std::optional<qint64> id;
    std::optional<QString> supplierName;
    std::optional<QString> vatNumber;
    std::optional<QString> contactNumber;
    std::optional<QString> email;

    VELMORA_RECORD(SupplierEntity)
};

struct SupplyOrderItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> productID;
    std::optional<ProductEntity> product;
    std::optional<qint64> supplyOrderID;
    std::optional<qint64> qty;
    std::optional<double> costPrice;
    std::optional<double> costTaxPercentage;
    std::optional<double> discount;
    std::optional<qint64> inventoryTagID;

    VELMORA_RECORD(SupplyOrderItemEntity)
};

struct SupplyOrderItemAdjustmentEntity {
    std::optional<qint64> id;
    std::optional<qint64> supplyOrderAdjustmentID;
    std::optional<qint64> supplyOrderItemID;
    std::optional<qint64> originalQty;
    std::optional<qint64> adjustedQty;
    std::optional<double> originalPrice;
    std::optional<double> adjustedPrice;
    std::optional<double> originalTaxPercentage;
    std::optional<double> adjustedTaxPercentage;
    std::optional<qint64> productID;
    std::optional<QString> productNameEn;
    std::optional<QString> productNameAr;

    VELMORA_RECORD(SupplyOrderItemAdjustmentEntity)
};

// One change made to a posted supply order; itemAdjustments is never null.
struct SupplyOrderAdjustmentEntity {
    std::optional<qint64> id;
    std::optional<qint64> supplyOrderID;
    std::optional<QString> adjustmentDate;
    std::optional<qint64> typeID;
    std::optional<qint64> addedByID;
    std::optional<UserEntity> addedBy;
    std::optional<qint64> originalSupplierID;
    std::optional<qint64> adjustedSupplierID;
    std::optional<QString> originalSupplierName;
    std::optional<QString> adjustedSupplierName;
    std::optional<QString> originalSupplyOrderDate;
    std::optional<QString> adjustedSupplyOrderDate;
    std::optional<QString> addedByComment;
    QList<SupplyOrderItemAdjustmentEntity> itemAdjustments;

    VELMORA_RECORD(SupplyOrderAdjustmentEntity)
};

// One purchase from a supplier into one inventory. Its lists are never null: empty until filled, and a
// missing or null key leaves them empty.
struct SupplyOrderEntity {
    std::optional<qint64> id;
    std::optional<qint64> supplierID;
    std::optional<qint64> inventoryID;
    std::optional<InventoryEntity> inventory;
    std::optional<SupplierEntity> supplier;
    std::optional<QString> supplyDate;
    std::optional<QString> invoiceNo;
    std::optional<QString> invoicePhotoURLString;
    std::optional<double> deliveryFee;
    std::optional<double> orderLevelTax;
    std::optional<double> orderLevelTaxPercentage;
    QList<SupplyOrderItemEntity> items;
    std::optional<qint64> statusID;
    std::optional<QString> postedDate;
    std::optional<qint64> postedByID;
    std::optional<UserEntity> postedBy;
    QList<SupplyOrderAdjustmentEntity> adjustments;

    VELMORA_RECORD(SupplyOrderEntity)
};

struct AmountTaxEntity {
    std::optional<double> amount;
    std::optional<double> tax;
    std::optional<double> total;

    VELMORA_RECORD(AmountTaxEntity)
};

} // namespace velmora
