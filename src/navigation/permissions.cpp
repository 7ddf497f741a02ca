#include "navigation/permissions.h"

#include "ui/page_access.h"

#include <QHash>

namespace velmora {

SessionRights& SessionRights::instance() {
    static SessionRights rights;
    return rights;
}

void SessionRights::setCurrentPermissions(std::optional<MyPermissionsEntity> permissions) {
    m_permissions = std::move(permissions);
    emit currentPermissionsChanged();
}

void SessionRights::setCurrentRoutePageId(std::optional<QString> pageId) {
    if (pageId == m_routePageId) return;
    m_routePageId = std::move(pageId);
    emit currentRoutePageIdChanged();
}

namespace permissions {

struct AreaRow {
    PermissionArea area;
    QList<const char*> pages;
};

// Glyphs of the bundled icon font; pictures named in words map to the nearest Font Awesome picture.
const QList<AreaRow>& areaRows() {
    static const QList<AreaRow> rows = {
        {{"core.company", "general", {"Store settings", "إعدادات المتجر"}, solidIcon(0xF54E)},
         {"my_store", "account_settings"}},
        {{"core.wallet", "general", {"Wallet", "المحفظة"}, solidIcon(0xF555)}, {"wallet"}},
        {{"core.admins", "general", {"Admins", "المشرفين"}, solidIcon(0xF3ED)}, {"admins"}},
        {{"ecommerce.overview", "home", {"Store Overview", "ملخص المتجر"}, solidIcon(0xF080)},
         {"store_overview"}},
        {{"ecommerce.orders", "home", {"Orders", "الطلبات"}, solidIcon(0xF07A)}, {"orders"}},
        {{"ecommerce.orders.refund", "home", {"Refund orders", "استرجاع مبالغ الطلبات"}, solidIcon(0xE528)},
         {}},
        {{"ecommerce.orders.cancel", "home", {"Cancel orders", "إلغاء الطلبات"}, regularIcon(0xF057)}, {}},
        {{"ecommerce.abandoned_carts",
          "marketing",
          {"Abandoned Carts", "السلات المتروكة"},
          solidIcon(0xF218)},
         {"abandoned_carts"}},
        {{"ecommerce.customers", "mystore", {"Customers List", "قائمة العملاء"}, solidIcon(0xF0C0)},
         {"customers"}},
        {{"ecommerce.customers.export", "general", {"Export customers", "تصدير العملاء"}, std::nullopt}, {}},
        {{"ecommerce.ratings", "mystore", {"Ratings", "التقييمات"}, regularIcon(0xF005)}, {"ratings"}},
        {{"ecommerce.products", "home", {"Products", "المنتجات"}, std::nullopt},
         {"products", "product_options"}},
        {{"ecommerce.products.delete", "home", {"Delete products", "حذف المنتجات"}, regularIcon(0xF2ED)}, {}},
        {{"ecommerce.products.import_export",
          "home",
          {"Import & export products", "استيراد وتصدير المنتجات"},
          solidIcon(0xF07D)},
         {}},
        {{"ecommerce.classifications", "home", {"Classifications", "الأصناف"}, solidIcon(0xF0E8)},
         {"classifications"}},
        {{"ecommerce.variants", "home", {"Variants", "المتغيرات"}, solidIcon(0xE4E2)}, {"variants"}},
        {{"ecommerce.brands", "home", {"Brands", "البراندات"}, solidIcon(0xF559)}, {"brands"}},
        {{"ecommerce.tags", "home", {"Tags", "التاقات"}, solidIcon(0xF02C)}, {"tags"}},
        {{"ecommerce.discounts", "home", {"Discounts", "الخصومات"}, solidIcon(0x0025)}, {"discounts"}},
        {{"ecommerce.inventory", "warehouse", {"Quantities", "كميات المخزون"}, solidIcon(0xE4E6)},
         {"quantities"}},
        {{"ecommerce.inventory_transactions",
          "warehouse",
          {"Transactions", "حركة المخزون"},
          solidIcon(0xF362)},
         {"transactions"}},
        {{"ecommerce.suppliers", "warehouse", {"Suppliers", "الموردون"}, solidIcon(0xF509)}, {"suppliers"}},
        {{"ecommerce.supply_orders", "warehouse", {"Supply Orders", "طلبات التوريد"}, solidIcon(0xF472)},
         {"supply_orders"}},
        {{"ecommerce.transfers", "warehouse", {"Transfers", "التحويلات"}, std::nullopt},
         {"outgoing_transfers", "incoming_transfers"}},
        {{"ecommerce.branches", "mystore", {"Branches", "الفروع"}, solidIcon(0xF126)}, {"store_branches"}},
        {{"ecommerce.inventories", "mystore", {"Inventories", "المخازن"}, solidIcon(0xF187)},
         {"store_inventories"}},
        {{"ecommerce.homepage", "theming", {"Homepage Structure", "هيكل الصفحة الرئيسية"}, solidIcon(0xF015)},
         {"homepage_structure"}},
        {{"ecommerce.storefront", "theming", {"Storefront design", "تصميم المتجر"}, solidIcon(0xF5AA)},
         {"social_media", "general_settings", "navigation_list", "navigation_elements", "page_footer",
          "product_card", "cart", "footer_links", "products_page", "product_details_page", "summary_page",
          "bank_transfer_page", "ratings_page", "login_page", "profile_page"}},
        {{"ecommerce.storefront.custom_css", "theming", {"Custom CSS", "CSS مخصص"}, solidIcon(0xF121)},
         {"custom_css"}},
        {{"ecommerce.marketing", "marketing", {"SEO & tracking", "التسويق والتتبع"}, solidIcon(0xF0A1)},
         {"seo", "meta_pixel", "tiktok_pixel", "google_tag"}},
        {{"ecommerce.delivery", "mystore", {"Delivery", "الشحن والتوصيل"}, solidIcon(0xF48B)},
         {"delivery_companies", "delivery_policies"}},
        {{"ecommerce.payment_gateways", "mystore", {"Payment Gateways", "بوابات الدفع"}, solidIcon(0xF52B)},
         {"payment_gateways", "display_currencies"}},
        {{"ecommerce.domain", "mystore", {"Domain Settings", "إعدادات الدومين"}, solidIcon(0xF7A2)},
         {"domain_settings"}},
        {{"ecommerce.pos", "mystore", {"Points of sale", "نقاط البيع"}, solidIcon(0xF788)}, {}},
        {{"ecommerce.zatca", "mystore", {"ZATCA e-invoicing", "الفوترة الإلكترونية"}, solidIcon(0xF543)}, {}},
        {{"ecommerce.whatsapp_slots", "mystore", {"WhatsApp Slots", "خانات واتساب"}, solidIcon(0xF5FD)},
         {"whatsapp_slots"}},
        {{"ecommerce.subscription", "mystore", {"Store Subscriptions", "اشتراكات المتجر"}, solidIcon(0xF5A2)},
         {"subscriptions"}},
        {{"messaging.overview", "messaging", {"Overview", "نظرة عامة"}, solidIcon(0xF080)},
         {"whatsapp_overview"}},
        {{"messaging.inbox", "messaging", {"Inbox", "الوارد"}, regularIcon(0xF086)},
         {"whatsapp_inbox", "whatsapp_tags", "whatsapp_ai_console"}},
        {{"messaging.inbox.assign",
          "messaging",
          {"Reassign conversations", "إعادة تعيين المحادثات"},
          solidIcon(0xF4FC)},
         {}},
        {{"messaging.templates", "messaging", {"Templates", "القوالب"}, regularIcon(0xF15C)},
         {"whatsapp_templates"}},
        {{"messaging.campaigns", "messaging", {"Campaigns", "الحملات"}, solidIcon(0xF0A1)},
         {"whatsapp_messaging", "whatsapp_optout", "whatsapp_sales_stages"}},
        {{"messaging.history", "messaging", {"Message history", "سجل الرسائل"}, solidIcon(0xF1DA)},
         {"whatsapp_history"}},
        {{"messaging.channels", "messaging", {"Channels & numbers", "القنوات والأرقام"}, brandsIcon(0xF232)},
         {"whatsapp_channels", "whatsapp_numbers"}},
        {{"messaging.profile", "messaging", {"Business profile", "الملف التجاري"}, regularIcon(0xF2BB)},
         {"whatsapp_profile"}},
        {{"messaging.api_keys", "messaging", {"API keys", "مفاتيح الـ API"}, solidIcon(0xF084)},
         {"whatsapp_api_keys"}},
        {{"messaging.subscription",
          "messaging",
          {"Messaging Subscription", "اشتراك المراسلة"},
          solidIcon(0xF5A2)},
         {"messaging_subscription"}},
    };
    return rows;
}

const QHash<QString, QString>& pageAreaMap() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const AreaRow& row : areaRows())
            for (const char* page : row.pages)
                m.insert(QString::fromUtf8(page), QString::fromUtf8(row.area.key));
        return m;
    }();
    return map;
}

