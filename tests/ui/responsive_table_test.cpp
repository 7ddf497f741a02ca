#include "ui/look.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui_fixture.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace velmora {
namespace {

class ResponsiveTableTest : public testing::UiFixture {
protected:
    // Rows of four columns: name, price, long note, id; column 0 checkable when `checkable`.
    QStandardItemModel* makeModel(int rows, bool checkable = false) {
        auto* model = new QStandardItemModel(rows, 4, window.get());
        model->setHorizontalHeaderLabels({"Name", "Price", "Note", "Id"});
        for (int r = 0; r < rows; ++r) {
            model->setItem(r, 0, new QStandardItem(QStringLiteral("Item %1").arg(r)));
            model->setItem(r, 1, new QStandardItem("9.50"));
            model->setItem(r, 2, new QStandardItem(QString("a long note ").repeated(6)));
            model->setItem(r, 3, new QStandardItem(QString::number(r)));
            if (checkable) {
                model->item(r, 0)->setCheckable(true);
                model->item(r, 0)->setCheckState(Qt::Unchecked);
            }
        }
        return model;
    }
    ResponsiveTable* put(ResponsiveTable* table) {
        table->setParent(window.get());
        table->resize(window->size());
        table->show();
        QCoreApplication::processEvents();
        return table;
    }
};

TEST_F(ResponsiveTableTest, TableFromAWindowOf700CardsBelow) {
    auto* table = put(new ResponsiveTable(makeModel(3), {0, 1}));
    for (auto [width, cards] : {std::pair{700, false}, {699, true}, {1200, false}, {400, true}}) {
        resizeWindow(width);
        EXPECT_EQ(table->showsCards(), cards) << width;
        EXPECT_EQ(table->cards()->isVisibleTo(window.get()), cards) << width;
    }
}

TEST_F(ResponsiveTableTest, CardsAreAsWideAsTheViewAfterOpeningAndResizing) {
    // The cards are laid out while their page is still hidden, at another width: each must end at the
    // view's edge, where its chevron stands, with no sideways scrolling.
    resizeWindow(600);
    auto* table = put(new ResponsiveTable(makeModel(30), {0, 1}));
    ASSERT_TRUE(table->showsCards());
    for (int width : {600, 450}) {
        table->resize(width, 700);
        QCoreApplication::processEvents();
        QListView* cards = table->cards();
        EXPECT_EQ(cards->visualRect(cards->model()->index(0, 0)).width(), cards->viewport()->width())
            << width;
        EXPECT_FALSE(cards->horizontalScrollBar()->isVisible()) << width;
    }
}

TEST_F(ResponsiveTableTest, ReorderButtonsStandInTheGapsAwayFromTheSelection) {
    auto selected = [](std::initializer_list<int> rows, int count) {
        QList<bool> flags(count, false);
        for (int row : rows)
            flags[row] = true;
        return flags;
    };
    EXPECT_EQ(reorderTargets(selected({2}, 5)), (QList<int>{0, 1, 4}));
    EXPECT_EQ(reorderTargets(selected({0}, 3)), (QList<int>{2}));
    EXPECT_EQ(reorderTargets(selected({}, 3)), QList<int>{});

    QStandardItemModel* model = makeModel(5, true);
    int target = -1;
    auto* table =
        put(new ResponsiveTable(model, {0, 1}, {.onReorderTarget = [&](int row) { target = row; }}));
    EXPECT_TRUE(table->reorderRows().isEmpty());
    model->item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(table->reorderRows(), (QList<int>{0, 1, 4}));
    // The button above row 4 sits on that row's top edge, in the middle of the table.
    const QRect row4 = table->table()->visualRect(model->index(4, 0));
    QWidget* viewport = table->table()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, row4.top() + 5));
    EXPECT_EQ(target, 4);
}

