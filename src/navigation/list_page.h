#pragma once

// The page around a list, written once: the title bar ("+" first, then the screen's own title buttons,
// the how-to at its far end), the screen's filter row and the search box, the table over the rows (cards
// below a window 700 wide), the state panel under it, the paging bar, the busy ring over rows already
// shown, the row buttons, and the change of language. A screen composes it: it keeps its `ListQuery`
// (the loads), its `RecordTableModel` (the column table: headers, cells, widths, pictures, marks) and
// gives a `ListSetup`; its texts are functions the page reads again on every change of language.
//
//     m_page = new ListPage(this, m_list, m_model,
//                           {.title = [] { return S::current().BRANDSVIEW_brands(); },
//                            .empty = [] { return S::current().BRANDSVIEW_youDontHave...(); },
//                            .add = [this] { openEditor(std::nullopt); },
//                            .cardColumns = {kBrandImage, kBrandName, kBrandActions}});
//     m_page->setRowActions(kBrandActions, [this](int row) {
//         return QList<RowAction>{editAction([this, row] { openEditor(row); }),
//                                 deleteAction([this, row] { removeRow(row); })};
//     });
//     m_page->reload();
//
// A simple list's edit and delete (the route, the question, the reload) are `setEditDeleteActions`
// (navigation/row_edit_delete.h).
//
// The failed load follows the query's options: with `clearOnFailure` the page shows the empty text,
// otherwise the rows stay and the failed line offers its retry (`failed`, `retry` texts).

#include "navigation/list_query.h"
#include "ui/app_theme.h"
#include "ui/icon_glyph.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QVariant;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QTableView;
class QVBoxLayout;

