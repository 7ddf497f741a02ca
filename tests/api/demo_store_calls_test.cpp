// The dashboard's own calls against the demo store as scripts/run.sh serves it: what a screen saves is
// what the next load shows, across the areas that share the store's records.

#include "api/classification_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/order_endpoints.h"
#include "api/product_endpoints.h"
#include "api_fixture.h"
#include "demo_store.h"

#include <algorithm>

using namespace velmora;
using namespace velmora::test;
using testbackend::AuthRoutes;

namespace {

class DemoStoreCallsTest : public ApiTest {
protected:
    // The request layer talks to the demo store, signed in as its merchant.
    void SetUp() override {
        ApiTest::SetUp();
        ASSERT_NE(demo.listen(), 0) << demo.conflicts().join(u", ").toStdString();
        net::APIManager::initialize(nullptr, demo.baseUrl().toString());
        api::APICaller::initialize(demo.baseUrl().toString());
        signIn(AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(AuthRoutes::kDemoMerchantId).toStdString()}}));
    }

    template <class T> static T loaded(net::Reply<T>&& reply) {
        const net::Result<T> result = QCoro::waitFor(std::move(reply));
        EXPECT_FALSE(result.failed()) << result.message().toStdString();
        return result.entity() ? *result.entity() : T{};
    }
    template <class T> static bool saved(net::Reply<T>&& reply) {
        const net::Result<T> result = QCoro::waitFor(std::move(reply));
        EXPECT_FALSE(result.failed()) << result.message().toStdString();
        return !result.failed();
    }

    static SpecificationEntity listedProperty(qint64 id, const char* en, const char* ar, qint64 type,
                                              QList<SpecificationOptionEntity> options = {}) {
        SpecificationEntity spec;
        spec.id = id;
        spec.nameEn = QString::fromUtf8(en);
        spec.nameAr = QString::fromUtf8(ar);
        spec.inputType = type;
        spec.options = std::move(options);
        return spec;
    }
    static SpecificationOptionEntity choice(qint64 id, const char* en, const char* ar) {
        SpecificationOptionEntity option;
        option.id = id;
        option.valueEn = QString::fromUtf8(en);
        option.valueAr = QString::fromUtf8(ar);
        return option;
    }
    static const SpecificationEntity* named(const QList<SpecificationEntity>& list, const char* en) {
        for (const SpecificationEntity& spec : list)
            if (spec.nameEn == QString::fromUtf8(en)) return &spec;
        return nullptr;
    }
    static QStringList namesOf(const QList<SpecificationEntity>& list) {
        QStringList names;
        for (const SpecificationEntity& spec : list)
            names << spec.nameEn.value_or(QString());
        return names;
    }

    testbackend::TestBackend demo;
    testbackend::DemoStore store{demo};
};

