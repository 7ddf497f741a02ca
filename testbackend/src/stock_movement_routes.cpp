// The stock routes of transfer requests, supply orders and the stock ledger (StockRoutes, stock_routes.h).

#include "stock_routes.h"

#include "catalog_routes.h"
#include "test_backend.h"

#include "core/decimal.h"

#include <QDateTime>
#include <QHash>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace velmora::testbackend {

namespace movements {

constexpr qint64 kRequested = 1;
constexpr qint64 kAccepted = 2;
constexpr qint64 kRejected = 3;
constexpr qint64 kCancelled = 4;
constexpr qint64 kShipped = 5;
constexpr qint64 kReceived = 9;
constexpr qint64 kSentType = 4;
constexpr qint64 kReceivedType = 5;
constexpr qint64 kManualType = 3;
constexpr qint64 kReturnType = 10;

std::optional<qint64> queryNumber(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 value = QUrlQuery(request.query).queryItemValue(QLatin1String(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

Json* findById(Json& list, qint64 id) {
    for (Json& item : list)
        if (const auto at = item.find("id"); at != item.end() && *at == id) return &item;
    return nullptr;
}

const Json* findIn(const Json& list, const Json& id) {
    for (const Json& item : list)
        if (const auto at = item.find("id"); at != item.end() && *at == id) return &item;
    return nullptr;
}

Json member(qint64 id, const char* first, const char* last) {
    return Json{{"userID", id}, {"firstName", first}, {"lastName", last}};
}

Json memberOf(qint64 id) {
    switch (id) {
    case 501:
        return member(501, "Salim", "Al Harthy");
    case 502:
        return member(502, "Maryam", "Al Balushi");
    default:
        return member(503, "Yousuf", "Al Rawahi");
    }
}

// The inventory with its branch's id and name.
Json inventoryRecord(const StockRoutes::Store& store, const Json& id) {
    const Json* inventory = findIn(store.inventories, id);
    if (!inventory) return nullptr;
    Json shown = *inventory;
    if (const Json* branch = findIn(store.branches, inventory->value("merchantCompanyBranchID", Json())))
        shown["merchantCompanyBranch"] =
            Json{{"id", (*branch)["id"]}, {"branchName", (*branch)["branchName"]}};
    return shown;
}

Json productRecord(const StockRoutes::Store& store, const Json& id, const RecordedRequest& request) {
    const Json* product = findIn(store.productList(), id);
    if (!product) return nullptr;
    Json shown{{"id", (*product)["id"]},
               {"productNameEn", (*product)["productNameEn"]},
               {"productNameAr", (*product)["productNameAr"]},
               {"sellingPrice",
                product->value("sellingPrice", 4.5 + double((*product)["id"].get<qint64>() % 7) * 3.25)},
               {"productPhotoDTOs", Json::array()}};
    // The classification names the line and gives its tax: a price with VAT is the catalogue's own.
    const Json classification =
        (store.catalog ? store.catalog->shown(*product, {}) : *product).value("classification", Json());
    if (classification.is_object()) {
        Json named = Json::object();
        for (const char* key : {"id", "classificationNameEn", "classificationNameAr", "taxPercentage"})
            if (classification.contains(key)) named[key] = classification[key];
        shown["classification"] = named;
    }
    const QString picture = StockRoutes::pictureAddress(request, *product);
    if (!picture.isEmpty())
        shown["productPhotoDTOs"].push_back(
            Json{{"photoID", (*product)["id"]}, {"imageURLString", picture.toStdString()}, {"mediaType", 1}});
    return shown;
}

Json stateRecord(qint64 id) {
    for (const Json& state : StockRoutes::transferStates())
        if (state["id"] == Json(id)) {
            Json shown = state;
            shown.erase("actsSender");
            shown.erase("next");
            return shown;
        }
    return nullptr;
}

Json transferRecord(const StockRoutes::Store& store, const Json& transfer, const RecordedRequest& request,
                    bool withItems) {
    Json shown = transfer;
    shown["fromInventory"] = inventoryRecord(store, transfer["fromInventoryID"]);
    shown["toInventory"] = inventoryRecord(store, transfer["toInventoryID"]);
    shown["state"] = stateRecord(transfer["stateID"].get<qint64>());
    shown["isReservingInventory"] = false;
    Json items = Json::array();
    if (withItems)
        for (const Json& item : transfer["items"]) {
            Json line = item;
            line["requestID"] = transfer["id"];
            line["product"] = productRecord(store, item["productID"], request);
            items.push_back(line);
        }
    shown["items"] = items;
    return shown;
}

// A server time without zone, as the platform writes them.
std::string serverTime(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

struct Move {
    qint64 productId;
    qint64 qty;
    bool positive;
};

// Records a movement of stock (on hand, or reserved for the reservation types) and changes the stock.
// `signedBy` is a team member's signature, or the id of one of the store's own stock staff (memberOf).
void record(StockRoutes::Store& store, qint64 type, qint64 inventoryId, const QList<Move>& moves,
            const Json& signedBy, const QDateTime& when, Json links) {
    const bool reservation = type == 16 || type == 17;
    Json items = Json::array();
    const qint64 id = store.newId("transaction", store.transactions);
    for (const Move& move : moves) {
        Json& stock = store.stockOf(move.productId, inventoryId);
        const char* key = reservation ? "reservedQTY" : "qty";
        const qint64 before = stock[key].get<qint64>();
        const qint64 after = before + (move.positive ? move.qty : -move.qty);
        stock[key] = after;
        Json item{{"id", store.newId("transactionItem", store.transactions, "items")},
                  {"inventoryTransactionID", id},
                  {"productID", move.productId},
                  {"transactionQTY", move.qty},
                  {"isPositive", move.positive},
                  {"tagID", nullptr},
                  {"tag", nullptr},
                  {"afterTransactionQTY", stock["qty"]},
                  {"beforeTransactionQTY", reservation ? stock["qty"] : Json(before)}};
        item["beforeReservedQTY"] = reservation ? Json(before) : Json(nullptr);
        item["afterReservedQTY"] = reservation ? Json(after) : Json(nullptr);
        items.push_back(std::move(item));
    }
    Json transaction{{"id", id},
                     {"addedByID", signedBy.is_object() ? signedBy.value("userID", Json()) : signedBy},
                     {"creationDate", serverTime(when)},
                     {"inventoryID", inventoryId},
                     {"transactionTypeID", type},
                     {"orderID", nullptr},
                     {"supplyOrderID", nullptr},
                     {"transferRequestID", nullptr},
                     {"returnOrderID", nullptr},
                     {"items", items}};
    if (signedBy.is_object()) transaction["addedBy"] = signedBy;
    for (auto it = links.begin(); it != links.end(); ++it)
        transaction[it.key()] = it.value();
    store.transactions.push_back(std::move(transaction));
}

QDateTime seedStart() {
    return QDateTime(QDate(2026, 11, 2), QTime(7, 15), Qt::UTC);
}

// ---- supply orders

Answer refused(const char* message) {
    return Answer::envelope(nullptr, false, QString::fromUtf8(message));
}

constexpr qint64 kDraft = 1;
constexpr qint64 kPosted = 2;
constexpr qint64 kSupplyType = 2;
constexpr qint64 kActingMember = 501;

Json supplyLine(qint64 id, qint64 productId, qint64 qty, double cost, double tax) {
    return Json{
        {"id", id}, {"productID", productId}, {"qty", qty}, {"costPrice", cost}, {"costTaxPercentage", tax}};
}

double numberOf(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_number() ? body[key].get<double>() : 0.0;
}

// The supply date in Unix seconds, its zoneless text read as the server's time.
qint64 supplySeconds(const Json& order) {
    QDateTime when = QDateTime::fromString(QString::fromStdString(order.value("supplyDate", std::string())),
                                           Qt::ISODateWithMs);
    when.setTimeSpec(Qt::UTC);
    return when.isValid() ? when.toSecsSinceEpoch() : 0;
}

// Puts the lines of the order into its inventory (or takes them out), as one supply order entry of the
// ledger.
void moveSupplyStock(StockRoutes::Store& store, const Json& order, const QList<Move>& moves,
                     const Json& signedBy) {
    if (moves.isEmpty()) return;
    record(store, kSupplyType, order["inventoryID"].get<qint64>(), moves, signedBy,
           QDateTime::currentDateTimeUtc(), Json{{"supplyOrderID", order["id"]}});
}

QList<Move> movesOf(const Json& order, bool positive) {
    QList<Move> moves;
    for (const Json& item : order["items"])
        if (item.value("qty", qint64(0)) > 0)
            moves.append({item["productID"].get<qint64>(), item["qty"].get<qint64>(), positive});
    return moves;
}

// The lines of a create or an update, new lines numbered.
Json supplyLinesOf(StockRoutes::Store& store, const Json& body) {
    Json lines = Json::array();
    // A key a line leaves out reads as none (a constant record's missing key is no value to read).
    const auto integer = [](const Json& item, const char* key) {
        const Json value = item.is_object() ? item.value(key, Json()) : Json();
        return value.is_number_integer() ? value.get<qint64>() : 0;
    };
    for (const Json& item : body.value("Items", Json::array())) {
        const qint64 id = integer(item, "Id");
        lines.push_back(supplyLine(id > 0 ? id : store.newId("supplyLine", store.supplyOrders, "items"),
                                   integer(item, "ProductID"), integer(item, "Qty"),
                                   numberOf(item, "CostPrice"), numberOf(item, "CostTaxPercentage")));
    }
    return lines;
}

void applySupplyKeys(StockRoutes::Store& store, Json& order, const Json& body) {
    order["supplierID"] = body.value("SupplierID", Json(nullptr));
    order["inventoryID"] = body.value("InventoryID", Json(nullptr));
    order["supplyDate"] = body.value("SupplyDate", Json(nullptr));
    order["invoiceNo"] = body.value("InvoiceNo", Json(nullptr));
    order["deliveryFee"] = numberOf(body, "DeliveryFee");
    order["orderLevelTaxPercentage"] = numberOf(body, "OrderLevelTaxPercentage");
    order["items"] = supplyLinesOf(store, body);
}

void postOrder(StockRoutes::Store& store, Json& order, const Json& signedBy) {
    order["statusID"] = kPosted;
    order["postedByID"] = kActingMember;
    order["postedDate"] = serverTime(QDateTime::currentDateTimeUtc());
    moveSupplyStock(store, order, movesOf(order, true), signedBy);
}

// The order as the server answers it: its supplier, inventory, poster and products.
Json supplyOrderRecord(const StockRoutes::Store& store, const Json& order, const RecordedRequest& request) {
    Json shown = order;
    shown.erase("deleted");
    const Json* supplier = findIn(store.suppliers, order["supplierID"]);
    shown["supplier"] = supplier ? *supplier : Json(nullptr);
    shown["inventory"] = inventoryRecord(store, order["inventoryID"]);
    shown["postedBy"] = order.value("postedByID", Json()).is_number_integer()
                            ? memberOf(order["postedByID"].get<qint64>())
                            : Json(nullptr);
    double tax = 0;
    for (Json& item : shown["items"]) {
        item["supplyOrderID"] = order["id"];
        item["discount"] = 0;
        item["product"] = productRecord(store, item["productID"], request);
    }
    tax = order.value("deliveryFee", 0.0) * order.value("orderLevelTaxPercentage", 0.0) / 100;
    shown["orderLevelTax"] = tax;
    return shown;
}

bool supplyOrderMatches(const Json& order, const Json& body) {
    if (order.value("deleted", false)) return false;
    const auto within = [&order](const Json& ids, const char* key) {
        if (!ids.is_array()) return true;
        return std::any_of(ids.begin(), ids.end(), [&](const Json& id) { return order[key] == id; });
    };
    if (!within(body.value("SuppliersIDs", Json()), "supplierID")) return false;
    if (!within(body.value("InventoryIDs", Json()), "inventoryID")) return false;
    const Json status = body.value("StatusID", Json());
    if (status.is_number_integer() && order["statusID"] != status) return false;
    const Json id = body.value("SupplyOrderID", Json());
    if (id.is_number_integer() && order["id"] != id) return false;
    const qint64 seconds = supplySeconds(order);
    const Json start = body.value("StartDateEpoch", Json());
    const Json end = body.value("EndDateEpoch", Json());
    if (start.is_number_integer() && seconds < start.get<qint64>()) return false;
    if (end.is_number_integer() && seconds > end.get<qint64>()) return false;
    return true;
}

Json* supplyOrderById(StockRoutes::Store& store, const Json& id) {
    for (Json& order : store.supplyOrders)
        if (order["id"] == id && !order.value("deleted", false)) return &order;
    return nullptr;
}

Json productNames(const StockRoutes::Store& store, const Json& productId) {
    const Json* product = findIn(store.productList(), productId);
    return Json{{"productNameEn", product ? (*product)["productNameEn"] : Json(nullptr)},
                {"productNameAr", product ? (*product)["productNameAr"] : Json(nullptr)}};
}

// What the inventory holds of the product less what orders reserved there: what a transfer may take out
// of it (0 without a row).
qint64 movable(const StockRoutes::Store& store, const Json& inventoryId, qint64 productId) {
    const auto figure = [](const Json& row, const char* key) {
        const Json value = row.value(key, Json());
        return value.is_number_integer() ? value.get<qint64>() : qint64(0);
    };
    for (const Json& row : store.stockRows())
        if (row.value("inventoryID", Json()) == inventoryId &&
            row.value("productID", Json()) == Json(productId))
            return std::max<qint64>(0, figure(row, "qty") - figure(row, "reservedQTY"));
    return 0;
}

// A transfer's lines ("productID", "qty") out of the inventory, refused when they take more of a product
// (its lines counted together) than the inventory may give: the refusal naming the first such product and
// what is available of it, or none.
std::optional<Answer> shortOfStock(const StockRoutes::Store& store, const Json& fromInventoryId,
                                   const Json& lines, const RecordedRequest& request) {
    QList<qint64> products;
    QHash<qint64, qint64> wanted;
    for (const Json& line : lines) {
        const qint64 product = line["productID"].get<qint64>();
        if (!wanted.contains(product)) products.append(product);
        wanted[product] += line["qty"].get<qint64>();
    }
    const Json* inventory = findIn(store.inventories, fromInventoryId);
    const QString place =
        inventory ? QString::fromStdString(inventory->value("title", std::string())) : QString();
    for (const qint64 product : products) {
        const qint64 available = movable(store, fromInventoryId, product);
        if (wanted[product] <= available) continue;
        const Json names = productNames(store, Json(product));
        const auto name = [&names](const char* key) {
            return names[key].is_string() ? QString::fromStdString(names[key].get<std::string>()) : QString();
        };
        const QString english = name("productNameEn");
        const QString arabic = name("productNameAr");
        const QString count = QString::number(available);
        const QString refusal =
            available == 0
                ? request.inLanguage(
                      QStringLiteral("None of %1 can be moved from %2.").arg(english, place),
                      QStringLiteral("لا يتوفر من %1 في %2 ما يمكن تحويله.").arg(arabic, place))
                : request.inLanguage(
                      QStringLiteral("Only %1 of %2 can be moved from %3.").arg(count, english, place),
                      QStringLiteral("المتوفر للتحويل من %1 في %2 هو %3 فقط.").arg(arabic, place, count));
        return Answer::envelope(nullptr, false, refusal);
    }
    return std::nullopt;
}

} // namespace movements

Json StockRoutes::transferStates() {
    // "actsSender": the side that may act in the state; "next": the states its actions lead to.
    static const Json states =
        Json::array({Json{{"id", movements::kRequested},
                          {"stateNameEn", "Requested"},
                          {"stateNameAr", "مطلوب"},
                          {"actionNameEn", "Request"},
                          {"actionNameAr", "طلب"},
                          {"isSenderState", true},
                          {"informDestination", true},
                          {"isPreserving", false},
                          {"isDeducted", false},
                          {"actsSender", false},
                          {"next", Json::array({movements::kAccepted, movements::kRejected})}},
                     Json{{"id", movements::kAccepted},
                          {"stateNameEn", "Accepted"},
                          {"stateNameAr", "مقبول"},
                          {"actionNameEn", "Accept"},
                          {"actionNameAr", "قبول"},
                          {"isSenderState", false},
                          {"informDestination", false},
                          {"isPreserving", true},
                          {"isDeducted", false},
                          {"actsSender", true},
                          {"next", Json::array({movements::kShipped, movements::kCancelled})}},
                     Json{{"id", movements::kRejected},
                          {"stateNameEn", "Rejected"},
                          {"stateNameAr", "مرفوض"},
                          {"actionNameEn", "Reject"},
                          {"actionNameAr", "رفض"},
                          {"isSenderState", false},
                          {"informDestination", false},
                          {"isPreserving", false},
                          {"isDeducted", false},
                          {"actsSender", true},
                          {"next", Json::array()}},
                     Json{{"id", movements::kCancelled},
                          {"stateNameEn", "Cancelled"},
                          {"stateNameAr", "ملغى"},
                          {"actionNameEn", "Cancel"},
                          {"actionNameAr", "إلغاء"},
                          {"isSenderState", true},
                          {"informDestination", true},
                          {"isPreserving", false},
                          {"isDeducted", false},
                          {"actsSender", true},
                          {"next", Json::array()}},
                     Json{{"id", movements::kShipped},
                          {"stateNameEn", "Shipped"},
                          {"stateNameAr", "تم الشحن"},
                          {"actionNameEn", "Ship"},
                          {"actionNameAr", "شحن"},
                          {"isSenderState", true},
                          {"informDestination", true},
                          {"isPreserving", false},
                          {"isDeducted", true},
                          {"actsSender", false},
                          {"next", Json::array({movements::kReceived})}},
                     Json{{"id", movements::kReceived},
                          {"stateNameEn", "Received"},
                          {"stateNameAr", "تم الاستلام"},
                          {"actionNameEn", "Receive"},
                          {"actionNameAr", "استلام"},
                          {"isSenderState", false},
                          {"informDestination", false},
                          {"isPreserving", false},
                          {"isDeducted", true},
                          {"actsSender", true},
                          {"next", Json::array()}}});
    return states;
}

Json StockRoutes::transactionTypes() {
    static const Json types = Json::array({
        Json{{"id", 1}, {"typeNameEn", "Customer order"}, {"typeNameAr", "طلب عميل"}},
        Json{{"id", 2}, {"typeNameEn", "Supply order"}, {"typeNameAr", "أمر توريد"}},
        Json{{"id", 3}, {"typeNameEn", "Manual update"}, {"typeNameAr", "تعديل يدوي"}},
        Json{{"id", 4}, {"typeNameEn", "Transfer sent"}, {"typeNameAr", "تحويل صادر"}},
        Json{{"id", 5}, {"typeNameEn", "Transfer received"}, {"typeNameAr", "تحويل وارد"}},
        Json{{"id", 10}, {"typeNameEn", "Returned order"}, {"typeNameAr", "طلب مرتجع"}},
        Json{{"id", 11}, {"typeNameEn", "Stock count"}, {"typeNameAr", "جرد المخزون"}},
        Json{{"id", 14}, {"typeNameEn", "Damaged goods"}, {"typeNameAr", "بضاعة تالفة"}},
        Json{{"id", 15}, {"typeNameEn", "Opening stock"}, {"typeNameAr", "رصيد افتتاحي"}},
        Json{{"id", 16}, {"typeNameEn", "Reservation"}, {"typeNameAr", "حجز"}},
        Json{{"id", 17}, {"typeNameEn", "Reservation released"}, {"typeNameAr", "إلغاء حجز"}},
    });
    return types;
}

void StockRoutes::updateByHand(Store& store, qint64 inventoryId, qint64 productId, qint64 quantity,
                               const Json& signedBy) {
    const qint64 current = store.stockOf(productId, inventoryId)["qty"].get<qint64>();
    if (current == quantity) return;
    movements::record(store, movements::kManualType, inventoryId,
                      {{productId, std::llabs(quantity - current), quantity > current}}, signedBy,
                      QDateTime::currentDateTimeUtc(), Json::object());
}

Json StockRoutes::signedBy(const RecordedRequest& request) const {
    const Json who = signer ? signer(request) : Json();
    return who.is_object() ? who : Json(movements::kActingMember);
}

bool StockRoutes::receiveReturn(qint64 merchant, qint64 inventoryId, qint64 productId, qint64 qty,
                                qint64 returnOrderId, qint64 orderId, const Json& signedBy) {
    const auto found = stores.find(merchant);
    if (found == stores.end() || qty <= 0 || !movements::findById(found->inventories, inventoryId) ||
        !movements::findById(found->productList(), productId))
        return false;
    movements::record(*found, movements::kReturnType, inventoryId, {{productId, qty, true}}, signedBy,
                      QDateTime::currentDateTimeUtc(),
                      Json{{"returnOrderID", returnOrderId}, {"orderID", orderId}});
    return true;
}

void StockRoutes::seedMovements(Store& store) {
    using movements::Move;
    using movements::record;
    const QDateTime start = movements::seedStart();
    const auto at = [&start](int hours) { return start.addSecs(qint64(hours) * 3600); };
    // The stock rows are the present: the ledger is written up to them from quantities set aside first.
    const Json present = store.stockRows();
    for (const Json& row : present) {
        Json& kept = store.stockOf(row["productID"].get<qint64>(), row["inventoryID"].get<qint64>());
        kept["qty"] = 0;
        kept["reservedQTY"] = 0;
    }
    store.transactions = Json::array();
    for (const Json& row : present) {
        const qint64 qty = row["qty"].get<qint64>();
        if (qty > 0)
            record(store, 15, row["inventoryID"].get<qint64>(),
                   {{row["productID"].get<qint64>(), qty + 6, true}}, 501, at(0), Json::object());
    }
    record(store, 2, 21, {{11, 12, true}, {12, 10, true}, {16, 20, true}}, 502, at(20),
           Json{{"supplyOrderID", 41}});
    record(store, 1, 21, {{11, 2, false}, {13, 1, false}}, 503, at(31), Json{{"orderID", 1532}});
    record(store, 16, 21, {{14, 3, true}}, 503, at(32), Json{{"orderID", 1533}});
    record(store, 3, 22, {{15, 4, false}}, 501, at(40), Json::object());
    record(store, 14, 21, {{16, 2, false}}, 502, at(44), Json::object());
    record(store, 10, 22, {{11, 1, true}}, 503, at(50), Json{{"returnOrderID", 77}});
    record(store, 11, 23, {{11, 3, true}, {13, 2, false}}, 501, at(58), Json::object());
    record(store, 17, 21, {{14, 3, false}}, 503, at(61), Json{{"orderID", 1533}});
    record(store, 1, 21, {{14, 3, false}}, 503, at(61), Json{{"orderID", 1533}});
    // Transfer 61 from the warehouse to the Nizwa store room, shipped and received.
    record(store, 4, 21, {{12, 5, false}, {26, 8, false}}, 502, at(70), Json{{"transferRequestID", 61}});
    record(store, 5, 23, {{12, 5, true}, {26, 8, true}}, 501, at(76), Json{{"transferRequestID", 61}});
    record(store, 1, 22, {{16, 1, false}}, 503, at(80), Json{{"orderID", 1540}});
    record(store, 16, 22, {{14, 2, true}, {11, 1, true}}, 503, at(82), Json{{"orderID", 1541}});
    record(store, 14, 23, {{12, 1, false}}, 501, at(90), Json::object());
    record(store, 3, 21, {{17, 0, true}}, 501, at(96), Json::object());
    // Every row back at its present quantity.
    for (const Json& row : present) {
        Json& stock = store.stockOf(row["productID"].get<qint64>(), row["inventoryID"].get<qint64>());
        const qint64 qty = stock["qty"].get<qint64>();
        const qint64 reserved = stock["reservedQTY"].get<qint64>();
        const qint64 wantQty = row["qty"].get<qint64>();
        const qint64 wantReserved = row["reservedQTY"].get<qint64>();
        const qint64 inventory = row["inventoryID"].get<qint64>();
        const qint64 product = row["productID"].get<qint64>();
        if (qty != wantQty)
            record(store, 11, inventory, {{product, std::llabs(wantQty - qty), wantQty > qty}}, 502, at(100),
                   Json::object());
        if (reserved != wantReserved)
            record(store, wantReserved > reserved ? 16 : 17, inventory,
                   {{product, std::llabs(wantReserved - reserved), wantReserved > reserved}}, 503, at(101),
                   Json{{"orderID", 1550 + product}});
    }
    store.transfers = Json::array({
        Json{{"id", 61},
             {"fromInventoryID", 21},
             {"toInventoryID", 23},
             {"stateID", movements::kReceived},
             {"creationDate", movements::serverTime(at(66))},
             {"addedBy", 502},
             {"items", Json::array({Json{{"id", 611}, {"productID", 12}, {"qty", 5}},
                                    Json{{"id", 612}, {"productID", 26}, {"qty", 8}}})}},
        Json{{"id", 62},
             {"fromInventoryID", 21},
             {"toInventoryID", 22},
             {"stateID", movements::kRequested},
             {"creationDate", movements::serverTime(at(92))},
             {"addedBy", 501},
             {"items", Json::array({Json{{"id", 621}, {"productID", 11}, {"qty", 4}},
                                    Json{{"id", 622}, {"productID", 15}, {"qty", 6}}})}},
        Json{{"id", 63},
             {"fromInventoryID", 22},
             {"toInventoryID", 21},
             {"stateID", movements::kAccepted},
             {"creationDate", movements::serverTime(at(95))},
             {"addedBy", 503},
             {"items", Json::array({Json{{"id", 631}, {"productID", 16}, {"qty", 2}}})}},
        Json{{"id", 64},
             {"fromInventoryID", 23},
             {"toInventoryID", 21},
             {"stateID", movements::kRejected},
             {"creationDate", movements::serverTime(at(97))},
             {"addedBy", 501},
             {"items", Json::array({Json{{"id", 641}, {"productID", 13}, {"qty", 1}}})}},
    });
    seedSupplyOrders(store);
}

void StockRoutes::routeMovements(TestBackend& backend) {
    route(backend, "GET", kOutgoingTransfersPath, nullptr, &StockRoutes::outgoingTransfers);
    route(backend, "GET", kIncomingTransfersPath, nullptr, &StockRoutes::incomingTransfers);
    route(backend, "GET", kTransferPath, nullptr, &StockRoutes::transfer);
    route(backend, "GET", kTransferActionsPath, nullptr, &StockRoutes::transferActions);
    route(backend, "POST", kCreateTransferPath, "ecommerce.transfers", &StockRoutes::createTransfer);
    route(backend, "POST", kChangeTransferPath, "ecommerce.transfers", &StockRoutes::changeTransfer);
    route(backend, "GET", kTransactionTypesPath, nullptr, &StockRoutes::types);
    route(backend, "GET", kTransactionsPath, nullptr, &StockRoutes::transactions);
    route(backend, "POST", kSupplyOrdersPath, nullptr, &StockRoutes::supplyOrders);
    route(backend, "POST", kSupplyOrdersTotalPath, nullptr, &StockRoutes::supplyOrdersTotal);
    route(backend, "POST", kCreateSupplyOrderPath, "ecommerce.supply_orders",
          &StockRoutes::createSupplyOrder);
    route(backend, "POST", kUpdateSupplyOrderPath, "ecommerce.supply_orders",
          &StockRoutes::updateSupplyOrder);
    route(backend, "POST", kPostSupplyOrderPath, "ecommerce.supply_orders", &StockRoutes::postSupplyOrder);
    route(backend, "POST", kAdjustSupplyOrderPath, "ecommerce.supply_orders",
          &StockRoutes::adjustSupplyOrder);
    route(backend, "POST", kDeleteSupplyOrderPath, "ecommerce.supply_orders",
          &StockRoutes::deleteSupplyOrder);
}

Answer StockRoutes::outgoingTransfers(Store& store, const Json&, const RecordedRequest& request) {
    const auto inventory = movements::queryNumber(request, "inventoryId");
    Json list = Json::array();
    for (auto it = store.transfers.rbegin(); it != store.transfers.rend(); ++it)
        if (inventory && (*it)["fromInventoryID"] == Json(*inventory))
            list.push_back(movements::transferRecord(store, *it, request, false));
    Answer answer = Answer::envelope(list);
    if (transfersDelayMs && inventory) answer.delayMs = transfersDelayMs(*inventory);
    return answer;
}

Answer StockRoutes::incomingTransfers(Store& store, const Json&, const RecordedRequest& request) {
    const auto inventory = movements::queryNumber(request, "inventoryId");
    Json list = Json::array();
    for (auto it = store.transfers.rbegin(); it != store.transfers.rend(); ++it)
        if (inventory && (*it)["toInventoryID"] == Json(*inventory))
            list.push_back(movements::transferRecord(store, *it, request, false));
    Answer answer = Answer::envelope(list);
    if (transfersDelayMs && inventory) answer.delayMs = transfersDelayMs(*inventory);
    return answer;
}

Answer StockRoutes::transfer(Store& store, const Json&, const RecordedRequest& request) {
    const auto id = movements::queryNumber(request, "requestID");
    const Json* found = id ? movements::findById(store.transfers, *id) : nullptr;
    if (!found)
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("Transfer request not found"),
                                                   QStringLiteral("طلب التحويل غير موجود")));
    return Answer::envelope(movements::transferRecord(store, *found, request, true));
}

Answer StockRoutes::transferActions(Store& store, const Json&, const RecordedRequest& request) {
    const auto id = movements::queryNumber(request, "requestID");
    const QString side = QUrlQuery(request.query).queryItemValue(QStringLiteral("isSender"));
    const Json* found = id ? movements::findById(store.transfers, *id) : nullptr;
    if (!found || (side != QLatin1String("true") && side != QLatin1String("false")))
        return Answer::envelope(nullptr, false, QStringLiteral("Transfer request not found"));
    const bool sender = side == QLatin1String("true");
    Json actions = Json::array();
    for (const Json& state : transferStates()) {
        if (state["id"] != (*found)["stateID"]) continue;
        // The side that acts in a state is the one opposite to the side that brought it there.
        if (state["actsSender"].get<bool>() != sender) break;
        for (const Json& next : state["next"])
            actions.push_back(movements::stateRecord(next.get<qint64>()));
    }
    if (actions.empty()) return Answer::envelope(nullptr, false, QStringLiteral("No action for this side"));
    return Answer::envelope(actions);
}

Answer StockRoutes::createTransfer(Store& store, const Json& body, const RecordedRequest& request) {
    const Json from = body.value("FromInventoryID", Json());
    const Json to = body.value("ToInventoryID", Json());
    if (!movements::findIn(store.inventories, from) || !movements::findIn(store.inventories, to))
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("Choose both inventories"), QStringLiteral("اختر المخزونين")));
    if (from == to)
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("An inventory cannot transfer to itself"),
                                                   QStringLiteral("لا يمكن التحويل إلى المخزون نفسه")));
    const Json lines = body.value("Items", Json::array());
    if (!lines.is_array() || lines.empty())
        return Answer::envelope(nullptr, false, QStringLiteral("Add products to the transfer"));
    for (const Json& line : lines)
        if (!line.is_object() || !line.value("productID", Json()).is_number_integer() ||
            !line.value("qty", Json()).is_number_integer() || line["qty"].get<qint64>() < 1 ||
            !movements::findIn(store.productList(), line["productID"]))
            return Answer::envelope(nullptr, false,
                                    QStringLiteral("Every line needs a product and a quantity"));
    if (auto refusal = movements::shortOfStock(store, from, lines, request)) return *refusal;
    Json items = Json::array();
    for (const Json& line : lines)
        items.push_back(Json{{"id", store.newId("transferItem", store.transfers, "items")},
                             {"productID", line["productID"]},
                             {"qty", line["qty"]}});
    const qint64 id = store.newId("transfer", store.transfers);
    store.transfers.push_back(Json{{"id", id},
                                   {"fromInventoryID", from},
                                   {"toInventoryID", to},
                                   {"stateID", movements::kRequested},
                                   {"creationDate", movements::serverTime(QDateTime::currentDateTimeUtc())},
                                   {"addedBy", 501},
                                   {"items", items}});
    return Answer::envelope(id);
}

