#pragma once

// The weights and dimensions of many products in one paged grid: classification chips, a search that
// waits for a pause, "Show Inactive", number cells whose texts stay per product across pages and
// filters, and one Submit for every changed row. The whole catalogue's values go out and come back as a
// workbook, with a question before an import erases stored values. A page pushed by the products list
// and the delivery price page; it takes no arguments and answers nothing.

#include "core/json.h"
#include "features/products/product_dimensions_rules.h"
#include "features/products/spreadsheet_transfer.h"
#include "models/commerce/product_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {
namespace catalog {
class ClassificationFilterRow;
}
namespace net {
class RowPictures;
}
class Chip;
class CustomSwitch;
class CustomTextField;
class ListPage;
class SubmitButton;

namespace products {

struct DimensionFilter {
    std::optional<qint64> classificationId;
    bool showInactive = true;
    friend bool operator==(const DimensionFilter&, const DimensionFilter&) = default;
};

// ID, Image, Product name, Price, Weight, Length, Width, Height, Dangerous goods; the number cells and
// the checkbox are fields over the cells.
class DimensionTableModel : public RecordTableModel<ProductEntity> {
public:
    static constexpr int kIdColumn = 0;
    static constexpr int kImageColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kPriceColumn = 3;
    static constexpr int kWeightColumn = 4;
    static constexpr int kLengthColumn = 5;
    static constexpr int kWidthColumn = 6;
    static constexpr int kHeightColumn = 7;
    static constexpr int kDangerousColumn = 8;

    explicit DimensionTableModel(QObject* parent = nullptr);
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    net::RowPictures* m_pictures;
};

class ProductDimensionsView : public QWidget {
    Q_OBJECT
public:
    explicit ProductDimensionsView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] DimensionTableModel* model() const { return m_model; }
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] CustomSwitch* inactiveSwitch() const { return m_inactive; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] QToolButton* exportButton() const { return m_export; }
    [[nodiscard]] QToolButton* importButton() const { return m_import; }
    // "All" first, then one per classification.
    [[nodiscard]] const QList<Chip*>& chips() const;
    [[nodiscard]] const QList<ProductEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] const DimensionEdits& edits() const { return m_edits; }
    [[nodiscard]] bool loadingProducts() const { return m_list.busy(); }
    [[nodiscard]] bool classificationsLoaded() const { return m_classificationsAnswered; }
    // The row's number field in the form shown (table or card); the card has only the weight.
    [[nodiscard]] QLineEdit* cellField(int row, DimensionField field) const;
    [[nodiscard]] QCheckBox* dangerousBox(int row) const;

    void chooseClassification(std::optional<qint64> id);
    QCoro::Task<> submit();
    QCoro::Task<> exportWorkbook();
    QCoro::Task<> importWorkbook();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> start();
    QCoro::Task<> uploadImport(DirectFile file, bool clearsConfirmed);
    QCoro::Task<> confirmClears(Json clears, DirectFile file);
    [[nodiscard]] DimensionStore store() const;
    [[nodiscard]] bool readOnly() const;
    void placeRowWidgets();
    void redraw();
    void retranslate();
    void applyLayout();

    QList<ClassificationEntity> m_classifications;
    bool m_classificationsAnswered = false;
    DimensionEdits m_edits;
    ListQuery<ProductEntity, DimensionFilter> m_list;
    DimensionTableModel* m_model;
    ListPage* m_page = nullptr;
    QToolButton* m_export = nullptr;
    QToolButton* m_import = nullptr;
    QToolButton* m_menu = nullptr;
    catalog::ClassificationFilterRow* m_filterRow = nullptr;
    CustomTextField* m_search = nullptr;
    CustomSwitch* m_inactive = nullptr;
    QWidget* m_filters = nullptr;
    QLabel* m_noClassifications = nullptr;
    SubmitButton* m_submit = nullptr;
    QLabel* m_howToDimensions = nullptr;
    QLabel* m_howToDangerous = nullptr;
};

} // namespace products
} // namespace velmora
