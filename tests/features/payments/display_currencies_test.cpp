// The display currencies page: its rules as tables (numbers written and read, the signature, the add
// dialog's search, what a save sends, priceability, rounding labels, the age of an own rate), and the
// page against the demo store: the unusual-rate question and the save body, the one pending preview of
// the page and its newest answer, adding and removing before a save, and a view-only member.
#include "display_currency_routes.h"
#include "features/payments/currencies/display_currencies_view.h"
#include "features/payments_fixture.h"
#include "l10n/isolate.h"
#include "support/leave_questions.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/title_widget.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>

namespace velmora::test {
namespace {

using payments::CurrencyCard;
using payments::DisplayCurrenciesView;
using payments::RowState;
using testbackend::AuthRoutes;
using testbackend::DisplayCurrencyRoutes;

DisplayCurrencySettingEntity currency(qint64 id, const char* code, qint64 source = 0,
                                      std::optional<double> own = std::nullopt,
                                      std::optional<double> market = std::nullopt) {
    DisplayCurrencySettingEntity c;
    c.currencyId = id;
    c.currencyCode = QString::fromLatin1(code);
    c.rateSource = source;
    c.manualRatePerBase = own;
    c.autoRatePerBase = market;
    return c;
}

TEST(DisplayCurrencyRules, NumbersAreWrittenAndReadPlainly) {
    const std::pair<std::optional<double>, const char*> numbers[] = {
        {std::nullopt, ""}, {0.0, ""}, {1000.0, "1000"}, {0.05, "0.05"}, {12.345, "12.345"}, {-3.0, "-3"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(payments::numberText(value), text) << text;
    const std::pair<std::optional<double>, const char*> rates[] = {
        {std::nullopt, ""}, {0.0, ""},      {0.385, "0.385"},  {0.38456, "0.3846"}, {12.5, "12.5"},
        {3.0, "3"},         {250.4, "250"}, {9.5549, "9.555"}, {1.0, "1"}};
    for (const auto& [rate, text] : rates)
        EXPECT_EQ(payments::rateText(rate), text) << text;
    const std::pair<const char*, std::optional<double>> typed[] = {{" 2.5 ", 2.5},
                                                                   {"", std::nullopt},
                                                                   {"  ", std::nullopt},
                                                                   {"abc", std::nullopt},
                                                                   {"1.2.3", std::nullopt},
                                                                   {"inf", std::nullopt},
                                                                   {"0", 0.0},
                                                                   {"9,5", 9.5},
                                                                   {"٩٫٥", 9.5},
                                                                   {"-1", std::nullopt}};
    for (const auto& [text, value] : typed)
        EXPECT_EQ(payments::parseNumber(text), value) << text;
}

TEST(DisplayCurrencyRules, DeviationPriceabilityAndTheAlertMark) {
    struct Case {
        DisplayCurrencySettingEntity setting;
        std::optional<int> percent;
        RowState state;
        bool alert, alertWhilePreviewing;
    };
    auto priced = [](DisplayCurrencySettingEntity c) {
        c.effectiveRate = 0.4;
        return c;
    };
    auto marked = [](DisplayCurrencySettingEntity c, double markup) {
        c.markupPercent = markup;
        return c;
    };
    const Case cases[] = {
        {priced(currency(1, "USD", 1, 0.5, 0.385)), 30, RowState::ok, true, true}, // far: always marked
        {priced(currency(1, "USD", 1, 0.4, 0.385)), 4, RowState::ok, false, false},
        {priced(currency(1, "USD", 0, 0.6, 0.385)), std::nullopt, RowState::ok, false, false}, // automatic
        {currency(1, "USD", 1, std::nullopt, 0.385), std::nullopt, RowState::awaitingManualRate, false,
         false},
        {currency(1, "USD", 1, 0.4, 0.385), 4, RowState::cannotBePriced, true, false},
        {currency(1, "USD", 0, std::nullopt, 0.385), std::nullopt, RowState::cannotBePriced, true, false},
        {marked(currency(1, "USD", 0), 150), std::nullopt, RowState::ok, false,
         false}, // as the server counts it
        {marked(currency(1, "USD", 0), -1), std::nullopt, RowState::ok, false, false},
    };
    for (const Case& c : cases) {
        const auto away = payments::deviation(c.setting);
        EXPECT_EQ(away ? std::optional<int>(payments::deviationPercent(*away)) : std::nullopt, c.percent);
        EXPECT_EQ(payments::rowState(c.setting), c.state);
        EXPECT_EQ(payments::hasAlert(c.setting, false), c.alert);
        EXPECT_EQ(payments::hasAlert(c.setting, true), c.alertWhilePreviewing);
    }
    // More than 50 % away asks before a save; exactly 50 % does not.
    EXPECT_GT(*payments::deviation(currency(1, "USD", 1, 0.6, 0.385)), payments::kUnusualDeviation);
    EXPECT_FALSE(*payments::deviation(currency(1, "USD", 1, 0.6, 0.4)) > payments::kUnusualDeviation);
}

TEST(DisplayCurrencyRules, SignatureSearchAndWhatASaveSends) {
    DisplayCurrencySettingEntity base = currency(1, "OMR");
    base.isBase = true;
    base.isEnabled = true;
    DisplayCurrencySettingEntity dollar = currency(2, "USD");
    dollar.currencyNameEn = QStringLiteral("US Dollar");
    dollar.currencyNameAr = QStringLiteral("دولار أمريكي");
    dollar.isEnabled = true;
    DisplayCurrencySettingEntity dirham = currency(3, "AED");
    dirham.currencyNameEn = QStringLiteral("UAE Dirham");
    dirham.currencyNameAr = QStringLiteral("درهم إماراتي");
    DisplayCurrencySettingEntity nameless = currency(4, "XAU");
    nameless.currencyId.reset();
    QList<DisplayCurrencySettingEntity> list{base, dollar, dirham, nameless};
    const QString loaded = payments::signature(list);

    // Added and removed again: as loaded.
    list[2].isEnabled = true;
    EXPECT_NE(payments::signature(list), loaded);
    list[2].isEnabled = false;
    EXPECT_EQ(payments::signature(list), loaded);
    // Only the round-down switch, or only the ending at the same step, counts.
    list[1].allowRoundDown = true;
    EXPECT_NE(payments::signature(list), loaded);
    list[1].allowRoundDown.reset();
    payments::chooseRounding(list[1], {0, 1.0});
    const QString wholeSteps = payments::signature(list);
    payments::chooseRounding(list[1], {0.01, 1.0});
    EXPECT_NE(payments::signature(list), wholeSteps);
    payments::chooseRounding(list[1], {0, std::nullopt});
    EXPECT_EQ(payments::signature(list), loaded);

    // Only the currencies not offered with an id can be added; the search reads code and names.
    const auto available = payments::availableCurrencies(list);
    ASSERT_EQ(available.size(), 1);
    EXPECT_EQ(available[0].currencyCode, "AED");
    list[1].isEnabled = false;
    const auto offered = payments::availableCurrencies(list);
    const std::pair<const char*, QStringList> searches[] = {{"usd", {"USD"}},      {"  ", {"USD", "AED"}},
                                                            {"dirham", {"AED"}},   {"إمارات", {"AED"}},
                                                            {"a", {"USD", "AED"}}, {"zzz", {}}};
    for (const auto& [text, codes] : searches) {
        QStringList found;
        for (const auto& c : payments::filteredCurrencies(offered, QString::fromUtf8(text)))
            found << *c.currencyCode;
        EXPECT_EQ(found, codes) << text;
    }

    // A save sends what is offered now and what was offered at load (then switched off), never the base.
    list[1].isEnabled = false; // offered at load, removed
    list[2].isEnabled = false; // never offered
    const auto sent = payments::currenciesToSend(list, {2});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].currencyCode, "USD");
    EXPECT_FALSE(sent[0].isEnabled.value_or(true));
}

TEST(DisplayCurrencyRules, RoundingLabelsAndTheRoundDownLimit) {
    S::load("en");
    const auto& choices = payments::roundingChoices();
    ASSERT_EQ(choices.size(), 7);
    QStringList three, two;
    for (const auto& choice : choices) {
        three << payments::roundingLabel(choice, 3);
        two << payments::roundingLabel(choice, 2);
    }
    EXPECT_EQ(three, (QStringList{"No rounding", "0.05", "1", ".990", ".900", "100", "1000"}));
    EXPECT_EQ(two, (QStringList{"No rounding", "0.05", "1", ".99", ".90", "100", "1000"}));

    DisplayCurrencySettingEntity dollar = currency(2, "USD");
    dollar.roundUpToNearest = 1;
    EXPECT_EQ(payments::roundDownLimit(dollar), "0.50 USD"); // two decimals when none are given
    dollar.decimalPlaces = 3;
    dollar.roundUpToNearest = 0.05;
    EXPECT_EQ(payments::roundDownLimit(dollar), "0.025 USD");
    // Chosen: "No rounding" for no step or 0, otherwise the step and the ending both.
    dollar.roundUpToNearest = 0;
    EXPECT_TRUE(payments::roundingChosen(choices[0], dollar));
    dollar.roundUpToNearest = 1;
    dollar.roundingOffset = 0.01;
    EXPECT_FALSE(payments::roundingChosen(choices[2], dollar));
    EXPECT_TRUE(payments::roundingChosen(choices[3], dollar));
}

TEST(DisplayCurrencyRules, TheAgeOfAnOwnRate) {
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    const std::pair<std::optional<QString>, std::optional<qint64>> ages[] = {
        {QStringLiteral("2026-11-17T10:00:00Z"), 30},
        {QStringLiteral("2026-11-17T10:00:01Z"), 29},
        {QStringLiteral("2026-11-17T10:00:00"), 30}, // no zone: universal time
        {QStringLiteral("2026-11-17T13:00:00+03:00"), 30},
        {QStringLiteral("2026-12-20T10:00:00Z"), 0}, // in the future
        {QStringLiteral("soon"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt}};
    for (const auto& [at, days] : ages)
        EXPECT_EQ(payments::daysSinceUpdate(at, now), days) << at.value_or("none").toStdString();

    DisplayCurrencySettingEntity own = currency(2, "USD", 1, 0.4, 0.385);
    own.updatedAt = QStringLiteral("2026-11-17T10:00:00Z");
    EXPECT_EQ(payments::staleRateAge(own, now), 30);
    own.updatedAt = QStringLiteral("2026-11-18T10:00:00Z");
    EXPECT_EQ(payments::staleRateAge(own, now), std::nullopt);
    own.updatedAt = QStringLiteral("2026-01-01T10:00:00Z");
    own.manualRatePerBase = 0.5; // far from the market: its warning speaks instead
    EXPECT_EQ(payments::staleRateAge(own, now), std::nullopt);
    own.rateSource = 0;
    own.manualRatePerBase = 0.4;
    EXPECT_EQ(payments::staleRateAge(own, now), std::nullopt);
}

class DisplayCurrenciesTest : public PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        // The store's rial, the dollar offered on its own rate near the market, the pound on an own rate
        // against a market of 0.385, and the dirham and the euro not offered.
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        settings() = {{"baseCurrencyId", 1},
                      {"baseCurrencyCode", "OMR"},
                      {"currencies",
                       {row(1, "OMR", "Omani Rial", "ريال عماني", 3, 1.0, true, true),
                        row(3, "USD", "US Dollar", "دولار أمريكي", 2, 2.6, false, true),
                        row(9, "GBP", "British Pound", "جنيه إسترليني", 2, 0.385, false, true),
                        row(4, "AED", "UAE Dirham", "درهم إماراتي", 2, 9.55, false, false),
                        row(8, "EUR", "Euro", "يورو", 2, 2.4, false, false)}}};
        for (Json& c : settings()["currencies"]) {
            c["updatedAt"] = now;
            c["effectiveRate"] = c["autoRatePerBase"];
            c["previewBaseAmount"] = 10;
            c["previewOfBaseAmount"] = c["autoRatePerBase"].get<double>() * 10;
        }
    }
    static Json row(qint64 id, const char* code, const char* en, const char* ar, int decimals, double market,
                    bool base, bool enabled) {
        return {{"currencyId", id},          {"currencyCode", code},      {"currencyNameEn", en},
                {"currencyNameAr", ar},      {"decimalPlaces", decimals}, {"isBase", base},
                {"isEnabled", enabled},      {"rateSource", 0},           {"manualRatePerBase", nullptr},
                {"autoRatePerBase", market}, {"markupPercent", 0},        {"roundUpToNearest", nullptr},
                {"roundingOffset", nullptr}, {"allowRoundDown", false}};
    }
    Json& settings() { return currencies.settingsOf(AuthRoutes::kDemoMerchantId); }
    Json& stored(qint64 id) {
        for (Json& c : settings()["currencies"])
            if (c["currencyId"] == id) return c;
        return settings();
    }
    DisplayCurrenciesView* openPage() {
        auto* view = open<DisplayCurrenciesView>(QStringLiteral("/settings/display-currencies"));
        EXPECT_TRUE(view);
        if (view) EXPECT_TRUE(waitFor([view] { return !view->loading(); }));
        return view;
    }
    // Opens a card and waits for its editor.
    CurrencyCard* openCard(DisplayCurrenciesView* view, qint64 id) {
        view->toggleExpanded(id);
        CurrencyCard* card = view->card(id);
        EXPECT_TRUE(card && card->opened());
        return card;
    }
    QList<testbackend::RecordedRequest> previews() const {
        return backend.requestsTo(QLatin1String(DisplayCurrencyRoutes::kPreviewPath));
    }
    QList<testbackend::RecordedRequest> saves() const {
        return backend.requestsTo(QLatin1String(DisplayCurrencyRoutes::kSavePath));
    }
    QPushButton* visibleButton(const char* name) const {
        for (auto* button : app->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (button->isVisible()) return button;
        return nullptr;
    }
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, c.toLatin1());
                continue;
            }
            // QTest's own typing takes Latin letters only: an Arabic digit goes as the text of a key.
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    DisplayCurrencyRoutes currencies{backend};
};

