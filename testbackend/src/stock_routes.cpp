#include "stock_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "location_routes.h"
#include "session_routes.h"
#include "test_backend.h"

#include <QSet>
#include <QUrlQuery>

#include <algorithm>

namespace velmora::testbackend {

namespace stock {

Json branch(qint64 id, const char* name, const char* countryCode, const char* cityCode, const char* street,
            const char* phone, bool zatca) {
    return Json{{"id", id},
                {"adminCompanyID", 1},
                {"branchName", name},
                {"countryCode", countryCode},
                {"cityCode", cityCode},
                {"postalZone", "112"},
                {"citySubdivision", ""},
                {"buildingNumber", "12"},
                {"streetName", street},
                {"phoneNumber", phone},
                {"isUsingZatca", zatca}};
}

Json pos(qint64 id, const char* title, qint64 branchId) {
    return Json{{"id", id},
                {"title", title},
                {"merchantBranchID", branchId},
                {"identifier", title},
                {"isSitePos", false}};
}

Json inventory(qint64 id, const char* title, std::optional<qint64> branchId) {
    return Json{{"id", id},
                {"title", title},
                {"merchantCompanyBranchID", branchId ? Json(*branchId) : Json(nullptr)}};
}

Json supplier(qint64 id, const char* name, const char* vat, const char* contact, const char* email) {
    return Json{
        {"id", id}, {"supplierName", name}, {"vatNumber", vat}, {"contactNumber", contact}, {"email", email}};
}

// The integer under the key, none when it is absent, null or no integer.
std::optional<qint64> idOf(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_number_integer()) return std::nullopt;
    return body[key].get<qint64>();
}

std::optional<qint64> queryId(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QLatin1String(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Json textOf(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) ? body[key] : Json(nullptr);
}

Json* findById(Json& list, qint64 id) {
    for (Json& item : list)
        if (const auto at = item.find("id"); at != item.end() && *at == id) return &item;
    return nullptr;
}

bool removeById(Json& list, qint64 id) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (const auto at = it->find("id"); at != it->end() && *at == id) {
            list.erase(it);
            return true;
        }
    return false;
}

Answer refused(const char* message) {
    return Answer::envelope(nullptr, false, QString::fromUtf8(message));
}

// The branch as the server answers it: with its country and, when its code is a known one, its city.
Json withPlaces(Json branch, bool arabic) {
    const QString countryCode = QString::fromStdString(branch.value("countryCode", std::string()));
    for (const Json& c : LocationRoutes::countries(arabic))
        if (c["countryCode"] == branch.value("countryCode", Json())) branch["country"] = c;
    for (const Json& c : LocationRoutes::cities(countryCode, arabic))
        if (c["cityCode"] == branch.value("cityCode", Json())) branch["city"] = c;
    return branch;
}

Json countryOf(const char* code) {
    for (const Json& c : LocationRoutes::countries(false))
        if (c["countryCode"] == code) return c;
    return nullptr;
}

Json branchSummary(const Json& branches, const Json& id) {
    for (const Json& b : branches)
        if (b["id"] == id) return Json{{"id", b["id"]}, {"branchName", b.value("branchName", Json())}};
    return nullptr;
}

// The branch keys of a create or an update, written into the record.
void applyBranchKeys(Json& branch, const Json& body) {
    static const std::pair<const char*, const char*> keys[] = {
        {"BranchName", "branchName"},           {"CountryCode", "countryCode"},
        {"PostalZone", "postalZone"},           {"CityCode", "cityCode"},
        {"CitySubdivision", "citySubdivision"}, {"BuildingNumber", "buildingNumber"},
        {"StreetName", "streetName"},           {"PhoneNumber", "phoneNumber"},
        {"IsUsingZatca", "isUsingZatca"}};
    for (const auto& [from, to] : keys)
        branch[to] = textOf(body, from);
    branch["adminCompanyID"] = textOf(body, "AdminCompanyID");
}

void applySupplierKeys(Json& supplier, const Json& body) {
    supplier["supplierName"] = textOf(body, "SupplierName");
    supplier["vatNumber"] = textOf(body, "VATNumber");
    supplier["contactNumber"] = textOf(body, "ContactNumber");
    supplier["email"] = textOf(body, "Email");
}

bool blankText(const Json& value) {
    return !value.is_string() || value.get<std::string>().empty();
}

Json product(qint64 id, const char* en, const char* ar, qint64 classificationId, bool active,
             const char* picture) {
    return Json{{"id", id},
                {"productNameEn", en},
                {"productNameAr", ar},
                {"classificationID", classificationId},
                {"isActive", active},
                {"picture", picture}};
}

Json stockRow(qint64 productId, qint64 inventoryId, qint64 qty, qint64 reserved) {
    return Json{
        {"productID", productId}, {"inventoryID", inventoryId}, {"qty", qty}, {"reservedQTY", reserved}};
}

bool nameMatches(const Json& product, const QString& text) {
    if (text.isEmpty()) return true;
    for (const char* key : {"productNameEn", "productNameAr"})
        if (QString::fromStdString(product.value(key, std::string())).contains(text, Qt::CaseInsensitive))
            return true;
    return QString::number(product.value("id", qint64(0))) == text;
}

// A merchant's stock store as the database keeps it; the catalogue it shares is not its own.
Json keptStore(const StockRoutes::Store& store) {
    return Json{{"profile", store.profile},
                {"branches", store.branches},
                {"pos", store.pos},
                {"inventories", store.inventories},
                {"suppliers", store.suppliers},
                {"products", store.products},
                {"stock", store.stock},
                {"transfers", store.transfers},
                {"transactions", store.transactions},
                {"supplyOrders", store.supplyOrders},
                {"lastIds", store.lastIds}};
}

// Whether the merchant's stock store is the record that was written, looked at member by member.
bool sameStore(const StockRoutes::Store& store, const Json& written) {
    const std::pair<const char*, const Json*> members[] = {{"profile", &store.profile},
                                                           {"branches", &store.branches},
                                                           {"pos", &store.pos},
                                                           {"inventories", &store.inventories},
                                                           {"suppliers", &store.suppliers},
                                                           {"products", &store.products},
                                                           {"stock", &store.stock},
                                                           {"transfers", &store.transfers},
                                                           {"transactions", &store.transactions},
                                                           {"supplyOrders", &store.supplyOrders},
                                                           {"lastIds", &store.lastIds}};
    if (!written.is_object() || written.size() != std::size(members)) return false;
    for (const auto& [key, member] : members) {
        const auto found = written.find(key);
        if (found == written.end() || *found != *member) return false;
    }
    return true;
}

void restoreStore(StockRoutes::Store& store, const Json& kept) {
    const auto list = [&kept](const char* key) {
        Json value = kept.value(key, Json::array());
        if (!value.is_array()) value = Json::array();
        return value;
    };
    store.profile = kept.value("profile", Json());
    store.branches = list("branches");
    store.pos = list("pos");
    store.inventories = list("inventories");
    store.suppliers = list("suppliers");
    store.products = list("products");
    store.stock = list("stock");
    store.transfers = list("transfers");
    store.transactions = list("transactions");
    store.supplyOrders = list("supplyOrders");
    // A store kept before its ids were counted per kind continues each kind past its records.
    const Json last = kept.value("lastIds", Json());
    if (last.is_object()) store.lastIds = last;
}

} // namespace stock

