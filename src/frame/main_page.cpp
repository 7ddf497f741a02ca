#include "frame/main_page.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "core/clock.h"
#include "frame/app_update.h"
#include "frame/content_frame.h"
#include "frame/dashboard_tabs.h"
#include "frame/desktop_window_buttons.h"
#include "frame/global_search_overlay.h"
#include "frame/side_menu.h"
#include "frame/tab_selection.h"
#include "frame/terms_updates.h"
#include "frame/user_details.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "session/app_configuration.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fit_to_width_view.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"
#include "ui/title_bar_space.h"
#include "ui/title_widget.h"
#include "ui/window_watch.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

constexpr IconGlyph kMenuIcon = solidIcon(0xF0C9);

// The blank strip the custom title bar lies over.
QWidget* makeTitleBarSpace(QWidget* parent) {
    return new DesktopWindowButtons(false, parent);
}

// The update and terms strips; each shows itself only while it has something to say, 42 high.
QWidget* makeUpdateStrip(bool landscape, QWidget* parent) {
    auto* strip = new AppUpdateStrip(landscape, parent);
    strip->setObjectName(QStringLiteral("updateStrip"));
    return strip;
}

QWidget* makeTermsStrip(bool landscape, QWidget* parent) {
    auto* strip = new TermsTopStrip(landscape, parent);
    strip->setObjectName(QStringLiteral("termsStrip"));
    return strip;
}

} // namespace

// ---- MainPage

struct MainPage::Layout {
    QWidget* root = nullptr;
    FitToWidthView* topBar = nullptr;
    // The wide layout's top row: the tab strip and the controls, each drawn scaled down to its share.
    FitToWidthView* tabHalf = nullptr;
    FitToWidthView* controlsHalf = nullptr;
    QList<QWidget*> dims;
    QWidget* topArea = nullptr;
    QList<QWidget*> strips;
    QHBoxLayout* tabs = nullptr;
    ContentFrame* frame = nullptr;
    MenuList* menu = nullptr;
    QWidget* menuPanel = nullptr;
    QVariantAnimation* topHeight = nullptr;
    QVariantAnimation* menuWidth = nullptr;
    QHBoxLayout* portraitTabs = nullptr;
    QWidget* portraitTabRow = nullptr;
};

MainPage::MainPage(QWidget* body, bool hideNav, QWidget* parent)
    : QWidget(parent)
    , m_body(body)
    , m_hideNav(hideNav)
    , m_content(new QWidget(this)) {
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(body);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Both layouts, built when first shown, begin with the blank strip under the window's title bar.
    markTitleBarSpace(this);

    MainPageSlots& shared = MainPageSlots::instance();
    shared.displayedTabPages = tabPagesForCurrentIndex();
    connect(&TabCatalogue::instance(), &TabCatalogue::tabsRevisionChanged, this, [this] {
        MainPageSlots::instance().displayedTabPages = tabPagesForCurrentIndex();
        fillTiles(false);
        fillTabs();
    });
    MainPageSlots::instance().settlePreviousTabIndexLater(this);
    connect(&MainPageSlots::instance(), &MainPageSlots::forcedUpdateRunningChanged, this,
            &MainPage::followForcedUpdate);
    DesktopWindowButtons::listenToTray(this, &DesktopWindowButtons::answerTrayEntry);
    // After the new direction is applied too: the layouts mirror their margins when they are built.
    l10n::onLanguageChanged(this, [this] { QTimer::singleShot(0, this, [this] { rebuildLayouts(); }); });
    // Built when first shown: only then is the window's width known.
    onWindowResized(this, [this] {
        if (isVisible()) applyLayout();
    });
}

void MainPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyLayout();
    // A screen may show its frame again in place of a part of its own that covered the window.
    if (!event->spontaneous())
        QTimer::singleShot(0, QCoreApplication::instance(), &GlobalSearchOverlay::refreshVisibility);
    if (m_settled) return;
    m_settled = true;
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) GlobalSearchOverlay::show(this);
        const int offset = MainPageSlots::instance().menuScrollOffset;
        for (Layout* layout : {m_wideLayout, m_narrowLayout})
            if (layout && layout->menu && offset > 0) {
                QScrollBar* bar = layout->menu->verticalScrollBar();
                bar->setValue(std::clamp(offset, bar->minimum(), bar->maximum()));
            }
    });
}

