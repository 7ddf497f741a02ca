// A coupon changed in its editor and opened again after the demo store has restarted.
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QLineEdit>

namespace velmora::journeys {

class DiscountsJourney : public Journey {
protected:
    void openCoupon() {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_discounts()));
        const QString name =
            arabic() ? QStringLiteral("اليوم الوطني 20%") : QStringLiteral("National Day 20%");
        ASSERT_NO_FATAL_FAILURE(clickRowAction(name, s.edit()));
        ASSERT_TRUE(waitFor([&] {
            QLineEdit* minimum = field(s.ADD_EDIT_DISCOUNT_minimumOrderAmount());
            return minimum && !minimum->text().isEmpty();
        })) << shownTexts().join(" | ").toStdString();
    }
};

TEST_P(DiscountsJourney, ACouponsNewMinimumIsWhatItsEditorShowsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openCoupon());
    const S s = S::current();
    EXPECT_DOUBLE_EQ(field(s.ADD_EDIT_DISCOUNT_minimumOrderAmount())->text().toDouble(), 5.0);
    ASSERT_NO_FATAL_FAILURE(type(s.ADD_EDIT_DISCOUNT_minimumOrderAmount(), QStringLiteral("6")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(
        waitFor([&] { return toasts().contains(s.ADD_EDIT_DISCOUNT_discountSuccessfullyUpdated()); }));
    settle();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openCoupon());
    EXPECT_DOUBLE_EQ(field(s.ADD_EDIT_DISCOUNT_minimumOrderAmount())->text().toDouble(), 6.0);
    EXPECT_TRUE(shows(QStringLiteral("OMAN20"))) << "the coupon keeps its code";
}

INSTANTIATE_TEST_SUITE_P(Journeys, DiscountsJourney, journeySettings(), settingName);

} // namespace velmora::journeys
