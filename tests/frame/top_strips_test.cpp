#include "frame/app_update.h"
#include "frame/terms_updates.h"

#include "core/json.h"
#include "l10n/s.h"
#include "net/net_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QCoroTask>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace velmora {
namespace {

using testbackend::Answer;

constexpr auto kPending = "/api/Core/Terms/GetPending";
constexpr auto kAccept = "/api/Core/Terms/Accept";

Json termsJson(qint64 id, bool canAgree = true) {
    return Json{{"id", id},         {"titleAr", "شروط **جديدة**"},     {"titleEn", "New **terms**"},
                {"bodyAr", "النص"}, {"bodyEn", "Read **this** part."}, {"canAgree", canAgree}};
}

TEST(PendingTerms, IsReadOnlyFromAPositiveNumericId) {
    struct Case {
        Json value;
        std::optional<qint64> id;
        bool canAgree;
    };
    const Case cases[] = {
        {Json{{"id", 5}, {"canAgree", true}}, 5, true},
        {Json{{"id", 5.9}, {"canAgree", "true"}}, 5, false}, // only the boolean true agrees
        {Json{{"id", 0}}, std::nullopt, false},
        {Json{{"id", -3}}, std::nullopt, false},
        {Json{{"titleEn", "no id"}}, std::nullopt, false},
        {Json::array({1}), std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto terms = PendingTerms::fromJson(c.value);
        ASSERT_EQ(terms.has_value(), c.id.has_value()) << c.value.dump();
        if (!terms) continue;
        EXPECT_EQ(terms->id, *c.id);
        EXPECT_EQ(terms->canAgree, c.canAgree);
    }
    EXPECT_THROW((void)PendingTerms::fromJson(Json{{"id", "7"}}), std::exception);
    // Texts of another kind are read as written.
    EXPECT_EQ(PendingTerms::fromJson(Json{{"id", 1}, {"titleEn", 12}})->titleEn, "12");
}

TEST(PendingTerms, SameAsIgnoresTheBodies) {
    PendingTerms a = *PendingTerms::fromJson(termsJson(5));
    PendingTerms b = a;
    b.bodyEn = "changed";
    EXPECT_TRUE(a.sameAs(b));
    b.titleEn = "other";
    EXPECT_FALSE(a.sameAs(b));
    EXPECT_FALSE(a.sameAs(std::nullopt));
}

TEST(TermsText, MarkersHighlightEverySecondPieceAndALoneMarkerStaysText) {
    struct Case {
        QString text;
        QList<std::pair<QString, bool>> pieces;
    };
    const Case cases[] = {
        {"plain", {{"plain", false}}}, {"a **b** c", {{"a ", false}, {"b", true}, {" c", false}}},
        {"**b**", {{"b", true}}},      {"a **b** c ** d", {{"a ", false}, {"b", true}, {" c ** d", false}}},
        {"**", {{"**", false}}},
    };
    for (const Case& c : cases) {
        QList<std::pair<QString, bool>> got;
        for (const TermsPiece& piece : termsTextPieces(c.text))
            got.append({piece.text, piece.highlighted});
        EXPECT_EQ(got, c.pieces) << c.text.toStdString();
    }
    EXPECT_EQ(termsPlainText("New **terms** here"), "New terms here");
    EXPECT_EQ(termsTextSpan("<b>**x**"), "&lt;b&gt;<span style=\"font-weight:700; color:#d32f2f;\">x</span>");
}

class TermsTest : public test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        S::load("en");
        prefs->setValue(QStringLiteral("language"), QStringLiteral("en"));
        signIn();
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        OverlayHost::setWindow(window.get());
        strip = new TermsTopStrip(true, window.get());
        strip->resize(800, strip->height());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        finishRequests();
        TermsUpdates::reset();
        OverlayHost::setWindow(nullptr);
        window.reset();
        NetTest::TearDown();
    }
    [[nodiscard]] static AlertDialog* dialog() {
        const auto dialogs = QApplication::allWidgets();
        for (QWidget* w : dialogs)
            if (auto* d = qobject_cast<AlertDialog*>(w)) return d;
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    TermsTopStrip* strip = nullptr;
};

TEST_F(TermsTest, PendingTermsShowTheStripAndIAgreePostsTheIdAndHidesIt) {
    backend.setAnswer("GET", kPending, Answer::envelope(termsJson(5)));
    backend.setAnswer("POST", kAccept, Answer::envelope(true));
    TermsUpdates::startWatching();
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), test::kWaitBoundMs);
    EXPECT_EQ(strip->height(), 42);
    EXPECT_EQ(strip->message(), "New terms");
    EXPECT_EQ(strip->pillText(), "Read the terms");
    EXPECT_TRUE(TermsUpdates::polling());

    QSignalSpy changes(&TermsUpdates::instance(), &TermsUpdates::pendingChanged);
    QCoro::waitFor(TermsUpdates::refresh()); // the same terms again: no one is told
    EXPECT_EQ(changes.count(), 0);

    QTest::mouseClick(strip, Qt::LeftButton);
    AlertDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton); // a second click while it is open opens nothing
    int dialogs = 0;
    for (QWidget* w : QApplication::allWidgets())
        dialogs += qobject_cast<AlertDialog*>(w) != nullptr;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shown->findChild<QPushButton*>("ownerOnly"), nullptr);

    // After the acceptance the server reports no further terms.
    backend.setAnswer("GET", kPending, Answer::envelope(nullptr));
    auto* agree = shown->findChild<QPushButton*>("agree");
    ASSERT_NE(agree, nullptr);
    EXPECT_EQ(agree->text(), "I agree");
    QTest::mouseClick(agree, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), test::kWaitBoundMs);
    ASSERT_TRUE(backend.lastRequestTo(kAccept).has_value());
    EXPECT_EQ(backend.lastRequestTo(kAccept)->json(), (Json{{"Id", 5}}));
    QTRY_VERIFY_WITH_TIMEOUT(!TermsUpdates::dialogOpen(), test::kWaitBoundMs);
}