MainPage::~MainPage() {
    delete m_wideLayout;
    delete m_narrowLayout;
}

QWidget* MainPage::topArea() const {
    const Layout* layout = m_wide ? m_wideLayout : m_narrowLayout;
    return layout ? layout->topArea : nullptr;
}

QWidget* MainPage::topBar() const {
    return m_narrowLayout && m_narrowLayout->topBar ? m_narrowLayout->topBar->content() : nullptr;
}

qreal MainPage::topBarScale() const {
    return m_narrowLayout && m_narrowLayout->topBar ? m_narrowLayout->topBar->scale() : 1.0;
}

FitToWidthView* MainPage::tabHalf() const {
    return m_wideLayout ? m_wideLayout->tabHalf : nullptr;
}

FitToWidthView* MainPage::controlsHalf() const {
    return m_wideLayout ? m_wideLayout->controlsHalf : nullptr;
}

QList<DashboardTab*> MainPage::tabs() const {
    const Layout* layout = m_wide ? m_wideLayout : m_narrowLayout;
    QList<DashboardTab*> found;
    if (!layout) return found;
    QLayout* row = m_wide ? static_cast<QLayout*>(layout->tabs) : layout->portraitTabs;
    if (!row) return found;
    for (int i = 0; i < row->count(); ++i)
        if (auto* tab = qobject_cast<DashboardTab*>(row->itemAt(i)->widget())) found.append(tab);
    return found;
}

QList<TileWidget*> MainPage::tiles() const {
    const Layout* layout = m_wide ? m_wideLayout : m_narrowLayout;
    return layout && layout->menu ? layout->menu->tiles() : QList<TileWidget*>{};
}

bool MainPage::showTabBar() {
    return TabCatalogue::instance().allAppTabsModels().size() > 1;
}

int MainPage::topStripsHeight() const {
    const Layout* layout = m_wide ? m_wideLayout : m_narrowLayout;
    int height = 0;
    if (layout)
        for (QWidget* strip : layout->strips)
            if (!strip->isHidden()) height += kStripHeight;
    return height;
}

void MainPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        QTimer::singleShot(0, QCoreApplication::instance(), &GlobalSearchOverlay::refreshVisibility);
}

void MainPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) applyLayout();
}

