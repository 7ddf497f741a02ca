// The list page: the frame built from its setup and read again on a change of language, the row buttons
// in the table, on the cards and in the row menu (shut on a read-only page), the ticks with their header
// box, the failed load of either kind, the busy ring over shown rows, and the shared column widths.
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/list_state_panel.h"
#include "ui/look.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

namespace velmora {
namespace list_page_test {

struct Jar {
    qint64 id = 0;
    QString name;
    friend bool operator==(const Jar&, const Jar&) = default;
};
enum JarColumn { kJarId, kJarName, kJarMark, kJarActions };

QList<RecordColumn<Jar>> jarColumns() {
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const Jar& j) { return QString::number(j.id); },
         .width = {.fixed = 60}},
        {.header = [] { return S::current().BRANDSVIEW_brandName(); },
         .cell = [](const Jar& j) { return j.name; },
         .width = {.share = 1}},
        // A mark over a text: the cards stand the widget the table shows, not the text under it.
        {.header = [] { return S::current().active(); },
         .cell = [](const Jar& j) { return QStringLiteral("text of %1").arg(j.id); },
         .width = {.fixed = 60},
         .mark = [](const Jar& j) -> QWidget* {
             auto* mark = new QLabel(QStringLiteral("#%1").arg(j.id));
             mark->setObjectName(QStringLiteral("jarMark"));
             return mark;
         }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = 120}},
    };
}

QCoro::Task<ListAnswer<Jar>> answerWhenOpened(QTimer* gate, ListAnswer<Jar> answer) {
    co_await qCoro(gate, &QTimer::timeout);
    co_return answer;
}

// A screen on the page: its answers are given in advance; `held` loads wait until released.
class JarsScreen : public QWidget {
public:
    explicit JarsScreen(ListOptions options, bool busyOverRows = false,
                        QList<int> cardColumns = {kJarName, kJarActions}, bool fitRows = false,
                        const std::function<void(ListSetup&)>& more = {})
        : m_list([this](ListRequest<NoListFilter> r) { return load(r); }, options)
        , m_model(new RecordTableModel<Jar>(jarColumns(), this)) {
        ListSetup setup{
            .title = [] { return S::current().BRANDSVIEW_brands(); },
            .empty = [] { return S::current().BRANDSVIEW_youDontHaveBrandsYetPleaseCreateOneFromButton(); },
            .failed = [] { return S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater(); },
            .retry = [] { return S::current().WHATSAPP_SLOTS_VIEW_retry(); },
            .addTip = [] { return S::current().BRANDSVIEW_addBrand(); },
            .howTo =
                [] { return S::current().HOWTO_BRANDS_brandsAreTrademarksThatCanBeAssignedToProductsTo(); },
            .add = [this] { ++added; },
            .search = true,
            .cardColumns = cardColumns,
            .fitRows = fitRows,
            .busyOverRows = busyOverRows,
            .open = [this](int row) { opened.append(row); }};
        if (more) more(setup);
        page = new ListPage(this, m_list, m_model, std::move(setup));
        page->setRowActions(kJarActions, [this](int row) {
            return QList<RowAction>{editAction([this, row] { edited.append(row); }),
                                    deleteAction([this, row] { deleted.append(row); })};
        });
        resize(1000, 600);
    }

    void answer(ListAnswer<Jar> next) { answers.append(std::move(next)); }
    // Loads and waits until the list took the answer.
    void load() {
        page->reload();
        release();
    }
    void release() {
        QTimer* gate = gates.takeFirst();
        gate->start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_list.busy(); }, 2000));
    }

    ListQuery<Jar> m_list;
    RecordTableModel<Jar>* m_model;
    ListPage* page = nullptr;
    QList<ListAnswer<Jar>> answers;
    QList<QTimer*> gates;
    QList<ListRequest<NoListFilter>> asked;
    int added = 0;
    QList<int> edited;
    QList<int> deleted;
    QList<int> opened;

