#pragma once

// The demo store's catalogue: its classifications, the payment methods it restricts to chosen products, a
// few hundred products (English and Arabic names, brands, barcodes, prices, photos and stock in the stock
// inventories 21, 22 and 23) in their display order, and the frame's global search over products, orders,
// customers, classifications and discounts. The product list is served page by page with its filters and
// search; display order, activation and deletion change the catalogue held, so a list read afterwards
// shows the change. Product photos are drawn on their first request under "/catalog/pictures/<photo
// id>.png", each in its classification's colour; the search's and the classifications' pictures are the
// files under "/demo/images/". Only the demo merchant (or a call without a readable login token) has a
// catalogue; any other merchant's store is new and empty.
//
// A member whose role only views the area may read, and every change is refused
// with error code 1403 and the area "ecommerce.products".
// Kept in the store file: the products and the classifications; the catalogue's own pictures are drawn from
// their names.

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class CatalogRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kArea = "ecommerce.products";
    static constexpr const char* kClassificationsPath = "/api/Classification/GetClassifications";
    static constexpr const char* kSearchPath = "/api/GlobalSearch/Search";
    static constexpr const char* kPaymentMeansPath = "/api/Payment/GetMerchantPaymentMeans";
    static constexpr const char* kProductsPath = "/api/Product/GetProducts";
    static constexpr const char* kDisplayOrderPath = "/api/Product/UpdateProductsDisplayOrder";
    static constexpr const char* kDeleteProductPath = "/api/Product/DeleteProduct";
    static constexpr const char* kUpdateProductPath = "/api/Product/UpdateProduct";
    static constexpr const char* kImagesPrefix = "/demo/images/";
    static constexpr const char* kPicturesPrefix = "/catalog/pictures/";
    static constexpr int kPermissionDeniedCode = 1403;

    explicit CatalogRoutes(TestBackend& backend);

    // The classifications with their pictures' addresses at the origin ("http://host:port").
    [[nodiscard]] static Json classificationsAt(const QString& origin);
    // The seeded products in display order. Their photo addresses are paths of this backend; the answers
    // carry them as full addresses.
    [[nodiscard]] static Json demoProducts();
    [[nodiscard]] static Json demoPaymentMeans();
    // The hits of a search text (case-blind, in either language), at most `perType` of each kind, with the
    // pictures' addresses at the request's origin; the products and classifications are the catalogue's,
    // found by name, the orders, customers and discounts those the hooks below find.
    [[nodiscard]] Json search(const RecordedRequest& request, const QString& text, int perType) const;

    // The page that a GetProducts body asks for, the photos' addresses at the origin.
    [[nodiscard]] Json page(const Json& body, const QString& origin) const;

    // A product as an answer shows it: the names and pictures of its classification and brand read from
    // those records now (a product refers to them by "classificationID" and "brandID"), its pictures'
    // addresses at the origin. Every answer that shows a product shows it so.
    [[nodiscard]] Json shown(Json product, const QString& origin) const;
    // The product with that id; null when there is none.
    [[nodiscard]] const Json* productById(const Json& id) const;
    // The quantity of a product that pending orders hold, in all its inventories: such a product is not
    // deleted, neither from its row nor by an import.
    [[nodiscard]] static qint64 reservedOf(const Json& product);

    // What the routes serve to the demo merchant (tests may change them before the screen asks); a
    // classification picture that is a path is answered at the origin.
    Json classifications;
    Json products;
    Json paymentMeans; // every payment method; those with "isRestricted" answer restrictedOnly=true
    // The brands the products name (the product form's editors keep them); none: the product's own.
    const Json* brands = nullptr;
    // Writes the fields of an update that the product editor owns (classification, brand, type,
    // chosen attribute values, payment methods) into the product; none: only the plain fields are kept.
    std::function<void(Json& product, const Json& body, const RecordedRequest& request)> updateDetails;
    // The restricted payment methods a listed product allows (the product editor's); none: not listed.
    std::function<Json(qint64 productId)> allowedMeansOf;

    // The global search's orders, customers and discounts for a text, at most `limit` of them, from the
    // groups that keep them; none: the search finds none of that kind.
    using SearchHits = std::function<Json(const RecordedRequest& request, const QString& text, int limit)>;
    SearchHits orderHits;
    SearchHits customerHits;
    SearchHits discountHits;

    // Writes the plain fields of a create or update body (names, descriptions, price, barcodes,
    // tracking, dimensions, flags) into the product; what the body leaves null is kept.
    static void applyProductKeys(Json& product, const Json& body);

    // A change asked by a view-only member, and the refusal it gets (for the routes that change the
    // catalogue from elsewhere).

private:
    [[nodiscard]] Answer moveProducts(const Json& body);
    [[nodiscard]] Answer updateProduct(const RecordedRequest& request);
    [[nodiscard]] QByteArray picture(const QString& name);

    QHash<QString, QByteArray> m_pictures;
};

} // namespace velmora::testbackend
