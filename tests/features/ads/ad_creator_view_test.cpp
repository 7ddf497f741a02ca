#include "ads_fixture.h"

#include "core/clock.h"
#include "ui/fit_text_label.h"
#include "ui/title_widget.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

TEST_F(AdCreatorTest, WithoutAnAdAccountOrOnACreatedAdTheCreatorExplains) {
    const Json connected = routes.connection;
    routes.connection = Json{{"connected", false}};
    auto* view = openCreator();
    ASSERT_TRUE(view);
    EXPECT_EQ(named<QLabel>(view, "adLoadError")->text(), "Connect your ad account first, on the Ads page.");
    EXPECT_EQ(named<QPushButton>(view, "adBackToAds")->text(), "Back to Ads");
    EXPECT_FALSE(named<QWidget>(view, "adFooter"));
    expectNoStaleTexts(view);
    expectNoLatinText(view, adsLatinNames());

    routes.connection = connected;
    view = openCreator(QStringLiteral("/whatsapp/ads/draft/%1").arg(testbackend::AdRoutes::kActiveId));
    ASSERT_TRUE(view);
    EXPECT_EQ(named<QLabel>(view, "adLoadError")->text(),
              "This ad was already created. Manage it from the Ads page.");
    EXPECT_TRUE(saves().isEmpty());
}

TEST_F(AdCreatorTest, EditsWithinThreeSecondsSaveOnceThreeSecondsAfterTheLast) {
    ScopedClockScale fast(0.2);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    QList<qint64> savedAt;
    QObject watch;
    QObject::connect(&backend, &testbackend::TestBackend::requestReceived, &watch,
                     [&](const testbackend::RecordedRequest& r) {
                         if (r.path == QLatin1String(testbackend::AdRoutes::kSaveDraftPath))
                             savedAt << Clock::nowMs();
                     });
    type(view, "adPrimaryText", QStringLiteral("Oud"));
    // Read before the last edit starts the wait, not after it: the save comes no sooner than three
    // seconds after this however long the edit's own events take on a loaded machine, where a reading
    // after them stood up to a few hundred program milliseconds late.
    const qint64 lastEdit = Clock::nowMs();
    type(view, "adPrimaryText", QStringLiteral(" for Eid"));
    ASSERT_TRUE(waitFor([&] { return view->state().savedDraftId.has_value(); }));
    ASSERT_EQ(saves().size(), 1);
    EXPECT_GE(savedAt.first() - lastEdit, 2900);
    const Json first = saves().first().json();
    EXPECT_TRUE(first["Id"].is_null());
    EXPECT_EQ(first["DraftStep"], 1);
    EXPECT_EQ(first["AdAccountId"], "act_5518203391");
    EXPECT_EQ(first["PrimaryText"], "Oud for Eid");
    EXPECT_EQ(first.back(), "chats");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(named<QLabel>(view, "adSaveStatus")->text().left(13), "✓ Draft saved");
    EXPECT_EQ(view->frame()->titleLabel()->text(), "New WhatsApp ad");

    type(view, "adHeadline", QStringLiteral("Eid"));
    ASSERT_TRUE(waitFor([&] { return saves().size() == 2; }));
    EXPECT_EQ(saves().last().json()["Id"], *view->state().savedDraftId);
    expectNoStaleTexts(view);
    expectNoLatinText(view, adsLatinNames());
}

TEST_F(AdCreatorTest, ANewAdWithNothingInItIsNeverSaved) {
    ScopedClockScale fast(0.01);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    view->goTo(3);
    ASSERT_TRUE(waitFor([&] { return view->state().accountCheck.has_value(); }));
    type(view, "adDays", QStringLiteral("0"));
    passProgramTime(4000);
    finishRequests();
    click(view, "adSaveDraft");
    EXPECT_EQ(toastMessage(), "Add something to the ad first.");
    EXPECT_TRUE(saves().isEmpty());
    EXPECT_EQ(router().currentRouteName(), "/whatsapp/ads/new");
}

