#pragma once

// The inventory, branch and purchasing calls of the endpoint catalogue. Call them as
// APICaller::instance().inventory().method(…). Definitions in inventory_endpoints.cpp.

#include "api/endpoints.h"
#include "api/product_page.h"
#include "core/json.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/supply_records.h"
#include "models/commerce/variant_records.h"

#include <QList>

namespace velmora::api {

// A page of supply orders. Date filters are Unix times in whole seconds; a filter left out is sent as null.
struct SupplyOrdersRequest {
    qint64 pageIndex = 0;
    qint64 pageSize = 0;
    std::optional<QList<qint64>> suppliersIDs;
    std::optional<QList<qint64>> inventoryIDs;
    std::optional<qint64> startDateEpoch;
    std::optional<qint64> endDateEpoch;
    std::optional<qint64> statusID;
    std::optional<qint64> supplyOrderID;
    VELMORA_REQUEST(SupplyOrdersRequest)
};

// The totals of the supply orders that pass the same filters.
struct SupplyOrdersTotalRequest {
    std::optional<QList<qint64>> suppliersIDs;
    std::optional<QList<qint64>> inventoryIDs;
    std::optional<qint64> startDateEpoch;
    std::optional<qint64> endDateEpoch;
    std::optional<qint64> statusID;
    VELMORA_REQUEST(SupplyOrdersTotalRequest)
};

// A page of the inventory ledger; dates are Unix times in whole seconds; a filter left out is not sent.
struct InventoryTransactionsQuery {
    std::optional<qint64> transactionTypeId;
    std::optional<qint64> inventoryId;
    std::optional<qint64> productId;
    std::optional<qint64> startDate;
    std::optional<qint64> endDate;
    qint64 pageIndex = 0;
    qint64 pageSize = 20;
};

// A posted supply order changed afterwards; each item adjustment is a map the supply order editor builds
// (new product, changed or removed line).
struct SupplyOrderAdjustment {
    qint64 supplyOrderID = 0;
    QString comment;
    std::optional<qint64> adjustedSupplierID;
    std::optional<QString> adjustedSupplyOrderDate;
    QList<Json> itemAdjustments;
    VELMORA_REQUEST(SupplyOrderAdjustment)
};

// A transfer request seen from one side: the sending inventory's or the receiving one's.
struct TransferSide {
    qint64 requestId = 0;
    bool isSender = false;
};

// A transfer request moved to another state by one side.
struct TransferStateChange {
    qint64 requestId = 0;
    qint64 newStateId = 0;
    bool isSender = false;
    VELMORA_REQUEST(TransferStateChange)
};

// A new supply order, posted to stock at once or kept as a draft.
struct NewSupplyOrder {
    SupplyOrderEntity order;
    bool postImmediately = false;
};

class InventoryEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Branches and their points of sale.
    [[nodiscard]] Reply<QList<CompanyBranchEntity>> getMerchantCompanyBranches();
    // Answers with the created branch.
    [[nodiscard]] Reply<CompanyBranchEntity> createAdminCompanyBranch(CompanyBranchEntity branch);
    [[nodiscard]] Reply<Json> updateAdminCompanyBranch(CompanyBranchEntity branch);
    [[nodiscard]] Reply<QList<PosEntity>> getBranchPOSs(qint64 branchId);
    [[nodiscard]] Reply<QList<PosEntity>> mapMerchantBranchPOSs(qint64 branchId, QList<qint64> posIds);

    // Inventories and the quantities they hold.
    [[nodiscard]] Reply<QList<InventoryEntity>> getAllInventories();
    [[nodiscard]] Reply<QList<InventoryEntity>> getBranchInventories(qint64 branchId);
    // Shows the server's failure message unless the answer carries errorCode 1453 (add-ons missing): that one
    // comes back as the failed envelope, for the add-ons purchase flow around the inventory editor.
    [[nodiscard]] ComposedReply<Json> createInventory(InventoryEntity inventory);
    [[nodiscard]] Reply<Json> updateInventory(InventoryEntity inventory);
    [[nodiscard]] Reply<Json> deleteInventory(qint64 inventoryId);
    // Inventory ids: the chosen inventory as a one-element list, null for all inventories.
    [[nodiscard]] Reply<QList<ProductEntity>>
    getProductsInventoryQTYsForDashboard(ProductPageRequest request);
    // The answer lists the rows whose quantity on the server differed from the expected one.
    [[nodiscard]] Reply<QList<InventoryQuantityConflictEntity>>
    updateQuantitiesUsingSimpleTransaction(QList<InventoryUpdateEntity> updates);

    // Transfers between inventories; "sender" is the originating inventory's side.
    [[nodiscard]] Reply<QList<TransferEntity>> getOrganatingInventoryTransferRequests(qint64 inventoryId);
    [[nodiscard]] Reply<QList<TransferEntity>> getDestinationInventoryTransferRequests(qint64 inventoryId);
    [[nodiscard]] Reply<TransferEntity> getInventoryTransferRequest(qint64 requestId);
    // Silent: the caller reads the envelope.
    [[nodiscard]] Reply<QList<TransferStateEntity>> getInventoryTransferAvailableActions(TransferSide side);
    // Only productID and qty of each item are meant to be set.
    [[nodiscard]] Reply<Json> createInventoryTransferRequest(qint64 fromInventoryId,
                                                             QList<TransferItemEntity> items,
                                                             qint64 toInventoryId);
    [[nodiscard]] Reply<Json> changeInventoryTransferRequestState(TransferStateChange change);

    // The stock ledger. Dates are Unix times in whole seconds; a null filter is left out of the query.
    [[nodiscard]] Reply<QList<TransactionTypeEntity>> getTypesForTransactions();
    [[nodiscard]] Reply<QList<TransactionEntity>> getInventoryTransactions(InventoryTransactionsQuery query);

    // Suppliers.
    [[nodiscard]] Reply<QList<SupplierEntity>> getSuppliers();
    [[nodiscard]] Reply<Json> createNewSupplier(SupplierEntity supplier);
    [[nodiscard]] Reply<Json> updateSupplier(SupplierEntity supplier);
    [[nodiscard]] Reply<Json> deleteSupplier(qint64 supplierId);

    // Supply orders.
    [[nodiscard]] Reply<QList<SupplyOrderEntity>> getSupplyOrders(SupplyOrdersRequest request);
    [[nodiscard]] Reply<AmountTaxEntity> getSupplyOrdersTotalAmount(SupplyOrdersTotalRequest request);
    [[nodiscard]] Reply<Json> createNewSupplyOrder(NewSupplyOrder order);
    [[nodiscard]] Reply<Json> updateSupplyOrder(SupplyOrderEntity order);
    [[nodiscard]] Reply<Json> postSupplyOrder(std::optional<qint64> supplyOrderId);
    [[nodiscard]] Reply<Json> adjustSupplyOrder(SupplyOrderAdjustment adjustment);
    [[nodiscard]] Reply<Json> deleteSupplyOrder(qint64 supplyOrderId, QString comment);

private:
    // The map that creating and updating a supply order share; each adds its one key after "Items".
    [[nodiscard]] static Json supplyOrderParameters(const SupplyOrderEntity& order);
};

} // namespace velmora::api
