#pragma once

// The screen fixture with the entry screens registered.

#include "features/entry/entry_screens.h"
#include "navigation/screen_catalog.h"
#include "session/app_configuration.h"
#include "support/screen_test.h"

namespace velmora::test {

class EntryTest : public ScreenTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        resetProcessState();
        session::installSignedInSession();
        session::AppConfiguration::setImpersonating(false);
        entry::registerEntryScreens();
        openApp();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        ScreenCatalog::unregisterScreen(QStringLiteral("SplashScreen"));
        ScreenCatalog::unregisterScreen(QStringLiteral("LoginScreen"));
    }
};

} // namespace velmora::test