Answer StockRoutes::changeTransfer(Store& store, const Json& body, const RecordedRequest& request) {
    const Json id = body.value("RequestID", Json());
    const Json next = body.value("NewStateID", Json());
    const Json sender = body.value("IsSender", Json());
    Json* found = id.is_number_integer() ? movements::findById(store.transfers, id.get<qint64>()) : nullptr;
    if (!found || !sender.is_boolean() || !next.is_number_integer())
        return Answer::envelope(nullptr, false, QStringLiteral("Transfer request not found"));
    bool allowed = false;
    for (const Json& state : transferStates())
        if (state["id"] == (*found)["stateID"] && state["actsSender"] == sender)
            for (const Json& offered : state["next"])
                allowed = allowed || offered == next;
    if (!allowed)
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("This action is not available any more"),
                                                   QStringLiteral("هذا الإجراء لم يعد متاحاً")));
    // The source may have sold or moved some of it since the request was written.
    if (next == Json(movements::kShipped))
        if (auto refusal =
                movements::shortOfStock(store, (*found)["fromInventoryID"], (*found)["items"], request))
            return *refusal;
    (*found)["stateID"] = next;
    QList<movements::Move> moves;
    for (const Json& item : (*found)["items"])
        moves.append({item["productID"].get<qint64>(), item["qty"].get<qint64>(), true});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (next == Json(movements::kShipped)) {
        for (movements::Move& move : moves)
            move.positive = false;
        movements::record(store, movements::kSentType, (*found)["fromInventoryID"].get<qint64>(), moves,
                          signedBy(request), now, Json{{"transferRequestID", id}});
    } else if (next == Json(movements::kReceived)) {
        movements::record(store, movements::kReceivedType, (*found)["toInventoryID"].get<qint64>(), moves,
                          signedBy(request), now, Json{{"transferRequestID", id}});
    }
    return Answer::envelope(nullptr);
}