private:
    QCoro::Task<ListAnswer<Jar>> load(ListRequest<NoListFilter> request) {
        asked.append(request);
        auto* gate = new QTimer(this);
        gate->setSingleShot(true);
        gates.append(gate);
        return answerWhenOpened(gate, answers.isEmpty() ? ListAnswer<Jar>() : answers.takeFirst());
    }
};

const QList<Jar> kTwoJars{{.id = 1, .name = QStringLiteral("Amber")},
                          {.id = 2, .name = QStringLiteral("Basil")}};

class ListPageTest : public ::testing::Test {
protected:
    void SetUp() override { S::load("en"); }
    void TearDown() override {
        PageAccess::setReadOnlyProvider({});
        S::load("en");
    }
};

TEST_F(ListPageTest, TheFrameShowsItsTextsAndReadsThemAgainInTheOtherLanguage) {
    JarsScreen screen({.clearOnFailure = true});
    screen.show();
    screen.answer(QList<Jar>{});
    screen.load();
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        const S s = S::current();
        EXPECT_EQ(screen.page->frame()->titleLabel()->text(), s.BRANDSVIEW_brands()) << language;
        EXPECT_EQ(screen.page->addButton()->toolTip(), s.BRANDSVIEW_addBrand()) << language;
        EXPECT_EQ(screen.page->statePanel()->textLabel()->text(),
                  s.BRANDSVIEW_youDontHaveBrandsYetPleaseCreateOneFromButton())
            << language;
        auto* instructions = qobject_cast<QLabel*>(screen.page->howTo()->instructions());
        ASSERT_TRUE(instructions);
        EXPECT_EQ(instructions->text(), s.HOWTO_BRANDS_brandsAreTrademarksThatCanBeAssignedToProductsTo());
        EXPECT_EQ(screen.m_model->headerData(kJarName, Qt::Horizontal, Qt::DisplayRole).toString(),
                  s.BRANDSVIEW_brandName());
    }
    screen.page->addButton()->click();
    EXPECT_EQ(screen.added, 1);
}

TEST_F(ListPageTest, RowButtonsStandInTheCellOnTheCardAndInTheMenuAndShutOnAReadOnlyPage) {
    JarsScreen screen({});
    screen.show();
    screen.answer(kTwoJars);
    screen.load();
    ActionButton* edit = screen.page->rowAction(1, QStringLiteral("edit"));
    ASSERT_TRUE(edit);
    edit->click();
    EXPECT_EQ(screen.edited, QList<int>{1});
    // The card of each row carries the same buttons.
    for (int row = 0; row < 2; ++row) {
        QWidget* card = screen.page->table()->cards()->indexWidget(screen.m_model->index(row, 0));
        ASSERT_TRUE(card) << row;
        EXPECT_TRUE(card->findChild<ActionButton*>(QStringLiteral("delete"))) << row;
    }
    QStringList menu;
    for (const RowAction& action : screen.page->rowMenu(0))
        menu << action.name;
    EXPECT_EQ(menu, (QStringList{"edit", "delete"}));
    // The menu key opens the current row's menu.
    QTableView* view = screen.page->table()->table();
    view->setCurrentIndex(screen.m_model->index(1, kJarName));
    QTest::keyClick(view, Qt::Key_Menu);
    auto* shown = view->findChild<QMenu*>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->actions().size(), 2);
    shown->close();
    // Tab goes from the search through the row buttons in reading order.
    QWidget* next = screen.page->searchField()->input()->nextInFocusChain();
    while (next && !qobject_cast<ActionButton*>(next))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, screen.page->rowAction(0, QStringLiteral("edit")));

    PageAccess::setReadOnlyProvider([] { return true; });
    screen.answer(kTwoJars);
    screen.load(); // the rows are placed again
    ActionButton* remove = screen.page->rowAction(0, QStringLiteral("delete"));
    ASSERT_TRUE(remove);
    remove->refresh();
    EXPECT_FALSE(remove->isActive());
    EXPECT_TRUE(screen.page->rowAction(0, QStringLiteral("edit"))->isActive());
    EXPECT_TRUE(screen.deleted.isEmpty());
}

