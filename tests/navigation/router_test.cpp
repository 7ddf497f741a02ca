#include "models/commerce/product_records.h"
#include "models/commerce/supply_records.h"
#include "models/store/team_records.h"
#include "navigation/app_routes.h"
#include "navigation/load_by_id.h"
#include "navigation/page_result.h"
#include "navigation/shell_fixture.h"
#include "support/waits.h"
#include "ui/title_widget.h"

#include <QSignalSpy>

namespace velmora::testing {
namespace {

using RouterTest = ShellTest;

TEST_F(RouterTest, RoutesOpenTheirScreenWithWhatTheyRead) {
    signIn();
    owner();
    struct Case {
        const char* route;
        const char* screen;
        const char* facts;
        QVariant argument; // an editor opened by id with its list's record
    };
    SupplyOrderEntity order;
    order.id = 9;
    ProductEntity product;
    product.id = 12;
    const Case cases[] = {
        {"/supply-orders/add", "AddEditSupplyOrder", "add"},
        {"/supply-orders/9", "AddEditSupplyOrder", "edit · 9 · velmora::SupplyOrderEntity",
         QVariant::fromValue(order)},
        {"/orders/12/", "OrderDetailsView2", "12 · shouldRefresh false"},
        {"/orders/12/returns/5", "OrderReturnDetailsView2", "12 · 5"},
        {"/products/12/copy", "AddEditProduct", "copy · 12 · velmora::ProductEntity",
         QVariant::fromValue(product)},
        {"/whatsapp/templates/add", "AddEditWhatsappTemplate", "add"},
        {"/whatsapp/ads/draft/4", "AdCreatorView", "draftId 4"},
        {"/theme/footer-links", "ThemingFooter", "tab 1 · option false"},
        {"/invite?token=abc", "SplashScreen", ""}, // signed in: the guest route sends to "/"
        {"/orders/12/extra", "SplashScreen", ""},
        {"/admins/role", "RoleEditorView", "readOnly false"},
    };
    for (const Case& c : cases) {
        router().replaceAll(QString::fromUtf8(c.route), c.argument);
        ASSERT_TRUE(shown()) << c.route;
        EXPECT_EQ(shown()->screenName(), c.screen) << c.route;
        EXPECT_EQ(describeRequest(shown()->request()), QString::fromUtf8(c.facts)) << c.route;
    }
    router().replaceAll("/orders/12/extra");
    EXPECT_EQ(router().currentPage()->pattern(), "/unknown");
}

TEST_F(RouterTest, ArgumentsReachTheScreenOnlyInTheirType) {
    signIn();
    owner();
    SupplyOrderEntity order;
    order.id = 9;
    router().replaceAll("/supply-orders/9", QVariant::fromValue(order));
    EXPECT_TRUE(shown()->request().entity.isValid());
    router().replaceAll("/supply-orders/9", QVariant::fromValue(SupplierEntity{}));
    EXPECT_TRUE(router().currentPage()->findChild<LoadById*>()); // the record is loaded by id instead

    router().replaceAll("/overview", QVariantMap{{"fadeIn", true}});
    EXPECT_EQ(shown()->request().values.value("fadeIn"), true);
    router().replaceAll("/overview", QVariantMap{{"fadeIn", "true"}});
    EXPECT_EQ(shown()->request().values.value("fadeIn"), false);

    router().replaceAll("/admins/role",
                        QVariantMap{{"role", QVariant::fromValue(RoleEntity{})}, {"readOnly", true}});
    EXPECT_TRUE(shown()->request().values.contains("role"));
    EXPECT_EQ(shown()->request().values.value("readOnly"), true);
    router().replaceAll("/admins/role", QVariantMap{{"role", "admin"}, {"readOnly", "yes"}});
    EXPECT_FALSE(shown()->request().values.contains("role"));
    EXPECT_EQ(shown()->request().values.value("readOnly"), false);
}

TEST_F(RouterTest, InviteHandsItsTokenToTheLoginScreen) {
    router().replaceAll("/invite?token=abc%2B1");
    EXPECT_EQ(shown()->screenName(), "LoginScreen");
    EXPECT_EQ(shown()->request().values.value("token"), "abc+1");
    router().replaceAll("/invite");
    EXPECT_FALSE(shown()->request().values.contains("token"));
}

TEST_F(RouterTest, ABadPathIdBouncesToTheListWithTheMessage) {
    signIn();
    owner();
    router().replaceAll("/orders/x/returns/5");
    ASSERT_TRUE(waitFor([&] { return stack() == QStringList{"/orders"}; }))
        << stack().join(' ').toStdString();
    EXPECT_EQ(toastText(), "The item you opened no longer exists");
    EXPECT_EQ(shown()->screenName(), "OrdersView");

    // As a deep link the chain is there, so the bounce goes back page by page to the list.
    AppRoutes::openDeepLink("/orders/12/returns/y");
    ASSERT_TRUE(waitFor([&] {
        return stack() == QStringList{"/orders", "/orders/12"};
    })) << stack().join(' ').toStdString();
    EXPECT_EQ(shown()->screenName(), "OrderDetailsView2");
}

TEST_F(RouterTest, BounceGoesBackOrReplacesTheStack) {
    signIn();
    owner();
    router().replaceAll("/products");
    router().push("/brands");
    bounceToParentNotFound(QStringLiteral("/tags"), false);
    EXPECT_EQ(stack(), QStringList{"/products"}); // a previous page wins over the parent
    EXPECT_EQ(toastText(), "");
    bounceToParentNotFound(QStringLiteral("/tags"));
    EXPECT_EQ(stack(), QStringList{"/tags"});
    bounceToParentNotFound(std::nullopt, false);
    EXPECT_EQ(stack(), QStringList{"/"});
}

TEST_F(RouterTest, SignedOutTheRouteWaitsForTheLanding) {
    router().replaceAll("/orders/12");
    EXPECT_EQ(stack(), QStringList{"/login"});
    EXPECT_EQ(RouteState::pendingRouteName(), "/orders/12");

    signIn();
    owner();
    // What the landing does after the post-login load.
    AppRoutes::openDeepLink(*RouteState::takePendingRoute());
    EXPECT_EQ(stack(), (QStringList{"/orders", "/orders/12"}));
    EXPECT_EQ(RouteState::pendingRouteName(), std::nullopt);

    // The order changed something: the list under it is built afresh.
    QWidget* oldList = router().pages().first();
    router().back(true);
    EXPECT_EQ(stack(), QStringList{"/orders"});
    EXPECT_NE(router().pages().first(), oldList);
}

TEST_F(RouterTest, GuardsRedirectAndRemember) {
    struct Case {
        const char* route;
        bool signedIn;
        bool loaded;
        const char* opens;
        std::optional<const char*> remembered;
    };
    const Case cases[] = {
        {"/", false, false, "/", std::nullopt},
        {"/login", false, false, "/login", std::nullopt},
        {"/welcome", false, false, "/login", "/welcome"},
        {"/products", true, false, "/", "/products"},
        {"/login", true, false, "/", std::nullopt},
        {"/invite", true, true, "/", std::nullopt},
        {"/products", true, true, "/products", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.signedIn)
            signIn(QStringLiteral("ecommerce"), c.loaded);
        else
            net::SessionState::instance().setSignedIn(false);
        owner();
        RouteState::clearPendingRoute();
        router().replaceAll(QString::fromLatin1(c.route));
        EXPECT_EQ(router().currentRouteName(), c.opens) << c.route;
        EXPECT_EQ(RouteState::pendingRouteName(),
                  c.remembered ? std::optional(QString::fromLatin1(*c.remembered)) : std::nullopt)
            << c.route;
        session::SessionReadiness::instance().resetForTests();
    }
}

TEST_F(RouterTest, OpeningAPagePublishesItsPageId) {
    signIn();
    member({{"ecommerce.orders", 1}});
    router().replaceAll("/orders/3");
    EXPECT_EQ(RouteState::openingPageId(), "orders");
    EXPECT_TRUE(currentPageIsReadOnly());
    router().push("/notifications"); // no page id: both stay
    EXPECT_EQ(RouteState::openingPageId(), "orders");
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), "orders");
    router().replaceAll("/notifications"); // a whole stack without one: none
    EXPECT_EQ(RouteState::openingPageId(), std::nullopt);
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), std::nullopt);
    EXPECT_FALSE(currentPageIsReadOnly());
}

