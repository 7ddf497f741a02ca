#include "features/inventory/stock_screens.h"

#include "features/inventory/branch_screens.h"
#include "features/inventory/inventory_screens.h"
#include "features/inventory/quantities_view.h"
#include "features/inventory/supplier_screens.h"
#include "features/inventory/supply_order_editor.h"
#include "features/inventory/supply_orders_view.h"
#include "features/inventory/transactions_view.h"
#include "features/inventory/transfer_editor.h"
#include "features/inventory/transfer_lists.h"
#include "navigation/screen_catalog.h"

namespace velmora::inventory {

namespace stock_screens {

template <class E> std::optional<E> entityOf(const ScreenRequest& request) {
    if (request.entity.metaType() != QMetaType::fromType<E>()) return std::nullopt;
    return request.entity.value<E>();
}

} // namespace stock_screens

void registerStockScreens() {
    using stock_screens::entityOf;
    ScreenCatalog::registerScreen(QStringLiteral("BranchesView"), [](const ScreenRequest&) -> QWidget* {
        return new BranchesView(false, std::nullopt);
    });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditBranches"), [](const ScreenRequest& r) -> QWidget* {
        return new AddEditBranches(r.mode.value_or(AddEditMode::add), entityOf<CompanyBranchEntity>(r));
    });
    ScreenCatalog::registerScreen(QStringLiteral("InventoryView"),
                                  [](const ScreenRequest&) -> QWidget* { return new InventoryView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditInventory"), [](const ScreenRequest& r) -> QWidget* {
        return new AddEditInventory(r.mode.value_or(AddEditMode::add), entityOf<InventoryEntity>(r));
    });
    ScreenCatalog::registerScreen(QStringLiteral("QuantitiesView"),
                                  [](const ScreenRequest&) -> QWidget* { return new QuantitiesView; });
    ScreenCatalog::registerScreen(QStringLiteral("SuppliersView"),
                                  [](const ScreenRequest&) -> QWidget* { return new SuppliersView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditSupplier"), [](const ScreenRequest& r) -> QWidget* {
        return new AddEditSupplier(r.mode.value_or(AddEditMode::add), entityOf<SupplierEntity>(r));
    });
    ScreenCatalog::registerScreen(QStringLiteral("SupplyOrderView"),
                                  [](const ScreenRequest&) -> QWidget* { return new SupplyOrderView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("AddEditSupplyOrder"), [](const ScreenRequest& r) -> QWidget* {
            return new AddEditSupplyOrder(r.mode.value_or(AddEditMode::add), entityOf<SupplyOrderEntity>(r));
        });
    ScreenCatalog::registerScreen(
        QStringLiteral("TransfersOutgoingView"),
        [](const ScreenRequest&) -> QWidget* { return new TransfersView(TransferDirection::outgoing); });
    ScreenCatalog::registerScreen(
        QStringLiteral("TransfersIncomingView"),
        [](const ScreenRequest&) -> QWidget* { return new TransfersView(TransferDirection::incoming); });
    ScreenCatalog::registerScreen(
        QStringLiteral("AddDetailsTransferView"), [](const ScreenRequest& r) -> QWidget* {
            return new AddDetailsTransferView(r.mode.value_or(AddEditMode::add), {}, r.id, std::nullopt);
        });
    ScreenCatalog::registerScreen(QStringLiteral("TransactionsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new TransactionsView; });
}

} // namespace velmora::inventory
