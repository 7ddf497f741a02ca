// Signs in to the demo store as a merchant would and opens every screen the dashboard has and every
// entry of its menu, in both languages: any error toast fails, so a screen calling what the demo store
// does not serve fails here.
#include "api/api_caller.h"
#include "app/backend_client.h"
#include "app/hub_effects.h"
#include "app/shell_wiring.h"
#include "app/ui_feedback.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "demo_store.h"
#include "features/entry/login_screen.h"
#include "features/feature_screens.h"
#include "features/welcome/setup_wizard.h"
#include "frame/global_search_overlay.h"
#include "frame/tab_catalogue.h"
#include "navigation/app_routes.h"
#include "navigation/deferred_modules.h"
#include "navigation/offscreen_app.h"
#include "navigation/permissions.h"
#include "navigation/placeholder_page.h"
#include "navigation/route_guards.h"
#include "net/layer_hooks.h"
#include "net/net_fixture.h"
#include "net/session_state.h"
#include "net/user_feedback.h"
#include "platform/secret_store.h"
#include "session/app_configuration.h"
#include "session/enabled_services.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"
#include "support/dashboard_state.h"
#include "support/error_toasts.h"
#include "test_backend.h"
#include "ui/custom_text_field.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using testbackend::AuthRoutes;

class DemoStoreWalkTest : public ::testing::Test, protected testing::OffscreenApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(backend.listen(), 0);
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        Preferences::setCurrent(prefs.get());
        platform::SecretStore::setCurrent(&secrets);
        net::resetLayerHooks();
        wireRequestLayerTexts();
        // A build the demo store's version call accepts, as the program numbers itself.
        api::APICaller::setAppVersion(QStringLiteral("1.0.0"), 1);
        session::resetSignedInState();
        session::resetShellSeams();
        session::installSignedInSession();
        installShellSeams();
        features::registerFeatureScreens();
        openApp();
        installUiFeedback(*app);
        configuration =
            std::make_unique<session::AppConfiguration>(backend.baseUrl().toString(), &hubEffects);
    }

    void TearDown() override {
        toasts.reset();
        // The next test's configuration replaces the request manager, which would drop what is still on
        // its way (a store checklist load, and every caller waiting for it, would then never end).
        test::finishRequests();
        if (net::SessionState::instance().isSignedIn()) QCoro::waitFor(session::clearMerchantSession());
        GlobalSearchOverlay::hide();
        closeApp();
        test::finishRequests();
        configuration.reset();
        net::UserFeedback::setCurrent(nullptr);
        test::clearDashboardState();
        platform::SecretStore::setCurrent(nullptr);
        Preferences::setCurrent(nullptr);
        net::resetLayerHooks();
        SessionFacts::reset();
        S::load("en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void useLanguage(const QString& language) {
        session::AppConfiguration::changeLanguage(language);
        SessionFacts::setCurrentLocale(language);
    }

    // The backend has had no new request for a moment: what the screen asked for has been answered (a
    // screen that polls never lets the requests under way reach none).
    // Signs in to the set-up store in `language` and opens everything without an error toast.
    void walkTheSetUpStore(const QString& language);
    void settle() {
        qsizetype seen = -1;
        for (int round = 0; round < 100 && seen != backend.requests().size(); ++round) {
            seen = backend.requests().size();
            test::passProgramTime(60);
        }
    }

    void signInWith(const char* email) {
        merchant = qstrcmp(email, AuthRoutes::kNewStoreEmail) == 0 ? AuthRoutes::kNewStoreMerchantId
                                                                   : AuthRoutes::kDemoMerchantId;
        router().replaceAll(QStringLiteral("/login"));
        RoutePage* page = router().currentPage();
        auto* login = page ? page->findChild<entry::LoginScreen*>() : nullptr;
        ASSERT_TRUE(login);
        login->signInEmailField()->setText(QString::fromLatin1(email));
        login->signInPasswordField()->setText(QString::fromLatin1(AuthRoutes::kDemoPassword));
        QCoro::waitFor(login->signIn());
    }

    // The first record of the merchant's stock list (or of the store's discounts, classifications, tags,
    // brands, variant collections or products) that the route edits;
    // none for another route, or when the list is empty (a new store has no branch to open).
    [[nodiscard]] std::optional<std::optional<qint64>> stockRecord(const QString& pattern) const {
        const auto stores = store.stock.stores.find(merchant);
        const testbackend::StockRoutes::Store empty;
        const testbackend::StockRoutes::Store& own = stores == store.stock.stores.end() ? empty : *stores;
        const std::pair<const char*, const Json*> lists[] = {
            {"/suppliers/", &own.suppliers},
            {"/supply-orders/", &own.supplyOrders},
            {"/store-branches/", &own.branches},
            {"/store-inventories/", &own.inventories},
            {"/discounts/", &store.discounts.discounts},
            {"/classifications/", &store.catalog.classifications},
            {"/tags/", &store.catalogStructure.tags},
            {"/brands/", &store.catalogEditors.brands},
            {"/variants/", &store.variants.collections},
            {"/products/", &store.catalog.products}};
        // The catalogue's structure is the demo merchant's only: another store has none to open.
        const Json none = Json::array();
        const bool demo = merchant == AuthRoutes::kDemoMerchantId;
        for (auto [prefix, list] : lists) {
            if (!demo && list != &store.discounts.discounts && QByteArray(prefix) != "/suppliers/" &&
                QByteArray(prefix) != "/supply-orders/" && QByteArray(prefix) != "/store-branches/" &&
                QByteArray(prefix) != "/store-inventories/")
                list = &none;
            if (pattern.startsWith(QLatin1String(prefix)) && pattern.contains(u':'))
                return list->empty() ? std::nullopt
                                     : std::optional<qint64>(list->front().value("id", qint64(0)));
        }
        return std::nullopt;
    }

    // Opens every route of the table (a path id is one of the demo store's orders, a record of the
    // stock list the route edits, one of its message templates or its ad draft; a country's cities are
    // Oman's), then every menu entry.
    void walk() {
        const QRegularExpression parameter(QStringLiteral(":[A-Za-z]+"));
        const QString orderId = QString::number(store.orders.orders.front().value("id", qint64(0)));
        for (const RouteEntry& route : AppRoutes::pages()) {
            QString id = orderId;
            if (const auto record = stockRecord(route.pattern)) {
                if (!*record) continue;
                id = QString::number(**record);
            }
            if (route.pattern.startsWith(QLatin1String("/whatsapp/templates/")))
                id = QString::number(store.templates.templates.front().value("id", qint64(0)));
            if (route.pattern.startsWith(QLatin1String("/whatsapp/ads/draft/")))
                id = QString::number(testbackend::AdRoutes::kDraftId);
            QString name = route.pattern;
            name.replace(parameter, id);
            // A return opens on the first return of the store's orders.
            if (route.pattern == QLatin1String("/orders/:orderId/returns/:id"))
                for (const Json& order : store.orders.orders)
                    if (order.contains("returnOrders") && !order["returnOrders"].empty()) {
                        name = QStringLiteral("/orders/%1/returns/%2")
                                   .arg(order.value("id", qint64(0)))
                                   .arg(order["returnOrders"].front().value("id", qint64(0)));
                        break;
                    }
            // A country's cities open with the country the delivery policies hand over.
            QVariant argument;
            if (route.pattern == QLatin1String("/settings/delivery-policies/cities"))
                argument = QVariantMap{{QStringLiteral("countryCode"), QStringLiteral("OM")},
                                       {QStringLiteral("countryName"), QStringLiteral("Oman")}};
            router().replaceAll(name, argument);
            RoutePage* page = router().currentPage();
            if (page && !page->findChild<PlaceholderPage*>()) settle();
        }
        for (const DashboardTabModel& group : TabCatalogue::instance().allAppTabsModels())
            for (const TabPageModel& entry : group.pages)
                if (entry.onTap) {
                    entry.onTap();
                    settle();
                }
        GlobalSearchFab* search = GlobalSearchOverlay::button();
        ASSERT_TRUE(search);
        if (!search->isExpanded()) search->toggleExpanded();
        search->field()->setText(QStringLiteral("musk"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return search->hasResult() && !search->isLoading(); }, test::kWaitBoundMs));
        search->collapse();
        settle();
    }

    QTemporaryDir dir;
    testbackend::TestBackend backend;
    testbackend::DemoStore store{backend};
    qint64 merchant = AuthRoutes::kDemoMerchantId; // the one signed in
    std::unique_ptr<Preferences> prefs;
    platform::MemorySecretStore secrets;
    DashboardHubEffects hubEffects;
    std::unique_ptr<session::AppConfiguration> configuration;
    std::unique_ptr<test::ErrorToasts> toasts =
        std::make_unique<test::ErrorToasts>([this] { return app ? router().currentRouteName() : QString(); });
};

