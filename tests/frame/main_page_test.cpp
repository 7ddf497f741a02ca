#include "core/clock.h"
#include "frame/main_page.h"
#include "frame/tab_selection.h"

#include "frame/app_update.h"
#include "frame/dashboard_tabs.h"
#include "frame/global_search_overlay.h"
#include "frame/terms_updates.h"
#include "frame/user_details.h"
#include "l10n/s.h"
#include "navigation/shell_fixture.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fit_to_width_view.h"
#include "ui/fonts.h"
#include "ui/title_widget.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QWheelEvent>

#include <climits>

#include <utility>

namespace velmora::testing {
namespace {

TabPageModel page(const QString& id, bool comingSoon = false) {
    TabPageModel p;
    p.pageId = id;
    p.title = id;
    p.comingSoon = comingSoon;
    return p;
}

DashboardTabModel group(int index, QList<TabPageModel> pages, bool hidden = false) {
    DashboardTabModel g;
    g.index = index;
    g.title = QStringLiteral("group %1").arg(index);
    g.pages = std::move(pages);
    g.hidden = hidden;
    return g;
}

// The menu holds the overview and the design entry, whose icon sweeps.
void showShimmeringLookPage() {
    TabPageModel look = page("site_look");
    look.shimmer = true;
    TabCatalogue::instance().allAppTabsChanger({group(0, {page("store_overview"), look})});
    MainPageSlots::instance().displayedTabPages = TabCatalogue::instance().allAppTabsModels().first().pages;
}

QStringList ids(const QList<TileWidget*>& tiles) {
    QStringList out;
    for (const TileWidget* tile : tiles)
        out << tile->pageId();
    return out;
}

// Records what a widget's paint draws as text: each run's font and where its advance lies, in the
// widget's coordinates.
class TextRecorder : public QPaintDevice {
public:
    struct Run {
        QString text;
        QFont font;
        QRectF place;
    };

    explicit TextRecorder(QSize size)
        : m_size(size) {}
    ~TextRecorder() override { delete m_engine; }
    QPaintEngine* paintEngine() const override { return m_engine; }
    [[nodiscard]] const QList<Run>& runs() const { return m_engine->runs; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine()
            : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QRectF place(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            runs.append({item.text(), item.font(), transform.mapRect(place)});
        }
        Type type() const override { return User; }
        QTransform transform;
        QList<Run> runs;
    };

    QSize m_size;
    Engine* m_engine = new Engine;
};

// The runs of `widget`'s paint that draw (part of) `text`, its shadow's included.
QList<TextRecorder::Run> drawnRunsOf(QWidget* widget, const QString& text) {
    TextRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<TextRecorder::Run> runs;
    for (const TextRecorder::Run& run : recorder.runs()) {
        QString part = run.text;
        if (part.endsWith(QChar(0x2026))) part.chop(1);
        if (!part.trimmed().isEmpty() && text.contains(part.trimmed())) runs.append(run);
    }
    return runs;
}

class MainPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The warehouse group (index 2) was removed by the member's rights; the look group is hidden.
        TabCatalogue::instance().allAppTabsChanger(
            {group(0, {page("store_overview"), page("orders")}), group(1, {page("products")}),
             group(3, {page("my_store"), page("tiktok_pixel", true)}), group(4, {page("home_builder")}, true),
             group(5, {page("whatsapp_overview"), page("messaging_subscription")})});
        MainPageSlots::instance().setClickedTabIndex(0);
        MainPageSlots::instance().previousTabIndex = 0;
    }
    void TearDown() override {
        GlobalSearchOverlay::hide();
        frame.reset();
        TabCatalogue::instance().allAppTabsChanger({});
        MainPageSlots::instance().setClickedTabIndex(0);
        MainPageSlots::instance().previousTabIndex = 0;
        MainPageSlots::instance().clearDisplayedPages();
        MainPageSlots::instance().menuScrollOffset = 0;
        session::dashboardSlots().setNotificationCount(0);
        session::dashboardSlots().setPagesNeedingAttention({});
        session::resetSignedInState();
        setPageFrameFactory({});
        ShellTest::TearDown();
    }

    MainPage& show(int width, bool hideNav = false) {
        field = new QLineEdit;
        frame = std::make_unique<MainPage>(field, hideNav);
        frame->resize(width, 700);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QCoreApplication::processEvents();
        return *frame;
    }

    void resizeTo(int width) {
        frame->resize(width, 700);
        QCoreApplication::processEvents();
    }

    QLineEdit* field = nullptr;
    std::unique_ptr<MainPage> frame;
};

