#include "api/inventory_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {
constexpr qint64 kAdditionsMissing = 1453;
} // namespace

QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryEntity>>>> InventoryEndpoints::getAllInventories() {
    return envelope<QList<InventoryEntity>>(Call::get(u"/api/Inventory/GetAllInventories"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<InventoryEntity>>>> InventoryEndpoints::getBranchInventories(qint64 branchId) {
    return envelope<QList<InventoryEntity>>(Call::get(u"/api/Inventory/GetBranchInventories", Query().add(u"branchID", branchId)));
}

QCoro::Task<APIResponse<Untyped>> InventoryEndpoints::createInventory(InventoryEntity inventory) {
    Call call = Call::post(u"/api/Inventory/CreateInventory",
                           Json{{"Title", orNull(inventory.title)}, {"MerchantCompanyBranchID", orNull(inventory.merchantCompanyBranchID)}});
    const APIResponse<Json> raw = co_await send(std::move(call));
    bool additionsMissing = false;
    if (raw.value && raw.value->is_object()) {
        const auto code = raw.value->find("errorCode");
        additionsMissing = code != raw.value->end() && code->is_number_integer() && code->get<qint64>() == kAdditionsMissing;
    }
    co_return net::APIManager::instance().handleIsSuccessEntity<Json>(raw, !additionsMissing);
}

QCoro::Task<APIResponse<Untyped>> InventoryEndpoints::updateInventory(InventoryEntity inventory) {
    return untyped(Call::post(u"/api/Inventory/UpdateInventory", Json{{"Id", orNull(inventory.id)},
                                                                      {"Title", orNull(inventory.title)},
                                                                      {"MerchantCompanyBranchID", orNull(inventory.merchantCompanyBranchID)}}));
}

QCoro::Task<APIResponse<Untyped>> InventoryEndpoints::deleteInventory(qint64 inventoryId) {
    return untyped(Call::post(u"/api/Inventory/DeleteInventory", Json{{"ID", inventoryId}}));
}

} // namespace velmora::api
