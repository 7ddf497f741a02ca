// The setup wizard: what it offers, what Finish refuses and what it sends.

#include "features/welcome/setup_wizard_rules.h"
#include "l10n/isolate.h"
#include "ui/alert_dialogs.h"
#include "ui/country_flag.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"
#include "welcome_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::test {
namespace {

using welcome::SetupWizard;

Json countries() {
    return Json::array({
        {{"countryCode", "EG"},
         {"countryNameEn", "Egypt"},
         {"countryNameAr", "مصر"},
         {"countryPhoneCode", "+20"},
         {"isEnabled", false},
         {"isComingSoon", false}},
        {{"countryCode", "AE"},
         {"countryNameEn", "Emirates"},
         {"countryNameAr", "الإمارات"},
         {"isEnabled", false},
         {"isComingSoon", true}},
        {{"countryCode", "SA"},
         {"countryNameEn", "Saudi Arabia"},
         {"countryNameAr", "السعودية"},
         {"countryPhoneCode", "+966"},
         {"isEnabled", true}},
        {{"countryCode", "OM"},
         {"countryNameEn", "Oman"},
         {"countryNameAr", "عمان"},
         {"countryPhoneCode", "+968"},
         {"isEnabled", true}},
    });
}

Json cities(const QString& country) {
    return Json::array({{{"cityCode", country + "-1"}, {"cityNameEn", "First"}, {"cityNameAr", "الأولى"}},
                        {{"cityCode", country + "-2"}, {"cityNameEn", "Second"}, {"cityNameAr", "الثانية"}}});
}

Json currencies(const QString& code, qint64 id) {
    return Json::array({{{"currencyID", id},
                         {"currencyCode", code},
                         {"currencyNameEn", code},
                         {"currencyNameAr", code},
                         {"decimalPlaces", 3}}});
}

class SetupWizardTest : public WelcomeTest {
protected:
    void SetUp() override {
        WelcomeTest::SetUp();
        backend.setAnswer("GET", kCountriesPath, testbackend::Answer::envelope(countries()));
        backend.setHandler("GET", kCitiesPath, [](const testbackend::RecordedRequest& request) {
            return testbackend::Answer::envelope(cities(request.query.section('=', 1)));
        });
        backend.setHandler("GET", kCurrenciesPath, [](const testbackend::RecordedRequest& request) {
            const QString country = request.query.section('=', 1);
            return testbackend::Answer::envelope(country == "OM" ? currencies("OMR", 1)
                                                                 : currencies("SAR", 2));
        });
        backend.setAnswer("POST", kStartWizardPath, testbackend::Answer::envelope(nullptr));
        backend.setAnswer("POST", kInitialSetupPath, testbackend::Answer::envelope(nullptr));
    }

    static int countryIndex(SetupWizard* wizard, const QString& code) {
        for (int i = 0; i < wizard->countries().size(); ++i)
            if (wizard->countries().at(i).countryCode == code) return i;
        return -1;
    }
    static void chooseCountry(SetupWizard* wizard, const QString& code) {
        wizard->countryPicker()->choose(countryIndex(wizard, code));
    }
    static bool listsOf(SetupWizard* wizard, const QString& code) {
        return !wizard->cities().isEmpty() && wizard->cities().first().cityCode == code + "-1" &&
               !wizard->currencies().isEmpty();
    }
    static void type(CustomTextField* field, const QString& text) {
        field->input()->clear();
        QTest::keyClicks(field->input(), text);
    }
};

TEST_F(SetupWizardTest, TheStoreSubmissionCarriesItsTenKeysInOrderAndLands) {
    backend.setAnswer("GET", kSetupStatusPath,
                      testbackend::Answer::envelope(missingFields({"city", "baseCurrency", "domain"})));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->countries().first().countryCode, "OM"); // enabled first, by English name
    EXPECT_EQ(wizard->countries().last().countryCode, "EG");
    chooseCountry(wizard, "OM");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsOf(wizard, "OM"); }, test::kWaitBoundMs));
    wizard->cityPicker()->choose(1);
    type(wizard->phoneField(), "00912345678");
    type(wizard->subDomainField(), "my-shop!");
    EXPECT_EQ(wizard->subDomainField()->text(), "myshop");
    wizard->languageChoice("both")->click();
    wizard->mainLanguageChoice("en")->click();
    wizard->cashOnDeliveryBox()->click();
    type(wizard->deliveryPriceField(), "1.5");
    wizard->finishButton()->click();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
    const Json body = backend.lastRequestTo(kStartWizardPath)->json();
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{"CountryCode", "CityCode", "CurrencyID", "FixedDeliveryPrice",
                                 "IsCashOnDeliveryEnabled", "IsTransferEnabled", "TrailingDomain", "PhoneNo",
                                 "PrimaryLanguage", "SecondaryLanguage"}));
    EXPECT_EQ(body, (Json{{"CountryCode", "OM"},
                          {"CityCode", "OM-2"},
                          {"CurrencyID", 1},
                          {"FixedDeliveryPrice", 1.5},
                          {"IsCashOnDeliveryEnabled", true},
                          {"IsTransferEnabled", true},
                          {"TrailingDomain", "myshop"},
                          {"PhoneNo", "+968912345678"},
                          {"PrimaryLanguage", "en"},
                          {"SecondaryLanguage", "ar"}}));
    EXPECT_EQ(toastText(), "Store settings has been updated successfully!");
    EXPECT_EQ(SessionFacts::storeCurrencyCode(), "OMR");
}

