#pragma once

// The inventory, branch and purchasing calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in inventory_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/supply_records.h"
#include "models/commerce/variant_records.h"

#include <QList>

namespace velmora::api {

class InventoryEndpoints {
public:
    // Branches and their points of sale.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CompanyBranchEntity>>>> getMerchantCompanyBranches();
    // Answers with the created branch.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CompanyBranchEntity>>> createAdminCompanyBranch(CompanyBranchEntity branch);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateAdminCompanyBranch(CompanyBranchEntity branch);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<PosEntity>>>> getBranchPOSs(qint64 branchId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<PosEntity>>>> mapMerchantBranchPOSs(qint64 branchId, QList<qint64> posIds);

    // Inventories and the quantities they hold.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryEntity>>>> getAllInventories();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryEntity>>>> getBranchInventories(qint64 branchId);
    // Shows the server's failure message unless the answer carries errorCode 1453 (add-ons missing): that one
    // comes back as the failed envelope, for the add-ons purchase flow around the inventory editor.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createInventory(InventoryEntity inventory);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateInventory(InventoryEntity inventory);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteInventory(qint64 inventoryId);
    // Inventory ids: the chosen inventory as a one-element list, null for all inventories.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductEntity>>>>
    getProductsInventoryQTYsForDashboard(std::optional<qint64> classificationId, std::optional<QList<qint64>> inventoryIds,
                                         qint64 pageIndex, qint64 pageSize, std::optional<QString> search,
                                         std::optional<bool> showInactive, std::optional<bool> showZeros);
    // The answer lists the rows whose quantity on the server differed from the expected one.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryQuantityConflictEntity>>>>
    updateQuantitiesUsingSimpleTransaction(QList<InventoryUpdateEntity> updates);

    // Transfers between inventories; "sender" is the originating inventory's side.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TransferEntity>>>> getOrganatingInventoryTransferRequests(qint64 inventoryId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TransferEntity>>>> getDestinationInventoryTransferRequests(qint64 inventoryId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<TransferEntity>>> getInventoryTransferRequest(qint64 requestId);
    // Silent: the caller reads the envelope.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TransferStateEntity>>>>
    getInventoryTransferAvailableActions(bool isSender, qint64 requestId);
    // Only productID and qty of each item are meant to be set.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    createInventoryTransferRequest(qint64 fromInventoryId, QList<TransferItemEntity> items, qint64 toInventoryId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    changeInventoryTransferRequestState(bool isSender, qint64 newStateId, qint64 requestId);

    // The stock ledger. Dates are Unix times in whole seconds; a null filter is left out of the query.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TransactionTypeEntity>>>> getTypesForTransactions();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TransactionEntity>>>>
    getInventoryTransactions(std::optional<qint64> endDate, std::optional<qint64> inventoryId, qint64 pageIndex, qint64 pageSize,
                             std::optional<qint64> productId, std::optional<qint64> startDate, std::optional<qint64> transactionTypeId);

    // Suppliers.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SupplierEntity>>>> getSuppliers();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createNewSupplier(SupplierEntity supplier);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateSupplier(SupplierEntity supplier);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteSupplier(qint64 supplierId);

    // Supply orders. Date filters are Unix times in whole seconds; a filter left null is sent as null.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SupplyOrderEntity>>>>
    getSupplyOrders(qint64 pageIndex, qint64 pageSize, std::optional<QList<qint64>> suppliersIDs = std::nullopt,
                    std::optional<QList<qint64>> inventoryIDs = std::nullopt, std::optional<qint64> startDateEpoch = std::nullopt,
                    std::optional<qint64> endDateEpoch = std::nullopt, std::optional<qint64> statusID = std::nullopt,
                    std::optional<qint64> supplyOrderID = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AmountTaxEntity>>>
    getSupplyOrdersTotalAmount(std::optional<qint64> endDate, std::optional<QList<qint64>> inventoryIds, std::optional<qint64> startDate,
                               std::optional<qint64> statusId, std::optional<QList<qint64>> supplierIds);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createNewSupplyOrder(SupplyOrderEntity order, bool postImmediately);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateSupplyOrder(SupplyOrderEntity order);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> postSupplyOrder(std::optional<qint64> supplyOrderId);
    // Each item adjustment is a map the supply order editor builds (new product, changed or removed line).
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    adjustSupplyOrder(std::optional<qint64> adjustedSupplierId, std::optional<QString> adjustedSupplyDate, QString comment,
                      QList<Json> itemAdjustments, qint64 supplyOrderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteSupplyOrder(qint64 supplyOrderId, QString comment);

private:
    // The map that creating and updating a supply order share; each adds its one key after "Items".
    [[nodiscard]] static Json supplyOrderParameters(const SupplyOrderEntity& order);
};

} // namespace velmora::api
