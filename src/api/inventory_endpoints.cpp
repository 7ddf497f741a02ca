#include "api/inventory_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// The server's answer for a store whose add-ons do not cover another inventory.
constexpr qint64 kAddOnsMissingErrorCode = 1453;

// The ten keys both branch calls send; the branches belong to the one admin company, 1.
void addBranchKeys(Json& body, const CompanyBranchEntity& branch) {
    body["AdminCompanyID"] = 1;
    body["BranchName"] = orNull(branch.branchName);
    body["CountryCode"] = orNull(branch.countryCode);
    body["PostalZone"] = orNull(branch.postalZone);
    body["CityCode"] = orNull(branch.cityCode);
    body["CitySubdivision"] = orNull(branch.citySubdivision);
    body["BuildingNumber"] = orNull(branch.buildingNumber);
    body["StreetName"] = orNull(branch.streetName);
    body["PhoneNumber"] = orNull(branch.phoneNumber);
    body["IsUsingZatca"] = orNull(branch.isUsingZatca);
}

void addSupplierKeys(Json& body, const SupplierEntity& supplier) {
    body["SupplierName"] = orNull(supplier.supplierName);
    body["VATNumber"] = orNull(supplier.vatNumber);
    body["ContactNumber"] = orNull(supplier.contactNumber);
    body["Email"] = orNull(supplier.email);
}

} // namespace

VELMORA_REQUEST_IMPL(SupplyOrdersRequest, (PageIndex, pageIndex), (PageSize, pageSize),
                     (SuppliersIDs, suppliersIDs), (InventoryIDs, inventoryIDs),
                     (StartDateEpoch, startDateEpoch), (EndDateEpoch, endDateEpoch), (StatusID, statusID),
                     (SupplyOrderID, supplyOrderID))
VELMORA_REQUEST_IMPL(SupplyOrdersTotalRequest, (SuppliersIDs, suppliersIDs), (InventoryIDs, inventoryIDs),
                     (StartDateEpoch, startDateEpoch), (EndDateEpoch, endDateEpoch), (StatusID, statusID))
VELMORA_REQUEST_IMPL(SupplyOrderAdjustment, (SupplyOrderID, supplyOrderID), (Comment, comment),
                     (AdjustedSupplierID, adjustedSupplierID),
                     (AdjustedSupplyOrderDate, adjustedSupplyOrderDate), (ItemAdjustments, itemAdjustments))
VELMORA_REQUEST_IMPL(TransferStateChange, (RequestID, requestId), (NewStateID, newStateId),
                     (IsSender, isSender))

// ---- branches and points of sale ----------------------------------------------------------------------

Reply<QList<CompanyBranchEntity>> InventoryEndpoints::getMerchantCompanyBranches() {
    return m_layer.send<QList<CompanyBranchEntity>>(Call::get(u"/api/Company/GetMerchantCompanyBranches"),
                                                    envelope);
}

Reply<CompanyBranchEntity> InventoryEndpoints::createAdminCompanyBranch(CompanyBranchEntity branch) {
    Json body = Json::object();
    addBranchKeys(body, branch);
    return m_layer.send<CompanyBranchEntity>(
        Call::post(u"/api/Company/CreateAdminCompanyBranch", std::move(body)), envelope);
}

Reply<Json> InventoryEndpoints::updateAdminCompanyBranch(CompanyBranchEntity branch) {
    Json body = Json::object();
    body["Id"] = orNull(branch.id);
    addBranchKeys(body, branch);
    return m_layer.send<Json>(Call::post(u"/api/Company/UpdateAdminCompanyBranch", std::move(body)),
                              envelope);
}

Reply<QList<PosEntity>> InventoryEndpoints::getBranchPOSs(qint64 branchId) {
    return m_layer.send<QList<PosEntity>>(
        Call::get(u"/api/POS/GetBranchPOSs", Query().add(u"branchID", branchId)), envelope);
}

Reply<QList<PosEntity>> InventoryEndpoints::mapMerchantBranchPOSs(qint64 branchId, QList<qint64> posIds) {
    Json body{{"BranchID", branchId}};
    body["POSIDs"] = idList(posIds);
    return m_layer.send<QList<PosEntity>>(Call::post(u"/api/POS/MapMerchantBranchPOSs", std::move(body)),
                                          envelope);
}

// ---- inventories and quantities -----------------------------------------------------------------------

Reply<QList<InventoryEntity>> InventoryEndpoints::getAllInventories() {
    return m_layer.send<QList<InventoryEntity>>(Call::get(u"/api/Inventory/GetAllInventories"), envelope);
}

Reply<QList<InventoryEntity>> InventoryEndpoints::getBranchInventories(qint64 branchId) {
    return m_layer.send<QList<InventoryEntity>>(
        Call::get(u"/api/Inventory/GetBranchInventories", Query().add(u"branchID", branchId)), envelope);
}

