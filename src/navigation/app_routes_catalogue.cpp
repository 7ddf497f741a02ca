#include "navigation/app_route_kit.h"

#include "api/classification_endpoints.h"
#include "api/customer_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/product_endpoints.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/supply_records.h"
#include "models/commerce/variant_records.h"

// The route table's catalogue and stock: products, classifications, variants, discounts, tags, options,
// brands, quantities, suppliers, supply orders and transfers.

namespace velmora::route_table {

void addCatalogueRoutes(QList<RouteEntry>& r) {
    const LoadRecord product = byItsId<ProductEntity>(
        [](qint64 id) { return calls().products().getProductDetailsForDashboardSearch(id); });
    family<ProductEntity>(
        r, QStringLiteral("/products"), QStringLiteral("products"),
        listMode(QStringLiteral("ProductsView"), {{QStringLiteral("origin"), QStringLiteral("home")}}),
        QStringLiteral("AddEditProduct"), product);
    r << ecom(QStringLiteral("/products/:id/copy"), QStringLiteral("products"),
              editor<ProductEntity>(QStringLiteral("/products"), QStringLiteral("AddEditProduct"),
                                    AddEditMode::copy, product));
    family<ClassificationEntity>(r, QStringLiteral("/classifications"), QStringLiteral("classifications"),
                                 listMode(QStringLiteral("ClassificationView")),
                                 QStringLiteral("AddEditClassification"),
                                 byItsId<ClassificationEntity>([](qint64 id) {
                                     return calls().classifications().getClassificationById(id);
                                 }));
    // The brands, tags, variant collections, suppliers, branches and inventories have no call of their own:
    // the record is taken from its whole list.
    family<VariantCollectionEntity>(r, QStringLiteral("/variants"), QStringLiteral("variants"),
                                    plain(QStringLiteral("VariantsView")), QStringLiteral("AddEditVariants"),
                                    inItsList<VariantCollectionEntity>(
                                        [](qint64) { return calls().products().getVariantsCollections(); }));
    family<ConfiguredDiscountEntity>(
        r, QStringLiteral("/discounts"), QStringLiteral("discounts"), plain(QStringLiteral("DiscountsView")),
        QStringLiteral("AddEditDiscount"), byItsId<ConfiguredDiscountEntity>([](qint64 id) {
            return calls().customers().getConfiguredDiscountById(id);
        }));
    family<TagEntity>(r, QStringLiteral("/tags"), QStringLiteral("tags"),
                      listMode(QStringLiteral("TagsView")), QStringLiteral("AddEditTags"),
                      inItsList<TagEntity>([](qint64) { return calls().classifications().getTags(); }));
    r << ecom(QStringLiteral("/product-options"), QStringLiteral("product_options"),
              plain(QStringLiteral("ProductOptionGroupsView")));
    family<BrandEntity>(
        r, QStringLiteral("/brands"), QStringLiteral("brands"), listMode(QStringLiteral("BrandsView")),
        QStringLiteral("AddEditBrand"),
        inItsList<BrandEntity>([](qint64) { return calls().classifications().getAllBrands(); }));
    r << ecom(QStringLiteral("/quantities"), QStringLiteral("quantities"),
              listMode(QStringLiteral("QuantitiesView")))
      << ecom(QStringLiteral("/transactions"), QStringLiteral("transactions"),
              listMode(QStringLiteral("TransactionsView")));
    family<SupplierEntity>(
        r, QStringLiteral("/suppliers"), QStringLiteral("suppliers"), plain(QStringLiteral("SuppliersView")),
        QStringLiteral("AddEditSupplier"),
        inItsList<SupplierEntity>([](qint64) { return calls().inventory().getSuppliers(); }));
    // A supply order is asked for by its id through the list's own filter.
    family<SupplyOrderEntity>(r, QStringLiteral("/supply-orders"), QStringLiteral("supply_orders"),
                              plain(QStringLiteral("SupplyOrderView")), QStringLiteral("AddEditSupplyOrder"),
                              inItsList<SupplyOrderEntity>([](qint64 id) {
                                  return calls().inventory().getSupplyOrders(
                                      {.pageIndex = 0, .pageSize = 1, .supplyOrderID = id});
                              }),
                              QStringLiteral("/supply-orders/:id"));
    r << ecom(QStringLiteral("/transfers/outgoing"), QStringLiteral("outgoing_transfers"),
              listMode(QStringLiteral("TransfersOutgoingView")))
      << ecom(QStringLiteral("/transfers/incoming"), QStringLiteral("incoming_transfers"),
              listMode(QStringLiteral("TransfersIncomingView")))
      << ecom(QStringLiteral("/transfers/add"), QStringLiteral("outgoing_transfers"),
              added(QStringLiteral("AddDetailsTransferView")));
}

} // namespace velmora::route_table