// Each country row shows its flag before its name, and the closed box the chosen one's; the badges of a
// store country and of one coming soon carry a star, the messaging-only one none.
TEST_F(SetupWizardTest, TheCountriesShowTheirFlagsAndTheStoreAndSoonBadgesAStar) {
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"city"})));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    WizardDropdown* picker = wizard->countryPicker();
    const QSize flag(look::countryFlagWidth, look::countryFlagHeight);
    const auto flagIn = [&](QWidget* place) {
        for (const QLabel* label : place->findChildren<QLabel*>())
            if (!label->isHidden() && !label->pixmap().isNull())
                return label->pixmap().deviceIndependentSize().toSize();
        return QSize();
    };
    picker->openMenu();
    ASSERT_TRUE(picker->menu());
    QCoreApplication::processEvents();
    struct Row {
        const char* name;
        const char* badge;
        bool star;
    };
    const QList<Row> rows{{"Oman / عمان", "Messaging & Store", true},
                          {"Saudi Arabia / السعودية", "Messaging & Store", true},
                          {"Emirates / الإمارات", "Coming soon", true},
                          {"Egypt / مصر", "Messaging only", false}};
    QListWidget* list = picker->menuList();
    QStringList seen;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* shown = list->itemWidget(list->item(i));
        auto* name = shown ? shown->findChild<QLabel*>(QStringLiteral("dropdownRowName")) : nullptr;
        if (name) seen << l10n::withoutIsolates(name->text());
    }
    ASSERT_EQ(seen.size(), rows.size()) << seen.join(u'|').toStdString();
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        QWidget* shown = list->itemWidget(list->item(int(seen.indexOf(QString::fromUtf8(rows[i].name)))));
        ASSERT_TRUE(shown);
        EXPECT_EQ(flagIn(shown), flag);
        EXPECT_EQ(shown->findChildren<QLabel*>().last()->text(), rows[i].badge);
        IconView* star = shown->findChild<IconView*>();
        EXPECT_EQ(star != nullptr && !star->sizeHint().isEmpty(), rows[i].star);
    }
    picker->menu()->close();

    chooseCountry(wizard, "OM");
    EXPECT_EQ(flagIn(picker), flag);
}

TEST_F(SetupWizardTest, AStoreIsAskedForACityEvenWhenTheStatusDoesNotListIt) {
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"domain"})));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(wizard->cityPicker());
    EXPECT_FALSE(wizard->currencyPicker());
    chooseCountry(wizard, "SA");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsOf(wizard, "SA"); }, test::kWaitBoundMs));
    type(wizard->phoneField(), "512345678");
    type(wizard->subDomainField(), "shop");
    wizard->finishButton()->click();
    EXPECT_EQ(toastText(), "Please select a city");
    EXPECT_FALSE(backend.lastRequestTo(kStartWizardPath));
}

