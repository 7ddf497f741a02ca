#pragma once

// The table model of a list screen: one row per record, one column per entry of the screen's column
// table. The column table is the screen's own decision (what each column is called and what its cell
// says), written once as data and tested without pixels; the model serves it to ResponsiveTable. The
// headers are read from the table again after every change of language:
//
//     QList<RecordColumn<BugLogEntity>> columns{
//         {.header = [] { return S::current().ORDERS_id(); }, .cell = [](const BugLogEntity& e) { ... }},
//     };
//     auto* model = new RecordTableModel<BugLogEntity>(columns, this);
//     model->setRows(entries);

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

namespace velmora {

template <class T> struct RecordColumn {
    std::function<QString()> header;
    std::function<QString(const T&)> cell;
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
};

// The part of every record model that does not depend on the record: the language change.
class RecordTableModelBase : public QAbstractTableModel {
public:
    explicit RecordTableModelBase(QObject* parent);

protected:
    // Tells the views that every header is to be read again.
    void rereadHeaders();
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

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size()) return {};
        const RecordColumn<T>& column = m_columns[index.column()];
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return column.cell(m_rows[index.row()]);
        if (role == Qt::TextAlignmentRole) return int(column.alignment);
        return {};
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= m_columns.size())
            return {};
        return m_columns[section].header();
    }

private:
    QList<RecordColumn<T>> m_columns;
    QList<T> m_rows;
};

} // namespace velmora
