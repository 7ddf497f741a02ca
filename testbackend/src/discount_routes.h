#pragma once

// The store's configured discounts as the demo store keeps them: standing discounts, coupons and promo
// links of every kind the dashboard shows (fixed, percentage, target price, a payment-method discount,
// one of a kind the form does not edit), with names in both languages, their periods as .NET ticks and
// their products taken from the catalogue; the discount types (a plain list, no envelope) and the store's
// active payment methods. Add, update and delete change what later answers hold; an update renames the
// discount in the language it was sent in and keeps its name in the other. A member whose role
// only views the area may read; every change is refused with error code 1403 and the
// area "ecommerce.discounts".
// Kept in the store file: the discounts.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;
struct RecordedRequest;
struct Answer;

class DiscountRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kListPath = "/api/Discount/GetConfiguredDiscounts";
    static constexpr const char* kByIdPath = "/api/Discount/GetConfiguredDiscountById";
    static constexpr const char* kProductsPath = "/api/Discount/GetConfiguredDiscountProducts";
    static constexpr const char* kTypesPath = "/api/Discount/GetDiscountTypes";
    static constexpr const char* kAddPath = "/api/Discount/AddConfiguredDiscount";
    static constexpr const char* kUpdatePath = "/api/Discount/UpdateConfiguredDiscount";
    static constexpr const char* kDeletePath = "/api/Discount/DeleteConfiguredDiscount";
    static constexpr const char* kPaymentMethodsPath = "/api/Payment/GetActivePaymentMethods";
    static constexpr const char* kArea = "ecommerce.discounts";

    DiscountRoutes(TestBackend& backend, const CatalogRoutes& catalog);

    // The seeded discounts, their names still in both languages.
    [[nodiscard]] static Json demoDiscounts();
    // The store's active payment methods (gateway and mean pairs).
    [[nodiscard]] static Json demoPaymentMethods();

    // The global search's hits among the discounts (by name or coupon code), at most `limit`, in the
    // request's language.
    [[nodiscard]] Json searchHits(const RecordedRequest& request, const QString& text, int limit) const;

    Json discounts; // what the routes serve (tests may change it)
    Json paymentMethods;
    // The active payment methods of the asking store, when another route keeps them (the demo store's
    // payments); none: `paymentMethods`.
    std::function<Json(const RecordedRequest&)> activeMethods;

private:
    [[nodiscard]] Answer save(const RecordedRequest& request, bool update);
    [[nodiscard]] Answer remove(const RecordedRequest& request);
    [[nodiscard]] Json productsOf(const Json& discount, const QString& origin) const;

    const CatalogRoutes& m_catalog;
    LastIds& m_ids;
};

} // namespace velmora::testbackend