// The request layer shows the server's refusal; the button adds its own note that nothing was saved.
TEST_F(TermsTest, ARefusedAgreementKeepsTheDialogOpenAndSaysItWasNotSaved) {
    backend.setAnswer("GET", kPending, Answer::envelope(termsJson(5)));
    backend.setAnswer("POST", kAccept, Answer::envelope(nullptr, false, "Terms changed meanwhile"));
    QCoro::waitFor(TermsUpdates::refresh());
    TermsUpdates::openDialog(strip);
    auto* agree = dialog()->findChild<QPushButton*>("agree");
    QTest::mouseClick(agree, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(agree->isEnabled(), test::kWaitBoundMs);
    EXPECT_TRUE(TermsUpdates::dialogOpen());
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Terms changed meanwhile"});
    ASSERT_NE(currentToast(), nullptr);
    EXPECT_EQ(currentToast()->message(), "Your agreement was not saved. Please try again.");
}

TEST_F(TermsTest, AMemberWhoMayNotAgreeSeesTheNoteAndClose) {
    backend.setAnswer("GET", kPending, Answer::envelope(termsJson(5, false)));
    QCoro::waitFor(TermsUpdates::refresh());
    TermsUpdates::openDialog(strip);
    AlertDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QPushButton*>("agree"), nullptr);
    auto* close = shown->findChild<QPushButton*>("close");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!TermsUpdates::dialogOpen(), test::kWaitBoundMs);
    EXPECT_TRUE(strip->isVisible());
}

TEST_F(TermsTest, SignOutHidesTheStripStopsThePollAndDropsALateAnswer) {
    // The answer is held until the member has signed out.
    Answer held = Answer::envelope(termsJson(8));
    held.gate = std::make_shared<testbackend::AnswerGate>();
    backend.setAnswer("GET", kPending, held);
    auto late = TermsUpdates::refresh();
    TermsUpdates::reset();
    held.gate->release();
    QCoro::waitFor(std::move(late));
    EXPECT_FALSE(TermsUpdates::instance().pending().has_value());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(TermsUpdates::polling());

    // A failed call leaves the shown terms as they are; no login token clears them.
    backend.setAnswer("GET", kPending, Answer::envelope(termsJson(9)));
    QCoro::waitFor(TermsUpdates::refresh());
    backend.setAnswer("GET", kPending, Answer::withStatus(500));
    QCoro::waitFor(TermsUpdates::refresh());
    EXPECT_EQ(TermsUpdates::instance().pending()->id, 9);
    api::APICaller::loginToken().deleteToken();
    QCoro::waitFor(TermsUpdates::refresh());
    EXPECT_FALSE(TermsUpdates::instance().pending().has_value());
}

// The watcher against a clock the test moves and a version call it answers.
class UpdateWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppUpdate::instance().stopForTests();
        AppUpdate::setInputs({
            [this] { return now; },
            [this] { return signedIn; },
            [this] { return build; },
            [this]() -> QCoro::Task<std::optional<bool>> {
                ++calls;
                co_return answer;
            },
            [this] { ++opened; },
        });
        AppUpdate::startWatching();
    }
    void TearDown() override {
        AppUpdate::instance().stopForTests();
        AppUpdate::resetInputs();
    }
    void at(qint64 minutes) {
        now = minutes * 60'000;
        QCoro::waitFor(AppUpdate::instance().onTick());
    }

    qint64 now = 0;
    bool signedIn = true;
    qint64 build = 57;
    std::optional<bool> answer = false;
    int calls = 0;
    int opened = 0;
};

