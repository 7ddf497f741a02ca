#pragma once

// The demo store's messaging plans: Pay As You Go, the monthly Subscription with its add-ons and an
// Enterprise plan, with their markup tiers and features, this month's messages and bill, and the store's
// one wallet (PaymentRoutes, through the add-on routes, whose record keeps each store's messaging plan too).
// The demo merchant is on the Subscription, every other store on Pay As You Go. A purchase names its plan
// with "planType" in the query; without one it buys the Subscription. It costs the page's monthly bill for
// the plan the store is on and the plan's monthly fee for another one, whose paid add-ons stop as the store
// leaves it. Paying from the wallet charges that as a line of the wallet's list and moves the store onto the
// plan at once; paying by card issues an opaque order whose checkout page does the same, says what the card
// was charged and tells the app-wide hub ("WhatsAppSubscriptionSuccess"). A card payment needs a phone
// number, which stores other than the demo one give first. The switch back to Pay As You Go refunds the
// unused part of the month less a 20 % penalty to the wallet, once a year, and stops the paid add-ons. The
// store's own plan answers the session's plan call and the confirmation. A view-only member's writes are
// refused with error code 1403 and the area "messaging.subscription".

#include "core/json.h"

#include <QSet>
#include <QString>

#include <optional>

namespace velmora::testbackend {

class PaymentRoutes;
class SubscriptionRoutes;
class TestBackend;
struct RecordedRequest;

class MessagingPlanRoutes {
public:
    static constexpr const char* kPagePath = "/api/v1/Messaging/WhatsApp/GetMessagingSubscriptionPage";
    static constexpr const char* kAutoRenewPath = "/api/v1/Messaging/WhatsApp/SetWhatsAppWalletAutoRenew";
    static constexpr const char* kViaWalletPath = "/api/v1/Messaging/WhatsApp/SubscribeWhatsAppViaWallet";
    static constexpr const char* kViaCardPath = "/api/v1/Messaging/WhatsApp/SubscribeWhatsAppViaThawani";
    static constexpr const char* kDetailsPath =
        "/api/v1/Messaging/WhatsApp/CompleteMessagingSubscriptionDetails";
    static constexpr const char* kPreviewPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppDowngradePreview";
    static constexpr const char* kSwitchPath = "/api/v1/Messaging/WhatsApp/SwitchWhatsAppToPayAsYouGo";
    static constexpr const char* kConfirmPath = "/api/v1/Messaging/WhatsApp/ConfirmWhatsAppSubscription";
    static constexpr const char* kArea = "messaging.subscription";
    static constexpr qint64 kPayAsYouGo = 1;
    static constexpr qint64 kSubscription = 2;
    static constexpr qint64 kEnterprise = 3;

    // The add-on routes keep the wallet and the plan; the payment routes, when given, run the card
    // checkout. Both must outlive this object.
    MessagingPlanRoutes(TestBackend& backend, SubscriptionRoutes& additions,
                        PaymentRoutes* payments = nullptr);

    // The page of the requesting store.
    [[nodiscard]] Json pageOf(const RecordedRequest& request);
    // The store's messaging plan state {"planType", "nextBillingAt", "autoRenew", "blocked", ...}.
    [[nodiscard]] Json& stateOf(const RecordedRequest& request);
    [[nodiscard]] static Json plans();
    // The store's own plan (WhatsAppMyPlanEntity).
    [[nodiscard]] Json myPlan(const RecordedRequest& request);

private:
    // The plan a purchase names, if it is one with a fee.
    [[nodiscard]] std::optional<Json> chosenPlan(const RecordedRequest& request);
    // What buying the plan costs the store now, in rials.
    [[nodiscard]] double costOf(const RecordedRequest& request, const Json& plan);
    // What a switch to Pay As You Go would do now.
    [[nodiscard]] Json previewOf(const RecordedRequest& request);
    // The monthly bill of the Subscription with the store's paid add-ons.
    [[nodiscard]] Json monthlyTotal(const RecordedRequest& request);
    void subscribe(const RecordedRequest& request, const Json& plan);
    // Ends the paid add-ons of the messaging plan.
    void stopAdditions(const RecordedRequest& request);

    TestBackend& m_backend;
    SubscriptionRoutes& m_additions;
    PaymentRoutes* m_payments = nullptr;
    int m_issued = 0;
};

} // namespace velmora::testbackend