TEST_F(ListPageTest, ACardStandsTheTablesMarksOnItsLineAndTheButtonsInItsOpenedPart) {
    for (const bool rightToLeft : {false, true}) {
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        JarsScreen screen({}, false, {kJarName, kJarMark}); // the buttons in the opened part
        screen.resize(460, 600);
        screen.show();
        screen.answer(kTwoJars);
        screen.load();
        ResponsiveTable* table = screen.page->table();
        ASSERT_TRUE(table->showsCards());
        const QModelIndex first = screen.m_model->index(0, 0);
        QWidget* card = table->cards()->indexWidget(first);
        ASSERT_TRUE(card);
        auto* mark = card->findChild<QLabel*>(QStringLiteral("jarMark"));
        auto* remove = card->findChild<ActionButton*>(QStringLiteral("delete"));
        ASSERT_TRUE(mark && remove);
        EXPECT_EQ(mark->text(), "#1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return mark->isVisible(); }, 2000));
        // On the line, in the mark column's half: the end half of a line that reads from the start.
        const QRect line = table->cards()->visualRect(first);
        const QPoint centre = mark->mapTo(table->cards()->viewport(), mark->rect().center());
        EXPECT_LT(centre.y(),
                  line.top() + look::cardLineHeight + 2 * look::cardTilePaddingY + look::cardMarginY);
        EXPECT_EQ(centre.x() < line.center().x(), rightToLeft) << rightToLeft;
        EXPECT_FALSE(remove->isVisible());
        // A press on the rest of the line opens the card once: its buttons show.
        const QPoint onName(rightToLeft ? line.right() - 40 : line.left() + 40, centre.y());
        QTest::mouseClick(table->cards()->viewport(), Qt::LeftButton, {}, onName);
        EXPECT_TRUE(table->isExpanded(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return remove->isVisible(); }, 2000));
        remove->click();
        EXPECT_EQ(screen.deleted, QList<int>{0});
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Narrow, the page scrolls as one piece: every card stands in full in the cards' view, an opened one too,
// however little room the filters leave, and the cards have no scroll of their own.
TEST_F(ListPageTest, NarrowEveryCardStandsInFullAndThePageScrollsThemAsOnePiece) {
    for (const bool fitRows : {false, true}) {
        JarsScreen screen({}, false, {kJarName, kJarMark}, fitRows);
        screen.resize(460, 300);
        screen.show();
        QList<Jar> jars;
        for (int id = 1; id <= 9; ++id)
            jars.append({.id = id, .name = QStringLiteral("Jar %1").arg(id)});
        screen.answer(jars);
        screen.load();
        ResponsiveTable* table = screen.page->table();
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->showsCards(); }, 2000));
        QListView* cards = table->cards();
        const auto allShown = [&] {
            const QRect last = cards->visualRect(screen.m_model->index(jars.size() - 1, 0));
            return cards->verticalScrollBar()->maximum() == 0 && last.bottom() < cards->viewport()->height();
        };
        EXPECT_TRUE(QTest::qWaitFor(allShown, 2000)) << fitRows;
        table->setExpanded(jars.size() - 1, true);
        EXPECT_TRUE(QTest::qWaitFor(allShown, 2000)) << fitRows << " with its last card opened";
        auto* page = cards->parentWidget();
        while (page && !qobject_cast<QScrollArea*>(page))
            page = page->parentWidget();
        ASSERT_TRUE(page) << "the page's own scroll area";
        QScrollBar* bar = static_cast<QScrollArea*>(page)->verticalScrollBar();
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000)) << fitRows;
    }
}

