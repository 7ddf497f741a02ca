#include "frame/main_page.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "core/clock.h"
#include "frame/app_update.h"
#include "frame/dashboard_tabs.h"
#include "frame/desktop_window_buttons.h"
#include "frame/global_search_overlay.h"
#include "frame/terms_updates.h"
#include "frame/user_details.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "navigation/screen_signals.h"
#include "session/app_configuration.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fit_to_width_view.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"
#include "ui/title_widget.h"
#include "ui/window_watch.h"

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

namespace velmora {
namespace {

constexpr IconGlyph kMenuIcon = solidIcon(0xF0C9);

QFont fontOf(const TextStyle& style) {
    QFont font = uiFont(style.size.value_or(16), style.weight.value_or(look::regularWeight));
    if (style.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    return font;
}

QLabel* panelTitle(const QString& text, QWidget* parent) {
    const TextStyle& style = AppTheme::palette().dashLeftPanelTitleStyle;
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // A long store name takes more lines rather than losing both its ends to the menu's width.
    label->setWordWrap(true);
    label->setFont(fontOf(style));
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(style.color.value_or(Qt::white).name(QColor::HexArgb)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QFrame* separatorLine(QWidget* parent, int width, bool vertical = false) {
    auto* line = new QFrame(parent);
    if (vertical) {
        line->setFixedSize(look::dividerThickness, look::frameVerticalSeparatorHeight);
    } else {
        line->setFixedSize(width, look::dividerThickness);
    }
    line->setStyleSheet(
        QStringLiteral("background-color: %1; border: none;").arg(look::css(look::frameSeparator)));
    return line;
}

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

// The menu background shows through a scrolling list; its scroll bar is a thin light handle.
void makeTransparent(QScrollArea* area, QWidget* inner) {
    area->setStyleSheet(
        QStringLiteral(
            "QScrollArea { background: transparent; border: none; }"
            "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
            "QScrollBar::handle:vertical { background: %2; border-radius: %3px; min-height: %4px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
            .arg(look::frameMenuScrollWidth)
            .arg(look::css(look::frameMenuScrollHandle))
            .arg(look::frameMenuScrollWidth / 2)
            .arg(look::frameMenuScrollMinHandle));
    area->viewport()->setAutoFillBackground(false);
    area->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    inner->setAutoFillBackground(false);
    inner->setStyleSheet(QStringLiteral("background: transparent;"));
}

// The column of tiles of the side menu and the drawer; its scroll offset is the process-wide one.
class MenuList : public QScrollArea {
public:
    explicit MenuList(QWidget* parent)
        : QScrollArea(parent)
        , m_column(new QWidget(this)) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        m_column->setAutoFillBackground(false);
        m_layout = new QVBoxLayout(m_column);
        m_layout->setContentsMargins(0, look::frameMenuListPadding, 0, look::frameMenuListPadding);
        m_layout->setSpacing(0);
        m_layout->addStretch(1);
        setWidget(m_column);
        makeTransparent(this, m_column);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                [](int value) { MainPageSlots::instance().menuScrollOffset = value; });
        m_fade = new QWidget(viewport());
        m_fade->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_fade->installEventFilter(this);
    }

    void fill(const QList<TabPageModel>& pages, bool animate) {
        for (TileWidget* tile : std::as_const(m_tiles))
            delete tile;
        m_tiles.clear();
        int step = 0;
        for (const TabPageModel& page : pages) {
            auto* tile = new TileWidget(page, m_column);
            m_layout->insertWidget(m_layout->count() - 1, tile);
            m_tiles.append(tile);
            if (animate) tile->playEntrance(look::frameTileStepMs * step++);
        }
    }

    [[nodiscard]] const QList<TileWidget*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        m_fade->setGeometry(viewport()->rect());
        m_fade->raise();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_fade && event->type() == QEvent::Paint) {
            // The top and bottom 3 % of the list fade into the menu.
            QPainter p(m_fade);
            const QColor back = AppTheme::palette().dashMenuBackground;
            QColor clear = back;
            clear.setAlpha(0);
            const qreal band = m_fade->height() * look::frameMenuFadeShare;
            QLinearGradient top(0, 0, 0, band);
            top.setColorAt(0, back);
            top.setColorAt(1, clear);
            p.fillRect(QRectF(0, 0, m_fade->width(), band), top);
            QLinearGradient bottom(0, m_fade->height() - band, 0, m_fade->height());
            bottom.setColorAt(0, clear);
            bottom.setColorAt(1, back);
            p.fillRect(QRectF(0, m_fade->height() - band, m_fade->width(), band), bottom);
            return true;
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QWidget* m_column;
    QVBoxLayout* m_layout;
    QWidget* m_fade;
    QList<TileWidget*> m_tiles;
};

// Plain background; in the wide layout dragging it moves the window and a double click maximises it.
class MenuPanel : public QWidget {
public:
    MenuPanel(bool windowMove, QWidget* parent)
        : QWidget(parent)
        , m_windowMove(windowMove) {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::palette().dashMenuBackground);
        if (m_windowMove) {
            static const QPixmap mark(QStringLiteral(":/assets/images/logo.png"));
            if (!mark.isNull()) {
                const QPixmap small = mark.scaledToHeight(look::frameMarkHeight, Qt::SmoothTransformation);
                const int inset = look::frameMarkInset;
                const int x = layoutDirection() == Qt::RightToLeft ? width() - inset - small.width() : inset;
                p.drawPixmap(x, inset, small);
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (m_windowMove && event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!m_windowMove || event->button() != Qt::LeftButton) return;
        QWidget* w = window();
        w->isMaximized() ? w->showNormal() : w->showMaximized();
    }

private:
    bool m_windowMove;
};

// A see-through colour over its parent that takes the pointer: the drawer's scrim, and the dim over the
// menus while the forced update runs.
class Shade : public QWidget {
public:
    Shade(QWidget* parent, QColor color, const QString& name)
        : QWidget(parent)
        , m_color(std::move(color)) {
        setObjectName(name);
        parent->installEventFilter(this);
        setGeometry(parent->rect());
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }
    // Taken here, so that neither the controls below nor the window-move area behind them see them.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    QColor m_color;
};

// The rounded box that holds the page.
class ContentFrame : public QWidget {
public:
    explicit ContentFrame(QWidget* parent)
        : QWidget(parent) {
        m_layout = new QVBoxLayout(this);
        m_layout->setSpacing(0);
    }

    [[nodiscard]] QVBoxLayout* slot() const { return m_layout; }

    // Holds the page, cut to the box's rounded corners.
    void hold(QWidget* content) {
        if (m_content) m_content->removeEventFilter(this);
        m_content = content;
        m_layout->addWidget(content);
        content->installEventFilter(this);
        clip();
    }

    // Box margins (start, top, end, bottom), corner radii (top, bottom) and shadow blur.
    void setShape(QMargins margins, qreal topRadius, qreal bottomRadius, qreal blur, QColor shadow) {
        m_margins = margins;
        m_top = topRadius;
        m_bottom = bottomRadius;
        m_blur = blur;
        m_shadow = std::move(shadow);
        m_layout->setContentsMargins(margins);
        clip();
        update();
    }
    [[nodiscard]] QMargins boxMargins() const { return m_margins; }
    [[nodiscard]] qreal topRadius() const { return m_top; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_content && event->type() == QEvent::Resize) clip();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).marginsRemoved(m_margins);
        const QPainterPath path = shape(box);
        if (m_blur > 0) paintSoftShadow(p, box, m_top, m_shadow, m_blur);
        p.fillPath(path, AppTheme::dashWindowBackground);
    }

private:
    [[nodiscard]] QPainterPath shape(const QRectF& box) const {
        QPainterPath path;
        path.addRoundedRect(box, m_top, m_top);
        if (m_bottom < m_top) {
            QPainterPath square;
            square.addRect(box.adjusted(0, box.height() / 2, 0, 0));
            path = path.united(square);
        }
        return path;
    }

    void clip() {
        if (!m_content || m_content->parentWidget() != this) return;
        if (m_top <= 0) {
            m_content->clearMask();
            return;
        }
        m_content->setMask(QRegion(shape(QRectF(m_content->rect())).toFillPolygon().toPolygon()));
    }

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    QMargins m_margins;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_blur = 0;
    QColor m_shadow;
};

// The store's logo for the menu header: the picture in its link, or the upload placeholder.
class LogoPlaceholder : public QWidget {
public:
    LogoPlaceholder(QString text, bool clickable, QWidget* parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_clickable(clickable) {
        setFixedSize(look::frameLogoPlaceholderSide, look::frameLogoPlaceholderSide);
        if (clickable)
            setCursor(Qt::PointingHandCursor);
        else
            setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(look::frameLogoPlaceholderRing, 2));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.setPen(Qt::white);
        p.setFont(look::frameLogoPlaceholderFont());
        const int textWidth = look::frameLogoPlaceholderTextWidth;
        p.drawText(QRectF((width() - textWidth) / 2.0, 0, textWidth, height()),
                   Qt::AlignCenter | Qt::TextWordWrap, m_text);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_clickable && event->button() == Qt::LeftButton)
            if (Router* router = Router::root()) router->replaceAll(QStringLiteral("/my-store"));
    }

private:
    QString m_text;
    bool m_clickable;
};

QString companyPhoto() {
    const auto& company = session::signedIn().currentCompany;
    return company && company->photoURL ? company->photoURL->trimmed() : QString();
}

QWidget* menuLogo(bool drawer, QWidget* parent) {
    const QString photo = companyPhoto();
    if (photo.isEmpty()) {
        // In the wide layout the header belongs to the window-move area: the placeholder is no button.
        const QString text =
            drawer ? S::current().MAINPAGE_pleaseUploadLogo() : QStringLiteral("Please Upload logo");
        return new LogoPlaceholder(text, drawer, parent);
    }
    const int side = drawer ? look::frameDrawerLogoSide : look::frameLogoSide;
    auto* logo = new StoreLogo(photo, {side, side});
    logo->setShadow(AppTheme::palette().dashLogoShadowOpacity, look::frameLogoShadowBlur);
    auto* link = new StoreLogoLink(logo, parent);
    if (!drawer) link->setAttribute(Qt::WA_TransparentForMouseEvents);
    return link;
}

// Menu header, titles and tiles of the side menu and the drawer.
void addMenuHeader(QVBoxLayout* column, bool drawer, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, look::frameLogoTop, 0, drawer ? look::frameLogoTop : 0);
    headerLayout->addWidget(menuLogo(drawer, header), 0, Qt::AlignHCenter | Qt::AlignTop);
    if (!drawer) {
        header->setFixedHeight(look::frameHeaderHeight + look::frameLogoTop);
        header->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    column->addWidget(header);
    const S s = S::current();
    if (!session::AppConfiguration::isMessagingOnly()) {
        const auto& company = session::signedIn().currentCompany;
        const QString name = company && company->name && !company->name->trimmed().isEmpty()
                                 ? *company->name
                                 : s.MAINPAGE_merchant();
        column->addWidget(panelTitle(name.toUpper(), parent));
    }
    column->addWidget(panelTitle(s.MAINPAGE_dashboard(), parent));
    column->addSpacing(look::frameTitleGap);
    column->addWidget(separatorLine(parent, look::frameSeparatorWidth), 0, Qt::AlignHCenter);
}

QScrollArea* horizontalRow(QWidget* parent, QHBoxLayout** layout) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QWidget(area);
    makeTransparent(area, row);
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    (*layout)->addStretch(1);
    area->setWidget(row);
    return area;
}

} // namespace