bool MainPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        for (Layout* layout : {m_wideLayout, m_narrowLayout})
            if (layout && layout->strips.contains(watched))
                QTimer::singleShot(0, this, [this] { followStrips(); });
    }
    if (m_wideLayout && m_wideLayout->tabHalf) {
        // The row is shared out again when its width changes and when a half needs another width
        // (the window crossed a breakpoint of the tabs, the card shows another plan).
        if ((watched == m_wideLayout->topArea && event->type() == QEvent::Resize) ||
            ((watched == m_wideLayout->tabHalf->content() ||
              watched == m_wideLayout->controlsHalf->content()) &&
             event->type() == QEvent::LayoutRequest))
            QTimer::singleShot(0, this, [this] { fitTopRow(); });
    }
    if (m_narrowLayout && m_narrowLayout->topBar && watched == m_narrowLayout->topBar->content() &&
        event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] { fitNarrowBar(); });
    if (watched == m_scrim && event->type() == QEvent::MouseButtonPress) {
        closeDrawer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainPage::applyLayout() {
    const int windowW = windowWidth(this);
    const bool wide = windowW >= kWideFrom;
    Layout* layout = wide ? m_wideLayout : m_narrowLayout;
    if (!layout) layout = build(wide);
    if (wide != m_wide || !m_placed) {
        m_wide = wide;
        m_placed = true;
        if (wide) closeDrawer();
        // The same body widget moves between the layouts, so its state (text typed) survives.
        layout->frame->hold(m_content);
        m_content->show();
        m_stack->setCurrentWidget(layout->root);
        followStrips();
    }
    if (!wide) {
        if (windowW >= look::breakpointLandscape)
            layout->frame->setShape({look::frameContentMargin, look::frameNarrowContentTop,
                                     look::frameContentMargin, look::frameContentMargin},
                                    look::frameContentRadius, look::frameContentRadius,
                                    look::frameNarrowShadowBlur, Qt::black);
        else
            layout->frame->setShape({0, look::frameNarrowContentTop, 0, 0}, look::frameContentRadius, 0,
                                    look::frameNarrowShadowBlur, Qt::black);
    }
    placeDrawer();
}

void MainPage::rebuildLayouts() {
    // The layouts keep the texts and the start and end sides of the language they were built in; the
    // body moves to the new ones with what was typed into it.
    closeDrawer();
    m_content->hide();
    m_content->setParent(this);
    // A layout is forgotten before its widgets go: their deletion sends events to the event filter, which
    // must not reach into the half-deleted layout.
    for (Layout** layout : {&m_wideLayout, &m_narrowLayout}) {
        Layout* gone = std::exchange(*layout, nullptr);
        if (!gone) continue;
        delete gone->root;
        delete gone;
    }
    delete m_drawer;
    delete m_scrim;
    m_drawerSlide = nullptr;
    m_drawerOpen = false;
    m_drawer = nullptr;
    m_scrim = nullptr;
    m_sideMenu = nullptr;
    m_placed = false;
    if (isVisible()) applyLayout();
}

MainPage::Layout* MainPage::build(bool wide) {
    auto* layout = new Layout;
    layout->root = new QWidget(this);
    layout->root->setAutoFillBackground(true);
    QPalette palette = layout->root->palette();
    palette.setColor(QPalette::Window, AppTheme::palette().dashMenuBackground);
    layout->root->setPalette(palette);

    auto* topArea = new QWidget(layout->root);
    layout->topArea = topArea;
    auto* top = new QVBoxLayout(topArea);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(makeTitleBarSpace(topArea));
    for (QWidget* strip : {makeUpdateStrip(wide, topArea), makeTermsStrip(wide, topArea)}) {
        top->addWidget(strip);
        layout->strips.append(strip);
        strip->installEventFilter(this);
    }
    layout->frame = new ContentFrame(layout->root);
    const S s = S::current();

    if (wide) {
        m_wideLayout = layout;
        auto* row = new QHBoxLayout(layout->root);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);

        auto* menu = new MenuPanel(true, layout->root);
        m_sideMenu = menu;
        layout->menuPanel = menu;
        menu->setFixedWidth(kMenuWidth);
        auto* menuColumn = new QVBoxLayout(menu);
        menuColumn->setContentsMargins(0, 0, 0, 0);
        menuColumn->setSpacing(0);
        addMenuHeader(menuColumn, false, menu);
        layout->menu = new MenuList(menu);
        menuColumn->addWidget(layout->menu, 1);
        menuColumn->addWidget(separatorLine(menu, look::frameSeparatorWidth), 0, Qt::AlignHCenter);
        menuColumn->addSpacing(look::frameMenuBottomGap);
        row->addWidget(menu);
        layout->menuWidth = new QVariantAnimation(menu);
        connect(layout->menuWidth, &QVariantAnimation::valueChanged, menu,
                [menu](const QVariant& v) { menu->setFixedWidth(v.toInt()); });
        if (m_hideNav) {
            // The menu slides out, clipped, as the page opens.
            layout->menuWidth->setStartValue(kMenuWidth);
            layout->menuWidth->setEndValue(0);
            layout->menuWidth->setEasingCurve(QEasingCurve::InOutCubic);
            layout->menuWidth->setDuration(std::max(1, Animations::duration(look::frameLayoutMs)));
            if (Animations::instant())
                menu->setFixedWidth(0);
            else
                layout->menuWidth->start();
        }

        auto* right = new QVBoxLayout;
        right->setSpacing(0);
        right->setContentsMargins(0, 0, 0, 0);
        right->addWidget(topArea);
        if (!m_hideNav) {
            // Two halves spread to the ends of the row, each laid out at its own size and drawn scaled
            // down when its share of the row is narrower (or the row lower) than that.
            auto* tabRow = new QHBoxLayout;
            // Start and end margins, on the sides of the language the layout is built in.
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            tabRow->setContentsMargins(rtl ? look::frameTabRowEnd : look::frameTabRowStart, 0,
                                       rtl ? look::frameTabRowStart : look::frameTabRowEnd, 0);
            tabRow->setSpacing(0);
            auto* tabsContent = new QWidget;
            layout->tabs = new QHBoxLayout(tabsContent);
            layout->tabs->setContentsMargins(0, 0, 0, 0);
            layout->tabs->setSpacing(0);
            layout->tabs->addStretch(1);
            auto* controlsContent = new QWidget;
            auto* controls = new QHBoxLayout(controlsContent);
            controls->setContentsMargins(0, 0, 0, 0);
            controls->setSpacing(look::frameControlsSpacing);
            // Laid out wider than it needs (a low row scales it down by height), it keeps to the end.
            controls->addStretch(1);
            controls->addWidget(separatorLine(controlsContent, 0, true), 0, Qt::AlignVCenter);
            controls->addWidget(new NotificationsButton(true, controlsContent), 0, Qt::AlignVCenter);
            controls->addWidget(new WebsiteButton(controlsContent), 0, Qt::AlignVCenter);
            controls->addWidget(makeSettingsButton(true, controlsContent), 0, Qt::AlignVCenter);
            controls->addWidget(separatorLine(controlsContent, 0, true), 0, Qt::AlignVCenter);
            controls->addWidget(new UserDetails(true, controlsContent), 0, Qt::AlignVCenter);
            for (QWidget* content : {tabsContent, controlsContent}) {
                content->setLayoutDirection(layoutDirection());
                auto* half = new FitToWidthView(content, 0, topArea);
                half->setFixedHeight(look::frameWideTopHeight - look::titleBarHeight);
                content->installEventFilter(this);
                (content == tabsContent ? layout->tabHalf : layout->controlsHalf) = half;
            }
            tabRow->addWidget(layout->tabHalf, 1);
            // Between the halves, outside their scaling: the search button's place.
            tabRow->addWidget(new SearchDock(layout->frame, topArea), 0, Qt::AlignVCenter);
            tabRow->addWidget(layout->controlsHalf, 0);
            topArea->installEventFilter(this);
            top->addStretch(1);
            top->addLayout(tabRow);
        }
        right->addWidget(layout->frame, 1);
        row->addLayout(right, 1);
        if (m_hideNav)
            layout->frame->setShape({}, 0, 0, 0, Qt::transparent);
        else
            layout->frame->setShape({0, 0, look::frameContentMargin, look::frameContentMargin},
                                    look::frameContentRadius, look::frameContentRadius,
                                    look::frameWideShadowBlur, AppTheme::palette().dashWindowShadow);
        if (layoutDirection() == Qt::RightToLeft) {
            // Margins are stated as start/end; mirror them for a right-to-left window.
            QMargins m = layout->frame->boxMargins();
            layout->frame->setShape({m.right(), m.top(), m.left(), m.bottom()}, layout->frame->topRadius(),
                                    layout->frame->topRadius(), m_hideNav ? 0 : look::frameWideShadowBlur,
                                    AppTheme::palette().dashWindowShadow);
        }
    } else {
        m_narrowLayout = layout;
        auto* column = new QVBoxLayout(layout->root);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        top->addStretch(1);
        // Laid out at least 470 wide; a narrower window shows the whole bar scaled down.
        auto* barContent = new QWidget;
        auto* bar = new QHBoxLayout(barContent);
        bar->setContentsMargins(look::frameBarSide, 0, look::frameBarSide, 0);
        bar->setSpacing(look::frameControlsSpacing);
        auto* menuButton = new QToolButton(barContent);
        menuButton->setFixedSize(look::frameMenuButtonWidth, look::frameMenuButtonHeight);
        menuButton->setAutoRaise(true);
        const int glyph = int(look::frameMenuButtonGlyph);
        menuButton->setIcon(QIcon(iconPixmap(kMenuIcon, look::frameMenuButtonGlyph, Qt::white)));
        menuButton->setIconSize({glyph, glyph});
        menuButton->setCursor(Qt::PointingHandCursor);
        menuButton->setObjectName(QStringLiteral("drawerButton"));
        connect(menuButton, &QToolButton::clicked, this, [this] { openDrawer(); });
        bar->addWidget(menuButton);
        bar->addWidget(new UserDetails(false, barContent), 1, Qt::AlignLeading | Qt::AlignVCenter);
        bar->addWidget(new SearchDock(layout->frame, barContent), 0, Qt::AlignVCenter);
        bar->addWidget(separatorLine(barContent, 0, true), 0, Qt::AlignVCenter);
        bar->addWidget(new NotificationsButton(false, barContent), 0, Qt::AlignVCenter);
        bar->addWidget(new WebsiteButton(barContent), 0, Qt::AlignVCenter);
        bar->addWidget(makeSettingsButton(false, barContent), 0, Qt::AlignVCenter);
        barContent->setLayoutDirection(layoutDirection());
        auto* fit = new FitToWidthView(barContent, look::frameBarMinWidth, topArea);
        fit->setFixedHeight(barContent->sizeHint().height());
        layout->topBar = fit;
        // A longer card (another service's plan, a longer name) widens the layout the bar is scaled from,
        // so that the bar is scaled down to the window rather than pushed past its edge.
        barContent->installEventFilter(this);
        fitNarrowBar();
        top->addWidget(fit);
        column->addWidget(topArea);
        column->addWidget(layout->frame, 1);

        // The drawer and the scrim behind it stand over the whole frame.
        m_scrim = new Shade(this, look::frameDrawerScrim, QStringLiteral("drawerScrim"));
        m_scrim->installEventFilter(this);
        auto* drawer = new MenuPanel(false, this);
        m_drawer = drawer;
        m_drawerOpen = false;
        m_drawerSlide = new QPropertyAnimation(drawer, "pos", drawer);
        m_drawerSlide->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_drawerSlide, &QPropertyAnimation::finished, drawer, [this] {
            if (!m_drawerOpen) m_drawer->hide();
        });
        drawer->setObjectName(QStringLiteral("drawer"));
        auto* drawerColumn = new QVBoxLayout(drawer);
        drawerColumn->setContentsMargins(0, look::frameDrawerTopGap, 0, 0);
        drawerColumn->setSpacing(0);
        addMenuHeader(drawerColumn, true, drawer, [this] { closeDrawer(); });
        layout->menu = new MenuList(drawer);
        layout->menu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        drawerColumn->addWidget(layout->menu, 1);
        layout->portraitTabRow = new QWidget(drawer);
        auto* tabsColumn = new QVBoxLayout(layout->portraitTabRow);
        tabsColumn->setContentsMargins(0, 0, 0, 0);
        tabsColumn->addWidget(separatorLine(layout->portraitTabRow, look::frameDrawerMaxWidth));
        tabsColumn->addWidget(horizontalRow(layout->portraitTabRow, &layout->portraitTabs));
        layout->portraitTabRow->setFixedHeight(look::frameDrawerTabRowHeight);
        drawerColumn->addWidget(layout->portraitTabRow);
        drawer->hide();
    }
    layout->topHeight = new QVariantAnimation(topArea);
    layout->topHeight->setEasingCurve(QEasingCurve::InOutCubic);
    connect(layout->topHeight, &QVariantAnimation::valueChanged, topArea,
            [topArea](const QVariant& v) { topArea->setFixedHeight(v.toInt()); });
    m_stack->addWidget(layout->root);
    fillMenu(layout, false);
    fillTabs();
    (void)s;
    const QString dim = QStringLiteral("forcedUpdateDim");
    layout->dims.append(new Shade(topArea, look::frameForcedUpdateDim, dim));
    if (layout->menuPanel) layout->dims.append(new Shade(layout->menuPanel, look::frameForcedUpdateDim, dim));
    followForcedUpdate();
    return layout;
}

