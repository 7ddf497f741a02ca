// Which cities a country's delivery covers: the stored sources read into a choice and written back, the
// exceptions kept by hand beside the carriers, the search, and the page that loads and saves them.

#include "auth_routes.h"
#include "features/shipping/coverage_rules.h"
#include "features/shipping/delivery_cities_view.h"
#include "features/shipping/shipping_screens.h"
#include "location_routes.h"
#include "shipping_routes.h"
#include "support/screen_test.h"
#include "ui/buttons.h"
#include "ui/toasts.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::test {
namespace delivery_cities_test {

using namespace velmora::shipping;

CityCoverageSourceEntity source(const char* type, const QString& value, std::optional<bool> included = true) {
    return {.sourceType = QString::fromLatin1(type), .sourceValue = value, .isIncluded = included};
}

CityCoverageCityEntity city(const char* code, QList<qint64> reach, const char* nameEn = "",
                            const char* nameAr = "") {
    return {.cityCode = QString::fromLatin1(code),
            .cityNameEn = QString::fromUtf8(nameEn),
            .cityNameAr = QString::fromUtf8(nameAr),
            .reachableBy = reach};
}

const QList<CityCoverageCityEntity> kCities{
    city("MCT", {5}, "Muscat", "مسقط"), city("SLL", {5}, "Salalah", "صلالة"), city("SUR", {}, "Sur", "صور")};

TEST(CoverageRules, StoredSourcesAreReadAsTheirMode) {
    EXPECT_EQ(adoptStoredRules({}).mode, CoverageMode::allCities);
    EXPECT_EQ(adoptStoredRules({source("AllCities", ""), source("Custom", "MCT")}).mode,
              CoverageMode::allCities);

    const CoverageChoice carrier = adoptStoredRules(
        {source("Carrier", "5"), source("Custom", "SUR", std::nullopt), source("Custom", "SLL", false)});
    EXPECT_EQ(carrier.mode, CoverageMode::carrier);
    EXPECT_EQ(carrier.carriers, QList<qint64>{5});
    EXPECT_EQ(carrier.added, QStringList{"SUR"});
    EXPECT_EQ(carrier.removed, QStringList{"SLL"});
    EXPECT_TRUE(carrier.adjust);
    EXPECT_EQ(coveredBySources(
                  {source("Carrier", "5"), source("Custom", "SUR"), source("Custom", "SLL", false)}, kCities),
              (QStringList{"MCT", "SUR"})); // an exclusion wins over the carrier

    // A carrier value that is no number falls back to the hand-picked cities; excluded ones do not count.
    const CoverageChoice custom =
        adoptStoredRules({source("Carrier", "x"), source("Custom", "MCT"), source("Custom", "SLL", false)});
    EXPECT_EQ(custom.mode, CoverageMode::custom);
    EXPECT_EQ(custom.cities, QStringList{"MCT"});
    EXPECT_TRUE(coveredBySources({source("Custom", "MCT", false), source("Custom", "SUR", false)}, kCities)
                    .isEmpty());
}

TEST(CoverageRules, TickingACityKeepsOnlyTheExceptionsToTheCarriers) {
    CoverageChoice choice{.mode = CoverageMode::carrier, .carriers = {5}, .adjust = true};
    setCovered(choice, kCities[0], false);
    EXPECT_EQ(choice.removed, QStringList{"MCT"});
    EXPECT_FALSE(isCovered(choice, kCities[0]));
    setCovered(choice, kCities[0], true); // back to what the carrier gives: no exception
    EXPECT_TRUE(choice.removed.isEmpty() && choice.added.isEmpty());
    setCovered(choice, kCities[2], true);
    EXPECT_EQ(choice.added, QStringList{"SUR"});
    EXPECT_EQ(resolvedCount(choice, kCities), 3);
    choice.carriers.clear();
    EXPECT_EQ(resolvedCount(choice, kCities), 0); // no carrier: nothing, even with a city added
    EXPECT_TRUE(isCovered(choice, kCities[2]));
    setCovered(choice, city("", {5}), true); // a city without a code cannot be ticked
    EXPECT_EQ(choice.added, QStringList{"SUR"});
}

TEST(CoverageRules, TheSaveSendsTheSourcesOfTheModeOrRefuses) {
    const auto sent = [](const CoverageChoice& choice) {
        QStringList out;
        const auto sources = sourcesToSave(choice);
        for (const CityCoverageSourceEntity& s : *sources)
            out << QStringLiteral("%1:%2:%3")
                       .arg(*s.sourceType, *s.sourceValue, *s.isIncluded ? "in" : "out");
        return out;
    };
    S::load("en");
    EXPECT_EQ(sent({}), QStringList{"AllCities::in"});
    EXPECT_EQ(sent({.mode = CoverageMode::carrier,
                    .carriers = {5, 2},
                    .adjust = true,
                    .added = {"SUR"},
                    .removed = {"MCT"}}),
              (QStringList{"Carrier:5:in", "Carrier:2:in", "Custom:SUR:in", "Custom:MCT:out"}));
    EXPECT_EQ(sent({.mode = CoverageMode::carrier, .carriers = {5}, .added = {"SUR"}}),
              QStringList{"Carrier:5:in"});
    EXPECT_EQ(sent({.mode = CoverageMode::custom, .cities = {"SLL"}}), QStringList{"Custom:SLL:in"});
    EXPECT_EQ(sourcesToSave({.mode = CoverageMode::carrier}).error(), "Choose at least one delivery company");
    EXPECT_EQ(sourcesToSave({.mode = CoverageMode::custom}).error(),
              "Select at least one city, or switch to all cities");
}

TEST(CoverageRules, SearchMatchesNamesGovernoratesAndCodes) {
    const auto codes = [](const QList<CityCoverageCityEntity>& cities) {
        QStringList out;
        for (const CityCoverageCityEntity& c : cities)
            out << *c.cityCode;
        return out;
    };
    EXPECT_EQ(codes(visibleCities(kCities, "  ")), (QStringList{"MCT", "SLL", "SUR"}));
    EXPECT_EQ(codes(visibleCities(kCities, "SALA")), QStringList{"SLL"});
    EXPECT_EQ(codes(visibleCities(kCities, "mct")), QStringList{"MCT"});
    EXPECT_EQ(codes(visibleCities(kCities, "صور")), QStringList{"SUR"});
}

class DeliveryCitiesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        shipping::registerShippingScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }

    DeliveryCitiesView* openCities() {
        RoutePage* page =
            router().pushBuilt(new DeliveryCitiesView(QStringLiteral("OM"), QStringLiteral("Oman")));
        auto* view = page ? page->findChild<DeliveryCitiesView*>() : nullptr;
        EXPECT_TRUE(view && waitFor([view] { return view->loaded(); }));
        return view;
    }

    testbackend::ShippingRoutes routes{backend};
    testbackend::LocationRoutes locations{backend};
};

