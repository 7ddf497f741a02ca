#pragma once

// The table model of a list screen: one row per record, one column per entry of the screen's column
// table. The column table is the screen's own decision (what each column is called, what its cell says,
// how wide it is, and whether it shows a picture or a mark), written once as data and tested without
// pixels; the model serves it to ResponsiveTable and ListPage (navigation/list_page.h). The headers are
// read from the table again after every change of language:
//
//     QList<RecordColumn<BrandEntity>> columns{
//         {.header = [] { return S::current().id(); }, .cell = ..., .width = {.fixed = look::listIdWidth}},
//         {.header = [] { return S::current().BRANDSVIEW_image(); },
//          .picture = {.address = [](const BrandEntity& b) { return b.imageURLString; }}},
//     };
//     auto* model = new RecordTableModel<BrandEntity>(columns, this);
//     model->setRows(entries);

#include "ui/look.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// The width of a wide table's column: `fixed` pixels, or a `share` of what the fixed ones leave. A column
// with neither keeps the view's own width.
struct ColumnWidth {
    int fixed = 0;
    int share = 0;
    // A fixed column that gives up room on a table narrower than the fixed columns: down to this width.
    int least = 0;
};

// The widths of the columns in a table `available` wide: the fixed ones as given, the shared ones
// dividing the rest by their shares (the last shared column takes what the rounding left); -1 for a
// column with neither. Where the fixed columns are wider than the table, those with a least width give
// up the difference alike (each in proportion to what it can give), none below its least.
[[nodiscard]] QList<int> fittedColumnWidths(const QList<ColumnWidth>& widths, int available);

// A remote picture in a column: the address of a row's picture (none or empty: the missing-image icon),
// drawn at most `width` wide (and fetched at that many pixels) in the table and on the card; `open` runs on
// a click on a shown picture in the table (the full-window viewer).
template <class T> struct ColumnPicture {
    std::function<std::optional<QString>(const T&)> address;
    int width = look::listImageWidth;
    std::function<void(const QString& address)> open;
};

template <class T> struct RecordColumn {
    std::function<QString()> header;
    std::function<QString(const T&)> cell; // none: an empty cell (a picture, a mark, the row actions)
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    ColumnWidth width;
    ColumnPicture<T> picture;
    // A small widget over the table cell (an active mark, a colour dot, coloured figures), centred on the
    // table's ground; the narrow cards stand the same widget in the column's place, so that a card shows
    // what the table shows (the cell's text stays for searching and measuring). A picture column with a
    // mark, or a column with a `cardMark`: the mark is the table's cell, the picture the card's.
    std::function<QWidget*(const T&)> mark;
    bool markFills = false; // the mark covers the whole cell (a wrapping row of thumbnails)
    std::function<QVariant(const T&)> cardMark; // a QImage or QPixmap the card draws for the cell
};

// A tick column (column 0) and its header tick box: shown while `shown` says so (an order mode, a
// choice of rows); `ticked` reads a row's tick and `toggle` turns it (then call ticksChanged()).
template <class T> struct RowTicks {
    std::function<bool()> shown;
    std::function<bool(const T&)> ticked;
    std::function<void(int row)> toggle;
    // The header's box ticks the whole page while this says so (none: always); otherwise it is drawn
    // shut and does nothing (a choice of one row).
    std::function<bool()> wholePage;
};

// The header's tick box, ticked or not (shut: greyed).
[[nodiscard]] QVariant headerTickBox(bool ticked, bool enabled = true);

// The part of every record model that does not depend on the record: the language change, and what a
// list page asks of the column table without knowing the record type.
class RecordTableModelBase : public QAbstractTableModel {
public:
    explicit RecordTableModelBase(QObject* parent);

    [[nodiscard]] virtual ColumnWidth columnWidth(int column) const = 0;
    // The column's picture width, or 0 for a column without a picture.
    [[nodiscard]] virtual int pictureWidth(int column) const = 0;
    [[nodiscard]] virtual std::optional<QString> pictureAddress(int row, int column) const = 0;
    virtual void openPicture(int row, int column) const = 0;
    // A new mark for the row's cell, or nullptr for a column without a mark.
    [[nodiscard]] virtual QWidget* markAt(int row, int column) const = 0;
    [[nodiscard]] virtual bool markFills(int column) const = 0;
    // The card has no picture of its own for the column (no picture nor card mark): it shows the
    // column's mark as a widget, over the cell's text.
    [[nodiscard]] virtual bool markOnCard(int column) const = 0;
    [[nodiscard]] virtual bool hasMark(int column) const = 0;
    // The tick column shows now (setTicks).
    [[nodiscard]] virtual bool ticksShown() const = 0;
    // The header's box ticks the whole page now.
    [[nodiscard]] virtual bool ticksWholePage() const = 0;