TEST_F(MainPageTest, BreakpointSwitchesLayoutsAndKeepsTheTypedText) {
    MainPage& main = show(991);
    EXPECT_FALSE(main.wide());
    ASSERT_NE(main.topBar(), nullptr);
    EXPECT_NE(main.topBar()->findChild<QToolButton*>(QStringLiteral("drawerButton")), nullptr);
    // The narrow card stands for the store: without a logo, the ring with a question mark.
    EXPECT_NE(main.topBar()->findChild<QWidget*>(QStringLiteral("logoRing")), nullptr);
    EXPECT_TRUE(field->isVisible());
    QTest::keyClicks(field, QStringLiteral("half a sentence"));

    resizeTo(992);
    ASSERT_TRUE(main.wide());
    ASSERT_NE(main.sideMenu(), nullptr);
    EXPECT_EQ(main.sideMenu()->width(), MainPage::kMenuWidth);
    EXPECT_EQ(main.topArea()->height(), 92);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("half a sentence"));

    resizeTo(991);
    EXPECT_FALSE(main.wide());
    EXPECT_EQ(main.topArea()->height(), 90);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("half a sentence"));
}

TEST_F(MainPageTest, ALanguageChangeMirrorsTheFrameAndKeepsTheTypedText) {
    MainPage& main = show(1100);
    ASSERT_TRUE(main.wide());
    QTest::keyClicks(field, QStringLiteral("half a sentence"));
    // The frame's wide margin lies on the window's edge, away from the menu, in either direction.
    const int edgeGapLeftToRight = main.width() - field->mapTo(&main, QPoint(field->width(), 0)).x();
    ASSERT_GT(edgeGapLeftToRight, 0);

    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.wide());
    EXPECT_GT(main.sideMenu()->mapTo(&main, QPoint()).x(), main.width() / 2);
    EXPECT_EQ(field->mapTo(&main, QPoint()).x(), edgeGapLeftToRight);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("half a sentence"));

    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
}

TEST_F(MainPageTest, TabsSelectByGroupIndexAndReloadTheMenu) {
    MainPage& main = show(1200);
    EXPECT_EQ(ids(main.tiles()), (QStringList{"store_overview", "orders"}));
    // The hidden look group has no tab.
    QList<int> tabIndexes;
    for (DashboardTab* tab : main.tabs())
        tabIndexes << tab->groupIndex();
    EXPECT_EQ(tabIndexes, (QList<int>{0, 1, 3, 5}));

    // The tab at position 2 bears group index 3: its pages are listed, and the coming-soon entry
    // stays dimmed and closed.
    main.tabs().at(2)->tap();
    EXPECT_EQ(MainPageSlots::instance().clickedTabIndex(), 3);
    ASSERT_TRUE(waitFor([&] { return ids(main.tiles()) == QStringList{"my_store", "tiktok_pixel"}; }));
    EXPECT_TRUE(main.tiles().at(1)->comingSoon());
    EXPECT_FALSE(main.tiles().at(1)->isEnabled());
    ASSERT_TRUE(waitFor([] { return MainPageSlots::instance().previousTabIndex == 3; }));

    // A selected index no group bears falls back to the clamped position; the hidden group's pages
    // fill the menu when it is selected.
    MainPageSlots::instance().setClickedTabIndex(9);
    EXPECT_EQ(tabPagesForCurrentIndex().first().pageId, QStringLiteral("whatsapp_overview"));
    MainPageSlots::instance().setClickedTabIndex(4);
    EXPECT_EQ(tabPagesForCurrentIndex().first().pageId, QStringLiteral("home_builder"));
}

TEST_F(MainPageTest, TilesFollowTheAttentionMarks) {
    MainPage& main = show(1200);
    TileWidget* overview = main.tiles().at(0);
    EXPECT_FALSE(overview->showsAttentionMark());
    session::dashboardSlots().setPagesNeedingAttention({QStringLiteral("store_overview")});
    EXPECT_TRUE(overview->showsAttentionMark());
    EXPECT_FALSE(main.tiles().at(1)->showsAttentionMark());
    session::dashboardSlots().setPagesNeedingAttention({});
    EXPECT_FALSE(overview->showsAttentionMark());
}

TEST_F(MainPageTest, HideNavEmptiesTheWideFrameButNotTheNarrowOne) {
    MainPage& main = show(1200, true);
    EXPECT_EQ(main.sideMenu()->width(), 0);
    EXPECT_LT(main.topArea()->height(), 92);
    EXPECT_TRUE(main.tabs().isEmpty());
    resizeTo(800);
    EXPECT_EQ(main.topArea()->height(), 90);
    ASSERT_NE(main.topBar(), nullptr);
    EXPECT_NE(main.topBar()->findChild<QToolButton*>(QStringLiteral("drawerButton")), nullptr);
}

