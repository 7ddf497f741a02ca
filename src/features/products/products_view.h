#pragma once

// The store's products one server page at a time, narrowed by classification, inventory, a search text
// and two switches. From it the merchant adds, edits, copies, enables, disables and deletes products and
// puts them into a new display order. Editors that attach products open the same screen as a picker
// (products_picker.h): a tick column, "Select", a back arrow and no menu.

#include "features/products/product_list_rules.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractItemModel;
class QLabel;
class QMenu;

namespace velmora {
namespace media {
class BranchInventoryChooser;
}
class CustomSwitch;
class CustomTextField;
class ListPage;
class PaginationButtons;
class ResponsiveTable;
struct RowAction;
class SubmitButton;
class TitleWidget;
class WizardDropdown;
namespace catalog {
class ClassificationFilterRow;
}
} // namespace velmora

namespace velmora::products {

class ProductsTableModel;

struct ProductsViewOptions {
    bool selectionMode = false;     // the screen is a picker
    bool multipleSelection = false; // several products can be picked, and the list is returned
    // The picks: the screen adds to and removes from this very list. Null: a new empty list.
    std::shared_ptr<QList<ProductEntity>> pickedProducts;
    // Appended to a photo's id to form the thumbnail's hero tag, so that two product lists on the stack
    // never share one.
    QString heroTagSuffix = QStringLiteral("home");
};

class ProductsView : public QWidget {
    Q_OBJECT
public:
    explicit ProductsView(ProductsViewOptions options, QWidget* parent = nullptr);
    ~ProductsView() override;

    // The products page again with the filters of now: from the first page with `resetPage`; with
    // `keepScrollPosition` the rows stay on screen until the answer comes.
    void getProducts(bool resetPage, bool keepScrollPosition = false);

    // What the controls do.
    void chooseClassification(std::optional<qint64> classificationId); // none: "All"
    void setShowZeros(bool show);
    void setShowInactive(bool show);
    void searchTyped(const QString& text);
    void searchScanned(const QString& code);
    void tapRow(int row);
    void tapHeaderTick();
    void startOrderMode();
    void stopOrderMode();
    QCoro::Task<> moveHere(int row);
    QCoro::Task<> toggleActive(int row);
    QCoro::Task<> deleteRow(int row);
    void addProduct();
    void editRow(int row);
    void copyRow(int row);
    void openPhoto(int row);
    void select();

    // What the screen holds and shows.
    [[nodiscard]] bool selectionMode() const { return m_options.selectionMode; }
    [[nodiscard]] bool multipleSelection() const { return m_options.multipleSelection; }
    [[nodiscard]] bool orderMode() const { return m_orderMode; }
    [[nodiscard]] const QList<ProductEntity>& pickedProducts() const { return *m_options.pickedProducts; }
    [[nodiscard]] const QList<ProductEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] const ListQuery<ProductEntity, ProductFilter>& list() const { return m_list; }
    [[nodiscard]] const QList<ClassificationEntity>& classifications() const { return m_classifications; }
    [[nodiscard]] bool classificationsLoaded() const { return m_classificationsLoaded; }
    [[nodiscard]] bool hasRestrictedPaymentMeans() const { return m_hasRestrictedPaymentMeans; }
    [[nodiscard]] bool showsNoClassifications() const;
    [[nodiscard]] bool showsTableLoader() const;
    [[nodiscard]] QString tableEmptyText() const;

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] QAbstractItemModel* model() const;
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] WizardDropdown* inventoryField() const;
    [[nodiscard]] WizardDropdown* branchField() const;
    [[nodiscard]] QWidget* menuButton() const { return m_menuButton; }
    [[nodiscard]] QWidget* stopOrderButton() const { return m_stopOrder; }
    [[nodiscard]] SubmitButton* selectButton() const { return m_select; }
    [[nodiscard]] PaginationButtons* pagination() const;
    // The menu of the three-dot button, built when it opens.
    [[nodiscard]] QMenu* buildMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> getData();
    void inventoriesArrived();
    void inventoryChosen();
    // The filter's inventory: the one chosen, "All" or none (a branch without inventories).
    [[nodiscard]] std::optional<qint64> chosenInventoryId() const;
    void applyFilter(ProductFilter filter);
    void picksChanged();
    void setOrderMode(bool on);
    void redraw();
    void placeFields();
    void retranslate();
    // Edit, enable or disable, delete and copy: in the row's cell, on its card and in its menu.
    [[nodiscard]] QList<RowAction> rowActions(int row);
    [[nodiscard]] const ProductEntity* rowAt(int row) const;

    ProductsViewOptions m_options;
    ListQuery<ProductEntity, ProductFilter> m_list;
    QList<ClassificationEntity> m_classifications;
    bool m_classificationsLoaded = false;
    bool m_hasRestrictedPaymentMeans = false;
    bool m_orderMode = false;
    const bool m_canReorder; // built as the plain list, so order mode may start

    ListPage* m_page = nullptr;
    QWidget* m_menuButton = nullptr;
    QWidget* m_stopOrder = nullptr;
    QWidget* m_topFields = nullptr;
    QWidget* m_bodyFields = nullptr;
    media::BranchInventoryChooser* m_places = nullptr;
    QLabel* m_noClassifications = nullptr;
    QWidget* m_filters = nullptr; // the chips, the search and the switches (the fields, narrow)
    catalog::ClassificationFilterRow* m_filterRow = nullptr;
    CustomTextField* m_search = nullptr;
    CustomSwitch* m_showZeros = nullptr;
    CustomSwitch* m_showInactive = nullptr;
    ProductsTableModel* m_model = nullptr;
    SubmitButton* m_select = nullptr;
    QWidget* m_bottom = nullptr; // "Select", over the paging bar
};

} // namespace velmora::products