TEST_F(DisplayCurrenciesTest, AnUnusualOwnRateIsConfirmedAndTheSetIsSavedAndKept) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    // The store currency, the dollar and the pound; the dirham and the euro wait in the add dialog.
    EXPECT_TRUE(view->card(1) && view->card(3) && view->card(9));
    EXPECT_FALSE(view->card(4) || view->card(8));
    EXPECT_FALSE(view->saveButton()->isVisible());
    EXPECT_EQ(view->card(1)->status()->text(),
              "Your store currency - prices are stored in it, so it is always shown");
    EXPECT_EQ(view->card(3)->status()->text(), "Shown on your store");

    CurrencyCard* pound = openCard(view, 9);
    ASSERT_TRUE(pound);
    QTest::mouseClick(pound->rateSource()->half(1), Qt::LeftButton);
    ASSERT_TRUE(pound->manualRateField()->isVisibleTo(pound));
    typeInto(pound->manualRateField()->input(), "0.5");
    EXPECT_TRUE(pound->rateWarning()->isVisibleTo(pound));
    EXPECT_TRUE(pound->rateWarning()->text().endsWith("This rate is 30% away from today's market rate."));
    EXPECT_FALSE(pound->staleRate()->isVisibleTo(pound));
    typeInto(pound->manualRateField()->input(), "0.6");
    // The dollar is switched off, the dirham never offered.
    CurrencyCard* dollar = view->card(3);
    ASSERT_TRUE(dollar && dollar->removeButton());
    QTest::mouseClick(dollar->removeButton(), Qt::LeftButton);
    QPushButton* yes = nullptr;
    ASSERT_TRUE(waitFor([&] { return (yes = visibleButton("yesButton")) != nullptr; }));
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(waitFor([view] { return !view->card(3); }));
    ASSERT_TRUE(view->saveButton()->isVisible());

    // 0.6 against 0.385 asks first; "Cancel" sends nothing and keeps the button.
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    auto unusual = [this] { return app->findChild<AlertDialog*>("unusualRateDialog"); };
    ASSERT_TRUE(waitFor([&] { return unusual() && unusual()->isVisible(); }));
    EXPECT_EQ(
        unusual()->findChild<QLabel*>("questionText")->text(),
        "You entered 0.6 GBP per 1 OMR, which is 56% away from today's market rate of 0.385. If that is "
        "what you mean, continue.");
    QTest::mouseClick(unusual()->findChild<QPushButton*>("noButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !unusual() || !unusual()->isVisible(); }));
    finishRequests();
    EXPECT_TRUE(saves().isEmpty());
    EXPECT_TRUE(view->saveButton()->isVisible());

    settleEvents();
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return unusual() && unusual()->isVisible(); }));
    QTest::mouseClick(unusual()->findChild<QPushButton*>("yesButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return saves().size() == 1; }));
    ASSERT_TRUE(waitFor([] { return toastText() == "Saved Successfully"; })); // the store sends no message
    const Json body = saves()[0].json();
    EXPECT_EQ(body.dump(), Json({{"Currencies",
                                  {{{"CurrencyId", 3},
                                    {"IsEnabled", false},
                                    {"RateSource", 0},
                                    {"ManualRatePerBase", nullptr},
                                    {"MarkupPercent", 0.0},
                                    {"RoundUpToNearest", nullptr},
                                    {"RoundingOffset", nullptr},
                                    {"AllowRoundDown", false},
                                    {"ConfirmedUnusualRate", false}},
                                   {{"CurrencyId", 9},
                                    {"IsEnabled", true},
                                    {"RateSource", 1},
                                    {"ManualRatePerBase", 0.6},
                                    {"MarkupPercent", 0.0},
                                    {"RoundUpToNearest", nullptr},
                                    {"RoundingOffset", nullptr},
                                    {"AllowRoundDown", false},
                                    {"ConfirmedUnusualRate", true}}}}})
                               .dump());
    // The reload shows the saved set: the dollar gone, the pound on its own rate and closed.
    ASSERT_TRUE(waitFor([view] { return !view->loading() && !view->card(3); }));
    EXPECT_FALSE(view->saveButton()->isVisible());
    EXPECT_TRUE(view->expandedIds().isEmpty());
    EXPECT_EQ(stored(9)["manualRatePerBase"], 0.6);
    EXPECT_EQ(view->card(9)->status()->text(), "Shown on your store");
    EXPECT_TRUE(view->card(9)->alertMark()->isVisibleTo(view->card(9))); // still far from the market
}

// Only a rate the merchant saved can have been set long ago: a currency switched to an own rate on the
// page, just added or offered on the daily rate until now, shows no age, however old its setting is.
// A rate typed with a decimal comma, key by key, is the rate meant, as a fee field reads it.
TEST_F(DisplayCurrenciesTest, AnOwnRateTypedWithADecimalCommaKeepsItsComma) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    CurrencyCard* pound = openCard(view, 9);
    ASSERT_TRUE(pound);
    QTest::mouseClick(pound->rateSource()->half(1), Qt::LeftButton);
    for (const QString& typed : {QStringLiteral("0,5"), QStringLiteral("٠٫٥")}) {
        typeInto(pound->manualRateField()->input(), typed);
        EXPECT_EQ(pound->manualRateField()->text(), typed);
        ASSERT_TRUE(view->setting(9));
        EXPECT_EQ(view->setting(9)->manualRatePerBase, 0.5) << typed.toStdString();
    }
}