// Among a screen's other parts that scroll as one page: no scroll of its own, the rows as tall as they
// are, the table's or the cards', so that the screen's scroll reaches the last one.
TEST_F(ListPageTest, APageInAScreenThatScrollsKeepsNoScrollOfItsOwn) {
    for (const int width : {1000, 460}) {
        QScrollArea outer;
        outer.setWidgetResizable(true);
        auto* screen = new JarsScreen({}, false, {kJarName, kJarMark}, true,
                                      [](ListSetup& setup) { setup.scrolls = false; });
        outer.setWidget(screen);
        outer.resize(width, 300);
        outer.show();
        QList<Jar> jars;
        for (int id = 1; id <= 9; ++id)
            jars.append({.id = id, .name = QStringLiteral("Jar %1").arg(id)});
        screen->answer(jars);
        screen->load();
        ResponsiveTable* table = screen->page->table();
        for (QWidget* up = table->parentWidget(); up && up != screen; up = up->parentWidget())
            EXPECT_FALSE(qobject_cast<QScrollArea*>(up)) << width;
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->showsCards() == (width < 700); }, 2000)) << width;
        QAbstractItemView* rows =
            table->showsCards() ? static_cast<QAbstractItemView*>(table->cards()) : table->table();
        const auto allShown = [&] {
            const QRect last = rows->visualRect(screen->m_model->index(jars.size() - 1, 0));
            return rows->verticalScrollBar()->maximum() == 0 && last.bottom() < rows->viewport()->height() &&
                   outer.verticalScrollBar()->maximum() > 0;
        };
        EXPECT_TRUE(QTest::qWaitFor(allShown, 2000)) << width;
    }
}

TEST_F(ListPageTest, AFailedLoadKeepsTheRowsWithItsRetryOrShowsTheEmptyText) {
    for (const bool clear : {false, true}) {
        JarsScreen screen({.clearOnFailure = clear});
        screen.show();
        screen.answer(kTwoJars);
        screen.load();
        screen.answer({}); // failed
        screen.load();
        ListStatePanel* panel = screen.page->statePanel();
        EXPECT_EQ(screen.m_model->rowCount(), clear ? 0 : 2) << clear;
        EXPECT_EQ(panel->state(), clear ? ListState::empty : ListState::failed) << clear;
        EXPECT_EQ(screen.page->table()->isVisibleTo(&screen), !clear) << clear;
        if (clear) continue;
        EXPECT_TRUE(panel->retryButton()->isVisibleTo(&screen));
        screen.answer(kTwoJars);
        panel->retryButton()->click();
        screen.release();
        EXPECT_EQ(panel->state(), ListState::shown);
    }
}

TEST_F(ListPageTest, TheBusyRingCoversShownRowsOnlyWhenTheSetupAsks) {
    for (const bool over : {false, true}) {
        JarsScreen screen({}, over);
        screen.show();
        screen.page->reload();
        EXPECT_FALSE(screen.page->busyShown()) << "the first load shows the frame's loader";
        screen.answer(kTwoJars);
        screen.release();
        screen.answer(kTwoJars);
        screen.page->reload();
        EXPECT_EQ(screen.page->busyShown(), over);
        screen.release();
        EXPECT_FALSE(screen.page->busyShown());
    }
}

TEST_F(ListPageTest, ACardOpensOnceOnADoubleClickAndOnEnter) {
    JarsScreen screen({});
    screen.resize(460, 600);
    screen.show();
    screen.answer(kTwoJars);
    screen.load();
    QListView* cards = screen.page->table()->cards();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.page->table()->showsCards(); }, 2000));
    const QPoint second = cards->visualRect(screen.m_model->index(1, 0)).topLeft() + QPoint(4, 4);
    QTest::mousePress(cards->viewport(), Qt::LeftButton, {}, second);
    QMouseEvent twice(QEvent::MouseButtonDblClick, second, cards->viewport()->mapToGlobal(second),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cards->viewport(), &twice);
    QTest::mouseRelease(cards->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(screen.opened, QList<int>{1});
    cards->setCurrentIndex(screen.m_model->index(0, 0));
    QTest::keyClick(cards, Qt::Key_Return);
    EXPECT_EQ(screen.opened, (QList<int>{1, 0}));
}

