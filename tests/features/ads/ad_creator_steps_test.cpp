#include "ads_fixture.h"

#include "core/clock.h"
#include "net/requests_underway.h"
#include "ui/button_look.h"

#include <QCheckBox>
#include <QTextLayout>

namespace velmora::test {
namespace {

class AdCreatorStepsTest : public AdCreatorTest {
protected:
    ads::AdCreatorView* openOnStep(int step) {
        auto* view = openCreator();
        if (view) view->goTo(step);
        return view;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> searches() const {
        return backend.requestsTo(QLatin1String(testbackend::AdRoutes::kSearchPath));
    }
};

// The footer's next button reads the next step's name whole at 1400 wide, in English where its arrow
// stands after the words and a step name holds an "&".
TEST_F(AdCreatorStepsTest, TheNextButtonNamesTheNextStepWhole) {
    app->resize(1400, 900);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    for (int step = 0; step < ads::kAdSteps - 1; ++step) {
        view->goTo(step);
        const QString expected = QStringLiteral("Next: ") + ads::adStepNames().value(step + 1);
        QPushButton* next = nullptr;
        ASSERT_TRUE(waitFor([&] {
            next = named<QPushButton>(view, "adNext");
            return next && next->isVisible() && shownButtonText(next->text()) == expected;
        })) << step;
        EXPECT_EQ(shownButtonLabel(next), expected);
        EXPECT_GE(next->width(), next->fontMetrics().horizontalAdvance(expected) + next->iconSize().width());
    }
}

TEST_F(AdCreatorStepsTest, ThePlaceSearchWaitsForTwoCharactersAndAPause) {
    ScopedClockScale fast(0.2);
    auto* view = openOnStep(2);
    ASSERT_TRUE(view);
    auto* box = named<QLineEdit>(view, "adPlaceSearch");
    ASSERT_TRUE(box);
    QTest::keyClicks(box, QStringLiteral("M"));
    passProgramTime(800);
    finishRequests();
    EXPECT_TRUE(searches().isEmpty());
    QTest::keyClicks(box, QStringLiteral("u"));
    const qint64 typed = Clock::nowMs();
    ASSERT_TRUE(waitFor([&] { return named<QWidget>(view, "adPlaceResults") != nullptr; }));
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(searches().first().query, "q=Mu");
    EXPECT_GE(Clock::nowMs() - typed, 390);
    // Eight places hold "Mu"; six show.
    EXPECT_EQ(named<QWidget>(view, "adPlaceResults")->findChildren<QPushButton*>().size(), 6);
    named<QWidget>(view, "adPlaceResults")->findChildren<QPushButton*>().first()->click();
    ASSERT_EQ(view->state().locations.size(), 1);
    EXPECT_TRUE(view->state().locationSearch.isEmpty());
    EXPECT_FALSE(named<QWidget>(view, "adPlaceResults"));
    expectNoStaleTexts(view);
    expectNoLatinText(view, adsLatinNames());
}

TEST_F(AdCreatorStepsTest, ThePlacesFoundComeNextInTheTabOrderAndEnterAddsOne) {
    ScopedClockScale fast(0.2);
    auto* view = openOnStep(2);
    ASSERT_TRUE(view);
    app->activateWindow();
    QApplication::setActiveWindow(view->window());
    view->searchPlaces(QStringLiteral("Soha"));
    ASSERT_TRUE(waitFor([&] {
        auto* results = named<QWidget>(view, "adPlaceResults");
        return results && results->isVisible();
    }));
    auto* filter = named<QWidget>(view, "adCountryFilter");
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    ASSERT_TRUE(focused->parentWidget());
    EXPECT_EQ(focused->parentWidget()->objectName(), "adPlaceResults");
    QTest::keyClick(focused, Qt::Key_Return);
    ASSERT_EQ(view->state().locations.size(), 1);
    EXPECT_EQ(view->state().locations.first().name, "Sohar");
}

TEST_F(AdCreatorStepsTest, OnlyTheNewestSearchApplies) {
    // Two searches of one text under two filters: the first answer comes last and is dropped.
    ScopedClockScale fast(0.2);
    auto* view = openOnStep(2);
    ASSERT_TRUE(view);
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.once(QStringLiteral("GET"), QLatin1String(testbackend::AdRoutes::kSearchPath), [&] {
        testbackend::Answer late = testbackend::Answer::envelope(
            Json::array({Json{{"type", "city"}, {"key", "9"}, {"name", "Musandam"}, {"countryCode", "OM"}}}));
        late.gate = gate;
        return late;
    }());
    view->searchPlaces(QStringLiteral("Mu"));
    ASSERT_TRUE(waitFor([&] { return searches().size() == 1; }));
    view->setSearchCountry(QStringLiteral("SA"));
    ASSERT_TRUE(waitFor([&] { return searches().size() == 2; }));
    ASSERT_TRUE(waitFor([] { return net::requestsUnderway() == 1; })); // the newer search has its answer
    gate->release();
    finishRequests();
    EXPECT_TRUE(
        view->state().locationResults.isEmpty()); // no Saudi place holds "Mu"; Musandam's answer is old
}

TEST_F(AdCreatorStepsTest, PlacementsTickStatusWithStoriesAndRefuseNone) {
    auto* view = openOnStep(2);
    ASSERT_TRUE(view);
    view->addLocation(AdLocationEntity::fromJson(Json{{"type", "country"}, {"key", "OM"}, {"name", "Oman"}}));
    EXPECT_FALSE(named<QWidget>(view, "adQuickOman")); // a chosen country leaves the quick adds
    view->setAutoPlacements(false);
    for (const char* code : {"facebook", "instagram", "instagram_story", "whatsapp_status"}) {
        auto* box = named<QCheckBox>(view, qPrintable(QStringLiteral("adPlacement_") + QLatin1String(code)));
        ASSERT_TRUE(box) << code;
        if (box->isChecked()) box->click();
    }
    EXPECT_TRUE(view->state().placements.isEmpty());
    named<QCheckBox>(view, "adPlacement_whatsapp_status")->click();
    EXPECT_TRUE(named<QCheckBox>(view, "adPlacement_instagram_story")->isChecked());
    named<QCheckBox>(view, "adPlacement_instagram_story")->click();
    EXPECT_FALSE(named<QCheckBox>(view, "adPlacement_whatsapp_status")->isChecked());
    click(view, "adNext");
    EXPECT_EQ(toastMessage(), "Choose at least one place for the ad.");
    EXPECT_EQ(view->state().step, 2);
    expectNoStaleTexts(view, {QStringLiteral("Facebook")}); // the name Meta gives it in both languages
    expectNoLatinText(view, adsLatinNames());
}

TEST_F(AdCreatorStepsTest, TheEstimateBarSaysWhetherTheAudienceIsLargeEnough) {
    ScopedClockScale fast(0.1);
    auto* view = openOnStep(2);
    ASSERT_TRUE(view);
    struct Case {
        qint64 upper;
        const char* badge;
    };
    const Case cases[] = {{49999, "Narrow — chats may cost more"}, {50000, "Good size"}};
    for (const Case& c : cases) {
        backend.once(QStringLiteral("POST"), QLatin1String(testbackend::AdRoutes::kEstimatePath),
                     testbackend::Answer::envelope(Json{{"lower", 30000}, {"upper", c.upper}}));
        view->addLocation(AdLocationEntity::fromJson(
            Json{{"type", "city"}, {"key", QString::number(c.upper).toStdString()}, {"name", "Muscat"}}));
        ASSERT_TRUE(
            waitFor([&] { return view->state().estimate && view->state().estimate->upper == c.upper; }));
        ASSERT_TRUE(named<QLabel>(view, "adEstimateBadge"));
        EXPECT_EQ(named<QLabel>(view, "adEstimateBadge")->text(), c.badge);
    }
}

// Read from the right on an Arabic page, each end of the audience range is its number, then "مليون":
// under the places and on the budget step.
TEST_F(AdCreatorStepsTest, AnArabicAudienceRangeReadsEachNumberBeforeItsWord) {
    ScopedClockScale fast(0.1);
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto* view = openOnStep(2);
    ASSERT_TRUE(view);
    backend.once(QStringLiteral("POST"), QLatin1String(testbackend::AdRoutes::kEstimatePath),
                 testbackend::Answer::envelope(Json{{"lower", 1900000}, {"upper", 2400000}}));
    view->addLocation(AdLocationEntity::fromJson(Json{{"type", "country"}, {"key", "OM"}, {"name", "عُمان"}}));
    ASSERT_TRUE(waitFor([&] { return view->state().estimate && view->state().estimate->upper; }));
    for (const auto& [step, name] : {std::pair{2, "adEstimateFigure"}, std::pair{3, "adReach"}}) {
        view->goTo(step);
        QLabel* label = nullptr;
        ASSERT_TRUE(waitFor([&] { return (label = named<QLabel>(view, name)) != nullptr; })) << name;
        const QString line = label->text();
        QTextLayout layout(line, label->font());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine laid = layout.createLine();
        laid.setLineWidth(4000);
        layout.endLayout();
        const auto at = [&](const QString& part, qsizetype from = 0) {
            const qsizetype start = line.indexOf(part, from);
            EXPECT_GE(start, 0) << qPrintable(part) << " in " << qPrintable(line);
            // Between its own letters: a place at the edge of a run of another direction is that run's.
            qreal sum = 0;
            for (qsizetype i = start + 1; i < start + part.size(); ++i)
                sum += laid.cursorToX(int(i));
            return sum / qreal(part.size() - 1);
        };
        const QString word = QStringLiteral("مليون");
        const qsizetype secondWord = line.indexOf(word, line.indexOf(word) + 1);
        ASSERT_GT(secondWord, 0) << qPrintable(line);
        const qreal low = at(QStringLiteral("1.9")), high = at(QStringLiteral("2.4"));
        EXPECT_GT(low, at(word)) << qPrintable(line);
        EXPECT_GT(at(word), high) << qPrintable(line);
        EXPECT_GT(high, at(word, secondWord)) << qPrintable(line);
    }
}

TEST_F(AdCreatorStepsTest, TheInstructionsWriterSendsTheAdsWordsInItsLanguage) {
    auto* view = openOnStep(1);
    ASSERT_TRUE(view);
    ads::AdCreatorState& state = const_cast<ads::AdCreatorState&>(view->state());
    state.primaryText = QStringLiteral("Royal oud عود");
    state.headline = QStringLiteral(" Eid ");
    state.greeting = QStringLiteral("Welcome");
    state.questions = {QStringLiteral("Price?"), QString()};
    state.imageUrl = base() + QStringLiteral("/a.png");
    QCoro::waitFor(view->writeInstructions());
    ASSERT_EQ(backend.requestsTo(QLatin1String(testbackend::AdRoutes::kReadPicturePath)).size(), 1);
    const auto writes = backend.requestsTo(QLatin1String(testbackend::AdRoutes::kInstructionsPath));
    ASSERT_EQ(writes.size(), 1);
    const Json body = writes.first().json();
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"PageId", "Headline", "PrimaryText", "Greeting", "Questions", "Language",
                                 "PictureNotes"}));
    EXPECT_EQ(body["Headline"], "Eid");
    EXPECT_EQ(body["Questions"], Json::array({"Price?"}));
    EXPECT_EQ(body["Language"], "ar");
    EXPECT_TRUE(body["PictureNotes"].is_string());
    EXPECT_TRUE(view->state().aiInstructions.startsWith(QStringLiteral("رحّب")));