KeptLists StockRoutes::keptLists() {
    return {{QStringLiteral("stock.stores"),
             [this] {
                 Json all = Json::object();
                 for (auto it = stores.cbegin(); it != stores.cend(); ++it)
                     all[std::to_string(it.key())] = stock::keptStore(*it);
                 return all;
             },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 for (const auto& [merchant, record] : kept.items())
                     if (record.is_object()) stock::restoreStore(stores[std::stoll(merchant)], record);
             },
             [this](const Json& written) {
                 if (!written.is_object() || written.size() != size_t(stores.size())) return false;
                 for (auto it = stores.cbegin(); it != stores.cend(); ++it) {
                     const auto found = written.find(std::to_string(it.key()));
                     if (found == written.end() || !stock::sameStore(*it, *found)) return false;
                 }
                 return true;
             }}};
}

StockRoutes::Store StockRoutes::omaniStore() {
    Store store;
    store.profile = SessionRoutes::demoStore();
    store.profile["country"] = stock::countryOf("OM");
    store.branches =
        Json::array({stock::branch(1, "Muscat Main", "OM", "MCT", "Sultan Qaboos St", "+96824001122", false),
                     stock::branch(2, "Nizwa Souq", "OM", "NZW", "Souq Road", "+96825410033", false)});
    store.pos = Json::array({stock::pos(11, "Front counter", 1), stock::pos(12, "Mall kiosk", 1),
                             stock::pos(13, "Souq till", 2)});
    store.inventories = Json::array({stock::inventory(21, "Muscat warehouse", 1),
                                     stock::inventory(22, "Muscat shop floor", 1),
                                     stock::inventory(23, "Nizwa store room", 2)});
    store.suppliers =
        Json::array({stock::supplier(7, "Dhofar Frankincense Co.", "OM1100223344", "+96823290011",
                                     "orders@dhofar-incense.example"),
                     stock::supplier(8, "Gulf Glass Bottles", "", "+97142210099", "sales@gulfglass.example"),
                     stock::supplier(9, "Al Noor Oud Traders", "OM1100998877", "+96899123456", "")});
    // The catalogue's products (classifications 21 Oud, 22 Musk, 23 Attar, 24 Gift sets) and more.
    store.profile["useSimpleInventory"] = true;
    store.products = Json::array(
        {stock::product(11, "Oud Royale 100 ml", "عود رويال 100 مل", 21, true, "oud-royale.png"),
         stock::product(12, "Amber Musk 50 ml", "مسك العنبر 50 مل", 22, true, "amber-musk.png"),
         stock::product(13, "Rose Attar 12 ml", "عطر الورد 12 مل", 23, true, "rose-attar.png"),
         stock::product(14, "Oud and Rose gift set", "مجموعة هدايا العود والورد", 24, true, "gift-set.png"),
         stock::product(15, "White Musk 30 ml", "المسك الأبيض 30 مل", 22, true, "amber-musk.png"),
         stock::product(16, "Cambodian Oud Oil 3 ml", "دهن العود الكمبودي 3 مل", 21, true, "oud-royale.png"),
         stock::product(17, "Oud Chips 50 g", "رقائق العود 50 غ", 21, true, ""),
         stock::product(18, "Musk Tahara 10 ml", "مسك الطهارة 10 مل", 22, false, "amber-musk.png"),
         stock::product(19, "Jasmine Attar 12 ml", "عطر الياسمين 12 مل", 23, true, "rose-attar.png"),
         stock::product(20, "Saffron Attar 6 ml", "عطر الزعفران 6 مل", 23, true, "rose-attar.png"),
         stock::product(26, "Frankincense Hojari 250 g", "لبان حوجري 250 غ", 23, true, ""),
         stock::product(27, "Eid gift box", "صندوق هدايا العيد", 24, true, "gift-set.png")});
    store.stock = Json::array(
        {stock::stockRow(11, 21, 24, 3), stock::stockRow(11, 22, 6, 1),  stock::stockRow(11, 23, 4, 0),
         stock::stockRow(12, 21, 18, 2), stock::stockRow(12, 23, 7, 7),  stock::stockRow(13, 21, 11, 1),
         stock::stockRow(13, 23, 3, 0),  stock::stockRow(14, 21, 14, 6), stock::stockRow(14, 22, 2, 2),
         stock::stockRow(15, 21, 30, 0), stock::stockRow(15, 22, 9, 2),  stock::stockRow(16, 21, 40, 5),
         stock::stockRow(16, 22, 12, 0), stock::stockRow(17, 21, 0, 0),  stock::stockRow(18, 21, 5, 0),
         stock::stockRow(19, 22, 0, 0),  stock::stockRow(20, 21, 8, 0),  stock::stockRow(26, 21, 60, 10),
         stock::stockRow(26, 23, 25, 4), stock::stockRow(27, 21, -2, 0)});
    seedMovements(store);
    return store;
}