TEST_F(DisplayCurrenciesTest, OnlyASavedOwnRateIsSaidToBeOld) {
    const QString longAgo = QDateTime::currentDateTimeUtc().addDays(-40).toString(Qt::ISODate);
    stored(9)["rateSource"] = 1;
    stored(9)["manualRatePerBase"] = 0.39;
    for (const qint64 id : {3, 4, 9})
        stored(id)["updatedAt"] = longAgo;
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->addCurrency(4);
    const struct {
        qint64 id;
        bool noticed;
    } cases[] = {{9, true}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        CurrencyCard* card = view->card(c.id);
        ASSERT_TRUE(card) << c.id;
        if (!card->opened()) openCard(view, c.id);
        view->chooseRateSource(c.id, 1);
        typeInto(card->manualRateField()->input(), c.id == 4 ? "9.5" : c.id == 3 ? "2.6" : "0.39");
        EXPECT_EQ(card->staleRate()->isVisibleTo(card), c.noticed) << c.id;
    }
    EXPECT_EQ(view->card(9)->staleRate()->text(),
              "You set this rate 40 days ago. Check it still matches the market.");
}

TEST_F(DisplayCurrenciesTest, OnePreviewForThePageAndOnlyTheNewestAnswerCounts) {
    ScopedClockScale fast(0.05);
    auto* view = openPage();
    ASSERT_TRUE(view);
    CurrencyCard* pound = openCard(view, 9);
    QTest::mouseClick(pound->rateSource()->half(1), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return previews().size() == 1; })); // the switch asks at once
    finishRequests();
    backend.clearRequests();

    // Fast typing asks once, after a pause: nothing while the keys come, one ask after the last, and
    // nothing more once the pause has passed again. (How long the pause lasts is no test's to race.)
    typeInto(pound->manualRateField()->input(), "0.4123");
    EXPECT_TRUE(view->previewPending());
    EXPECT_TRUE(previews().isEmpty());
    ASSERT_TRUE(waitFor([this] { return previews().size() == 1; }));
    passProgramTime(450);
    finishRequests();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0].json()["ManualRatePerBase"], 0.412); // the field keeps three decimals
    EXPECT_TRUE(previews()[0].json()["PreviewAmount"].is_null());

    // The answer to typing that the rate source switch overtook is dropped.
    backend.clearRequests();
    currencies.previewGate = std::make_shared<testbackend::AnswerGate>();
    typeInto(pound->manualRateField()->input(), "0.39");
    passProgramTime(450);
    ASSERT_TRUE(waitFor([this] { return currencies.previewGate->waiting() == 1; }));
    auto held = currencies.previewGate;
    currencies.previewGate.reset();
    QTest::mouseClick(pound->rateSource()->half(0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return previews().size() == 2; }));
    ASSERT_TRUE(waitFor([view] { return view->previewingIds().isEmpty(); }));
    const double automatic = view->setting(9)->effectiveRate.value_or(0);
    EXPECT_NEAR(automatic, 0.385, 1e-9);
    held->release();
    finishRequests();
    EXPECT_NEAR(view->setting(9)->effectiveRate.value_or(0), automatic, 1e-9);

    // An edit of another currency within the pause sends only that currency's preview.
    backend.clearRequests();
    CurrencyCard* dollar = openCard(view, 3);
    QTest::mouseClick(pound->rateSource()->half(1), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return previews().size() == 1; }));
    finishRequests();
    backend.clearRequests();
    typeInto(pound->manualRateField()->input(), "0.4");
    typeInto(dollar->markupField()->input(), "2");
    ASSERT_TRUE(waitFor([this] { return previews().size() == 1; }));
    passProgramTime(450);
    finishRequests();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0].json()["CurrencyId"], 3);
    EXPECT_EQ(previews()[0].json()["MarkupPercent"], 2.0);
}

