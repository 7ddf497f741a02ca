// The signed-in session against the test backend's demo merchant: the start bundle and its fallbacks,
// sign-out, landing and the store's web address.

#include "net/net_fixture.h"
#include "session/app_configuration.h"
#include "session/dashboard_slots.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"
#include "session_routes.h"
#include "ui/app_theme.h"

#include <ctime>

#include <QCoroTask>

using namespace velmora;
using session::shellSeams;
using session::signedIn;
using testbackend::SessionRoutes;

namespace {

Json part(Json value, bool ok = true) {
    return Json{{"ok", ok}, {"value", std::move(value)}};
}

class SignedInSessionTest : public test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        session::resetSignedInState();
        session::resetShellSeams();
        session::setStoreHost(QStringLiteral("shops.example"));
        session::installSignedInSession();
        shellSeams().setPermissions = [this](const std::optional<MyPermissionsEntity>& p) { rights = p; };
        shellSeams().clearTabs = [this] { ++tabsCleared; };
        shellSeams().updateTabs = [this] { ++tabsBuilt; };
        session::AppConfiguration::setImpersonating(false);
        signIn();
    }
    void TearDown() override {
        finishRequests();
        session::resetShellSeams();
        session::resetSignedInState();
        session::resetMerchantSessionSteps();
        NetTest::TearDown();
    }

    void load() { QCoro::waitFor(session::loadUserData()); }
    [[nodiscard]] int callsTo(const char* path) const {
        return int(backend.requestsTo(QLatin1String(path)).size());
    }
    [[nodiscard]] bool signedOut() const {
        return navigator.routes == QStringList{"/login"} && !api::APICaller::loginToken().getToken();
    }

    SessionRoutes routes{backend};
    std::optional<MyPermissionsEntity> rights;
    int tabsCleared = 0;
    int tabsBuilt = 0;
};

TEST_F(SignedInSessionTest, ACompleteBundleIsTheOnlyCallAndFillsTheSignedInState) {
    load();
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(callsTo(SessionRoutes::kStartPath), 1);
    const auto& state = signedIn();
    EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
    EXPECT_TRUE(navigator.routes.isEmpty());
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->isOwner, true);
    EXPECT_EQ(state.prefetchedUnreadCount, 3);
    EXPECT_TRUE(state.prefetchedSetupStatus);
    EXPECT_TRUE(state.currentStoreSubscription);
    EXPECT_TRUE(state.currentMessagingPlan);
    // The e-commerce store profile becomes the current company and gives the address.
    EXPECT_EQ(state.currentCompany->trailingDomain, QStringLiteral("muscatperfumes"));
    EXPECT_EQ(state.websiteURL, QStringLiteral("https://muscatperfumes.shops.example/"));
    EXPECT_TRUE(state.websiteAddressPrefetched);
    EXPECT_TRUE(state.storeUsesVat);
    EXPECT_EQ(state.adminDetails->email, QStringLiteral("owner@muscat-perfumes.example"));
    EXPECT_EQ(SessionFacts::storePrimaryLanguage(), QStringLiteral("ar"));
    EXPECT_EQ(SessionFacts::storeCountryCode(), QStringLiteral("OM"));
    EXPECT_EQ(tabsBuilt, 1);
}

TEST_F(SignedInSessionTest, PartsTheBundleLacksComeFromSingleCalls) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        QStringList extraPaths;
    };
    const QList<Case> cases{
        {"subscription not ok",
         [](Json& b) { b["subscription"] = part(nullptr, false); },
         {SessionRoutes::kSubscriptionPath}},
        {"store null", [](Json& b) { b["store"] = part(nullptr); }, {SessionRoutes::kStoreProfilePath}},
        {"plan not ok",
         [](Json& b) { b["messagingPlan"] = part(nullptr, false); },
         {SessionRoutes::kPlanPath}},
        {"permissions null",
         [](Json& b) { b["permissions"] = part(nullptr); },
         {SessionRoutes::kPermissionsPath}},
        {"no plan key", [](Json& b) { b.erase("messagingPlan"); }, {}},
    };
    const Json complete = routes.bundle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routes.bundle = complete;
        c.change(routes.bundle);
        backend.clearRequests();
        session::resetSignedInState();
        load();
        QStringList paths;
        for (const auto& request : backend.requests())
            paths.append(request.path);
        EXPECT_EQ(paths, QStringList{SessionRoutes::kStartPath} + c.extraPaths);
        EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
    }
    // A bundle without a plan key leaves the messaging store without a plan.
    EXPECT_FALSE(signedIn().currentMessagingPlan);
}

