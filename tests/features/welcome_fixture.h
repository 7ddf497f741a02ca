#pragma once

// A signed-in owner of an e-commerce and messaging store on the root application, with the welcome
// screen registered and this build numbered 5; the calls of the welcome screen and the wizard answer
// from the test's own answers.

#include "entry_fixture.h"
#include "features/welcome/dash_welcome_screen.h"
#include "features/welcome/setup_wizard.h"
#include "features/welcome/welcome_screens.h"
#include "navigation/shell_fixture.h"
#include "session/dashboard_slots.h"
#include "session_routes.h"
#include "ui/alert_dialogs.h"
#include "ui/title_widget.h"

namespace velmora::test {

inline const QString kVersionsPath = QStringLiteral("/api/Core/AppVersion/GetMerchantDashboardAppVersions");
inline const QString kSetupStatusPath = QStringLiteral("/api/Core/Merchant/GetSetupStatus");
inline const QString kCountriesPath = QStringLiteral("/api/Core/Location/GetCountries");
inline const QString kCitiesPath = QStringLiteral("/api/Core/Location/GetCitiesOfCountry");
inline const QString kCurrenciesPath = QStringLiteral("/api/Currencies/GetBaseCurrenciesForCountry");
inline const QString kStartWizardPath = QStringLiteral("/api/merchant/SubmitMerchantStartWizard");
inline const QString kInitialSetupPath = QStringLiteral("/api/Core/Merchant/CompleteInitialSetup");

// A status that lists the fields as missing.
inline Json missingFields(const QStringList& fields) {
    Json missing = Json::array();
    for (const QString& field : fields)
        missing.push_back({{"field", field}, {"neededBy", Json::array({"ecommerce"})}});
    return {{"activeServices", Json::array({"ecommerce"})}, {"missing", missing}, {"blocked", Json::array()}};
}

class WelcomeTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        welcome::registerWelcomeScreens();
        api::APICaller::setAppVersion(QStringLiteral("1.0.5"), 5);
        signIn();
        signInAs(QStringLiteral("ecommerce,whatsapp"));
        backend.setAnswer("GET", kVersionsPath,
                          testbackend::Answer::envelope(Json{{"minimumAppVersion", {{"buildNo", 1}}},
                                                             {"maximumAppVersion", {{"buildNo", 5}}}}));
        backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({})));
    }
    void TearDown() override {
        ScreenCatalog::unregisterScreen(QStringLiteral("DashWelcomeScreen"));
        session::dashboardSlots().setNotificationCount(0);
        setPageFrameFactory({});
        EntryTest::TearDown();
    }

    void signInAs(const QString& services) {
        testing::signInToStore(services);
        testing::actAsOwner();
    }

    // Opens "/welcome" and waits for the wizard over it.
    welcome::SetupWizard* openWizard() {
        router().replaceAll("/welcome");
        if (!QTest::qWaitFor([] { return welcome::SetupWizard::current() != nullptr; }, test::kWaitBoundMs))
            return nullptr;
        return welcome::SetupWizard::current();
    }

    testbackend::SessionRoutes routes{backend};
};

} // namespace velmora::test
