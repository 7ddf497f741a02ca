// The list kit: only the newest answer shows, a failure keeps the rows and offers the retry of the same
// page, search and filter, "load more" appends the next page, typing searches after a pause from the
// first page.
#include "core/clock.h"
#include "l10n/s.h"
#include "navigation/list_query.h"
#include "support/waits.h"
#include "ui/list_state_panel.h"
#include "ui/look.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

struct Shelf {
    std::optional<qint64> aisle;
    friend bool operator==(const Shelf&, const Shelf&) = default;
};
using Query = ListQuery<QString, Shelf>;

QCoro::Task<ListAnswer<QString>> answerWhenReleased(QTimer* gate, ListAnswer<QString> answer, int* answered) {
    co_await qCoro(gate, &QTimer::timeout);
    ++*answered; // the list takes the answer right after, in the same call
    co_return answer;
}

// A loader whose answers the test gives in advance and releases one by one, in any order.
class ScriptedLoads {
public:
    // The loads a test left waiting answer now: a load waits on its gate, and a gate that goes unfired
    // would leave that load suspended for good.
    ~ScriptedLoads() {
        for (QTimer* gate : std::as_const(gates))
            gate->start(0); // a released one answers no more
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_answered == gates.size(); }, test::kWaitBoundMs));
    }

    Query::Loader loader() {
        return [this](ListRequest<Shelf> request) {
            asked.append(request);
            auto* gate = new QTimer(&m_owner);
            gate->setSingleShot(true);
            gates.append(gate);
            return answerWhenReleased(gate, answers.isEmpty() ? ListAnswer<QString>() : answers.takeFirst(),
                                      &m_answered);
        };
    }
    // The load's answer arrives, and the list has taken it when this returns.
    void release(int load) {
        const int before = m_answered;
        gates[load]->start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_answered > before; }, test::kWaitBoundMs));
    }

    QList<ListAnswer<QString>> answers;
    QList<ListRequest<Shelf>> asked;
    QList<QTimer*> gates;

private:
    QObject m_owner;
    int m_answered = 0;
};

const ListAnswer<QString> kFailed{};

TEST(ListQueryTest, OfTwoAnswersInReverseOrderTheNewerPageShows) {
    ScriptedLoads loads;
    Query query(loads.loader());
    EXPECT_EQ(query.state(), ListState::loading);
    loads.answers = {QList<QString>{"first page"}, QList<QString>{"second page"}};
    QCoro::connect(query.reload(), &query, [] {});
    query.paging.pageIndex = 1;
    QCoro::connect(query.reload(), &query, [] {});
    EXPECT_TRUE(query.busy());

    loads.release(1);
    EXPECT_EQ(query.rows(), QList<QString>{"second page"});
    EXPECT_EQ(query.state(), ListState::shown);
    loads.release(0); // the older answer arrives last and changes nothing
    EXPECT_EQ(query.rows(), QList<QString>{"second page"});
    EXPECT_FALSE(query.busy());
}

TEST(ListQueryTest, AFailureKeepsTheRowsAndTheRetryAsksForTheSamePage) {
    ScriptedLoads loads;
    Query query(loads.loader());
    bool applied = false;
    loads.answers = {QList<QString>{"a", "b"}, kFailed,
                     ListAnswer<QString>(QList<QString>{}, [&] { applied = true; })};
    QCoro::connect(query.reload(), &query, [] {});
    loads.release(0);

    query.setFilter({.aisle = 4}); // back to the first page, at once
    loads.release(1);
    EXPECT_EQ(query.state(), ListState::failed);
    EXPECT_EQ(query.rows(), (QList<QString>{"a", "b"}));

    QCoro::connect(query.reload(), &query, [] {}); // the retry
    ASSERT_EQ(loads.asked.size(), 3);
    EXPECT_EQ(loads.asked[2].filter.aisle, 4);
    EXPECT_EQ(loads.asked[2].pageIndex, loads.asked[1].pageIndex);
    EXPECT_EQ(query.state(), ListState::failed); // the rows and the failed line stay while it loads
    loads.release(2);
    EXPECT_EQ(query.state(), ListState::empty); // failed is not empty: only an empty answer is
    EXPECT_TRUE(applied);
}

TEST(ListQueryTest, AScreenMayShowItsEmptyTextAfterAFailure) {
    ScriptedLoads loads;
    Query query(loads.loader(), {.clearOnFailure = true});
    loads.answers = {QList<QString>{"a"}, kFailed};
    QCoro::connect(query.reload(), &query, [] {});
    loads.release(0);
    QCoro::connect(query.reload(), &query, [] {});
    loads.release(1);
    EXPECT_TRUE(query.rows().isEmpty());
    EXPECT_EQ(query.state(), ListState::empty);
}

