#include "models/messaging/launched_ad_status.h"

namespace velmora {

LaunchedAdGroup launchedAdGroup(const LaunchedAdEntity& ad, const AdAccountCheckEntity* accountCheck) {
    const QString status = ad.status.value_or(QString());
    const QString effective = ad.effectiveStatus.value_or(QString()).toUpper();
    if (status == QLatin1String("DRAFT")) return LaunchedAdGroup::Draft;
    if (effective == QLatin1String("DISAPPROVED") || effective == QLatin1String("WITH_ISSUES") ||
        effective == QLatin1String("PENDING_BILLING_INFO"))
        return LaunchedAdGroup::Issues;
    const bool active = status == QLatin1String("ACTIVE");
    // "unknown" means Meta would not say; such an account is not held against the ad.
    if (active && accountCheck && accountCheck->canPay != true &&
        accountCheck->payProblem != QLatin1String("unknown"))
        return LaunchedAdGroup::Issues;
    if (!active || effective.contains(QLatin1String("PAUSED"))) return LaunchedAdGroup::Paused;
    if (effective == QLatin1String("IN_PROCESS") || effective == QLatin1String("PENDING_REVIEW"))
        return LaunchedAdGroup::InReview;
    return LaunchedAdGroup::Running;
}

} // namespace velmora