TEST_F(DeliveryCitiesTest, ACoverageWithoutSourcesSavesAllCities) {
    router().replaceAll(QStringLiteral("/overview"));
    DeliveryCitiesView* view = openCities();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->choice().mode, CoverageMode::allCities);
    EXPECT_FALSE(view->saveButton()->isEnabled());
    view->chooseMode(CoverageMode::allCities); // even the mode already chosen is a change
    EXPECT_TRUE(view->unsaved());
    QCoro::waitFor(view->save());
    const auto sent =
        backend.lastRequestTo(QString::fromLatin1(testbackend::ShippingRoutes::kSaveCoveragePath));
    ASSERT_TRUE(sent);
    EXPECT_EQ(
        sent->json().dump(),
        R"({"CountryCode":"OM","Sources":[{"sourceType":"AllCities","sourceValue":"","isIncluded":true}]})");
    EXPECT_FALSE(view->unsaved());
    expectNoStaleTexts(view);
    expectNoLatinText(view, {QStringLiteral("Oman")}); // the country as the English page loaded it
}

// The server names governorates in English only: they help the English page and stay off the Arabic one.
TEST_F(DeliveryCitiesTest, GovernoratesShowOnlyOnTheEnglishPage) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        S::load(language);
        SessionFacts::setCurrentLocale(QString::fromLatin1(language));
        QApplication::setLayoutDirection(QString::fromLatin1(language) == "ar" ? Qt::RightToLeft
                                                                               : Qt::LeftToRight);
        router().replaceAll(QStringLiteral("/overview"));
        DeliveryCitiesView* view = openCities();
        ASSERT_TRUE(view);
        view->chooseMode(CoverageMode::custom);
        QStringList subtitles;
        for (const QWidget* row : view->findChildren<QWidget*>(QStringLiteral("cityRow")))
            if (const auto* sub = row->findChild<QLabel*>(QStringLiteral("subtitle")))
                subtitles << sub->text();
        EXPECT_EQ(subtitles.contains("Muscat"), QString::fromLatin1(language) == "en")
            << subtitles.join('|').toStdString();
        EXPECT_FALSE(QString::fromLatin1(language) == "ar" && subtitles.contains("Dhofar"));
    }
}

