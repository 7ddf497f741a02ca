#include "frame/tab_selection.h"

#include "core/clock.h"
#include "frame/frame_look.h"

#include <algorithm>

namespace velmora {

MainPageSlots& MainPageSlots::instance() {
    static MainPageSlots shared;
    return shared;
}

void MainPageSlots::setClickedTabIndex(int index) {
    if (m_clickedTabIndex == index) return;
    m_clickedTabIndex = index;
    emit clickedTabIndexChanged(index);
}

void MainPageSlots::settlePreviousTabIndexLater(QObject* context) {
    Clock::singleShot(look::frameSettleMs, context, [this] { previousTabIndex = m_clickedTabIndex; });
}

void MainPageSlots::setForcedUpdateRunning() {
    if (m_forcedUpdateRunning) return;
    m_forcedUpdateRunning = true;
    emit forcedUpdateRunningChanged();
}

void MainPageSlots::clearForcedUpdateForTests() {
    m_forcedUpdateRunning = false;
    emit forcedUpdateRunningChanged();
}

void MainPageSlots::clearDisplayedPages() {
    displayedTabPages.clear();
    emit displayedTabPagesChanged();
}

const DashboardTabModel* selectedTabGroup() {
    const QList<DashboardTabModel>& groups = TabCatalogue::instance().allAppTabsModels();
    if (groups.isEmpty()) return nullptr;
    const int index = MainPageSlots::instance().clickedTabIndex();
    for (const DashboardTabModel& group : groups)
        if (group.index == index) return &group;
    return &groups[std::clamp(index, 0, int(groups.size()) - 1)];
}

QList<TabPageModel> tabPagesForCurrentIndex() {
    QList<TabPageModel> pages;
    if (const DashboardTabModel* group = selectedTabGroup())
        for (const TabPageModel& page : group->pages)
            if (!page.hidden) pages.append(page);
    return pages;
}

bool selectGroupOfPage(const QString& pageId, bool skipHidden) {
    for (const DashboardTabModel& group : TabCatalogue::instance().allAppTabsModels()) {
        if (skipHidden && group.hidden) continue;
        for (const TabPageModel& page : group.pages)
            if (page.pageId == pageId) {
                MainPageSlots::instance().setClickedTabIndex(group.index);
                MainPageSlots::instance().previousTabIndex = group.index;
                return true;
            }
    }
    return false;
}

} // namespace velmora

#include "moc_tab_selection.cpp"