Answer StockRoutes::types(Store&, const Json&, const RecordedRequest&) {
    return Answer::envelope(transactionTypes());
}

Answer StockRoutes::transactions(Store& store, const Json&, const RecordedRequest& request) {
    const auto type = movements::queryNumber(request, "transactionTypeId");
    const auto inventory = movements::queryNumber(request, "inventoryId");
    const auto product = movements::queryNumber(request, "productId");
    const auto startDate = movements::queryNumber(request, "startDate");
    const auto endDate = movements::queryNumber(request, "endDate");
    const qint64 pageIndex = std::max<qint64>(0, movements::queryNumber(request, "pageIndex").value_or(0));
    const qint64 pageSize =
        std::clamp<qint64>(movements::queryNumber(request, "pageSize").value_or(20), 1, 100);
    Json matching = Json::array();
    for (auto it = store.transactions.rbegin(); it != store.transactions.rend(); ++it) {
        const Json& t = *it;
        if (type && t["transactionTypeID"] != Json(*type)) continue;
        if (inventory && t["inventoryID"] != Json(*inventory)) continue;
        if (product && std::none_of(t["items"].begin(), t["items"].end(),
                                    [&](const Json& item) { return item["productID"] == Json(*product); }))
            continue;
        QDateTime when =
            QDateTime::fromString(QString::fromStdString(t["creationDate"].get<std::string>()), Qt::ISODate);
        when.setTimeSpec(Qt::UTC); // server times without a zone are UTC
        const qint64 seconds = when.toSecsSinceEpoch();
        if ((startDate && seconds < *startDate) || (endDate && seconds > *endDate)) continue;
        matching.push_back(t);
    }
    Json page = Json::array();
    for (qint64 i = pageIndex * pageSize; i < qint64(matching.size()) && i < (pageIndex + 1) * pageSize;
         ++i) {
        Json shown = matching[size_t(i)];
        // A team member's line reads the member's names as they are now (the names it was written with
        // once the member has left the team); a line of the store's own stock staff, theirs.
        if (shown.value("addedBy", Json()).is_object()) {
            const Json now = signatureOf ? signatureOf(request, shown["addedByID"]) : Json();
            if (now.is_object()) shown["addedBy"] = now;
        } else {
            shown["addedBy"] = movements::memberOf(shown["addedByID"].get<qint64>());
        }
        shown["inventory"] = movements::inventoryRecord(store, shown["inventoryID"]);
        for (const Json& t : transactionTypes())
            if (t["id"] == shown["transactionTypeID"]) shown["transactionType"] = t;
        for (Json& item : shown["items"])
            item["product"] = movements::productRecord(store, item["productID"], request);
        page.push_back(shown);
    }
    Answer answer = Answer::envelope(page);
    if (transactionsDelayMs) answer.delayMs = transactionsDelayMs(request.query);
    return answer;
}

} // namespace velmora::testbackend