TEST(ListQueryTest, LoadMoreAppendsTheNextPageAndAFailedOneKeepsTheRowsAndThePage) {
    ScriptedLoads loads;
    Query query(loads.loader(), {.clearOnFailure = true});
    const auto more = [&] { QCoro::connect(query.loadMore(), &query, [] {}); };
    loads.answers = {QList<QString>{"a", "b"}, kFailed, QList<QString>{"c"}, QList<QString>{"late"},
                     QList<QString>{"x"}};
    QCoro::connect(query.reload(), &query, [] {});
    more(); // the first page is still on its way
    ASSERT_EQ(loads.asked.size(), 1);
    loads.release(0);

    more();
    more(); // one next page at a time
    ASSERT_EQ(loads.asked.size(), 2);
    EXPECT_EQ(loads.asked[1].pageIndex, 1);
    EXPECT_TRUE(query.loadingMore());
    loads.release(1); // failed: the shown rows and page stay
    EXPECT_FALSE(query.loadingMore());
    EXPECT_EQ(query.rows(), (QList<QString>{"a", "b"}));
    EXPECT_EQ(query.state(), ListState::shown);
    EXPECT_EQ(query.paging.pageIndex, 0);

    more(); // the same page again
    EXPECT_EQ(loads.asked[2].pageIndex, 1);
    loads.release(2);
    EXPECT_EQ(query.rows(), (QList<QString>{"a", "b", "c"}));
    EXPECT_EQ(query.paging.pageIndex, 1);

    // A new filter while a next page is on its way: the page of the old list is dropped.
    more();
    query.setFilter({.aisle = 2});
    EXPECT_FALSE(query.loadingMore());
    loads.release(3);
    EXPECT_EQ(query.rows(), (QList<QString>{"a", "b", "c"}));
    loads.release(4);
    EXPECT_EQ(query.rows(), QList<QString>{"x"});
    EXPECT_EQ(query.paging.pageIndex, 0);
}

TEST(ListQueryTest, TypingSearchesOnceAfterThePauseFromTheFirstPage) {
    ScopedClockScale fast(0.01);
    ScriptedLoads loads;
    Query query(loads.loader());
    query.paging.pageIndex = 3;
    query.setSearch("s");
    query.setSearch("sa");
    query.setSearch("sa"); // the same text asks nothing more
    EXPECT_TRUE(loads.asked.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.asked.isEmpty(); }, test::kWaitBoundMs));
    test::passProgramTime(look::listSearchDelayMs * 2);
    ASSERT_EQ(loads.asked.size(), 1);
    EXPECT_EQ(loads.asked[0].search, "sa");
    EXPECT_EQ(loads.asked[0].pageIndex, 0);
    query.setFilter({}); // the filter it already has
    EXPECT_EQ(loads.asked.size(), 1);
}

TEST(ListQueryTest, ATypedSearchThatMovesTheFilterWaitsAndAChoiceLoadsAtOnce) {
    ScopedClockScale fast(0.01);
    ScriptedLoads loads;
    Query query(loads.loader());
    query.setFilter({.aisle = 4});
    query.paging.pageIndex = 2;
    query.setSearch("s", {});  // the search leaves the aisle
    query.setSearch("sa", {}); // in the same pause
    EXPECT_EQ(loads.asked.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.asked.size() == 2; }, test::kWaitBoundMs));
    test::passProgramTime(look::listSearchDelayMs * 2);
    ASSERT_EQ(loads.asked.size(), 2);
    EXPECT_EQ(loads.asked[1].search, "sa");
    EXPECT_FALSE(loads.asked[1].filter.aisle);
    EXPECT_EQ(loads.asked[1].pageIndex, 0);

    // A tap: the new filter and the cleared text at once, the pending pause dropped; the same again
    // still loads the first page.
    query.setSearch("sal", {});
    query.paging.pageIndex = 1;
    query.choose({.aisle = 7});
    ASSERT_EQ(loads.asked.size(), 3);
    EXPECT_EQ(loads.asked[2].search, "");
    EXPECT_EQ(loads.asked[2].filter.aisle, 7);
    EXPECT_EQ(loads.asked[2].pageIndex, 0);
    query.choose({.aisle = 7});
    EXPECT_EQ(loads.asked.size(), 4);
    test::passProgramTime(look::listSearchDelayMs * 2);
    EXPECT_EQ(loads.asked.size(), 4);
    EXPECT_EQ(query.search(), "");
}

TEST(ListStatePanelTest, ShowsTheSpinnerTheEmptyTextOrTheFailedLineWithItsRetry) {
    S::load("en");
    QWidget page;
    ScriptedLoads loads;
    Query query(loads.loader());
    auto* panel = new ListStatePanel(&page);
    bindStatePanel(panel, &query);
    panel->setTexts({.empty = "No shelves yet", .failed = "Could not load the shelves", .retry = "Retry"});
    page.show();
    EXPECT_FALSE(panel->spinner()->isHidden());

    loads.answers = {QList<QString>{}, kFailed};
    QCoro::connect(query.reload(), &query, [] {});
    loads.release(0);
    EXPECT_EQ(panel->state(), ListState::empty);
    EXPECT_EQ(panel->textLabel()->text(), "No shelves yet");
    EXPECT_TRUE(panel->retryButton()->isHidden());

    QCoro::connect(query.reload(), &query, [] {});
    loads.release(1);
    EXPECT_EQ(panel->textLabel()->text(), "Could not load the shelves");
    ASSERT_FALSE(panel->retryButton()->isHidden());
    panel->retryButton()->click();
    EXPECT_EQ(loads.asked.size(), 3);
    EXPECT_FALSE(panel->spinner()->isHidden()); // nothing shown yet: the spinner while it loads again
    loads.release(2);

    // A screen without a failed line shows nothing for a failure.
    panel->setTexts({.empty = "No shelves yet"});
    EXPECT_TRUE(panel->isHidden());
}

} // namespace
} // namespace velmora