TEST_F(DisplayCurrenciesTest, AFailedPreviewLeavesTheCurrencyUnpriced) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    CurrencyCard* dollar = openCard(view, 3);
    EXPECT_TRUE(dollar->previewBand()->isVisibleTo(dollar));
    EXPECT_EQ(l10n::withoutIsolates(dollar->previewPrice()->text()), "26 USD");
    backend.setAnswer(QStringLiteral("POST"), QLatin1String(DisplayCurrencyRoutes::kPreviewPath),
                      testbackend::Answer::envelope(nullptr, false, QStringLiteral("No rate today")));
    QTest::mouseClick(dollar->roundingChips()[2], Qt::LeftButton); // the step of 1 asks at once
    EXPECT_TRUE(dollar->roundDownSwitch()->isVisibleTo(dollar));
    EXPECT_TRUE(l10n::withoutIsolates(dollar->roundDownHint()->text())
                    .endsWith("A price can end up at most 0.50 USD lower."));
    ASSERT_TRUE(waitFor([view] { return view->previewingIds().isEmpty(); }));
    EXPECT_FALSE(dollar->previewBand()->isVisibleTo(dollar));
    EXPECT_TRUE(dollar->priceabilityLine()->isVisibleTo(dollar));
    EXPECT_TRUE(dollar->priceabilityLine()->text().startsWith("We do not have a usable exchange rate"));
    view->toggleExpanded(3);
    EXPECT_TRUE(dollar->alertMark()->isVisibleTo(dollar));
    EXPECT_TRUE(toastText().isEmpty()); // the preview reports nothing itself
}

