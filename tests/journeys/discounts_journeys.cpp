// A coupon changed in its editor and opened again after the demo store has restarted, and a discount renamed
// on one language's page, whose other name is still there on the other's.
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QApplication>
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

// A discount renamed on one language's page keeps its name in the other: a rename on the English page
// once replaced the Arabic name too, which was gone after a restart.
TEST_P(DiscountsJourney, ADiscountRenamedInOneLanguageKeepsItsOtherNameAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString before = inLanguage("Oud week", "أسبوع العود");
    const QString renamed = inLanguage("Oud week sale", "أسبوع العود الكبير");
    const QString other = arabic() ? QStringLiteral("Oud week") : QStringLiteral("أسبوع العود");
    {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_discounts()));
        ASSERT_NO_FATAL_FAILURE(clickRowAction(before, s.edit()));
        ASSERT_TRUE(waitFor([&] { return fieldHolding(before) != nullptr; }))
            << shownTexts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(type(fieldHolding(before), renamed));
        ASSERT_NO_FATAL_FAILURE(click(s.submit()));
        ASSERT_TRUE(
            waitFor([&] { return toasts().contains(s.ADD_EDIT_DISCOUNT_discountSuccessfullyUpdated()); }));
        settle();
    }

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().UPDATEAPP_discounts()));
    EXPECT_TRUE(waitFor([&] { return showsRow(renamed); })) << shownTexts().join(" | ").toStdString();
    // The other language's page, chosen in the settings, still names it as before.
    // The header's gear, which has no text but its tooltip.
    QWidget* settings = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* each : QApplication::allWidgets())
            if (each->isVisible() && each->toolTip() == S::current().OPTIONS_settings()) settings = each;
        return settings != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(click(settings));
    ASSERT_NO_FATAL_FAILURE(clickText(S::current().PHONESETTINGS_changeLanguage()));
    ASSERT_TRUE(waitFor([&] { return route() == QLatin1String("/overview"); })) << route().toStdString();
    settle();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().UPDATEAPP_discounts()));
    EXPECT_TRUE(waitFor([&] { return showsRow(other); })) << shownTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, DiscountsJourney, journeySettings(), settingName);

} // namespace velmora::journeys