TEST_F(SignedInSessionTest, AnUnreachableBundleFallsBackOnTheProfileAndPermissionsCalls) {
    backend.once(QStringLiteral("GET"), QLatin1String(SessionRoutes::kStartPath),
                 testbackend::Answer::withStatus(502));
    load();
    EXPECT_EQ(callsTo(SessionRoutes::kCoreProfilePath), 1);
    EXPECT_EQ(callsTo(SessionRoutes::kPermissionsPath), 1);
    EXPECT_EQ(callsTo(SessionRoutes::kStoreProfilePath), 1);
    EXPECT_EQ(callsTo(SessionRoutes::kSubscriptionPath), 1);
    EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
    EXPECT_FALSE(signedIn().prefetchedUnreadCount);
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(SignedInSessionTest, AFailedBundleEnvelopeOrSubscriptionSignsOut) {
    backend.once(QStringLiteral("GET"), QLatin1String(SessionRoutes::kStartPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("No store")));
    load();
    EXPECT_TRUE(signedOut());
    EXPECT_FALSE(session::SessionReadiness::instance().userDataLoaded());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"No store"});

    routes.bundle["subscription"] = part(nullptr, false);
    backend.once(QStringLiteral("GET"), QLatin1String(SessionRoutes::kSubscriptionPath),
                 testbackend::Answer::withStatus(500));
    navigator.routes.clear();
    signIn();
    load();
    EXPECT_TRUE(signedOut());
}

TEST_F(SignedInSessionTest, AnUnreadableDashboardColourFallsBackToThePlatformColour) {
    const QList<QPair<Json, QRgb>> cases{{nullptr, 0xFFFD7201},
                                         {"123", 0xFFFD7201},
                                         {"zzzzzz", 0xFFFD7201},
                                         {"#112233", 0xFF112233},
                                         // What the settings pages save: the alpha comes last.
                                         {"#fd7201ff", 0xFFFD7201}};
    for (const auto& [colour, expected] : cases) {
        SCOPED_TRACE(colour.dump());
        routes.bundle["profile"]["dashColor"] = colour;
        navigator.routes.clear();
        load();
        EXPECT_TRUE(navigator.routes.isEmpty());
        EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
        EXPECT_EQ(AppTheme::palette().color1.rgba(), expected);
    }
}

TEST_F(SignedInSessionTest, OneStoresSettingsNeverCarryIntoTheNextLoad) {
    load();
    SessionFacts::setStoreCurrencyCode(QStringLiteral("SAR"));
    SessionFacts::setStoreCurrencyDecimals(2);
    signedIn().storeDangerousGoodsEnabled = true;
    // The next store names no currency, no VAT and no unread count.
    Json& profile = routes.bundle["profile"];
    profile.erase("currencyCode");
    profile.erase("currencyDecimals");
    profile.erase("countryCode");
    Json store = SessionRoutes::demoStore();
    for (const char* key :
         {"currencyCode", "currencyDecimals", "countryCode", "useVat", "dangerousGoodsEnabled"})
        store.erase(key);
    routes.bundle["store"] = part(store);
    routes.bundle["unreadNotifications"] = part("7"); // a number written as text counts as none
    load();
    EXPECT_EQ(SessionFacts::storeCurrencyCode(), QStringLiteral("OMR"));
    EXPECT_EQ(SessionFacts::storeCurrencyDecimals(), 3);
    EXPECT_EQ(SessionFacts::storeCountryCode(), QStringLiteral("OM"));
    EXPECT_FALSE(signedIn().storeUsesVat);
    EXPECT_FALSE(signedIn().storeDangerousGoodsEnabled);
    EXPECT_FALSE(signedIn().prefetchedUnreadCount);
}

