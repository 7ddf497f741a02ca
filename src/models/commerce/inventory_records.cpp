#include "models/commerce/inventory_records.h"

#include "core/session_facts.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(PosEntity, field("id", &PosEntity::id), field("title", &PosEntity::title),
                    field("merchantBranchID", &PosEntity::merchantBranchID),
                    field("branch", &PosEntity::branch), field("identifier", &PosEntity::identifier),
                    field("isSitePos", &PosEntity::isSitePos))

VELMORA_RECORD_IMPL(CompanyBranchEntity, field("id", &CompanyBranchEntity::id),
                    field("adminCompanyID", &CompanyBranchEntity::adminCompanyID),
                    field("countryCode", &CompanyBranchEntity::countryCode),
                    field("country", &CompanyBranchEntity::country),
                    field("postalZone", &CompanyBranchEntity::postalZone),
                    field("cityCode", &CompanyBranchEntity::cityCode),
                    field("city", &CompanyBranchEntity::city),
                    field("citySubdivision", &CompanyBranchEntity::citySubdivision),
                    field("buildingNumber", &CompanyBranchEntity::buildingNumber),
                    field("streetName", &CompanyBranchEntity::streetName),
                    field("branchName", &CompanyBranchEntity::branchName),
                    field("isUsingZatca", &CompanyBranchEntity::isUsingZatca),
                    field("pointsOfSale", &CompanyBranchEntity::pointsOfSale),
                    field("legalRegistrationName", &CompanyBranchEntity::legalRegistrationName),
                    field("commercialRecord", &CompanyBranchEntity::commercialRecord),
                    field("taxNo", &CompanyBranchEntity::taxNo),
                    field("phoneNumber", &CompanyBranchEntity::phoneNumber))

VELMORA_RECORD_IMPL(InventoryEntity, field("id", &InventoryEntity::id),
                    field("title", &InventoryEntity::title),
                    field("merchantCompanyBranchID", &InventoryEntity::merchantCompanyBranchID),
                    field("merchantCompanyBranch", &InventoryEntity::merchantCompanyBranch))

VELMORA_RECORD_IMPL(TransferStateEntity, field("id", &TransferStateEntity::id),
                    field("stateNameEn", &TransferStateEntity::stateNameEn),
                    field("stateNameAr", &TransferStateEntity::stateNameAr),
                    field("isSenderState", &TransferStateEntity::isSenderState),
                    field("informDestination", &TransferStateEntity::informDestination),
                    field("actionNameEn", &TransferStateEntity::actionNameEn),
                    field("actionNameAr", &TransferStateEntity::actionNameAr),
                    field("isPreserving", &TransferStateEntity::isPreserving),
                    field("isDeducted", &TransferStateEntity::isDeducted))

VELMORA_RECORD_IMPL(TransferItemEntity, field("id", &TransferItemEntity::id),
                    field("requestID", &TransferItemEntity::requestID),
                    field("productID", &TransferItemEntity::productID),
                    field("product", &TransferItemEntity::product), field("qty", &TransferItemEntity::qty))

VELMORA_RECORD_IMPL(TransferEntity, field("id", &TransferEntity::id),
                    field("fromInventoryID", &TransferEntity::fromInventoryID),
                    field("fromInventory", &TransferEntity::fromInventory),
                    field("toInventoryID", &TransferEntity::toInventoryID),
                    field("toInventory", &TransferEntity::toInventory),
                    field("stateID", &TransferEntity::stateID), field("state", &TransferEntity::state),
                    field("creationDate", &TransferEntity::creationDate),
                    field("addedBy", &TransferEntity::addedBy),
                    field("isReservingInventory", &TransferEntity::isReservingInventory),
                    field("items", &TransferEntity::items))

VELMORA_RECORD_IMPL(TransactionTypeEntity, field("id", &TransactionTypeEntity::id),
                    field("typeNameEn", &TransactionTypeEntity::typeNameEn),
                    field("typeNameAr", &TransactionTypeEntity::typeNameAr))

VELMORA_RECORD_IMPL(TransactionItemEntity, field("id", &TransactionItemEntity::id),
                    field("inventoryTransactionID", &TransactionItemEntity::inventoryTransactionID),
                    field("productID", &TransactionItemEntity::productID),
                    field("product", &TransactionItemEntity::product),
                    field("transactionQTY", &TransactionItemEntity::transactionQTY),
                    field("tagID", &TransactionItemEntity::tagID), field("tag", &TransactionItemEntity::tag),
                    field("isPositive", &TransactionItemEntity::isPositive),
                    field("afterTransactionQTY", &TransactionItemEntity::afterTransactionQTY),
                    field("afterReservedQTY", &TransactionItemEntity::afterReservedQTY),
                    field("beforeTransactionQTY", &TransactionItemEntity::beforeTransactionQTY),
                    field("beforeReservedQTY", &TransactionItemEntity::beforeReservedQTY))

VELMORA_RECORD_IMPL(
    TransactionEntity, field("id", &TransactionEntity::id), field("addedByID", &TransactionEntity::addedByID),
    field("addedBy", &TransactionEntity::addedBy), field("creationDate", &TransactionEntity::creationDate),
    field("inventoryID", &TransactionEntity::inventoryID), field("inventory", &TransactionEntity::inventory),
    field("transactionTypeID", &TransactionEntity::transactionTypeID),
    field("transactionType", &TransactionEntity::transactionType),
    field("supplyOrderID", &TransactionEntity::supplyOrderID),
    field("transferToInventoryID", &TransactionEntity::transferToInventoryID),
    field("transferToInventory", &TransactionEntity::transferToInventory),
    field("transferFromInventoryID", &TransactionEntity::transferFromInventoryID),
    field("transferFromInventory", &TransactionEntity::transferFromInventory),
    field("orderID", &TransactionEntity::orderID), field("returnOrderID", &TransactionEntity::returnOrderID),
    field("items", &TransactionEntity::items),
    field("transferRequestID", &TransactionEntity::transferRequestID))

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
