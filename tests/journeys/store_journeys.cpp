// The store's own settings changed on its page and read again after the demo store has restarted.
#include "l10n/s.h"
#include "journeys/journey.h"

#include <QLineEdit>

namespace velmora::journeys {

class StoreSettingsJourney : public Journey {
protected:
    void openMyStore() {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_myStore()));
        ASSERT_TRUE(waitFor([&] {
            QLineEdit* name = field(s.STOREVIEW_storeName());
            return name && !name->text().isEmpty();
        })) << shownTexts().join(" | ").toStdString();
    }
};

TEST_P(StoreSettingsJourney, TheStoresAddressAndEmailAreWhatThePageShowsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openMyStore());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(type(s.STOREVIEW_address(), QStringLiteral("Way 2799, Qurum, Muscat")));
    ASSERT_NO_FATAL_FAILURE(type(s.STOREVIEW_email(), QStringLiteral("hello@nizwa-oud.example")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.STOREVIEW_storeUpdatedSuccessfully()); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openMyStore());
    EXPECT_EQ(field(s.STOREVIEW_address())->text(), QStringLiteral("Way 2799, Qurum, Muscat"));
    EXPECT_EQ(field(s.STOREVIEW_email())->text(), QStringLiteral("hello@nizwa-oud.example"));
}

INSTANTIATE_TEST_SUITE_P(Journeys, StoreSettingsJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
