#pragma once

// The demo store's plans and billing: the platform's three plans with their prices per country and the
// yearly cashback, one plan offered to the demo merchant alone, the bill of the current period (the plan
// and its paid add-ons, from the add-on routes' record) with the wallet that renews it, and the
// auto-renew switch. The store subscription answer of the session routes gains the current plan, its
// add-on limits and the cashback flag: the demo merchant is on "Growth", every other store on a "Starter"
// trial. The store's add-ons count from the units the current plan includes. A member whose role only
// views the area may read; the auto-renew switch is refused with error code 1403 and the area
// "ecommerce.subscription".
//
// Buying a plan: a quote prices a plan for a period in the store's country currency (the Saudi store's
// in riyals) with the store's paid add-ons, says whether the wallet covers it, and lists what a downgrade
// to the free plan asks of the store first. Paying from the wallet charges it and moves the store onto the
// plan at once; paying by card issues a payment request whose checkout page does the same. The invoice
// needs the store's name and phone number: stores other than the demo one lack the phone until they give
// it. A view-only member's subscription writes are refused with 1403.

#include "core/json.h"

#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
class PaymentRoutes;
class SessionRoutes;
class SubscriptionRoutes;
struct RecordedRequest;

class PlanRoutes {
public:
    static constexpr const char* kMainPlansPath = "/api/Subscription/GetMainSubscriptionPlans";
    static constexpr const char* kCustomPlansPath = "/api/Subscription/GetMyAvailableCustomPlans";
    static constexpr const char* kBillingPath = "/api/Subscription/GetSubscriptionBilling";
    static constexpr const char* kAutoRenewPath = "/api/Subscription/SetSubscriptionWalletAutoRenew";
    static constexpr const char* kQuotePath = "/api/Subscription/CalculateNewSubscriponPlanPrice";
    static constexpr const char* kViaWalletPath = "/api/Subscription/SubscribeViaWallet";
    static constexpr const char* kGeneratePath = "/api/Subscription/GenerateMerchantSubscription";
    static constexpr const char* kCompleteDetailsPath = "/api/Subscription/CompleteSubscriptionDetails";
    static constexpr qint64 kStarterPlan = 1;
    static constexpr qint64 kGrowthPlan = 2;

    // The session routes' subscription answer is completed from here; the add-on routes keep the wallet
    // and the add-ons; the payment routes, when given, run the card checkout. All must outlive this object.
    PlanRoutes(TestBackend& backend, SessionRoutes& session, SubscriptionRoutes& additions,
               PaymentRoutes* payments = nullptr);

    [[nodiscard]] static Json mainPlans();
    [[nodiscard]] static Json customPlans();
    // The bill and wallet of the requesting store.
    [[nodiscard]] Json billingOf(const RecordedRequest& request);
    // The price of a plan for a period (1 monthly, 2 yearly) for the requesting store; none for an
    // unknown plan.
    [[nodiscard]] Json quoteOf(const RecordedRequest& request, qint64 planId, qint64 periodId);
    // Moves the store onto the plan for a period from now.
    void subscribe(const RecordedRequest& request, qint64 planId, qint64 periodId);
    // The store's subscription with its plan, add-on limits and cashback flag.
    [[nodiscard]] Json subscriptionOf(const RecordedRequest& request, Json subscription);

private:
    SubscriptionRoutes& m_additions;
    PaymentRoutes* m_payments = nullptr;
    int m_issued = 0;
};

} // namespace velmora::testbackend