// Enter in the add dialog's search takes the currency found; with none found it adds nothing. Each
// found row keeps its code apart from its name.
TEST_F(DisplayCurrenciesTest, EnterInTheAddSearchTakesTheCurrencyFound) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    AlertDialog* dialog = view->openAddCurrency();
    ASSERT_TRUE(dialog);
    auto* search = dialog->findChild<CustomTextField*>("currencySearch");
    ASSERT_TRUE(search);
    QTest::keyClicks(search->input(), "usd");
    QTest::keyClick(search->input(), Qt::Key_Return);
    EXPECT_EQ(view->addDialog(), dialog);
    search->input()->clear();
    QTest::keyClicks(search->input(), "aed");
    QPushButton* row = dialog->findChild<QPushButton*>("currencyRow");
    ASSERT_TRUE(row);
    QList<QLabel*> texts;
    for (QLabel* label : row->findChildren<QLabel*>())
        if (label->text() == u"AED" || label->text().contains(u"Dirham")) texts.append(label);
    ASSERT_EQ(texts.size(), 2);
    // Laid out once the dialog shows (until then every label stands at its parent's corner).
    EXPECT_TRUE(waitFor([&] { return row->isVisible() && texts[0]->geometry() != texts[1]->geometry(); }));
    const QRect first = texts[0]->geometry(), second = texts[1]->geometry();
    EXPECT_GE(std::max(first.left(), second.left()) - std::min(first.right(), second.right()), 4);
    QTest::keyClick(search->input(), Qt::Key_Return);
    ASSERT_TRUE(view->card(4));
    EXPECT_TRUE(view->card(4)->opened());
}