// Each walk is a suite of its own, so that CTest runs them side by side: one walk through every screen
// takes the better part of a minute.
class DemoStoreWalkArabicTest : public DemoStoreWalkTest {};
class DemoStoreWalkEnglishTest : public DemoStoreWalkTest {};
class DemoStoreWizardWalkTest : public DemoStoreWalkTest {};

void DemoStoreWalkTest::walkTheSetUpStore(const QString& language) {
    useLanguage(language);
    signInWith(AuthRoutes::kDemoEmail);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
    settle();
    walk();
    EXPECT_EQ(toasts->seen, QStringList{});
}

TEST_F(DemoStoreWalkArabicTest, TheSetUpStoreOpensEveryScreenAndMenuEntryWithoutAnError) {
    walkTheSetUpStore(QStringLiteral("ar"));
}

TEST_F(DemoStoreWalkEnglishTest, TheSetUpStoreOpensEveryScreenAndMenuEntryWithoutAnError) {
    walkTheSetUpStore(QStringLiteral("en"));
}

TEST_F(DemoStoreWizardWalkTest, TheNewStoreRunsTheWizardWithItsListsAndThenOpensEverything) {
    useLanguage(QStringLiteral("en"));
    signInWith(AuthRoutes::kNewStoreEmail);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return welcome::SetupWizard::current() != nullptr; }, test::kWaitBoundMs));
    welcome::SetupWizard* wizard = welcome::SetupWizard::current();
    ASSERT_FALSE(wizard->countries().isEmpty());
    int oman = -1;
    for (int i = 0; i < wizard->countries().size(); ++i)
        if (wizard->countries().at(i).countryCode == "OM") oman = i;
    wizard->countryPicker()->choose(oman);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !wizard->cities().isEmpty() && !wizard->currencies().isEmpty(); }, test::kWaitBoundMs));
    EXPECT_EQ(wizard->cities().first().localizedCityName, "Muscat");
    EXPECT_EQ(wizard->entries().currency->currencyCode, "OMR");
    wizard->cityPicker()->choose(0);
    wizard->phoneField()->setText(QStringLiteral("91234567"));
    wizard->subDomainField()->setText(QStringLiteral("nizwaoud"));
    wizard->finishButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
    EXPECT_EQ(backend.lastRequestTo(testbackend::SessionRoutes::kStartWizardPath)->json()["TrailingDomain"],
              "nizwaoud");
    settle();
    walk();
    EXPECT_EQ(toasts->seen, QStringList{});
}

} // namespace
} // namespace velmora::app
