#include "demo_store.h"

#include "kept_files.h"
#include "store_file.h"
#include "test_backend.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora::testbackend {

namespace {
// The data files come first: the route groups' handlers replace any of their answers.
TestBackend& withDataFiles(TestBackend& backend, const QString& folder) {
    backend.loadDemoStore(folder);
    return backend;
}
// A merchant's stock store as the database keeps it; the catalogue it shares is not its own.
Json stockStoreRecord(const StockRoutes::Store& store) {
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
bool sameStockStore(const StockRoutes::Store& store, const Json& written) {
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

void restoreStockStore(StockRoutes::Store& store, const Json& kept) {
    const auto list = [&kept](const char* key) {
        const Json value = kept.value(key, Json::array());
        return value.is_array() ? value : Json::array();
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

// A record list held in a member: read and restored as it is (a kept value of another kind is ignored).
DemoStore::Kept heldList(const char* name, Json& held) {
    return {QLatin1String(name), [&held] { return held; },
            [&held](const Json& kept) {
                if (kept.type() == held.type() || held.is_null()) held = kept;
            },
            [&held](const Json& written) { return held == written; }};
}

// The orders are seeded with four products of their own (ids 11 to 14); in the demo store they are the
// catalogue's products of the same kind, so that an order's lines, its returns and the stock they go back
// to name one product.
void orderCatalogueProducts(Json& value, const QHash<qint64, Json>& chosen) {
    if (value.is_array()) {
        for (Json& item : value)
            orderCatalogueProducts(item, chosen);
        return;
    }
    if (!value.is_object()) return;
    if (value.contains("productID") && value["productID"].is_number_integer())
        if (const auto found = chosen.constFind(value["productID"].get<qint64>()); found != chosen.cend()) {
            value["productID"] = (*found)["id"];
            if (value.contains("product") && value["product"].is_object()) value["product"] = *found;
        }
    for (auto& [key, member] : value.items())
        if (key != "product") orderCatalogueProducts(member, chosen);
}

void orderCatalogueProducts(Json& orders, const Json& products) {
    const std::pair<qint64, const char*> kinds[] = {
        {11, "Royal Oud"}, {12, "White Musk"}, {13, "Rose Attar"}, {14, "Eid Gift Box"}};
    QHash<qint64, Json> chosen;
    for (const auto& [seeded, name] : kinds)
        for (const Json& p : products)
            if (p.value("productNameEn", Json()).is_string() &&
                p["productNameEn"].get<std::string>().starts_with(name)) {
                Json shown{{"id", p["id"]}};
                for (const char* key : {"productNameEn", "productNameAr", "externalBarcode",
                                        "internalBarcode", "productPhotoDTOs"})
                    if (p.contains(key)) shown[key] = p[key];
                chosen.insert(seeded, shown);
                break;
            }
    orderCatalogueProducts(orders, chosen);
}

qint64 heldKey(const std::string& id, qint64) {
    return QString::fromStdString(id).toLongLong();
}
QString heldKey(const std::string& id, const QString&) {
    return QString::fromStdString(id);
}
std::string idText(qint64 id) {
    return std::to_string(id);
}
std::string idText(const QString& id) {
    return id.toStdString();
}

// Whether records held by id (or by name) are those of the object of id text: record that was written,
// each looked up by its id (a kept object finds its keys one by one).
template <class Held> bool sameById(const Held& held, const Json& written) {
    if (!written.is_object() || written.size() != size_t(held.size())) return false;
    for (const auto& [id, record] : written.items()) {
        const auto found = held.constFind(heldKey(id, typename Held::key_type()));
        if (found == held.cend() || idText(found.key()) != id || *found != record) return false;
    }
    return true;
}

// Records held by id, kept as one object of id text: record.
DemoStore::Kept heldById(const char* name, QHash<qint64, Json>& held) {
    return {QLatin1String(name),
            [&held] {
                Json all = Json::object();
                for (auto it = held.cbegin(); it != held.cend(); ++it)
                    all[std::to_string(it.key())] = *it;
                return all;
            },
            [&held](const Json& kept) {
                if (!kept.is_object()) return;
                held.clear();
                for (const auto& [id, record] : kept.items()) {
                    bool ok = false;
                    const qint64 key = QString::fromStdString(id).toLongLong(&ok);
                    if (ok) held.insert(key, record);
                }
            },
            [&held](const Json& written) { return sameById(held, written); }};
}

} // namespace

QString DemoStore::defaultDatabase() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/velmora-testbackend");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/demo-store.sqlite");
}

DemoStore::DemoStore(TestBackend& backend, const QString& dataFolder, const Keeping& keeping)
    : auth(withDataFiles(backend, dataFolder))
    , ai(backend)
    , session(backend)
    , overview(backend, &session)
    , orders(backend)
    , updates(backend)
    , media(backend)
    , locations(backend)
    , catalog(backend)
    , catalogEditors(backend, catalog)
    , stock(backend, &session)
    , storeProfile(backend, session, &media)
    , myAccount(backend, auth)
    , team(backend, auth)
    , inbox(backend, {.liveReplies = true, .servesNumbers = false})
    , customers(backend)
    , cartRecovery(backend)
    , ratings(backend)
    , templates(backend)
    , discounts(backend, catalog)
    , ads(backend, inbox.stages)
    , contacts(backend, inbox.tags)
    , channels(backend)
    , shipping(backend)
    , productSheets(backend, catalog)
    , aramex(backend)
    , payments(backend, false) // the discounts' route answers the active payment methods from it
    , displayCurrencies(backend)
    , catalogStructure(backend, catalog, catalogEditors)
    , variants(backend, catalog, catalogEditors)
    , productEditor(backend, catalog)
    , broadcasts(backend, &inbox.templates)
    , storefront(backend)
    , homepage(backend)
    , subscriptions(backend, payments)
    , plans(backend, session, subscriptions, &payments)
    , messagingPlans(backend, subscriptions, &payments)
    , domain(backend, storeProfile)
    , seo(backend, catalog)
    , m_backend(backend) {
    auth.addAccount(
        {QLatin1String(kSaudiEmail), QLatin1String(AuthRoutes::kDemoPassword), StockRoutes::kSaudiMerchant});
    auth.addAccount(
        {QLatin1String(kViewerEmail), QLatin1String(AuthRoutes::kDemoPassword), AuthRoutes::kDemoMerchantId});
    auth.addAccount({QLatin1String(kMessagingEmail), QLatin1String(AuthRoutes::kDemoPassword),
                     kMessagingMerchant, QStringLiteral("WhatsApp")});
    session.otherBundles.insert(kMessagingMerchant, SessionRoutes::messagingOnlyBundle(
                                                        kMessagingMerchant, QLatin1String(kMessagingEmail)));
    inbox.addCrowd();
    inbox.addLongThread();
    inbox.addMarketingTemplates();
    // The store advertises: its interested stage reports a lead to Meta and its won stage a purchase, so the
    // ads page's stage cards name the stages by their own names, a rename included.
    for (Json& stage : inbox.stages) {
        if (stage.value("id", Json()) == 2) stage["metaEventName"] = "LeadSubmitted";
        if (stage.value("id", Json()) == 4) stage["metaEventName"] = "Purchase";
    }
    inbox.contactHits = [this](const RecordedRequest& r, const QString& search) {
        return contacts.withoutChat(r, search);
    };
    stock.shareCatalogue(catalog.products);
    orderCatalogueProducts(orders.orders, catalog.products);
    // A return booked back into an inventory puts its quantity back into that inventory's stock.
    orders.returnedToStock = [this](const RecordedRequest& request, qint64 inventory, qint64 product,
                                    qint64 qty, qint64 returnOrder, qint64 order) {
        stock.receiveReturn(AuthRoutes::merchantOf(request).value_or(0), inventory, product, qty, returnOrder,
                            order);
    };
    // The store settings read and write the profile the stock side keeps with each store.
    stock.stores[StockRoutes::kOmaniMerchant].profile = StoreProfileRoutes::demoStoreProfile();
    storeProfile.storeOf = [this](qint64 merchant) -> Json* {
        const auto store = stock.stores.find(merchant);
        return store == stock.stores.end() || store->profile.is_null() ? nullptr : &store->profile;
    };
    productEditor.brands = &catalogEditors.brands;
    productEditor.editors = &catalogEditors;
    // Each caller's rights are its own in the team, and a route that changes an area refuses the members
    // the area gives no edit.
    session.permissions = [this](const RecordedRequest& r) { return team.permissionsOf(r); };
    team.changed = [this] { fillViewOnlyMembers(); };
    discounts.activeMethods = [this](const RecordedRequest& r) { return payments.activeMethodsOf(r); };
    payments.deliveryCountries = [this] { return shipping.countries; };
    // The products' restricted methods are those the payment set-up restricts.
    productEditor.paymentMeans = [this](const RecordedRequest& r) {
        return payments.merchantPaymentMeans(
            payments.setupOf(AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId)), false);
    };
    // The header's messaging plan is the one the plan page sells.
    session.messagingPlan = [this](const RecordedRequest& r) { return messagingPlans.myPlan(r); };
    payments.digitalAllCountries = [this] { return shipping.digitalAllCountries; };
    homepage.profileOf = [this](const RecordedRequest& r) {
        return storeProfile.storeOf(AuthRoutes::merchantOf(r).value_or(0));
    };
    homepage.storeFile = [this](const QString& name, const QByteArray& bytes, const QByteArray& type) {
        return media.store(name, bytes, type);
    };
    stock.inventoryLimit = [this](const RecordedRequest& request) {
        return subscriptions.allowed(request, QStringLiteral("ecommerce"), StockRoutes::kInventoryAddition);
    };
    ads.storeFile = [this](const QString& name, const QByteArray& bytes, const QByteArray& type) {
        return media.store(name, bytes, type);
    };
    orders.storeFile = [this](const QString& name, const QByteArray& bytes, const QByteArray& type) {
        return media.store(name, bytes, type).path();
    };
    keep(backend, keeping);
    fillViewOnlyMembers(); // from the team as it was kept
}

void DemoStore::fillViewOnlyMembers() {
    for (const QString& area : m_backend.writtenAreas())
        m_backend.setViewOnlyMembers(area, team.demoMembersWithoutEdit(area));
}

DemoStore::~DemoStore() {
    QObject::disconnect(m_saving);
}

QString DemoStore::keepingError() const {
    return m_file ? m_file->error() : QString();
}

QList<DemoStore::Kept> DemoStore::keptLists() {
    QList<Kept> lists{
        heldList("catalog.products", catalog.products),
        heldList("catalog.classifications", catalog.classifications),
        heldList("catalogEditors.brands", catalogEditors.brands),
        heldList("catalogEditors.optionGroups", catalogEditors.optionGroups),
        heldList("catalogEditors.specifications", catalogEditors.specifications),
        heldList("catalogEditors.digitalFiles", catalogEditors.digitalFiles),
        heldById("catalogEditors.answers", catalogEditors.answers),
        heldList("catalogStructure.tags", catalogStructure.tags),
        heldList("variants.collections", variants.collections),
        heldList("orders.orders", orders.orders),
        heldList("customers.demo", customers.demo),
        heldList("discounts.discounts", discounts.discounts),
        heldList("inbox.conversations", inbox.conversations),
        heldList("inbox.threads", inbox.threads),
        heldList("inbox.tags", inbox.tags),
        heldList("inbox.stages", inbox.stages),
        heldList("inbox.history", inbox.history),
        heldList("inbox.templates", inbox.templates),
        heldList("templates.templates", templates.templates),
        heldList("templates.slotConfig", templates.slotConfig),
        heldList("ads.ads", ads.ads),
        heldList("ads.chatAds", ads.chatAds),
        heldList("ads.pageConnections", ads.pageConnections),
        heldList("contacts.demo", contacts.demo),
        heldList("broadcasts.broadcasts", broadcasts.broadcasts),
        heldList("broadcasts.history", broadcasts.history),
        heldList("cartRecovery.config", cartRecovery.config),
        heldList("cartRecovery.scripts", cartRecovery.scripts),
        heldList("shipping.countries", shipping.countries),
        heldList("shipping.companies", shipping.companies),
        heldList("payments.wallets", payments.wallets),
        heldList("payments.savedCards", payments.savedCards),
        heldList("payments.setups", payments.setups),
        heldList("displayCurrencies.settings", displayCurrencies.settings),
        heldList("storefront.demo", storefront.demo),
        heldList("storefront.others", storefront.others),
        heldList("storefront.demoNavbar", storefront.demoNavbar),
        heldList("storefront.otherNavbars", storefront.otherNavbars),
        heldList("storefront.pages", storefront.pages),
        heldList("storefront.siteLinks", storefront.siteLinks),
        heldList("homepage.homepages", homepage.homepages),
        heldList("subscriptions.stores", subscriptions.stores),
        heldList("domain.requests", domain.requests),
        heldList("seo.settings", seo.settings),
        heldList("seo.pages", seo.pages),
        heldList("team.members", team.demo.members),
        heldList("team.roles", team.demo.roles),
        heldList("team.invitations", team.invitations),
        heldList("overview.notifications", overview.notifications),
        heldById("customers.others", customers.others),
        heldList("inbox.visitor", inbox.visitor),
        heldList("orders.lastShipment", orders.lastShipment),
        heldList("ads.reporting", ads.reporting),
        heldList("ads.connection", ads.connection),
        heldById("contacts.others", contacts.others),
        heldById("overview.otherNotifications", overview.otherNotifications),
    };
    lists.append({QStringLiteral("inbox.stagesAi"), [this] { return Json(inbox.stagesAi); },
                  [this](const Json& kept) {
                      if (kept.is_boolean()) inbox.stagesAi = kept.get<bool>();
                  }});
    lists.append({QStringLiteral("orders.ratings"),
                  [this] {
                      Json all = Json::object();
                      for (auto it = orders.ratings.cbegin(); it != orders.ratings.cend(); ++it)
                          all[std::to_string(it.key())] = *it;
                      return all;
                  },
                  [this](const Json& kept) {
                      if (!kept.is_object()) return;
                      for (const auto& [order, rating] : kept.items())
                          orders.ratings.insert(QString::fromStdString(order).toLongLong(), rating);
                  },
                  [this](const Json& written) { return sameById(orders.ratings, written); }});
    lists.append({QStringLiteral("myAccount.orderEmails"),
                  [this] {
                      Json all = Json::object();
                      for (auto it = myAccount.orderEmails.cbegin(); it != myAccount.orderEmails.cend(); ++it)
                          all[it.key().toStdString()] = *it;
                      Json deletions = Json::array();
                      for (const qint64 merchant : myAccount.deletions)
                          deletions.push_back(merchant);
                      return Json{{"orderEmails", all}, {"deletions", deletions}};
                  },
                  [this](const Json& kept) {
                      if (!kept.is_object()) return;
                      const Json emails = kept.value("orderEmails", Json::object());
                      for (const auto& [member, enabled] : emails.items())
                          if (enabled.is_boolean())
                              myAccount.orderEmails.insert(QString::fromStdString(member),
                                                           enabled.get<bool>());
                      for (const Json& merchant : kept.value("deletions", Json::array()))
                          if (merchant.is_number_integer())
                              myAccount.deletions.append(merchant.get<qint64>());
                  }});
    lists.append({QStringLiteral("ai.kept"), [this] { return ai.kept(); },
                  [this](const Json& kept) { ai.restore(kept); }});
    lists.append({QStringLiteral("ratings.stores"), [this] { return ratings.kept(); },
                  [this](const Json& kept) { ratings.restore(kept); }});
    lists.append({QStringLiteral("team.others"), [this] { return team.keptOtherTeams(); },
                  [this](const Json& kept) { team.restoreOtherTeams(kept); }});
    lists.append({QStringLiteral("auth.accounts"), [this] { return auth.keptAccounts(); },
                  [this](const Json& kept) { auth.restoreAccounts(kept); }});
    lists.append(heldById("session.otherBundles", session.otherBundles));
    lists.append({QStringLiteral("channels.stores"), [this] { return channels.keptStores(); },
                  [this](const Json& kept) { channels.restoreStores(kept); }});
    lists.append(
        {QStringLiteral("aramex.account"),
         [this] {
             return Json{{"account", aramex.account.value_or(Json())},
                         {"identityState", aramex.identityState ? Json(*aramex.identityState) : Json()}};
         },
         [this](const Json& kept) {
             if (!kept.is_object()) return;
             const Json account = kept.value("account", Json());
             aramex.account = account.is_object() ? std::optional<Json>(account) : std::nullopt;
             const Json state = kept.value("identityState", Json());
             aramex.identityState =
                 state.is_number_integer() ? std::optional<qint64>(state.get<qint64>()) : std::nullopt;
         }});
    lists.append({QStringLiteral("stock.stores"),
                  [this] {
                      Json all = Json::object();
                      for (auto it = stock.stores.cbegin(); it != stock.stores.cend(); ++it)
                          all[std::to_string(it.key())] = stockStoreRecord(*it);
                      return all;
                  },
                  [this](const Json& kept) {
                      if (!kept.is_object()) return;
                      for (const auto& [merchant, record] : kept.items())
                          if (record.is_object())
                              restoreStockStore(stock.stores[std::stoll(merchant)], record);
                  },
                  [this](const Json& written) {
                      if (!written.is_object() || written.size() != size_t(stock.stores.size())) return false;
                      for (auto it = stock.stores.cbegin(); it != stock.stores.cend(); ++it) {
                          const auto found = written.find(std::to_string(it.key()));
                          if (found == written.end() || !sameStockStore(*it, *found)) return false;
                      }
                      return true;
                  }});
    lists.append({QStringLiteral("myAccount.accounts"),
                  [this] {
                      Json all = Json::object();
                      for (auto it = myAccount.accounts.cbegin(); it != myAccount.accounts.cend(); ++it)
                          all[it.key().toStdString()] = *it;
                      return all;
                  },
                  [this](const Json& kept) {
                      if (!kept.is_object()) return;
                      for (const auto& [member, account] : kept.items())
                          if (account.is_object())
                              myAccount.accounts.insert(QString::fromStdString(member), account);
                  },
                  [this](const Json& written) { return sameById(myAccount.accounts, written); }});
    lists.append({QStringLiteral("auth.applicationTokens"), [this] { return auth.issuedApplicationTokens(); },
                  [this](const Json& kept) { auth.restoreApplicationTokens(kept); }});
    lists.append({QStringLiteral("storeProfile.account"),
                  [this] { return storeProfile.accounts.value(AuthRoutes::kDemoMerchantId); },
                  [this](const Json& kept) {
                      if (kept.is_object()) storeProfile.accounts[AuthRoutes::kDemoMerchantId] = kept;
                  }});
    lists.append({QStringLiteral("storeProfile.uploads"), [this] { return storeProfile.uploads; },
                  [this](const Json& kept) {
                      if (!kept.is_object()) return;
                      storeProfile.uploads = kept;
                      storeProfile.republishUploads();
                  }});
    lists.append({QStringLiteral("productEditor.allowed"),
                  [this] {
                      Json all = Json::object();
                      for (auto it = productEditor.allowed.cbegin(); it != productEditor.allowed.cend(); ++it)
                          all[std::to_string(it.key())] = *it;
                      return all;
                  },
                  [this](const Json& kept) {
                      if (!kept.is_object()) return;
                      productEditor.allowed.clear();
                      for (const auto& [product, methods] : kept.items())
                          productEditor.allowed.insert(std::stoll(product), methods);
                  },
                  [this](const Json& written) { return sameById(productEditor.allowed, written); }});
    return lists;
}

void DemoStore::keep(TestBackend& backend, const Keeping& keeping) {
    m_file = std::make_unique<StoreFile>(keeping.database);
    if (!m_file->isOpen()) {
        qWarning("demo store: the database %s cannot be opened (%s); changes are not kept",
                 qPrintable(keeping.database), qPrintable(m_file->error()));
        return;
    }
    // The files sent to the store lie in a folder beside its database, cleared with it.
    const QString files = KeptFiles::folderOf(keeping.database);
    if (keeping.reset) {
        m_file->clear();
        KeptFiles::clearFolder(files);
    }
    media.files.keepUnder(files, QStringLiteral("media"));
    productEditor.files.keepUnder(files, QStringLiteral("product-media"));
    catalogStructure.files.keepUnder(files, QStringLiteral("structure-pictures"));
    catalogEditors.files.keepUnder(files, QStringLiteral("catalog-editors"));
    inbox.files.keepUnder(files, QStringLiteral("inbox"));
    channels.files.keepUnder(files, QStringLiteral("channels"));
    m_kept = keptLists();
    for (const Kept& list : m_kept)
        if (std::optional<Json> kept = m_file->read(list.name)) {
            list.restore(*kept);
            m_written[list.name] = std::move(*kept);
        }
    save(); // a new database starts from the seeds
    // What a request changed is kept once it is answered; each route says whether its answer may change
    // the store (TestBackend::Changes).
    m_saving = QObject::connect(&backend, &TestBackend::requestAnswered, &backend,
                                [this, &backend](const RecordedRequest& request) {
                                    if (backend.mayHaveChanged(request)) save();
                                });
}

void DemoStore::save() {
    if (!m_file || !m_file->isOpen()) return;
    QList<QPair<QString, Json>> changed;
    for (const Kept& list : m_kept) {
        const auto written = m_written.find(list.name);
        if (written != m_written.end() && list.same && list.same(written->second)) continue;
        Json value = list.read();
        if (written != m_written.end() && written->second == value) continue;
        changed.append({list.name, std::move(value)});
    }
    if (changed.isEmpty()) return;
    if (!m_file->write(changed)) {
        qWarning("demo store: the changes cannot be kept (%s)", qPrintable(m_file->error()));
        return;
    }
    for (auto& [name, value] : changed)
        m_written[name] = std::move(value);
}

} // namespace velmora::testbackend
