#pragma once

// The dashboard frame around every signed-in page: the side menu of the selected tab group with the
// store's logo, the top area (title-bar space, update and terms strips, tab strip, option buttons,
// user card) and the rounded content area holding the page. Every page frame makes a frame of its
// own, so what must outlive a change of page (the selected group, the listed pages, the menu's scroll
// offset) lives in MainPageSlots. From a window width of 992 up the menu stands at the side; below it
// lives in a drawer. The page body stays one widget across the switch, so nothing typed is lost.

#include "frame/frame_look.h"
#include "frame/tab_selection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace QCoro {
template <class T> class Task;
}

class QPropertyAnimation;
class QScrollArea;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace velmora {

class DashboardTab;
class FitToWidthView;
class TileWidget;

class MainPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = look::breakpointWide;
    static constexpr int kMenuWidth = look::frameMenuWidth;
    static constexpr int kStripHeight = look::topStripHeight;

    MainPage(QWidget* body, bool hideNav, QWidget* parent = nullptr);
    ~MainPage() override;

    [[nodiscard]] bool wide() const { return m_wide; }
    [[nodiscard]] bool hideNav() const { return m_hideNav; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    // The side menu of the wide layout; nullptr until that layout was built.
    [[nodiscard]] QWidget* sideMenu() const { return m_sideMenu; }
    [[nodiscard]] QWidget* topArea() const;
    // The narrow layout's bar (menu button, user card, option buttons) and the factor it is drawn at:
    // below a window width of 470 the bar is laid out 470 wide and scaled down.
    [[nodiscard]] QWidget* topBar() const;
    [[nodiscard]] qreal topBarScale() const;
    // The wide layout's top row: the tab strip and the controls (option buttons, user card), each
    // drawn scaled down to fit its share of the row; nullptr without that row.
    [[nodiscard]] FitToWidthView* tabHalf() const;
    [[nodiscard]] FitToWidthView* controlsHalf() const;
    [[nodiscard]] QList<DashboardTab*> tabs() const;
    // The tiles of the visible menu (the side menu, or the drawer in the narrow layout).
    [[nodiscard]] QList<TileWidget*> tiles() const;
    // The tab strip is shown when there is more than one group.
    [[nodiscard]] static bool showTabBar();
    // 42 for each of the update and terms strips that is shown.
    [[nodiscard]] int topStripsHeight() const;

    void openDrawer();
    void closeDrawer();
    [[nodiscard]] bool drawerOpen() const;

    // A newly selected tab group: the menu empties for one frame, then lists the group's pages.
    void refreshTabs();

    // Reads the messaging plan again; on success stores it and raises the plan badge. Never fails.
    static QCoro::Task<void> refreshMessagingPlanBadge();

    // Makes every page frame put its page into a MainPage.
    static void installAsPageFrame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layout;
    void applyLayout();
    void rebuildLayouts();
    Layout* build(bool wide);
    void fillTiles(bool animate);
    void fillMenu(Layout* layout, bool animate);
    void fillTabs();
    void shareDrawerTabs();
    void showChosenDrawerTab();
    void fitNarrowBar();
    void fitTopRow();
    void placeDrawer();
    [[nodiscard]] QRect drawerPlace(bool open) const;
    void slideDrawer(bool open);
    void followStrips();
    void followForcedUpdate();

    QWidget* m_body;
    bool m_hideNav;
    bool m_wide = false;
    QWidget* m_content; // holds the body; moves between the layouts
    QStackedLayout* m_stack;
    Layout* m_wideLayout = nullptr;
    Layout* m_narrowLayout = nullptr;
    QWidget* m_sideMenu = nullptr;
    QWidget* m_drawer = nullptr;
    QWidget* m_scrim = nullptr;
    QPropertyAnimation* m_drawerSlide = nullptr;
    bool m_drawerOpen = false;
    bool m_settled = false;
    bool m_placed = false;
};

} // namespace velmora