namespace velmora {

class ActionButton;
class CustomLoading;
class CustomTextField;
class HowToUseTooltip;
class PaginationButtons;

// A button of a row: in the table cell, on the card, in the Tab order and in the row's menu. Tests find
// it by its object name ("edit", "delete", "toggle"); `requiresEdit` buttons are disabled with the
// permission text on a page the member may only view.
struct RowAction {
    QString name;
    IconGlyph icon;
    ThemeColor colour;
    QString title;
    bool requiresEdit = false;
    bool enabled = true; // false: shut for this row (greyed, with its title)
    std::function<void()> run;
    // On the card (and in the row's menu) only: what the table offers another way, as its name link.
    bool cardOnly = false;
};
// The blue pencil (open for everyone: a viewer reads the record) and the red bin; an empty title is
// "Edit" and "Delete".
[[nodiscard]] RowAction editAction(std::function<void()> run, const QString& title = {});
[[nodiscard]] RowAction deleteAction(std::function<void()> run, const QString& title = {});
// Enable or disable, named "toggle": the amber ban while the row is active (`disabling`), else the
// green power sign, with the matching title.
[[nodiscard]] RowAction toggleAction(bool disabling, std::function<void()> run, const QString& disableTitle,
                                     const QString& enableTitle);

// A title-bar button in the look of "+" (the order mode's, a sync), named `name` for the tests.
[[nodiscard]] QAbstractButton* listTitleButton(IconGlyph icon, std::function<void()> action,
                                               const QString& name);
// A row's active mark (a column's `mark`); a missing flag shows as inactive. Named "active" or "inactive".
[[nodiscard]] QWidget* activeMark(const std::optional<bool>& isActive);

// A widget over a table cell: the content centred on the table's ground, which hides the cell's text
// (the narrow cards read that text).
[[nodiscard]] QWidget* centredCell(QWidget* content);
// The wide table's columns at their widths (ColumnWidth) in the width the view has now.
void fitColumns(QTableView* view, QList<ColumnWidth> widths);
// The model's picture columns get their images (one fetch per address, decoded at the pixels they are
// drawn in, for the table and the cards alike); a ListPage does it for its own model.
void fetchColumnPictures(RecordTableModelBase* model, QWidget* context);

using ListText = std::function<QString()>;

struct ListSetup {
    ListText title;
    ListText empty;  // the state panel's empty text (read again at every change of the list: it may
                     // follow the search)
    ListText failed; // with `retry`: the failed line (a query without clearOnFailure)
    ListText retry;
    ListText addTip;             // the "+"'s tooltip and accessible name
    ListText howTo;              // the how-to's text; none: no how-to
    QList<QWidget*> howToParts;  // under its text (the screen keeps their texts)
    int howToWidth = 0;          // its popup's width; 0: the usual
    bool howToJustified = false; // its text justified
    bool howToTutorial = false;  // the how-to ends with the button to the tutorial videos
    ListText searchHint;       // the search box's label and placeholder (the box stands in the title bar of a
                               // wide window, over the rows of a narrow one)
    std::function<void()> add; // none: no "+"
    QList<QWidget*> titleButtons; // after "+": order mode, sync, refresh
    QWidget* filterRow = nullptr; // the screen's own filters, above the table
    bool search = false;          // a search box (it drives the query's setSearch)
    int searchWidth = 0;          // its least width in the title bar
    // The screen's own search box in the search's place, where its search is more than the query's
    // setSearch (a suffix, a search that also moves the filter); the screen keeps its texts.
    CustomTextField* searchField = nullptr;
    bool searchFills = false; // the search takes the title bar's free width
    bool paged = false;       // the paging bar under the table (it drives the query's paging)
    // "Load more" in place of the paging bar: the pages asked for so far stand one under the other, and
    // under them a button while `more` says the server holds more rows (it asks the query's loadMore),
    // a progress line in its place while the next page loads. `moreOnScroll`: the next page is asked
    // for as well when the rows are scrolled to their end.
    std::function<bool()> more;
    ListText moreText; // the button's text; none: the catalog's "Load More"
    bool moreOnScroll = false;
    // Fields that choose what the list shows (a branch, an inventory): in the title bar of a wide window
    // after the title buttons, each `titleFieldWidth` wide; over the filter row of a narrow one, sharing
    // its width.
    QList<QWidget*> titleFields;
    int titleFieldWidth = 0;
    QList<int> cardColumns; // the columns of a card's line
    ResponsiveOptions card; // flexValues, rowHeight (the card line's), …
    int rowHeight = look::tableDataRowHeight;
    int headingHeight = look::listHeadingHeight;
    // The wide table as tall as its rows, the page scrolling as one piece (narrow, every page scrolls
    // as one piece: the cards are as tall as all of them).
    bool fitRows = false;
    // false: the page stands among the other parts of a screen that scrolls them all (a dashboard's
    // cards around a table): it keeps no scroll of its own and is as tall as its rows (with fitRows).
    bool scrolls = true;
    bool rowsFitContent = false;       // each row as tall as its marks need (chips that wrap)
    bool busyOverRows = false;         // a load after the first answer shows the ring in place of the rows
    std::function<void(int row)> open; // a double click or Enter on a card
    bool back = false;                 // the frame's back arrow (a list opened to pick from)
    // No frame of its own: the page sits in the screen's frame (a tab, beside another list), its "+",
    // title buttons, search and how-to in a row over the rows, its `bottom` and paging under them; the
    // screen says what the list is (`title` is not shown).
    bool framed = true;
    QWidget* bottom = nullptr; // the frame's bottom bar (a Select, totals), over the paging bar
    // The screen's own texts (filter row, title buttons) and drawing, after the page's: first at the
    // page's first reload() (the screen holds its page by then), then on every change of the list, of
    // the window and of language.
    std::function<void()> retranslate;
    std::function<void()> redraw;
};

class ListPage : public QObject {
    Q_OBJECT
public:
    template <class Item, class Filter>
    ListPage(QWidget* screen, ListQuery<Item, Filter>& query, RecordTableModel<Item>* model, ListSetup setup)
        : ListPage(screen, query, model, std::move(setup),
                   [&query, model] { model->setRows(query.rows()); }) {}
    // Rows of another kind than the query's (an order and each of its returns): `showRows` gives the
    // model its rows after every change of the query.
    ListPage(QWidget* screen, ListQueryBase& query, RecordTableModelBase* model, ListSetup setup,
             std::function<void()> showRows);
    // Rows that are no table (cards that open into editors): the screen's own widget stands in the
    // table's place and the screen draws it from the query's rows (its `redraw`); the page keeps the
    // frame, the title bar, the state panel and the bottom bar around it. No columns, cards nor row
    // buttons: table() is nullptr.
    ListPage(QWidget* screen, ListQueryBase& query, QWidget* rows, ListSetup setup);

