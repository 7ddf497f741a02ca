#include "frame/tab_catalogue.h"

#include "frame/frame_look.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "session/app_configuration.h"
#include "session/enabled_services.h"
#include "session/session_readiness.h"
#include "ui/app_theme.h"

#include <QSet>

namespace velmora {

namespace {

// A menu entry replaces the stack, after asking when a page of it holds unsaved changes.
std::function<void()> opens(const QString& route) {
    return [route] { (void)leaveAllFor(route); };
}

QList<TabPageModel> homePages(const S& s) {
    return {
        {.icon = solidIcon(0xF080),
         .title = s.STATISTICS_StoreOverview(),
         .onTap = opens(QStringLiteral("/overview")),
         .color = look::catalogueRed,
         .secondColor = look::catalogueRedLight,
         .pageId = QStringLiteral("store_overview")},
        {.icon = solidIcon(0xF07A),
         .title = s.TABS_activeOrders(),
         .onTap = opens(QStringLiteral("/orders")),
         .color = look::catalogueRed,
         .secondColor = look::catalogueRedLight,
         .dividerAfter = true,
         .pageId = QStringLiteral("orders")},
        // The design area opens on its first page.
        {.icon = solidIcon(0xF53F),
         .title = s.SITELOOK_title(),
         .onTap = opens(QStringLiteral("/theme/homepage-structure")),
         .iconSize = 22,
         .color = look::cataloguePurple,
         .secondColor = look::catalogueTeal,
         .shimmer = true,
         .pageId = QStringLiteral("site_look")},
        {.icon = solidIcon(0xF0E8),
         .title = s.UPDATEAPP_classifications(),
         .onTap = opens(QStringLiteral("/classifications")),
         .pageId = QStringLiteral("classifications")},
        {.icon = solidIcon(0xF1B2),
         .title = s.UPDATEAPP_products(),
         .onTap = opens(QStringLiteral("/products")),
         .pageId = QStringLiteral("products")},
        {.icon = solidIcon(0xE4E2),
         .title = s.UPDATEAPP_variants(),
         .onTap = opens(QStringLiteral("/variants")),
         .pageId = QStringLiteral("variants")},
        {.icon = solidIcon(0x0025),
         .title = s.UPDATEAPP_discounts(),
         .onTap = opens(QStringLiteral("/discounts")),
         .iconSize = 19,
         .pageId = QStringLiteral("discounts")},
        {.icon = solidIcon(0xF02C),
         .title = s.UPDATEAPP_tags(),
         .onTap = opens(QStringLiteral("/tags")),
         .iconSize = 19,
         .pageId = QStringLiteral("tags")},
        {.icon = solidIcon(0xF559),
         .title = s.UPDATEAPP_brands(),
         .onTap = opens(QStringLiteral("/brands")),
         .iconSize = 19,
         .pageId = QStringLiteral("brands")},
        {.icon = regularIcon(0xF005),
         .title = s.RATINGS_title(),
         .onTap = opens(QStringLiteral("/ratings")),
         .iconSize = 18,
         .pageId = QStringLiteral("ratings")},
        {.icon = solidIcon(0xF1DE),
         .title = s.PRODUCTOPTIONS_groups(),
         .onTap = opens(QStringLiteral("/product-options")),
         .iconSize = 18,
         .pageId = QStringLiteral("product_options")},
    };
}

QList<TabPageModel> warehousePages(const S& s) {
    return {
        {.icon = solidIcon(0xE4E6),
         .title = s.UPDATEAPP_quantities(),
         .onTap = opens(QStringLiteral("/quantities")),
         .color = look::catalogueRed,
         .secondColor = look::catalogueRedLight,
         .pageId = QStringLiteral("quantities")},
        {.icon = solidIcon(0xF362),
         .title = s.UPDATEAPP_transactions(),
         .onTap = opens(QStringLiteral("/transactions")),
         .pageId = QStringLiteral("transactions")},
        {.icon = solidIcon(0xF509),
         .title = s.UPDATEAPP_suppliers(),
         .onTap = opens(QStringLiteral("/suppliers")),
         .iconSize = 19,
         .pageId = QStringLiteral("suppliers")},
        {.icon = solidIcon(0xF472),
         .title = s.UPDATEAPP_supplyOrders(),
         .onTap = opens(QStringLiteral("/supply-orders")),
         .pageId = QStringLiteral("supply_orders")},
        {.icon = solidIcon(0xF2F5),
         .title = s.UPDATEAPP_outgoingTransfers(),
         .onTap = opens(QStringLiteral("/transfers/outgoing")),
         .pageId = QStringLiteral("outgoing_transfers")},
        {.icon = solidIcon(0xF2F6),
         .title = s.UPDATEAPP_incomingTransfers(),
         .onTap = opens(QStringLiteral("/transfers/incoming")),
         .pageId = QStringLiteral("incoming_transfers")},
    };
}

QList<TabPageModel> myStorePages(const S& s) {
    return {
        {.icon = solidIcon(0xF013),
         .title = s.UPDATEAPP_myStore(),
         .onTap = opens(QStringLiteral("/my-store")),
         .pageId = QStringLiteral("my_store")},
        {.icon = solidIcon(0xF555),
         .title = s.TABS_wallet(),
         .onTap = opens(QStringLiteral("/wallet")),
         .iconSize = 16,
         .priority = 1,
         .pageId = QStringLiteral("wallet")},
        {.icon = solidIcon(0xF7A2),
         .title = s.TABS_domainSettings(),
         .onTap = opens(QStringLiteral("/settings/domain")),
         .iconSize = 19,
         .pageId = QStringLiteral("domain_settings")},
        {.icon = solidIcon(0xF52B),
         .title = s.TABS_paymentGateways(),
         .onTap = opens(QStringLiteral("/settings/payment-gateways")),
         .iconSize = 18,
         .pageId = QStringLiteral("payment_gateways")},
        {.icon = solidIcon(0xF51E),
         .title = s.TABS_displayCurrencies(),
         .onTap = opens(QStringLiteral("/settings/display-currencies")),
         .iconSize = 18,
         .pageId = QStringLiteral("display_currencies")},
        {.icon = solidIcon(0xF4DE),
         .title = s.TABS_deliveryCompanies(),
         .onTap = opens(QStringLiteral("/settings/delivery-companies")),
         .iconSize = 17,
         .pageId = QStringLiteral("delivery_companies")},
        {.icon = solidIcon(0xF48B),
         .title = s.DPP_title(),
         .onTap = opens(QStringLiteral("/settings/delivery-policies")),
         .iconSize = 17,
         .pageId = QStringLiteral("delivery_policies")},
        {.icon = solidIcon(0xF126),
         .title = s.TABS_storeBranches(),
         .onTap = opens(QStringLiteral("/store-branches")),
         .iconSize = 22,
         .pageId = QStringLiteral("store_branches")},
        {.icon = solidIcon(0xF187),
         .title = s.TABS_storeInventories(),
         .onTap = opens(QStringLiteral("/store-inventories")),
         .pageId = QStringLiteral("store_inventories")},
        {.icon = solidIcon(0xF3ED),
         .title = s.TABS_admins(),
         .onTap = opens(QStringLiteral("/admins")),
         .priority = 1,
         .pageId = QStringLiteral("admins")},
        {.icon = solidIcon(0xF0C0),
         .title = s.TABS_customersList(),
         .onTap = opens(QStringLiteral("/customers")),
         .iconSize = 18,
         .pageId = QStringLiteral("customers")},
        {.icon = solidIcon(0xF5FD),
         .title = s.WHATSAPP_SLOTS_VIEW_title(),
         .onTap = opens(QStringLiteral("/whatsapp/slots")),
         .iconSize = 20,
         .pageId = QStringLiteral("whatsapp_slots")},
        {.icon = solidIcon(0xF5A2),
         .title = s.TABS_subscriptions(),
         .onTap = opens(QStringLiteral("/subscriptions")),
         .iconSize = 18,
         .color = look::catalogueOrange,
         .secondColor = look::catalogueYellow,
         .pageId = QStringLiteral("subscriptions")},
    };
}

QList<TabPageModel> marketingPages(const S& s) {
    return {
        {.icon = solidIcon(0xE522),
         .title = s.TABS_seo(),
         .onTap = opens(QStringLiteral("/seo")),
         .iconSize = 20,
         .pageId = QStringLiteral("seo")},
        {.icon = solidIcon(0xF218),
         .title = s.TABS_abandonedCarts(),
         .onTap = opens(QStringLiteral("/abandoned-carts")),
         .iconSize = 19,
         .pageId = QStringLiteral("abandoned_carts")},
        {.icon = brandsIcon(0xE07B),
         .title = s.TABS_tiktokPixel(),
         .iconSize = 20,
         .comingSoon = true,
         .pageId = QStringLiteral("tiktok_pixel")},
        {.icon = brandsIcon(0xE49B),
         .title = s.TABS_metaPixel(),
         .iconSize = 19,
         .comingSoon = true,
         .pageId = QStringLiteral("meta_pixel")},
        {.icon = brandsIcon(0xF1A0),
         .title = s.TABS_googleTag(),
         .iconSize = 20,
         .comingSoon = true,
         .pageId = QStringLiteral("google_tag")},
    };
}

QList<DashboardTabModel> buildCatalogue() {
    QList<DashboardTabModel> groups;
    if (session::SessionReadiness::ecommerceServiceEnabled() &&
        session::SessionReadiness::instance().ecommerceModuleReady())
        groups << ecommerceTabs();
    if (session::SessionReadiness::instance().whatsappModuleReady()) groups << whatsappTab();
    return groups;
}

void removeEmptyGroups(QList<DashboardTabModel>& groups) {
    groups.removeIf([](const DashboardTabModel& group) { return group.pages.isEmpty(); });
}

void rebuildAltLocalePageTitles() {
    QHash<QString, QString> titles;
    try {
        const QString other = l10n::currentLocaleName().toLower().startsWith(QLatin1String("ar"))
                                  ? QStringLiteral("en")
                                  : QStringLiteral("ar");
        l10n::initializeMessages(other);
        const QList<DashboardTabModel> groups =
            l10n::MessageLookup::instance().withLocale(other, buildCatalogue);
        for (const DashboardTabModel& group : groups)
            for (const TabPageModel& page : group.pages)
                titles.insert(page.pageId, page.title);
    } catch (...) {
        titles.clear();
    }
    TabCatalogue::instance().setAltLocalePageTitles(std::move(titles));
}

} // namespace

QList<TabPageModel> designPages() {
    const S s = S::current();
    auto design = [](IconGlyph icon, QString title, qreal size, const char* route, const char* pageId) {
        TabPageModel page{.icon = icon,
                          .title = std::move(title),
                          .onTap = opens(QString::fromLatin1(route)),
                          .pageId = QString::fromLatin1(pageId)};
        // 20 is the tile's own size.
        if (size != 20) page.iconSize = size;
        return page;
    };
    QList<TabPageModel> pages{
        design(solidIcon(0xF015), s.HOMEPAGESTRUCTURE_homepageStructure(), 27, "/theme/homepage-structure",
               "homepage_structure"),
        design(solidIcon(0xF292), s.SITELOOK_socialMedia(), 19, "/theme/social-media", "social_media"),
        design(solidIcon(0xF1FC), s.TABS_generalSettings(), 20, "/theme/general-settings",
               "general_settings"),
        design(solidIcon(0xF0C9), s.UPDATEAPP_navigationList(), 20, "/theme/navigation-list",
               "navigation_list"),
        design(solidIcon(0xF03C), s.NAVBARELEMENTSVIEW_navigationList(), 20, "/theme/navigation-elements",
               "navigation_elements"),
        design(regularIcon(0xF1F9), s.TABS_PageFooter(), 20, "/theme/page-footer", "page_footer"),
        design(regularIcon(0xF03E), s.TABS_productCard(), 26, "/theme/product-card", "product_card"),
        design(solidIcon(0xF07A), s.TABS_cart(), 17, "/theme/cart", "cart"),
        design(solidIcon(0xF0C1), s.TABS_footerLinks(), 20, "/theme/footer-links", "footer_links"),
        design(solidIcon(0xF009), s.TABS_productsPage(), 22, "/theme/products-page", "products_page"),
        design(solidIcon(0xF1B2), s.TABS_productDetailsPage(), 20, "/theme/product-details-page",
               "product_details_page"),
        design(solidIcon(0xF543), s.TABS_summaryPage(), 20, "/theme/summary-page", "summary_page"),
        design(solidIcon(0xF19C), s.TABS_bankTransferPage(), 20, "/theme/bank-transfer-page",
               "bank_transfer_page"),
        design(regularIcon(0xF005), s.TABS_ratingsPage(), 20, "/theme/ratings-page", "ratings_page"),
        design(solidIcon(0xF2F6), s.TABS_loginPage(), 20, "/theme/login-page", "login_page"),
        design(regularIcon(0xF2BD), s.TABS_profilePage(), 20, "/theme/profile-page", "profile_page"),
        design(solidIcon(0xF121), l10n::pageLine(s.TABS_customCss()), 20, "/theme/custom-css", "custom_css"),
    };
    pages[0].color = look::cataloguePurple;
    pages[0].secondColor = look::catalogueTeal;
    pages[0].shimmer = true;
    pages[4].hidden = true;
    pages[7].dividerAfter = true;
    pages[8].hidden = true;
    return pages;
}

QList<DashboardTabModel> ecommerceTabs() {
    const S s = S::current();
    return {
        {solidIcon(0xE3AF), 18, s.UPDATEAPP_home(), 0, homePages(s)},
        {solidIcon(0xF494), 18, s.UPDATEAPP_warehouse(), 1, warehousePages(s)},
        {solidIcon(0xF1FC), 22, s.UPDATEAPP_theming(), 2, designPages(), true},
        {solidIcon(0xF54E), 23, s.TABS_myStore(), 3, myStorePages(s)},
        {solidIcon(0xF0A1), 20, s.TABS_marketing(), 4, marketingPages(s)},
    };
}

DashboardTabModel whatsappTab() {
    const S s = S::current();
    auto entry = [](IconGlyph icon, QString title, qreal size, const char* route, const char* pageId) {
        return TabPageModel{.icon = icon,
                            .title = std::move(title),
                            .onTap = opens(QString::fromLatin1(route)),
                            .iconSize = size,
                            .pageId = QString::fromLatin1(pageId)};
    };
    QList<TabPageModel> pages{
        entry(regularIcon(0xF015), s.WHATSAPP_OVERVIEW_tab(), 18, "/whatsapp/overview", "whatsapp_overview"),
        entry(solidIcon(0xF01C), s.WHATSAPP_INBOX_tab(), 18, "/whatsapp/inbox", "whatsapp_inbox"),
        entry(regularIcon(0xF2B9), l10n::InlineText{.en = "Contacts", .ar = "جهات الاتصال"}.text(), 18,
              "/whatsapp/contacts", "whatsapp_contacts"),
        entry(solidIcon(0xF02C), l10n::InlineText{.en = "Conversation tags", .ar = "وسوم المحادثات"}.text(),
              18, "/whatsapp/tags", "whatsapp_tags"),
        entry(solidIcon(0xF0A1), l10n::InlineText{.en = "Broadcasts", .ar = "الرسائل الجماعية"}.text(), 18,
              "/whatsapp/broadcast", "whatsapp_broadcast"),
        entry(solidIcon(0xF05E), l10n::InlineText{.en = "Stop promotions", .ar = "إيقاف العروض"}.text(), 18,
              "/whatsapp/opt-out", "whatsapp_optout"),
        entry(solidIcon(0xF641), l10n::InlineText{.en = "Ads", .ar = "الإعلانات"}.text(), 18, "/whatsapp/ads",
              "whatsapp_ads"),
        entry(solidIcon(0xF662), l10n::InlineText{.en = "Sales stages", .ar = "مراحل البيع"}.text(), 18,
              "/whatsapp/sales-stages", "whatsapp_sales_stages"),
        entry(regularIcon(0xF2C2), s.WHATSAPP_PROFILE_tab(), 17, "/whatsapp/profile", "whatsapp_profile"),
        entry(brandsIcon(0xF232), s.TABS_whatsappTemplates(), 21, "/whatsapp/templates",
              "whatsapp_templates"),
        entry(brandsIcon(0xF232), s.TABS_whatsappMessaging(), 21, "/whatsapp/send", "whatsapp_messaging"),
        entry(solidIcon(0xF1DA), s.WHATSAPP_HISTORY_tab(), 18, "/whatsapp/history", "whatsapp_history"),
        entry(solidIcon(0xF084), l10n::InlineText{.en = "API Keys", .ar = "مفاتيح API"}.text(), 18,
              "/whatsapp/api-keys", "whatsapp_api_keys"),
        entry(solidIcon(0xF0C1), l10n::InlineText{.en = "Channels", .ar = "القنوات"}.text(), 18,
              "/whatsapp/channels", "whatsapp_channels"),
        entry(solidIcon(0xF544), l10n::InlineText{.en = "AI Assistant", .ar = "المساعد الذكي"}.text(), 18,
              "/whatsapp/ai", "whatsapp_ai_console"),
        entry(solidIcon(0xF555), s.TABS_wallet(), 16, "/wallet", "wallet"),
        entry(solidIcon(0xF3ED), s.TABS_admins(), 18, "/admins", "admins"),
    };
    pages[15].priority = 2;
    pages[16].priority = 2;
    if (!session::EnabledServices::instance().hasEcommerce())
        pages << entry(solidIcon(0xF4FE), s.ACCOUNT_SETTINGS_title(), 18, "/account-settings",
                       "account_settings");
    TabPageModel subscription = entry(solidIcon(0xF5A2), s.MESSAGING_SUBSCRIPTION_title(), 18,
                                      "/whatsapp/subscription", "messaging_subscription");
    subscription.color = look::catalogueOrange;
    subscription.secondColor = look::catalogueYellow;
    pages << subscription;
    return {regularIcon(0xF086), 20, s.LOGINVIEW_serviceTypeMessaging(), 5, pages};
}

void applyPermissionFilter(QList<DashboardTabModel>& groups) {
    if (!SessionRights::instance().currentPermissions()) return;
    for (DashboardTabModel& group : groups)
        group.pages.removeIf([](const TabPageModel& page) { return !canOpenPage(page.pageId); });
    removeEmptyGroups(groups);
}

void applyPriorityDedup(QList<DashboardTabModel>& groups) {
    QHash<QString, int> best;
    for (const DashboardTabModel& group : groups)
        for (const TabPageModel& page : group.pages)
            if (page.priority && (!best.contains(page.pageId) || *page.priority < best.value(page.pageId)))
                best.insert(page.pageId, *page.priority);
    QSet<QString> kept;
    for (DashboardTabModel& group : groups) {
        group.pages.removeIf([&](const TabPageModel& page) {
            if (!page.priority) return false;
            if (*page.priority != best.value(page.pageId) || kept.contains(page.pageId)) return true;
            kept.insert(page.pageId);
            return false;
        });
    }
    removeEmptyGroups(groups);
}

TabCatalogue& TabCatalogue::instance() {
    static TabCatalogue catalogue;
    return catalogue;
}

void TabCatalogue::allAppTabsChanger(QList<DashboardTabModel> tabs) {
    m_tabs = std::move(tabs);
    ++m_revision;
    emit tabsRevisionChanged(m_revision);
}

void TabCatalogue::setAltLocalePageTitles(QHash<QString, QString> titles) {
    m_altTitles = std::move(titles);
}

void updateTabs() {
    const QString locale = l10n::currentLocaleName();
    const QString language = l10n::shortLocale(locale.isEmpty() ? QStringLiteral("en") : locale);
    if (language != QLatin1String("en") && language != QLatin1String("ar")) return;
    try {
        AppTheme::applyTabCatalogueTitleStyle(locale == QLatin1String("ar"));
        QList<DashboardTabModel> groups = buildCatalogue();
        applyPermissionFilter(groups);
        applyPriorityDedup(groups);
        rebuildAltLocalePageTitles();
        TabCatalogue::instance().allAppTabsChanger(std::move(groups));
    } catch (...) {
        TabCatalogue::instance().setAltLocalePageTitles({});
        TabCatalogue::instance().allAppTabsChanger({});
    }
}

void changeLanguage() {
    session::AppConfiguration::changeLanguage(
        l10n::currentLocaleName() == QLatin1String("en") ? QStringLiteral("ar") : QStringLiteral("en"));
    updateTabs();
    if (Router* router = Router::root()) router->replaceAll(QStringLiteral("/welcome"));
}

} // namespace velmora

#include "moc_tab_catalogue.cpp"