TEST_F(UpdateWatchTest, StartCountsAsACheckAndTheNextComesAnHourLater) {
    at(59);
    EXPECT_EQ(calls, 0);
    at(60);
    EXPECT_EQ(calls, 1);
    at(61);
    EXPECT_EQ(calls, 1);
    answer = true;
    at(120);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(AppUpdate::instance().available());
    at(300); // outdated: no further checks until the next sign-out
    EXPECT_EQ(calls, 2);
    AppUpdate::resetSession();
    EXPECT_FALSE(AppUpdate::instance().available());
}

TEST_F(UpdateWatchTest, NoBuildNumberOrNoSignInMeansNoCheck) {
    build = 0;
    at(60);
    EXPECT_EQ(calls, 0);
    build = 57;
    signedIn = false;
    at(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(UpdateWatchTest, SixFailuresInARowCountAsACompletedCheck) {
    answer = std::nullopt;
    at(60);
    EXPECT_EQ(AppUpdate::instance().failures(), 1);
    // While failing the half-hour age applies, attempts at least 50 s apart.
    for (int minute = 61; minute <= 65; ++minute)
        at(minute);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(AppUpdate::instance().failures(), 0);
    at(124);
    EXPECT_EQ(calls, 6);
    at(125);
    EXPECT_EQ(calls, 7);
}

TEST_F(UpdateWatchTest, ReturningChecksAfterHalfAnHourOnly) {
    now = 29 * 60'000;
    AppUpdate::onReturn();
    EXPECT_EQ(calls, 0);
    now = 30 * 60'000;
    AppUpdate::onReturn();
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, test::kWaitBoundMs);
}

TEST_F(UpdateWatchTest, AResultArrivingAfterASignOutIsDropped) {
    answer = true;
    AppUpdate::setInputs({[this] { return now; },
                          [this] { return signedIn; },
                          [this] { return build; },
                          [this]() -> QCoro::Task<std::optional<bool>> {
                              ++calls;
                              AppUpdate::resetSession(); // the sign-out happens while the call runs
                              co_return answer;
                          },
                          {}});
    at(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(AppUpdate::instance().available());
    EXPECT_FALSE(AppUpdate::instance().checking());
}

TEST_F(UpdateWatchTest, TheStripShowsWhileOutdatedWithTheShortTextWhenNarrow) {
    S::load("en");
    QWidget window;
    window.setLayoutDirection(Qt::LeftToRight);
    auto* strip = new AppUpdateStrip(false, &window);
    window.show();
    EXPECT_FALSE(strip->isVisible());
    answer = true;
    at(60);
    EXPECT_TRUE(strip->isVisible());
    strip->resize(900, strip->height());
    EXPECT_EQ(strip->message(), "Your dashboard is outdated, please update it to continue using the app.");
    strip->resize(400, strip->height());
    EXPECT_EQ(strip->message(), "Dashboard is outdated");
    EXPECT_EQ(strip->tooltipText(),
              "Your dashboard is outdated, please update it to continue using the app.");
    QTest::mouseClick(strip, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

class AppIsTooOldTest : public test::NetTest {};

TEST_F(AppIsTooOldTest, ComparesTheRunningBuildWithTheMinimumBuild) {
    constexpr auto path = "/api/Core/AppVersion/GetMerchantDashboardAppVersions";
    api::APICaller::setAppVersion("2.4.1", 57);
    struct Case {
        Json answer;
        std::optional<bool> outdated;
    };
    const Case cases[] = {
        {Json{{"minimumAppVersion", {{"buildNo", 58}}}}, true},
        {Json{{"minimumAppVersion", {{"buildNo", 57}}}}, false},
        {Json{{"maximumAppVersion", {{"buildNo", 90}}}}, std::nullopt},
        {Json{{"minimumAppVersion", {{"versionName", "2.5"}}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        backend.setAnswer("GET", path, Answer::envelope(c.answer));
        EXPECT_EQ(QCoro::waitFor(AppUpdate::appIsTooOld()), c.outdated) << c.answer.dump();
    }
    backend.setAnswer("GET", path, Answer::withStatus(500));
    EXPECT_EQ(QCoro::waitFor(AppUpdate::appIsTooOld()), std::nullopt);
    EXPECT_TRUE(feedback.errors.isEmpty()); // the background form tells the user nothing
}

} // namespace
} // namespace velmora
