#include "session/dashboard_slots.h"

#include "models/store/dashboard_start_records.h"

namespace velmora::session {

DashboardSlots::DashboardSlots() = default;
DashboardSlots::~DashboardSlots() = default;

void DashboardSlots::setNotificationCount(int count) {
    if (m_notificationCount == count) return;
    m_notificationCount = count;
    emit notificationCountChanged(count);
}

void DashboardSlots::setWebsiteURLLoading(bool loading) {
    if (m_websiteURLLoading == loading) return;
    m_websiteURLLoading = loading;
    emit websiteURLLoadingChanged(loading);
}

void DashboardSlots::setPagesNeedingAttention(QSet<QString> pageIds) {
    if (m_pagesNeedingAttention == pageIds) return;
    m_pagesNeedingAttention = std::move(pageIds);
    emit pagesNeedingAttentionChanged();
}

void DashboardSlots::setStoreChecklist(const StoreChecklistEntity* checklist) {
    if (!checklist && !m_storeChecklist) return;
    m_storeChecklist = checklist ? std::make_unique<StoreChecklistEntity>(*checklist) : nullptr;
    emit storeChecklistChanged();
}

void DashboardSlots::bumpPlanBadge() {
    emit planBadgeChanged(++m_planBadge);
}

void DashboardSlots::clearForSignOut() {
    setPagesNeedingAttention({});
    setStoreChecklist(nullptr);
}

DashboardSlots& dashboardSlots() {
    static DashboardSlots instance;
    return instance;
}

} // namespace velmora::session

#include "moc_dashboard_slots.cpp"