TEST_F(RouterTest, RightsRefuseAPageTheMemberMayNotOpen) {
    signIn();
    member({{"ecommerce.overview", 1}});
    router().replaceAll("/overview");
    router().push("/orders/12");
    EXPECT_EQ(toastText(), "You do not have permission for this. Ask your store owner for access: Orders");
    // Its parent "/orders" is refused as well, so the member lands afresh.
    EXPECT_EQ(stack(), (QStringList{"/overview", "/welcome"}));

    member({{"ecommerce.delivery", 2}});
    router().replaceAll("/settings/delivery-companies/aramex");
    EXPECT_EQ(stack(), QStringList{"/settings/delivery-companies/aramex"});

    // Without loaded rights nothing is refused: the tiles show everything then, and the server decides.
    SessionRights::instance().setCurrentPermissions(std::nullopt);
    router().replaceAll("/orders");
    EXPECT_EQ(stack(), QStringList{"/orders"});
}

TEST_F(RouterTest, BackArrowOfThePageFrameClosesThePage) {
    signIn();
    owner();
    router().replaceAll("/products");
    ProductEntity product; // the list's record: the editor shows at once
    product.id = 4;
    RoutePage* editor = router().push("/products/4/edit", QVariant::fromValue(product));
    QSignalSpy closed(editor, &RoutePage::closed);
    auto* frame = editor->findChild<TitleWidget*>();
    ASSERT_TRUE(frame && frame->backArrow());
    frame->setBackButtonResult(true);
    QTest::mouseClick(frame->backArrow(), Qt::LeftButton);
    EXPECT_EQ(stack(), QStringList{"/products"});
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.first().first(), true);
    EXPECT_FALSE(router().back()); // the only page stays
}

