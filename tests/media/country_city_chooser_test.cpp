#include "core/session_facts.h"
#include "features/media/country_city_chooser.h"
#include "location_routes.h"
#include "media_fixture.h"
#include "support/waits.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTimer>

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

// A chooser with cities of its own asks the screen, not the server; "Any city" heads them and is the choice
// until a city is picked. Oman's cities come late, after Saudi Arabia's: they are dropped.
TEST_F(CountryCityChooserTest, OwnCitiesStartWithAnyCityAndALateAnswerForAnEarlierCountryIsDropped) {
    QTimer slow;
    slow.setSingleShot(true);
    int answered = 0;
    const auto cityOf = [](const char* code, const char* english) {
        CityEntity c;
        c.cityCode = QString::fromLatin1(code);
        c.cityNameEn = QString::fromLatin1(english);
        return c;
    };
    auto* own = new CountryCityChooser(
        {.countryLabel = [] { return S::current().DPP_selectCountry(); },
         .cityLabel = [] { return S::current().DPP_testerCity(); },
         .cityItem = [](const CityEntity& c) { return DropdownItem{c.cityNameEn.value_or(QString())}; },
         .citiesOf = [&](QString code) -> QCoro::Task<QList<CityEntity>> {
             if (code == "OM") co_await qCoro(&slow, &QTimer::timeout);
             ++answered;
             co_return code == "OM" ? QList{cityOf("MCT", "Muscat")}
                                    : QList{cityOf("RUH", "Riyadh"), cityOf("JED", "Jeddah")};
         },
         .anyCityText = [] { return S::current().DPP_testerAnyCity(); }},
        host.get());
    own->setCountries({country("OM", "Oman", "عمان"), country("SA", "Saudi Arabia", "السعودية")});
    QSignalSpy any(own, &CountryCityChooser::anyCityPicked);
    QSignalSpy picked(own, &CountryCityChooser::cityPicked);
    EXPECT_TRUE(own->cityBox()->items().isEmpty()); // no country, no entry

    own->countryBox()->choose(0);
    own->countryBox()->choose(1);
    ASSERT_TRUE(waitUntilHolds([&] { return own->citiesAnswered(); }));
    slow.start(0);
    ASSERT_TRUE(waitUntilHolds([&] { return answered == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTexts(own->cityBox()->items()), (QStringList{"Any city", "Riyadh", "Jeddah"}));
    EXPECT_EQ(own->cityBox()->selectedIndex(), 0);
    EXPECT_TRUE(backend.requestsTo(QString::fromLatin1(Routes::kCitiesPath)).isEmpty());

    own->cityBox()->choose(2);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(own->city()->cityCode, "JED");
    own->cityBox()->choose(0);
    EXPECT_EQ(any.size(), 1);
    EXPECT_FALSE(own->city());
    EXPECT_EQ(own->cityBox()->selectedIndex(), 0);
    own->setCity(QStringLiteral("RUH"));
    EXPECT_EQ(own->cityBox()->selectedIndex(), 1);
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