    // The columns of a card's line, for a column table changed since (RecordTableModel::setColumns): the
    // widths, pictures and row buttons follow the model's new columns.
    void setCardColumns(QList<int> columns);
    // The row buttons of `column`, asked of the screen for every row after every change of the rows and
    // of language.
    void setRowActions(int column, std::function<QList<RowAction>(int row)> actionsOfRow);
    // Loads the page, search and filter of now: the screen starts its page with it at the end of its
    // constructor, and calls it again after a change.
    void reload();
    // Opens the row's editor by its route, and loads the list again when it closes saved.
    void openForEdit(const QString& route, const QVariant& record);
    // The same, with the rows left on screen until the answer (after a save or a delete), even where
    // the busy ring covers them otherwise.
    void reloadKeepingRows();
    // The rows stay on screen through the next load the screen starts itself, until its answer.
    void keepRowsThroughNextLoad() { m_keepRows = true; }

    [[nodiscard]] QWidget* screen() const { return m_screen; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; } // nullptr when not `framed`
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; } // nullptr for rows that are no table
    [[nodiscard]] ListStatePanel* statePanel() const { return m_panel; }
    [[nodiscard]] HowToUseTooltip* howTo() const { return m_howTo; }
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] PaginationButtons* paging() const { return m_paging; }
    [[nodiscard]] QAbstractButton* moreButton() const { return m_more; } // nullptr without `more`
    // The ring shows in place of the rows (busyOverRows).
    [[nodiscard]] bool busyShown() const;
    // The row's button named `name` in the table, or nullptr.
    [[nodiscard]] ActionButton* rowAction(int row, const QString& name) const;
    // The row's buttons as its menu offers them (the context menu of the table and of the cards).
    [[nodiscard]] QList<RowAction> rowMenu(int row) const;
    // The table's columns fitted to its width again (after a column was shown or hidden).
    void fitWidths();

protected:
    // The menu key opens the current row's menu, as a right click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListPage(QWidget* screen, ListQueryBase& query, RecordTableModelBase* model, QWidget* rows,
             ListSetup setup, std::function<void()> showRows);
    void setUpTable();
    [[nodiscard]] QList<int> columnShape() const; // each column's widths, picture and mark
    void setUpColumns();
    void retranslate();
    void placeRowWidgets();
    void redraw();
    void redrawTable();
    void fitTableHeight(); // with fitRows: the wide table as tall as its rows
    void placeSearch();
    void placeTitleFields();
    void showMore();
    void showStateTexts();
    void showMenu(QWidget* view, const QPoint& at);
    [[nodiscard]] QWidget* actionRow(const QList<RowAction>& actions) const;

    QWidget* m_screen;
    ListQueryBase& m_query;
    RecordTableModelBase* m_model;
    ListSetup m_setup;
    bool m_started = false;
    int m_columnCount = 0;
    QList<int> m_columnShape;
    int m_actionsColumn = -1;
    std::function<QList<RowAction>(int row)> m_actionsOfRow;
    TitleWidget* m_frame = nullptr;
    QHBoxLayout* m_topRow = nullptr;
    QAbstractButton* m_add = nullptr;
    HowToUseTooltip* m_howTo = nullptr;
    CustomTextField* m_search = nullptr;
    QWidget* m_topSearch = nullptr;  // the search's place in the title bar (wide windows)
    QWidget* m_bodySearch = nullptr; // its place over the rows (narrow windows)
    bool m_searchWide = false;
    QWidget* m_topFields = nullptr;  // the title fields' place in the title bar (wide windows)
    QWidget* m_bodyFields = nullptr; // their place over the filter row (narrow windows)
    std::optional<bool> m_fieldsWide;
    QAbstractButton* m_more = nullptr;
    QWidget* m_moreBusy = nullptr;
    bool m_keepRows = false;
    ResponsiveTable* m_table = nullptr;
    ListStatePanel* m_panel = nullptr;
    CustomLoading* m_busy = nullptr;
    PaginationButtons* m_paging = nullptr;
};

} // namespace velmora
