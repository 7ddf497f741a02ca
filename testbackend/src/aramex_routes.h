#pragma once

// The store's Aramex set-up as the demo store keeps it: its Aramex account (none at first: the merchant's
// own account or the platform's service once saved), the state of its identity approval request (approved
// unless a test sets 1 waiting or 3 refused; a sent request waits), the accounts the price calculator may
// use and a plain price table. The platform's service is refused for a store outside Oman, and while the
// identity is not approved. A member whose role only views the area may read, and every
// change is refused with error code 1403 and the area "ecommerce.delivery".
// Kept in the store file: the account (without its PIN and password) and the identity request's state.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

#include <optional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class AramexRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kAccountPath = "/api/Delivery/GetMerchantAramexDeliveryAccount";
    static constexpr const char* kUpdateAccountPath = "/api/Delivery/UpdateMerchantAramexDeliveryAccount";
    static constexpr const char* kIdentityPath = "/api/Merchant/GetLastIdentityRequestState";
    static constexpr const char* kSubmitIdentityPath = "/api/Merchant/SubmitIdentityRequest";
    static constexpr const char* kCalculatorAccountsPath =
        "/api/Delivery/GetAvailableAramexAccountsForCalculator";
    static constexpr const char* kCalculatePath = "/api/Delivery/CalculateAramexShipmentPrice";
    static constexpr const char* kArea = "ecommerce.delivery";

    explicit AramexRoutes(TestBackend& backend);

    // The price of a parcel: a domestic base and rate per kilogram, more abroad, more for dangerous goods.
    [[nodiscard]] static double price(const Json& body);

    std::optional<Json> account;
    std::optional<qint64> identityState = 2;
};

} // namespace velmora::testbackend