TEST_F(SignedInSessionTest, AServerThatKeepsRefusingNeverHoldsTheUserUnderTheOverlay) {
    struct OverlayRecorder : test::RecordingFeedback {
        QList<bool> shows; // canInteract of each show
        bool shown = false;
        void showLoading(bool canInteract) override {
            shows.append(canInteract);
            shown = true;
        }
        void hideLoading() override { shown = false; }
    } overlay;
    net::UserFeedback::setCurrent(&overlay);
    const ScopedClockScale fast(0.001);
    // Every first call of the load answers "refreshing" twice; each answer waits 10 s before its retry.
    for (const char* path :
         {SessionRoutes::kStartPath, SessionRoutes::kCoreProfilePath, SessionRoutes::kPermissionsPath})
        backend.setAnswer(QStringLiteral("GET"), QLatin1String(path), testbackend::Answer::withStatus(503));
    const qint64 started = Clock::nowMs();
    QCoro::waitFor(session::updateApp());
    EXPECT_GE(Clock::nowMs() - started, 20000); // the bundle's wait, then the profile's
    EXPECT_EQ(overlay.shows, QList<bool>{true});
    EXPECT_FALSE(overlay.shown);
    EXPECT_TRUE(signedOut());
    // Calls that the load left running wait for their repeat at this test's pace, not at the real one.
    finishRequests();
    net::UserFeedback::setCurrent(&feedback);
}

TEST_F(SignedInSessionTest, SignOutDeletesBothTokensAndEmptiesTheSession) {
    load();
    api::APICaller::appToken().saveToken(QStringLiteral("app-token"),
                                         isoDateTimeText(QDateTime::currentDateTimeUtc().addDays(1)));
    const int generation = signedIn().checklistGeneration;
    net::layerHooks().exitToLoginScreen(); // the request layer's sign-out runs the whole sequence
    EXPECT_FALSE(api::APICaller::appToken().getToken());
    EXPECT_FALSE(api::APICaller::loginToken().getToken());
    EXPECT_EQ(navigator.routes, QStringList{"/login"});
    EXPECT_EQ(tabsCleared, 1);
    EXPECT_FALSE(rights);
    EXPECT_FALSE(session::SessionReadiness::instance().userDataLoaded());
    EXPECT_FALSE(signedIn().currentCompany);
    EXPECT_EQ(signedIn().checklistGeneration, generation + 1);
    EXPECT_FALSE(SessionFacts::storePrimaryLanguage());
    // The address survives until the next load overwrites it.
    EXPECT_EQ(signedIn().websiteURL, QStringLiteral("https://muscatperfumes.shops.example/"));
}

TEST_F(SignedInSessionTest, LandingTakesTheRememberedRouteOnceThenTheOverviewOrMessaging) {
    std::optional<QString> pending = QStringLiteral("/orders/77");
    QStringList opened;
    shellSeams().takePendingRoute = [&] { return std::exchange(pending, std::nullopt); };
    shellSeams().openDeepLink = [&](const QString& route) { opened.append(QStringLiteral("deep ") + route); };
    shellSeams().replaceStack = [&](const QString& route, bool) { opened.append(route); };
    shellSeams().ecommerceActive = [] { return true; };
    shellSeams().whatsappModuleReady = [] { return true; };
    std::optional<QString> opening;
    shellSeams().setOpeningPageId = [&](const QString& page) { opening = page; };
    QStringList permitted{"store_overview", "whatsapp_overview"};
    shellSeams().canOpenPage = [&](const QString& page) { return permitted.contains(page); };

    QCoro::waitFor(session::goToLandingPage());
    QCoro::waitFor(session::goToLandingPage());
    permitted = QStringList{"whatsapp_overview"};
    QCoro::waitFor(session::goToLandingPage());
    EXPECT_EQ(opened, (QStringList{"deep /orders/77", "/overview", "/whatsapp/overview"}));
    EXPECT_EQ(opening, QStringLiteral("whatsapp_overview"));
}