TEST_F(DemoStoreCallsTest, TheProductEditorsChoicesAreThereOnReopening) {
    auto& products = api().products();
    const QList<BrandEntity> brands = loaded(api().classifications().getAllBrands());
    ASSERT_FALSE(brands.isEmpty());
    const qint64 brand = *brands.last().id;
    // The editor as it saves product 2 moved to the musks (22): a brand, a chosen value, the answer of a
    // listed property it adds with a list value of its own (both under temporary ids) and a new option group.
    ProductEntity product = loaded(products.getProductDetailsForDashboardSearch(2));
    ASSERT_EQ(product.id, 2);
    product.classificationID = 22;
    product.brandID = brand;
    const QList<SpecificationEntity> muskSpecs = loaded(products.getClassificationSpecifications(22));
    const SpecificationEntity* concentration = named(muskSpecs, "Concentration");
    ASSERT_TRUE(concentration && concentration->options && concentration->options->size() > 1);
    SpecificationValueEntity chosen;
    chosen.specificationID = concentration->id;
    chosen.specificationOptionID = concentration->options->at(1).id;
    SpecificationValueEntity bottle;
    bottle.specificationID = -2;
    bottle.specificationOptionID = -3;
    product.specificationValues = QList<SpecificationValueEntity>{chosen, bottle};
    product.newSpecifications = QList<SpecificationEntity>{
        listedProperty(-2, "Bottle", "القارورة", 0, {choice(-3, "Crystal", "كريستال")})};
    ProductOptionValueEntity ribbon;
    ribbon.id = -5;
    ribbon.nameEn = QStringLiteral("Ribbon");
    ribbon.nameAr = QStringLiteral("شريطة");
    ribbon.priceDelta = 1.5;
    ProductOptionEntity wrap;
    wrap.id = -4;
    wrap.nameEn = QStringLiteral("Gift wrap");
    wrap.nameAr = QStringLiteral("تغليف الهدية");
    wrap.selectionType = 1;
    wrap.values = QList<ProductOptionValueEntity>{ribbon};
    product.options = QList<ProductOptionEntity>{wrap};
    ASSERT_TRUE(saved(products.updateProduct(product)));

    // Reopened, the editor loads each part again.
    const ProductEntity reopened = loaded(products.getProductDetailsForDashboardSearch(2));
    EXPECT_EQ(reopened.classificationID, 22);
    EXPECT_EQ(reopened.brandID, brand);
    ASSERT_TRUE(reopened.brand);
    EXPECT_EQ(reopened.brand->nameEn, brands.last().nameEn);
    const ProductSpecificationsEntity specs = loaded(products.getProductSpecifications(2));
    EXPECT_EQ(specs.classificationID, 22);
    const SpecificationEntity* added =
        named(specs.specifications.value_or(QList<SpecificationEntity>{}), "Bottle");
    ASSERT_TRUE(added);
    ASSERT_GT(added->id.value_or(0), 0);
    ASSERT_EQ(added->options.value_or(QList<SpecificationOptionEntity>{}).size(), 1);
    const qint64 crystal = added->options->first().id.value_or(0);
    EXPECT_GT(crystal, 0);
    const auto answerOf = [&specs](std::optional<qint64> id) {
        for (const SpecificationValueEntity& value : specs.values.value_or(QList<SpecificationValueEntity>{}))
            if (value.specificationID == id) return value.specificationOptionID;
        return std::optional<qint64>();
    };
    EXPECT_EQ(answerOf(concentration->id), chosen.specificationOptionID);
    EXPECT_EQ(answerOf(added->id), crystal);
    // The new property is the classification's: another product of it is offered it.
    EXPECT_TRUE(named(loaded(products.getClassificationSpecifications(22)), "Bottle"));

    const QList<ProductOptionEntity> groups = loaded(products.getProductOptions(2));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].nameEn, "Gift wrap");
    EXPECT_GT(groups[0].id.value_or(0), 0);
    ASSERT_EQ(groups[0].values.value_or(QList<ProductOptionValueEntity>{}).size(), 1);
    EXPECT_GT(groups[0].values->first().id.value_or(0), 0);
    EXPECT_EQ(groups[0].values->first().productOptionID, groups[0].id);
    EXPECT_EQ(groups[0].values->first().priceDelta, 1.5);

    // A save whose property and option sections never loaded leaves what is kept.
    product = reopened;
    product.specificationValues.reset();
    product.newSpecifications.reset();
    product.options.reset();
    ASSERT_TRUE(saved(products.updateProduct(product)));
    EXPECT_EQ(loaded(products.getProductSpecifications(2))
                  .values.value_or(QList<SpecificationValueEntity>{})
                  .size(),
              2);
    EXPECT_EQ(loaded(products.getProductOptions(2)).size(), 1);
}

