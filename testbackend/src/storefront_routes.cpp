#include "storefront_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "homepage_routes.h"
#include "test_backend.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

#include <functional>

namespace velmora::testbackend {

namespace storefront_seed {

struct Pair {
    const char* en;
    const char* ar;
};

// The three looks every department offers, each with its accent colour.
struct Look {
    Pair name;
    const char* accent; // "#rrggbbaa"
    QRgb rgb;
    bool hasPhoto;
};
const Look kLooks[] = {
    {{"Classic", "كلاسيكي"}, "#8b1e3fff", 0xFF8B1E3F, true},
    {{"Modern", "عصري"}, "#1f4e79ff", 0xFF1F4E79, true},
    {{"Minimal", "بسيط"}, "#2e7d32ff", 0xFF2E7D32, false},
};

Json tool(qint64 type, const char* key, Pair name, Pair hint = {nullptr, nullptr}) {
    Json out{{"typeID", type}, {"keyName", key}, {"nameEn", name.en}, {"nameAr", name.ar}};
    if (hint.en) {
        out["hintEn"] = hint.en;
        out["hintAr"] = hint.ar;
    }
    return out;
}
Json toggle(const char* key, Pair name, bool on, Pair hint = {nullptr, nullptr}) {
    Json out = tool(1, key, name, hint);
    out["toggleDefaultValue"] = on;
    return out;
}
Json number(const char* key, Pair name, qint64 value, Pair hint = {nullptr, nullptr}) {
    Json out = tool(2, key, name, hint);
    out["numberDefaultValue"] = value;
    return out;
}
Json color(const char* key, Pair name, const char* value, Pair hint = {nullptr, nullptr}) {
    Json out = tool(3, key, name, hint);
    out["colorDefaultValue"] = value;
    return out;
}
Json choice(const char* value, Pair name) {
    return Json{{"value", value}, {"nameEn", name.en}, {"nameAr", name.ar}};
}
Json dropDown(const char* key, Pair name, Json choices, int chosen, Pair hint = {nullptr, nullptr}) {
    Json out = tool(4, key, name, hint);
    out["dropDownDefaultValue"] = choices[size_t(chosen)];
    out["dropDownValues"] = std::move(choices);
    return out;
}
Json decimal(const char* key, Pair name, double value, Pair hint = {nullptr, nullptr}) {
    Json out = tool(5, key, name, hint);
    out["doubleDefaultValue"] = value;
    return out;
}
Json link(const char* key, Pair name, const char* value, Pair hint = {nullptr, nullptr}) {
    Json out = tool(6, key, name, hint);
    out["urlValue"] = value;
    return out;
}
Json text(const char* key, Pair name, Pair value, const char* options, Pair hint = {nullptr, nullptr}) {
    Json out = tool(8, key, name, hint);
    out["textValueEn"] = value.en;
    out["textValueAr"] = value.ar;
    if (options) out["options"] = options;
    return out;
}
Json withOptions(Json tool, const char* options) {
    tool["options"] = options;
    return tool;
}

Json section(const char* id, Pair name, bool main, const char* table, std::optional<qint64> styleID,
             Json tools, Json sections = nullptr) {
    Json out{{"sectionID", id},           {"sectionNameEn", name.en},
             {"sectionNameAr", name.ar},  {"isMainSection", main},
             {"sectionTable", table},     {"styleID", styleID ? Json(*styleID) : Json()},
             {"tools", std::move(tools)}, {"sections", std::move(sections)}};
    return out;
}

const Look& lookOf(qint64 style) {
    return kLooks[size_t(std::clamp<qint64>(style, 1, 3) - 1)];
}

// ---- the reference tables ----

Json buttonSections(qint64 style) {
    const Look& look = lookOf(style);
    const qint64 radius = style == 1 ? 6 : style == 2 ? 0 : 24;
    return Json::array(
        {section("buttonsMain", {"Buttons", "الأزرار"}, true, "Themingbuttons", style,
                 Json::array({color("ButtonColor", {"Button colour", "لون الزر"}, look.accent),
                              color("ButtonTextColor", {"Button text colour", "لون نص الزر"}, "#ffffffff"),
                              number("ButtonRadius", {"Corner roundness", "استدارة الزوايا"}, radius,
                                     {"0 gives square corners; larger numbers round them more.",
                                      "صفر يعطي زوايا حادة، والأرقام الأكبر تزيد الاستدارة."}),
                              toggle("ButtonUppercase", {"Capital letters", "أحرف كبيرة"}, style == 2,
                                     {"Writes the English button texts in capital letters.",
                                      "يكتب نصوص الأزرار الإنجليزية بأحرف كبيرة."})}))});
}

Json buttonsReference(qint64 style) {
    return section("buttons", {"Buttons", "الأزرار"}, false, "Themingbuttons", style, nullptr,
                   buttonSections(style));
}

Json productCardTools(qint64 style) {
    const Look& look = lookOf(style);
    return Json::array({
        number("CardRadius", {"Card corners", "زوايا البطاقة"}, style == 2 ? 0 : 8),
        toggle("ShowAddToCart", {"Add to cart button", "زر الإضافة إلى السلة"}, style != 3,
               {"Shows the add to cart button on every card.", "يعرض زر الإضافة إلى السلة على كل بطاقة."}),
        decimal("ImageRatio", {"Picture height ratio", "نسبة ارتفاع الصورة"}, style == 1 ? 1.0 : 1.25,
                {"1 gives square pictures; 1.25 makes them taller than wide.",
                 "1 تعطي صوراً مربعة، و1.25 تجعلها أطول من عرضها."}),
        number("NameLines", {"Lines of the name", "أسطر الاسم"}, 2),
        color("SaleBadgeColor", {"Sale badge colour", "لون شارة التخفيض"}, look.accent),
        withOptions(number("CardPaddingTop", {"Inner space", "المسافة الداخلية"}, 8), "c_1_1"),
        withOptions(number("CardPaddingSide", {"Side space", "المسافة الجانبية"}, 10), "c_1_2"),
    });
}

Json productCardSections(qint64 style) {
    return Json::array({section("cardMain", {"Product card", "بطاقة المنتج"}, true, "Themingproduct", style,
                                productCardTools(style)),
                        buttonsReference(style == 3 ? 3 : 1)});
}

Json menuListSections(qint64 style) {
    return Json::array(
        {section(
             "menuListMain", {"Product strip", "شريط المنتجات"}, true, "Themingmenulist", style,
             Json::array({number("ItemsPerRow", {"Products per row", "منتجات في الصف"}, style == 1 ? 4 : 5),
                          toggle("Autoplay", {"Move by itself", "تحرك تلقائي"}, style == 2),
                          toggle("ShowPrices", {"Show prices", "عرض الأسعار"}, true)})),
         section("productCard", {"Product card", "بطاقة المنتج"}, false, "Themingproduct", 1, nullptr,
                 productCardSections(1))});
}

// ---- the page departments ----

Json pageTools(const QString& department, qint64 style) {
    const Look& look = lookOf(style);
    const bool first = style == 1;
    if (department == u"Themingcart")
        return Json::array({toggle("ShowCouponBox", {"Discount code box", "خانة كود الخصم"}, true,
                                   {"Lets customers type a discount code in the cart.",
                                    "يتيح للعميل كتابة كود الخصم في السلة."}),
                            number("CartImageSize", {"Picture size", "حجم الصورة"}, first ? 72 : 96),
                            color("CartAccentColor", {"Accent colour", "اللون المميز"}, look.accent),
                            dropDown("CartLayout", {"Layout", "التخطيط"},
                                     Json::array({choice("list", {"List", "قائمة"}),
                                                  choice("compact", {"Compact", "مضغوط"})}),
                                     first ? 0 : 1),
                            text("CheckoutButtonText", {"Checkout button", "زر إتمام الطلب"},
                                 {"Complete your order", "أكمل طلبك"}, "max_30")});
    if (department == u"Theminglogin")
        return Json::array(
            {toggle("ShowSocialLogin", {"Sign in with Google", "الدخول عبر جوجل"}, !first),
             color("LoginBackground", {"Background", "الخلفية"}, first ? "#faf7f2ff" : "#ffffffff"),
             number("LogoWidth", {"Logo width", "عرض الشعار"}, 140),
             text("WelcomeText", {"Welcome text", "نص الترحيب"}, {"Welcome back!", "أهلاً بعودتك!"}, "max_40",
                  {"Shown above the phone number field.", "يظهر فوق خانة رقم الهاتف."})});
    if (department == u"Themingprofile")
        return Json::array({toggle("ShowOrderHistory", {"Order history", "سجل الطلبات"}, true),
                            dropDown("AvatarShape", {"Picture shape", "شكل الصورة"},
                                     Json::array({choice("circle", {"Circle", "دائرة"}),
                                                  choice("square", {"Square", "مربع"})}),
                                     first ? 0 : 1),
                            color("ProfileAccent", {"Accent colour", "اللون المميز"}, look.accent)});
    if (department == u"Themingratingspage")
        return Json::array(
            {number("RatingsPerPage", {"Ratings per page", "تقييمات في الصفحة"}, first ? 10 : 20),
             color("StarColor", {"Star colour", "لون النجوم"}, "#f5a623ff"),
             toggle("ShowVerifiedBadge", {"Verified buyer badge", "شارة المشتري الموثق"}, true,
                    {"Marks ratings written by customers who bought the product.",
                     "يميز التقييمات التي كتبها عملاء اشتروا المنتج."}),
             text("RatingsTitle", {"Page title", "عنوان الصفحة"}, {"What our customers say", "آراء عملائنا"},
                  nullptr)});
    if (department == u"Themingbanktransfer")
        return Json::array(
            {toggle("ShowBankLogo", {"Bank logo", "شعار البنك"}, true),
             toggle("ReceiptRequired", {"Receipt required", "الإيصال إلزامي"}, first,
                    {"Customers must upload the transfer receipt before placing the order.",
                     "يجب على العميل رفع إيصال التحويل قبل إتمام الطلب."}),
             color("TransferAccent", {"Accent colour", "اللون المميز"}, look.accent),
             text("TransferInstructions", {"Instructions", "التعليمات"},
                  {"Transfer the total and upload the receipt.", "حوّل المبلغ الإجمالي وارفع الإيصال."},
                  "max_120")});
    if (department == u"Themingsummary")
        return Json::array(
            {toggle("ShowOrderNumber", {"Order number", "رقم الطلب"}, true),
             color("SummaryAccent", {"Accent colour", "اللون المميز"}, look.accent),
             link("ContinueShoppingLink", {"Continue shopping link", "رابط متابعة التسوق"}, "/products",
                  {"Where the continue shopping button leads.", "الصفحة التي يفتحها زر متابعة التسوق."}),
             text("ThankYouText", {"Thank you text", "نص الشكر"},
                  {"Thank you! Your order is on its way.", "شكراً لك! طلبك في الطريق."}, "max_60")});
    if (department == u"Themingproductdetails")
        return Json::array({dropDown("GalleryPosition", {"Pictures", "الصور"},
                                     Json::array({choice("start", {"Beside the details", "بجانب التفاصيل"}),
                                                  choice("top", {"Above the details", "فوق التفاصيل"})}),
                                     first ? 0 : 1),
                            toggle("ShowStockCount", {"Pieces left", "القطع المتبقية"}, !first,
                                   {"Shows how many pieces are left when fewer than ten remain.",
                                    "يعرض عدد القطع المتبقية عندما يقل عن عشر."}),
                            decimal("ImageZoom", {"Zoom on hover", "التكبير عند المرور"}, 1.5),
                            color("PriceColor", {"Price colour", "لون السعر"}, look.accent),
                            toggle("ShareButtons", {"Share buttons", "أزرار المشاركة"}, true)});
    if (department == u"Themingproductspage")
        return Json::array({number("ProductsPerRow", {"Products per row", "منتجات في الصف"}, first ? 4 : 3),
                            dropDown("FilterPosition", {"Filters", "عوامل التصفية"},
                                     Json::array({choice("side", {"At the side", "في الجانب"}),
                                                  choice("top", {"At the top", "في الأعلى"}),
                                                  choice("none", {"Hidden", "مخفية"})}),
                                     first ? 0 : 1),
                            toggle("ShowSortMenu", {"Sort menu", "قائمة الترتيب"}, true)});
    if (department == u"Themingproduct") return productCardTools(style);
    if (department == u"Theminggeneral")
        return Json::array(
            {toggle("FloatingWhatsappButton", {"Floating WhatsApp button", "زر واتساب العائم"}, true),
             color("PrimaryColor", {"Main colour", "اللون الرئيسي"}, look.accent,
                   {"Used for links, prices and highlighted buttons.",
                    "يُستخدم للروابط والأسعار والأزرار المميزة."}),
             dropDown(
                 "FontFamily", {"Font", "الخط"},
                 Json::array({choice("tajawal", {"Tajawal", "تجوال"}), choice("cairo", {"Cairo", "القاهرة"}),
                              choice("almarai", {"Almarai", "المراعي"})}),
                 0),
             number("CornerRadius", {"Corner roundness", "استدارة الزوايا"}, 8),
             number("StoreMaxWidth", {"Page width", "عرض الصفحة"}, 1280,
                    {"The widest the store's pages grow on large screens.",
                     "أقصى عرض لصفحات المتجر على الشاشات الكبيرة."}),
             text("AnnouncementText", {"Announcement bar", "شريط الإعلان"},
                  {"Free delivery on orders over 20 OMR", "توصيل مجاني للطلبات فوق 20 ريال"}, "max_80")});
    if (department == u"Themingnavbar")
        return Json::array(
            {toggle("StickyNavbar", {"Stays on top", "ثابت في الأعلى"}, true,
                    {"The bar stays at the top while customers scroll.",
                     "يبقى الشريط في الأعلى أثناء التمرير."}),
             color("NavbarBackground", {"Background", "الخلفية"}, first ? "#ffffffff" : look.accent),
             number("LogoHeight", {"Logo height", "ارتفاع الشعار"}, 48),
             withOptions(toggle("ShowSearch", {"Search box", "خانة البحث"}, true), "s_1{SearchPlaceholder}"),
             withOptions(text("SearchPlaceholder", {"Search hint", "تلميح البحث"},
                              {"Search perfumes", "ابحث عن العطور"}, nullptr),
                         "hidden"),
             dropDown(
                 "MenuAlignment", {"Menu position", "موضع القائمة"},
                 Json::array({choice("start", {"Start", "البداية"}), choice("center", {"Centre", "الوسط"})}),
                 first ? 0 : 1)});
    if (department == u"Themingfooter")
        return Json::array(
            {color("FooterBackground", {"Background", "الخلفية"}, first ? "#1c1c1cff" : "#f4f1ecff"),
             toggle("ShowPaymentIcons", {"Payment icons", "أيقونات الدفع"}, true),
             toggle("ShowNewsletter", {"Newsletter sign-up", "الاشتراك في النشرة"}, !first),
             number("FooterColumns", {"Columns", "الأعمدة"}, first ? 4 : 3),
             text("CopyrightText", {"Copyright line", "سطر الحقوق"},
                  {"All rights reserved", "جميع الحقوق محفوظة"}, "max_60")});
    return Json::array();
}

struct Department {
    const char* table;
    Pair page;
    int styles;
};
const Department kDepartments[] = {
    {"Themingcart", {"Cart", "السلة"}, 3},
    {"Theminglogin", {"Login page", "صفحة الدخول"}, 2},
    {"Themingprofile", {"Profile page", "صفحة الحساب"}, 2},
    {"Themingratingspage", {"Ratings page", "صفحة التقييمات"}, 3},
    {"Themingbanktransfer", {"Bank transfer page", "صفحة التحويل البنكي"}, 2},
    {"Themingsummary", {"Order summary", "ملخص الطلب"}, 3},
    {"Themingproductdetails", {"Product page", "صفحة المنتج"}, 3},
    {"Themingproductspage", {"Products page", "صفحة المنتجات"}, 3},
    {"Themingproduct", {"Product card", "بطاقة المنتج"}, 3},
    {"Theminggeneral", {"Whole store", "المتجر كاملاً"}, 2},
    {"Themingnavbar", {"Top bar", "الشريط العلوي"}, 3},
    {"Themingfooter", {"Footer", "التذييل"}, 2},
};

const Department* departmentOf(const QString& table) {
    for (const Department& d : kDepartments)
        if (table == QLatin1String(d.table)) return &d;
    return nullptr;
}

int styleCount(const QString& table) {
    if (const Department* d = departmentOf(table)) return d->styles;
    if (table == u"Themingbuttons") return 3;
    if (table == u"Themingmenulist") return 2;
    return HomepageRoutes::styleCount(table);
}

Json sectionsOf(const QString& table, qint64 style) {
    if (table == u"Themingbuttons") return buttonSections(style);
    if (table == u"Themingmenulist") return menuListSections(style);
    if (table == u"Themingproduct") return productCardSections(style);
    if (HomepageRoutes::styleCount(table)) return HomepageRoutes::sectionsOf(table, style);
    const Department* d = departmentOf(table);
    if (!d) return Json::array();
    Json sections = Json::array({section("main", d->page, true, d->table, style, pageTools(table, style))});
    if (table == u"Themingproductspage")
        sections.push_back(section("productCard", {"Product card", "بطاقة المنتج"}, false, "Themingproduct",
                                   1, nullptr, productCardSections(1)));
    if (table != u"Theminggeneral" && table != u"Themingfooter") sections.push_back(buttonsReference(style));
    return sections;
}

Json styleRecord(const QString& table, qint64 style, const RecordedRequest& request) {
    const Look& look = lookOf(style);
    // Ids unique across the tables: the table's place in the list of all of them, then the style.
    const qsizetype tableAt = (StorefrontRoutes::pageDepartments() + StorefrontRoutes::referenceTables() +
                               HomepageRoutes::blockDepartments())
                                  .indexOf(table);
    Json out{
        {"id", (tableAt + 1) * 100 + style},
        {"styleID", style},
        {"tableName", table.toStdString()},
        {"styleName",
         request.inLanguage(QString::fromUtf8(look.name.en), QString::fromUtf8(look.name.ar)).toStdString()}};
    out["photoURLString"] = look.hasPhoto
                                ? Json((request.origin() + QLatin1String(StorefrontRoutes::kPreviewPrefix) +
                                        table + u'-' + QString::number(style) + QStringLiteral(".png"))
                                           .toStdString())
                                : Json();
    return out;
}

// A saved page payload as the dashboard writes it: one map per top-level section.
QString savedSections(const QString& table, qint64 style, Json mainTools, Json buttons = nullptr) {
    Json sections = Json::array({Json{{"sectionID", "main"},
                                      {"sectionNameEn", nullptr},
                                      {"sectionNameAr", nullptr},
                                      {"isMainSection", true},
                                      {"sectionTable", table.toStdString()},
                                      {"styleID", style},
                                      {"tools", std::move(mainTools)}}});
    if (!buttons.is_null())
        sections.push_back(Json{{"sectionID", "buttons"},
                                {"sectionNameEn", "Buttons"},
                                {"sectionNameAr", "الأزرار"},
                                {"isMainSection", false},
                                {"sectionTable", "Themingbuttons"},
                                {"styleID", buttons["styleID"]},
                                {"tools", buttons["tools"]}});
    return QString::fromStdString(sections.dump());
}

// The body key of an update to the theme's key: "CartStyleID" to "cartStyleID"; the similar-products
// strip's "…StyleId" is kept as "…StyleID".
std::string themeKeyOf(const std::string& bodyKey) {
    std::string key = bodyKey;
    if (!key.empty()) key[0] = char(std::tolower(static_cast<unsigned char>(key[0])));
    const std::string lower = "StyleId";
    if (key.size() > lower.size() && key.compare(key.size() - lower.size(), lower.size(), lower) == 0)
        key.replace(key.size() - 2, 2, "ID");
    return key;
}

} // namespace storefront_seed

using namespace storefront_seed;

KeptLists StorefrontRoutes::keptLists() {
    return {heldList("storefront.demo", demo),
            heldList("storefront.others", others),
            heldList("storefront.demoNavbar", demoNavbar),
            heldList("storefront.otherNavbars", otherNavbars),
            heldList("storefront.pages", pages),
            heldList("storefront.siteLinks", siteLinks)};
}

QStringList StorefrontRoutes::themeUpdatePaths() {
    return {QStringLiteral("/api/Theming/UpdateMerchantCartTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantLoginTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantProfileTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantRatingsPageTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantBankTransferTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantSummaryTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantProductDetailsTheme"),
            QStringLiteral("/api/Theming/updateMerchantProductsPageTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantProductTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantGeneralSettings"),
            QStringLiteral("/api/Theming/UpdateMerchantNavbarTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantFooterTheme"),
            QStringLiteral("/api/Theming/UpdateMerchantCustomCss")};
}

Json StorefrontRoutes::demoTheme() {
    return Json{
        {"generalCustomParameters",
         savedSections(QStringLiteral("Theminggeneral"), 1,
                       Json{{"PrimaryColor", "#8b1e3fff"},
                            {"FloatingWhatsappButton", true},
                            {"AnnouncementText", Json{{"en", "Free delivery in Muscat on orders over 20 OMR"},
                                                      {"ar", "توصيل مجاني داخل مسقط للطلبات فوق 20 ريال"}}}})
             .toStdString()},
        {"customCss", ".product-card .price { letter-spacing: 0.5px; }"},
        {"navbarStyleID", 2},
        {"navbarCustomParameters",
         savedSections(QStringLiteral("Themingnavbar"), 2, Json{{"StickyNavbar", true}, {"LogoHeight", 56}},
                       Json{{"styleID", 1}, {"tools", Json{{"ButtonRadius", 8}}}})
             .toStdString()},
        {"cartStyleID", 2},
        {"cartCustomParameters",
         savedSections(QStringLiteral("Themingcart"), 2, Json{{"CartImageSize", 88}, {"ShowCouponBox", true}},
                       Json{{"styleID", 3}, {"tools", Json{{"ButtonColor", "#1f4e79ff"}}}})
             .toStdString()},
        {"productStyleID", 1},
        {"productCustomParameters",
         savedSections(QStringLiteral("Themingproduct"), 1, Json{{"NameLines", 1}, {"CardRadius", 12}})
             .toStdString()},
        {"productDetailsStyleID", 1},
        {"productDetailsCustomParameters",
         savedSections(QStringLiteral("Themingproductdetails"), 1, Json{{"ShowStockCount", true}})
             .toStdString()},
        {"productDetailsSimilarProductsStyleID", 2},
        {"productDetailsSimilarProductsCustomParameters",
         savedSections(QStringLiteral("Themingmenulist"), 2, Json{{"ItemsPerRow", 6}}).toStdString()},
        {"productsPageStyleID", 1},
        {"productsPageCustomParameters",
         savedSections(QStringLiteral("Themingproductspage"), 1, Json{{"ProductsPerRow", 4}}).toStdString()},
        {"footerCustomParameters",
         savedSections(QStringLiteral("Themingfooter"), 1,
                       Json{{"FooterColumns", 3},
                            {"CopyrightText", Json{{"en", "Muscat Perfumes, all rights reserved"},
                                                   {"ar", "عطور مسقط، جميع الحقوق محفوظة"}}}})
             .toStdString()},
        {"loginStyleID", nullptr},
        {"loginCustomParameters", nullptr},
        {"ratingsPageStyleID", nullptr},
        {"ratingsPageCustomParameters", nullptr},
    };
}

Json StorefrontRoutes::demoMenu(const QString& origin) {
    const Json classifications = CatalogRoutes::classificationsAt(origin);
    const Json products = CatalogRoutes::demoProducts();
    const auto classificationOf = [&](qint64 id) {
        for (const Json& c : classifications)
            if (c.value("id", Json()) == id) return c;
        return Json();
    };
    const auto element = [](qint64 id, qint64 type, const char* en, const char* ar,
                            std::optional<qint64> parent, qint64 order) {
        return Json{{"id", id},
                    {"nameEn", en},
                    {"nameAr", ar},
                    {"typeID", type},
                    {"sortBy", nullptr},
                    {"classificationID", nullptr},
                    {"classification", nullptr},
                    {"groupID", nullptr},
                    {"link", nullptr},
                    {"color", nullptr},
                    {"parentNavbarID", parent ? Json(*parent) : Json()},
                    {"displayOrder", order},
                    {"subElements", Json::array()},
                    {"productsIDs", Json::array()},
                    {"products", Json::array()}};
    };
    Json oud = element(31, 3, "Oud", "العود", 3, 0);
    oud["classificationID"] = 21;
    oud["classification"] = classificationOf(21);
    Json bakhoor = element(32, 3, "Bakhoor", "البخور", 3, 1);
    bakhoor["classificationID"] = 26;
    bakhoor["classification"] = classificationOf(26);
    Json oudAndBakhoor = element(3, 1, "Oud and bakhoor", "العود والبخور", 2, 0);
    oudAndBakhoor["subElements"] = Json::array({oud, bakhoor});
    Json bestSellers = element(4, 2, "Best sellers", "الأكثر مبيعاً", 2, 1);
    for (size_t i : {0u, 1u, 2u}) {
        bestSellers["products"].push_back(products[i]);
        bestSellers["productsIDs"].push_back(products[i]["id"]);
    }
    Json allPerfumes = element(5, 5, "All perfumes", "كل العطور", 2, 2);
    allPerfumes["sortBy"] = 5;
    Json perfumes = element(2, 1, "Perfumes", "العطور", std::nullopt, 1);
    perfumes["subElements"] = Json::array({oudAndBakhoor, bestSellers, allPerfumes});
    Json offers = element(6, 4, "National Day offers", "عروض اليوم الوطني", std::nullopt, 2);
    offers["link"] = "https://muscatperfumes.velmora.store/offers";
    offers["color"] = "#c62828ff";
    return Json::array({element(1, 6, "Home", "الرئيسية", std::nullopt, 0), perfumes, offers,
                        element(7, 7, "Categories", "الأقسام", std::nullopt, 3),
                        element(8, 9, "Reviews", "آراء العملاء", std::nullopt, 4),
                        element(9, 8, "Contact us", "تواصل معنا", std::nullopt, 5)});
}

Json StorefrontRoutes::savedMenu(const Json& elements) {
    // Stored ids go on from the highest one the store has handed out.
    qint64 last = 100;
    const std::function<void(const Json&)> highest = [&](const Json& list) {
        for (const Json& e : list) {
            if (e.value("id", Json()).is_number_integer()) last = std::max(last, e["id"].get<qint64>());
            if (e.contains("subElements") && e["subElements"].is_array()) highest(e["subElements"]);
        }
    };
    highest(demoNavbar);
    highest(elements);
    QHash<qint64, qint64> given; // temporary id: stored id
    Json flat = Json::array();
    for (Json e : elements) {
        if (!e.is_object()) continue;
        qint64 id = e.value("id", Json()).is_number_integer() ? e["id"].get<qint64>() : 0;
        if (id <= 0) {
            given.insert(id, ++last);
            id = last;
        }
        e["id"] = id;
        e["subElements"] = Json::array();
        flat.push_back(std::move(e));
    }
    for (Json& e : flat) {
        const Json parent = e.value("parentNavbarID", Json());
        if (parent.is_number_integer() && parent.get<qint64>() < 0)
            e["parentNavbarID"] = given.value(parent.get<qint64>(), 0);
    }
    // Nested by parent in the order sent; an element whose parent was not sent becomes a root.
    const std::function<Json(const Json&)> childrenOf = [&](const Json& parent) {
        Json children = Json::array();
        for (const Json& e : flat) {
            const Json p = e.value("parentNavbarID", Json());
            const bool root =
                !p.is_number_integer() ||
                std::none_of(flat.begin(), flat.end(), [&](const Json& o) { return o["id"] == p; });
            if (parent.is_null() ? root : p == parent) {
                Json child = e;
                if (root) child["parentNavbarID"] = nullptr;
                child["displayOrder"] = children.size();
                child["subElements"] = childrenOf(child["id"]);
                children.push_back(std::move(child));
            }
        }
        return children;
    };
    return childrenOf(Json());
}

Json* StorefrontRoutes::themeOf(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return &demo;
    const auto merchant = AuthRoutes::merchantOf(request);
    const std::string key = std::to_string(merchant.value_or(0));
    return others.contains(key) ? &others[key] : nullptr;
}

QStringList StorefrontRoutes::pageDepartments() {
    QStringList out;
    for (const Department& d : kDepartments)
        out << QLatin1String(d.table);
    return out;
}

QStringList StorefrontRoutes::referenceTables() {
    return {QStringLiteral("Themingbuttons"), QStringLiteral("Themingproduct"),
            QStringLiteral("Themingmenulist")};
}

Json StorefrontRoutes::stylesWithSections(const QString& department, const RecordedRequest& request) {
    Json out = Json::array();
    for (qint64 style = 1; style <= styleCount(department); ++style) {
        Json record = styleRecord(department, style, request);
        record["sections"] = sectionsOf(department, style);
        out.push_back(std::move(record));
    }
    return out;
}

Json StorefrontRoutes::stylesForDept(const QString& department, const RecordedRequest& request) {
    Json out = Json::array();
    for (qint64 style = 1; style <= styleCount(department); ++style) {
        Json record = styleRecord(department, style, request);
        record["instructionParameters"] = sectionsOf(department, style).dump();
        out.push_back(std::move(record));
    }
    return out;
}

QByteArray StorefrontRoutes::previewPicture(const QString& name) {
    // "<table>-<style>.png" of a style that has a photo.
    if (!name.endsWith(QStringLiteral(".png"))) return {};
    const QString stem = name.chopped(4);
    const qsizetype dash = stem.lastIndexOf(u'-');
    if (dash <= 0) return {};
    const QString table = stem.left(dash);
    bool ok = false;
    const qint64 style = stem.mid(dash + 1).toLongLong(&ok);
    if (!ok || style < 1 || style > styleCount(table) || !lookOf(style).hasPhoto) return {};

    // A sketch of a storefront page in the style's colours: a bar, a picture, rows of cards, a button.
    const QColor accent = QColor::fromRgba(lookOf(style).rgb);
    const qreal radius = style == 1 ? 6 : style == 2 ? 0 : 16;
    QImage image(480, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFA, 0xF8, 0xF5));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 480, 44), style == 2 ? accent : QColor(Qt::white));
    p.setPen(Qt::NoPen);
    p.setBrush(style == 2 ? QColor(Qt::white) : accent);
    p.drawRoundedRect(QRectF(18, 12, 70, 20), radius / 2, radius / 2);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(300 + i * 56, 18, 40, 8), 3, 3);
    p.setBrush(accent.lighter(170));
    p.drawRoundedRect(QRectF(18, 60, 444, 90), radius, radius);
    const int cards = table == u"Themingproductspage" || table == u"Themingproduct" ? 4 : 3;
    const qreal width = (444 - (cards - 1) * 12.0) / cards;
    for (int i = 0; i < cards; ++i) {
        const QRectF card(18 + i * (width + 12), 166, width, 110);
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, radius, radius);
        p.setBrush(QColor(0xE8, 0xE2, 0xDA));
        p.drawRoundedRect(card.adjusted(8, 8, -8, -48), radius / 2, radius / 2);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(card.left() + 8, card.bottom() - 30, card.width() - 16, 20), radius / 2,
                          radius / 2);
    }
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Json StorefrontRoutes::demoPages() {
    return Json::array(
        {Json{{"id", 1},
              {"pageNameEn", "Return Policy"},
              {"pageNameAr", "سياسة الاسترجاع"},
              {"pageContentEn",
               "<h2>Returns within 14 days</h2><p>You can return any unused item in its box.</p>"
               "<ul><li>Keep the receipt</li><li>Perfumes must be sealed</li></ul>"
               "<p>Questions? <a href=\"mailto:care@velmora.test\">Write to us</a>.</p>"},
              {"pageContentAr",
               "<h2>الاسترجاع خلال ١٤ يومًا</h2><p>يمكنك إرجاع أي منتج غير مستخدم في علبته.</p>"
               "<ul><li>احتفظ بالفاتورة</li><li>يجب أن تكون العطور مغلقة</li></ul>"
               "<p>لديك سؤال؟ <a href=\"mailto:care@velmora.test\">راسلنا</a>.</p>"}},
         Json{{"id", 2},
              {"pageNameEn", "About Us"},
              {"pageNameAr", "من نحن"},
              {"pageContentEn", "<h2>Our story</h2><p>A family perfume house since 1998.</p>"
                                "<ul><li>Oud from Oman</li><li>Rose from Taif</li></ul>"
                                "<p>Visit <a href=\"https://velmora.test/stores\">our stores</a>.</p>"},
              {"pageContentAr", "<h2>قصتنا</h2><p>دار عطور عائلية منذ ١٩٩٨.</p>"
                                "<ul><li>عود من عُمان</li><li>ورد من الطائف</li></ul>"
                                "<p>زوروا <a href=\"https://velmora.test/stores\">متاجرنا</a>.</p>"},
              {"seoTitleEn", "Our story since 1998"},
              {"seoTitleAr", "قصتنا منذ 1998"},
              {"seoDescriptionEn", "A family perfume house in Muscat."},
              {"seoDescriptionAr", "بيت عطور عائلي في مسقط."}}});
}

