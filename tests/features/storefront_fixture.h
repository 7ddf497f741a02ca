#pragma once

// The screen fixture of the storefront's pages: signed in as the owner of an e-commerce store, the team's
// rights installed (the pages' edit controls ask them, as in the dashboard), the storefront's screens
// registered and a window of 1200 × 800.

#include "features/storefront/storefront_screens.h"
#include "support/screen_test.h"

namespace velmora::test {

class StorefrontPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        storefront::registerStorefrontScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }
};

} // namespace velmora::test
