#pragma once

// A transfer request between two inventories. Written on "/transfers/add": a branch and inventory on
// each side and product lines with their quantities, sent as one request. Shown read-only from the
// transfer lists and the ledger, with its state and, as buttons, the state changes the server offers to
// the side it is looked at from (the sending or the receiving inventory); the server owns the states.

#include "features/inventory/ledger_decisions.h"
#include "navigation/screen_catalog.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace velmora {

namespace media {
class BranchInventoryChooser;
}

class CustomTextField;
template <class Entries, class Request> class EditorPage;
class ResponsiveTable;
class SubmitButton;
class TitleWidget;
class WizardDropdown;

namespace inventory {

// ID, Image, Classification, Product name, Price with VAT, Transfer quantity and, when adding, Delete.
[[nodiscard]] QList<RecordColumn<TransferLine>> transferLineColumns(bool adding, const bool* narrow);

// What a new transfer holds: the branch and inventory of each side and the lines (the same record by its
// id, a line by its product and its quantity as typed).
struct TransferEntries {
    TransferSides sides;
    QList<TransferLine> lines;
    friend bool operator==(const TransferEntries& a, const TransferEntries& b);
};

class AddDetailsTransferView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageColumn = 1;
    static constexpr int kNameColumn = 3;
    static constexpr int kPriceColumn = 4;
    static constexpr int kQuantityColumn = 5;
    static constexpr int kDeleteColumn = 6;

    // `title`: the page title, read again on a change of language (none: the mode's own).
    AddDetailsTransferView(AddEditMode mode, std::function<QString()> title, std::optional<qint64> transferId,
                           std::optional<bool> isSender, QWidget* parent = nullptr);

    [[nodiscard]] bool isForAdding() const { return m_mode == AddEditMode::add; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] WizardDropdown* branchBox(bool from) const;
    [[nodiscard]] WizardDropdown* inventoryBox(bool from) const;
    [[nodiscard]] TransferSides sides() const;
    [[nodiscard]] const QList<TransferLine>& lines() const { return m_lines; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] const QList<SubmitButton*>& actionButtons() const { return m_actionButtons; }
    [[nodiscard]] CustomTextField* idField() const { return m_idField; }
    [[nodiscard]] QLabel* stateLabel() const { return m_state; }
    // The line's quantity field in the table or, below its width, on the line's card (there only while
    // a request is written: the details' card shows the quantity as text).
    [[nodiscard]] QLineEdit* quantityField(int row) const;
    [[nodiscard]] TransferEntries entries() const { return {sides(), m_lines}; }

    void chooseBranch(bool from, int index);
    void chooseInventory(bool from, int index);
    void removeLine(int row);
    QCoro::Task<> assignProducts();
    QCoro::Task<> submit();
    QCoro::Task<> act(int actionIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] media::BranchInventoryChooser* side(bool from) const { return from ? m_from : m_to; }
    // The side's pick of an inventory: the other side gives up the one picked.
    void inventoryPicked(bool from, const std::optional<InventoryEntity>& previous);
    // What the loads choose by themselves is what the page opened with, while nothing was changed.
    void sidesLoaded();
    QCoro::Task<> fetchTransfer();
    void showLines();
    void showActions();
    void retranslate();
    [[nodiscard]] bool mayAct() const;

    AddEditMode m_mode;
    std::function<QString()> m_title;
    std::optional<qint64> m_transferId;
    std::optional<bool> m_isSender;
    media::BranchInventoryChooser* m_from = nullptr;
    media::BranchInventoryChooser* m_to = nullptr;
    bool m_sidePicked = false;     // the person chose a branch or an inventory
    bool m_keyboardPlaced = false; // a new request's first branch took the keyboard once it could
    QList<TransferLine> m_lines;
    std::optional<TransferEntity> m_transfer;
    QList<TransferStateEntity> m_actions;
    bool m_narrow = false;

    TitleWidget* m_frame = nullptr;
    CustomTextField* m_idField = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QLabel* m_linesHeading = nullptr;
    SubmitButton* m_assign = nullptr;
    RecordTableModel<TransferLine>* m_model = nullptr;
    ResponsiveTable* m_table = nullptr;
    SubmitButton* m_submit = nullptr;
    QWidget* m_actionsBar = nullptr;
    QWidget* m_body = nullptr; // what the page holds under its title
    QList<SubmitButton*> m_actionButtons;
    // Only while a transfer is written.
    EditorPage<TransferEntries, NewTransfer>* m_page = nullptr;
};

} // namespace inventory
} // namespace velmora