TEST_F(DeliveryCitiesTest, SelectShownChangesOnlyTheCitiesTheSearchShows) {
    router().replaceAll(QStringLiteral("/overview"));
    DeliveryCitiesView* view = openCities();
    ASSERT_TRUE(view);
    view->chooseMode(CoverageMode::custom);
    QCoro::waitFor(view->save());
    EXPECT_EQ(currentToast() ? currentToast()->message() : QString(),
              "Select at least one city, or switch to all cities");
    view->listSearch()->setText(QStringLiteral("s")); // all but Nizwa
    view->setShown(true);
    EXPECT_EQ(view->choice().cities, (QStringList{"MCT", "SLL", "SOH", "SUR"}));
    view->listSearch()->setText(QStringLiteral("sur"));
    view->setShown(false);
    EXPECT_EQ(view->choice().cities, (QStringList{"MCT", "SLL", "SOH"}));
}

TEST_F(DeliveryCitiesTest, AStoredCarrierOpensTheCarrierModeWithItsCompanyChosen) {
    routes.coverageSources.insert(
        QStringLiteral("OM"),
        Json::array({Json{{"sourceType", "Carrier"}, {"sourceValue", "2"}, {"isIncluded", true}}}));
    router().replaceAll(QStringLiteral("/overview"));
    DeliveryCitiesView* view = openCities();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->choice().mode, CoverageMode::carrier);
    EXPECT_EQ(view->choice().carriers, QList<qint64>{2});
}

TEST_F(DeliveryCitiesTest, TheKeyboardStaysOnTheChoiceItToggledAndTheResultListShowsItsCities) {
    router().replaceAll(QStringLiteral("/overview"));
    DeliveryCitiesView* view = openCities();
    ASSERT_TRUE(view);
    view->window()->show();
    QApplication::setActiveWindow(view->window());
    view->chooseMode(CoverageMode::carrier);
    // The first carrier ticked with Space: the rows are drawn again and its new check box has the focus,
    // so Tab and Space go on from there.
    QList<QAbstractButton*> carriers;
    for (QWidget* row : view->findChildren<QWidget*>(QStringLiteral("carrierRow")))
        if (!row->isHidden()) carriers << row->findChild<QAbstractButton*>(QStringLiteral("choice"));
    ASSERT_GE(carriers.size(), 2);
    carriers[1]->setFocus();
    ASSERT_TRUE(waitFor([&] { return carriers[1]->hasFocus(); }));
    QTest::keyClick(carriers[1], Qt::Key_Space);
    ASSERT_EQ(view->choice().carriers.size(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->objectName(), QStringLiteral("choice"));
    EXPECT_EQ(focus->parentWidget()->objectName(), QStringLiteral("carrierRow"));
    EXPECT_NE(focus, carriers[1]);
    EXPECT_TRUE(static_cast<QAbstractButton*>(focus)->isChecked());

    // The result list is as tall as its few cities, not squeezed below them.
    view->chooseMode(CoverageMode::allCities);
    view->findChild<QPushButton*>(QStringLiteral("resultHeader"))->click();
    const QList<QWidget*> lines = view->findChildren<QWidget*>(QStringLiteral("resultCity"));
    ASSERT_FALSE(lines.isEmpty());
    QWidget* last = nullptr;
    for (QWidget* line : lines)
        if (!line->isHidden()) last = line;
    ASSERT_TRUE(last);
    QScrollArea* scroll = nullptr;
    for (QWidget* up = last; up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    ASSERT_TRUE(scroll);
    EXPECT_GE(scroll->height(), scroll->widget()->sizeHint().height());
}

} // namespace delivery_cities_test
} // namespace velmora::test