// The refusal's toast outlives the wizard: closing the wizard under it frees nothing the toast still reads.
TEST_F(SetupWizardTest, ARefusedFinishKeepsItsToastWhenTheWizardIsClosed) {
    // The request layer's errors reach the real toasts, as in the program.
    struct ToastFeedback : RecordingFeedback {
        void showError(const QString& text) override { toastErrorShow(text); }
    } toasts;
    net::UserFeedback::setCurrent(&toasts);
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"domain"})));
    backend.setAnswer("POST", kStartWizardPath, testbackend::Answer::withStatus(404));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    chooseCountry(wizard, "SA");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsOf(wizard, "SA"); }, test::kWaitBoundMs));
    wizard->cityPicker()->choose(0);
    type(wizard->phoneField(), "512345678");
    type(wizard->subDomainField(), "shop");
    wizard->finishButton()->click();
    const QString refusal = QStringLiteral("The server answered with status code 404.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastText() == refusal; }, test::kWaitBoundMs));
    EXPECT_EQ(SetupWizard::current(), wizard); // everything entered stays

    qobject_cast<QAbstractButton*>(wizard->dialog()->closeCross())->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QPushButton*>("noButton") != nullptr; },
                                test::kWaitBoundMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(currentToast());
    EXPECT_EQ(currentToast()->label()->text(), refusal);
    currentToast()->exit();
    ASSERT_TRUE(QTest::qWaitFor([] { return currentToast() == nullptr; }, test::kWaitBoundMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    net::UserFeedback::setCurrent(&feedback);
}

TEST_F(SetupWizardTest, OnlyTheLatestCountryChoiceFillsTheLists) {
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"city"})));
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.setHandler("GET", kCitiesPath, [gate](const testbackend::RecordedRequest& request) {
        const QString country = request.query.section('=', 1);
        auto answer = testbackend::Answer::envelope(cities(country));
        if (country == "OM") answer.gate = gate; // the first choice answers last
        return answer;
    });
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    chooseCountry(wizard, "OM");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.requestsTo(kCitiesPath).size() == 1; }, test::kWaitBoundMs));
    chooseCountry(wizard, "SA");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsOf(wizard, "SA"); }, test::kWaitBoundMs));
    gate->release();
    finishRequests(); // the first choice's late answer arrives meanwhile
    EXPECT_TRUE(listsOf(wizard, "SA"));
    EXPECT_EQ(wizard->entries().currency->currencyCode, "SAR");
    EXPECT_EQ(backend.requestsTo(kCurrenciesPath).size(), 1);
}

TEST_F(SetupWizardTest, AMessagingOnlyAccountSendsCountryCurrencyAndPhone) {
    signInAs(QStringLiteral("whatsapp"));
    backend.setAnswer("GET", kSetupStatusPath,
                      testbackend::Answer::envelope(missingFields({"baseCurrency"})));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    EXPECT_FALSE(wizard->secondColumn());
    EXPECT_FALSE(wizard->cityPicker());
    chooseCountry(wizard, "EG");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard->currencies().isEmpty(); }, test::kWaitBoundMs));
    EXPECT_FALSE(wizard->currencyPicker()->pickEnabled()); // a single currency: chosen for the merchant
    type(wizard->phoneField(), "0123456");
    wizard->finishButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.lastRequestTo(kInitialSetupPath).has_value(); },
                                test::kWaitBoundMs));
    EXPECT_EQ(backend.lastRequestTo(kInitialSetupPath)->json(),
              (Json{{"CountryCode", "EG"}, {"CurrencyId", 2}, {"PhoneNo", "+20123456"}}));
}

TEST_F(SetupWizardTest, AStoreWithACountryHasItLockedWithItsFirstCurrency) {
    CompanyEntity company;
    company.countryCode = QStringLiteral("OM");
    company.phoneNo = QStringLiteral(" 123 ");
    session::signedIn().currentCompany = company;
    backend.setAnswer("GET", kSetupStatusPath,
                      testbackend::Answer::envelope(missingFields({"baseCurrency"})));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->entries().country->countryCode, "OM");
    EXPECT_FALSE(wizard->countryPicker()->pickEnabled());
    EXPECT_FALSE(wizard->currencyPicker()->pickEnabled());
    EXPECT_EQ(wizard->entries().currency->currencyCode, "OMR");
    EXPECT_FALSE(wizard->phoneField()->isEnabled() && wizard->phoneField()->input()->isEnabled());
    wizard->cityPicker()->choose(0);
    wizard->finishButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.lastRequestTo(kStartWizardPath).has_value(); },
                                test::kWaitBoundMs));
    EXPECT_EQ(backend.lastRequestTo(kStartWizardPath)->json()["PhoneNo"], "123"); // as stored, trimmed
}