void MainPage::followForcedUpdate() {
    const bool running = MainPageSlots::instance().forcedUpdateRunning();
    for (Layout* layout : {m_wideLayout, m_narrowLayout}) {
        if (!layout) continue;
        QPalette palette = layout->root->palette();
        palette.setColor(QPalette::Window,
                         running ? look::frameForcedUpdateSurround : AppTheme::palette().dashMenuBackground);
        layout->root->setPalette(palette);
        for (QWidget* dim : std::as_const(layout->dims)) {
            dim->setVisible(running);
            if (running) dim->raise();
        }
    }
}

void MainPage::followStrips() {
    Layout* layout = m_wide ? m_wideLayout : m_narrowLayout;
    if (!layout) return;
    int target = 0;
    if (m_wide && m_hideNav) {
        target = look::titleBarHeight + topStripsHeight();
    } else {
        target = (m_wide ? look::frameWideTopHeight : look::frameNarrowTopHeight) + topStripsHeight();
    }
    QWidget* top = layout->topArea;
    if (top->height() == target && top->minimumHeight() == target) return;
    layout->topHeight->stop();
    // The wide layout follows a strip's change over 300 ms; the narrow one at once.
    if (!m_wide || Animations::instant() || !isVisible()) {
        top->setFixedHeight(target);
        return;
    }
    layout->topHeight->setStartValue(top->height());
    layout->topHeight->setEndValue(target);
    layout->topHeight->setDuration(Animations::duration(look::frameLayoutMs));
    layout->topHeight->start();
}

