#pragma once

// The selected tab group and the pages the side menu lists: what outlives a change of page, since every
// page has a frame of its own.

#include "frame/tab_catalogue.h"

#include <QList>
#include <QObject>

namespace velmora {

// The frame's process-wide values (the unread count, checklist and plan badge: session::dashboardSlots;
// the catalogue and its revision: TabCatalogue).
class MainPageSlots : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static MainPageSlots& instance();

    // The group index of the selected tab group.
    [[nodiscard]] int clickedTabIndex() const { return m_clickedTabIndex; }
    void setClickedTabIndex(int index);
    // The group index the frame last settled on; the menu animates its tiles while it differs.
    int previousTabIndex = 0;
    // The pages listed in the side menu.
    QList<TabPageModel> displayedTabPages;
    // The side menu's last scroll offset.
    int menuScrollOffset = 0;

    // Sign-out: the displayed pages emptied.
    void clearDisplayedPages();

    // Set once the user accepted the forced update of an outdated dashboard, for the rest of the run:
    // the frames then dim their menus and take no input there.
    [[nodiscard]] bool forcedUpdateRunning() const { return m_forcedUpdateRunning; }
    void setForcedUpdateRunning();
    // Tests only: a new run.
    void clearForcedUpdateForTests();

    // The signed-in store's name or logo changed (a save of the store or account settings): the menus
    // show them again.
    void noteCompanyChanged() { emit companyChanged(); }

    // 100 ms from now (unless `context` is gone), the previous index catches up with the selected one,
    // which ends the tiles' entrance after a change of group.
    void settlePreviousTabIndexLater(QObject* context);

signals:
    void clickedTabIndexChanged(int index);
    void displayedTabPagesChanged();
    void forcedUpdateRunningChanged();
    void companyChanged();

private:
    MainPageSlots() = default;
    int m_clickedTabIndex = 0;
    bool m_forcedUpdateRunning = false;
};

// The group bearing the selected index, else the group at that position clamped to the list; nullptr
// without groups.
[[nodiscard]] const DashboardTabModel* selectedTabGroup();
// The listed (not hidden) pages of the selected group, in catalogue order.
[[nodiscard]] QList<TabPageModel> tabPagesForCurrentIndex();
// Selects the group holding the page (first in catalogue order; the storefront-look group is passed
// over with `skipHidden`) at once, previous index included; false when no group holds it.
bool selectGroupOfPage(const QString& pageId, bool skipHidden = false);

} // namespace velmora
