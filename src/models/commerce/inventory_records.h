#pragma once

// Where stock lives and how it moves: branches, points of sale, inventories, transfers and the stock ledger.

#include "core/record.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/product_records.h"

namespace velmora {

struct CompanyBranchEntity; // a branch lists its points of sale, and each names its branch again

struct PosEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> merchantBranchID;
    Box<CompanyBranchEntity> branch;
    std::optional<QString> identifier;
    std::optional<bool> isSitePos;

    VELMORA_RECORD(PosEntity)
};

struct CompanyBranchEntity {
    std::optional<qint64> id;
    std::optional<qint64> adminCompanyID;
    std::optional<QString> countryCode;
    std::optional<CountryEntity> country;
    std::optional<QString> postalZone;
    std::optional<QString> cityCode;
    std::optional<CityEntity> city;
    std::optional<QString> citySubdivision;
    std::optional<QString> buildingNumber;
    std::optional<QString> streetName;
    std::optional<QString> branchName;
    std::optional<bool> isUsingZatca;
    std::optional<QList<PosEntity>> pointsOfSale;
    std::optional<QString> legalRegistrationName;
    std::optional<QString> commercialRecord;
    std::optional<QString> taxNo;
    std::optional<QString> phoneNumber;

    VELMORA_RECORD(CompanyBranchEntity)
};

struct InventoryEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> merchantCompanyBranchID;
    std::optional<CompanyBranchEntity> merchantCompanyBranch;

    VELMORA_RECORD(InventoryEntity)
};

struct TransferStateEntity {
    std::optional<qint64> id;
    std::optional<QString> stateNameEn;
    std::optional<QString> stateNameAr;
    std::optional<bool> isSenderState;
    std::optional<bool> informDestination;
    std::optional<QString> actionNameEn;
    std::optional<QString> actionNameAr;
    std::optional<bool> isPreserving;
    std::optional<bool> isDeducted;

    // The Arabic name when the interface locale is exactly "ar", else the English one; no fallback.
    [[nodiscard]] std::optional<QString> stateNameLocalized() const;
    [[nodiscard]] std::optional<QString> actionNameLocalized() const;

    VELMORA_RECORD(TransferStateEntity)
};

struct TransferItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> requestID;
    std::optional<qint64> productID;
    std::optional<ProductEntity> product;
    std::optional<qint64> qty;

    VELMORA_RECORD(TransferItemEntity)
};

struct TransferEntity {
    std::optional<qint64> id;
    std::optional<qint64> fromInventoryID;
    std::optional<InventoryEntity> fromInventory;
    std::optional<qint64> toInventoryID;
    std::optional<InventoryEntity> toInventory;
    std::optional<qint64> stateID;
    std::optional<TransferStateEntity> state;
    std::optional<QString> creationDate;
    std::optional<qint64> addedBy;
    std::optional<bool> isReservingInventory;
    std::optional<QList<TransferItemEntity>> items;

    VELMORA_RECORD(TransferEntity)
};

struct TransactionTypeEntity {
    std::optional<qint64> id;
    std::optional<QString> typeNameEn;
    std::optional<QString> typeNameAr;

    // By the stored "language" preference, not the interface locale: typeNameEn only when it is exactly
    // "en" (never stored counts as Arabic); no fallback.
    [[nodiscard]] std::optional<QString> localizedName() const;

    VELMORA_RECORD(TransactionTypeEntity)
};

struct TransactionItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> inventoryTransactionID;
    std::optional<qint64> productID;
    std::optional<ProductEntity> product;
    std::optional<qint64> transactionQTY;
    std::optional<qint64> tagID;
    std::optional<QString> tag;
    std::optional<bool> isPositive;
    std::optional<qint64> afterTransactionQTY;
    std::optional<qint64> afterReservedQTY;
    std::optional<qint64> beforeTransactionQTY;
    std::optional<qint64> beforeReservedQTY;

    VELMORA_RECORD(TransactionItemEntity)
};

// One stock movement in one inventory. Here "addedBy" is the user record (its id travels as "addedByID");
// a transfer request carries the id itself under "addedBy".
struct TransactionEntity {
    std::optional<qint64> id;
    std::optional<qint64> addedByID;
    std::optional<UserEntity> addedBy;
    std::optional<QString> creationDate;
    std::optional<qint64> inventoryID;
    std::optional<InventoryEntity> inventory;
    std::optional<qint64> transactionTypeID;
    std::optional<TransactionTypeEntity> transactionType;
    std::optional<qint64> supplyOrderID;
    std::optional<qint64> transferToInventoryID;
    std::optional<InventoryEntity> transferToInventory;
    std::optional<qint64> transferFromInventoryID;
    std::optional<InventoryEntity> transferFromInventory;
    std::optional<qint64> orderID;
    std::optional<qint64> returnOrderID;
    std::optional<QList<TransactionItemEntity>> items;
    std::optional<qint64> transferRequestID;

    VELMORA_RECORD(TransactionEntity)
};

} // namespace velmora
