#pragma once

// The stock master data of the test backend: company branches with their points of sale, inventories and
// suppliers; the branches' countries and cities are those of the place lists (LocationRoutes). Each
// merchant has a store of its own, chosen by the bearer token's "MerchantID" claim (401 without one): the
// demo merchant runs an Omani store with two branches, three inventories and suppliers; a second merchant
// a Saudi store (the branch editor's ZATCA case); any other merchant an empty store. A member whose role
// only views the area may read, and every change is refused with error code 1403 and the
// area. The store profile call of these two stores answers with the merchant's country; any other
// merchant's is the session's (see the constructor). Changes are kept, so a list read after a save
// shows it.
//
// Each store also holds its products' stock per inventory (total and reserved); the demo store's products
// are those of the catalogue (CatalogRoutes), in its classifications and with its pictures. A simple stock
// update applies only the rows whose stock still equals the expected quantity and answers with a conflict
// for each other row; a test changes `stock` between a load and a submit to make one.
//
// Stock also moves by transfer requests between inventories, whose states this server drives: each state
// offers its actions to the sending or the receiving side only (a side with none, or a request it does not
// know, is answered success false); shipping takes the lines out of the source inventory and receiving
// puts them into the destination, each recorded in the stock ledger, which pages by type, inventory,
// product and a range of Unix seconds, newest first. A request, and its shipping, that would take more of
// a product out of the source than it holds beyond its reserved quantity is refused with what is
// available there.
//
// Stock is bought by supply orders: a draft is saved again as often as the merchant likes; posting adds its
// lines to its inventory (one supply order entry of the ledger); a posted order changes only by an
// adjustment with a comment, which moves the stock by the difference and is kept in the order's history;
// deleting a posted order takes its lines out of stock again. The list pages by ten, newest first, by
// status, suppliers, inventories and a range of Unix seconds of the supply date.
// Kept in the store file: every merchant's store (profile, branches, points of sale, inventories, suppliers,
// stock, transfers, ledger and supply orders) and the last id of each kind of its records.

#include "core/json.h"
#include "kept_lists.h"
#include "test_backend.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace velmora::testbackend {

struct RecordedRequest;
struct Answer;
class SessionRoutes;
class CatalogRoutes;

class StockRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kBranchesPath = "/api/Company/GetMerchantCompanyBranches";
    static constexpr const char* kCreateBranchPath = "/api/Company/CreateAdminCompanyBranch";
    static constexpr const char* kUpdateBranchPath = "/api/Company/UpdateAdminCompanyBranch";
    static constexpr const char* kBranchPosPath = "/api/POS/GetBranchPOSs";
    static constexpr const char* kMapPosPath = "/api/POS/MapMerchantBranchPOSs";
    static constexpr const char* kStoreProfilePath = "/api/Merchant/getMerchantCompanyProfile";
    static constexpr const char* kInventoriesPath = "/api/Inventory/GetAllInventories";
    static constexpr const char* kBranchInventoriesPath = "/api/Inventory/GetBranchInventories";
    static constexpr const char* kCreateInventoryPath = "/api/Inventory/CreateInventory";
    static constexpr const char* kUpdateInventoryPath = "/api/Inventory/UpdateInventory";
    static constexpr const char* kDeleteInventoryPath = "/api/Inventory/DeleteInventory";
    static constexpr const char* kSuppliersPath = "/api/Supplier/GetSuppliers";
    static constexpr const char* kCreateSupplierPath = "/api/Supplier/CreateNewSupplier";
    static constexpr const char* kUpdateSupplierPath = "/api/Supplier/UpdateSupplier";
    static constexpr const char* kDeleteSupplierPath = "/api/Supplier/DeleteSupplier";
    static constexpr const char* kQuantitiesPath = "/api/Inventory/GetProductsInventoryQTYs";
    static constexpr const char* kUpdateQuantitiesPath =
        "/api/Inventory/UpdateQuantitiesUsingSimpleTransaction";
    static constexpr const char* kOutgoingTransfersPath =
        "/api/Inventory/GetOrganatingInventoryTransferRequests";
    static constexpr const char* kIncomingTransfersPath =
        "/api/Inventory/GetDestinationInventoryTransferRequests";
    static constexpr const char* kTransferPath = "/api/Inventory/GetInventoryTransferRequest";
    static constexpr const char* kTransferActionsPath = "/api/Inventory/GetInventoryTransferAvailableActions";
    static constexpr const char* kCreateTransferPath = "/api/Inventory/CreateInventoryTransferRequest";
    static constexpr const char* kChangeTransferPath = "/api/Inventory/ChangeInventoryTransferRequestState";
    static constexpr const char* kTransactionTypesPath = "/api/Inventory/GetTypesForTransactions";
    static constexpr const char* kTransactionsPath = "/api/Inventory/GetInventoryTransactions";
    static constexpr const char* kSupplyOrdersPath = "/api/Supplier/GetSupplyOrders";
    static constexpr const char* kSupplyOrdersTotalPath = "/api/Supplier/GetSupplyOrdersTotalAmount";
    static constexpr const char* kCreateSupplyOrderPath = "/api/Supplier/CreateNewSupplyOrder";
    static constexpr const char* kUpdateSupplyOrderPath = "/api/Supplier/UpdateSupplyOrder";
    static constexpr const char* kPostSupplyOrderPath = "/api/Supplier/PostSupplyOrder";
    static constexpr const char* kAdjustSupplyOrderPath = "/api/Supplier/AdjustSupplyOrder";
    static constexpr const char* kDeleteSupplyOrderPath = "/api/Supplier/DeleteSupplyOrder";

    static constexpr qint64 kOmaniMerchant = 1001;
    static constexpr qint64 kSaudiMerchant = 2002;
    // A store holds at most this many inventories; another one is refused with error code 1453.
    static constexpr int kInventoryLimit = 5;
    static constexpr int kAddOnsMissingErrorCode = 1453;

    struct Store {
        Json profile; // the store profile record, with its "country"; null: the earlier group answers
        Json branches = Json::array(); // branch records without their "country" and "city", which are derived
        Json pos = Json::array();      // points of sale with "merchantBranchID"
        Json inventories = Json::array();
        Json suppliers = Json::array();
        Json products =
            Json::array();          // id, names, "classificationID", "isActive" and the picture's file name
        Json stock = Json::array(); // "inventoryID", "productID", "qty", "reservedQTY"
        // Transfer requests: "id", "fromInventoryID", "toInventoryID", "stateID", "creationDate", "addedBy"
        // and "items" ("productID", "qty").
        Json transfers = Json::array();
        // The ledger, oldest first, as the server answers it but with "inventoryID" and bare items
        // ("productID" and the figures); the nested records are derived.
        Json transactions = Json::array();
        // Supply orders as kept: "id", "supplierID", "inventoryID", "supplyDate" (the merchant's local
        // time without a zone), "invoiceNo", "deliveryFee", "orderLevelTaxPercentage", "statusID",
        // "postedDate", "postedByID", "items" ("id", "productID", "qty", "costPrice", "costTaxPercentage")
        // and "adjustments" as the server answers them; the nested records are derived.
        Json supplyOrders = Json::array();
        // The last id each kind of record took ("branch", "transfer", "supplyLine", …): a new record's id
        // continues from its own kind's, which starts past the kind's records as seeded or kept.
        Json lastIds = Json::object();
        // The catalogue's products (CatalogRoutes::products) when the store shares them: then they are the
        // store's products, and each product's "inventoryQTYs" holds its stock rows (`products` and
        // `stock` are unused).
        Json* catalogue = nullptr;
        // The catalogue that shows those products with their classifications' names as they are now.
        const CatalogRoutes* catalog = nullptr;

        [[nodiscard]] Json& productList() { return catalogue ? *catalogue : products; }
        [[nodiscard]] const Json& productList() const { return catalogue ? *catalogue : products; }
        // Every stock row, of every product and inventory.
        [[nodiscard]] Json stockRows() const;
        // A new record's id of the kind: past the kind's last id and past every "id" of `records`, of the
        // arrays under `nested` in each of them, or of the arrays under `deeper` in each of those.
        qint64 newId(const char* kind, const Json& records, const char* nested = nullptr,
                     const char* deeper = nullptr);
        // The stock row of the product in the inventory (a new row of 0 when there is none).
        Json& stockOf(qint64 productId, qint64 inventoryId);
    };

    // With the session's routes, the session answers the store profile call and asks this group for the
    // stores it keeps; without, this group answers it (404 for a store without a profile).
    explicit StockRoutes(TestBackend& backend, SessionRoutes* session = nullptr);

    [[nodiscard]] static Store omaniStore();
    // The demo merchant's store holds the catalogue's products and their quantities from now on (a new
    // product is in its quantities, and a stock movement shows in the products list); its ledger,
    // transfers and supply orders are written again over them, unless `seed` is false: a store that reads
    // its kept ledger back next does not write one to throw away.
    void shareCatalogue(CatalogRoutes& catalog, bool seed = true);
    // The full address of a product's first picture (a catalogue photo or a file of the demo pictures);
    // empty without one.
    [[nodiscard]] static QString pictureAddress(const RecordedRequest& request, const Json& product);
    [[nodiscard]] static Store saudiStore();
    // Books the returned quantity of a product back into the merchant's inventory: one returned-order
    // entry of the ledger, with the return and its order. False when the store has no such inventory.
    bool receiveReturn(qint64 merchant, qint64 inventoryId, qint64 productId, qint64 qty,
                       qint64 returnOrderId, qint64 orderId, const Json& signedBy);

    QHash<qint64, Store> stores;
    // The member making a request as a ledger line signs it ({"userID", "firstName", "lastName"}), and the
    // signature of a member's user id with the names the member has now; a line keeps the id and its
    // names when written, and reads the names again through the id, so a member who renames themself is
    // seen so on every line. None, or null for a caller outside the team: the store's own stock clerk,
    // as the seeded ledger has it.
    std::function<Json(const RecordedRequest& request)> signer;
    std::function<Json(const RecordedRequest& request, const Json& userId)> signatureOf;
    // Who signs the request's ledger lines: the signer's signature, or the stock clerk's id.
    [[nodiscard]] Json signedBy(const RecordedRequest& request) const;
    // How long the product page of a request waits before it answers (tests of overlapping loads).
    // How many inventories the requesting store may hold (the plan and its add-ons); kInventoryLimit when
    // unset. Refusals name the add-on that covers one more, kInventoryAddition of "ecommerce".
    std::function<int(const RecordedRequest& request)> inventoryLimit;
    static constexpr qint64 kInventoryAddition = 1;
    std::function<int(const Json& body)> quantitiesDelayMs;
    // The same for a page of transfers (by the query's inventory) and of the ledger (by its query text).
    std::function<int(qint64 inventoryId)> transfersDelayMs;
    std::function<int(const QString& query)> transactionsDelayMs;
    // A branch's inventories, when it has a gate here, wait at it (a late answer of an earlier choice).
    QHash<qint64, std::shared_ptr<AnswerGate>> branchInventoryGates;
    // The same for a page of supply orders and for their totals (by the request's body).
    std::function<int(const Json& body)> supplyOrdersDelayMs;

    // The transfer states, with the side that acts in each and the state each action leads to.
    [[nodiscard]] static Json transferStates();
    [[nodiscard]] static Json transactionTypes();