TEST_F(AdCreatorTest, AnEditDuringASaveIsSavedAfterIt) {
    ScopedClockScale fast(0.2);
    // The first save's answer is held until the headline's autosave has found that save under way.
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    routes.gates.insert(QLatin1String(testbackend::AdRoutes::kSaveDraftPath), gate);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    type(view, "adPrimaryText", QStringLiteral("Oud"));
    ASSERT_TRUE(waitFor([&] { return view->state().saving; }));
    type(view, "adHeadline", QStringLiteral("Eid"));
    ASSERT_TRUE(waitFor([&] { return view->state().saveAgain; }));
    // The first save may still be on its way to the backend: it is there once it arrives, alone.
    ASSERT_TRUE(waitFor([&] { return !saves().isEmpty(); }));
    EXPECT_EQ(saves().size(), 1); // no second save runs beside the first
    gate->release();
    ASSERT_TRUE(waitFor([&] { return saves().size() == 2 && !view->state().saving; }));
    EXPECT_EQ(saves().first().json()["Headline"], "");
    EXPECT_EQ(saves().last().json()["Headline"], "Eid");
    ASSERT_TRUE(view->state().savedDraftId);
    EXPECT_EQ(saves().last().json()["Id"], *view->state().savedDraftId);
    EXPECT_FALSE(view->state().dirty);
}

TEST_F(AdCreatorTest, UsdBudgetOffersPresetsAndWarnsBelowMetasMinimum) {
    auto* view = openCreator();
    ASSERT_TRUE(view);
    view->goTo(3);
    ASSERT_TRUE(waitFor([&] { return view->state().accountCheck.has_value(); }));
    // The first check fills the recommended amount.
    EXPECT_EQ(view->state().dailyBudget, "5");
    QStringList presets;
    for (int i = 0; i < 3; ++i)
        presets
            << named<QPushButton>(view, qPrintable(QStringLiteral("adPreset%1").arg(i)))->accessibleName();
    EXPECT_EQ(presets, (QStringList{"Try it 3 USD", "Recommended 5 USD", "Grow 10 USD"}));

    view->chooseBudgetMode(QStringLiteral("total"));
    auto* amount = named<ads::AdField>(view, "adAmount");
    amount->lineEdit()->selectAll();
    QTest::keyClicks(amount->lineEdit(), QStringLiteral("20"));
    auto* days = named<ads::AdField>(view, "adDays");
    days->lineEdit()->selectAll();
    QTest::keyClicks(days->lineEdit(), QStringLiteral("14"));
    QWidget* warning = named<QWidget>(view, "adBudgetWarning");
    ASSERT_TRUE(warning);
    QStringList texts;
    for (QLabel* label : warning->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Meta needs at least 28.14 USD for 14 days (2.01 USD a day)."));
    EXPECT_EQ(named<QPushButton>(view, "adWarnAction")->text(), "Run it for 9 days");
    click(view, "adWarnAction");
    EXPECT_EQ(view->state().days, "9");
    EXPECT_FALSE(named<QWidget>(view, "adBudgetWarning"));
    expectNoStaleTexts(view);
    expectNoLatinText(view, adsLatinNames());
}

TEST_F(AdCreatorTest, PublishingNeedsAnAccountThatCanPayWhileCreatingPausedDoesNot) {
    ScopedClockScale fast(0.01);
    auto* view = openCreator(QStringLiteral("/whatsapp/ads/draft/%1").arg(testbackend::AdRoutes::kDraftId));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame()->titleLabel()->text(), "Edit draft ad");
    EXPECT_EQ(view->state().step, 1);
    routes.checks[QStringLiteral("act_5518203391")]["canPay"] = false;
    routes.checks[QStringLiteral("act_5518203391")]["payProblem"] = "unsettled";
    view->goTo(3);
    ASSERT_TRUE(waitFor([&] { return view->state().accountCheck.has_value(); }));
    auto* publish = named<QPushButton>(view, "adCreatePublish");
    EXPECT_FALSE(publish->isEnabled());
    EXPECT_EQ(publish->toolTip(), "This ad account has an unpaid balance in Meta.");
    QCoro::waitFor(view->create(true));
    EXPECT_EQ(toastMessage(), "This ad account has an unpaid balance in Meta.");
    EXPECT_TRUE(creates().isEmpty());

    passProgramTime(3500); // the autosave of opening the step
    finishRequests();
    const qsizetype savedBefore = saves().size();
    click(view, "adCreatePaused");
    ASSERT_TRUE(waitFor(
        [&] { return creates().size() == 1 && router().currentRouteName() != "/whatsapp/ads/draft/7101"; }));
    const Json body = creates().first().json();
    EXPECT_EQ(body["Id"], testbackend::AdRoutes::kDraftId);
    EXPECT_EQ(body.back(), false);
    EXPECT_EQ(body.size(), 33u);
    EXPECT_EQ(toastMessage(), "Ad created and paused. Publish it from Ads when you are ready.");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(saves().size(), savedBefore); // the created ad is not saved again as the page goes
}