StockRoutes::Store StockRoutes::saudiStore() {
    Store store;
    store.profile = SessionRoutes::demoStore();
    store.profile["id"] = 2042;
    store.profile["nameEn"] = "Riyadh Scents";
    store.profile["nameAr"] = "عطور الرياض";
    store.profile["countryCode"] = "SA";
    store.profile["currencyCode"] = "SAR";
    store.profile["currencyDecimals"] = 2;
    store.profile["country"] = stock::countryOf("SA");
    store.branches =
        Json::array({stock::branch(1, "Olaya Showroom", "SA", "RUH", "Olaya St", "+966112345678", true)});
    store.pos = Json::array({stock::pos(11, "Showroom till", 1)});
    store.inventories = Json::array({stock::inventory(21, "Riyadh warehouse", 1)});
    store.suppliers =
        Json::array({stock::supplier(7, "Najd Packaging", "300123456700003", "+966501112233", "")});
    store.profile["useSimpleInventory"] = true;
    store.products =
        Json::array({stock::product(31, "Najdi Oud 50 ml", "عود نجدي 50 مل", 0, true, "oud-royale.png"),
                     stock::product(32, "Taif Rose 100 ml", "ورد طائفي 100 مل", 0, true, "rose-attar.png"),
                     stock::product(33, "Bakhoor Al Arous 40 g", "بخور العروس 40 غ", 0, true, "")});
    store.stock = Json::array(
        {stock::stockRow(31, 21, 15, 2), stock::stockRow(32, 21, 0, 0), stock::stockRow(33, 21, 32, 5)});
    return store;
}

