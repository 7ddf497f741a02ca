#pragma once

// The catalogue's workbooks and the weights and dimensions grid. The products export writes the
// catalogue as a workbook (sheet "Products": ID, names, classification, barcodes, price, active and a
// "Delete" column); the import reads such a file back: a row with a known ID updates that product (or
// deletes it when "Delete" says yes), a row without an ID is a new product, and a row that cannot be
// read is a failed row with its reason. The preview says what the file would do; the apply writes the
// updates, and the bulk creation adds the chosen classifications and products and deletes the chosen
// ones. The dimensions export and import do the same for weights, sizes and the dangerous-goods mark,
// asking before a file erases stored values; the grid's save writes them too. A file that is no workbook
// is refused. Tests set other answers per path. View-only members are refused every change, as by the
// catalogue.
// It keeps nothing of its own in the store file: a save writes the catalogue's products and classifications,
// kept there.

#include "core/json.h"
#include "kept_lists.h"

#include <QStringList>

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;
struct Answer;
struct RecordedRequest;

class ProductSheetRoutes {
public:
    static constexpr const char* kExportProductsPath = "/api/Product/ExportProductsExcel";
    static constexpr const char* kImportProductsPath = "/api/Product/ImportProductsExcel";
    static constexpr const char* kBulkCreatePath = "/api/Product/BulkCreateProductsFromExcel";
    static constexpr const char* kExportDimensionsPath = "/api/Delivery/ExportProductDimensions";
    static constexpr const char* kImportDimensionsPath = "/api/Delivery/ImportProductDimensions";
    static constexpr const char* kSaveDimensionsPath = "/api/Delivery/SaveProductDimensions";

    ProductSheetRoutes(TestBackend& backend, CatalogRoutes& catalog);

    // The column headers of the two workbooks.
    static const QStringList& productColumns();
    static const QStringList& dimensionColumns();

private:
    [[nodiscard]] Answer importProducts(const RecordedRequest& request);
    [[nodiscard]] Answer bulkCreate(const RecordedRequest& request);
    [[nodiscard]] Answer importDimensions(const RecordedRequest& request);
    [[nodiscard]] Json* product(qint64 id);

    CatalogRoutes& m_catalog;
    LastIds& m_ids;
};

} // namespace velmora::testbackend
