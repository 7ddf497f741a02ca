#include "ads_fixture.h"

#include "core/clock.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

class AdCopyWriterTest : public AdCreatorTest {
protected:
    [[nodiscard]] QList<testbackend::RecordedRequest> copyCalls() const {
        return backend.requestsTo(QLatin1String(testbackend::AdRoutes::kCopyPath));
    }
    static QStringList chipTexts(QWidget* view, const char* name) {
        QStringList texts;
        for (QWidget* chip : view->findChildren<QWidget*>(QLatin1String(name)))
            for (auto* label : chip->findChildren<QLabel*>())
                if (!label->text().isEmpty()) texts << label->text();
        return texts;
    }
    static ads::AdCreatorState& state(ads::AdCreatorView* view) {
        return const_cast<ads::AdCreatorState&>(view->state());
    }
};

TEST_F(AdCopyWriterTest, ABriefWritesThreeVersionsEachSeeingTheOnesBefore) {
    auto* view = openCreator();
    ASSERT_TRUE(view);
    type(view, "adBrief", QStringLiteral("Oud for Eid"));
    named<ads::AdSegments>(view, "adWriteLanguage")->button(QStringLiteral("en"))->click();
    click(view, "adWrite");
    ASSERT_TRUE(waitFor([&] { return !view->state().writing; }));
    const auto calls = copyCalls();
    ASSERT_EQ(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Json body = calls[i].json();
        EXPECT_EQ(body["Version"], i + 1);
        EXPECT_EQ(body["Previous"].size(), std::size_t(i));
        EXPECT_EQ(body["Idea"], "Oud for Eid");
        EXPECT_EQ(body["Language"], "en");
        EXPECT_TRUE(body["PictureNotes"].is_null());
    }
    EXPECT_EQ(calls[2].json()["Previous"][1]["Headline"], "Gift Oud Royale this Eid");
    EXPECT_TRUE(backend.requestsTo(QLatin1String(testbackend::AdRoutes::kReadPicturePath)).isEmpty());
    ASSERT_TRUE(named<QWidget>(view, "adVersion3"));
    EXPECT_EQ(named<QPushButton>(view, "adWrite")->text(), "Write again");
    // The brief and the language are the writer's own: no draft save follows them.
    EXPECT_FALSE(view->state().dirty);

    click(view, "adVersion2");
    EXPECT_EQ(view->state().chosenCopy, 1);
    EXPECT_EQ(view->state().headline, "Gift Oud Royale this Eid");
    EXPECT_EQ(view->state().greeting, "Welcome! Which scent do you like?");
    EXPECT_EQ(view->state().questions, (QStringList{"What is the price?", "Do you deliver today?"}));
    EXPECT_TRUE(view->state().dirty);
    EXPECT_EQ(named<ads::AdField>(view, "adHeadline")->text(), "Gift Oud Royale this Eid");
    // The chosen copy shows from its start: a field narrower than its text is not scrolled to the end.
    EXPECT_EQ(named<ads::AdField>(view, "adHeadline")->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(named<QWidget>(view, "adVersion2")->findChild<QLabel*>("adVersionUse")->text(), "✓ In use");

    // Testing the others runs versions 1 and 3 beside it.
    auto* test = named<QWidget>(view, "adTestVersions");
    ASSERT_TRUE(test);
    test->findChild<QCheckBox*>()->click();
    ASSERT_EQ(view->state().versions.size(), 2);
    EXPECT_EQ(view->state().versions[1].headline, "Eid's finest oud, wrapped");
    EXPECT_TRUE(named<QWidget>(view, "adAlsoRunning"));
    expectNoStaleTexts(view);
    QSet<QString> written = adsLatinNames(); // and what the demo's writer wrote
    written << QStringLiteral("Oud Royale for Eid Gift this Eid's finest oud, wrapped")
            << QStringLiteral("Royal oud, wrapped as a gift. Order on WhatsApp and get it today.");
    expectNoLatinText(view, written);
}

TEST_F(AdCopyWriterTest, AnEmptyAnswerEndsTheWriteWithTheVersionsSoFar) {
    routes.copyRunsOut = true;
    auto* view = openCreator();
    ASSERT_TRUE(view);
    // Without a brief, picture or occasion there is nothing to write from.
    click(view, "adWrite");
    EXPECT_EQ(toastMessage(),
              "Write one sentence about what you want to advertise, or choose a picture first.");
    EXPECT_TRUE(copyCalls().isEmpty());

    view->toggleOccasion(QStringLiteral("national_day")); // an occasion alone is enough
    click(view, "adWrite");
    ASSERT_TRUE(waitFor([&] { return !view->state().writing; }));
    EXPECT_EQ(copyCalls().size(), 2);
    EXPECT_EQ(copyCalls().first().json()["Occasion"], "national_day");
    EXPECT_EQ(view->state().copies.size(), 1);
    EXPECT_TRUE(named<QWidget>(view, "adVersion1"));
    EXPECT_FALSE(named<QWidget>(view, "adVersion2"));
    EXPECT_FALSE(named<QWidget>(view, "adSlotWaiting"));
    EXPECT_FALSE(named<QWidget>(view, "adTestVersions")); // one copy: nothing to test against
}

TEST_F(AdCopyWriterTest, ASecondWriteLeavesOnlyItsOwnVersions) {
    auto* view = openCreator();
    ASSERT_TRUE(view);
    state(view).aiBrief = QStringLiteral("first");
    routes.delays.insert(QLatin1String(testbackend::AdRoutes::kCopyPath), 300);
    QCoro::connect(view->writeCopy(), view, [] {});
    ASSERT_TRUE(waitFor([&] { return copyCalls().size() == 1; }));
    // The first run's answer is still on its way when the merchant writes again.
    state(view).aiBrief = QStringLiteral("second");
    routes.delays.insert(QLatin1String(testbackend::AdRoutes::kCopyPath), 0);
    QCoro::waitFor(view->writeCopy());
    finishRequests(); // the first run's late answer arrives and is dropped
    ASSERT_EQ(view->state().copies.size(), 3);
    QStringList ideas;
    for (const auto& call : copyCalls())
        ideas << toQString(call.json()["Idea"].get<std::string>());
    EXPECT_EQ(ideas, (QStringList{"first", "second", "second", "second"}));
    EXPECT_FALSE(view->state().writing);
}

TEST_F(AdCopyWriterTest, TheProgressNamesEachVersionsLanguage) {
    auto* view = openCreator();
    ASSERT_TRUE(view);
    state(view).aiBrief = QStringLiteral("Oud");
    routes.delays.insert(QLatin1String(testbackend::AdRoutes::kCopyPath), 200);
    QCoro::connect(view->writeCopy(), view, [] {});
    ASSERT_TRUE(waitFor([&] { return view->state().writing; }));
    EXPECT_EQ(named<QLabel>(view, "adProgressText")->text(),
              "Velmora AI is writing version 1 of 3 · English…");
    EXPECT_EQ(chipTexts(view, "adStepCurrent"), QStringList{"Version 1 · English"});
    EXPECT_EQ(chipTexts(view, "adStepWaiting"), (QStringList{"Version 2 · العربية", "Version 3"}));
    EXPECT_TRUE(named<QWidget>(view, "adSlotWriting"));
    EXPECT_FALSE(named<QPushButton>(view, "adWrite")->isEnabled());
    // Version 3 says its language once it is written.
    ASSERT_TRUE(waitFor([&] { return view->state().copies.size() == 2; }));
    EXPECT_EQ(chipTexts(view, "adStepDone"), (QStringList{"Version 1 · English", "Version 2 · العربية"}));
    EXPECT_EQ(chipTexts(view, "adStepCurrent"), QStringList{"Version 3"});
    // A version already written can be used while the next one is written.
    click(view, "adVersion1");
    EXPECT_EQ(view->state().chosenCopy, 0);
    ASSERT_TRUE(waitFor([&] { return !view->state().writing; }));
    EXPECT_EQ(chipTexts(view, "adStepDone"), QStringList());
}

TEST_F(AdCopyWriterTest, ACarouselIsWrittenFromItsCardsPictures) {
    auto* view = openCreator();
    ASSERT_TRUE(view);
    named<ads::AdSegments>(view, "adFormat")->button(QStringLiteral("carousel"))->click();
    state(view).cards.removeLast();
    click(view, "adWrite");
    EXPECT_EQ(toastMessage(), "Add at least 2 cards first.");
    state(view).cards = {ads::AdCardDraft{base() + QStringLiteral("/1.png"), {}, {}}, ads::AdCardDraft{},
                         ads::AdCardDraft{base() + QStringLiteral("/3.png"), {}, {}}};
    QCoro::waitFor(view->writeCarousel());
    EXPECT_EQ(backend.requestsTo(QLatin1String(testbackend::AdRoutes::kReadPicturePath)).size(), 2);
    const auto calls = backend.requestsTo(QLatin1String(testbackend::AdRoutes::kCarouselPath));
    ASSERT_EQ(calls.size(), 1);
    const Json notes = calls.first().json()["CardNotes"];
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_TRUE(notes[0].is_string());
    EXPECT_TRUE(notes[1].is_null());
    EXPECT_EQ(toastMessage(), "Velmora AI filled in the words — edit anything you like.");
    EXPECT_EQ(view->state().cards[2].headline, "Scent 3");
    EXPECT_EQ(view->state().primaryText, "Pick your Eid scent from our collection.");
    EXPECT_TRUE(view->state().copies.isEmpty());
    // The cards' pictures are read once for the page's life.
    QCoro::waitFor(view->writeCarousel());
    EXPECT_EQ(backend.requestsTo(QLatin1String(testbackend::AdRoutes::kReadPicturePath)).size(), 2);
}

} // namespace
} // namespace velmora::test
