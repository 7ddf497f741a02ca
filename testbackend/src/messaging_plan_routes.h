#pragma once

// The demo store's messaging plans: Pay As You Go, the monthly Subscription with its add-ons and an
// Enterprise plan, with their markup tiers and features, this month's messages and bill, and the wallet
// that pays them (the add-on routes' record, which keeps each store's messaging plan too). The demo
// merchant is on the Subscription, every other store on Pay As You Go. Paying from the wallet moves the
// store onto the Subscription at once; paying by card issues an opaque order whose checkout page does
// the same and tells the app-wide hub ("WhatsAppSubscriptionSuccess"). A card payment needs a phone
// number, which stores other than the demo one give first. The switch back to Pay As You Go refunds the
// unused part of the month less a 20 % penalty, once a year. A view-only member's writes are refused with
// error code 1403 and the area "messaging.subscription".

#include "core/json.h"

#include <QSet>
#include <QString>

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
    static constexpr const char* kArea = "messaging.subscription";
    static constexpr qint64 kPayAsYouGo = 1;
    static constexpr qint64 kSubscription = 2;

    // The add-on routes keep the wallet and the plan; the payment routes, when given, run the card
    // checkout. Both must outlive this object.
    MessagingPlanRoutes(TestBackend& backend, SubscriptionRoutes& additions,
                        PaymentRoutes* payments = nullptr);

    // The page of the requesting store.
    [[nodiscard]] Json pageOf(const RecordedRequest& request);
    // The store's messaging plan state {"planType", "nextBillingAt", "autoRenew", "blocked", ...}.
    [[nodiscard]] Json& stateOf(const RecordedRequest& request);
    [[nodiscard]] static Json plans();

    QSet<QString> viewOnlyMembers;

private:
    [[nodiscard]] Json myPlan(const RecordedRequest& request);
    // What a switch to Pay As You Go would do now.
    [[nodiscard]] Json previewOf(const RecordedRequest& request);
    // The monthly bill of the Subscription with the store's paid add-ons.
    [[nodiscard]] Json monthlyTotal(const RecordedRequest& request);
    void subscribe(const RecordedRequest& request);

    TestBackend& m_backend;
    SubscriptionRoutes& m_additions;
    PaymentRoutes* m_payments = nullptr;
    int m_issued = 0;
};

} // namespace velmora::testbackend