namespace velmora::testbackend {

void StockRoutes::seedSupplyOrders(Store& store) {
    using movements::supplyLine;
    // The movements are seeded again when the store comes to share the catalogue: the orders start over.
    store.supplyOrders = Json::array();
    const QDateTime start = movements::seedStart();
    // The merchant's dates, written in the store's own time (Muscat, UTC+4) without a zone.
    const auto local = [&start](int hours) {
        return start.addSecs(qint64(hours) * 3600 + 4 * 3600)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
            .toStdString();
    };
    const auto order = [&](qint64 id, qint64 supplier, qint64 inventory, int hours, const char* invoice,
                           double fee, double feeTax, qint64 status, Json items) {
        Json o{{"id", id},
               {"supplierID", supplier},
               {"inventoryID", inventory},
               {"supplyDate", local(hours)},
               {"invoiceNo", invoice},
               {"invoicePhotoURLString", nullptr},
               {"deliveryFee", fee},
               {"orderLevelTaxPercentage", feeTax},
               {"statusID", status},
               {"postedDate", status == movements::kPosted
                                  ? Json(movements::serverTime(start.addSecs(qint64(hours) * 3600 + 600)))
                                  : Json(nullptr)},
               {"postedByID", status == movements::kPosted ? Json(502) : Json(nullptr)},
               {"items", std::move(items)},
               {"adjustments", Json::array()}};
        store.supplyOrders.push_back(o);
        return &store.supplyOrders.back();
    };
    // Older orders of the autumn, for a second page.
    order(30, 8, 21, -720, "GG-2026-0913", 3.5, 5, movements::kPosted,
          Json::array({supplyLine(301, 15, 24, 2.75, 5), supplyLine(302, 12, 12, 3.1, 5)}));
    order(31, 7, 23, -650, "DF-88120", 0, 0, movements::kDraft,
          Json::array({supplyLine(311, 26, 40, 1.85, 0)}));
    order(32, 9, 21, -600, "", 2, 5, movements::kPosted,
          Json::array({supplyLine(321, 16, 30, 3.25, 5), supplyLine(322, 17, 20, 1.2, 5)}));
    order(33, 8, 22, -540, "GG-2026-1002", 1.5, 5, movements::kPosted,
          Json::array({supplyLine(331, 14, 10, 9.5, 5)}));
    order(34, 7, 21, -480, "DF-88301", 0, 0, movements::kPosted,
          Json::array({supplyLine(341, 13, 18, 2.4, 5), supplyLine(342, 19, 12, 2.1, 5),
                       supplyLine(343, 20, 8, 4.35, 5)}));
    order(35, 9, 23, -430, "ANO-5521", 5, 5, movements::kPosted,
          Json::array({supplyLine(351, 11, 6, 14.75, 5)}));
    order(36, 8, 21, -360, "", 0, 0, movements::kPosted, Json::array({supplyLine(361, 27, 15, 6.8, 5)}));
    order(37, 7, 22, -300, "DF-88455", 2.5, 5, movements::kPosted,
          Json::array({supplyLine(371, 12, 9, 3.1, 5), supplyLine(372, 15, 9, 2.75, 5)}));
    order(38, 9, 21, -200, "ANO-5580", 0, 0, movements::kPosted,
          Json::array({supplyLine(381, 16, 25, 3.25, 5)}));
    order(39, 8, 23, -120, "GG-2026-1101", 1, 5, movements::kPosted,
          Json::array({supplyLine(391, 26, 30, 1.85, 0)}));
    // The one the ledger shows, changed once after it was posted.
    Json* posted = order(41, 7, 21, 19, "DF-88610", 4.5, 5, movements::kPosted,
                         Json::array({supplyLine(411, 11, 12, 8.5, 5), supplyLine(412, 12, 10, 6.25, 5),
                                      supplyLine(413, 16, 20, 3.75, 0)}));
    (*posted)["adjustments"].push_back(Json{
        {"id", 4101},
        {"supplyOrderID", 41},
        {"adjustmentDate", movements::serverTime(start.addSecs(26 * 3600))},
        {"typeID", 1},
        {"addedByID", 502},
        {"addedBy", movements::memberOf(502)},
        {"originalSupplierID", 9},
        {"adjustedSupplierID", 7},
        {"originalSupplierName", "Al Noor Oud Traders"},
        {"adjustedSupplierName", "Dhofar Frankincense Co."},
        {"originalSupplyOrderDate", nullptr},
        {"adjustedSupplyOrderDate", nullptr},
        {"addedByComment", "Invoice came from Dhofar, not Al Noor; two bottles of Amber Musk were broken."},
        {"itemAdjustments", Json::array({Json{{"id", 41011},
                                              {"supplyOrderItemID", 412},
                                              {"originalQty", 12},
                                              {"adjustedQty", 10},
                                              {"originalPrice", nullptr},
                                              {"adjustedPrice", nullptr},
                                              {"originalTaxPercentage", nullptr},
                                              {"adjustedTaxPercentage", nullptr},
                                              {"productID", 12},
                                              {"productNameEn", "Amber Musk 50 ml"},
                                              {"productNameAr", "مسك العنبر 50 مل"}}})}});
    // A draft waiting to be posted into the Nizwa store room.
    order(42, 9, 23, 88, "ANO-5614", 1.25, 5, movements::kDraft,
          Json::array({supplyLine(421, 13, 6, 2.4, 5), supplyLine(422, 19, 8, 2.1, 0)}));
    order(43, 8, 22, 94, "GG-2026-1120", 0, 0, movements::kPosted,
          Json::array({supplyLine(431, 14, 5, 11, 5)}));
}

Answer StockRoutes::supplyOrders(Store& store, const Json& body, const RecordedRequest& request) {
    const qint64 pageIndex = std::max<qint64>(0, body.value("PageIndex", Json(0)).is_number_integer()
                                                     ? body.value("PageIndex", Json()).get<qint64>()
                                                     : 0);
    const qint64 pageSize = std::clamp<qint64>(body.value("PageSize", Json(10)).is_number_integer()
                                                   ? body.value("PageSize", Json()).get<qint64>()
                                                   : 10,
                                               1, 100);
    QList<const Json*> matching;
    for (const Json& order : store.supplyOrders)
        if (movements::supplyOrderMatches(order, body)) matching.append(&order);
    std::stable_sort(matching.begin(), matching.end(), [](const Json* a, const Json* b) {
        return movements::supplySeconds(*a) > movements::supplySeconds(*b);
    });
    Json page = Json::array();
    for (qint64 i = pageIndex * pageSize; i < matching.size() && i < (pageIndex + 1) * pageSize; ++i)
        page.push_back(movements::supplyOrderRecord(store, *matching[i], request));
    Answer answer = Answer::envelope(page);
    if (supplyOrdersDelayMs) answer.delayMs = supplyOrdersDelayMs(body);
    return answer;
}

Answer StockRoutes::supplyOrdersTotal(Store& store, const Json& body, const RecordedRequest&) {
    // Kept in thousandths, as the store's books are: each order's total is its lines' totals with their tax,
    // each rounded, plus its delivery with its tax, rounded (what its row shows); the amount is the lines and
    // deliveries before tax, each rounded; the tax is what the total adds to the amount.
    constexpr int places = 3;
    const auto figure = [](const Json& record, const char* key) {
        const Json value = record.value(key, Json());
        return value.is_number()
                   ? Decimal::fromDouble(value.get<double>()).value_or(Decimal()).rounded(places)
                   : Decimal();
    };
    const auto withTax = [](const Decimal& cost, const Decimal& percent) {
        return cost + percent.dividedBy(100, 12) * cost;
    };
    Decimal amount;
    Decimal total;
    for (const Json& order : store.supplyOrders) {
        if (!movements::supplyOrderMatches(order, body)) continue;
        const Decimal fee = figure(order, "deliveryFee");
        Decimal orderTotal = withTax(fee, figure(order, "orderLevelTaxPercentage"));
        amount += fee;
        for (const Json& item : order["items"]) {
            const Decimal qty = item.value("qty", Json()).is_number_integer() ? item["qty"].get<qint64>() : 0;
            const Decimal cost = figure(item, "costPrice");
            amount += (cost * qty).rounded(places);
            orderTotal += (withTax(cost, figure(item, "costTaxPercentage")) * qty).rounded(places);
        }
        total += orderTotal.rounded(places);
    }
    Answer answer = Answer::envelope(Json{
        {"amount", amount.toDouble()}, {"tax", (total - amount).toDouble()}, {"total", total.toDouble()}});
    if (supplyOrdersDelayMs) answer.delayMs = supplyOrdersDelayMs(body);
    return answer;
}

Answer StockRoutes::createSupplyOrder(Store& store, const Json& body, const RecordedRequest& request) {
    if (!body.value("SupplierID", Json()).is_number_integer()) return movements::refused("Choose a supplier");
    if (!movements::findById(store.inventories, body.value("InventoryID", Json(0)).is_number_integer()
                                                    ? body.value("InventoryID", Json()).get<qint64>()
                                                    : 0))
        return movements::refused("Inventory not found");
    Json order{{"id", store.newId("supplyOrder", store.supplyOrders)},
               {"statusID", movements::kDraft},
               {"postedDate", nullptr},
               {"postedByID", nullptr},
               {"invoicePhotoURLString", nullptr},
               {"adjustments", Json::array()}};
    movements::applySupplyKeys(store, order, body);
    if (body.value("PostImmediately", false)) {
        if (order["items"].empty()) return movements::refused("Add products before posting");
        movements::postOrder(store, order, signedBy(request));
    }
    store.supplyOrders.push_back(order);
    // The platform answers with the new id as text.
    return Answer::envelope(std::to_string(order["id"].get<qint64>()));
}

Answer StockRoutes::updateSupplyOrder(Store& store, const Json& body, const RecordedRequest&) {
    Json* order = movements::supplyOrderById(store, body.value("Id", Json()));
    if (!order) return movements::refused("Supply order not found");
    if ((*order)["statusID"] != Json(movements::kDraft))
        return movements::refused("A posted supply order is changed by adjustments only");
    movements::applySupplyKeys(store, *order, body);
    return Answer::envelope(nullptr);
}

Answer StockRoutes::postSupplyOrder(Store& store, const Json& body, const RecordedRequest& request) {
    Json* order = movements::supplyOrderById(store, body.value("ID", Json()));
    if (!order) return movements::refused("Supply order not found");
    if ((*order)["statusID"] != Json(movements::kDraft))
        return movements::refused("The supply order is already posted");
    if ((*order)["items"].empty()) return movements::refused("Add products before posting");
    movements::postOrder(store, *order, signedBy(request));
    return Answer::envelope(nullptr);
}

Answer StockRoutes::adjustSupplyOrder(Store& store, const Json& body, const RecordedRequest& request) {
    Json* order = movements::supplyOrderById(store, body.value("SupplyOrderID", Json()));
    if (!order) return movements::refused("Supply order not found");
    if ((*order)["statusID"] != Json(movements::kPosted))
        return movements::refused("Only a posted supply order is adjusted");
    const std::string comment = body.value("Comment", Json("")).is_string()
                                    ? body.value("Comment", Json()).get<std::string>()
                                    : std::string();
    if (comment.empty()) return movements::refused("A comment is required");
    Json adjustment{{"id", store.newId("adjustment", store.supplyOrders, "adjustments")},
                    {"supplyOrderID", (*order)["id"]},
                    {"adjustmentDate", movements::serverTime(QDateTime::currentDateTimeUtc())},
                    {"typeID", 1},
                    {"addedByID", movements::kActingMember},
                    {"addedBy", movements::memberOf(movements::kActingMember)},
                    {"originalSupplierID", nullptr},
                    {"adjustedSupplierID", nullptr},
                    {"originalSupplierName", nullptr},
                    {"adjustedSupplierName", nullptr},
                    {"originalSupplyOrderDate", nullptr},
                    {"adjustedSupplyOrderDate", nullptr},
                    {"addedByComment", comment},
                    {"itemAdjustments", Json::array()}};
    const Json supplier = body.value("AdjustedSupplierID", Json());
    if (supplier.is_number_integer()) {
        const auto nameOf = [&store](const Json& id) {
            const Json* s = movements::findIn(store.suppliers, id);
            return s ? (*s)["supplierName"] : Json(nullptr);
        };
        adjustment["originalSupplierID"] = (*order)["supplierID"];
        adjustment["originalSupplierName"] = nameOf((*order)["supplierID"]);
        adjustment["adjustedSupplierID"] = supplier;
        adjustment["adjustedSupplierName"] = nameOf(supplier);
        (*order)["supplierID"] = supplier;
    }
    const Json date = body.value("AdjustedSupplyOrderDate", Json());
    if (date.is_string()) {
        adjustment["originalSupplyOrderDate"] = (*order)["supplyDate"];
        adjustment["adjustedSupplyOrderDate"] = date;
        (*order)["supplyDate"] = date;
    }
    QList<movements::Move> moves;
    for (const Json& change : body.value("ItemAdjustments", Json::array())) {
        Json entry{
            {"id", store.newId("itemAdjustment", store.supplyOrders, "adjustments", "itemAdjustments")},
            {"supplyOrderAdjustmentID", adjustment["id"]}};
        Json* line = nullptr;
        if (change.contains("SupplyOrderItemID")) {
            line = movements::findById((*order)["items"], change["SupplyOrderItemID"].get<qint64>());
            if (!line) return movements::refused("Supply order line not found");
        } else {
            (*order)["items"].push_back(
                movements::supplyLine(store.newId("supplyLine", store.supplyOrders, "items"),
                                      change.value("ProductID", qint64(0)), 0, 0, 0));
            line = &(*order)["items"].back();
        }
        entry["supplyOrderItemID"] = (*line)["id"];
        entry["productID"] = (*line)["productID"];
        entry.update(movements::productNames(store, (*line)["productID"]));
        for (const char* key : {"originalQty", "adjustedQty", "originalPrice", "adjustedPrice",
                                "originalTaxPercentage", "adjustedTaxPercentage"})
            entry[key] = nullptr;
        if (change.contains("AdjustedQty")) {
            const qint64 before = (*line)["qty"].get<qint64>();
            const qint64 after = change["AdjustedQty"].get<qint64>();
            if (change.contains("SupplyOrderItemID")) entry["originalQty"] = before;
            entry["adjustedQty"] = after;
            (*line)["qty"] = after;
            if (after != before)
                moves.append(
                    {(*line)["productID"].get<qint64>(), std::llabs(after - before), after > before});
        }
        if (change.contains("AdjustedPrice")) {
            if (change.contains("SupplyOrderItemID")) entry["originalPrice"] = (*line)["costPrice"];
            entry["adjustedPrice"] = change["AdjustedPrice"];
            (*line)["costPrice"] = change["AdjustedPrice"];
        }
        if (change.contains("AdjustedTaxPercentage")) {
            if (change.contains("SupplyOrderItemID"))
                entry["originalTaxPercentage"] = (*line)["costTaxPercentage"];
            entry["adjustedTaxPercentage"] = change["AdjustedTaxPercentage"];
            (*line)["costTaxPercentage"] = change["AdjustedTaxPercentage"];
        }
        adjustment["itemAdjustments"].push_back(entry);
    }
    movements::moveSupplyStock(store, *order, moves, signedBy(request));
    (*order)["adjustments"].push_back(adjustment);
    return Answer::envelope(nullptr);
}

Answer StockRoutes::deleteSupplyOrder(Store& store, const Json& body, const RecordedRequest& request) {
    Json* order = movements::supplyOrderById(store, body.value("SupplyOrderID", Json()));
    if (!order) return movements::refused("Supply order not found");
    const std::string comment = body.value("Comment", Json("")).is_string()
                                    ? body.value("Comment", Json()).get<std::string>()
                                    : std::string();
    if ((*order)["statusID"] == Json(movements::kPosted)) {
        if (comment.empty()) return movements::refused("A comment is required");
        movements::moveSupplyStock(store, *order, movements::movesOf(*order, false), signedBy(request));
        (*order)["adjustments"].push_back(
            Json{{"id", store.newId("adjustment", store.supplyOrders, "adjustments")},
                 {"supplyOrderID", (*order)["id"]},
                 {"adjustmentDate", movements::serverTime(QDateTime::currentDateTimeUtc())},
                 {"typeID", 2},
                 {"addedByID", movements::kActingMember},
                 {"addedBy", movements::memberOf(movements::kActingMember)},
                 {"addedByComment", comment},
                 {"itemAdjustments", Json::array()}});
    }
    (*order)["deleted"] = true;
    return Answer::envelope(nullptr);
}

} // namespace velmora::testbackend