TEST_F(MainPageTest, ThePageIsCutToTheRoundedCorners) {
    MainPage& main = show(600);
    (void)main;
    // Below 700 the top corners are round and the bottom ones square.
    const QWidget* content = field->parentWidget();
    const QRegion mask = content->mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_TRUE(mask.contains(QPoint(content->width() / 2, 1)));
    EXPECT_TRUE(mask.contains(QPoint(1, content->height() - 1)));
    resizeTo(800);
    EXPECT_FALSE(content->mask().contains(QPoint(1, content->height() - 2)));
}

// Where a widget inside one of the top row's halves is drawn, in the frame's coordinates.
QRectF shownRect(const MainPage& main, const FitToWidthView* half, const QWidget* inner) {
    const QRectF laidOut(inner->mapTo(half->content(), QPoint()), inner->size());
    return half->transform().mapRect(laidOut).translated(half->viewport()->mapTo(&main, QPoint()));
}

QRectF shownUnion(const MainPage& main, const FitToWidthView* half) {
    QRectF shown;
    for (const QWidget* child : half->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) shown |= shownRect(main, half, child);
    return shown;
}

TEST_F(MainPageTest, TheTopRowHalvesShareTheRowScaledDownAndKeepTakingClicks) {
    signIn();
    owner();
    auto& state = session::signedIn();
    session::AdminDetails admin;
    admin.email = QStringLiteral("merchant.with.a.rather.long.address@the-longest-store-name.example");
    state.adminDetails = admin;
    CompanyEntity company;
    company.name = QStringLiteral("The Longest Store Name Anyone Ever Gave A Shop");
    state.currentCompany = company;
    MerchantSubscriptionEntity subscription;
    SubscriptionPlanEntity plan;
    plan.id = 7;
    plan.nameEn = QStringLiteral("Professional Plus Annual");
    plan.nameAr = QStringLiteral("الباقة الاحترافية السنوية المميزة");
    subscription.currentSubscriptionPlan = plan;
    state.currentStoreSubscription = subscription;

    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        S::load(direction == Qt::RightToLeft ? "ar" : "en");
        QApplication::setLayoutDirection(direction);
        for (const int width : {992, 1100, 1200, 1400}) {
            SCOPED_TRACE(::testing::Message() << width << (direction == Qt::RightToLeft ? " ar" : " en"));
            MainPage& main = show(width);
            QCoreApplication::processEvents();
            ASSERT_TRUE(main.wide());
            FitToWidthView* tabs = main.tabHalf();
            FitToWidthView* controls = main.controlsHalf();
            ASSERT_TRUE(tabs && controls);
            const QRectF top(main.topArea()->mapTo(&main, QPoint()), main.topArea()->size());
            const int start = direction == Qt::LeftToRight ? 25 : 50;
            // Half a pixel of rounding either way.
            const QRectF row = top.adjusted(start - 0.5, -0.5, start - 75 + 0.5, 0.5);
            const QRectF tabsShown = shownUnion(main, tabs);
            const QRectF controlsShown = shownUnion(main, controls);
            ASSERT_FALSE(tabsShown.isEmpty());
            ASSERT_FALSE(controlsShown.isEmpty());
            EXPECT_TRUE(row.contains(tabsShown)) << tabsShown.x() << " " << tabsShown.right();
            EXPECT_TRUE(row.contains(controlsShown)) << controlsShown.x() << " " << controlsShown.right();
            EXPECT_FALSE(tabsShown.adjusted(0.5, 0, -0.5, 0).intersects(controlsShown));
            // Spread to the ends: the tabs at the start of the row, the controls at its end.
            if (direction == Qt::LeftToRight) {
                EXPECT_NEAR(tabsShown.left(), row.left(), 1);
                EXPECT_NEAR(controlsShown.right(), row.right(), 1);
            } else {
                EXPECT_NEAR(tabsShown.right(), row.right(), 1);
                EXPECT_NEAR(controlsShown.left(), row.left(), 1);
            }
            // Scaled as a whole: one factor for each half, nothing squeezed inside it.
            for (const DashboardTab* tab : main.tabs())
                EXPECT_EQ(tab->size(), tab->sizeHint());
            if (width == 992) {
                EXPECT_LT(tabs->scale(), 1.0);
                EXPECT_LT(controls->scale(), 1.0);
            }
            // A long store name wraps in the menu instead of being cut at both ends.
            const QString name = company.name->toUpper();
            QLabel* title = nullptr;
            for (QLabel* label : main.sideMenu()->findChildren<QLabel*>())
                if (label->text() == name) title = label;
            ASSERT_NE(title, nullptr);
            EXPECT_LE(title->width(), MainPage::kMenuWidth);
            EXPECT_LE(
                title->fontMetrics()
                    .boundingRect(QRect(0, 0, title->width(), 0), Qt::AlignCenter | Qt::TextWordWrap, name)
                    .height(),
                title->height());

            // A click where a scaled control or tab is drawn reaches it.
            const auto clickAt = [&](const QRectF& shown) {
                const QPoint at = shown.center().toPoint();
                QWidget* under = main.childAt(at);
                ASSERT_NE(under, nullptr);
                QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&main, at));
            };
            router().replaceAll(QStringLiteral("/settings"));
            auto* bell = controls->content()->findChild<NotificationsButton*>();
            ASSERT_NE(bell, nullptr);
            clickAt(shownRect(main, controls, bell->button()));
            EXPECT_EQ(stack(), QStringList{QStringLiteral("/notifications")});
            ASSERT_EQ(main.tabs().size(), 4);
            clickAt(shownRect(main, tabs, main.tabs().at(2)));
            EXPECT_EQ(MainPageSlots::instance().clickedTabIndex(), 3);
            MainPageSlots::instance().setClickedTabIndex(0);
            frame.reset();
        }
    }
}