TEST_F(DisplayCurrenciesTest, AddingAndRemovingBeforeASaveLeavesNothingToSave) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    AlertDialog* dialog = view->openAddCurrency();
    ASSERT_TRUE(dialog);
    auto rows = [dialog] { return dialog->findChildren<QPushButton*>("currencyRow"); };
    EXPECT_EQ(rows().size(), 2);
    // The dialog is as high as its rows: nothing has to be scrolled to see them.
    QScrollArea* area = dialog->scrollArea();
    ASSERT_TRUE(area && area->widget());
    EXPECT_TRUE(
        waitFor([area] { return area->viewport()->height() >= area->widget()->sizeHint().height(); }));
    auto* search = dialog->findChild<CustomTextField*>("currencySearch");
    ASSERT_TRUE(search);
    QTest::keyClicks(search->input(), "usd");
    EXPECT_TRUE(rows().isEmpty()); // the dollar is offered already
    EXPECT_TRUE(dialog->findChild<QLabel*>("noResults"));
    search->input()->clear();
    QTest::keyClicks(search->input(), "aed");
    ASSERT_EQ(rows().size(), 1);
    QTest::mouseClick(rows()[0], Qt::LeftButton);
    ASSERT_TRUE(view->card(4));
    EXPECT_TRUE(view->card(4)->opened());
    EXPECT_EQ(view->card(4)->status()->text(), "Will appear on your store when you save");
    EXPECT_TRUE(view->saveButton()->isVisible());
    QCoro::connect(view->removeCurrency(4), view, [] {});
    QPushButton* yes = nullptr;
    ASSERT_TRUE(waitFor([&] { return (yes = visibleButton("yesButton")) != nullptr; }));
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(waitFor([view] { return !view->card(4); }));
    EXPECT_FALSE(view->saveButton()->isVisible());
}

