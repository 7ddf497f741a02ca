#pragma once

// The demo store's subscription add-ons: for each merchant the extra units its store plan ("ecommerce",
// billed yearly) and its messaging plan ("messaging", billed monthly) carry and the request ids already
// charged; they are paid from the merchant's one wallet (PaymentRoutes), each charge a line of its list. A
// quote prices a change for the rest of the period (the calendar months left, a month begun counting
// whole) and the next renewal; a save charges the wallet once per request id, however often the same id
// arrives, and answers 1454 with a fresh quote when the price went above the amount the merchant saw. The
// demo merchant and a call without a readable token share the seeded store; any other merchant starts on a
// trial with an empty wallet. A member whose role only views the service's subscription area may read;
// saves are refused with error code 1403 and the service's subscription area.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::testbackend {

class PaymentRoutes;
class TestBackend;
struct RecordedRequest;

class SubscriptionRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kGetPath = "/api/Subscription/GetAdditions";
    static constexpr const char* kQuotePath = "/api/Subscription/QuoteAdditions";
    static constexpr const char* kSavePath = "/api/Subscription/SaveAdditions";
    static constexpr const char* kMessagingGetPath = "/api/v1/Messaging/WhatsApp/GetMessagingAdditions";
    static constexpr const char* kMessagingQuotePath = "/api/v1/Messaging/WhatsApp/QuoteMessagingAdditions";
    static constexpr const char* kMessagingSavePath = "/api/v1/Messaging/WhatsApp/SaveMessagingAdditions";
    static constexpr qint64 kNewPriceErrorCode = 1454;
    // The store plan's branches and team members and the messaging plan's add-ons, by type id.
    static constexpr qint64 kStoreBranches = 2;
    static constexpr qint64 kStoreMembers = 3;
    static constexpr qint64 kMessagingMembers = 11;
    static constexpr qint64 kWhatsAppNumbers = 12;

    // The payment routes keep the wallet; they must outlive this object.
    SubscriptionRoutes(TestBackend& backend, PaymentRoutes& payments);

    // Every merchant's record by merchant id (as text): {"services": {service: page}, "charged": [request
    // ids]}. Tests may change it; the demo store keeps it.
    Json stores = Json::object();

    [[nodiscard]] static Json demoRecord();
    [[nodiscard]] static Json trialRecord();
    // The merchant's record, seeded at its first use.
    [[nodiscard]] Json& recordOf(const RecordedRequest& request);
    // The units of a store add-on the store's current plan includes, by type id; none where the plan says
    // nothing, and the kept number stands. The plan routes answer it.
    std::function<std::optional<qint64>(const RecordedRequest&, qint64 typeId)> planIncludes;
    // The same for a messaging add-on and the messaging plan the store is on; the messaging plan routes
    // answer it.
    std::function<std::optional<qint64>(const RecordedRequest&, qint64 typeId)> messagingPlanIncludes;
    // The units of an add-on the merchant uses now (its team's members, its numbers), by type id; none
    // where nothing counts them, and the kept number stands.
    std::function<std::optional<qint64>(const RecordedRequest&, qint64 typeId)> unitsInUse;
    // The merchant's page of a service as kept, its add-ons with the units the current plan includes and
    // those in use where they are counted, and, where the units in use are known, the least extra they ask
    // for.
    [[nodiscard]] Json currentPage(const RecordedRequest& request, const QString& service);
    // Included and paid units of one add-on of the merchant's service (0 for an unknown one).
    [[nodiscard]] int allowed(const RecordedRequest& request, const QString& service, qint64 typeId);
    // What a change would cost: {"payNow", "nextRenewalTotal", "walletAvailable", wallet currency}.
    [[nodiscard]] Json quoteOf(const RecordedRequest& request, const Json& page, const Json& changes);
    // The requesting merchant's wallet: {"walletAvailable", "walletCurrencyCode", "walletCurrencyDecimals"}.
    [[nodiscard]] Json walletOf(const RecordedRequest& request);
    // The merchant whose records a request reads: a call without a readable token reads the demo one.
    [[nodiscard]] static qint64 merchantOf(const RecordedRequest& request);

    PaymentRoutes& payments;

private:
    void serveService(TestBackend& backend, const QString& service, const char* get, const char* quote,
                      const char* save);
};

} // namespace velmora::testbackend