private:
    using Action = Answer (StockRoutes::*)(Store&, const Json& body, const RecordedRequest&);
    void route(TestBackend& backend, const char* method, const char* path, const char* area, Action action);

    Answer branches(Store&, const Json&, const RecordedRequest&);
    Answer createBranch(Store&, const Json&, const RecordedRequest&);
    Answer updateBranch(Store&, const Json&, const RecordedRequest&);
    Answer branchPos(Store&, const Json&, const RecordedRequest&);
    Answer mapPos(Store&, const Json&, const RecordedRequest&);
    Answer profile(Store&, const Json&, const RecordedRequest&);
    Answer inventories(Store&, const Json&, const RecordedRequest&);
    Answer branchInventories(Store&, const Json&, const RecordedRequest&);
    Answer createInventory(Store&, const Json&, const RecordedRequest&);
    Answer updateInventory(Store&, const Json&, const RecordedRequest&);
    Answer deleteInventory(Store&, const Json&, const RecordedRequest&);
    Answer suppliers(Store&, const Json&, const RecordedRequest&);
    Answer createSupplier(Store&, const Json&, const RecordedRequest&);
    Answer updateSupplier(Store&, const Json&, const RecordedRequest&);
    Answer deleteSupplier(Store&, const Json&, const RecordedRequest&);
    Answer quantities(Store&, const Json&, const RecordedRequest&);
    Answer updateQuantities(Store&, const Json&, const RecordedRequest&);
    // The demo store's transfers and its ledger, written up to its present stock.
    static void seedMovements(Store& store);
    // Sets the product's stock in the inventory to the quantity by a manual update, one ledger line.
    static void updateByHand(Store& store, qint64 inventoryId, qint64 productId, qint64 quantity,
                             const Json& signedBy);
    void routeMovements(TestBackend& backend);
    Answer outgoingTransfers(Store&, const Json&, const RecordedRequest&);
    Answer incomingTransfers(Store&, const Json&, const RecordedRequest&);
    Answer transfer(Store&, const Json&, const RecordedRequest&);
    Answer transferActions(Store&, const Json&, const RecordedRequest&);
    Answer createTransfer(Store&, const Json&, const RecordedRequest&);
    Answer changeTransfer(Store&, const Json&, const RecordedRequest&);
    Answer types(Store&, const Json&, const RecordedRequest&);
    Answer transactions(Store&, const Json&, const RecordedRequest&);
    static void seedSupplyOrders(Store& store);
    Answer supplyOrders(Store&, const Json&, const RecordedRequest&);
    Answer supplyOrdersTotal(Store&, const Json&, const RecordedRequest&);
    Answer createSupplyOrder(Store&, const Json&, const RecordedRequest&);
    Answer updateSupplyOrder(Store&, const Json&, const RecordedRequest&);
    Answer postSupplyOrder(Store&, const Json&, const RecordedRequest&);
    Answer adjustSupplyOrder(Store&, const Json&, const RecordedRequest&);
    Answer deleteSupplyOrder(Store&, const Json&, const RecordedRequest&);
};

} // namespace velmora::testbackend