TEST_F(ResponsiveTableTest, AutoFitKeepsWhatFitsAndMovesTheRestToTheDetails) {
    // 200 wide less 20: the wide third column goes, the narrow fourth still fits.
    AutoFitColumns fit = autoFitColumns({40, 50, 300, 30}, 200);
    EXPECT_EQ(fit.shown, (QList<int>{0, 1, 3}));
    EXPECT_EQ(fit.details, (QList<int>{2}));
    // Nothing fits: the first column is shown anyway.
    fit = autoFitColumns({500, 600}, 200);
    EXPECT_EQ(fit.shown, (QList<int>{0}));
    EXPECT_EQ(fit.details, (QList<int>{1}));
    // Not laid out yet: shown without counting.
    fit = autoFitColumns({-1, 170, 10}, 200);
    EXPECT_EQ(fit.shown, (QList<int>{0, 1}));
    EXPECT_EQ(fit.details, (QList<int>{2}));
}

TEST_F(ResponsiveTableTest, CardsOpenOnlyWhenColumnsAreLeftForTheDetails) {
    resizeWindow(600);
    QStandardItemModel* model = makeModel(3, true);
    auto* all = put(new ResponsiveTable(model, {0, 1, 2, 3, 9}));
    EXPECT_EQ(all->cardColumns(0).shown, (QList<int>{0, 1, 2, 3})); // 9 is no column: skipped
    EXPECT_FALSE(all->cardHasDetails(0));
    all->setExpanded(0, true);
    EXPECT_FALSE(all->isExpanded(0));
    delete all;

    auto* some = put(new ResponsiveTable(model, {1, 0}));
    EXPECT_EQ(some->cardColumns(0).details, (QList<int>{2, 3}));
    QListView* cards = some->cards();
    const QModelIndex first = model->index(0, 0);
    const int closedHeight = cards->visualRect(first).height();
    // A click on the line opens the card; a click on the tick box ticks the row instead.
    const QRect line = cards->visualRect(first);
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(line.center().x(), line.top() + 20));
    EXPECT_TRUE(some->isExpanded(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(cards->visualRect(first).height(), closedHeight + 1 + 2 * 50);
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 30, line.top() + 20));
    EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(some->isExpanded(0));
}

TEST_F(ResponsiveTableTest, AColumnHiddenInTheTableIsNotOnTheCard) {
    resizeWindow(600);
    QStandardItemModel* model = makeModel(2);
    auto* kept = put(new ResponsiveTable(model, {0, 3}));
    QListView* cards = kept->cards();
    const QModelIndex first = model->index(0, 0);
    const int closedHeight = cards->visualRect(first).height();
    kept->setExpanded(0, true);
    kept->table()->setColumnHidden(3, true); // off the line
    kept->table()->setColumnHidden(1, true); // out of the opened part
    EXPECT_EQ(kept->cardColumns(0).shown, (QList<int>{0}));
    EXPECT_EQ(kept->cardColumns(0).details, (QList<int>{2}));
    QCoreApplication::processEvents();
    EXPECT_EQ(cards->visualRect(first).height(), closedHeight + 1 + 50); // no empty first detail line
    kept->table()->setColumnHidden(1, false);
    EXPECT_EQ(kept->cardColumns(0).details, (QList<int>{1, 2}));
    QCoreApplication::processEvents();
    EXPECT_EQ(cards->visualRect(first).height(), closedHeight + 1 + 2 * 50);
    delete kept;

    auto* fitted = put(new ResponsiveTable(model, {}, {.autoFit = true}));
    fitted->table()->setColumnHidden(0, true);
    const AutoFitColumns columns = fitted->cardColumns(0);
    EXPECT_FALSE(columns.shown.contains(0) || columns.details.contains(0));
    EXPECT_EQ(columns.shown.size() + columns.details.size(), 3);
    EXPECT_EQ(columns.shown.first(), 1);
}

