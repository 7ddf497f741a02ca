#pragma once

// The list screens' data table. The screen gives a table model (header labels by column, one cell per
// column; the selection as the check state of column 0, checkable when column 0 is user-checkable; a
// row colour as the background of column 0) and the columns that a card line keeps; a card cell shows its
// picture (the cell's decoration, a QImage or QPixmap) when it has one, else its text, line under line, in
// its foreground colour when it has one. At a window 700 or more wide it is a table; below, the same model
// is drawn as expandable cards whose line shows the kept columns and whose opened part lists the other
// columns as label and value lines. Both are views over the model, so long lists scroll without a widget
// per row.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QAbstractItemModel;
class QFont;
class QListView;
class QTableView;

namespace velmora {

struct ResponsiveOptions {
    bool autoFit = false;                     // the card line's columns by measuring instead of keptColumns
    bool expanded = false;                    // cards start open
    QList<int> flexValues;                    // width shares of the kept columns (1 each when missing)
    int mobileColumnSpacing = 0;              // gap before every kept column but the first (not with autoFit)
    std::function<void(int)> onReorderTarget; // offers "Move here" buttons; called with the row index
    std::optional<int> rowHeight;             // height of the card line
    bool lineFitsMarks = false; // a card's line grows to what its widgets need at their width (chips that
                                // wrap), rowHeight at least; so do the opened part's lines
    bool scrollable = true; // the cards scroll inside the table's area; otherwise the cards are as tall as
                            // all of them, for a page that scrolls as one piece
    bool separator = false; // a thin bottom line under each card
    bool styled = true;     // cards float with a shadow and a gap; otherwise flat and touching
    bool wrapCells = false; // a card line's texts break between words onto the lines its height holds
};

// The rows above which a "Move here" button stands while some row is selected: every unselected row
// whose previous row is not selected (row 0 included). None when no row is selected.
[[nodiscard]] QList<int> reorderTargets(const QList<bool>& selected);

// Which columns a card line of width `available` shows, by their natural widths (margins included; a
// negative width: not laid out yet, shown without counting). A column is shown when it still fits
// with a gap of 10 inside the width less 20; a column that does not fit goes to the details, and a
// later narrower one may still be shown. When none fits, the first detail column is shown.
struct AutoFitColumns {
    QList<int> shown;
    QList<int> details;
};
[[nodiscard]] AutoFitColumns autoFitColumns(const QList<int>& widths, int available);

// A column header's text in its label place, `width` wide and `lines` lines high at most: whole on one
// line when it fits, else broken between words over the lines; the last line ends with an ellipsis when
// the lines are too few, as does a line whose one word is wider than the place. `cut`: part of the
// text is not shown (the header then gives the whole text as its tooltip).
struct FittedHeader {
    QString text;
    bool cut = false;
};
[[nodiscard]] FittedHeader fitHeaderText(const QString& text, const QFont& font, int width, int lines);

// The lines a card cell `width` wide and `height` high shows of a text when its cells wrap: each of the
// text's own lines takes one line at least, broken between words onto more while the height leaves
// lines (the text's first lines first); the last line given to one that still has more ends with an
// ellipsis.
[[nodiscard]] QStringList cardCellLines(const QString& text, const QFont& font, int width, int height);

// A widget over one kept column of a card line (a row's buttons), set as the index widget of the row's
// column 0 in `cards()`: it covers the card and is masked to its content, centred in the column's share
// of a line that ends with the chevron, so the rest of the line still opens and closes the card.
class CardCellWidget : public QWidget {
public:
    CardCellWidget(QWidget* content, QList<int> flexValues, int position, int lineHeight,
                   QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content;
    QList<int> m_flex;
    int m_position;
    int m_lineHeight;
};

class ResponsiveTable;

// Widgets over a card (a row's marks and buttons, drawn in place of the column's text), set as the index
// widget of the row's column 0 in `cards()`: a widget of a column on the card's line stands centred in
// that column's place; one of a column of the opened part, while the card is open, at the start of the
// column's value place; a widget that expands horizontally takes the place's whole width. The rest of the
// card still takes its presses.
class CardDetailWidgets : public QWidget {
public:
    CardDetailWidgets(ResponsiveTable* table, int row, QList<std::pair<int, QWidget*>> widgets,
                      QWidget* parent = nullptr);

    // A widget of its own stands for the column: the card draws no text there.
    [[nodiscard]] bool covers(int column) const;
    // The column's widget, or none.
    [[nodiscard]] QWidget* widgetOf(int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResponsiveTable* m_table;
    QPointer<QWidget> m_watched;
    int m_row;
    QList<std::pair<int, QWidget*>> m_widgets;
};

class ResponsiveTable : public QWidget {
    Q_OBJECT
public:
    ResponsiveTable(QAbstractItemModel* model, QList<int> keptColumns, ResponsiveOptions options = {},
                    QWidget* parent = nullptr);
    ~ResponsiveTable() override;

    [[nodiscard]] bool showsCards() const;
    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] QListView* cards() const { return m_cards; }
    [[nodiscard]] QWidget* cardHeader() const { return m_header; }
    [[nodiscard]] const ResponsiveOptions& options() const { return m_options; }
    // The columns of a card's line from now on (a model whose columns changed).
    void setKeptColumns(QList<int> keptColumns);

    [[nodiscard]] bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    // Whether a card can open: some column is not on its line.
    [[nodiscard]] bool cardHasDetails(int row) const;
    // The columns of a card's line and of its opened part, in column order.
    [[nodiscard]] AutoFitColumns cardColumns(int row) const;
    // The places of the line's columns (cardColumns(row).shown, in that order) on the card drawn in `item`.
    [[nodiscard]] QList<QRect> cardLineCells(int row, const QRect& item, Qt::LayoutDirection direction) const;
    // The height of a card's line: rowHeight, or with lineFitsMarks what its tallest widget needs.
    [[nodiscard]] int cardLineHeight(int row) const;
    // The heights of an opened card's detail lines (cardColumns(row).details, in that order): the usual
    // detail height, or with lineFitsMarks more where a widget there needs more at the value's width.
    [[nodiscard]] QList<int> cardDetailHeights(int row) const;
    // Lays the cards out again (their widgets were placed or changed) and, unless they scroll, fits the
    // view to them.
    void refitCards();
    // The rows above which "Move here" stands now (empty without onReorderTarget).
    [[nodiscard]] QList<int> reorderRows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class CardDelegate;
    class CardHeader;
    class ReorderLayer;
    void chooseLayout();
    void fitCardsHeight();
    [[nodiscard]] QList<QRect> lineCells(int row, const QRect& item, Qt::LayoutDirection direction,
                                         int height) const;
    [[nodiscard]] bool anySelected() const;

    QAbstractItemModel* m_model;
    QList<int> m_kept;
    ResponsiveOptions m_options;
    QTableView* m_table;
    QListView* m_cards;
    QWidget* m_header;
    QWidget* m_cardsPage;
    CardDelegate* m_delegate;
    ReorderLayer* m_tableReorder;
    ReorderLayer* m_cardsReorder;
    QList<bool> m_expanded;
    QObject* m_watchedWindow = nullptr;
    mutable std::optional<bool> m_anySelected;
};

} // namespace velmora