// The reload after a save fails: the page shows no currency, and nothing is left to save or to ask about.
TEST_F(DisplayCurrenciesTest, AFailedReloadAfterASaveLeavesNothingToSave) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->addCurrency(4);
    ASSERT_TRUE(view->saveButton()->isVisible());
    backend.once(QStringLiteral("GET"), QLatin1String(DisplayCurrencyRoutes::kSettingsPath),
                 testbackend::Answer::withStatus(500));
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    const auto loads = [this] {
        return backend.requestsTo(QLatin1String(DisplayCurrencyRoutes::kSettingsPath)).size();
    };
    ASSERT_TRUE(waitFor([&] { return saves().size() == 1 && loads() == 2 && !view->loading(); }));
    EXPECT_TRUE(view->emptyText()->isVisible());
    EXPECT_FALSE(view->card(1));
    EXPECT_FALSE(view->hasChanges());
    EXPECT_FALSE(view->saveButton()->isVisible());
}

// A currency added and not saved is typed work: a menu entry asks once, "No" keeps the page with it.
TEST_F(DisplayCurrenciesTest, AnUnsavedChangeAsksBeforeAMenuEntryLeaves) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->hasChanges());
    view->addCurrency(4);
    ASSERT_TRUE(view->hasChanges());
    ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), QStringLiteral("/orders")));
    EXPECT_TRUE(view->card(4));
}