TEST_F(ResponsiveTableTest, ACardUnderItsOwnWidgetsStillOpensAndTicks) {
    resizeWindow(600);
    for (const bool detailWidgets : {false, true}) {
        QStandardItemModel* model = makeModel(2, true);
        auto* table = put(new ResponsiveTable(model, {1, 0}));
        QListView* cards = table->cards();
        const QModelIndex first = model->index(0, 0);
        auto* button = new QPushButton(QStringLiteral("Edit"));
        if (detailWidgets)
            cards->setIndexWidget(first, new CardDetailWidgets(table, 0, {{1, button}}));
        else
            cards->setIndexWidget(first, new CardCellWidget(button, {}, 0, look::cardLineHeight));
        QCoreApplication::processEvents();
        const QRect line = cards->visualRect(first);
        // The rest of the line opens the card once; the tick box ticks the row.
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                          QPoint(line.center().x() + 60, line.top() + 20));
        EXPECT_TRUE(table->isExpanded(0)) << detailWidgets;
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 30, line.top() + 20));
        EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Checked) << detailWidgets;
        EXPECT_TRUE(table->isExpanded(0)) << detailWidgets;
        delete table;
    }
}

TEST_F(ResponsiveTableTest, ACellWithItsOwnWidgetShowsNoPictureOrTextUnderIt) {
    // The picture column serves its picture to the cards; the table puts a widget over the cell, and
    // the picture must not show beside a widget narrower than the cell.
    resizeWindow(1000);
    QStandardItemModel* model = makeModel(2);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    for (int row = 0; row < 2; ++row)
        model->item(row, 0)->setData(red, Qt::DecorationRole);
    auto* table = put(new ResponsiveTable(model, {0, 1}));
    ASSERT_FALSE(table->showsCards());
    auto* small = new QWidget;
    small->setFixedSize(4, 4);
    table->table()->setIndexWidget(model->index(0, 0), small);
    QCoreApplication::processEvents();
    const QImage shot = table->table()->viewport()->grab().toImage();
    const auto redIn = [&](const QRect& cell) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::red)) return true;
        return false;
    };
    EXPECT_FALSE(redIn(table->table()->visualRect(model->index(0, 0))));
    EXPECT_TRUE(redIn(table->table()->visualRect(model->index(1, 0)))); // no widget: the picture shows
}

// A cell whose decoration is an icon (a country's flag) shows the icon at its own size before its text on
// the card, in either direction; a picture decoration still fills the cell alone.
TEST_F(ResponsiveTableTest, ACardCellWithAnIconShowsItAtItsSizeBeforeItsText) {
    resizeWindow(400);
    QStandardItemModel* model = makeModel(1);
    model->item(0, 1)->setText(QStringLiteral("Oman"));
    QPixmap red(18, 12);
    red.fill(Qt::red);
    model->item(0, 1)->setData(QIcon(red), Qt::DecorationRole);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window->setLayoutDirection(direction);
        auto* table = put(new ResponsiveTable(model, {0, 1}));
        ASSERT_TRUE(table->showsCards());
        const QRect card = table->cards()->visualRect(model->index(0, 0));
        const QImage shot = table->cards()->viewport()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const auto colourAt = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
        // The icon's red columns and rows in the second column's half of the line.
        const int half = card.width() / 2;
        const int from = direction == Qt::LeftToRight ? card.left() + half : card.left();
        const int to = direction == Qt::LeftToRight ? card.right() : card.left() + half;
        int redFirst = -1, redLast = -1, redTop = -1, redBottom = -1;
        for (int x = from; x <= to; ++x)
            for (int y = card.top(); y <= card.bottom(); ++y)
                if (colourAt(x, y) == QColor(Qt::red)) {
                    if (redFirst < 0) redFirst = x;
                    redLast = x;
                    if (redTop < 0 || y < redTop) redTop = y;
                    redBottom = std::max(redBottom, y);
                }
        ASSERT_GE(redFirst, 0) << direction;
        EXPECT_LE(redLast - redFirst + 1, 18) << direction; // the icon's own size, not the cell's
        EXPECT_LE(redBottom - redTop + 1, 12) << direction;
        // The name's letters right after the icon, on its reading side.
        bool lettersBeside = false;
        for (int step = 2; step <= 50 && !lettersBeside; ++step) {
            const int x = direction == Qt::LeftToRight ? redLast + step : redFirst - step;
            for (int y = redTop - 4; y <= redBottom + 4; ++y)
                if (colourAt(x, y).lightness() < 100) lettersBeside = true;
        }
        EXPECT_TRUE(lettersBeside) << direction;
        delete table;
    }
}