    // Where picture columns get their images: the decoration of an address at a width (nothing while it
    // is on its way). The list page sets it; picturesArrived() tells the views to draw them again.
    using PictureSource = std::function<QVariant(const QString& address, int width)>;
    void setPictureSource(PictureSource source) { m_pictures = std::move(source); }
    void picturesArrived();

    // Tells the views that every header is to be read again.
    void rereadHeaders();
    // The ticks changed: column 0 and the header are drawn again.
    void ticksChanged();

protected:
    [[nodiscard]] QVariant picture(int row, int column) const;

private:
    PictureSource m_pictures;
};

template <class T> class RecordTableModel : public RecordTableModelBase {
public:
    explicit RecordTableModel(QList<RecordColumn<T>> columns, QObject* parent = nullptr)
        : RecordTableModelBase(parent)
        , m_columns(std::move(columns)) {}

    void setRows(QList<T> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    [[nodiscard]] const QList<T>& rows() const { return m_rows; }
    [[nodiscard]] const QList<RecordColumn<T>>& columns() const { return m_columns; }
    // Another column table for the same rows (a list whose columns follow its filter).
    void setColumns(QList<RecordColumn<T>> columns) {
        beginResetModel();
        m_columns = std::move(columns);
        endResetModel();
    }

    void setTicks(RowTicks<T> ticks) { m_ticks = std::move(ticks); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = RecordTableModelBase::flags(index);
        if (index.column() == 0 && ticking()) flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size()) return {};
        const RecordColumn<T>& column = m_columns[index.column()];
        const T& row = m_rows[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return column.cell ? column.cell(row) : QString();
        case Qt::TextAlignmentRole:
            return int(column.alignment);
        case Qt::CheckStateRole:
            if (index.column() == 0 && ticking()) return m_ticks.ticked(row) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            if (column.picture.address) return picture(index.row(), index.column());
            if (column.cardMark) return column.cardMark(row);
            return {};
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant&, int role) override {
        if (role != Qt::CheckStateRole || index.column() != 0 || !ticking() || !m_ticks.toggle) return false;
        m_ticks.toggle(index.row());
        return true;
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
        if (role == Qt::DisplayRole)
            return m_columns[section].header ? m_columns[section].header() : QString();
        if (role == Qt::DecorationRole && section == 0 && ticking())
            return headerTickBox(!m_rows.isEmpty() &&
                                     std::all_of(m_rows.begin(), m_rows.end(), m_ticks.ticked),
                                 ticksWholePage());
        return {};
    }

    [[nodiscard]] ColumnWidth columnWidth(int column) const override {
        return column >= 0 && column < m_columns.size() ? m_columns[column].width : ColumnWidth{};
    }
    [[nodiscard]] int pictureWidth(int column) const override {
        if (column < 0 || column >= m_columns.size() || !m_columns[column].picture.address) return 0;
        return std::max(1, m_columns[column].picture.width);
    }
    [[nodiscard]] std::optional<QString> pictureAddress(int row, int column) const override {
        if (!validCell(row, column) || !m_columns[column].picture.address) return std::nullopt;
        return m_columns[column].picture.address(m_rows[row]);
    }
    void openPicture(int row, int column) const override {
        if (!validCell(row, column) || !m_columns[column].picture.open) return;
        const QString address = pictureAddress(row, column).value_or(QString());
        if (!address.isEmpty()) m_columns[column].picture.open(address);
    }
    [[nodiscard]] bool ticksShown() const override { return ticking(); }
    [[nodiscard]] bool ticksWholePage() const override {
        return ticking() && (!m_ticks.wholePage || m_ticks.wholePage());
    }
    [[nodiscard]] bool markFills(int column) const override {
        return column >= 0 && column < m_columns.size() && m_columns[column].markFills;
    }
    [[nodiscard]] bool hasMark(int column) const override {
        return column >= 0 && column < m_columns.size() && m_columns[column].mark;
    }
    [[nodiscard]] bool markOnCard(int column) const override {
        if (column < 0 || column >= m_columns.size()) return false;
        const RecordColumn<T>& c = m_columns[column];
        return c.mark && !c.picture.address && !c.cardMark;
    }
    [[nodiscard]] QWidget* markAt(int row, int column) const override {
        if (!validCell(row, column) || !m_columns[column].mark) return nullptr;
        return m_columns[column].mark(m_rows[row]);
    }

private:
    [[nodiscard]] bool ticking() const { return m_ticks.shown && m_ticks.ticked && m_ticks.shown(); }
    [[nodiscard]] bool validCell(int row, int column) const {
        return row >= 0 && row < m_rows.size() && column >= 0 && column < m_columns.size();
    }

    QList<RecordColumn<T>> m_columns;
    QList<T> m_rows;
    RowTicks<T> m_ticks;
};

} // namespace velmora