TEST_F(DisplayCurrenciesTest, NoCurrenciesShowOnlyTheEmptyText) {
    settings()["currencies"] = Json::array();
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->emptyText()->isVisible());
    EXPECT_EQ(view->emptyText()->text(), "No currencies are available to offer yet.");
    EXPECT_FALSE(view->addButton()->isVisible());
    EXPECT_FALSE(view->saveButton()->isVisible());
}

TEST_F(DisplayCurrenciesTest, AViewOnlyMemberChangesNothing) {
    signInAsMember({{QStringLiteral("ecommerce.payment_gateways"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->addButton()->isEnabled());
    EXPECT_EQ(view->addButton()->toolTip(), S::current().PERMISSION_denied());
    CurrencyCard* pound = openCard(view, 9); // a card still opens to be read
    ASSERT_TRUE(pound);
    EXPECT_FALSE(static_cast<ActionButton*>(pound->removeButton())->isActive());
    EXPECT_FALSE(pound->rateSource()->half(1)->isEnabled());
    EXPECT_TRUE(pound->markupField()->input()->isReadOnly());
    EXPECT_FALSE(pound->roundingChips()[1]->isEnabled());
    view->chooseRateSource(9, 1);
    EXPECT_EQ(view->setting(9)->rateSource, 0);
    EXPECT_FALSE(view->saveButton()->isVisible());

    // The store refuses a view-only member's save.
    backend.addViewOnlyMember(QStringLiteral("viewer@velmora.test"));
    testbackend::RecordedRequest request;
    request.headers.append(
        {"Authorization", "Bearer " + AuthRoutes::makeJwt({{"sub", "viewer@velmora.test"}}).toUtf8()});
    request.body = R"({"Currencies": []})";
    const auto answer =
        backend.handler(QStringLiteral("POST"), QLatin1String(DisplayCurrencyRoutes::kSavePath))(request);
    EXPECT_EQ(Json::parse(answer.body.toStdString())["errorCode"], 1403);
}

// Each half of the rate switch draws its icon and its label side by side in its middle, in both
// directions.
TEST_F(DisplayCurrenciesTest, EachHalfOfTheRateSwitchKeepsItsIconAndLabelTogetherInTheMiddle) {
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto* view = openPage();
        ASSERT_TRUE(view);
        CurrencyCard* dollar = openCard(view, 3);
        ASSERT_TRUE(dollar);
        test::settleEvents();
        for (const qint64 source : {0, 1}) {
            QAbstractButton* half = dollar->rateSource()->half(source);
            const QImage picture = half->grab().toImage();
            const QRgb ground = picture.pixel(0, 0);
            int first = picture.width();
            int last = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != ground) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            ASSERT_GE(last, first) << arabic << source;
            // The drawn span's middle is the half's: nothing is pushed to one end.
            EXPECT_NEAR((first + last) / 2.0, (picture.width() - 1) / 2.0, 3)
                << (arabic ? "ar" : "en") << " half " << source << " spans " << first << "-" << last;
        }
    }
}

TEST_F(DisplayCurrenciesTest, ThePageSpeaksTheInterfaceLanguage) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    CurrencyCard* pound = openCard(view, 9);
    QTest::mouseClick(pound->rateSource()->half(1), Qt::LeftButton);
    finishRequests();
    expectNoStaleTexts(view);
    expectNoLatinText(view, {"OMR", "GBP", "USD"});
}

} // namespace
} // namespace velmora::test