// ---- The process-wide values

ScreenSignals& ScreenSignals::instance() {
    static ScreenSignals signals_;
    return signals_;
}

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
    for (Layout** layout : {&m_wideLayout, &m_narrowLayout}) {
        if (!*layout) continue;
        delete (*layout)->root;
        delete *layout;
        *layout = nullptr;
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
        bar->addWidget(separatorLine(barContent, 0, true), 0, Qt::AlignVCenter);
        bar->addWidget(new NotificationsButton(false, barContent), 0, Qt::AlignVCenter);
        bar->addWidget(new WebsiteButton(barContent), 0, Qt::AlignVCenter);
        bar->addWidget(makeSettingsButton(false, barContent), 0, Qt::AlignVCenter);
        barContent->setLayoutDirection(layoutDirection());
        auto* fit = new FitToWidthView(barContent, look::frameBarMinWidth, topArea);
        fit->setFixedHeight(barContent->sizeHint().height());
        layout->topBar = fit;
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
        addMenuHeader(drawerColumn, true, drawer);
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
    const QList<TabPageModel> pages = MainPageSlots::instance().displayedTabPages;
    layout->menu->fill(pages, false);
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
    const QList<TabPageModel>& pages = MainPageSlots::instance().displayedTabPages;
    for (Layout* layout : {m_wideLayout, m_narrowLayout})
        if (layout && layout->menu) layout->menu->fill(pages, animate);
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
    fitTopRow();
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
    slideDrawer(true);
}

void MainPage::closeDrawer() {
    if (!m_drawer || !m_drawerOpen) return;
    QToolTip::hideText();
    m_scrim->hide();
    if (m_wide || !isVisible() || Animations::instant()) {
        m_drawerOpen = false;
        m_drawerSlide->stop();
        m_drawer->hide();
        return;
    }
    slideDrawer(false);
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