StockRoutes::StockRoutes(TestBackend& backend, SessionRoutes* session) {
    stores.insert(kOmaniMerchant, omaniStore());
    stores.insert(kSaudiMerchant, saudiStore());
    route(backend, "GET", kBranchesPath, nullptr, &StockRoutes::branches);
    route(backend, "POST", kCreateBranchPath, "ecommerce.branches", &StockRoutes::createBranch);
    route(backend, "POST", kUpdateBranchPath, "ecommerce.branches", &StockRoutes::updateBranch);
    route(backend, "GET", kBranchPosPath, nullptr, &StockRoutes::branchPos);
    route(backend, "POST", kMapPosPath, "ecommerce.branches", &StockRoutes::mapPos);
    if (session)
        session->storeProfile = [this](const RecordedRequest& request) {
            const std::optional<qint64> merchant = AuthRoutes::merchantOf(request);
            const auto store = merchant ? stores.constFind(*merchant) : stores.constEnd();
            return store == stores.constEnd() ? Json() : store->profile;
        };
    else
        route(backend, "GET", kStoreProfilePath, nullptr, &StockRoutes::profile);
    route(backend, "GET", kInventoriesPath, nullptr, &StockRoutes::inventories);
    route(backend, "GET", kBranchInventoriesPath, nullptr, &StockRoutes::branchInventories);
    route(backend, "POST", kCreateInventoryPath, "ecommerce.inventories", &StockRoutes::createInventory);
    route(backend, "POST", kUpdateInventoryPath, "ecommerce.inventories", &StockRoutes::updateInventory);
    route(backend, "POST", kDeleteInventoryPath, "ecommerce.inventories", &StockRoutes::deleteInventory);
    route(backend, "GET", kSuppliersPath, nullptr, &StockRoutes::suppliers);
    route(backend, "POST", kCreateSupplierPath, "ecommerce.suppliers", &StockRoutes::createSupplier);
    route(backend, "POST", kUpdateSupplierPath, "ecommerce.suppliers", &StockRoutes::updateSupplier);
    route(backend, "POST", kDeleteSupplierPath, "ecommerce.suppliers", &StockRoutes::deleteSupplier);
    route(backend, "POST", kQuantitiesPath, nullptr, &StockRoutes::quantities);
    route(backend, "POST", kUpdateQuantitiesPath, "ecommerce.inventory", &StockRoutes::updateQuantities);
    routeMovements(backend);
}