const PermissionArea* findArea(const QString& key) {
    static const QHash<QString, const PermissionArea*> index = [] {
        QHash<QString, const PermissionArea*> m;
        for (const AreaRow& row : areaRows())
            m.insert(QString::fromUtf8(row.area.key), &row.area);
        return m;
    }();
    return index.value(key, nullptr);
}

} // namespace permissions

using namespace permissions;

PermissionLevel Permissions::levelOf(const QString& area) {
    const std::optional<MyPermissionsEntity>& rights = SessionRights::instance().currentPermissions();
    if (!rights) return PermissionLevel::none;
    if (rights->isOwner.value_or(false) || rights->grantsAll.value_or(false)) return PermissionLevel::edit;
    if (!rights->levels) return PermissionLevel::none;
    switch (rights->levels->value(area, 0)) {
    case 2:
        return PermissionLevel::edit;
    case 1:
        return PermissionLevel::view;
    default:
        return PermissionLevel::none;
    }
}

bool can(const QString& area, PermissionLevel level) {
    return Permissions::levelOf(area) >= level;
}

std::optional<QString> pageArea(const QString& pageId) {
    const auto found = pageAreaMap().constFind(pageId);
    if (found == pageAreaMap().constEnd()) return std::nullopt;
    return *found;
}

bool canOpenPage(const QString& pageId) {
    const std::optional<QString> area = pageArea(pageId);
    return !area || can(*area, PermissionLevel::view);
}

bool currentPageIsReadOnly() {
    const std::optional<QString>& pageId = SessionRights::instance().currentRoutePageId();
    if (!pageId) return false;
    const std::optional<QString> area = pageArea(*pageId);
    return area && !can(*area, PermissionLevel::edit);
}

void installTeamRights() {
    PageAccess::setReadOnlyProvider(&currentPageIsReadOnly);
}

const QList<PermissionArea>& permissionAreas() {
    static const QList<PermissionArea> areas = [] {
        QList<PermissionArea> list;
        for (const AreaRow& row : areaRows())
            list.append(row.area);
        return list;
    }();
    return areas;
}

QString areaDisplayName(const QString& area) {
    const PermissionArea* found = findArea(area);
    if (!found) return area;
    return found->name.text();
}

std::optional<IconGlyph> areaIcon(const QString& area) {
    const PermissionArea* found = findArea(area);
    return found ? found->icon : std::nullopt;
}

QString areaSection(const QString& area, const std::optional<QString>& service) {
    if (const PermissionArea* found = findArea(area)) return QString::fromUtf8(found->section);
    return service.value_or(QString());
}

} // namespace velmora

#include "moc_permissions.cpp"
