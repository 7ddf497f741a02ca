#pragma once

// Abandoned-cart recovery as the demo store keeps it: the store's settings (quiet hours in UTC, the cap
// per run), three campaigns in their priority order with their steps, the results of all of them or of
// one, the reorder, one campaign read and saved whole, the store-wide coupons, the estimated cost of a
// marketing message, and 45 abandoned carts of Gulf customers served twenty to a page, filtered by the
// campaign whose sequence they are in, with the manual send. A member whose role only views the area may
// read; every change is refused with error code 1403 and the area "ecommerce.abandoned_carts".
// Kept in the store file: the settings, the campaigns and the carts (a cart's count of sent messages rises
// with each manual send; a file written before the carts were kept starts them from the seed); the coupons
// are the seed's and change with no write.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class CartRecoveryRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kConfigPath = "/api/CartRecovery/GetConfig";
    static constexpr const char* kSaveConfigPath = "/api/CartRecovery/SaveConfig";
    static constexpr const char* kScriptsPath = "/api/CartRecovery/GetScripts";
    static constexpr const char* kAnalyticsPath = "/api/CartRecovery/GetAnalytics";
    static constexpr const char* kReorderPath = "/api/CartRecovery/ReorderScripts";
    static constexpr const char* kCartsPath = "/api/CartRecovery/GetAbandonedCarts";
    static constexpr const char* kSendPath = "/api/CartRecovery/SendManual";
    static constexpr const char* kScriptPath = "/api/CartRecovery/GetScript";
    static constexpr const char* kSaveScriptPath = "/api/CartRecovery/SaveScript";
    static constexpr const char* kCouponsPath = "/api/CartRecovery/GetCouponDiscounts";
    static constexpr const char* kEstimatePath = "/api/v1/Messaging/WhatsApp/GetMarketingMessageEstimate";
    static constexpr const char* kArea = "ecommerce.abandoned_carts";

    explicit CartRecoveryRoutes(TestBackend& backend);

    Json config;   // camel-case, as GetConfig answers it
    Json scripts;  // the campaigns in priority order
    Json carts;    // every abandoned cart, newest first
    Json coupons;  // the store-wide coupons a step may offer
    Json estimate; // one marketing message's estimated cost, as the estimate call answers it
};

} // namespace velmora::testbackend