TEST_F(ListPageTest, TheHeaderTickBoxTicksEveryRowThenNone) {
    // Declared before the screen, whose header still asks them while it is taken down.
    QSet<qint64> ticked;
    bool shown = false;
    bool wholePage = false;
    JarsScreen screen({});
    screen.m_model->setTicks({.shown = [&] { return shown; },
                              .ticked = [&](const Jar& j) { return ticked.contains(j.id); },
                              .toggle =
                                  [&](int row) {
                                      const qint64 id = screen.m_model->rows()[row].id;
                                      if (!ticked.remove(id)) ticked.insert(id);
                                      screen.m_model->ticksChanged();
                                  }});
    screen.show();
    screen.answer(kTwoJars);
    screen.load();
    QHeaderView* header = screen.page->table()->table()->horizontalHeader();
    EXPECT_FALSE(screen.m_model->flags(screen.m_model->index(0, 0)) & Qt::ItemIsUserCheckable);
    emit header->sectionClicked(0); // no ticks shown: nothing happens
    EXPECT_TRUE(ticked.isEmpty());
    shown = true;
    ticked = {2};
    emit header->sectionClicked(0);
    EXPECT_EQ(ticked, (QSet<qint64>{1, 2}));
    EXPECT_TRUE(screen.m_model->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    emit header->sectionClicked(0);
    EXPECT_TRUE(ticked.isEmpty());
    // A choice of one row: the header's box does nothing.
    screen.m_model->setTicks({.shown = [&] { return shown; },
                              .ticked = [&](const Jar& j) { return ticked.contains(j.id); },
                              .toggle = [&](int row) { ticked.insert(screen.m_model->rows()[row].id); },
                              .wholePage = [&] { return wholePage; }});
    emit header->sectionClicked(0);
    EXPECT_TRUE(ticked.isEmpty());
}

TEST_F(ListPageTest, AnotherColumnTableTakesItsWidthsCardLineAndButtonsInItsOwnColumns) {
    JarsScreen screen({});
    screen.show();
    screen.answer(kTwoJars);
    screen.load();
    // Without the mark: the buttons move from the fourth column to the third, the card keeps the id.
    QList<RecordColumn<Jar>> columns = jarColumns();
    columns.removeAt(kJarMark);
    columns[0].width = {.fixed = 80};
    screen.page->setRowActions(-1, {});
    screen.page->setCardColumns({0});
    screen.m_model->setColumns(columns);
    screen.page->setRowActions(2, [](int) { return QList<RowAction>{deleteAction([] {})}; });
    QTableView* view = screen.page->table()->table();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->columnWidth(0) == 80; }, 2000));
    EXPECT_EQ(view->columnWidth(2), 120);
    EXPECT_EQ(view->columnWidth(1), view->viewport()->width() - 200);
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(screen.page->rowAction(row, QStringLiteral("delete"))) << row;
        EXPECT_FALSE(screen.page->rowAction(row, QStringLiteral("edit"))) << row;
        EXPECT_FALSE(view->indexWidget(screen.m_model->index(row, 1))) << row;
    }
    EXPECT_EQ(screen.page->table()->cardColumns(0).shown, QList<int>{0});
}

