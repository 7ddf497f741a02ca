// The inventory, branch and purchasing calls against the test backend: what goes on the wire (verb, path
// with query, body in key order), the create-inventory failure that stays quiet, and the bare-list shapes.

#include "api/inventory_endpoints.h"
#include "api_fixture.h"

#include <functional>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;
using testbackend::RecordedRequest;

namespace {

class InventoryEndpointsTest : public EnvelopeApiTest {};

TEST_F(InventoryEndpointsTest, EachCallSendsItsVerbPathAndBody) {
    CompanyBranchEntity branch;
    branch.id = 4;
    branch.branchName = "Muttrah";
    branch.countryCode = "OM";
    branch.cityCode = "MCT";
    branch.isUsingZatca = false;
    branch.legalRegistrationName = "not sent";
    InventoryEntity inventory;
    inventory.id = 9;
    inventory.title = "Back room";
    inventory.merchantCompanyBranchID = 4;
    InventoryUpdateEntity update;
    update.inventoryID = 9;
    update.productID = 31;
    update.newQTY = 12;
    update.expectedCurrentQTY = 10;
    InventoryUpdateEntity second = update;
    second.productID = 32;
    second.newQTY = 0;
    TransferItemEntity moved;
    moved.productID = 31;
    moved.qty = 5;
    SupplierEntity supplier;
    supplier.id = 6;
    supplier.supplierName = "Gulf Goods";
    supplier.email = "orders@gulf.test";
    SupplyOrderEntity emptyOrder;
    emptyOrder.supplierID = 6;
    emptyOrder.inventoryID = 9;
    emptyOrder.supplyDate = "2025-03-15T00:00:00.000";
    SupplyOrderEntity order = emptyOrder;
    order.id = 70;
    order.invoiceNo = "INV-1";
    order.deliveryFee = 2.5;
    order.orderLevelTaxPercentage = 5.0;
    SupplyOrderItemEntity line;
    line.id = 0; // a new line
    line.productID = 31;
    line.qty = 3;
    line.costPrice = 1.25;
    line.costTaxPercentage = 5.0;
    line.discount = 0.5;     // never sent
    line.inventoryTagID = 2; // never sent
    order.items = {line};

    expectWire({
        {"new branch: ten keys, admin company 1",
         [&] { (void)QCoro::waitFor(api().inventory().createAdminCompanyBranch(branch)); }, "POST",
         "/api/Company/CreateAdminCompanyBranch",
         R"({"AdminCompanyID":1,"BranchName":"Muttrah","CountryCode":"OM","PostalZone":null,"CityCode":"MCT","CitySubdivision":null,"BuildingNumber":null,"StreetName":null,"PhoneNumber":null,"IsUsingZatca":false})"},
        {"branch update: Id first",
         [&] { (void)QCoro::waitFor(api().inventory().updateAdminCompanyBranch(branch)); }, "POST",
         "/api/Company/UpdateAdminCompanyBranch",
         R"({"Id":4,"AdminCompanyID":1,"BranchName":"Muttrah","CountryCode":"OM","PostalZone":null,"CityCode":"MCT","CitySubdivision":null,"BuildingNumber":null,"StreetName":null,"PhoneNumber":null,"IsUsingZatca":false})"},
        {"points of sale of a branch", [] { (void)QCoro::waitFor(api().inventory().getBranchPOSs(4)); },
         "GET", "/api/POS/GetBranchPOSs?branchID=4", nullptr},
        {"points of sale mapped",
         [] {
             (void)QCoro::waitFor(api().inventory().mapMerchantBranchPOSs(4, {2, 3}));
         },
         "POST", "/api/POS/MapMerchantBranchPOSs", R"({"BranchID":4,"POSIDs":[2,3]})"},
        {"inventories of a branch", [] { (void)QCoro::waitFor(api().inventory().getBranchInventories(4)); },
         "GET", "/api/Inventory/GetBranchInventories?branchID=4", nullptr},
        {"new inventory: no id", [&] { (void)QCoro::waitFor(api().inventory().createInventory(inventory)); },
         "POST", "/api/Inventory/CreateInventory", R"({"Title":"Back room","MerchantCompanyBranchID":4})"},
        {"inventory update", [&] { (void)QCoro::waitFor(api().inventory().updateInventory(inventory)); },
         "POST", "/api/Inventory/UpdateInventory",
         R"({"Id":9,"Title":"Back room","MerchantCompanyBranchID":4})"},
        {"inventory deletion", [] { (void)QCoro::waitFor(api().inventory().deleteInventory(9)); }, "POST",
         "/api/Inventory/DeleteInventory", R"({"ID":9})"},
        {"quantities of all inventories: every key present",
         [] {
             (void)QCoro::waitFor(
                 api().inventory().getProductsInventoryQTYsForDashboard({.pageIndex = 0, .pageSize = 20}));
         },
         "POST", "/api/Inventory/GetProductsInventoryQTYs",
         R"({"pageIndex":0,"pageSize":20,"classificationID":null,"showZeros":null,"showInactive":null,"search":null,"inventoryIDs":null})"},
        {"quantities of one inventory",
         [] {
             (void)QCoro::waitFor(
                 api().inventory().getProductsInventoryQTYsForDashboard({.pageIndex = 2,
                                                                         .pageSize = 10,
                                                                         .classificationID = 3,
                                                                         .showZeros = true,
                                                                         .showInactive = false,
                                                                         .search = "tea",
                                                                         .inventoryIDs = QList<qint64>{9}}));
         },
         "POST", "/api/Inventory/GetProductsInventoryQTYs",
         R"({"pageIndex":2,"pageSize":10,"classificationID":3,"showZeros":true,"showInactive":false,"search":"tea","inventoryIDs":[9]})"},
        {"simple quantity updates: a bare list in order",
         [&] {
             (void)QCoro::waitFor(api().inventory().updateQuantitiesUsingSimpleTransaction({update, second}));
         },
         "POST", "/api/Inventory/UpdateQuantitiesUsingSimpleTransaction",
         R"([{"inventoryID":9,"productID":31,"newQTY":12,"expectedCurrentQTY":10},{"inventoryID":9,"productID":32,"newQTY":0,"expectedCurrentQTY":10}])"},
        {"outgoing transfers (server's spelling)",
         [] { (void)QCoro::waitFor(api().inventory().getOrganatingInventoryTransferRequests(9)); }, "GET",
         "/api/Inventory/GetOrganatingInventoryTransferRequests?inventoryId=9", nullptr},
        {"incoming transfers",
         [] { (void)QCoro::waitFor(api().inventory().getDestinationInventoryTransferRequests(9)); }, "GET",
         "/api/Inventory/GetDestinationInventoryTransferRequests?inventoryId=9", nullptr},
        {"one transfer", [] { (void)QCoro::waitFor(api().inventory().getInventoryTransferRequest(15)); },
         "GET", "/api/Inventory/GetInventoryTransferRequest?requestID=15", nullptr},
        {"actions of the receiving side",
         [] {
             (void)QCoro::waitFor(api().inventory().getInventoryTransferAvailableActions(
                 {.requestId = 15, .isSender = false}));
         },
         "GET", "/api/Inventory/GetInventoryTransferAvailableActions?requestID=15&isSender=false", nullptr},
        {"actions of the sending side",
         [] {
             (void)QCoro::waitFor(
                 api().inventory().getInventoryTransferAvailableActions({.requestId = 15, .isSender = true}));
         },
         "GET", "/api/Inventory/GetInventoryTransferAvailableActions?requestID=15&isSender=true", nullptr},
        {"new transfer: item entities with only product and quantity",
         [&] { (void)QCoro::waitFor(api().inventory().createInventoryTransferRequest(9, {moved}, 11)); },
         "POST", "/api/Inventory/CreateInventoryTransferRequest",
         R"({"FromInventoryID":9,"ToInventoryID":11,"Items":[{"id":null,"requestID":null,"productID":31,"product":null,"qty":5}]})"},
        {"transfer state change",
         [] {
             (void)QCoro::waitFor(api().inventory().changeInventoryTransferRequestState(
                 {.requestId = 15, .newStateId = 3, .isSender = true}));
         },
         "POST", "/api/Inventory/ChangeInventoryTransferRequestState",
         R"({"RequestID":15,"NewStateID":3,"IsSender":true})"},
        {"ledger of one inventory",
         [] {
             (void)QCoro::waitFor(api().inventory().getInventoryTransactions(
                 {.inventoryId = 9, .pageIndex = 0, .pageSize = 20}));
         },
         "GET", "/api/Inventory/GetInventoryTransactions?inventoryId=9&pageIndex=0&pageSize=20", nullptr},
        {"ledger with every filter in the server's order",
         [] {
             (void)QCoro::waitFor(api().inventory().getInventoryTransactions({.transactionTypeId = 2,
                                                                              .inventoryId = 9,
                                                                              .productId = 31,
                                                                              .startDate = 1741996800,
                                                                              .endDate = 1742083199,
                                                                              .pageIndex = 1,
                                                                              .pageSize = 50}));
         },
         "GET",
         "/api/Inventory/"
         "GetInventoryTransactions?transactionTypeId=2&inventoryId=9&productId=31&startDate=1741996800&"
         "endDate=1742083199&pageIndex=1&pageSize=50",
         nullptr},
        {"ledger without filters",
         [] {
             (void)QCoro::waitFor(
                 api().inventory().getInventoryTransactions({.pageIndex = 0, .pageSize = 20}));
         },
         "GET", "/api/Inventory/GetInventoryTransactions?pageIndex=0&pageSize=20", nullptr},
        {"new supplier", [&] { (void)QCoro::waitFor(api().inventory().createNewSupplier(supplier)); }, "POST",
         "/api/Supplier/CreateNewSupplier",
         R"({"SupplierName":"Gulf Goods","VATNumber":null,"ContactNumber":null,"Email":"orders@gulf.test"})"},
        {"supplier update: lower-case id",
         [&] { (void)QCoro::waitFor(api().inventory().updateSupplier(supplier)); }, "POST",
         "/api/Supplier/UpdateSupplier",
         R"({"id":6,"SupplierName":"Gulf Goods","VATNumber":null,"ContactNumber":null,"Email":"orders@gulf.test"})"},
        {"supplier deletion: upper-case ID",
         [] { (void)QCoro::waitFor(api().inventory().deleteSupplier(6)); }, "POST",
         "/api/Supplier/DeleteSupplier", R"({"ID":6})"},
        {"one supply order by id",
         [] {
             (void)QCoro::waitFor(
                 api().inventory().getSupplyOrders({.pageIndex = 0, .pageSize = 1, .supplyOrderID = 70}));
         },
         "POST", "/api/Supplier/GetSupplyOrders",
         R"({"PageIndex":0,"PageSize":1,"SuppliersIDs":null,"InventoryIDs":null,"StartDateEpoch":null,"EndDateEpoch":null,"StatusID":null,"SupplyOrderID":70})"},
        {"supply orders with filters",
         [] {
             (void)QCoro::waitFor(api().inventory().getSupplyOrders({.pageIndex = 2,
                                                                     .pageSize = 20,
                                                                     .suppliersIDs = QList<qint64>{6},
                                                                     .inventoryIDs = QList<qint64>{9, 11},
                                                                     .startDateEpoch = 100,
                                                                     .endDateEpoch = 200,
                                                                     .statusID = 1}));
         },
         "POST", "/api/Supplier/GetSupplyOrders",
         R"({"PageIndex":2,"PageSize":20,"SuppliersIDs":[6],"InventoryIDs":[9,11],"StartDateEpoch":100,"EndDateEpoch":200,"StatusID":1,"SupplyOrderID":null})"},
        {"supply order totals",
         [] {
             (void)QCoro::waitFor(
                 api().inventory().getSupplyOrdersTotalAmount({.suppliersIDs = QList<qint64>{6},
                                                               .startDateEpoch = 100,
                                                               .endDateEpoch = 200,
                                                               .statusID = 2}));
         },
         "POST", "/api/Supplier/GetSupplyOrdersTotalAmount",
         R"({"SuppliersIDs":[6],"InventoryIDs":null,"StartDateEpoch":100,"EndDateEpoch":200,"StatusID":2})"},
        {"draft without lines: empty Items, then PostImmediately",
         [&] {
             (void)QCoro::waitFor(
                 api().inventory().createNewSupplyOrder({.order = emptyOrder, .postImmediately = false}));
         },
         "POST", "/api/Supplier/CreateNewSupplyOrder",
         R"({"SupplierID":6,"InventoryID":9,"SupplyDate":"2025-03-15T00:00:00.000","InvoiceNo":null,"DeliveryFee":null,"OrderLevelTaxPercentage":null,"Items":[],"PostImmediately":false})"},
        {"order update: lines without discount or tag, then Id",
         [&] { (void)QCoro::waitFor(api().inventory().updateSupplyOrder(order)); }, "POST",
         "/api/Supplier/UpdateSupplyOrder",
         R"({"SupplierID":6,"InventoryID":9,"SupplyDate":"2025-03-15T00:00:00.000","InvoiceNo":"INV-1","DeliveryFee":2.5,"OrderLevelTaxPercentage":5.0,)"
         R"("Items":[{"Id":0,"ProductID":31,"Qty":3,"CostPrice":1.25,"CostTaxPercentage":5.0}],"Id":70})"},
        {"posting an order", [] { (void)QCoro::waitFor(api().inventory().postSupplyOrder(70)); }, "POST",
         "/api/Supplier/PostSupplyOrder", R"({"ID":70})"},
        {"order adjustment",
         [] {
             (void)QCoro::waitFor(api().inventory().adjustSupplyOrder(
                 {.supplyOrderID = 70,
                  .comment = "late delivery",
                  .adjustedSupplyOrderDate = "2025-03-16T00:00:00.000",
                  .itemAdjustments = {Json{{"SupplyOrderItemID", 5}, {"AdjustedQty", 0}}}}));
         },
         "POST", "/api/Supplier/AdjustSupplyOrder",
         R"({"SupplyOrderID":70,"Comment":"late delivery","AdjustedSupplierID":null,"AdjustedSupplyOrderDate":"2025-03-16T00:00:00.000","ItemAdjustments":[{"SupplyOrderItemID":5,"AdjustedQty":0}]})"},
        {"order deletion", [] { (void)QCoro::waitFor(api().inventory().deleteSupplyOrder(70, "duplicate")); },
         "POST", "/api/Supplier/DeleteSupplyOrder", R"({"SupplyOrderID":70,"Comment":"duplicate"})"},
    });
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(InventoryEndpointsTest, MissingAddOnsOnANewInventoryShowNoToastOtherFailuresDo) {
    InventoryEntity inventory;
    inventory.title = "Second store room";
    inventory.merchantCompanyBranchID = 4;

    backend.once("POST", "/api/Inventory/CreateInventory",
                 Answer::envelope(nullptr, false, QStringLiteral("Add-ons required"), 1453));
    const auto missing = QCoro::waitFor(api().inventory().createInventory(inventory));
    ASSERT_FALSE(missing.unanswered()); // the failed envelope comes back for the add-ons flow to read
    EXPECT_EQ(missing.success(), false);
    EXPECT_EQ(missing.errorCode(), 1453);
    EXPECT_EQ(missing.message(), QStringLiteral("Add-ons required"));
    EXPECT_TRUE(feedback.errors.isEmpty());

    backend.once("POST", "/api/Inventory/CreateInventory",
                 Answer::envelope(nullptr, false, QStringLiteral("Title taken"), 1452));
    const auto refused = QCoro::waitFor(api().inventory().createInventory(inventory));
    ASSERT_TRUE(refused.failed());
    EXPECT_EQ(refused.message(), QStringLiteral("Title taken"));
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Title taken"});

    feedback.errors.clear();
    backend.once("POST", "/api/Inventory/CreateInventory", Answer::withStatus(500));
    EXPECT_TRUE(QCoro::waitFor(api().inventory().createInventory(inventory)).failed());
    EXPECT_EQ(feedback.errors.size(), 1);

    feedback.errors.clear();
    backend.once("POST", "/api/Inventory/CreateInventory", Answer::envelope(Json{{"id", 12}}));
    const auto created = QCoro::waitFor(api().inventory().createInventory(inventory));
    ASSERT_FALSE(created.failed());
    EXPECT_EQ(created.raw(), (Json{{"id", 12}}));
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(InventoryEndpointsTest, TransferActionsAreSilentOtherCallsShowTheirFailure) {
    backend.once("GET", "/api/Inventory/GetInventoryTransferAvailableActions",
                 Answer::envelope(nullptr, false, QStringLiteral("Closed"), 1500));
    const auto actions = QCoro::waitFor(
        api().inventory().getInventoryTransferAvailableActions({.requestId = 15, .isSender = true}));
    ASSERT_TRUE(actions.failed());
    EXPECT_EQ(actions.success(), false);
    EXPECT_TRUE(feedback.errors.isEmpty());

    backend.once("GET", "/api/Inventory/GetInventoryTransferRequest",
                 Answer::envelope(nullptr, false, QStringLiteral("Closed"), 1500));
    EXPECT_TRUE(QCoro::waitFor(api().inventory().getInventoryTransferRequest(15)).failed());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Closed"});
}

TEST_F(InventoryEndpointsTest, AnswersConvertToTheirRecords) {
    backend.once("POST", "/api/Inventory/UpdateQuantitiesUsingSimpleTransaction",
                 Answer::envelope(Json::array(
                     {{{"inventoryID", 9}, {"productID", 31}, {"expectedQTY", 10}, {"currentQTY", 8}}})));
    const auto conflicts = QCoro::waitFor(api().inventory().updateQuantitiesUsingSimpleTransaction({}));
    ASSERT_FALSE(conflicts.failed());
    ASSERT_TRUE(conflicts.entity());
    ASSERT_EQ(conflicts.entity()->size(), 1);
    EXPECT_EQ(conflicts.entity()->at(0).currentQTY, 8);
    EXPECT_EQ(toQString(only().json().dump()), "[]");

    backend.once("POST", "/api/Supplier/GetSupplyOrdersTotalAmount",
                 Answer::envelope(Json{{"amount", 100.5}, {"tax", 5.025}, {"total", 105.525}}));
    const auto total = QCoro::waitFor(api().inventory().getSupplyOrdersTotalAmount({}));
    ASSERT_TRUE(!total.failed() && total.entity());
    EXPECT_EQ(total.entity()->total, 105.525);

    backend.once(
        "GET", "/api/Company/GetMerchantCompanyBranches",
        Answer::envelope(Json::array(
            {{{"id", 4}, {"branchName", "Muttrah"}, {"pointsOfSale", Json::array({{{"id", 2}}})}}})));
    const auto branches = QCoro::waitFor(api().inventory().getMerchantCompanyBranches());
    ASSERT_TRUE(!branches.failed() && branches.entity());
    ASSERT_EQ(branches.entity()->size(), 1);
    EXPECT_EQ(branches.entity()->at(0).pointsOfSale->at(0).id, 2);
    EXPECT_TRUE(feedback.errors.isEmpty());
}

} // namespace
