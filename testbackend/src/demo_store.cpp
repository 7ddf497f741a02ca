#include "demo_store.h"

#include "kept_files.h"
#include "store_file.h"
#include "test_backend.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace velmora::testbackend {

namespace {
// The data files come first: the route groups' handlers replace any of their answers.
TestBackend& withDataFiles(TestBackend& backend, const QString& folder) {
    backend.loadDemoStore(folder);
    return backend;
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
    , contacts(backend, inbox)
    , channels(backend)
    , shipping(backend)
    , productSheets(backend, catalog)
    , aramex(backend)
    , payments(backend, false) // the discounts' route answers the active payment methods from it
    , displayCurrencies(backend)
    , catalogStructure(backend, catalog, catalogEditors)
    , variants(backend, catalog, catalogEditors)
    , productEditor(backend, catalog)
    , broadcasts(backend)
    , storefront(backend)
    , homepage(backend)
    , subscriptions(backend, payments)
    , plans(backend, session, subscriptions, &payments)
    , messagingPlans(backend, subscriptions, &payments)
    , domain(backend, storeProfile)
    , seo(backend, catalog, storefront)
    , m_backend(backend) {
    auth.addAccount(
        {QLatin1String(kSaudiEmail), QLatin1String(AuthRoutes::kDemoPassword), StockRoutes::kSaudiMerchant});
    auth.addAccount(
        {QLatin1String(kViewerEmail), QLatin1String(AuthRoutes::kDemoPassword), AuthRoutes::kDemoMerchantId});
    auth.addAccount({QLatin1String(kMessagingEmail), QLatin1String(AuthRoutes::kDemoPassword),
                     kMessagingMerchant, QStringLiteral("WhatsApp")});
    session.otherBundles.insert(kMessagingMerchant, SessionRoutes::messagingOnlyBundle(
                                                        kMessagingMerchant, QLatin1String(kMessagingEmail)));
    // What the database keeps is read before the seeds below: a list it reads back is not seeded again.
    std::map<QString, Json> kept = open(keeping);
    inbox.keepLostPicture();
    inbox.addCrowd();
    inbox.addLongThread();
    // The store advertises: its interested stage reports a lead to Meta and its won stage a purchase, so the
    // ads page's stage cards name the stages by their own names, a rename included.
    for (Json& stage : inbox.stages) {
        if (stage.value("id", Json()) == 2) stage["metaEventName"] = "LeadSubmitted";
        if (stage.value("id", Json()) == 4) stage["metaEventName"] = "Purchase";
    }
    contacts.tagRecords = &inbox.tags;
    inbox.contactRecords = &contacts.demo;
    inbox.contactHits = [this](const RecordedRequest& r, const QString& search) {
        return contacts.withoutChat(r, search);
    };
    const auto keptStock = kept.find(QStringLiteral("stock.stores"));
    const bool ledgerKept =
        keptStock != kept.end() && keptStock->second.is_object() &&
        keptStock->second.value(std::to_string(StockRoutes::kOmaniMerchant), Json()).is_object();
    stock.shareCatalogue(catalog, !ledgerKept);
    orderCatalogueProducts(orders.orders, catalog.products);
    orders.catalog = &catalog;
    overview.catalog = &catalog;
    overview.orders = &orders;
    overview.activeMethods = [this](const RecordedRequest& r) { return payments.activeMethodsOf(r); };
    overview.deliveryCountries = [this] { return shipping.countries; };
    // The frame's search finds the orders, customers and discounts the store keeps now.
    catalog.orderHits = [this](const RecordedRequest& r, const QString& text, int limit) {
        return orders.searchHits(r, text, limit);
    };
    catalog.customerHits = [this](const RecordedRequest& r, const QString& text, int limit) {
        return customers.searchHits(r, text, limit);
    };
    catalog.discountHits = [this](const RecordedRequest& r, const QString& text, int limit) {
        return discounts.searchHits(r, text, limit);
    };
    // A return booked back into an inventory puts its quantity back into that inventory's stock.
    orders.returnedToStock = [this](const RecordedRequest& request, qint64 inventory, qint64 product,
                                    qint64 qty, qint64 returnOrder, qint64 order) {
        stock.receiveReturn(AuthRoutes::merchantOf(request).value_or(0), inventory, product, qty, returnOrder,
                            order, stock.signedBy(request));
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
    // A member's names and mobile are its own account's: the team reads them there.
    team.accountOf = [this](const QString& email) -> const Json* {
        for (auto it = myAccount.accounts.cbegin(); it != myAccount.accounts.cend(); ++it)
            if (it.key().compare(email, Qt::CaseInsensitive) == 0) return &*it;
        return nullptr;
    };
    myAccount.teamRecordOf = [this](const QString& member) { return team.memberByEmail(member); };
    // A change made on an order or a return is signed by the member who made it.
    // So is a line of the stock ledger; both read the member's names as they are now.
    orders.signer = [this](const RecordedRequest& r) { return team.signerOf(r); };
    stock.signer = orders.signer;
    orders.signatureOf = [this](const RecordedRequest& r, const Json& userId) {
        return team.signatureOf(r, userId);
    };
    stock.signatureOf = orders.signatureOf;
    discounts.activeMethods = [this](const RecordedRequest& r) { return payments.activeMethodsOf(r); };
    // The broadcasts and the single sends are paid from the one wallet.
    broadcasts.walletBalance = [this](const RecordedRequest& r) {
        const qint64 merchant = AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId);
        return payments.walletAvailable(merchant);
    };
    broadcasts.holdInWallet = [this](const RecordedRequest& r, double amount,
                                     const std::string& description) {
        const qint64 merchant = AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId);
        PaymentRoutes::addMovement(
            payments.walletOf(merchant),
            Json{{"typeID", amount > 0 ? 4 : 6},
                 {"description", description},
                 {"amountCredited", 0},
                 {"amountDebited", 0},
                 {"amountReserved", amount > 0 ? amount : 0.0},
                 {"amountUnreserved", amount > 0 ? 0.0 : -amount},
                 {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
    };
    broadcasts.chargeWallet = [this](const RecordedRequest& r, double amount,
                                     const std::string& description) {
        const qint64 merchant = AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId);
        return payments.charge(merchant, amount, 1, 3, description); // priced in rials, a WhatsApp message
    };
    // A chat's template and the one a chat starts with are paid as a single send is.
    inbox.payForTemplate = [this](const RecordedRequest& r, qint64 templateId,
                                  const std::string& templateName, const QString& phone) {
        return broadcasts.payForTemplate(r, templateId, templateName, phone);
    };
    // A broadcast reaches the merchant's own contacts.
    broadcasts.contactsOf = [this](const RecordedRequest& r) -> const Json& {
        return contacts.contactsOf(r);
    };
    // The customers who stopped promotions are the contacts who did, and a resubscribe changes the contact.
    channels.contactsOf = [this](const RecordedRequest& r) -> Json& { return contacts.contactsOf(r); };
    payments.deliveryCountries = [this] { return shipping.countries; };
    // The delivery readiness counts the catalogue and reads the default box of the store settings as
    // they are kept now; another merchant's catalogue is empty, as the product list answers it.
    shipping.productsOf = [this](const RecordedRequest& r) -> const Json* {
        static const Json none = Json::array();
        return AuthRoutes::isDemoMerchant(r) ? &catalog.products : &none;
    };
    shipping.storeOf = [this](const RecordedRequest& r) -> const Json* { return &storeProfile.storeFor(r); };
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
    homepage.catalog = &catalog;
    homepage.storeFile = [this](const QString& name, const QByteArray& bytes, const QByteArray& type) {
        return media.store(name, bytes, type);
    };
    // The team places in use are the team's members who work in the service, the messaging numbers
    // those the channels list.
    subscriptions.unitsInUse = [this](const RecordedRequest& request,
                                      qint64 typeId) -> std::optional<qint64> {
        if (typeId == SubscriptionRoutes::kStoreMembers)
            return team.seatsIn(request, QStringLiteral("ecommerce"));
        if (typeId == SubscriptionRoutes::kStoreBranches) {
            const auto store =
                stock.stores.find(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
            if (store == stock.stores.end()) return std::nullopt;
            return qint64(store->branches.size());
        }
        if (typeId == SubscriptionRoutes::kMessagingMembers)
            return team.seatsIn(request, QStringLiteral("messaging"));
        if (typeId == SubscriptionRoutes::kWhatsAppNumbers)
            return qint64(channels.storeOf(request).numbers.size());
        return std::nullopt;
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
    keep(backend, keeping, std::move(kept));
    // One list of templates, the templates page's: the ones the campaigns and broadcasts send join it,
    // and every list of approved templates, a send and a history entry read it.
    templates.addApproved(InboxRoutes::marketingTemplates());
    templates.addApproved(broadcasts.extraTemplates);
    inbox.approvedTemplates = [this] { return templates.sendable(); };
    broadcasts.nameTemplatesFrom(&templates.templates);
    save();
    fillViewOnlyMembers(); // from the team as it was kept
}

void DemoStore::fillViewOnlyMembers() {
    for (const QString& area : m_backend.writtenAreas())
        m_backend.setViewOnlyMembers(area, team.demoMembersWithoutEdit(area));
}

DemoStore::~DemoStore() {
    QObject::disconnect(m_saving);
    QObject::disconnect(m_savingTimed);
}

QString DemoStore::keepingError() const {
    return m_file ? m_file->error() : QString();
}

KeptLists DemoStore::keptLists() {
    KeptLists lists{m_backend.lastIds().keptList()};
    for (KeptLists group : {catalog.keptLists(),
                            catalogEditors.keptLists(),
                            catalogStructure.keptLists(),
                            variants.keptLists(),
                            orders.keptLists(),
                            customers.keptLists(),
                            discounts.keptLists(),
                            inbox.keptLists(),
                            templates.keptLists(),
                            ads.keptLists(),
                            contacts.keptLists(),
                            broadcasts.keptLists(),
                            cartRecovery.keptLists(),
                            shipping.keptLists(),
                            payments.keptLists(),
                            displayCurrencies.keptLists(),
                            storefront.keptLists(),
                            homepage.keptLists(),
                            subscriptions.keptLists(),
                            domain.keptLists(),
                            seo.keptLists(),
                            team.keptLists(),
                            overview.keptLists(),
                            ai.keptLists(),
                            ratings.keptLists(),
                            auth.keptLists(),
                            session.keptLists(),
                            channels.keptLists(),
                            aramex.keptLists(),
                            stock.keptLists(),
                            myAccount.keptLists(),
                            storeProfile.keptLists(),
                            productEditor.keptLists()})
        lists += group;
    return lists;
}

std::map<QString, Json> DemoStore::open(const Keeping& keeping) {
    m_file = std::make_unique<StoreFile>(keeping.database);
    if (!m_file->isOpen()) {
        qWarning("demo store: the database %s cannot be opened (%s); changes are not kept",
                 qPrintable(keeping.database), qPrintable(m_file->error()));
        return {};
    }
    if (keeping.reset) {
        m_file->clear();
        KeptFiles::clearFolder(KeptFiles::folderOf(keeping.database));
    }
    std::map<QString, Json> kept;
    m_kept = keptLists();
    for (const KeptList& list : m_kept)
        if (std::optional<Json> value = m_file->read(list.name)) kept.emplace(list.name, std::move(*value));
    return kept;
}

void DemoStore::keep(TestBackend& backend, const Keeping& keeping, std::map<QString, Json> kept) {
    if (!m_file->isOpen()) return;
    // The files sent to the store lie in a folder beside its database, cleared with it.
    const QString files = KeptFiles::folderOf(keeping.database);
    media.files.keepUnder(files, QStringLiteral("media"));
    productEditor.files.keepUnder(files, QStringLiteral("product-media"));
    catalogStructure.files.keepUnder(files, QStringLiteral("structure-pictures"));
    catalogEditors.files.keepUnder(files, QStringLiteral("catalog-editors"));
    inbox.files.keepUnder(files, QStringLiteral("inbox"));
    channels.files.keepUnder(files, QStringLiteral("channels"));
    for (const KeptList& list : m_kept)
        if (const auto value = kept.find(list.name); value != kept.end()) {
            list.restore(value->second);
            m_written[list.name] = std::move(value->second);
        }
    save(); // a new database starts from the seeds
    // What a request changed is kept once it is answered; each route says whether its answer may change
    // the store (TestBackend::Changes).
    m_saving = QObject::connect(&backend, &TestBackend::requestAnswered, &backend,
                                [this, &backend](const RecordedRequest& request) {
                                    if (backend.mayHaveChanged(request)) save();
                                });
    // What the store changes by its own timers is kept when it changes, not with the next request.
    m_savingTimed = QObject::connect(&inbox, &InboxRoutes::changedByItself, &inbox, [this] { save(); });
}

void DemoStore::save() {
    if (!m_file || !m_file->isOpen()) return;
    QList<QPair<QString, Json>> changed;
    for (const KeptList& list : m_kept) {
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
