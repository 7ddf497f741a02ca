#pragma once

// What the catalog's list pages and their editors share: the table model with its tick column and its
// picture column, the list body (the table over its rows, the state panel under it), the row buttons, the
// title bar's add button, the column widths, and the editor's scrolled form with its Submit.

#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/icon_glyph.h"
#include "ui/loading_overlay.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui/toasts.h"

#include <QCoroTask>
#include <QPointer>

#include <QPixmap>

#include <algorithm>
#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class QTableView;
class QVBoxLayout;

namespace velmora {

class ActionButton;
class ListQueryBase;
class ListStatePanel;
class TitleWidget;
struct ProductEntity;

namespace net {
class RowPictures;
}

namespace catalog {

// The picture of a card's image cell (the table shows a widget over the cell).
[[nodiscard]] QVariant rowPicture(net::RowPictures& pictures, const std::optional<QString>& address);
[[nodiscard]] net::RowPictures* newRowPictures(int width, std::function<void()> arrived, QObject* parent);
// The header's tick box, ticked or not.
[[nodiscard]] QPixmap headerTickBox(bool ticked);

// A catalog list's rows: the column table of the screen, and, when the screen asks, a tick in column 0
// (the rows ResponsiveTable counts as chosen) and a picture in one column for the narrow cards.
template <class T> class CatalogTableModel : public RecordTableModel<T> {
public:
    struct Extras {
        std::function<bool()> ticking;        // the tick column shows
        std::function<bool(const T&)> ticked; // a row's tick
        std::function<void(int row)> onTick;  // a row's tick was toggled
        int pictureColumn = -1;               // the column whose cards show a picture
        std::function<std::optional<QString>(const T&)> picture;
        int pictureWidth = 0;
        // A cell's own mark for the narrow cards (a colour dot), where the table lays a widget over it.
        std::function<QVariant(const T&, int column)> decoration;
    };
    CatalogTableModel(QList<RecordColumn<T>> columns, Extras extras, QObject* parent)
        : RecordTableModel<T>(std::move(columns), parent)
        , m_extras(std::move(extras)) {
        if (m_extras.pictureColumn >= 0)
            m_pictures = newRowPictures(
                m_extras.pictureWidth, [this] { picturesArrived(); }, this);
    }

    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = RecordTableModel<T>::flags(index);
        if (index.column() == 0 && ticking()) flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= this->rows().size()) return {};
        const T& row = this->rows()[index.row()];
        if (role == Qt::CheckStateRole && index.column() == 0 && ticking())
            return m_extras.ticked(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DecorationRole && index.column() == m_extras.pictureColumn && m_pictures)
            return rowPicture(*m_pictures, m_extras.picture(row));
        if (role == Qt::DecorationRole && m_extras.decoration)
            if (QVariant mark = m_extras.decoration(row, index.column()); mark.isValid()) return mark;
        return RecordTableModel<T>::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant&, int role) override {
        if (role != Qt::CheckStateRole || index.column() != 0 || !ticking()) return false;
        m_extras.onTick(index.row());
        return true;
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == 0 && role == Qt::DecorationRole && ticking()) {
            const QList<T>& all = this->rows();
            return headerTickBox(!all.isEmpty() && std::all_of(all.begin(), all.end(), m_extras.ticked));
        }
        return RecordTableModel<T>::headerData(section, orientation, role);
    }
    // The ticks changed: column 0 and the header are drawn again.
    void ticksChanged() {
        if (!this->rows().isEmpty())
            emit this->dataChanged(this->index(0, 0), this->index(rowCount() - 1, 0));
        emit this->headerDataChanged(Qt::Horizontal, 0, 0);
    }
    void headersChanged() { this->rereadHeaders(); }
    using RecordTableModel<T>::rowCount;

private:
    [[nodiscard]] bool ticking() const { return m_extras.ticking && m_extras.ticking(); }
    void picturesArrived() {
        for (int row = 0; row < rowCount(); ++row)
            emit this->dataChanged(this->index(row, m_extras.pictureColumn),
                                   this->index(row, m_extras.pictureColumn));
    }

    Extras m_extras;
    net::RowPictures* m_pictures = nullptr;
};

// The width of a wide table's column: `fixed` pixels, or a share of what the fixed ones leave.
struct ColumnWidth {
    int fixed = 0;
    int share = 0;
};
void fitColumns(QTableView* view, const QList<ColumnWidth>& widths);

// A list page's body: the table over its rows and the state panel (spinner, empty text) under it. Rows
// `rowHeight` high under a heading `headingHeight` high; in the wide form the table is as tall as its
// rows (see fitTableHeight) and the page scrolls as one piece.
struct CatalogTable {
    QWidget* body = nullptr;
    ResponsiveTable* table = nullptr;
    ListStatePanel* panel = nullptr;
    QScrollArea* scroll = nullptr;
};
[[nodiscard]] CatalogTable catalogTable(QAbstractItemModel* model, QList<int> cardColumns,
                                        ResponsiveOptions options, int rowHeight, int headingHeight);
