#pragma once

// The catalogue's workbooks and the weights and dimensions grid: the products and dimensions exports
// (a small stand-in workbook; the backend never reads or writes a real one), the products import's
// preview, apply and bulk creation, the dimensions import with its question before values are erased,
// and the grid's save, which writes the weights, sizes and marks into the catalogue held, so that a page
// read afterwards shows them. Tests set other answers per path. View-only members are refused every
// change, as by the catalogue.

#include "core/json.h"

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;

class ProductSheetRoutes {
public:
    static constexpr const char* kExportProductsPath = "/api/Product/ExportProductsExcel";
    static constexpr const char* kImportProductsPath = "/api/Product/ImportProductsExcel";
    static constexpr const char* kBulkCreatePath = "/api/Product/BulkCreateProductsFromExcel";
    static constexpr const char* kExportDimensionsPath = "/api/Delivery/ExportProductDimensions";
    static constexpr const char* kImportDimensionsPath = "/api/Delivery/ImportProductDimensions";
    static constexpr const char* kSaveDimensionsPath = "/api/Delivery/SaveProductDimensions";

    ProductSheetRoutes(TestBackend& backend, CatalogRoutes& catalog);

    // What the demo's import preview finds in any file (English and Arabic names).
    [[nodiscard]] static Json demoPreview();

private:
    CatalogRoutes& m_catalog;
};

} // namespace velmora::testbackend
