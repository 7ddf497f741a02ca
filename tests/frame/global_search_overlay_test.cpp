#include "frame/global_search_overlay.h"

#include "l10n/isolate.h"
#include "l10n/s.h"
#include "net/net_fixture.h"
#include "support/reading_order.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace velmora {
namespace {

using testbackend::Answer;

class GlobalSearchTest : public test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
        S::load("en");
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        GlobalSearchOverlay::setHooks({});
    }
    void TearDown() override {
        GlobalSearchOverlay::hide();
        GlobalSearchOverlay::forgetLastPosition(); // a dragged button would stand elsewhere in later tests
        GlobalSearchOverlay::setHooks({});
        window.reset();
        NetTest::TearDown();
    }
    GlobalSearchFab* openPanel() {
        GlobalSearchOverlay::show(window.get());
        GlobalSearchFab* fab = GlobalSearchOverlay::button();
        fab->toggleExpanded();
        return fab;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> searches() const {
        QList<testbackend::RecordedRequest> found;
        for (const auto& r : backend.requests())
            if (r.path == "/api/GlobalSearch/Search") found.append(r);
        return found;
    }

    ScopedClockScale fast{0.01}; // the 400 ms pause lasts 4 ms
    std::unique_ptr<QWidget> window;
};

TEST_F(GlobalSearchTest, TypingWithinThePauseSendsOneSearchForTheLastText) {
    backend.setAnswer(
        "POST", "/api/GlobalSearch/Search",
        Answer::envelope(Json{{"products", Json::array({Json{{"id", 5}, {"nameEn", "Cardamom pods"}}})},
                              {"orders", Json::array({Json{{"id", 77}, {"customerName", "Salim"}}})}}));
    GlobalSearchFab* fab = openPanel();
    fab->field()->setText("ab");
    fab->field()->setText("abc");
    QTRY_VERIFY_WITH_TIMEOUT(fab->hasResult(), test::kWaitBoundMs);
    test::passProgramTime(2000); // long after the pause: nothing more goes out
    finishRequests();
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(searches().first().method, "POST");
    EXPECT_EQ(searches().first().json().dump(), R"({"Text":"abc","PerTypeLimit":6})");
    const QStringList shown = fab->shownTexts();
    for (const char* text : {"PRODUCTS", "Cardamom pods", "#5", "ORDERS", "#77", "Salim"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
            << text << " in " << shown.join('|').toStdString();
}

TEST_F(GlobalSearchTest, AnUnreadableOrMissingAnswerStopsTheSpinner) {
    GlobalSearchFab* fab = openPanel();
    const Answer answers[] = {
        Answer::envelope(Json{{"products", Json::array({nullptr})}}), // a hit that is no record
        Answer::json(testbackend::envelope(nullptr, false, "Not found"), 404),
    };
    int typed = 0;
    for (const Answer& answer : answers) {
        backend.setAnswer("POST", "/api/GlobalSearch/Search", answer);
        const qsizetype before = searches().size();
        fab->field()->setText(QStringLiteral("oud %1").arg(++typed));
        QTRY_VERIFY_WITH_TIMEOUT(searches().size() > before, test::kWaitBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(!fab->isLoading(), test::kWaitBoundMs);
        EXPECT_FALSE(fab->hasResult());
    }
}

TEST_F(GlobalSearchTest, ALateAnswerAfterClearingAndBlankTextSendNothingVisible) {
    Answer slow = Answer::envelope(Json{{"products", Json::array({Json{{"id", 5}, {"nameEn", "Tea"}}})}});
    slow.delayMs = 100000; // program time: a second on the fixture's scaled clock, long enough to see it load
    backend.setAnswer("POST", "/api/GlobalSearch/Search", slow);
    GlobalSearchFab* fab = openPanel();
    fab->field()->setText("tea");
    QTRY_VERIFY_WITH_TIMEOUT(fab->isLoading(), test::kWaitBoundMs);
    fab->clearSearch();
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), 1, test::kWaitBoundMs);
    finishRequests(); // the answer has come and gone
    EXPECT_FALSE(fab->hasResult());
    EXPECT_EQ(fab->shownTexts(), QStringList{S::current().GLOBAL_SEARCH_typeToSearch()});

    fab->field()->setText("   ");
    test::passProgramTime(2000);
    finishRequests();
    EXPECT_EQ(searches().size(), 1);
    EXPECT_EQ(fab->shownTexts(), QStringList{S::current().GLOBAL_SEARCH_typeToSearch()});
}

TEST_F(GlobalSearchTest, WithoutTheStorePartOnlyPagesAreSearched) {
    bool opened = false;
    GlobalSearchOverlay::setHooks({.ecommerceAvailable = [] { return false; },
                                   .pages =
                                       [&] {
                                           return QList<SearchPage>{
                                               {"orders", "Orders", "الطلبات", {}, [&] { opened = true; }},
                                               {"tags", "Tags", "الوسوم", {}, {}}};
                                       }});
    GlobalSearchFab* fab = openPanel();
    fab->field()->setText("الطلب");
    test::passProgramTime(2000);
    finishRequests();
    EXPECT_TRUE(searches().isEmpty());
    EXPECT_FALSE(fab->isLoading());
    EXPECT_TRUE(fab->shownTexts().contains("Orders"));
    fab->field()->setText("zzzz");
    test::passProgramTime(2000);
    EXPECT_TRUE(fab->shownTexts().contains(S::current().GLOBAL_SEARCH_noResults()));
    EXPECT_FALSE(opened);
}

TEST_F(GlobalSearchTest, TheKeyboardMarksAndOpensAResultAndEscapeGivesTheFocusBack) {
    QStringList opened;
    const auto page = [&](const char* id, const char* title) {
        return SearchPage{id, title, {}, {}, [&opened, title] { opened << title; }};
    };
    GlobalSearchOverlay::setHooks({.ecommerceAvailable = [] { return false; },
                                   .pages =
                                       [&] {
                                           return QList<SearchPage>{page("orders", "Orders"),
                                                                    page("order_rules", "Order rules"),
                                                                    page("order_states", "Order states")};
                                       }});
    auto* before = new QLineEdit(window.get());
    before->show();
    before->setFocus();
    GlobalSearchFab* fab = openPanel();
    fab->field()->setFocus();
    QTest::keyClicks(fab->field(), "order");
    // The pause ends and the list is drawn again: the keyboard's mark is made on the final list.
    ASSERT_TRUE(QTest::qWaitFor([fab] { return fab->query() == "order"; }, test::kWaitBoundMs));
    ASSERT_EQ(fab->choosableRows(), 3);
    const QString second = fab->shownTexts().at(2); // after the group's header and the first row

    QTest::keyClick(fab->field(), Qt::Key_Down);
    QTest::keyClick(fab->field(), Qt::Key_Down);
    EXPECT_EQ(fab->markedRow(), 1);
    QTest::keyClick(fab->field(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{second});
    EXPECT_FALSE(fab->isExpanded());

    // Up stops at the first row; Enter without a mark opens nothing; Escape closes and gives the focus back.
    before->setFocus();
    fab->toggleExpanded();
    QTest::keyClick(fab->field(), Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
    QTest::keyClick(fab->field(), Qt::Key_Up);
    EXPECT_EQ(fab->markedRow(), 0);
    QTest::keyClick(fab->field(), Qt::Key_Escape);
    EXPECT_FALSE(fab->isExpanded());
    EXPECT_EQ(window->focusWidget(), before);
    EXPECT_EQ(opened.size(), 1);
}

// The field's clear button shows its whole circle inside the header, on an Arabic page as on an English
// one: nothing of it reaches past its own edges.
// On the Arabic page a customer's phone keeps its plus in front and the e-mail its order, as in the
// customers list.
TEST_F(GlobalSearchTest, ACustomersPhoneAndEmailKeepTheirOrderOnTheArabicPage) {
    backend.setAnswer(
        "POST", "/api/GlobalSearch/Search",
        Answer::envelope(Json{{"customers", Json::array({Json{{"id", 9},
                                                              {"firstName", "سارة"},
                                                              {"phoneNumber", "+966540229101"},
                                                              {"email", "sara@example.com"}}})}}));
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    GlobalSearchFab* fab = openPanel();
    fab->field()->setText("sara");
    QTRY_VERIFY_WITH_TIMEOUT(fab->hasResult(), test::kWaitBoundMs);
    bool subtitle = false;
    for (const QString& text : fab->shownTexts()) {
        subtitle |= l10n::withoutIsolates(text) == QStringLiteral("+966540229101 • sara@example.com");
        EXPECT_EQ(test::runsOutOfOrder(text, Qt::RightToLeft), QStringList()) << text.toStdString();
    }
    EXPECT_TRUE(subtitle);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    S::load("en");
}

TEST_F(GlobalSearchTest, TheClearButtonStandsWholeInsideTheHeaderOnEitherPage) {
    GlobalSearchOverlay::setHooks({.ecommerceAvailable = [] { return false; }});
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        GlobalSearchFab* fab = openPanel();
        fab->field()->setText("oud");
        QCoreApplication::processEvents();
        QWidget* clear = fab->clearButton();
        ASSERT_TRUE(clear->isVisible());
        EXPECT_TRUE(clear->parentWidget()->rect().contains(clear->geometry()));
        for (const QWidget* part : clear->findChildren<QWidget*>())
            EXPECT_TRUE(clear->rect().contains(part->geometry())) << part->metaObject()->className();
        fab->toggleExpanded();
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(GlobalSearchTest, ALanguageChangeRereadsTheTextsAndKeepsWhatWasTyped) {
    GlobalSearchOverlay::setHooks({.ecommerceAvailable = [] { return false; }});
    GlobalSearchFab* fab = openPanel();
    fab->field()->setText("zzzz");
    QTRY_VERIFY_WITH_TIMEOUT(fab->shownTexts().contains(S::current().GLOBAL_SEARCH_noResults()),
                             test::kWaitBoundMs);
    S::load("ar");
    const S arabic = S::current();
    EXPECT_EQ(fab->field()->placeholderText(), arabic.GLOBAL_SEARCH_hint());
    EXPECT_EQ(fab->clearButton()->toolTip(), arabic.GLOBAL_SEARCH_clear());
    EXPECT_TRUE(fab->shownTexts().contains(arabic.GLOBAL_SEARCH_noResults()));
    EXPECT_EQ(fab->field()->text(), "zzzz");
    S::load("en");
}

TEST_F(GlobalSearchTest, ButtonDragsWithinTheWindowAndKeepsItsPlaceAcrossSignIns) {
    GlobalSearchOverlay::show(window.get());
    GlobalSearchFab* fab = GlobalSearchOverlay::button();
    EXPECT_EQ(fab->pos(), QPoint(1000 - 52 - 40, 700 - 52 - 85)); // bottom right in English
    // The pointer's path in window coordinates: the button follows it, so each event is given where
    // the pointer is on the button at that moment.
    auto drag = [&](QPoint by) {
        const QPoint start = fab->mapToGlobal(QPoint(20, 20));
        QTest::mousePress(fab, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(fab, fab->mapFromGlobal(start + by));
        QTest::mouseRelease(fab, Qt::LeftButton, {}, fab->mapFromGlobal(start + by));
    };
    drag({3, 2}); // a short path is a click: it opens the panel
    EXPECT_TRUE(fab->isExpanded());
    fab->collapse();
    drag({500, 500}); // a long one moves the button, kept 8 from the edges, and opens nothing
    EXPECT_FALSE(fab->isExpanded());
    EXPECT_EQ(fab->pos(), QPoint(1000 - 52 - 8, 700 - 52 - 8));

    GlobalSearchOverlay::hide(); // sign-out
    window->resize(600, 500);
    GlobalSearchOverlay::show(window.get());
    EXPECT_EQ(GlobalSearchOverlay::button()->pos(),
              QPoint(600 - 52 - 8, 500 - 52 - 8)); // clamped into the window
}

TEST(GlobalSearchPanel, OpensBesideTheButtonAndStaysInTheWindow) {
    const QSize window(1000, 700);
    EXPECT_EQ(GlobalSearchFab::panelRect({100, 100}, window), QRect(164, 100, 340, 460));
    // Near the right edge: to the left of the button; near the bottom: moved up to end 8 above it.
    EXPECT_EQ(GlobalSearchFab::panelRect({900, 600}, window), QRect(900 - 340 - 12, 700 - 460 - 8, 340, 460));
    // A small window: the panel shrinks to the window less 8 on each side.
    EXPECT_EQ(GlobalSearchFab::panelRect({8, 8}, QSize(300, 400)), QRect(8, 8, 284, 384));
    // Within a content card: beside the button as far as the card allows, never past its edges.
    const QRect card(20, 90, 900, 500);
    EXPECT_EQ(GlobalSearchFab::panelRect({860, 20}, window, card), QRect(860 - 340 - 12, 98, 340, 460));
    EXPECT_EQ(GlobalSearchFab::panelRect({100, 20}, window, QRect(20, 300, 600, 300)),
              QRect(164, 308, 340, 284));
}

} // namespace
} // namespace velmora
