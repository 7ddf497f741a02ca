#pragma once

// The dashboard frame's values that outlive any one page: every signed-in page has a frame of its own,
// so what the frames show in common (the unread count, the checklist, the plan badge) lives here, written
// by the session's loads and read by whichever frame is on screen. All on the UI thread.

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace velmora {
struct StoreChecklistEntity;
}

namespace velmora::session {

class DashboardSlots : public QObject {
    Q_OBJECT
public:
    DashboardSlots();
    ~DashboardSlots() override;

    // Unread notifications, shown on the notifications button.
    [[nodiscard]] int notificationCount() const { return m_notificationCount; }
    void setNotificationCount(int count);

    // The store's web address is being refreshed.
    [[nodiscard]] bool websiteURLLoading() const { return m_websiteURLLoading; }
    void setWebsiteURLLoading(bool loading);

    // Page ids whose menu tile carries the attention mark ({"store_overview"} while the checklist has
    // open items).
    [[nodiscard]] const QSet<QString>& pagesNeedingAttention() const { return m_pagesNeedingAttention; }
    void setPagesNeedingAttention(QSet<QString> pageIds);

    // The last loaded store checklist; nullptr when none is loaded.
    [[nodiscard]] const StoreChecklistEntity* storeChecklist() const { return m_storeChecklist.get(); }
    void setStoreChecklist(const StoreChecklistEntity* checklist);

    // Raised by one whenever a new messaging plan was stored.
    [[nodiscard]] int planBadge() const { return m_planBadge; }
    void bumpPlanBadge();

    // Sign-out: no checklist and no attention marks.
    void clearForSignOut();

signals:
    void notificationCountChanged(int count);
    void websiteURLLoadingChanged(bool loading);
    void pagesNeedingAttentionChanged();
    void storeChecklistChanged();
    void planBadgeChanged(int value);

private:
    int m_notificationCount = 0;
    bool m_websiteURLLoading = false;
    QSet<QString> m_pagesNeedingAttention;
    std::unique_ptr<StoreChecklistEntity> m_storeChecklist;
    int m_planBadge = 0;
};

[[nodiscard]] DashboardSlots& dashboardSlots();

} // namespace velmora::session