TEST_F(AdCreatorTest, CreateWaitsForTheFirstSaveSoNoSecondDraftIsMade) {
    ScopedClockScale fast(0.01);
    routes.delays.insert(QLatin1String(testbackend::AdRoutes::kSaveDraftPath), 400);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    // A complete ad whose first save is still on its way when it is created.
    auto* thumb = named<QAbstractButton>(view, "adThumb");
    ASSERT_TRUE(thumb);
    thumb->click();
    type(view, "adPrimaryText", QStringLiteral("Oud for Eid"));
    ASSERT_TRUE(waitFor([&] { return view->state().saving; }));
    ads::AdCreatorState& state = const_cast<ads::AdCreatorState&>(view->state());
    state.locations = {
        AdLocationEntity::fromJson(Json{{"type", "country"}, {"key", "OM"}, {"name", "Oman"}})};
    state.dailyBudget = QStringLiteral("5");
    QCoro::waitFor(view->create(false));
    ASSERT_EQ(creates().size(), 1);
    ASSERT_EQ(saves().size(), 1);
    EXPECT_TRUE(creates().first().json()["Id"].is_number_integer());
    EXPECT_EQ(routes.ads.size(), 5u); // the four seeded and this one
}

TEST_F(AdCreatorTest, AVideoUpToFiftyMegabytesIsUploaded) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, qint64 size) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return file.fileName();
    };
    auto* view = openCreator();
    ASSERT_TRUE(view);
    view->setFormat(QStringLiteral("video"));
    dialogs.toOpen = {write("big.mp4", ads::kAdMaxVideoBytes + 1)};
    QCoro::waitFor(view->pickVideo());
    EXPECT_EQ(toastMessage(), "The video is larger than 50 MB. Use a shorter one.");
    EXPECT_TRUE(backend.requestsTo(QLatin1String(testbackend::AdRoutes::kUploadVideoPath)).isEmpty());

    dialogs.toOpen = {write("clip.mov", ads::kAdMaxVideoBytes)};
    QCoro::waitFor(view->pickVideo());
    const auto uploads = backend.requestsTo(QLatin1String(testbackend::AdRoutes::kUploadVideoPath));
    ASSERT_EQ(uploads.size(), 1);
    const QList<testbackend::FormPart> parts = uploads.first().formParts();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts.first().name, "file");
    EXPECT_EQ(parts.first().fileName, "clip.mov");
    EXPECT_EQ(parts.first().body.size(), ads::kAdMaxVideoBytes);
    EXPECT_EQ(view->state().videoName, "clip.mov");
    EXPECT_EQ(named<QLabel>(view, "adVideoStatus")->text(), "clip.mov");
    EXPECT_EQ(named<QPushButton>(view, "adChooseVideo")->text(), "Change video");
    expectNoStaleTexts(view);
    expectNoLatinText(view, adsLatinNames());
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