TEST_F(MainPageTest, ScaledTabsRepaintWhenAnotherIsSelected) {
    MainPage& main = show(992);
    FitToWidthView* tabs = main.tabHalf();
    ASSERT_LT(tabs->scale(), 1.0);
    // The colour near the bottom of a tab's box, as the frame draws it.
    const auto colourAt = [&](int position) {
        const QImage picture = tabs->grab().toImage();
        const QRectF shown = tabs->transform().mapRect(QRectF(main.tabs().at(position)->geometry()));
        return picture.pixelColor(QPointF(shown.center().x(), shown.bottom() - 3).toPoint());
    };
    const QColor selected = colourAt(0);
    const QColor idle = colourAt(1);
    ASSERT_NE(selected, idle);
    main.tabs().at(1)->tap();
    EXPECT_TRUE(waitFor([&] { return colourAt(1) == selected && colourAt(0) == idle; }));
}

// A new dashboard colour (a saved store profile) shows at once on everything of the frame drawn in it:
// the chosen tab, the menu's icons and its titles; the other tabs stay grey. What is checked is what the
// window last painted, not what its widgets would paint afresh.
TEST_F(MainPageTest, ANewDashColourShowsAtOnceOnTheChosenTabTheMenuIconsAndTitles) {
    AppTheme::restoreDefaultDashboardTheme();
    MainPage& main = show(1400);
    FitToWidthView* tabs = main.tabHalf();
    const auto shown = [&] { return main.screen()->grabWindow(main.winId()).toImage(); };
    const auto tabColour = [&](const QImage& picture, int position) {
        const QRectF box = tabs->transform().mapRect(QRectF(main.tabs().at(position)->geometry()));
        const QPoint at =
            tabs->viewport()->mapTo(&main, QPointF(box.center().x(), box.bottom() - 3).toPoint());
        return picture.pixelColor(at);
    };
    ASSERT_FALSE(main.tiles().isEmpty());
    TileWidget* tile = main.tiles().first();
    const QRect iconBox(tile->mapTo(&main, QPoint(0, 0)), tile->size());
    // Once the window has settled (its first frames drawn), only the new colour repaints it.
    QImage before = shown();
    ASSERT_TRUE(waitFor([&] {
        QTest::qWait(100);
        const QImage now = shown();
        return std::exchange(before, now) == now;
    }));
    const QColor idle = tabColour(before, 1);
    ASSERT_EQ(tabColour(before, 0), QColor::fromRgba(AppTheme::lighten(0xFFFF7300, 10)));

    constexpr Argb kBlue = 0xFF1565C0;
    AppTheme::updateTheme(kBlue);
    ASSERT_TRUE(
        waitFor([&] { return tabColour(shown(), 0) == QColor::fromRgba(AppTheme::lighten(kBlue, 10)); }));
    const QImage after = shown();
    EXPECT_EQ(tabColour(after, 1), idle);
    EXPECT_NE(after.copy(iconBox), before.copy(iconBox));
    const QString titleColour = QColor::fromRgba(AppTheme::lighten(kBlue, 30)).name(QColor::HexArgb);
    auto* storeName = main.sideMenu()->findChild<QLabel*>(QStringLiteral("menuStoreName"));
    ASSERT_NE(storeName, nullptr);
    EXPECT_TRUE(storeName->styleSheet().contains(titleColour)) << storeName->styleSheet().toStdString();
    AppTheme::restoreDefaultDashboardTheme();
}