// A card whose cells wrap shows a long name over the lines its height holds, each of the text's own lines
// keeping at least one, and cuts only what still does not fit.
TEST_F(ResponsiveTableTest, AWrappingCardCellBreaksBetweenWordsOntoTheLinesItHas) {
    const QFont font = look::cardCellFont();
    const QFontMetrics metrics(font);
    const QString ellipsis(QChar(0x2026));
    const QString names = QStringLiteral("Cambodian Oud 25 g\nعود كمبودي 25 غ رقم 2");
    const int narrow = metrics.horizontalAdvance(QStringLiteral("Cambodian Oud ")) + 2;
    const int fourLines = 4 * metrics.height() + 2;
    struct Case {
        QString text;
        int width;
        int height;
        qsizetype lines;
        bool cut;
    };
    const Case cases[] = {
        {QStringLiteral("Royal Oud 25 g\nعود ملكي 25 غ"), 300, fourLines, 2, false}, // fits as it is
        {names, narrow, fourLines, 4, false},                                        // two lines each
        {names, narrow, 2 * metrics.height() + 2, 2, true}, // one line each: cut as before
        {QStringLiteral("Not tracked"), metrics.horizontalAdvance(QStringLiteral("tracked")) + 2, fourLines,
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList lines = cardCellLines(c.text, font, c.width, c.height);
        EXPECT_EQ(lines.size(), c.lines);
        bool cut = false;
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
            cut = cut || line.endsWith(ellipsis);
        }
        EXPECT_EQ(cut, c.cut);
        // Nothing is lost when nothing is cut: the words come back in their order.
        if (!c.cut)
            EXPECT_EQ(lines.join(u' ').simplified(), QString(c.text).replace(u'\n', u' ').simplified());
    }
}

TEST_F(ResponsiveTableTest, ARecordModelServesItsColumnTableAndRereadsTheHeaders) {
    struct Parcel {
        int id;
        QString city;
    };
    auto* model = new RecordTableModel<Parcel>(
        {{.header = [] { return S::current().cancel(); },
          .cell = [](const Parcel& p) { return QString::number(p.id); }},
         {.header = [] { return QStringLiteral("City"); }, .cell = [](const Parcel& p) { return p.city; }}},
        window.get());
    model->setRows({{7, "Muscat"}, {8, "Sohar"}});
    auto* table = put(new ResponsiveTable(model, {0, 1}));
    EXPECT_EQ(table->table()->model()->rowCount(), 2);
    EXPECT_EQ(model->index(1, 1).data().toString(), "Sohar");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Cancel");

    QSignalSpy headers(model, &QAbstractItemModel::headerDataChanged);
    S::load("ar");
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("إلغاء"));
    EXPECT_FALSE(model->index(2, 0).data().isValid());
}

