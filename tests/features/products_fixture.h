#pragma once

// The root application offscreen against the in-process test backend with the demo store's catalogue,
// signed in as the owner of an e-commerce store, the products screens registered. The store has one
// branch with the two inventories 21 and 22 unless a test answers otherwise.

#include "catalog_routes.h"
#include "features/products/products_screens.h"
#include "features/products/products_view.h"
#include "navigation/route_guards.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "session/signed_in_session.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"

namespace velmora::test {

class ProductsTest : public NetTest {
protected:
    static constexpr const char* kBranchesPath = "/api/Company/GetMerchantCompanyBranches";
    static constexpr const char* kInventoriesPath = "/api/Inventory/GetBranchInventories";

    void SetUp() override {
        NetTest::SetUp();
        signIn();
        S::load("en");
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        platform::SoundPlayer::setCurrent(&sounds);
        products::registerProductsScreens();
        setInventories({{21, "Muscat warehouse"}, {22, "Muscat shop floor"}});
        app = std::make_unique<MyApp>();
        app->resize(1200, 800);
        OverlayHost::setWindow(app.get());
        app->show();
        testing::signInToStore(QStringLiteral("ecommerce"));
        testing::actAsOwner();
        installTeamRights();
    }
    void TearDown() override {
        if (ToastCard* toast = currentToast()) delete toast;
        LoadingOverlay::instance().dismiss();
        OverlayHost::setWindow(nullptr);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SoundPlayer::setCurrent(nullptr);
        PageAccess::setReadOnlyProvider({});
        session::resetSignedInState();
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
        RouteState::setOpeningPageId(std::nullopt);
        session::SessionReadiness::instance().resetForTests();
        DeferredModules::resetForTests();
        session::EnabledServices::instance().loadFromToken({});
        net::SessionState::instance().setSignedIn(false);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        NetTest::TearDown();
    }

    // The first branch's inventories (id, title); an empty list for none.
    void setInventories(std::initializer_list<std::pair<qint64, const char*>> inventories) {
        backend.setAnswer(
            "GET", kBranchesPath,
            testbackend::Answer::envelope(Json::array({Json{{"id", 1}, {"branchName", "Muscat Main"}}})));
        Json list = Json::array();
        for (const auto& [id, title] : inventories)
            list.push_back(Json{{"id", id}, {"title", title}, {"merchantCompanyBranchID", 1}});
        backend.setAnswer("GET", kInventoriesPath, testbackend::Answer::envelope(list));
    }

    [[nodiscard]] Router& router() const { return *app->navigator(); }
    // The list at "/products", once its first page is on screen.
    products::ProductsView* openList() {
        router().replaceAll(QStringLiteral("/products"));
        auto* view =
            router().currentPage() ? router().currentPage()->findChild<products::ProductsView*>() : nullptr;
        if (!view) return nullptr;
        if (!waitFor([&] {
                return view->classificationsLoaded() && !view->list().busy() && view->list().answered();
            }))
            return nullptr;
        return view;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> productLoads() const {
        return backend.requestsTo(QString::fromLatin1(testbackend::CatalogRoutes::kProductsPath));
    }
    [[nodiscard]] static QString toastText() {
        return currentToast() ? currentToast()->message() : QString();
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }

    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    testbackend::CatalogRoutes catalog{backend};
    std::unique_ptr<MyApp> app;
};

} // namespace velmora::test
