#pragma once

// The stock page ("/quantities"): every product's total and reserved quantity in one inventory of the
// store's first branch, or summed over all its inventories, filtered by classification, search, zero and
// inactive products and paged. When the store uses simple inventory management the merchant types new
// totals, sent as one simple transaction that carries the quantity each row showed; the rows the server
// skipped open in the quantity-conflicts dialog.

#include "features/inventory/quantity_decisions.h"
#include "models/store/company_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

namespace media {
class BranchInventoryChooser;
}

namespace catalog {
class ClassificationFilterRow;
}
namespace net {
class RowPictures;
}

class CustomSwitch;
class CustomTextField;
class ListPage;
class PaginationButtons;
class ResponsiveTable;
class SubmitButton;
class TitleWidget;
class WizardDropdown;

namespace inventory {

// What the product request filters by besides the page and the search.
struct QuantityFilter {
    std::optional<qint64> classificationId;
    bool showZeros = true;
    bool showInactive = true;
    std::optional<qint64> inventoryId; // a specific inventory; none for all
    friend bool operator==(const QuantityFilter&, const QuantityFilter&) = default;
};

// ID, Image, Product name, Total, Reserved, Active. The numbers follow the scope; while editing, the
// Total cell holds the text typed for the row.
class QuantityTableModel : public RecordTableModel<ProductEntity> {
public:
    static constexpr int kIdColumn = 0;
    static constexpr int kImageColumn = 1;
    static constexpr int kTotalColumn = 3;
    static constexpr int kReservedColumn = 4;
    static constexpr int kActiveColumn = 5;

    explicit QuantityTableModel(QObject* parent = nullptr);

    // The scope and the typed quantities the cells read (the model does not own them).
    void setView(const std::optional<InventoryEntity>* scope, const QuantityEdits* edits,
                 const bool* editing);
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    net::RowPictures* m_pictures;
    const std::optional<InventoryEntity>* m_scope = nullptr;
    const QuantityEdits* m_edits = nullptr;
    const bool* m_editing = nullptr;
};

class QuantitiesView : public QWidget {
    Q_OBJECT
public:
    explicit QuantitiesView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] QuantityTableModel* model() const { return m_model; }
    [[nodiscard]] SubmitButton* editButton() const { return m_edit; }
    [[nodiscard]] SubmitButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] PaginationButtons* pagination() const;
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] CustomSwitch* zerosSwitch() const { return m_zeros; }
    [[nodiscard]] CustomSwitch* inactiveSwitch() const { return m_inactive; }
    [[nodiscard]] WizardDropdown* inventoryDropdown() const;
    // The text the list stands empty with (no branch, no inventory, no product …).
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] catalog::ClassificationFilterRow* filterRow() const { return m_filterRow; }
    [[nodiscard]] const QList<ProductEntity>& rows() const { return m_list.rows(); }
    // The selector's list: "All" (id 0) ahead of two or more inventories.
    [[nodiscard]] QList<InventoryEntity> inventories() const;
    // None: all of them.
    [[nodiscard]] const std::optional<InventoryEntity>& selectedInventory() const;
    [[nodiscard]] const QuantityEdits& edits() const { return m_edits; }
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] bool loadingProducts() const { return m_list.busy(); }
    // The quantity field of the row while editing, in the form shown (table or card).
    [[nodiscard]] QLineEdit* quantityField(int row) const;

    void chooseInventory(int index);
    // None: the "All" chip.
    void chooseClassification(std::optional<qint64> id);
    // The edit button: into edit mode (asking for an inventory first under "All"), or the submit.
    QCoro::Task<> pressEdit();
    QCoro::Task<> cancel();

private:
    QCoro::Task<> start();
    QCoro::Task<std::optional<InventoryEntity>> pickInventory();
    QCoro::Task<> submit();
    // Loads the scope and classification chosen now from the first page.
    QCoro::Task<> applyFilter();
    void leaveEditing();
    void typed(int row, qint64 productId, QLineEdit* field, const QString& text);
    [[nodiscard]] QLineEdit* fieldOf(int row, bool card) const;
    void redraw();
    // The branches have answered without one whose inventories load.
    [[nodiscard]] bool noBranch() const;
    void placeRowWidgets();
    void retranslate();
    [[nodiscard]] QString emptyStateText() const;
    [[nodiscard]] bool mayEdit() const;

    QList<ClassificationEntity> m_classifications;
    bool m_classificationsAnswered = false;
    std::optional<CompanyEntity> m_company;
    // Always the first branch, with its inventories.
    media::BranchInventoryChooser* m_places = nullptr;
    std::optional<qint64> m_classification;
    bool m_editing = false;
    QuantityEdits m_edits;
    ListQuery<ProductEntity, QuantityFilter> m_list;

    QuantityTableModel* m_model;
    ListPage* m_page = nullptr;
    catalog::ClassificationFilterRow* m_filterRow = nullptr;
    CustomTextField* m_search = nullptr;
    CustomSwitch* m_zeros = nullptr;
    CustomSwitch* m_inactive = nullptr;
    SubmitButton* m_cancel = nullptr;
    SubmitButton* m_edit = nullptr;
};

} // namespace inventory
} // namespace velmora