TEST_F(SetupWizardTest, LeavingAsksFirstAndNoKeepsEverythingTyped) {
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"domain"})));
    SetupWizard* wizard = openWizard();
    ASSERT_TRUE(wizard);
    chooseCountry(wizard, "SA");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsOf(wizard, "SA"); }, test::kWaitBoundMs));
    wizard->cityPicker()->choose(0);
    type(wizard->phoneField(), "512345678");
    type(wizard->subDomainField(), "mynewshop");
    type(wizard->deliveryPriceField(), "9");
    wizard->bankTransferBox()->click();
    const QString city = wizard->cityPicker()->shownText();
    qobject_cast<QAbstractButton*>(wizard->dialog()->closeCross())->click();
    QPushButton* no = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (no = app->findChild<QPushButton*>("noButton")) != nullptr; },
                                test::kWaitBoundMs));
    // Only an answer puts the question away: Escape and a click beside it leave it standing.
    QPointer<AlertDialog> question = app->findChild<AlertDialog*>("leaveQuestion");
    ASSERT_TRUE(question);
    QTest::keyClick(question, Qt::Key_Escape);
    QTest::mouseClick(question, Qt::LeftButton, {}, {2, 2});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(question && question->isVisible());
    no->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QPushButton*>("noButton") == nullptr; },
                                test::kWaitBoundMs));
    ASSERT_EQ(SetupWizard::current(), wizard);
    ASSERT_TRUE(wizard->dialog() && wizard->dialog()->isVisible());
    EXPECT_EQ(wizard->entries().country->countryCode, "SA");
    EXPECT_EQ(wizard->cityPicker()->shownText(), city);
    EXPECT_TRUE(wizard->entries().city.has_value());
    EXPECT_EQ(wizard->phoneField()->text(), "512345678");
    EXPECT_EQ(wizard->subDomainField()->text(), "mynewshop");
    EXPECT_EQ(wizard->deliveryPriceField()->text(), "9");
    EXPECT_FALSE(wizard->bankTransferBox()->isChecked());
    EXPECT_EQ(backend.requestsTo(kCountriesPath).size(), 1); // nothing fetched again

    qobject_cast<QAbstractButton*>(wizard->dialog()->closeCross())->click();
    QPushButton* yes = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (yes = app->findChild<QPushButton*>("yesButton")) != nullptr; },
                                test::kWaitBoundMs));
    yes->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentRouteName() == "/login"; }, test::kWaitBoundMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SetupWizard::current() == nullptr; }, test::kWaitBoundMs));
}

// Finish's checks in their order, without widgets.
TEST(SetupWizardRules, FinishRefusesTheFirstFailedCheck) {
    S::load("en");
    CountryEntity oman;
    oman.countryCode = QStringLiteral("OM");
    oman.countryPhoneCode = QStringLiteral("+968");
    CityEntity muscat;
    muscat.cityCode = QStringLiteral("MCT");
    CurrencyEntity rial;
    rial.currencyID = 1;
    rial.currencyCode = QStringLiteral("OMR");
    rial.decimalPlaces = 3;
    welcome::WizardEntries complete;
    complete.country = oman;
    complete.city = muscat;
    complete.currency = rial;
    complete.phone = QStringLiteral("912345678");
    complete.subDomain = QStringLiteral("shop");
    const welcome::WizardNeeds all{true, true, true};

    struct Case {
        const char* name;
        std::function<void(welcome::WizardEntries&)> change;
        bool ecommerce;
        QString error;
    };
    const QList<Case> cases{
        {"no country", [](auto& e) { e.country.reset(); }, true, "Please select a country"},
        {"no currency", [](auto& e) { e.currency.reset(); }, true, "Please select a currency"},
        {"no city", [](auto& e) { e.city.reset(); }, true, "Please select a city"},
        {"no price", [](auto& e) { e.deliveryPrice.clear(); }, true, "Please specify a fixed delivery price"},
        {"no payment", [](auto& e) { e.bankTransfer = false; }, true, "Choose at least one payment method"},
        {"zeros only", [](auto& e) { e.phone = QStringLiteral("000"); }, true, "Please fill Phone Number"},
        {"five digits after zeros", [](auto& e) { e.phone = QStringLiteral("0012345"); }, true,
         "Please fill Phone Number"},
        {"no domain", [](auto& e) { e.subDomain.clear(); }, true,
         "Please fill a trailing domain for your website, so users can open your website"},
        {"city without code", [](auto& e) { e.city->cityCode.reset(); }, true,
         "An error occured. Please contact customer service."},
        {"messaging needs no city",
         [](auto& e) {
             e.city.reset();
             e.deliveryPrice.clear();
         },
         false, ""},
        {"short stored phone",
         [](auto& e) {
             e.hasStoredPhone = true;
             e.phone = QStringLiteral(" 12 ");
         },
         true, ""},
    };
    for (const Case& c : cases) {
        welcome::WizardEntries entries = complete;
        c.change(entries);
        const welcome::WizardNeeds needs = c.ecommerce ? all : welcome::WizardNeeds{false, true, true};
        EXPECT_EQ(welcome::checkWizard(entries, needs, c.ecommerce).error, c.error) << c.name;
    }

    welcome::WizardEntries english = complete;
    english.storeLanguages = QStringLiteral("en");
    const auto sent = welcome::checkWizard(english, all, true).submission;
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->primaryLanguage, "en");
    EXPECT_FALSE(sent->secondaryLanguage);
    EXPECT_EQ(sent->phone, "+968912345678");
}

} // namespace
} // namespace velmora::test