TEST_F(SignedInSessionTest, TheWebsiteAddressFollowsTheActiveDomain) {
    CompanyEntity company;
    company.trailingDomain = QStringLiteral("coffee");
    company.fullDomain = QStringLiteral("coffee.example");
    company.isTrailingDomainActive = true;
    session::applyWebsiteURL(company);
    EXPECT_EQ(signedIn().websiteURL, QStringLiteral("https://coffee.shops.example/"));
    company.isTrailingDomainActive = false;
    session::applyWebsiteURL(company);
    EXPECT_EQ(signedIn().websiteURL, QStringLiteral("https://coffee.example/"));
    session::applyWebsiteURL(std::nullopt);
    EXPECT_EQ(signedIn().websiteURL, QStringLiteral("https:///"));
}

TEST_F(SignedInSessionTest, AFailedProfileCallKeepsTheLastGoodAddress) {
    load(); // the demo store: an e-commerce store with its sub-domain active
    backend.once(QStringLiteral("GET"), QLatin1String(SessionRoutes::kStoreProfilePath),
                 testbackend::Answer::withStatus(500));
    QCoro::waitFor(session::updateWebsiteURL());
    EXPECT_EQ(signedIn().websiteURL, QStringLiteral("https://muscatperfumes.shops.example/"));
    EXPECT_FALSE(session::dashboardSlots().websiteURLLoading());
}

