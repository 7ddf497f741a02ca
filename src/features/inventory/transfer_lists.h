#pragma once

// The transfer requests of one inventory: those it sends ("/transfers/outgoing", where new requests are
// written) or those it receives ("/transfers/incoming"). The merchant picks a branch and one of its
// inventories and opens any request in its details, which offer the state changes of that side.

#include "features/inventory/ledger_decisions.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace velmora {

namespace media {
class BranchInventoryChooser;
}

class ListPage;
class ResponsiveTable;
class TitleWidget;
class WizardDropdown;

namespace inventory {

enum class TransferDirection { outgoing, incoming };

struct TransferListFilter {
    std::optional<qint64> inventoryId;
    friend bool operator==(const TransferListFilter&, const TransferListFilter&) = default;
};

// ID, Added by, Date, From, To, State, Actions; the date is written for the narrow cards when `narrow`.
[[nodiscard]] QList<RecordColumn<TransferEntity>> transferColumns(TransferDirection direction,
                                                                  const bool* narrow);

class TransfersView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDateColumn = 2;
    static constexpr int kStateColumn = 5;
    static constexpr int kActionsColumn = 6;

    explicit TransfersView(TransferDirection direction, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] RecordTableModel<TransferEntity>* model() const { return m_model; }
    [[nodiscard]] WizardDropdown* branchBox() const;
    [[nodiscard]] WizardDropdown* inventoryBox() const;
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] bool spinnerShown() const;
    [[nodiscard]] QWidget* createButton() const; // "+", outgoing only
    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] const QList<TransferEntity>& rows() const { return m_list.rows(); }

    void chooseBranch(int index);
    void chooseInventory(int index);
    void openDetails(int row);
    void create();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTransfers();
    void reloadInPlace();
    void redraw();
    [[nodiscard]] QString emptyStateText() const;

    TransferDirection m_direction;
    media::BranchInventoryChooser* m_places = nullptr;
    bool m_narrow = false;
    ListQuery<TransferEntity, TransferListFilter> m_list;

    RecordTableModel<TransferEntity>* m_model = nullptr;
    ListPage* m_page = nullptr;
};

} // namespace inventory
} // namespace velmora
