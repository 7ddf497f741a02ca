#pragma once

// The quantity-conflicts dialog of the stock quantities page: the rows a simple stock update skipped
// because the stock changed meanwhile, each with the quantity now in stock, the reserved and the tried
// quantity, set again one at a time against the newest quantity and never below the reserved one.

#include "models/commerce/variant_records.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class AlertDialog;

namespace inventory {

// The dialog's body: a table from 560 wide, cards below.
class QuantityConflictsBody : public QWidget {
    Q_OBJECT
public:
    explicit QuantityConflictsBody(QList<InventoryQuantityConflictEntity> conflicts,
                                   QWidget* parent = nullptr);

    [[nodiscard]] const QList<InventoryQuantityConflictEntity>& rows() const { return m_rows; }
    [[nodiscard]] bool anyRowApplied() const { return m_anyApplied; }
    [[nodiscard]] bool showsTable() const { return m_table; }
    // The row's quantity field and Submit button as shown now.
    [[nodiscard]] QLineEdit* field(int row) const;
    [[nodiscard]] QPushButton* submitButton(int row) const;

    // Sends the row again with the typed quantity and the quantity now in stock as the expected one.
    QCoro::Task<> apply(int row);

signals:
    // The last row was applied.
    void emptied();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget* tableRows();
    [[nodiscard]] QWidget* cardRows();
    [[nodiscard]] QLineEdit* makeField(int row, int width);
    [[nodiscard]] QPushButton* makeSubmit(int row);

    QList<InventoryQuantityConflictEntity> m_rows;
    // The fields' texts by product id (-1 without one): rows of one product share a text.
    QHash<qint64, QString> m_texts;
    bool m_anyApplied = false;
    bool m_table = true;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    QList<QLineEdit*> m_fields;
    QList<QPushButton*> m_submits;
};

// Opens the dialog over the page without waiting for it; `onClosed` runs when it closes, whichever way,
// with whether some row was applied.
AlertDialog* showQuantityConflictsDialog(QWidget* page, QList<InventoryQuantityConflictEntity> conflicts,
                                         std::function<void(bool anyRowApplied)> onClosed);

} // namespace inventory
} // namespace velmora