void MainPage::fillTiles(bool animate) {
    for (Layout* layout : {m_wideLayout, m_narrowLayout})
        if (layout && layout->menu) fillMenu(layout, animate);
}

void MainPage::fillMenu(Layout* layout, bool animate) {
    layout->menu->fill(MainPageSlots::instance().displayedTabPages, animate);
    if (layout != m_narrowLayout) return;
    // A page chosen in the drawer opens over the page, not over the drawer: the discard question then
    // stands over the typed work it asks about, and "No" leaves that work in view.
    for (TileWidget* tile : layout->menu->tiles())
        connect(tile, &TileWidget::tapped, this, &MainPage::closeDrawer);
}

void MainPage::fillTabs() {
    const QList<DashboardTabModel>& groups = TabCatalogue::instance().allAppTabsModels();
    const bool show = showTabBar();
    for (Layout* layout : {m_wideLayout, m_narrowLayout}) {
        if (!layout) continue;
        for (QHBoxLayout* row : {layout->tabs, layout->portraitTabs}) {
            if (!row) continue;
            while (row->count() > 1) {
                QLayoutItem* item = row->takeAt(0);
                delete item->widget();
                delete item;
            }
            if (!show) continue;
            const bool portrait = row == layout->portraitTabs;
            int at = 0;
            for (const DashboardTabModel& group : groups) {
                if (group.hidden) continue;
                auto* tab = new DashboardTab(
                    group, portrait, [this] { refreshTabs(); }, row->parentWidget());
                row->insertWidget(at++, tab, 0, Qt::AlignBottom);
            }
        }
        if (layout->portraitTabRow) layout->portraitTabRow->setVisible(show);
    }
    shareDrawerTabs();
    fitTopRow();
}