TEST_F(SignedInSessionTest, OnlyWebAddressesReachTheBrowser) {
    QList<QUrl> launched;
    shellSeams().launchExternal = [&](const QUrl& url) {
        launched.append(url);
        return true;
    };
    EXPECT_TRUE(QCoro::waitFor(session::openInBrowser(QStringLiteral("https://shop.example/a?b=1"))));
    EXPECT_FALSE(QCoro::waitFor(session::openInBrowser(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(QCoro::waitFor(session::openInBrowser(QStringLiteral("javascript:alert(1)"), false)));
    EXPECT_EQ(launched, QList<QUrl>{QUrl(QStringLiteral("https://shop.example/a?b=1"))});
    ASSERT_EQ(feedback.errors.size(), 2);
    EXPECT_TRUE(feedback.errors[0].text.endsWith(QStringLiteral("\nfile:///etc/passwd")));
    EXPECT_FALSE(feedback.errors[1].text.contains(QStringLiteral("javascript")));
}

TEST_F(SignedInSessionTest, TheSubscriptionIsValidOnlyWhileItsEndLiesAhead) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<QPair<std::optional<QString>, bool>> cases{
        {std::nullopt, false},
        {QString(), false},
        {now.addSecs(-60).toString(Qt::ISODate), false},
        {now.addSecs(3600).toString(Qt::ISODate), true},
        {QStringLiteral("soon"), false},
        // Without a zone the server's time is UTC, wherever the dashboard runs.
        {now.addSecs(-60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), false},
        {now.addSecs(60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), true},
    };
    // East of UTC, so that a zone-less text read as local time would end hours early.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Muscat");
    tzset();
    for (const auto& [end, valid] : cases) {
        SCOPED_TRACE(end.value_or(QStringLiteral("(absent)")).toStdString());
        MerchantSubscriptionEntity subscription;
        subscription.endDate = end;
        signedIn().currentStoreSubscription = subscription;
        EXPECT_EQ(session::isSubscriptionValid(), valid);
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(SignedInSessionTest, TheChecklistMarksTheOverviewOnlyForOpenItemsThatMatter) {
    shellSeams().ecommerceActive = [] { return true; };
    const auto item = [](const char* key, bool done) { return Json{{"key", key}, {"done", done}}; };
    struct Case {
        const char* name;
        Json checklist;
        bool attention;
    };
    const QList<Case> cases{
        {"setup, ordinary open item", {{"setup", true}, {"items", {item("add_product", false)}}}, false},
        {"first steps, ordinary open item",
         {{"setup", false}, {"items", {item("add_product", false)}}},
         true},
        {"setup, wallet below zero", {{"setup", true}, {"items", {item("wallet_below_zero", false)}}}, true},
        {"first steps, all done", {{"setup", false}, {"items", {item("add_product", true)}}}, false},
        {"no items", {{"setup", false}, {"items", nullptr}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.setAnswer("GET", "/api/Statistics/GetStoreChecklist",
                          testbackend::Answer::envelope(c.checklist));
        QCoro::waitFor(session::updateStoreChecklist());
        ASSERT_TRUE(session::dashboardSlots().storeChecklist());
        EXPECT_EQ(session::dashboardSlots().pagesNeedingAttention().contains("store_overview"), c.attention);
    }
    // A refused answer leaves what was shown.
    backend.setAnswer("GET", "/api/Statistics/GetStoreChecklist",
                      testbackend::Answer::envelope(nullptr, false, QStringLiteral("busy")));
    QCoro::waitFor(session::updateStoreChecklist());
    EXPECT_EQ(session::dashboardSlots().storeChecklist()->setup, false);
    // Without the overview right the checklist is empty and nothing is asked.
    shellSeams().canOpenPage = [](const QString&) { return false; };
    const int asked = callsTo("/api/Statistics/GetStoreChecklist");
    QCoro::waitFor(session::updateStoreChecklist());
    EXPECT_EQ(callsTo("/api/Statistics/GetStoreChecklist"), asked);
    EXPECT_FALSE(session::dashboardSlots().storeChecklist()->items);
    EXPECT_TRUE(session::dashboardSlots().pagesNeedingAttention().isEmpty());
}

TEST_F(SignedInSessionTest, CallersShareOneChecklistLoadAndASignOutDropsItsAnswer) {
    shellSeams().ecommerceActive = [] { return true; };
    testbackend::Answer slow = testbackend::Answer::envelope(
        Json{{"setup", false}, {"items", {Json{{"key", "add_product"}, {"done", false}}}}});
    slow.delayMs = 150;
    backend.setAnswer("GET", "/api/Statistics/GetStoreChecklist", slow);
    auto first = session::updateStoreChecklist();
    auto second = session::updateStoreChecklist();
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(callsTo("/api/Statistics/GetStoreChecklist"), 1);
    EXPECT_TRUE(session::dashboardSlots().pagesNeedingAttention().contains("store_overview"));

    const auto gate = std::make_shared<testbackend::AnswerGate>();
    slow.gate = gate;
    backend.setAnswer("GET", "/api/Statistics/GetStoreChecklist", slow);
    auto late = session::updateStoreChecklist();
    QCoro::waitFor(session::clearMerchantSession());
    gate->release();
    QCoro::waitFor(std::move(late));
    EXPECT_FALSE(session::dashboardSlots().storeChecklist());
    EXPECT_TRUE(session::dashboardSlots().pagesNeedingAttention().isEmpty());
}

// A window closed just as the load ends runs the deferred deletions before the event queue: the second
// caller's wake-up must survive that.
TEST_F(SignedInSessionTest, ASecondCallerWakesWhenDeferredDeletionsRunAsTheLoadEnds) {
    shellSeams().ecommerceActive = [] { return true; };
    backend.setAnswer("GET", "/api/Statistics/GetStoreChecklist",
                      testbackend::Answer::envelope(Json{{"setup", true}, {"items", Json::array()}}));
    auto first = session::updateStoreChecklist();
    auto second = session::updateStoreChecklist();
    QElapsedTimer waited;
    waited.start();
    while (!first.isReady() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(); // one pass: what the load's end queues stays queued
    ASSERT_TRUE(first.isReady());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int pass = 0; pass < 10 && !second.isReady(); ++pass)
        QCoreApplication::processEvents();
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(callsTo("/api/Statistics/GetStoreChecklist"), 1);
}

TEST_F(SignedInSessionTest, TheBadgeTakesTheServersUnreadCountAndKeepsItOnFailure) {
    const char* path = "/api/Core/Notification/GetMerchantNotifications";
    backend.setAnswer("GET", path, testbackend::Answer::envelope(Json{{"unreadCount", 5}}));
    QCoro::waitFor(session::updateNotifications());
    EXPECT_EQ(session::dashboardSlots().notificationCount(), 5);
    backend.setAnswer("GET", path, testbackend::Answer::withStatus(500));
    QCoro::waitFor(session::updateNotifications());
    backend.setAnswer("GET", path, testbackend::Answer::envelope(Json{{"notifications", Json::array()}}));
    QCoro::waitFor(session::updateNotifications());
    EXPECT_EQ(session::dashboardSlots().notificationCount(), 5);
}

} // namespace