ComposedReply<Json> InventoryEndpoints::createInventory(InventoryEntity inventory) {
    Json body = Json::object();
    body["Title"] = orNull(inventory.title);
    body["MerchantCompanyBranchID"] = orNull(inventory.merchantCompanyBranchID);
    const APIResponse<Json> raw =
        co_await m_layer.sendRaw(Call::post(u"/api/Inventory/CreateInventory", std::move(body)));
    // Missing add-ons are the purchase flow's to handle; it shows the message itself if they are still
    // missing.
    bool addOnsMissing = false;
    if (raw.ok() && raw.value->is_object()) {
        const auto code = raw.value->find("errorCode");
        addOnsMissing = code != raw.value->end() && code->is_number_integer() &&
                        code->get<qint64>() == kAddOnsMissingErrorCode;
    }
    co_return m_layer.readAnswer<Json>(raw, addOnsMissing ? silent : envelope, true);
}

Reply<Json> InventoryEndpoints::updateInventory(InventoryEntity inventory) {
    return m_layer.send<Json>(
        Call::post(u"/api/Inventory/UpdateInventory",
                   Json{{"Id", orNull(inventory.id)},
                        {"Title", orNull(inventory.title)},
                        {"MerchantCompanyBranchID", orNull(inventory.merchantCompanyBranchID)}}),
        envelope);
}

Reply<Json> InventoryEndpoints::deleteInventory(qint64 inventoryId) {
    return m_layer.send<Json>(Call::post(u"/api/Inventory/DeleteInventory", Json{{"ID", inventoryId}}),
                              envelope);
}

Reply<QList<ProductEntity>>
InventoryEndpoints::getProductsInventoryQTYsForDashboard(ProductPageRequest request) {
    return m_layer.send<QList<ProductEntity>>(
        Call::post(u"/api/Inventory/GetProductsInventoryQTYs", request.toJson()), envelope);
}

Reply<QList<InventoryQuantityConflictEntity>>
InventoryEndpoints::updateQuantitiesUsingSimpleTransaction(QList<InventoryUpdateEntity> updates) {
    // A bare list, one update per row in the order given.
    return m_layer.send<QList<InventoryQuantityConflictEntity>>(
        Call::post(u"/api/Inventory/UpdateQuantitiesUsingSimpleTransaction", entityList(updates)), envelope);
}

// ---- transfers between inventories --------------------------------------------------------------------

Reply<QList<TransferEntity>> InventoryEndpoints::getOrganatingInventoryTransferRequests(qint64 inventoryId) {
    // "Organating": the server's spelling.
    return m_layer.send<QList<TransferEntity>>(
        Call::get(u"/api/Inventory/GetOrganatingInventoryTransferRequests",
                  Query().add(u"inventoryId", inventoryId)),
        envelope);
}

Reply<QList<TransferEntity>> InventoryEndpoints::getDestinationInventoryTransferRequests(qint64 inventoryId) {
    return m_layer.send<QList<TransferEntity>>(
        Call::get(u"/api/Inventory/GetDestinationInventoryTransferRequests",
                  Query().add(u"inventoryId", inventoryId)),
        envelope);
}

Reply<TransferEntity> InventoryEndpoints::getInventoryTransferRequest(qint64 requestId) {
    return m_layer.send<TransferEntity>(
        Call::get(u"/api/Inventory/GetInventoryTransferRequest", Query().add(u"requestID", requestId)),
        envelope);
}

Reply<QList<TransferStateEntity>>
InventoryEndpoints::getInventoryTransferAvailableActions(TransferSide side) {
    return m_layer.send<QList<TransferStateEntity>>(
        Call::get(u"/api/Inventory/GetInventoryTransferAvailableActions",
                  Query().add(u"requestID", side.requestId).add(u"isSender", side.isSender)),
        silent);
}

Reply<Json> InventoryEndpoints::createInventoryTransferRequest(qint64 fromInventoryId,
                                                               QList<TransferItemEntity> items,
                                                               qint64 toInventoryId) {
    Json body{{"FromInventoryID", fromInventoryId}};
    body["ToInventoryID"] = toInventoryId;
    body["Items"] = entityList(items);
    return m_layer.send<Json>(Call::post(u"/api/Inventory/CreateInventoryTransferRequest", std::move(body)),
                              envelope);
}

Reply<Json> InventoryEndpoints::changeInventoryTransferRequestState(TransferStateChange change) {
    return m_layer.send<Json>(
        Call::post(u"/api/Inventory/ChangeInventoryTransferRequestState", change.toJson()), envelope);
}

// ---- stock transactions -------------------------------------------------------------------------------

Reply<QList<TransactionTypeEntity>> InventoryEndpoints::getTypesForTransactions() {
    return m_layer.send<QList<TransactionTypeEntity>>(Call::get(u"/api/Inventory/GetTypesForTransactions"),
                                                      envelope);
}