TEST_F(DemoStoreCallsTest, TheClassificationEditorKeepsItsSpecificationsInTheirOrder) {
    auto& classifications = api().classifications();
    ClassificationEntity musk = loaded(classifications.getClassificationById(22));
    ASSERT_EQ(musk.id, 22);
    QList<SpecificationEntity> specs = loaded(api().products().getClassificationSpecifications(22));
    ASSERT_GE(specs.size(), 2);
    // The editor sends its whole list: the last one first, one left out, a new typed one at the end.
    const QString leftOut = specs.first().nameEn.value_or(QString());
    std::reverse(specs.begin(), specs.end());
    specs.removeLast();
    specs.append(listedProperty(-2, "Bottle size", "حجم القارورة", 1));
    for (qsizetype k = 0; k < specs.size(); ++k)
        specs[k].displayOrder = k;
    QStringList expected = namesOf(specs);
    ASSERT_TRUE(saved(classifications.updateClassification(musk, std::nullopt, specs)));

    EXPECT_EQ(namesOf(loaded(api().products().getClassificationSpecifications(22))), expected);
    // The one left out stays in the library for the classifications that still have it.
    QStringList library = namesOf(loaded(api().products().getMerchantSpecifications(QString())));
    EXPECT_TRUE(library.contains(leftOut));
    EXPECT_TRUE(library.contains("Bottle size"));
    // A save without the list (the section never loaded) leaves it.
    ASSERT_TRUE(saved(classifications.updateClassification(musk)));
    EXPECT_EQ(namesOf(loaded(api().products().getClassificationSpecifications(22))), expected);
}

TEST_F(DemoStoreCallsTest, StockMovesTheCataloguesProductsAndWritesTheLedger) {
    auto& products = api().products();
    auto& inventory = api().inventory();
    ProductEntity fresh;
    fresh.classificationID = 21;
    fresh.productNameEn = QStringLiteral("Dhofar Luban 20 g");
    fresh.productNameAr = QStringLiteral("لبان ظفار 20 غ");
    fresh.sellingPrice = 4;
    fresh.enableInventoryTracking = true;
    const ProductEntity created = loaded(products.createNewProduct(fresh));
    ASSERT_TRUE(created.id);
    const qint64 id = *created.id;
    constexpr qint64 kWarehouse = 21;
    const api::ProductPageRequest search{.pageSize = 5, .search = QStringLiteral("Dhofar Luban")};
    const auto quantityIn = [&](const QList<ProductEntity>& page) {
        qint64 qty = 0;
        for (const ProductEntity& p : page)
            if (p.id == id)
                for (const InventoryQTYsEntity& row : p.inventoryQTYs.value_or(QList<InventoryQTYsEntity>{}))
                    if (row.inventoryID == kWarehouse) qty += row.qty.value_or(0);
        return qty;
    };
    const auto ledger = [&] {
        QList<qint64> types;
        for (const TransactionEntity& line : loaded(inventory.getInventoryTransactions({.productId = id})))
            types << line.transactionTypeID.value_or(0);
        return types;
    };
    // A new product is in the quantities, with nothing in stock.
    const QList<ProductEntity> quantities = loaded(inventory.getProductsInventoryQTYsForDashboard(search));
    ASSERT_EQ(quantities.size(), 1);
    EXPECT_EQ(quantities[0].id, id);
    EXPECT_EQ(quantityIn(quantities), 0);

    // A supply order of 5, posted: the products list shows 5, and the ledger one supply line.
    SupplyOrderEntity order;
    order.supplierID = loaded(inventory.getSuppliers()).value(0).id;
    order.inventoryID = kWarehouse;
    order.supplyDate = QStringLiteral("2026-12-17T09:00:00");
    SupplyOrderItemEntity line;
    line.productID = id;
    line.qty = 5;
    line.costPrice = 2;
    order.items = {line};
    const Json orderId = loaded(inventory.createNewSupplyOrder({.order = order}));
    const auto asId = [](const Json& value) {
        return value.is_string() ? std::stoll(value.get<std::string>()) : value.get<qint64>();
    };
    ASSERT_TRUE(orderId.is_string() || orderId.is_number_integer()) << orderId.dump();
    ASSERT_TRUE(saved(inventory.postSupplyOrder(asId(orderId))));
    EXPECT_EQ(quantityIn(loaded(products.getProductsForDashboard(search))), 5);
    EXPECT_EQ(ledger(), QList<qint64>{2});
    const QList<SupplyOrderEntity> orders = loaded(inventory.getSupplyOrders({.pageSize = 100}));
    for (const SupplyOrderEntity& o : orders)
        if (o.id == asId(orderId)) {
            ASSERT_EQ(o.items.size(), 1);
            ASSERT_TRUE(o.items[0].product);
            EXPECT_EQ(o.items[0].product->productNameEn, fresh.productNameEn);
        }

    // A manual update from a stale quantity is a conflict and changes nothing; resolved from the
    // quantity the conflict names, it is applied and written in the ledger.
    InventoryUpdateEntity update;
    update.inventoryID = kWarehouse;
    update.productID = id;
    update.newQTY = 3;
    update.expectedCurrentQTY = 4;
    const QList<InventoryQuantityConflictEntity> conflicts =
        loaded(inventory.updateQuantitiesUsingSimpleTransaction({update}));
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_EQ(ledger().size(), 1);
    update.expectedCurrentQTY = conflicts[0].currentQTY;
    EXPECT_TRUE(loaded(inventory.updateQuantitiesUsingSimpleTransaction({update})).isEmpty());
    EXPECT_EQ(quantityIn(loaded(products.getProductsForDashboard(search))), 3);
    EXPECT_EQ(ledger(), (QList<qint64>{3, 2}));

    // A transfer of the catalogue's product keeps that product.
    TransferItemEntity moved;
    moved.productID = id;
    moved.qty = 2;
    const Json transfer = loaded(inventory.createInventoryTransferRequest(kWarehouse, {moved}, 22));
    ASSERT_TRUE(transfer.is_number_integer()) << transfer.dump();
    const TransferEntity kept = loaded(inventory.getInventoryTransferRequest(transfer.get<qint64>()));
    ASSERT_EQ(kept.items.value_or(QList<TransferItemEntity>{}).size(), 1);
    ASSERT_TRUE(kept.items->first().product);
    EXPECT_EQ(kept.items->first().product->productNameEn, fresh.productNameEn);
}