void MainPage::fitNarrowBar() {
    if (!m_narrowLayout || !m_narrowLayout->topBar) return;
    QWidget* content = m_narrowLayout->topBar->content();
    m_narrowLayout->topBar->setLayoutMinimum(
        std::max(int(look::frameBarMinWidth), content->minimumSizeHint().width()));
}

void MainPage::shareDrawerTabs() {
    if (!m_narrowLayout || !m_narrowLayout->portraitTabs) return;
    QList<DashboardTab*> tabs;
    QHBoxLayout* row = m_narrowLayout->portraitTabs;
    for (int i = 0; i < row->count(); ++i)
        if (auto* tab = qobject_cast<DashboardTab*>(row->itemAt(i)->widget())) tabs.append(tab);
    if (tabs.isEmpty()) return;
    // The tabs share the drawer's width while each box keeps a readable width; more of them keep their
    // own width and the row scrolls. No box is narrower than the longest title needs at its least size:
    // the row scrolls rather than one title shrinking to a speck beside the others.
    int least = 0;
    for (const DashboardTab* tab : std::as_const(tabs))
        least = std::max(least, drawerTabLeastBox(tab->title()));
    const int share = drawerPlace(true).width() / int(tabs.size()) - 2 * look::dashTabPortraitSide;
    const int box = std::max(least, share >= look::dashTabPortraitMinWidth
                                        ? std::min(share, int(look::dashTabPortraitWidth))
                                        : int(look::dashTabPortraitWidth));
    for (DashboardTab* tab : tabs)
        tab->setBoxWidth(box);
    showChosenDrawerTab();
}

void MainPage::showChosenDrawerTab() {
    if (!m_narrowLayout || !m_narrowLayout->portraitTabs) return;
    QWidget* row = m_narrowLayout->portraitTabs->parentWidget();
    auto* area = row && row->parentWidget() ? qobject_cast<QScrollArea*>(row->parentWidget()->parentWidget())
                                            : nullptr;
    if (!area) return;
    for (DashboardTab* tab : row->findChildren<DashboardTab*>(Qt::FindDirectChildrenOnly))
        if (tab->selected()) area->ensureWidgetVisible(tab, 0, 0);
}

