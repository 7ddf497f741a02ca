#pragma once

// The inventory, branch and purchasing calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in inventory_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/inventory_records.h"

#include <QList>

namespace velmora::api {

class InventoryEndpoints {
public:
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryEntity>>>> getAllInventories();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryEntity>>>> getBranchInventories(qint64 branchId);
    // Silent only when the server answers errorCode 1453 (add-ons missing: the add-ons flow deals with it).
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createInventory(InventoryEntity inventory);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateInventory(InventoryEntity inventory);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteInventory(qint64 inventoryId);
};

} // namespace velmora::api
