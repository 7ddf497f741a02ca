#pragma once

// The screen fixture of the payments area: the demo store's wallets and currencies, signed in as the
// owner of an e-commerce store, the area's screens registered (the top-up dialog installed behind the
// media seam) and the browser replaced by a recorder.

#include "features/media/wallet_top_up.h"
#include "features/payments/payments_screens.h"
#include "location_routes.h"
#include "payment_routes.h"
#include "platform/url_opener.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QPushButton>

namespace velmora::test {

class PaymentsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        platform::UrlOpener::setCurrent(&opener);
        payments::registerPaymentsScreens();
        backend.setAnswer(QStringLiteral("POST"), QLatin1String(kReportPath),
                          testbackend::Answer::envelope(nullptr));
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
    }
    void TearDown() override {
        ScreenTest::TearDown();
        media::setTopUpWallet({});
        platform::UrlOpener::setCurrent(nullptr);
    }

    // The signed-in store's wallet (the test token names no merchant: the demo merchant's).
    Json& wallet() { return payments.walletOf(testbackend::AuthRoutes::kDemoMerchantId); }
    // The wallet in riyals of the Saudi seed, with no movement.
    void useRiyalWallet() {
        wallet()["wallet"]["currency"] = *testbackend::LocationRoutes::currency(2);
        wallet()["wallet"]["currencyID"] = 2;
    }
    // The demo store's rial, as the platform lists it.
    static CurrencyEntity rial() {
        return CurrencyEntity::fromJson(*testbackend::LocationRoutes::currency(1));
    }
    // The open top-up dialog (one that closed goes only once the event loop deletes it).
    AlertDialog* dialog() const {
        for (AlertDialog* shown : app->findChildren<AlertDialog*>(QStringLiteral("topUpDialog")))
            if (shown->isVisible()) return shown;
        return nullptr;
    }
    template <class T = QPushButton> T* inDialog(const QString& name) const {
        return dialog() ? dialog()->findChild<T*>(name) : nullptr;
    }
    // The client reports sent, as their bodies.
    QList<Json> reports() const {
        QList<Json> bodies;
        for (const auto& request : backend.requestsTo(QLatin1String(kReportPath)))
            bodies.append(request.json());
        return bodies;
    }

    static constexpr const char* kReportPath = "/api/Core/ClientLog/Report";
    platform::FakeUrlOpener opener;
    testbackend::LocationRoutes locations{backend};
    testbackend::PaymentRoutes payments{backend};
};

} // namespace velmora::test
