#include "core/session_facts.h"
#include "features/media/country_city_chooser.h"
#include "location_routes.h"
#include "media_fixture.h"
#include "support/waits.h"

#include <QSignalSpy>

namespace velmora::test {
namespace {

using media::CountryCityChooser;
using Routes = testbackend::LocationRoutes;

CountryEntity country(const char* code, const char* english, const char* arabic) {
    CountryEntity c;
    c.countryCode = QString::fromLatin1(code);
    c.countryNameEn = QString::fromUtf8(english);
    c.countryNameAr = QString::fromUtf8(arabic);
    return c;
}

class CountryCityChooserTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        chooser = new CountryCityChooser(
            {.countryLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCountry(); },
             .cityLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCity(); },
             .countryItem =
                 [](const CountryEntity& c) {
                     return DropdownItem{c.getLocalizedName().value_or(QString())};
                 }},
            host.get());
        chooser->setCountries({country("OM", "Oman", "عمان"), country("SA", "Saudi Arabia", "السعودية")});
    }

    Routes locations{backend};
    CountryCityChooser* chooser = nullptr;
};

// Oman's cities are slow and Saudi Arabia is chosen meanwhile: Oman's answer, when it comes, is dropped.
TEST_F(CountryCityChooserTest, AChosenCountryOffersItsCitiesAndALateAnswerForAnEarlierOneIsDropped) {
    QSignalSpy countries(chooser, &CountryCityChooser::countryPicked);
    QSignalSpy cities(chooser, &CountryCityChooser::cityPicked);
    testbackend::Answer late = testbackend::Answer::envelope(Routes::cities(QStringLiteral("OM"), false));
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    late.gate = gate;
    backend.once("GET", QString::fromLatin1(Routes::kCitiesPath), late);

    chooser->countryBox()->choose(0);
    EXPECT_EQ(chooser->country()->countryCode, "OM");
    EXPECT_EQ(chooser->cityBox()->closed(), WizardDropdown::Closed::loading);
    EXPECT_FALSE(chooser->cityBox()->pickEnabled());
    ASSERT_TRUE(waitUntilHolds(
        [&] { return backend.requestsTo(QString::fromLatin1(Routes::kCitiesPath)).size() == 1; }));

    chooser->countryBox()->choose(1);
    ASSERT_TRUE(waitUntilHolds([&] { return chooser->citiesAnswered(); }));
    gate->release();
    finishRequests();
    QCoreApplication::processEvents();
    EXPECT_EQ(countries.size(), 2);
    EXPECT_EQ(
        rowTexts(chooser->cityBox()->items()),
        (QStringList{"Riyadh / الرياض", "Jeddah / جدة", "Dammam / الدمام", "Medina / المدينة المنورة"}));
    EXPECT_EQ(chooser->cityBox()->closed(), WizardDropdown::Closed::choice);
    EXPECT_TRUE(chooser->cityBox()->pickEnabled());

    chooser->cityBox()->choose(1);
    ASSERT_EQ(cities.size(), 1);
    EXPECT_EQ(chooser->city()->cityCode, "JED");
    EXPECT_EQ(chooser->cityBox()->shownText(), "Jeddah / جدة");

    // The same country again keeps its city; a country set from outside drops it and asks again.
    chooser->countryBox()->choose(1);
    EXPECT_EQ(chooser->city()->cityCode, "JED");
    QCoro::connect(chooser->setCountry(country("EG", "Egypt", "مصر")), chooser, [] {});
    EXPECT_FALSE(chooser->city());
    EXPECT_EQ(rowTexts(chooser->countryBox()->items()).last(), "Egypt"); // shown though the list lacks it
    EXPECT_EQ(chooser->countryBox()->selectedIndex(), 2);
    ASSERT_TRUE(waitUntilHolds([&] { return chooser->citiesAnswered(); }));
    chooser->setCity(QStringLiteral("alY"));
    EXPECT_EQ(chooser->city()->cityCode, "ALY");
    EXPECT_EQ(countries.size(), 3); // the second choice of Saudi Arabia; setCountry is no pick
}

TEST_F(CountryCityChooserTest, AFailedCityAnswerLeavesNoCitiesAndTheBoxNoLongerWaits) {
    backend.once("GET", QString::fromLatin1(Routes::kCitiesPath), testbackend::Answer::withStatus(500));
    QSignalSpy arrived(chooser, &CountryCityChooser::citiesArrived);
    chooser->countryBox()->choose(0);
    ASSERT_TRUE(waitUntilHolds([&] { return arrived.size() == 1; }));
    EXPECT_TRUE(chooser->cities().isEmpty());
    EXPECT_FALSE(chooser->citiesLoading());
    EXPECT_EQ(chooser->cityBox()->closed(), WizardDropdown::Closed::choice);
    EXPECT_EQ(chooser->cityBox()->shownText(), "Select City");
}

TEST_F(CountryCityChooserTest, ALanguageChangeRereadsTheCaptionsAndRows) {
    EXPECT_EQ(chooser->cityBox()->closed(), WizardDropdown::Closed::blank); // no country yet
    EXPECT_EQ(rowTexts(chooser->countryBox()->items()), (QStringList{"Oman", "Saudi Arabia"}));
    chooser->countryBox()->choose(0);
    ASSERT_TRUE(waitUntilHolds([&] { return chooser->citiesAnswered(); }));
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    S::load("ar");
    EXPECT_EQ(rowTexts(chooser->countryBox()->items()), (QStringList{"عمان", "السعودية"}));
    EXPECT_EQ(chooser->cityBox()->shownText(), S::current().ADD_EDIT_BRANCH_selectCity());
    EXPECT_NE(chooser->cityBox()->shownText(), "Select City");
    EXPECT_EQ(chooser->country()->countryCode, "OM");
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
}

} // namespace
} // namespace velmora::test