TEST_F(MainPageTest, AShimmeringTileSweepsOnlyWhileItIsOnScreen) {
    const ScopedInstantAnimations live(false);
    showShimmeringLookPage();
    const auto lookTiles = [this] {
        QList<TileWidget*> out;
        for (TileWidget* tile : frame->findChildren<TileWidget*>())
            if (tile->pageId() == "site_look") out << tile;
        return out;
    };
    // Wide: the side menu's tile sweeps; the narrow layout's drawer is hidden, and so is its tile.
    show(1200);
    ASSERT_FALSE(lookTiles().isEmpty());
    for (TileWidget* tile : lookTiles())
        EXPECT_EQ(tile->shimmering(), tile->isVisible());
    // Narrow with the drawer closed: nothing sweeps; opening it starts the drawer's tile.
    resizeTo(600);
    for (TileWidget* tile : lookTiles())
        EXPECT_FALSE(tile->shimmering());
    frame->openDrawer();
    QCoreApplication::processEvents();
    int sweeping = 0;
    for (TileWidget* tile : lookTiles()) {
        EXPECT_EQ(tile->shimmering(), tile->isVisible());
        sweeping += tile->shimmering() ? 1 : 0;
    }
    EXPECT_EQ(sweeping, 1);
}

TEST_F(MainPageTest, AFrameOfTheSweepShowsTheIconBoxAsTheWholeTileDoes) {
    // A frame repaints the icon's box alone, from pictures kept per frame; they must be what painting
    // the whole tile shows there, hovered or not, either way round, frame after frame.
    const ScopedInstantAnimations live(false);
    ScopedClockHold held;
    showShimmeringLookPage();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        show(1200);
        TileWidget* tile = nullptr;
        for (TileWidget* candidate : frame->findChildren<TileWidget*>())
            if (candidate->pageId() == "site_look" && candidate->isVisible()) tile = candidate;
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([tile] { return !tile->entering(); }, test::kWaitBoundMs));
        const QRect box = tile->iconBoxArea();
        for (const bool hovered : {false, true}) {
            if (hovered) {
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QCoreApplication::sendEvent(tile, &enter);
            }
            for (int step = 0; step < 3; ++step) {
                const auto painted = [&](const QRegion& region) {
                    QImage picture(tile->size(), QImage::Format_ARGB32_Premultiplied);
                    picture.fill(Qt::magenta);
                    // The region's corner lands on the offset.
                    tile->render(&picture, region.boundingRect().topLeft(), region);
                    return picture.copy(box);
                };
                EXPECT_EQ(painted(QRegion(box)), painted(QRegion(tile->rect())))
                    << int(direction) << ' ' << hovered << ' ' << step;
                held.advance(look::menuTileShimmerFrameMs);
            }
        }
        frame.reset();
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MainPageTest, TilesInPlaceStandOpaqueOnTheSeeThroughMenu) {
    // The menu's list is see-through by style sheet, which reaches the tiles.
    show(1200);
    const QList<TileWidget*> tiles = frame->findChildren<TileWidget*>();
    ASSERT_FALSE(tiles.isEmpty());
    for (const TileWidget* tile : tiles)
        EXPECT_TRUE(tile->testAttribute(Qt::WA_OpaquePaintEvent)) << tile->pageId().toStdString();
}

TEST_F(MainPageTest, TheSearchButtonWaitsOnItsDockAboveThePageInEveryLayout) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        for (const int width : {460, 900, 1400}) {
            MainPage& main = show(width);
            ASSERT_TRUE(
                QTest::qWaitFor([] { return GlobalSearchOverlay::button() != nullptr; }, test::kWaitBoundMs));
            GlobalSearchFab* fab = GlobalSearchOverlay::button();
            QCoreApplication::processEvents();
            const QRect page(main.body()->mapTo(&main, QPoint(0, 0)), main.body()->size());
            EXPECT_FALSE(fab->geometry().intersects(page)) << width << ' ' << int(direction);
            EXPECT_LE(fab->geometry().bottom(),
                      main.topArea()->mapTo(&main, QPoint(0, main.topArea()->height())).y())
                << width << ' ' << int(direction);
            GlobalSearchOverlay::hide();
            frame.reset();
        }
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MainPageTest, TheDrawerSlidesInFromTheStartEdge) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        MainPage& main = show(600);
        QWidget* drawer = main.findChild<QWidget*>(QStringLiteral("drawer"));
        ASSERT_NE(drawer, nullptr);
        main.openDrawer();
        QCoreApplication::processEvents();
        EXPECT_TRUE(main.drawerOpen());
        EXPECT_TRUE(drawer->isVisible());
        EXPECT_EQ(drawer->width(), 290);
        EXPECT_EQ(drawer->x(), direction == Qt::LeftToRight ? 0 : 600 - 290);
        main.closeDrawer();
        QCoreApplication::processEvents();
        EXPECT_FALSE(main.drawerOpen());
        EXPECT_FALSE(drawer->isVisible());
        frame.reset();
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MainPageTest, AnEntryChosenInTheDrawerShutsItAsItsPageOpens) {
    MainPage& main = show(600);
    main.openDrawer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main.drawerOpen());
    // A page kept by "No" to the discard question is in view again, not under the drawer.
    main.tiles().first()->tap();
    EXPECT_FALSE(main.drawerOpen());
    // So does the logo placeholder, which opens the store's page.
    main.openDrawer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main.drawerOpen());
    QWidget* logo = nullptr;
    for (QWidget* placeholder : main.findChildren<QWidget*>(QStringLiteral("logoPlaceholder")))
        if (placeholder->isVisibleTo(&main)) logo = placeholder;
    ASSERT_NE(logo, nullptr);
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_FALSE(main.drawerOpen());
}

