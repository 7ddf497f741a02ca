#include "models/commerce/product_records.h"
#include "navigation/app_routes.h"

#include <QSet>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(RoutePath, PatternMatching) {
    struct Case {
        const char* pattern;
        const char* path;
        std::optional<RouteParams> params;
    };
    const Case cases[] = {
        {"/orders/:id", "/orders/12", RouteParams{{"id", "12"}}},
        {"/orders/:id", "/orders/12/", RouteParams{{"id", "12"}}}, // one trailing slash is accepted
        {"/orders/:id", "/orders/12//", std::nullopt},
        {"/orders/:id", "/orders/", std::nullopt},         // a parameter is never empty
        {"/orders/:id", "/orders/12/extra", std::nullopt}, // the whole path must match
        {"/orders/:id", "/orders", std::nullopt},
        {"/orders/:id", "/Orders/12", std::nullopt},
        {"/orders/:id", "/orders/a%20b,c.d~e!f$g&h'i(j)k*l;m=n:o@p+q-r_s",
         RouteParams{{"id", "a%20b,c.d~e!f$g&h'i(j)k*l;m=n:o@p+q-r_s"}}},
        {"/orders/:id", "/orders/a b", std::nullopt},
        {"/orders/:id", "/orders/#1", std::nullopt},
        {"/orders/:orderId/returns/:id", "/orders/7/returns/3", RouteParams{{"orderId", "7"}, {"id", "3"}}},
        {"/", "/", RouteParams{}},
        {"/", "//", std::nullopt},
        {"/", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchRoutePattern(QString::fromUtf8(c.pattern), QString::fromUtf8(c.path)), c.params)
            << c.pattern << " " << c.path;
}

TEST(RoutePath, QueryIsSplitOffAndDecoded) {
    const RouteName name = splitRouteName(QStringLiteral("/invite?token=a%2Bb%3D&x=1&token=second"));
    EXPECT_EQ(name.path, "/invite");
    EXPECT_EQ(name.query.value("token"), "a+b="); // the first of repeated names
    EXPECT_EQ(name.query.value("x"), "1");
    EXPECT_TRUE(splitRouteName(QStringLiteral("/invite")).query.isEmpty());
}