void StockRoutes::shareCatalogue(CatalogRoutes& catalog, bool seed) {
    Store& store = stores[kOmaniMerchant];
    store.catalogue = &catalog.products;
    store.catalog = &catalog;
    store.products = Json::array();
    store.stock = Json::array();
    if (seed) seedMovements(store);
}

void StockRoutes::route(TestBackend& backend, const char* method, const char* path, const char* area,
                        Action action) {
    const TestBackend::Handler handler = [this, action](const RecordedRequest& request) {
        const QByteArray authorization = request.header("authorization");
        const Json claims = authorization.startsWith("Bearer ")
                                ? AuthRoutes::jwtClaims(QString::fromUtf8(authorization.mid(7)))
                                : Json();
        bool ok = false;
        const qint64 merchant =
            claims.is_object() && claims.contains("MerchantID") && claims["MerchantID"].is_string()
                ? QString::fromStdString(claims["MerchantID"].get<std::string>()).toLongLong(&ok)
                : 0;
        if (!ok) return Answer::withStatus(401);
        auto store = stores.find(merchant);
        if (store == stores.end()) store = stores.insert(merchant, Store{}); // a store without stock yet
        return (this->*action)(*store, request.json(), request);
    };
    if (area)
        backend.serve(Write{area}, QLatin1String(path), handler);
    else
        backend.serve(QLatin1String(method), QLatin1String(path), handler);
}

Answer StockRoutes::branches(Store& store, const Json&, const RecordedRequest& request) {
    Json list = Json::array();
    for (const Json& b : store.branches)
        list.push_back(stock::withPlaces(b, request.asksArabic()));
    return Answer::envelope(list);
}

Answer StockRoutes::createBranch(Store& store, const Json& body, const RecordedRequest& request) {
    Json branch{{"id", store.newId("branch", store.branches)}};
    stock::applyBranchKeys(branch, body);
    store.branches.push_back(branch);
    return Answer::envelope(stock::withPlaces(branch, request.asksArabic()));
}

Answer StockRoutes::updateBranch(Store& store, const Json& body, const RecordedRequest&) {
    const auto id = stock::idOf(body, "Id");
    Json* branch = id ? stock::findById(store.branches, *id) : nullptr;
    if (!branch) return stock::refused("Branch not found");
    stock::applyBranchKeys(*branch, body);
    return Answer::envelope(nullptr);
}

Answer StockRoutes::branchPos(Store& store, const Json&, const RecordedRequest& request) {
    const auto id = stock::queryId(request, "branchID");
    Json list = Json::array();
    for (const Json& p : store.pos)
        if (id && p.value("merchantBranchID", Json()) == Json(*id)) {
            Json shown = p;
            shown["branch"] = stock::branchSummary(store.branches, p["merchantBranchID"]);
            list.push_back(shown);
        }
    return Answer::envelope(list);
}

Answer StockRoutes::mapPos(Store& store, const Json& body, const RecordedRequest&) {
    const auto id = stock::idOf(body, "BranchID");
    if (!id || !stock::findById(store.branches, *id)) return stock::refused("Branch not found");
    const Json ids = body.value("POSIDs", Json::array());
    Json mapped = Json::array();
    for (Json& p : store.pos)
        for (const Json& posId : ids)
            if (p["id"] == posId) {
                p["merchantBranchID"] = *id;
                mapped.push_back(p);
            }
    return Answer::envelope(mapped);
}