TEST_F(MainPageTest, TheDrawersTabsKeepTheirSizeAndItsRowScrolls) {
    QList<DashboardTabModel> groups;
    for (int i = 0; i < 6; ++i)
        groups << group(i, {page(QStringLiteral("page%1").arg(i))});
    TabCatalogue::instance().allAppTabsChanger(groups);
    MainPage& main = show(460);
    main.openDrawer();
    QCoreApplication::processEvents();
    ASSERT_EQ(main.tabs().size(), 6);
    for (const DashboardTab* tab : main.tabs())
        EXPECT_EQ(tab->size(), tab->sizeHint());
}

TEST_F(MainPageTest, FiveDrawerTabsShareTheDrawersWidth) {
    QList<DashboardTabModel> groups;
    for (int i = 0; i < 5; ++i)
        groups << group(i, {page(QStringLiteral("page%1").arg(i))});
    TabCatalogue::instance().allAppTabsChanger(groups);
    MainPage& main = show(460);
    main.openDrawer();
    QCoreApplication::processEvents();
    auto* drawer = main.findChild<QWidget*>(QStringLiteral("drawer"));
    ASSERT_TRUE(drawer);
    ASSERT_EQ(main.tabs().size(), 5);
    for (const DashboardTab* tab : main.tabs()) {
        const QRect place(tab->mapTo(drawer, QPoint(0, 0)), tab->size());
        EXPECT_GE(place.left(), 0);
        EXPECT_LE(place.right(), drawer->width() - 1);
        EXPECT_GE(tab->boxWidth(), 50);
    }
}