// The opener of a pushed page hears its result even when what was put off is deleted before the queue
// runs on, as a nested loop or a press of a question's button may do.
TEST_F(RouterTest, TheOpenerHearsThePagesResultThoughTheClosedPageIsDeletedFirst) {
    signIn();
    owner();
    router().replaceAll("/products");
    for (const bool flushFirst : {false, true}) {
        SCOPED_TRACE(flushFirst ? "deleted first" : "in order");
        std::optional<QVariant> heard;
        QCoro::connect(closeResultOf(router().pushBuilt(new QWidget)), &router(),
                       [&](const QVariant& result) { heard = result; });
        ASSERT_TRUE(router().back(QVariant(7)));
        if (flushFirst) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitFor([&] { return heard.has_value(); }));
        EXPECT_EQ(heard->toInt(), 7);
    }
}

// A screen not written yet still leads back to the page it was opened from; as the stack's first page
// it has nowhere to lead.
TEST_F(RouterTest, APlaceholderOpenedOverAPageLeadsBackToIt) {
    signIn();
    owner();
    router().replaceAll("/products");
    router().pushBuilt(ScreenCatalog::create({.screen = QStringLiteral("NotWrittenYetView")}));
    ASSERT_TRUE(waitFor([this] { return shown() && shown()->frame()->backArrow(); }));
    QTest::mouseClick(shown()->frame()->backArrow(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([this] { return stack() == QStringList{"/products"}; }));

    router().replaceAll("/orders");
    ASSERT_TRUE(waitFor([this] { return shown() != nullptr; }));
    EXPECT_FALSE(shown()->frame()->backArrow());
}

TEST_F(RouterTest, ModuleRoutesWaitForTheirModule) {
    signIn(QStringLiteral("ecommerce"));
    owner();
    router().replaceAll("/whatsapp/inbox");
    auto* waiting = router().currentPage()->findChild<DeferredModulePage*>();
    ASSERT_TRUE(waiting);
    test::settleEvents();
    EXPECT_FALSE(waiting->ready()); // a store without the messaging service only ever sees the spinner
    EXPECT_FALSE(shown());

    router().replaceAll("/wallet");
    EXPECT_EQ(shown()->request().module, RouteModule::ecommerce);
}

TEST_F(RouterTest, EitherModuleServesTheSharedPages) {
    signIn(QStringLiteral("whatsapp"));
    owner();
    router().replaceAll("/wallet");
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->request().module, RouteModule::messaging);
}

TEST_F(RouterTest, AMessagingOnlyStoreAfterAStoreWithBothHasNoStorePages) {
    signIn(QStringLiteral("ecommerce,whatsapp"));
    ASSERT_TRUE(DeferredModules::ecomReady());
    signIn(QStringLiteral("whatsapp"));
    EXPECT_FALSE(DeferredModules::ecomReady());
    EXPECT_TRUE(DeferredModules::waReady());
    owner();
    router().replaceAll("/wallet");
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->request().module, RouteModule::messaging);
}

TEST_F(RouterTest, ADeepLinkBeforeTheLoadWarmsItsModule) {
    // Signed in and loaded, but the route sets not yet warmed: the waiting page loads them itself.
    session::EnabledServices::instance().loadFromToken(tokenWithServices("ecommerce"));
    net::SessionState::instance().setSignedIn(true);
    session::SessionReadiness::instance().setUserDataLoaded(true);
    owner();
    router().replaceAll("/orders/5");
    auto* waiting = router().currentPage()->findChild<DeferredModulePage*>();
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(waitFor([&] { return waiting->ready(); }));
    EXPECT_EQ(shown()->screenName(), "OrderDetailsView2");
    EXPECT_TRUE(DeferredModules::ecommerceRoutesReady());
}

} // namespace
} // namespace velmora::testing