Answer StockRoutes::profile(Store& store, const Json&, const RecordedRequest&) {
    if (store.profile.is_null()) return Answer::withStatus(404);
    return Answer::json(store.profile); // this older call answers with the record itself
}

Answer StockRoutes::inventories(Store& store, const Json&, const RecordedRequest& request) {
    Json list = Json::array();
    for (Json inventory : store.inventories) {
        for (const Json& b : store.branches)
            if (b["id"] == inventory["merchantCompanyBranchID"])
                inventory["merchantCompanyBranch"] = stock::withPlaces(b, request.asksArabic());
        list.push_back(inventory);
    }
    return Answer::envelope(list);
}

Answer StockRoutes::branchInventories(Store& store, const Json&, const RecordedRequest& request) {
    const auto id = stock::queryId(request, "branchID");
    Json list = Json::array();
    for (const Json& inventory : store.inventories)
        if (id && inventory["merchantCompanyBranchID"] == Json(*id)) list.push_back(inventory);
    Answer answer = Answer::envelope(list);
    if (id) answer.gate = branchInventoryGates.value(*id);
    return answer;
}

Answer StockRoutes::createInventory(Store& store, const Json& body, const RecordedRequest& request) {
    if (stock::blankText(stock::textOf(body, "Title"))) return stock::refused("Inventory name is required");
    const auto branch = stock::idOf(body, "MerchantCompanyBranchID");
    if (!branch || !stock::findById(store.branches, *branch))
        return stock::refused("Choose the inventory's branch");
    const int limit = inventoryLimit ? inventoryLimit(request) : kInventoryLimit;
    if (store.inventories.size() >= size_t(std::max(limit, 0))) {
        const qint64 needed = qint64(store.inventories.size()) - limit + 1;
        const Json shortage{{"service", "ecommerce"},
                            {"typeId", kInventoryAddition},
                            {"neededExtra", needed},
                            // Without the add-on routes there is nothing to buy.
                            {"canBuy", bool(inventoryLimit)}};
        return Answer::envelope(
            Json::array({shortage}), false,
            request.inLanguage(QStringLiteral("Your plan's add-ons do not cover another inventory"),
                               QStringLiteral("إضافات باقتك لا تكفي لمخزن آخر")),
            kAddOnsMissingErrorCode);
    }
    store.inventories.push_back(Json{{"id", store.newId("inventory", store.inventories)},
                                     {"title", body["Title"]},
                                     {"merchantCompanyBranchID", *branch}});
    return Answer::envelope(nullptr);
}

Answer StockRoutes::updateInventory(Store& store, const Json& body, const RecordedRequest&) {
    const auto id = stock::idOf(body, "Id");
    Json* inventory = id ? stock::findById(store.inventories, *id) : nullptr;
    if (!inventory) return stock::refused("Inventory not found");
    if (stock::blankText(stock::textOf(body, "Title"))) return stock::refused("Inventory name is required");
    const auto branch = stock::idOf(body, "MerchantCompanyBranchID");
    if (!branch || !stock::findById(store.branches, *branch))
        return stock::refused("Choose the inventory's branch");
    (*inventory)["title"] = body["Title"];
    (*inventory)["merchantCompanyBranchID"] = *branch;
    return Answer::envelope(nullptr);
}

Answer StockRoutes::deleteInventory(Store& store, const Json& body, const RecordedRequest&) {
    const auto id = stock::idOf(body, "ID");
    if (!id || !stock::removeById(store.inventories, *id)) return stock::refused("Inventory not found");
    return Answer::envelope(nullptr);
}

Answer StockRoutes::suppliers(Store& store, const Json&, const RecordedRequest&) {
    return Answer::envelope(store.suppliers);
}

Answer StockRoutes::createSupplier(Store& store, const Json& body, const RecordedRequest&) {
    Json supplier{{"id", store.newId("supplier", store.suppliers)}};
    stock::applySupplierKeys(supplier, body);
    store.suppliers.push_back(supplier);
    return Answer::envelope(nullptr);
}