TEST_F(ResponsiveTableTest, AHeaderTooWideForItsColumnBreaksBetweenWordsThenEndsWithAnEllipsis) {
    const QFont font = window->font();
    const QFontMetrics metrics(font);
    const auto wide = [&](const QString& text) { return metrics.horizontalAdvance(text) + 2; };
    const QString won = QString::fromUtf8("\u2068تمت الصفقة بنجاح\u2069"); // a stage's name, isolated
    const QString ellipsis(QChar(0x2026));
    struct Case {
        QString text;
        int width;
        int lines;
        QStringList shown; // the lines; a last one that ends with "…" is given as its beginning
        bool cut;
    };
    const QList<Case> cases = {
        {"Chats", wide("Chats"), 2, {"Chats"}, false},
        {"Closed won deal", wide("Closed won"), 2, {"Closed won", "deal"}, false},
        {won,
         wide(QString::fromUtf8("تمت الصفقة")),
         2,
         {QString::fromUtf8("\u2068تمت الصفقة"), QString::fromUtf8("بنجاح\u2069")},
         false},
        {"Closed won deal", wide("Closed won"), 1, {"Closed"}, true},
        {"one two three four five", wide("one two"), 2, {"one two", "thr"}, true},
        {"Wholesale", wide("Whole"), 2, {"Who"}, true},
        {"Weight\n(kg)", wide("Weight"), 2, {"Weight", "(kg)"}, false}, // broken by its screen
    };
    for (const Case& c : cases) {
        const FittedHeader fitted = fitHeaderText(c.text, font, c.width, c.lines);
        const QStringList lines = fitted.text.split(u'\n');
        EXPECT_EQ(fitted.cut, c.cut) << c.text.toStdString();
        ASSERT_EQ(lines.size(), c.shown.size()) << fitted.text.toStdString();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            EXPECT_LE(metrics.horizontalAdvance(lines[k]), c.width) << lines[k].toStdString();
            if (c.cut && k == lines.size() - 1) {
                EXPECT_TRUE(lines[k].startsWith(c.shown[k]) && lines[k].endsWith(ellipsis))
                    << lines[k].toStdString();
            } else {
                EXPECT_EQ(lines[k], c.shown[k]);
            }
        }
    }
}

// Over narrow cards each column's label keeps clear of the next one's, in either direction, however
// little its share: one word each, so every gap of blank columns between the first ink and the last
// that is wider than a letter's is one between two labels.
TEST_F(ResponsiveTableTest, CardHeaderLabelsKeepAGapBetweenThem) {
    resizeWindow(400);
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        auto* model = makeModel(1);
        model->setHorizontalHeaderLabels({"Collection", "Variants", "Attributes", "Id"});
        auto* table = put(new ResponsiveTable(model, {0, 1, 2}, {.flexValues = {3, 1, 1}}));
        ASSERT_TRUE(table->showsCards());
        QWidget* header = table->cardHeader();
        header->resize(300, header->height());
        const QImage drawn = header->grab().toImage();
        QList<bool> ink;
        for (int x = 0; x < drawn.width(); ++x) {
            bool dark = false;
            for (int y = look::cardHeaderPaddingY; y < drawn.height() - look::cardHeaderPaddingY && !dark;
                 ++y)
                dark = qGray(drawn.pixel(x, y)) < 128;
            ink.append(dark);
        }
        const qsizetype first = ink.indexOf(true);
        const qsizetype last = ink.lastIndexOf(true);
        ASSERT_GE(first, 0);
        int gaps = 0;
        int blank = 0;
        for (qsizetype x = first; x <= last; ++x) {
            blank = ink[x] ? 0 : blank + 1;
            if (blank == look::cardHeaderGap / 2) ++gaps;
        }
        EXPECT_EQ(gaps, 2) << int(direction);
        delete table;
    }
}

TEST_F(ResponsiveTableTest, ACutHeaderGivesItsWholeTextAsItsTooltip) {
    auto* model = makeModel(1);
    model->setHorizontalHeaderLabels({"Name", "Price", "A note of many words that no column holds", "Id"});
    auto* table = put(new ResponsiveTable(model, {0, 1}));
    QHeaderView* header = table->table()->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < 4; ++c)
        header->resizeSection(c, 90);
    const auto tipOver = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + 45, header->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(header->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipOver(0), QString()); // whole: no tooltip
    EXPECT_EQ(tipOver(2), "A note of many words that no column holds");
}

} // namespace
} // namespace velmora
