#pragma once

// The screen fixture with the demo store's overview routes, signed in as the owner of an e-commerce and
// messaging store, the overview screens registered.

#include "features/overview/overview_screens.h"
#include "overview_routes.h"
#include "support/screen_test.h"

namespace velmora::test {

class OverviewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        overview::registerOverviewScreens();
        app->resize(1100, 750);
        signInAsOwner();
    }

    testbackend::OverviewRoutes routes{backend};
};

} // namespace velmora::test