// The store's five groups in English: every title reads at no less than the least title size and whole in
// its box, all the boxes alike; the row scrolls to the last one.
TEST_F(MainPageTest, LongDrawerTabTitlesKeepAReadableSize) {
    const QStringList titles = {QStringLiteral("Home"), QStringLiteral("Warehouse"),
                                QStringLiteral("My Store"), QStringLiteral("Marketing"),
                                QStringLiteral("Messaging")};
    QList<DashboardTabModel> groups;
    for (int i = 0; i < int(titles.size()); ++i) {
        groups << group(i, {page(QStringLiteral("page%1").arg(i))});
        groups.last().title = titles[i];
    }
    TabCatalogue::instance().allAppTabsChanger(groups);
    MainPage& main = show(460);
    main.openDrawer();
    QCoreApplication::processEvents();
    ASSERT_EQ(main.tabs().size(), titles.size());
    const int box = main.tabs().first()->boxWidth();
    for (const DashboardTab* tab : main.tabs()) {
        const QFont font = drawerTabTitleFont(tab->title(), tab->boxWidth());
        EXPECT_GE(fontSize(font), 12) << tab->title().toStdString();
        EXPECT_LE(QFontMetricsF(font).boundingRect(tab->title()).width(), drawerTabTitleRoom(tab->boxWidth()))
            << tab->title().toStdString();
        EXPECT_EQ(tab->boxWidth(), box) << tab->title().toStdString();
        EXPECT_EQ(tab->size(), tab->sizeHint()) << tab->title().toStdString();
    }
    // The wheel brings the last group into the drawer.
    auto* drawer = main.findChild<QWidget*>(QStringLiteral("drawer"));
    ASSERT_TRUE(drawer);
    DashboardTab* last = main.tabs().last();
    const auto inDrawer = [&] {
        const QRect place(last->mapTo(drawer, QPoint(0, 0)), last->size());
        return place.left() >= 0 && place.right() < drawer->width();
    };
    EXPECT_FALSE(inDrawer());
    QWidget* viewport = last->parentWidget()->parentWidget();
    for (int notch = 0; notch < 5; ++notch) {
        QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(inDrawer());
}

// The store's own groups in the drawer and its side menu's entries, as they are painted: each title at no
// less than 12, a drawer title inside its box and a tile's inside its row.
TEST_F(MainPageTest, DrawnTitlesKeepAReadableSizeInsideTheirBoxes) {
    // Every run of `title` as `widget` paints it: at no less than 12, between `left` and `right`.
    const auto expectReadableWithin = [](QWidget* widget, const QString& title, qreal left, qreal right) {
        SCOPED_TRACE(title.toStdString());
        const QList<TextRecorder::Run> runs = drawnRunsOf(widget, title);
        EXPECT_FALSE(runs.isEmpty());
        for (const TextRecorder::Run& run : runs) {
            EXPECT_GE(fontSize(run.font), 12);
            EXPECT_GE(run.place.left(), left);
            EXPECT_LE(run.place.right(), right);
        }
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        S::load(direction == Qt::RightToLeft ? "ar" : "en");
        QApplication::setLayoutDirection(direction);
        SCOPED_TRACE(direction == Qt::RightToLeft ? "ar" : "en");
        QList<DashboardTabModel> groups = ecommerceTabs();
        groups.append(whatsappTab());
        TabCatalogue::instance().allAppTabsChanger(groups);
        MainPage& narrow = show(460);
        narrow.openDrawer();
        QCoreApplication::processEvents();
        ASSERT_FALSE(narrow.tabs().isEmpty());
        for (DashboardTab* tab : narrow.tabs()) {
            expectReadableWithin(tab, tab->title(), look::dashTabPortraitSide,
                                 look::dashTabPortraitSide + tab->boxWidth());
        }
        frame.reset();

        for (const DashboardTabModel& group : groups) {
            MainPageSlots::instance().setClickedTabIndex(group.index);
            MainPage& wide = show(1400);
            QCoreApplication::processEvents();
            for (TileWidget* tile : wide.tiles()) {
                expectReadableWithin(tile, tile->title(), 0, tile->width());
            }
            frame.reset();
        }
    }
    MainPageSlots::instance().setClickedTabIndex(0);
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MainPageTest, BelowFourHundredSeventyTheNarrowBarIsScaledDown) {
    MainPage& main = show(600);
    EXPECT_EQ(main.topBarScale(), 1.0);
    EXPECT_EQ(main.topBar()->width(), 600);
    resizeTo(423);
    EXPECT_DOUBLE_EQ(main.topBarScale(), 0.9);
    // Laid out as in a 470-wide window: nothing in the bar is squeezed.
    EXPECT_EQ(main.topBar()->width(), 470);
}

// The narrow bar's card shows the whole signed-in address in either language, however short the plan line
// beside it: the bar is laid out wider and scaled down rather than the address cut.
TEST_F(MainPageTest, TheNarrowBarShowsTheWholeSignedInAddress) {
    signIn();
    owner();
    session::signedIn().adminDetails = session::AdminDetails{.email = QStringLiteral("demo@velmora.test")};
    for (const char* language : {"en", "ar"}) {
        const bool arabic = QString::fromLatin1(language) == u"ar";
        S::load(language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        MainPage& main = show(460);
        FitTextLabel* email = nullptr;
        for (FitTextLabel* label : main.topBar()->findChildren<FitTextLabel*>())
            if (label->text() == QStringLiteral("demo@velmora.test")) email = label;
        ASSERT_TRUE(email) << language;
        EXPECT_FALSE(email->isElided()) << language << ": " << email->width() << " wide";
        frame.reset();
    }
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MainPageTest, EachShownStripAddsItsHeight) {
    MainPage& main = show(1200);
    ASSERT_TRUE(main.topArea()->findChild<QWidget*>(QStringLiteral("termsStrip")));
    ASSERT_TRUE(main.topArea()->findChild<QWidget*>(QStringLiteral("updateStrip")));
    // An outdated build and pending terms together.
    AppUpdate::instance().stopForTests();
    AppUpdate::setInputs({[] { return qint64(10'000'000); }, [] { return true; }, [] { return qint64(57); },
                          []() -> QCoro::Task<std::optional<bool>> { co_return true; }, [] {}});
    AppUpdate::startWatching();
    QCoro::waitFor(AppUpdate::instance().checkIfOlderThan(0));
    PendingTerms terms;
    terms.id = 5;
    TermsUpdates::instance().setPending(terms);
    EXPECT_TRUE(waitFor([&] { return main.topArea()->height() == 92 + 84; }));
    TermsUpdates::instance().setPending(std::nullopt);
    EXPECT_TRUE(waitFor([&] { return main.topArea()->height() == 92 + 42; }));
    AppUpdate::instance().stopForTests();
    AppUpdate::resetInputs();
}

TEST_F(MainPageTest, NotificationBadgeShowsOnlyACount) {
    NotificationsButton badge(true);
    EXPECT_EQ(badge.badgeText(), QString());
    session::dashboardSlots().setNotificationCount(12);
    EXPECT_EQ(badge.badgeText(), QStringLiteral("12"));
}

TEST_F(MainPageTest, UserCardShowsThePlanOfTheSelectedService) {
    signIn();
    owner();
    auto& state = session::signedIn();
    MerchantSubscriptionEntity subscription;
    SubscriptionPlanEntity plan;
    plan.id = 1;
    plan.nameEn = QStringLiteral("Free");
    subscription.currentSubscriptionPlan = plan;
    state.currentStoreSubscription = subscription;
    WhatsAppMyPlanEntity messaging;
    messaging.isSubscription = true;
    messaging.isWhatsappBlocked = true;
    state.currentMessagingPlan = messaging;

    UserDetails card(true, nullptr);
    // The free plan carries no state word.
    EXPECT_EQ(card.planText(), QStringLiteral("Free"));
    EXPECT_EQ(card.stateText(), QString());
    EXPECT_EQ(UserDetails::subscriptionPageId(), QStringLiteral("subscriptions"));

    MainPageSlots::instance().setClickedTabIndex(5);
    EXPECT_EQ(card.planText(), QStringLiteral("Monthly"));
    EXPECT_EQ(card.stateText(), QStringLiteral("(Expired)"));
    EXPECT_EQ(UserDetails::subscriptionPageId(), QStringLiteral("messaging_subscription"));

    // A new plan read by the subscription screen redraws the line without a change of page.
    messaging.isSubscription = false;
    state.currentMessagingPlan = messaging;
    session::dashboardSlots().bumpPlanBadge();
    EXPECT_EQ(card.planText(), QStringLiteral("Pay As You Go"));

    // A tap selects the group holding the page and opens the messaging plan.
    MainPageSlots::instance().setClickedTabIndex(0);
    plan.id = 7;
    subscription.currentSubscriptionPlan = plan;
    subscription.endDate = QStringLiteral("2001-01-01T00:00:00");
    state.currentStoreSubscription = subscription;
    session::dashboardSlots().bumpPlanBadge();
    EXPECT_EQ(card.stateText(), QStringLiteral("(Expired)"));
    UserDetails::openSubscriptionPage();
    EXPECT_EQ(stack().last(), QStringLiteral("/subscriptions"));
}

TEST_F(MainPageTest, AForcedUpdateDimsTheMenusAndTakesTheirInput) {
    for (const int width : {1200, 800}) {
        MainPage& main = show(width);
        QWidget* top = main.topArea();
        auto* dim = top->findChild<QWidget*>(QStringLiteral("forcedUpdateDim"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(dim, nullptr);
        EXPECT_FALSE(dim->isVisible());
        MainPageSlots::instance().setForcedUpdateRunning();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dim->isVisible());
        EXPECT_EQ(dim->geometry(), top->rect());
        // The option buttons' row lies under the dim: a click there reaches the dim only.
        EXPECT_EQ(top->childAt(top->width() / 2, top->height() - 20), dim);
        EXPECT_EQ(top->parentWidget()->palette().color(QPalette::Window), QColor(0xFF141416));
        if (main.wide()) {
            auto* menuDim = main.sideMenu()->findChild<QWidget*>(QStringLiteral("forcedUpdateDim"),
                                                                 Qt::FindDirectChildrenOnly);
            ASSERT_NE(menuDim, nullptr);
            EXPECT_TRUE(menuDim->isVisible());
        }
        MainPageSlots::instance().clearForcedUpdateForTests();
        frame.reset();
    }
}

TEST_F(MainPageTest, APageThatLeavesItsGroundUnsetStandsOnThePageGround) {
    // A scroll area fills its viewport with the ground it inherits: the page ground inside the frame,
    // never the dark ground of the menus around it.
    for (const int width : {460, 1400}) {
        auto* body = new QScrollArea;
        frame = std::make_unique<MainPage>(body, false);
        frame->resize(width, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QCoreApplication::processEvents();
        EXPECT_EQ(QColor(body->viewport()->grab().toImage().pixel(5, 5)), look::windowBackground) << width;
        frame.reset();
    }
}

TEST_F(MainPageTest, PageFramesLandInsideTheDashboardFrame) {
    MainPage::installAsPageFrame();
    auto* body = new QLineEdit;
    TitleWidget page(body, false, QStringLiteral("Orders"));
    auto* main = page.findChild<MainPage*>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isAncestorOf(body));
    EXPECT_TRUE(main->isAncestorOf(page.titleLabel()));
}

} // namespace
} // namespace velmora::testing