Answer StockRoutes::updateSupplier(Store& store, const Json& body, const RecordedRequest&) {
    const auto id = stock::idOf(body, "id");
    Json* supplier = id ? stock::findById(store.suppliers, *id) : nullptr;
    if (!supplier) return stock::refused("Supplier not found");
    stock::applySupplierKeys(*supplier, body);
    return Answer::envelope(nullptr);
}

Answer StockRoutes::deleteSupplier(Store& store, const Json& body, const RecordedRequest&) {
    const auto id = stock::idOf(body, "ID");
    if (!id || !stock::removeById(store.suppliers, *id)) return stock::refused("Supplier not found");
    return Answer::envelope(nullptr);
}

QString StockRoutes::pictureAddress(const RecordedRequest& request, const Json& product) {
    const Json photos = product.value("productPhotoDTOs", Json::array());
    if (photos.is_array() && !photos.empty()) {
        const QString address = QString::fromStdString(photos[0].value("imageURLString", std::string()));
        return address.startsWith(u'/') ? request.origin() + address : address;
    }
    const std::string picture = product.value("picture", std::string());
    if (picture.empty()) return {};
    return request.origin() + QLatin1String(CatalogRoutes::kImagesPrefix) + QString::fromStdString(picture);
}

Json StockRoutes::Store::stockRows() const {
    if (!catalogue) return stock;
    Json rows = Json::array();
    for (const Json& product : *catalogue)
        for (const Json& row : product.value("inventoryQTYs", Json::array()))
            rows.push_back(row);
    return rows;
}

qint64 StockRoutes::Store::newId(const char* kind, const Json& records, const char* nested,
                                 const char* deeper) {
    Json& last = lastIds[kind];
    if (last.is_number_integer()) {
        last = last.get<qint64>() + 1;
        return last.get<qint64>();
    }
    // The kind's first new record since the store started: past its records.
    qint64 held = 0;
    if (!nested)
        nextIdAt(held, records);
    else if (!deeper)
        nextIdAt(held, records, {nested});
    else
        nextIdAt(held, records, {nested, deeper});
    last = held;
    return held;
}

Json& StockRoutes::Store::stockOf(qint64 productId, qint64 inventoryId) {
    if (catalogue)
        if (Json* product = stock::findById(*catalogue, productId)) {
            Json& rows = (*product)["inventoryQTYs"];
            if (!rows.is_array()) rows = Json::array();
            for (Json& row : rows)
                if (row["inventoryID"] == Json(inventoryId)) return row;
            Json row = stock::stockRow(productId, inventoryId, 0, 0);
            row["id"] = newId("stockRow", *catalogue, "inventoryQTYs");
            rows.push_back(row);
            return rows.back();
        }
    for (Json& row : stock)
        if (row["productID"] == Json(productId) && row["inventoryID"] == Json(inventoryId)) return row;
    stock.push_back(stock::stockRow(productId, inventoryId, 0, 0));
    return stock.back();
}

