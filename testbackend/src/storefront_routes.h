#pragma once

// The storefront design area as the demo store serves it: the styles of every page department, each with
// its parameter sections (tools named and explained in both languages, a reference to the button styles
// and, on the product pages, to the product card styles), the styles of those reference tables, and a
// drawn preview picture for most styles. Style names and section names follow the request's language.
// Kept in the store file: the themes, navigation menus, pages and site links.

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class StorefrontRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kStylesWithSectionsPath = "/api/Theming/GetThemingStylesWithSections";
    static constexpr const char* kStylesForDeptPath = "/api/Theming/GetAllThemingStylesForDept";
    static constexpr const char* kPreviewPrefix = "/demo/style-previews/";
    static constexpr const char* kMerchantThemePath = "/api/Theming/GetMerchantTheme";
    static constexpr const char* kNavbarElementsPath = "/api/PageDesign/GetNavbarElements";
    static constexpr const char* kUpdateNavbarElementsPath = "/api/PageDesign/UpdateMerchantNavbarElements";
    static constexpr const char* kPagesPath = "/api/PageDesign/GetMerchantPages";
    static constexpr const char* kCreatePagePath = "/api/PageDesign/CreateMerchantPage";
    static constexpr const char* kUpdatePagePath = "/api/PageDesign/UpdateMerchantPage";
    static constexpr const char* kDeletePagePath = "/api/PageDesign/DeleteMerchantPage";
    static constexpr const char* kArea = "ecommerce.storefront";
    static constexpr const char* kCustomCssArea = "ecommerce.storefront.custom_css";
    static constexpr const char* kSiteLinksPath = "/api/StorefrontEditor/GetSiteLinks";
    static constexpr const char* kSaveSiteLinksPath = "/api/StorefrontEditor/SaveSiteLinks";
    // The answer for a store that has no theme yet.
    static constexpr const char* kNoTheme = "Cannot find merchant theming specified.";
    // The update calls, each writing its keys into the stored theme.
    [[nodiscard]] static QStringList themeUpdatePaths();

    explicit StorefrontRoutes(TestBackend& backend);

    // The twelve page departments, and the tables their reference sections name.
    [[nodiscard]] static QStringList pageDepartments();
    [[nodiscard]] static QStringList referenceTables();
    // The styles of a department with their sections, as the styles-with-sections call lists them.
    [[nodiscard]] static Json stylesWithSections(const QString& department, const RecordedRequest& request);
    // The styles of a department with their instructions as a JSON text, as the per-table call lists them.
    [[nodiscard]] static Json stylesForDept(const QString& department, const RecordedRequest& request);
    // The preview picture of "<department>-<styleID>.png"; empty for any other name.
    [[nodiscard]] static QByteArray previewPicture(const QString& name);

    // The demo store's saved look: several pages with a chosen style and saved values.
    [[nodiscard]] static Json demoTheme();
    // The theme of the request's merchant: the demo merchant's, or another's (none until it first saves);
    // null for a merchant without one.
    [[nodiscard]] Json* themeOf(const RecordedRequest& request);

    // The demo store's navigation menu: three levels with every kind of element.
    [[nodiscard]] static Json demoMenu(const QString& origin);
    // The menu a save leaves: the sent elements (new ones numbered past every stored id, their children
    // following), in the order sent, nested by their parents.
    [[nodiscard]] Json savedMenu(const Json& elements);

    Json demo = demoTheme();
    // The demo merchant's menu (null: the seeded one, made at its first read) and the others' by id.
    Json demoNavbar;
    Json otherNavbars = Json::object();
    // The demo store's site pages: a return policy and an about page, in both languages (the about page
    // with SEO texts of its own, which the SEO page writes and reads on the page).
    [[nodiscard]] static Json demoPages();
    // The site pages of the request's merchant (the demo's seeded at their first read).
    [[nodiscard]] Json& pagesOf(const RecordedRequest& request);
    // Site pages by merchant id (as text); a merchant without an entry has none (the demo: the seed).
    Json pages = Json::object();
    // Other merchants' themes by merchant id (as text, the form the database keeps).
    Json others = Json::object();
    // The stores' links and floating button by merchant id (as text); a store's list is seeded at its
    // first read (storefront_site_links.cpp).
    Json siteLinks = Json::object();
    [[nodiscard]] static Json demoSiteLinks(qint64 merchant, bool demo);

private:
    void serveSiteLinks(TestBackend& backend);
};

} // namespace velmora::testbackend
