// The customers list as a merchant keeps it: a customer added (and found by the frame's search), changed and
// removed, each still so after the demo store has restarted.
#include "frame/global_search_overlay.h"
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QLineEdit>
#include <QTest>

namespace velmora::journeys {

class CustomersJourney : public Journey {};

TEST_P(CustomersJourney, ACustomerAddedEditedAndDeletedStaysSoAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_customersList()));
    ASSERT_NO_FATAL_FAILURE(click(s.CUSTOMERS_LIST_createCustomerAccount()));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITCUSTOMER_firstName(), QStringLiteral("Fatma")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITCUSTOMER_lastName(), QStringLiteral("Journeyman")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITCUSTOMER_districtName(), QStringLiteral("Al Hail")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITCUSTOMER_phoneNumber(), QStringLiteral("+96892345678")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITCUSTOMER_signinEmail(), QStringLiteral("fatma@example.om")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Journeyman")); })) << route().toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_customersList()));
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Journeyman")); }));
    // The frame's search finds the customer as the store keeps it.
    GlobalSearchFab* search = GlobalSearchOverlay::button();
    ASSERT_TRUE(search);
    ASSERT_NO_FATAL_FAILURE(click(search));
    ASSERT_TRUE(waitFor([&] { return search->isExpanded(); }));
    QTest::keyClicks(search->field(), QStringLiteral("journeyman"));
    ASSERT_TRUE(waitFor([&] { return search->shownTexts().contains(QStringLiteral("Fatma Journeyman")); }))
        << search->shownTexts().join(u'|').toStdString();
    QTest::keyClick(search->field(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !search->isExpanded(); }));
    ASSERT_NO_FATAL_FAILURE(clickRowAction(QStringLiteral("Journeyman"), s.CUSTOMERS_LIST_editCustomer()));
    ASSERT_TRUE(waitFor([&] {
        QLineEdit* name = field(s.ADDEDITCUSTOMER_firstName());
        return name && name->text() == QLatin1String("Fatma");
    }));
    settle(); // the form chooses the customer's country and city once their lists have arrived
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITCUSTOMER_firstName(), QStringLiteral("Fatima")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Fatima Journeyman")); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_customersList()));
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Fatima Journeyman")); }));
    ASSERT_NO_FATAL_FAILURE(clickRowAction(QStringLiteral("Journeyman"), s.delete_()));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] { return !showsRow(QStringLiteral("Journeyman")); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_customersList()));
    settle();
    EXPECT_FALSE(showsRow(QStringLiteral("Journeyman")));
    EXPECT_TRUE(showsRow(QString())) << "the list shows the store's other customers";
}

INSTANTIATE_TEST_SUITE_P(Journeys, CustomersJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
