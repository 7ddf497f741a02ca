#pragma once

// The demo store's plans and billing: the platform's three plans with their prices per country and the
// yearly cashback, one plan offered to the demo merchant alone, the bill of the current period (the plan
// and its paid add-ons, from the add-on routes' record) with the wallet that renews it, and the
// auto-renew switch. The store subscription answer of the session routes gains the current plan, its
// add-on limits and the cashback flag: the demo merchant is on "Growth", every other store on a
// "Starter" trial. A member named in `viewOnlyMembers` may read; the auto-renew switch is refused with
// error code 1403 and the area "ecommerce.subscription".

#include "core/json.h"

#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
class SessionRoutes;
class SubscriptionRoutes;
struct RecordedRequest;

class PlanRoutes {
public:
    static constexpr const char* kMainPlansPath = "/api/Subscription/GetMainSubscriptionPlans";
    static constexpr const char* kCustomPlansPath = "/api/Subscription/GetMyAvailableCustomPlans";
    static constexpr const char* kBillingPath = "/api/Subscription/GetSubscriptionBilling";
    static constexpr const char* kAutoRenewPath = "/api/Subscription/SetSubscriptionWalletAutoRenew";
    static constexpr qint64 kStarterPlan = 1;
    static constexpr qint64 kGrowthPlan = 2;

    // The session routes' subscription answer is completed from here; the add-on routes keep the wallet
    // and the add-ons. Both must outlive this object.
    PlanRoutes(TestBackend& backend, SessionRoutes& session, SubscriptionRoutes& additions);

    [[nodiscard]] static Json mainPlans();
    [[nodiscard]] static Json customPlans();
    // The bill and wallet of the requesting store.
    [[nodiscard]] Json billingOf(const RecordedRequest& request);
    // The store's subscription with its plan, add-on limits and cashback flag.
    [[nodiscard]] Json subscriptionOf(const RecordedRequest& request, Json subscription);

    QSet<QString> viewOnlyMembers;

private:
    SubscriptionRoutes& m_additions;
};

} // namespace velmora::testbackend