Json& StorefrontRoutes::pagesOf(const RecordedRequest& request) {
    if (!pages.is_object()) pages = Json::object();
    const std::string key = std::to_string(AuthRoutes::merchantOf(request).value_or(0));
    if (!pages.contains(key)) pages[key] = AuthRoutes::isDemoMerchant(request) ? demoPages() : Json::array();
    return pages[key];
}

StorefrontRoutes::StorefrontRoutes(TestBackend& backend) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    const Write editCss{kCustomCssArea};
    backend.serve(post, QLatin1String(kStylesWithSectionsPath), [](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_array()) return Answer::envelope(nullptr, false, QStringLiteral("Invalid departments"));
        Json out = Json::array();
        for (const Json& department : body)
            if (department.is_string())
                for (Json& style :
                     stylesWithSections(QString::fromStdString(department.get<std::string>()), request))
                    out.push_back(std::move(style));
        return Answer::envelope(out);
    });
    backend.serve(get, QLatin1String(kStylesForDeptPath), [](const RecordedRequest& request) {
        const QString department = QUrlQuery(request.query).queryItemValue(QStringLiteral("themingDept"));
        return Answer::envelope(stylesForDept(department, request));
    });
    backend.serve(get, QLatin1String(kMerchantThemePath), [this](const RecordedRequest& request) {
        const Json* theme = themeOf(request);
        if (!theme) return Answer::envelope(nullptr, false, QLatin1String(kNoTheme));
        return Answer::envelope(*theme);
    });
    for (const QString& path : themeUpdatePaths())
        backend.serve(path.endsWith(QStringLiteral("CustomCss")) ? editCss : edit, path,
                      [this](const RecordedRequest& request) {
                          const Json body = request.json();
                          if (!body.is_object() || body.empty())
                              return Answer::envelope(nullptr, false, QStringLiteral("Invalid theme"));
                          for (const auto& [key, value] : body.items())
                              if (!value.is_null() && !value.is_string() && !value.is_number_integer())
                                  return Answer::envelope(nullptr, false, QStringLiteral("Invalid theme"));
                          Json* theme = themeOf(request);
                          if (!theme) {
                              // A store's first save makes its theme.
                              others[std::to_string(AuthRoutes::merchantOf(request).value_or(0))] =
                                  Json::object();
                              theme = themeOf(request);
                          }
                          for (const auto& [key, value] : body.items())
                              (*theme)[themeKeyOf(key)] = value;
                          return Answer::envelope(nullptr, true, QStringLiteral("Updated Successfully"));
                      });
    backend.serve(get, QLatin1String(kNavbarElementsPath), [this](const RecordedRequest& request) {
        if (!AuthRoutes::isDemoMerchant(request)) {
            const std::string key = std::to_string(AuthRoutes::merchantOf(request).value_or(0));
            return Answer::envelope(otherNavbars.contains(key) ? otherNavbars[key] : Json::array());
        }
        if (demoNavbar.is_null()) demoNavbar = demoMenu(request.origin());
        return Answer::envelope(demoNavbar);
    });
    backend.serve(edit, QLatin1String(kUpdateNavbarElementsPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.value("elements", Json()).is_array())
            return Answer::envelope(nullptr, false, QStringLiteral("Invalid navigation elements"));
        if (AuthRoutes::isDemoMerchant(request) && demoNavbar.is_null())
            demoNavbar = demoMenu(request.origin());
        Json saved = savedMenu(body["elements"]);
        if (AuthRoutes::isDemoMerchant(request))
            demoNavbar = saved;
        else
            otherNavbars[std::to_string(AuthRoutes::merchantOf(request).value_or(0))] = saved;
        return Answer::envelope(saved, true, QStringLiteral("Updated Successfully"));
    });
    backend.serve(get, QLatin1String(kPagesPath),
                  [this](const RecordedRequest& request) { return Answer::envelope(pagesOf(request)); });
    // The three page writes, refused to a member who may only look (judged from the token).
    const auto pageOf = [](const Json& body, qint64 id) {
        const auto text = [&body](const char* key) {
            const Json value = body.value(key, Json());
            return value.is_string() ? value : Json("");
        };
        Json page = Json::object();
        page["id"] = id;
        page["pageNameEn"] = text("PageNameEn");
        page["pageNameAr"] = text("PageNameAr");
        page["pageContentEn"] = text("PageContentEn");
        page["pageContentAr"] = text("PageContentAr");
        return page;
    };
    backend.serve(edit, QLatin1String(kCreatePagePath),
                  [this, pageOf, &ids = backend.lastIds()](const RecordedRequest& request) {
                      const Json body = request.json();
                      if (!body.is_object())
                          return Answer::envelope(nullptr, false, QStringLiteral("Invalid page"));
                      Json& list = pagesOf(request);
                      list.push_back(pageOf(body, ids.next("sitePage", list)));
                      return Answer::envelope(nullptr, true, QStringLiteral("Page Created Successfully"));
                  });
    backend.serve(edit, QLatin1String(kUpdatePagePath), [this, pageOf](const RecordedRequest& request) {
        const Json body = request.json();
        const Json id = body.is_object() ? body.value("ID", Json()) : Json();
        if (!id.is_number_integer()) return Answer::envelope(nullptr, false, QStringLiteral("Invalid page"));
        for (Json& page : pagesOf(request))
            if (page.value("id", qint64(-1)) == id.get<qint64>()) {
                // The page's own SEO texts (the SEO page's) stay as they are.
                const Json edited = pageOf(body, id.get<qint64>());
                for (const auto& [key, value] : edited.items())
                    page[key] = value;
                return Answer::envelope(nullptr, true, QStringLiteral("Page Edited Successfully"));
            }
        return Answer::envelope(nullptr, false, QStringLiteral("Page not found"));
    });
    backend.serve(edit, QLatin1String(kDeletePagePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json id = body.is_object() ? body.value("ID", Json()) : Json();
        if (!id.is_number_integer()) return Answer::envelope(nullptr, false, QStringLiteral("Invalid page"));
        Json& list = pagesOf(request);
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->value("id", qint64(-1)) == id.get<qint64>()) {
                list.erase(it);
                return Answer::envelope(nullptr, true, QStringLiteral("Deleted Successfully"));
            }
        return Answer::envelope(nullptr, false, QStringLiteral("Page not found"));
    });
    serveSiteLinks(backend);
    backend.setPrefixHandler(get, QLatin1String(kPreviewPrefix), [](const RecordedRequest& request) {
        const QByteArray bytes = previewPicture(request.path.mid(qsizetype(qstrlen(kPreviewPrefix))));
        if (bytes.isEmpty()) return Answer::withStatus(404);
        Answer answer;
        answer.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}};
        answer.body = bytes;
        return answer;
    });
}

} // namespace velmora::testbackend