// The table as tall as its rows in the wide form; the cards take the page below it.
void fitTableHeight(ResponsiveTable* table, int rows, int rowHeight, int headingHeight);

// A widget over a table cell: the content centred on the table's ground, which hides the cell's text
// (the narrow cards read that text).
[[nodiscard]] QWidget* centredCell(QWidget* content);
// A row's picture (the red missing-image icon without one), `width` wide; a click on a picture opens it
// full-window.
[[nodiscard]] QWidget* rowPictureCell(const std::optional<QString>& address, qint64 id, int width);
// The address of the product's first photo (empty without one).
[[nodiscard]] QString firstPhotoAddress(const ProductEntity& product);
// A small square picture from its address, `side` wide and decoded at `decodeWidth`: fitted inside, or
// cropped to fill with `cover`; the red missing-image icon (`missingSize`) without one.
[[nodiscard]] QWidget* squarePicture(const QString& address, int side, int decodeWidth, bool cover,
                                     qreal missingSize);
// Opens the picture at the address full-window (nothing without an address).
void openPicture(const std::optional<QString>& address, std::optional<qint64> photoId = std::nullopt);

// The row's active mark; a missing flag shows as inactive. Named "active" or "inactive".
[[nodiscard]] QWidget* activeMark(const std::optional<bool>& isActive);
// A row's round button; `requiresEdit`: disabled with the permission text for a member who may only
// view the page.
[[nodiscard]] ActionButton* rowButton(ThemeColor colour, IconGlyph icon, std::function<void()> action,
                                      const QString& title, bool requiresEdit, const QString& name);
// Buttons side by side, centred.
[[nodiscard]] QWidget* buttonRow(const QList<QWidget*>& buttons);
// The title bar's "+" button.
[[nodiscard]] QAbstractButton* titleAddButton(std::function<void()> add);
// A title-bar button of the same look with another icon (the order mode's).
[[nodiscard]] QAbstractButton* titleIconButton(IconGlyph icon, std::function<void()> action);

// A list page: the title bar ("+" first, then the screen's own buttons, the how-to at its far end), the
// table over the rows with the state panel, and the page frame, which shows its loader until the first
// answer. `placeRows` runs after every reset of the model (the row widgets), `redraw` after every change
// of the list and of the window, and both, after `retranslate`, on a change of language.
struct ListPageSpec {
    QList<int> cardColumns;
    ResponsiveOptions options;
    int rowHeight = 0;
    int headingHeight = 0;
    std::function<void()> add;
    std::function<void()> placeRows;
    std::function<void()> redraw;
    std::function<void()> retranslate;
};
struct ListPage {
    TitleWidget* frame = nullptr;
    QWidget* top = nullptr;
    QHBoxLayout* topRow = nullptr;
    QAbstractButton* add = nullptr;
    ResponsiveTable* table = nullptr;
    ListStatePanel* panel = nullptr;
    QWidget* howTo = nullptr;
    // The how-to is built with its text: a new one replaces the old after a change of language.
    void setHowTo(QWidget* fresh);
};
// Runs `action` whenever the widget changes size (a table's columns share its width as laid out).
void onResized(QWidget* widget, std::function<void()> action);
// Builds the page into `page`; the caller binds the rows (bindTableRows) and starts the first load.
[[nodiscard]] ListPage buildListPage(QWidget* page, ListQueryBase& list, QAbstractItemModel* model,
                                     ListPageSpec spec);
// The row's buttons in its Actions cell of the table and on its card (at `cardPosition` of the card
// line); the table's buttons follow `previous` in the tab order, which moves on to the last of them.
void placeRowActions(ResponsiveTable* table, int row, int column,
                     const std::function<QList<QWidget*>()>& buttons, const QList<int>& cardFlex,
                     int cardPosition, int cardHeight, QWidget*& previous);
// The row button named `name` in the Actions cell of the table.
[[nodiscard]] ActionButton* rowActionAt(ResponsiveTable* table, int row, int column, const QString& name);

// A row's change after its yes/no question: the call under the loading overlay. True when it went
// through; a failed call has shown its error. `call` returns the reply of the call.
template <class Call>
QCoro::Task<bool> confirmedCall(QWidget* page, IconGlyph icon, QString message, QString title, Call call) {
    QPointer<QWidget> self(page);
    const bool yes = co_await confirm(page, icon, std::move(message), std::move(title));
    if (!self || !yes) co_return false;
    LoadingHold hold(page);
    const auto response = co_await call();
    if (!self || response.failed()) co_return false;
    co_return true;
}

// The record with the id in the list, or nothing.
template <class T> [[nodiscard]] std::optional<T> recordWithId(const QList<T>& list, qint64 id) {
    for (const T& record : list)
        if (record.id == id) return record;
    return std::nullopt;
}

// An editor's form: the column of its fields, padded, inside a scroll area on the page's ground.
struct EditorForm {
    QWidget* form = nullptr;
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = nullptr;
};
[[nodiscard]] EditorForm editorForm();

} // namespace catalog
} // namespace velmora