TEST_F(ListPageTest, LoadMoreAsksForTheNextPageUnderTheRowsWhileTheServerHoldsMore) {
    const qsizetype total = 3;
    ListQuery<Jar>* query = nullptr;
    JarsScreen screen({}, false, {kJarName, kJarActions}, false,
                      [&](ListSetup& setup) { setup.more = [&] { return query->rows().size() < total; }; });
    query = &screen.m_list;
    screen.show();
    screen.answer(kTwoJars);
    screen.load();
    QAbstractButton* more = screen.page->moreButton();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text(), S::current().loadMore());
    EXPECT_TRUE(more->isVisibleTo(&screen));
    screen.answer({}); // the next page fails: the rows and the button stay
    more->click();
    EXPECT_FALSE(more->isVisibleTo(&screen)) << "a progress line in its place";
    const auto nextPageAnswered = [&] {
        return QTest::qWaitFor([&] { return !query->loadingMore(); }, 2000);
    };
    screen.release();
    ASSERT_TRUE(nextPageAnswered());
    EXPECT_EQ(screen.m_model->rowCount(), 2);
    EXPECT_TRUE(more->isVisibleTo(&screen));
    screen.answer(QList<Jar>{{.id = 3, .name = QStringLiteral("Cumin")}});
    more->click();
    screen.release();
    ASSERT_TRUE(nextPageAnswered());
    ASSERT_EQ(screen.asked.size(), 3);
    EXPECT_EQ(screen.asked[1].pageIndex, 1);
    EXPECT_EQ(screen.asked[2].pageIndex, 1) << "the failed page is asked for again";
    EXPECT_EQ(screen.m_model->rowCount(), 3);
    EXPECT_FALSE(more->isVisibleTo(&screen)) << "nothing more to load";
    S::load("ar");
    EXPECT_EQ(more->text(), S::current().loadMore());
}

TEST_F(ListPageTest, TitleFieldsStandInTheTitleBarWideAndOverTheRowsNarrow) {
    QWidget window; // the page follows the width of the window it stands in
    auto* field = new QLabel(QStringLiteral("branch"));
    JarsScreen screen({}, false, {kJarName, kJarActions}, false, [&](ListSetup& setup) {
        setup.titleFields = {field};
        setup.titleFieldWidth = 180;
    });
    (new QVBoxLayout(&window))->addWidget(&screen);
    const auto inTheRows = [&] {
        for (QWidget* up = field->parentWidget(); up; up = up->parentWidget())
            if (qobject_cast<QScrollArea*>(up)) return true;
        return false;
    };
    window.resize(1000, 600);
    window.show();
    screen.answer(kTwoJars);
    screen.load();
    EXPECT_FALSE(inTheRows());
    EXPECT_EQ(field->maximumWidth(), 180);
    window.resize(460, 600);
    ASSERT_TRUE(QTest::qWaitFor(inTheRows, 2000));
    EXPECT_TRUE(field->isVisibleTo(&window));
    EXPECT_EQ(field->maximumWidth(), QWIDGETSIZE_MAX);
    window.resize(1000, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inTheRows(); }, 2000));
    EXPECT_TRUE(field->isVisibleTo(&window));
}

TEST_F(ListPageTest, ColumnsShareWhatTheFixedOnesLeave) {
    const struct {
        QList<ColumnWidth> widths;
        int available;
        QList<int> fitted;
    } cases[] = {
        {{{.fixed = 60}, {.share = 1}, {.share = 2}, {.fixed = 160}}, 520, {60, 100, 200, 160}},
        {{{.share = 1}, {.share = 1}, {.share = 1}}, 100, {33, 33, 34}}, // the last takes the rounding
        {{{.fixed = 300}, {.share = 1}}, 200, {300, 0}},                 // nothing left to share
        {{{}, {.fixed = 50}}, 400, {-1, 50}},                            // neither: the view's own
        // A table narrower than its fixed columns: those with a least width give up the difference
        // alike, in proportion to what each can give, and none below its least.
        {{{.fixed = 100, .least = 50}, {.fixed = 100, .least = 80}, {.fixed = 40}}, 200, {71, 89, 40}},
        {{{.fixed = 100, .least = 50}, {.fixed = 100, .least = 80}, {.fixed = 40}}, 100, {50, 80, 40}},
        {{{.fixed = 100, .least = 50}, {.fixed = 100, .least = 80}, {.fixed = 40}}, 300, {100, 100, 40}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedColumnWidths(c.widths, c.available), c.fitted) << c.available;
}

} // namespace list_page_test
} // namespace velmora
