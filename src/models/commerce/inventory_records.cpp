#include "models/commerce/inventory_records.h"

#include "core/record_table.h"

#include "core/session_facts.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(PosEntity, id, title, merchantBranchID, branch, identifier, isSitePos)

VELMORA_RECORD_IMPL(CompanyBranchEntity, id, adminCompanyID, countryCode, country, postalZone, cityCode, city,
                    citySubdivision, buildingNumber, streetName, branchName, isUsingZatca, pointsOfSale,
                    legalRegistrationName, commercialRecord, taxNo, phoneNumber)

VELMORA_RECORD_IMPL(InventoryEntity, id, title, merchantCompanyBranchID, merchantCompanyBranch)

VELMORA_RECORD_IMPL(TransferStateEntity, id, stateNameEn, stateNameAr, isSenderState, informDestination,
                    actionNameEn, actionNameAr, isPreserving, isDeducted)

VELMORA_RECORD_IMPL(TransferItemEntity, id, requestID, productID, product, qty)

VELMORA_RECORD_IMPL(TransferEntity, id, fromInventoryID, fromInventory, toInventoryID, toInventory, stateID,
                    state, creationDate, addedBy, isReservingInventory, items)

VELMORA_RECORD_IMPL(TransactionTypeEntity, id, typeNameEn, typeNameAr)

VELMORA_RECORD_IMPL(TransactionItemEntity, id, inventoryTransactionID, productID, product, transactionQTY,
                    tagID, tag, isPositive, afterTransactionQTY, afterReservedQTY, beforeTransactionQTY,
                    beforeReservedQTY)

VELMORA_RECORD_IMPL(TransactionEntity, id, addedByID, addedBy, creationDate, inventoryID, inventory,
                    transactionTypeID, transactionType, supplyOrderID, transferToInventoryID,
                    transferToInventory, transferFromInventoryID, transferFromInventory, orderID,
                    returnOrderID, items, transferRequestID)

std::optional<QString> TransferStateEntity::stateNameLocalized() const {
    return chooseArabicOnArabicLocale(stateNameEn, stateNameAr);
}

std::optional<QString> TransferStateEntity::actionNameLocalized() const {
    return chooseArabicOnArabicLocale(actionNameEn, actionNameAr);
}

std::optional<QString> TransactionTypeEntity::localizedName() const {
    return SessionFacts::currentLanguageCode() == QStringLiteral("en") ? typeNameEn : typeNameAr;
}

} // namespace velmora