TEST_F(AdCreatorTest, TheKeyboardStaysOnWhatItPressedAndEnterPressesButtons) {
    app->resize(1500, 900);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    app->activateWindow();
    QApplication::setActiveWindow(view->window());
    // A press that builds the page again leaves the keyboard on the same control.
    auto* tab = named<QPushButton>(view, "adPreviewTab_instagram");
    ASSERT_TRUE(tab);
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Return);
    EXPECT_EQ(view->state().previewTab, "instagram");
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->objectName(), "adPreviewTab_instagram");
    EXPECT_NE(focused, tab); // a new chip, built again

    // Enter on a format segment chooses it like a click.
    auto* formats = named<ads::AdSegments>(view, "adFormat");
    ASSERT_TRUE(formats);
    QAbstractButton* segment = formats->button(QStringLiteral("carousel"));
    ASSERT_TRUE(segment);
    segment->setFocus();
    QTest::keyClick(segment, Qt::Key_Return);
    EXPECT_TRUE(view->state().carousel);
    // The step names keep their "&" in the stepper.
    EXPECT_EQ(named<QPushButton>(view, "adStepName3")->text(), "Who && where");
}

// The creator's bars reach the frame's edges, its title does not: in a narrow Arabic window its first
// letter stands clear of the frame's rounded corner.
TEST_F(AdCreatorTest, TheTitleStandsOffTheEdgeOfTheFrame) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    app->resize(460, 800);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    QCoreApplication::processEvents();
    auto* frame = view->findChild<TitleWidget*>();
    ASSERT_TRUE(frame);
    FitTextLabel* title = frame->titleLabel();
    EXPECT_EQ(title->text(), QStringLiteral("إعلان واتساب جديد"));
    EXPECT_GE(view->width() - title->mapTo(view, QPoint(title->width(), 0)).x(), look::pageSide);
    auto* bar = named<QWidget>(view, "adTopBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->width(), view->width());
}

// The one-line headline and description are as wide as the words box's text above them, so that a short
// Arabic headline typed into them shows whole from its start, at 1400 and at 460 wide, and reopened.
TEST_F(AdCreatorTest, TheHeadlineAndDescriptionAreAsWideAsTheirBoxAndShowAShortTextWhole) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString headline = QStringLiteral("أهدِ عود رويال هذا العيد");
    const QString description = QStringLiteral("توصيل مجاني في مسقط");
    for (const int width : {1130, 460}) {
        app->resize(width, 850);
        auto* view = openCreator();
        ASSERT_TRUE(view);
        auto* text = named<ads::AdField>(view, "adPrimaryText");
        ASSERT_TRUE(text);
        // Typed as a keyboard of Arabic letters sends them: each word as the input method commits it.
        const auto typeArabic = [&](const char* name, const QString& text) {
            auto* field = named<ads::AdField>(view, name);
            ASSERT_TRUE(field) << name;
            field->lineEdit()->setFocus();
            for (const QString& word : text.split(u' ')) {
                QInputMethodEvent commit;
                commit.setCommitString(field->lineEdit()->text().isEmpty() ? word : u' ' + word);
                QApplication::sendEvent(field->lineEdit(), &commit);
            }
            EXPECT_EQ(field->text(), text);
        };
        typeArabic("adHeadline", headline);
        typeArabic("adDescription", description);
        for (const char* name : {"adHeadline", "adDescription"}) {
            // The box drawn again after the edits, laid out at the window's width: far wider than a new
            // widget's 100 pixels.
            ads::AdField* field = nullptr;
            ASSERT_TRUE(waitFor([&] {
                field = named<ads::AdField>(view, name);
                text = named<ads::AdField>(view, "adPrimaryText");
                return field && text && field->isVisible() && field->lineEdit()->width() > 150;
            })) << name
                << " at " << width;
            EXPECT_EQ(field->width(), text->width()) << name << " at " << width;
            QLineEdit* line = field->lineEdit();
            const QRect room = line->contentsRect().marginsRemoved(line->textMargins());
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), room.width())
                << name << " at " << width;
        }
    }
}

} // namespace
} // namespace velmora::test
