#include "core/session_facts.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/page_access.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

class PermissionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
        SessionFacts::reset();
    }
    static void member(QMap<QString, qint64> levels) {
        MyPermissionsEntity rights;
        rights.isOwner = false;
        rights.grantsAll = false;
        rights.levels = std::move(levels);
        SessionRights::instance().setCurrentPermissions(rights);
    }
    static void onPage(const char* pageId) {
        SessionRights::instance().setCurrentRoutePageId(QString(pageId));
    }
};

TEST_F(PermissionsTest, BeforeThePostLoginLoadOnlyPagesWithoutAreaOpen) {
    EXPECT_FALSE(canOpenPage("orders"));
    EXPECT_TRUE(canOpenPage("site_look"));
    EXPECT_TRUE(canOpenPage("general"));
    EXPECT_EQ(Permissions::levelOf("ecommerce.orders"), PermissionLevel::none);
    EXPECT_FALSE(currentPageIsReadOnly()); // no route page yet
}

TEST_F(PermissionsTest, OwnerAndGrantAllEditEverywhere) {
    for (const bool owner : {true, false}) {
        MyPermissionsEntity rights;
        rights.isOwner = owner;
        rights.grantsAll = !owner;
        SessionRights::instance().setCurrentPermissions(rights);
        EXPECT_EQ(Permissions::levelOf("messaging.api_keys"), PermissionLevel::edit);
        EXPECT_TRUE(can("core.admins", PermissionLevel::edit));
        onPage("orders");
        EXPECT_FALSE(currentPageIsReadOnly());
    }
}

TEST_F(PermissionsTest, LevelsDecideViewAndEdit) {
    member({{"ecommerce.orders", 1},
            {"ecommerce.payment_gateways", 2},
            {"messaging.inbox", 3},
            {"ecommerce.products", 1}});
    EXPECT_TRUE(canOpenPage("orders"));
    onPage("orders");
    EXPECT_TRUE(currentPageIsReadOnly());
    EXPECT_TRUE(canOpenPage("display_currencies")); // follows ecommerce.payment_gateways
    onPage("display_currencies");
    EXPECT_FALSE(currentPageIsReadOnly());
    EXPECT_FALSE(canOpenPage("whatsapp_ai_console")); // messaging.inbox at 3 counts as none
    EXPECT_TRUE(canOpenPage("product_options"));      // follows ecommerce.products
    EXPECT_FALSE(canOpenPage("customers"));           // missing key
    EXPECT_TRUE(can("ecommerce.orders"));
    EXPECT_FALSE(can("ecommerce.orders", PermissionLevel::edit));

    member({{"ecommerce.orders", 2}});
    onPage("orders");
    EXPECT_FALSE(currentPageIsReadOnly());
}

TEST_F(PermissionsTest, ReadOnlyFollowsTheLastRouteWithAPageId) {
    member({{"ecommerce.orders", 1}});
    onPage("orders");
    EXPECT_TRUE(currentPageIsReadOnly());
    installTeamRights();
    EXPECT_TRUE(PageAccess::currentPageIsReadOnly()); // what the shared buttons ask
    PageAccess::setReadOnlyProvider({});
    onPage("site_look"); // a page without area
    EXPECT_FALSE(currentPageIsReadOnly());
    // Sign-out clears the page id: false until a route with a page id opens.
    SessionRights::instance().setCurrentRoutePageId(std::nullopt);
    SessionRights::instance().setCurrentPermissions(std::nullopt);
    EXPECT_FALSE(currentPageIsReadOnly());
}

TEST_F(PermissionsTest, ChangesAreSignalled) {
    QSignalSpy rights(&SessionRights::instance(), &SessionRights::currentPermissionsChanged);
    QSignalSpy page(&SessionRights::instance(), &SessionRights::currentRoutePageIdChanged);
    member({});
    onPage("orders");
    onPage("orders");
    EXPECT_EQ(rights.count(), 1);
    EXPECT_EQ(page.count(), 1);
}

TEST_F(PermissionsTest, AreasHaveNamesInBothLanguagesAndMostHaveIcons) {
    EXPECT_EQ(permissionAreas().size(), 47);
    int withoutIcon = 0;
    for (const PermissionArea& area : permissionAreas())
        withoutIcon += area.icon ? 0 : 1;
    EXPECT_EQ(withoutIcon, 3);
    EXPECT_EQ(areaIcon("ecommerce.transfers"), std::nullopt);
    EXPECT_EQ(areaIcon("messaging.channels"), brandsIcon(0xF232));

    S::load("en");
    EXPECT_EQ(areaDisplayName("ecommerce.marketing"), "SEO & tracking");
    S::load("ar");
    EXPECT_EQ(areaDisplayName("ecommerce.marketing"), "التسويق والتتبع");
    S::load("ar_SA");
    EXPECT_EQ(areaDisplayName("core.wallet"), "المحفظة");
    EXPECT_EQ(areaDisplayName("ecommerce.unknown"), "ecommerce.unknown");
    S::load("en");
}

TEST_F(PermissionsTest, PageToAreaMapHasItsSixtySixPages) {
    int pages = 0;
    const char* all[] = {"my_store",
                         "account_settings",
                         "wallet",
                         "admins",
                         "store_overview",
                         "orders",
                         "abandoned_carts",
                         "customers",
                         "ratings",
                         "products",
                         "product_options",
                         "classifications",
                         "variants",
                         "brands",
                         "tags",
                         "discounts",
                         "quantities",
                         "transactions",
                         "suppliers",
                         "supply_orders",
                         "outgoing_transfers",
                         "incoming_transfers",
                         "store_branches",
                         "store_inventories",
                         "homepage_structure",
                         "social_media",
                         "general_settings",
                         "navigation_list",
                         "navigation_elements",
                         "page_footer",
                         "product_card",
                         "cart",
                         "footer_links",
                         "products_page",
                         "product_details_page",
                         "summary_page",
                         "bank_transfer_page",
                         "ratings_page",
                         "login_page",
                         "profile_page",
                         "custom_css",
                         "seo",
                         "meta_pixel",
                         "tiktok_pixel",
                         "google_tag",
                         "delivery_companies",
                         "delivery_policies",
                         "payment_gateways",
                         "display_currencies",
                         "domain_settings",
                         "whatsapp_slots",
                         "subscriptions",
                         "whatsapp_overview",
                         "whatsapp_inbox",
                         "whatsapp_tags",
                         "whatsapp_ai_console",
                         "whatsapp_templates",
                         "whatsapp_messaging",
                         "whatsapp_optout",
                         "whatsapp_sales_stages",
                         "whatsapp_history",
                         "whatsapp_channels",
                         "whatsapp_numbers",
                         "whatsapp_profile",
                         "whatsapp_api_keys",
                         "messaging_subscription"};
    for (const char* page : all)
        pages += pageArea(page) ? 1 : 0;
    EXPECT_EQ(pages, 66);
    EXPECT_EQ(pageArea("custom_css"), "ecommerce.storefront.custom_css");
    for (const char* open :
         {"site_look", "whatsapp_contacts", "whatsapp_broadcast", "whatsapp_ads", "general"})
        EXPECT_EQ(pageArea(open), std::nullopt) << open;
}

} // namespace
} // namespace velmora