void MainPage::fitTopRow() {
    Layout* layout = m_wideLayout;
    if (!layout || !layout->tabHalf) return;
    QSize tabs(0, 0);
    for (int i = 0; i < layout->tabs->count(); ++i)
        if (auto* tab = qobject_cast<DashboardTab*>(layout->tabs->itemAt(i)->widget())) {
            const QSize hint = tab->sizeHint();
            // The tabs' size follows the window's breakpoint, which their own layout does not see.
            if (tab->size() != hint) tab->updateGeometry();
            tabs = {tabs.width() + hint.width(), std::max(tabs.height(), hint.height())};
        }
    const QSize controls = layout->controlsHalf->content()->sizeHint();
    // Each half keeps its own width while both fit; otherwise each gets half the row, and a half that
    // needs less leaves the rest to the other.
    const int room = std::max(0, layout->topArea->width() - look::frameTabRowStart - look::frameTabRowEnd);
    layout->controlsHalf->setFixedWidth(std::min(controls.width(), std::max(room / 2, room - tabs.width())));
    layout->controlsHalf->setLayoutMinimum(controls.width(), controls.height());
    layout->tabHalf->setLayoutMinimum(tabs.width(), tabs.height());
}

void MainPage::refreshTabs() {
    MainPageSlots& shared = MainPageSlots::instance();
    shared.menuScrollOffset = 0;
    shared.displayedTabPages.clear();
    fillTiles(false);
    for (Layout* layout : {m_wideLayout, m_narrowLayout})
        if (layout && layout->menu) layout->menu->verticalScrollBar()->setValue(0);
    // One empty frame first, so that the new tiles play their entrance.
    QTimer::singleShot(0, this, [this] {
        MainPageSlots& s = MainPageSlots::instance();
        s.displayedTabPages = tabPagesForCurrentIndex();
        fillTiles(s.previousTabIndex != s.clickedTabIndex());
        emit s.displayedTabPagesChanged();
    });
}

QRect MainPage::drawerPlace(bool open) const {
    const int w = std::clamp(width(), look::frameDrawerMinWidth, look::frameDrawerMaxWidth);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Closed, the drawer waits just beyond the start edge.
    const int x = rtl ? (open ? width() - w : width()) : (open ? 0 : -w);
    return {x, 0, w, height()};
}

void MainPage::placeDrawer() {
    if (!m_drawer) return;
    shareDrawerTabs();
    if (m_drawerSlide->state() != QAbstractAnimation::Running)
        m_drawer->setGeometry(drawerPlace(m_drawerOpen));
    m_scrim->setGeometry(rect());
}

void MainPage::slideDrawer(bool open) {
    m_drawerOpen = open;
    m_drawerSlide->stop();
    m_drawerSlide->setStartValue(m_drawer->isVisible() ? m_drawer->pos() : drawerPlace(false).topLeft());
    m_drawerSlide->setEndValue(drawerPlace(open).topLeft());
    m_drawerSlide->setDuration(Animations::duration(look::frameDrawerSlideMs));
    m_drawerSlide->start();
}

void MainPage::openDrawer() {
    if (m_wide || !m_drawer || m_drawerOpen) return;
    QToolTip::hideText();
    m_scrim->setGeometry(rect());
    m_drawer->setGeometry(drawerPlace(false));
    m_scrim->show();
    m_scrim->raise();
    m_drawer->show();
    m_drawer->raise();
    // A row wider than the drawer shows the chosen group, wherever it stands in the row.
    showChosenDrawerTab();
    slideDrawer(true);
    GlobalSearchOverlay::refreshVisibility();
}

void MainPage::closeDrawer() {
    if (!m_drawer || !m_drawerOpen) return;
    QToolTip::hideText();
    m_scrim->hide();
    if (m_wide || !isVisible() || Animations::instant()) {
        m_drawerOpen = false;
        m_drawerSlide->stop();
        m_drawer->hide();
    } else {
        slideDrawer(false);
    }
    GlobalSearchOverlay::refreshVisibility();
}

bool MainPage::drawerOpen() const {
    return m_drawer && m_drawerOpen;
}

QCoro::Task<void> MainPage::refreshMessagingPlanBadge() {
    try {
        auto response = co_await api::APICaller::instance().channels().getMyWhatsAppPlan();
        if (response.failed() || !response.entity()) co_return;
        session::signedIn().currentMessagingPlan = *response.entity();
        session::dashboardSlots().bumpPlanBadge();
    } catch (...) {
        // The badge keeps the plan it shows.
    }
}

void MainPage::installAsPageFrame() {
    setPageFrameFactory([](QWidget* page, bool hideNav) -> QWidget* { return new MainPage(page, hideNav); });
}

} // namespace velmora

#include "moc_main_page.cpp"