Answer StockRoutes::quantities(Store& store, const Json& body, const RecordedRequest& request) {
    if (!body.is_object()) return stock::refused("The page request is missing");
    const qint64 pageIndex = std::max<qint64>(0, stock::idOf(body, "pageIndex").value_or(0));
    const qint64 pageSize = std::clamp<qint64>(stock::idOf(body, "pageSize").value_or(10), 1, 100);
    const auto classification = stock::idOf(body, "classificationID");
    const bool showZeros = body.value("showZeros", Json(true)) != Json(false);
    const bool showInactive = body.value("showInactive", Json(true)) != Json(false);
    const QString search = QString::fromStdString(body.value("search", Json("")).is_string()
                                                      ? body.value("search", Json()).get<std::string>()
                                                      : std::string())
                               .trimmed();
    QSet<qint64> inventories;
    if (body.contains("inventoryIDs") && body["inventoryIDs"].is_array())
        for (const Json& id : body["inventoryIDs"])
            if (id.is_number_integer()) inventories.insert(id.get<qint64>());
    Json matching = Json::array();
    const Json rowsOfAll = store.stockRows();
    for (const Json& p : store.productList()) {
        if (classification && p["classificationID"] != Json(*classification)) continue;
        if (!showInactive && p["isActive"] != Json(true)) continue;
        if (!stock::nameMatches(p, search)) continue;
        Json rows = Json::array();
        qint64 total = 0;
        for (const Json& row : rowsOfAll)
            if (row["productID"] == p["id"] &&
                (inventories.isEmpty() || inventories.contains(row["inventoryID"].get<qint64>()))) {
                rows.push_back(Json{{"productID", row["productID"]},
                                    {"inventoryID", row["inventoryID"]},
                                    {"qty", row["qty"]},
                                    {"reservedQTY", row["reservedQTY"]}});
                total += row["qty"].get<qint64>();
            }
        if (!showZeros && total == 0) continue;
        Json shown{{"id", p["id"]},
                   {"productNameEn", p["productNameEn"]},
                   {"productNameAr", p["productNameAr"]},
                   {"classificationID", p["classificationID"]},
                   {"isActive", p["isActive"]},
                   {"inventoryQTYs", rows},
                   {"productPhotoDTOs", Json::array()}};
        const QString picture = pictureAddress(request, p);
        if (!picture.isEmpty())
            shown["productPhotoDTOs"].push_back(
                Json{{"photoID", p["id"]}, {"imageURLString", picture.toStdString()}, {"mediaType", 1}});
        matching.push_back(shown);
    }
    Json page = Json::array();
    for (qint64 i = pageIndex * pageSize; i < qint64(matching.size()) && i < (pageIndex + 1) * pageSize; ++i)
        page.push_back(matching[size_t(i)]);
    Answer answer = Answer::envelope(page);
    if (quantitiesDelayMs) answer.delayMs = quantitiesDelayMs(body);
    return answer;
}

Answer StockRoutes::updateQuantities(Store& store, const Json& body, const RecordedRequest& request) {
    if (!body.is_array()) return stock::refused("The quantities are missing");
    // The whole transaction is refused before any row is applied.
    for (const Json& update : body) {
        const auto inventory = stock::idOf(update, "inventoryID");
        const auto productId = stock::idOf(update, "productID");
        if (!inventory || !productId || !stock::idOf(update, "newQTY") ||
            !stock::findById(store.inventories, *inventory))
            return stock::refused("Every row needs an inventory, a product and a quantity");
        if (!stock::findById(store.productList(), *productId)) return stock::refused("Product not found");
    }
    Json conflicts = Json::array();
    for (const Json& update : body) {
        const qint64 inventory = *stock::idOf(update, "inventoryID");
        const qint64 productId = *stock::idOf(update, "productID");
        const qint64 newQty = *stock::idOf(update, "newQTY");
        const Json* product = stock::findById(store.productList(), productId);
        Json& row = store.stockOf(productId, inventory);
        const qint64 current = row["qty"].get<qint64>();
        if (Json(current) == stock::textOf(update, "expectedCurrentQTY")) {
            updateByHand(store, inventory, productId, newQty, signedBy(request));
            continue;
        }
        const QString picture = pictureAddress(request, *product);
        conflicts.push_back(
            Json{{"inventoryID", inventory},
                 {"productID", productId},
                 {"productNameEn", (*product)["productNameEn"]},
                 {"productNameAr", (*product)["productNameAr"]},
                 {"productImageURL", picture.isEmpty() ? Json() : Json(picture.toStdString())},
                 {"expectedQTY", stock::textOf(update, "expectedCurrentQTY")},
                 {"currentQTY", current},
                 {"reservedQTY", row["reservedQTY"]},
                 {"attemptedNewQTY", newQty}});
    }
    return Answer::envelope(conflicts);
}

} // namespace velmora::testbackend
