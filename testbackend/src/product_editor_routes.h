#pragma once

// What the product editor asks of the demo store: the product types (physical, service, digital), one
// product with its details and the restricted payment methods it allows, the creation and the update of a
// product with its classification, brand, type, prices, dimensions and allowed methods, and its photos and
// video links: uploaded pictures are kept and served under "/catalog/product-media/", links kept as they
// are, photos deleted and put into a display order. Product 145 is the store's digital product (its files
// are the catalogue editors'); the upload of a digital file that asks to switch the product on does so.
// `refusedUploads` names uploads (counted from 1 in `uploads`) that the store refuses, for the partial
// saves. The product list carries each product's allowed methods, and many products' allowed methods
// are set in one request. A member whose role only views the products may read; a change is refused
// with error code 1403.
// Kept in the store file: the restricted payment methods each product allows and the uploaded photos (kept
// files); the products it writes are the catalogue's.

#include "core/json.h"
#include "kept_files.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;
class CatalogEditorRoutes;
struct RecordedRequest;
struct Answer;

class ProductEditorRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kTypesPath = "/api/Product/GetProductTypes";
    static constexpr const char* kDetailsPath = "/api/Product/GetProductDetailsForDashboardSearch";
    static constexpr const char* kCreatePath = "/api/Product/CreateNewProduct";
    static constexpr const char* kUpdatePath = "/api/Product/UpdateProduct";
    static constexpr const char* kUploadMediaPath = "/api/Product/UploadProductMedia";
    static constexpr const char* kDeleteMediaPath = "/api/Product/DeleteProductMedia";
    static constexpr const char* kArrangeMediaPath = "/api/Product/ReArrangeProductMedia";
    static constexpr const char* kRestrictedMeansPath = "/api/Product/SetProductsRestrictedPaymentMeans";
    static constexpr const char* kMediaPrefix = "/catalog/product-media/";
    static constexpr qint64 kDigitalProductId = 145;

    ProductEditorRoutes(TestBackend& backend, CatalogRoutes& catalog);

    [[nodiscard]] static Json demoTypes();

    Json types;                  // what the types route serves
    QHash<qint64, Json> allowed; // product id: the restricted payment methods it allows
    QSet<int> refusedUploads;    // the media uploads that are refused, by their number
    int uploads = 0;             // the media uploads received so far
    KeptFiles files;             // the uploaded pictures, across a restart
    // The brands a product may name (the catalogue editors' list); the seeded brands when none is given.
    const Json* brands = nullptr;
    // Where the values a product gives its listed properties, the properties it adds to its classification
    // and its option groups are kept; without it they are kept on the product alone.
    CatalogEditorRoutes* editors = nullptr;
    // The store's payment methods as the payment set-up lists them (with "isRestricted"); unset: the
    // catalogue's list.
    std::function<Json(const RecordedRequest&)> paymentMeans;

private:
    [[nodiscard]] Answer details(const RecordedRequest& request) const;
    [[nodiscard]] Answer create(const RecordedRequest& request);
    [[nodiscard]] Answer uploadMedia(const RecordedRequest& request);
    [[nodiscard]] Answer deleteMedia(const RecordedRequest& request);
    [[nodiscard]] Answer arrangeMedia(const RecordedRequest& request);
    // {"Items": [{"ProductID", "MerchantPaymentMeanID", "Allowed"}, …]} into `allowed`: all of them, or
    // none when one names a product or a restricted method the store does not have.
    [[nodiscard]] Answer setRestrictedMeans(const RecordedRequest& request);
    // Writes the body's fields into the product; a classification, brand or type it does not know is left.
    void applyBody(Json& product, const Json& body, const RecordedRequest& request) const;
    [[nodiscard]] Json* productById(qint64 id);
    [[nodiscard]] const Json* productById(qint64 id) const;

    CatalogRoutes& m_catalog;
    QHash<QString, QByteArray> m_media; // file name under the prefix: its bytes
    LastIds& m_ids;
};

} // namespace velmora::testbackend