TEST(RoutePath, IdsAreDecimalIntegers) {
    EXPECT_EQ(parseRouteId("12"), 12);
    EXPECT_EQ(parseRouteId("0042"), 42);
    for (const char* bad : {"", "x", "12a", "0x1F", "1.5", "99999999999999999999", "-"})
        EXPECT_EQ(parseRouteId(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(RoutePath, WithIdFillsTheIdAndTheOrderId) {
    EXPECT_EQ(Routes::withId("/products/:id/edit", 42), "/products/42/edit");
    EXPECT_EQ(Routes::withId("/orders/:orderId/returns/:id", 3, 7), "/orders/7/returns/3");
    EXPECT_EQ(Routes::withId("/orders/:orderId/returns/:id", 3), "/orders/:orderId/returns/3");
}

TEST(RouteTable, HoldsEveryRouteOnceInMatchingOrder) {
    const QList<RouteEntry>& routes = AppRoutes::pages();
    ASSERT_EQ(routes.size(), 110);
    QSet<QString> patterns;
    for (const RouteEntry& route : routes)
        patterns.insert(route.pattern);
    EXPECT_EQ(patterns.size(), 110);
    EXPECT_EQ(routes.first().pattern, "/");
    EXPECT_EQ(routes.last().pattern, "/account-settings");
    // Every guarded page id is a key the catalogue and the rights know, and only the entry routes are open.
    for (const RouteEntry& route : routes) {
        const bool unguarded = std::holds_alternative<std::monostate>(route.guard);
        EXPECT_EQ(unguarded, route.pattern == "/") << route.pattern.toStdString();
        const bool guest = std::holds_alternative<GuestOnlyMiddleware>(route.guard);
        EXPECT_EQ(guest, route.pattern == "/login" || route.pattern == "/invite")
            << route.pattern.toStdString();
    }
}

TEST(RouteTable, FirstMatchWins) {
    struct Case {
        const char* path;
        const char* pattern;
        std::optional<const char*> pageId;
    };
    const Case cases[] = {
        {"/supply-orders/add", "/supply-orders/add", "supply_orders"},
        {"/supply-orders/9", "/supply-orders/:id", "supply_orders"},
        {"/whatsapp/templates/add", "/whatsapp/templates/add", "whatsapp_templates"},
        {"/whatsapp/templates/7/edit", "/whatsapp/templates/:id/edit", "whatsapp_templates"},
        {"/orders/12/", "/orders/:id", "orders"},
        {"/orders/x/returns/5", "/orders/:orderId/returns/:id", "orders"},
        {"/orders/12/extra", "/unknown", std::nullopt},
        {"/nowhere", "/unknown", std::nullopt},
        {"/bug-log", "/bug-log", std::nullopt},
        {"/settings/delivery-companies/aramex", "/settings/delivery-companies/aramex", "delivery_companies"},
        // The pages the delivery settings open keep their page's rights.
        {"/settings/delivery-companies/price-calculator", "/settings/delivery-companies/price-calculator",
         "delivery_companies"},
        {"/settings/delivery-policies/cities", "/settings/delivery-policies/cities", "delivery_policies"},
        {"/settings/delivery-policies/product-dimensions", "/settings/delivery-policies/product-dimensions",
         "delivery_policies"},
        {"/settings/delivery-policies/store", "/settings/delivery-policies/store", "delivery_policies"},
        {"/transfers/add", "/transfers/add", "outgoing_transfers"},
        // Opened from the products list too, with the gateways' rights.
        {"/settings/payment-gateways/restricted-products", "/settings/payment-gateways/restricted-products",
         "payment_gateways"},
        {"/invite?token=abc", "/unknown", std::nullopt}, // resolve takes the path alone
    };
    for (const Case& c : cases) {
        const RouteEntry& route = AppRoutes::resolve(QString::fromLatin1(c.path));
        EXPECT_EQ(route.pattern, c.pattern) << c.path;
        EXPECT_EQ(route.pageId(), c.pageId ? std::optional(QString::fromLatin1(*c.pageId)) : std::nullopt)
            << c.path;
    }
}

TEST(RouteTable, AncestorsOfARoute) {
    struct Case {
        const char* route;
        QStringList ancestors;
    };
    const Case cases[] = {
        {"/orders/7/returns/3", {"/orders", "/orders/7"}},
        {"/whatsapp/templates/7/edit", {"/whatsapp/templates", "/whatsapp/templates/7"}},
        {"/products/5/edit", {"/products"}}, // no route matches /products/5
        {"/transfers/add", {"/transfers/outgoing"}},
        {"/settings/delivery-companies/aramex", {"/settings/delivery-companies"}},
        {"/settings/domain", {}},
        {"/theme/cart", {}},
        {"/whatsapp/slots", {}},
        {"/orders", {}}, // the root "/" is never a parent
        {"/orders/12?shouldRefresh=true", {"/orders"}},
        {"/supply-orders/add", {"/supply-orders"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppRoutes::ancestorsOf(QString::fromLatin1(c.route)), c.ancestors) << c.route;
}

TEST(RouteContext, FlagsAndTypedArguments) {
    RouteContext context;
    context.argument = QVariantMap{{"fadeIn", true}, {"other", "true"}};
    EXPECT_TRUE(context.flag("fadeIn"));
    EXPECT_FALSE(context.flag("other")); // the text "true" is no flag
    EXPECT_FALSE(context.flag("missing"));
    context.argument = true;
    EXPECT_FALSE(context.flag("fadeIn"));

    ProductEntity product;
    product.id = 5;
    context.argument = QVariant::fromValue(product);
    ASSERT_TRUE(context.arg<ProductEntity>());
    EXPECT_EQ(context.arg<ProductEntity>()->id, 5);
    EXPECT_FALSE(context.arg<BrandEntity>());
}

} // namespace
} // namespace velmora
