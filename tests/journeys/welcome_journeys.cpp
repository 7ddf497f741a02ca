// The set-up wizard of a store whose set-up is not finished, as its merchant meets it after signing in.
#include "auth_routes.h"
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QLineEdit>

namespace velmora::journeys {

class WelcomeJourney : public Journey {};

// Filled in, then × and "No" to the question of going back to the login screen: the wizard is still
// there with every field as it was typed.
TEST_P(WelcomeJourney, TheWizardsNoKeepsTheCountryCityPhoneAndSubDomain) {
    ASSERT_NO_FATAL_FAILURE(signIn(testbackend::AuthRoutes::kNewStoreEmail));
    const S s = S::current();
    const QString country = QStringLiteral("Oman / عُمان");
    const QString city = QStringLiteral("Muscat / مسقط");
    ASSERT_NO_FATAL_FAILURE(chooseFromDropdown(s.ADD_EDIT_BRANCH_selectCountry(), country));
    ASSERT_NO_FATAL_FAILURE(chooseFromDropdown(s.ADD_EDIT_BRANCH_selectCity(), city));
    ASSERT_NO_FATAL_FAILURE(type(s.WIZARD_phoneNumber(), QStringLiteral("91234567")));
    ASSERT_NO_FATAL_FAILURE(type(s.Wizard_subDomain(), QStringLiteral("mynewshop")));
    ASSERT_EQ(dropdownText(s.ADD_EDIT_BRANCH_selectCity()), city);

    ASSERT_NO_FATAL_FAILURE(closeDialog());
    ASSERT_TRUE(waitFor([&] { return shows(s.WIZARD_doYouWantToGoBackToLoginScreen()); }));
    ASSERT_NO_FATAL_FAILURE(answer("noButton"));
    ASSERT_TRUE(waitFor([&] { return !shows(s.WIZARD_doYouWantToGoBackToLoginScreen()); }));
    settle();

    EXPECT_EQ(route(), QStringLiteral("/welcome"));
    EXPECT_EQ(dropdownText(s.ADD_EDIT_BRANCH_selectCountry()), country);
    EXPECT_EQ(dropdownText(s.ADD_EDIT_BRANCH_selectCity()), city);
    ASSERT_TRUE(field(s.WIZARD_phoneNumber()));
    EXPECT_EQ(field(s.WIZARD_phoneNumber())->text(), QStringLiteral("91234567"));
    ASSERT_TRUE(field(s.Wizard_subDomain()));
    EXPECT_EQ(field(s.Wizard_subDomain())->text(), QStringLiteral("mynewshop"));
}

INSTANTIATE_TEST_SUITE_P(Journeys, WelcomeJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