TEST_F(DemoStoreCallsTest, AReturnBookedBackIntoAnInventoryIsInStockAgain) {
    // A return under inspection: its line is one of the catalogue's products.
    Json inspected;
    for (const Json& order : store.orders.orders)
        for (const Json& r : order.value("returnOrders", Json::array()))
            if (r.value("returnOrderStateID", Json()) == Json(4)) inspected = r;
    ASSERT_TRUE(inspected.is_object());
    const Json item = inspected["items"][0];
    const qint64 productId = item["orderItem"]["productID"].get<qint64>();
    const qint64 returnId = inspected["id"].get<qint64>();
    constexpr qint64 kWarehouse = 21;
    const auto inWarehouse = [&] {
        const ProductEntity product = loaded(api().products().getProductDetailsForDashboardSearch(productId));
        EXPECT_EQ(product.productNameEn,
                  QString::fromStdString(item["orderItem"]["product"]["productNameEn"]));
        for (const InventoryQTYsEntity& row : product.inventoryQTYs.value_or(QList<InventoryQTYsEntity>{}))
            if (row.inventoryID == kWarehouse) return row.qty.value_or(0);
        return qint64(0);
    };
    const qint64 before = inWarehouse();
    ASSERT_TRUE(saved(api().orders().changeReturnOrderState(
        {.returnOrderId = returnId,
         .newStateId = 5,
         .items = Json::array({Json{{"Id", item["id"]}, {"ToInventoryID", kWarehouse}}})})));
    EXPECT_EQ(inWarehouse(), before + item["qty"].get<qint64>());
    const QList<TransactionEntity> lines =
        loaded(api().inventory().getInventoryTransactions({.transactionTypeId = 10, .productId = productId}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].returnOrderID, returnId);
    EXPECT_EQ(lines[0].inventoryID, kWarehouse);
}

} // namespace