    // The picture is read once for the life of the page; a text without Arabic letters writes in English.
    state.primaryText = QStringLiteral("Royal oud");
    QCoro::waitFor(view->writeInstructions());
    EXPECT_EQ(backend.requestsTo(QLatin1String(testbackend::AdRoutes::kReadPicturePath)).size(), 1);
    EXPECT_EQ(
        backend.requestsTo(QLatin1String(testbackend::AdRoutes::kInstructionsPath)).last().json()["Language"],
        "en");
}

TEST_F(AdCreatorStepsTest, QuickQuestionsNeedAGreeting) {
    auto* view = openOnStep(1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state().questions.size(), 2);
    click(view, "adAddQuestion");
    click(view, "adAddQuestion");
    click(view, "adAddQuestion");
    EXPECT_EQ(view->state().questions.size(), 5);
    EXPECT_FALSE(named<QWidget>(view, "adAddQuestion"));
    type(view, "adQuestion1", QStringLiteral("Price?"));
    click(view, "adNext");
    EXPECT_EQ(toastMessage(), "Write the greeting that comes before the quick questions.");
    type(view, "adGreeting", QStringLiteral("Welcome"));
    click(view, "adNext");
    EXPECT_EQ(view->state().step, 2);
}

} // namespace
} // namespace velmora::test
