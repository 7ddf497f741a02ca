#pragma once

// The demo store whole: the data files and every route group with the demo data, as scripts/run.sh
// serves it and the walk-through tests sign in to it. Two accounts sign in (AuthRoutes::kDemoEmail, a
// store that is set up, and AuthRoutes::kNewStoreEmail, one whose set-up is not finished), both with
// AuthRoutes::kDemoPassword; so do kSaudiEmail, a Saudi store with stock of its own, kViewerEmail, a
// member of the demo store whose role views every area and changes none, and kMessagingEmail, a
// merchant with the messaging service only.
// What the merchant changes is kept in a database (StoreFile): the record lists of every area are read
// from it at start (the seeds stand for a new database) and written back after each request that is no
// read.

#include "ad_routes.h"
#include "ai_routes.h"
#include "aramex_routes.h"
#include "auth_routes.h"
#include "broadcast_routes.h"
#include "cart_recovery_routes.h"
#include "catalog_editor_routes.h"
#include "catalog_routes.h"
#include "catalog_structure_routes.h"
#include "channel_routes.h"
#include "contact_routes.h"
#include "customer_routes.h"
#include "discount_routes.h"
#include "display_currency_routes.h"
#include "domain_routes.h"
#include "homepage_routes.h"
#include "inbox_routes.h"
#include "kept_lists.h"
#include "location_routes.h"
#include "media_routes.h"
#include "messaging_plan_routes.h"
#include "my_account_routes.h"
#include "order_routes.h"
#include "overview_routes.h"
#include "payment_routes.h"
#include "plan_routes.h"
#include "product_editor_routes.h"
#include "product_sheet_routes.h"
#include "rating_routes.h"
#include "seo_routes.h"
#include "session_routes.h"
#include "shipping_routes.h"
#include "stock_routes.h"
#include "store_profile_routes.h"
#include "storefront_routes.h"
#include "subscription_routes.h"
#include "team_routes.h"
#include "template_routes.h"
#include "update_routes.h"
#include "variant_routes.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace velmora::testbackend {

class TestBackend;
class StoreFile;

// Where the demo store is kept.
struct DemoStoreKeeping {
    QString database = QStringLiteral(":memory:"); // the database file; in memory: nothing outlives the store
    bool reset = false;                            // start again from the seeds
};

class DemoStore {
public:
    // Installs everything on the backend, which must outlive this object; `dataFolder` holds the data
    // files (TestBackend::loadDemoStore).
    static constexpr const char* kSaudiEmail = "saudi@velmora.test";
    static constexpr const char* kViewerEmail = "viewer@velmora.test";
    // A merchant with the messaging service only, whose store is set up (the account settings page is
    // offered to such merchants alone).
    static constexpr const char* kMessagingEmail = "messaging@velmora.test";
    static constexpr qint64 kMessagingMerchant = 3003;

    using Keeping = DemoStoreKeeping;
    explicit DemoStore(TestBackend& backend, const QString& dataFolder = QStringLiteral(":/data/demo"),
                       const Keeping& keeping = {});
    ~DemoStore();
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;

    // The database under the user's data folder that scripts/run.sh's backend keeps the store in.
    [[nodiscard]] static QString defaultDatabase();
    // Why the store cannot be kept (empty when it is).
    [[nodiscard]] QString keepingError() const;
    // Writes the record lists that changed since they were last written, in one transaction.
    void save();

    AuthRoutes auth;
    AiRoutes ai;
    SessionRoutes session;
    OverviewRoutes overview; // after the session: the session's notification list is its
    OrderRoutes orders;
    UpdateRoutes updates;
    MediaRoutes media; // stored files and the waybill links
    LocationRoutes locations;
    CatalogRoutes catalog;
    CatalogEditorRoutes catalogEditors; // the product form's brands, search and option groups
    StockRoutes stock;                  // after the session: the store profile call answers its stores
    StoreProfileRoutes storeProfile; // after the stock: the store settings write the stock's store profiles
    MyAccountRoutes myAccount;       // the member's own account, password, services and deletion
    TeamRoutes team;                 // members, invitations, roles; every caller's own rights
    InboxRoutes inbox;               // customers answer the merchant; sent messages are delivered and read
    CustomerRoutes customers;
    CartRecoveryRoutes cartRecovery; // settings, campaigns, results and 45 abandoned carts
    RatingRoutes ratings;
    TemplateRoutes templates; // the merchant's message templates and the notification slots
    DiscountRoutes discounts; // after the catalogue: its products are the catalogue's
    AdRoutes ads;             // the ad creator's connection, drafts and uploads
    ContactRoutes contacts;   // after the inbox: the contacts carry its tags
    ChannelRoutes channels;   // API keys, the webhook, the opt-out words and the opted-out customers
    ShippingRoutes shipping;  // the delivery countries, their rules, the couriers and the price simulator
    ProductSheetRoutes productSheets; // after the catalogue: the grid's save writes into its products
    AramexRoutes aramex;              // the Aramex account, the identity approval and the price calculator
    PaymentRoutes payments;           // the wallets, their movements, top-ups and the checkout hand-off
    DisplayCurrencyRoutes displayCurrencies; // the storefront's extra currencies, their rates and previews

    // The catalogue's structure: classifications, tags and brands changed; variant collections and the
    // changes of the option-group library.
    CatalogStructureRoutes catalogStructure;
    VariantRoutes variants;
    // The product editor: types, a product's details, its creation, update and media; after the
    // catalogue editors, whose digital file uploads it follows.
    ProductEditorRoutes productEditor;
    BroadcastRoutes broadcasts;  // after the inbox: the approved templates gain the broadcast ones
    StorefrontRoutes storefront; // the design pages: styles, the stored theme and the navigation menu
    HomepageRoutes homepage;     // the storefront homepage's blocks, product lists and advertisements
    // The add-ons of the store and messaging plans and the wallet that pays them; the store's add-ons
    // decide how many inventories it may hold.
    SubscriptionRoutes subscriptions;
    PlanRoutes plans; // after the session and the add-ons: it completes the one, and bills the other
    MessagingPlanRoutes messagingPlans; // after the add-ons, whose record keeps the messaging plan
    DomainRoutes domain; // after the store profiles: the sub-domain and the own domain are theirs
    SeoRoutes seo;       // after the catalogue and the storefront: their records carry their SEO texts

private:
    // The view-only members of every area a route changes: the team's members without edit on it.
    void fillViewOnlyMembers();
    // Opens the store file (emptied first for a reset) and reads every kept list out of it, before the seeds
    // that stand for a list it does not hold; none when the file cannot be opened.
    [[nodiscard]] std::map<QString, Json> open(const Keeping& keeping);
    // Puts the kept lists back over the seeds, writes the seeds of the others, and keeps every change from
    // now on.
    void keep(TestBackend& backend, const Keeping& keeping, std::map<QString, Json> kept);
    // Every group's kept lists (each group lists its own at its head).
    [[nodiscard]] KeptLists keptLists();

    TestBackend& m_backend;
    std::unique_ptr<StoreFile> m_file;
    KeptLists m_kept;
    // name: the value last written. A save compares each list with it (a comparison of values, far cheaper
    // than writing every list out as text to hash it) and writes only those that changed.
    std::map<QString, Json> m_written;
    QMetaObject::Connection m_saving;
    QMetaObject::Connection m_savingTimed; // what the store changes by its own timers
};

} // namespace velmora::testbackend
