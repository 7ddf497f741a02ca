#pragma once

// One stock transaction that the ledger already holds: its type, number, time, author, branch and
// inventory, and its items with each product's quantity before, the quantity moved and the quantity
// after. Compact (the content alone) inside the ledger's hover panel and quick look; a full page with its
// frame from the quick look's "View as Full Page". It makes no call.

#include "models/commerce/inventory_records.h"
#include "ui/record_table_model.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {

class ResponsiveTable;
class TitleWidget;

namespace inventory {

// ID, Image, Product name, Before, Quantity, After, History; the figures' colours and sizes by role.
class TransactionItemsModel : public RecordTableModel<TransactionItemEntity> {
public:
    static constexpr int kIdColumn = 0;
    static constexpr int kImageColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kBeforeColumn = 3;
    static constexpr int kQuantityColumn = 4;
    static constexpr int kAfterColumn = 5;
    static constexpr int kHistoryColumn = 6;

    TransactionItemsModel(const TransactionEntity* transaction, QObject* parent = nullptr);
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    const TransactionEntity* m_transaction;
};

class TransactionDetailsView : public QWidget {
    Q_OBJECT
public:
    // `title`: the full page's title, read again on a change of language.
    TransactionDetailsView(std::function<QString()> title, TransactionEntity transaction, bool compact,
                           QWidget* parent = nullptr);

    [[nodiscard]] const TransactionEntity& transaction() const { return m_transaction; }
    [[nodiscard]] QLabel* typeChip() const { return m_chip; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] TransactionItemsModel* model() const { return m_model; }
    // The header's detail line, in order: date, author, branch, inventory (the blank ones left out).
    [[nodiscard]] QStringList metaTexts() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void placeRowWidgets();
    void fitTable();

    std::function<QString()> m_title;
    TransactionEntity m_transaction;
    bool m_compact;
    TransactionItemsModel* m_model;
    TitleWidget* m_frame = nullptr;
    QLabel* m_chip = nullptr;
    QLabel* m_number = nullptr;
    QWidget* m_meta = nullptr;
    ResponsiveTable* m_table = nullptr;
};

} // namespace inventory
} // namespace velmora