Reply<QList<TransactionEntity>> InventoryEndpoints::getInventoryTransactions(InventoryTransactionsQuery q) {
    Query query;
    query.addIf(u"transactionTypeId", q.transactionTypeId)
        .addIf(u"inventoryId", q.inventoryId)
        .addIf(u"productId", q.productId)
        .addIf(u"startDate", q.startDate)
        .addIf(u"endDate", q.endDate)
        .add(u"pageIndex", q.pageIndex)
        .add(u"pageSize", q.pageSize);
    return m_layer.send<QList<TransactionEntity>>(
        Call::get(u"/api/Inventory/GetInventoryTransactions", query), envelope);
}

// ---- suppliers ----------------------------------------------------------------------------------------

Reply<QList<SupplierEntity>> InventoryEndpoints::getSuppliers() {
    return m_layer.send<QList<SupplierEntity>>(Call::get(u"/api/Supplier/GetSuppliers"), envelope);
}

Reply<Json> InventoryEndpoints::createNewSupplier(SupplierEntity supplier) {
    Json body = Json::object();
    addSupplierKeys(body, supplier);
    return m_layer.send<Json>(Call::post(u"/api/Supplier/CreateNewSupplier", std::move(body)), envelope);
}

Reply<Json> InventoryEndpoints::updateSupplier(SupplierEntity supplier) {
    Json body = Json::object();
    body["id"] = orNull(supplier.id); // lower case here, "ID" in the deletion: the server's keys
    addSupplierKeys(body, supplier);
    return m_layer.send<Json>(Call::post(u"/api/Supplier/UpdateSupplier", std::move(body)), envelope);
}

Reply<Json> InventoryEndpoints::deleteSupplier(qint64 supplierId) {
    return m_layer.send<Json>(Call::post(u"/api/Supplier/DeleteSupplier", Json{{"ID", supplierId}}),
                              envelope);
}

// ---- supply orders ------------------------------------------------------------------------------------

Reply<QList<SupplyOrderEntity>> InventoryEndpoints::getSupplyOrders(SupplyOrdersRequest request) {
    return m_layer.send<QList<SupplyOrderEntity>>(
        Call::post(u"/api/Supplier/GetSupplyOrders", request.toJson()), envelope);
}

Reply<AmountTaxEntity> InventoryEndpoints::getSupplyOrdersTotalAmount(SupplyOrdersTotalRequest request) {
    return m_layer.send<AmountTaxEntity>(
        Call::post(u"/api/Supplier/GetSupplyOrdersTotalAmount", request.toJson()), envelope);
}

Json InventoryEndpoints::supplyOrderParameters(const SupplyOrderEntity& order) {
    Json body = Json::object();
    body["SupplierID"] = orNull(order.supplierID);
    body["InventoryID"] = orNull(order.inventoryID);
    body["SupplyDate"] = orNull(order.supplyDate);
    body["InvoiceNo"] = orNull(order.invoiceNo);
    body["DeliveryFee"] = orNull(order.deliveryFee);
    body["OrderLevelTaxPercentage"] = orNull(order.orderLevelTaxPercentage);
    // A line's discount and inventory tag are the server's to fill; they are not sent.
    Json items = Json::array();
    for (const SupplyOrderItemEntity& item : order.items) {
        Json line = Json::object();
        line["Id"] = orNull(item.id);
        line["ProductID"] = orNull(item.productID);
        line["Qty"] = orNull(item.qty);
        line["CostPrice"] = orNull(item.costPrice);
        line["CostTaxPercentage"] = orNull(item.costTaxPercentage);
        items.push_back(std::move(line));
    }
    body["Items"] = std::move(items);
    return body;
}

Reply<Json> InventoryEndpoints::createNewSupplyOrder(NewSupplyOrder order) {
    Json body = supplyOrderParameters(order.order);
    body["PostImmediately"] = order.postImmediately;
    return m_layer.send<Json>(Call::post(u"/api/Supplier/CreateNewSupplyOrder", std::move(body)), envelope);
}

Reply<Json> InventoryEndpoints::updateSupplyOrder(SupplyOrderEntity order) {
    Json body = supplyOrderParameters(order);
    body["Id"] = orNull(order.id);
    return m_layer.send<Json>(Call::post(u"/api/Supplier/UpdateSupplyOrder", std::move(body)), envelope);
}

Reply<Json> InventoryEndpoints::postSupplyOrder(std::optional<qint64> supplyOrderId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Supplier/PostSupplyOrder", Json{{"ID", orNull(supplyOrderId)}}), envelope);
}

Reply<Json> InventoryEndpoints::adjustSupplyOrder(SupplyOrderAdjustment adjustment) {
    return m_layer.send<Json>(Call::post(u"/api/Supplier/AdjustSupplyOrder", adjustment.toJson()), envelope);
}

Reply<Json> InventoryEndpoints::deleteSupplyOrder(qint64 supplyOrderId, QString comment) {
    Json body{{"SupplyOrderID", supplyOrderId}};
    body["Comment"] = comment;
    return m_layer.send<Json>(Call::post(u"/api/Supplier/DeleteSupplyOrder", std::move(body)), envelope);
}

} // namespace velmora::api
