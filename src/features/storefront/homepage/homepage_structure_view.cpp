#include "features/storefront/homepage/homepage_structure_view.h"

#include "core/clock.h"
#include "features/storefront/homepage/homepage_component.h"
#include "features/storefront/homepage/homepage_look.h"
#include "features/storefront/site_look.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "session/error_reporter.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/fit_text_label.h"
#include "ui/frame_tick.h"
#include "ui/icon_font.h"
#include "ui/menu_choice.h"
#include "ui/opaque_paint.h"
#include "ui/page_access.h"
#include "ui/row_drag_handle.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace velmora::storefront::homepage {

namespace homepage_structure_view {

// A dashed outline over the area it covers; it lets the pointer through.
class DashedFrame final : public QWidget {
public:
    explicit DashedFrame(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(look::dropFrame, 1.5);
        pen.setDashPattern({qreal(look::dropDash) / 1.5, qreal(look::dropDash) / 1.5});
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
};

std::optional<HomepageComponentType> droppedKind(const QMimeData* data) {
    if (!data || !data->hasFormat(QLatin1String(kBlockKindMime))) return std::nullopt;
    bool ok = false;
    const int member = data->data(QLatin1String(kBlockKindMime)).toInt(&ok);
    if (!ok) return std::nullopt;
    return typeOfId(member + 1);
}

// Empties a layout and the layouts nested in it: their widgets are hidden at once and go at the next
// turn of the event loop (the wide body's structure and palette sit in a nested row).
void dropBodyItems(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        if (QLayout* nested = item->layout()) dropBodyItems(nested);
        delete item;
    }
}

} // namespace homepage_structure_view

using namespace homepage_structure_view;

// The narrow drawer's handle: an icon and a bold red line that say how to open (or use) the palette. A
// click, an upward or downward swipe that starts on it, Space and Enter all open or close the drawer; a
// swipe turns it once and its release is no second click. While the drawer is shut the hint bounces.
class PaletteDrawerHint final : public QAbstractButton {
public:
    explicit PaletteDrawerHint(std::function<void()> toggle)
        : m_toggle(std::move(toggle)) {
        setObjectName(QStringLiteral("homepageDrawerHint"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // It paints its ground too, so that a move of the bounce repaints the hint alone.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_toggle) m_toggle();
        });
        m_bounce = new AttentionBounce(this, look::drawerHintBounce, look::drawerHintBounceMs,
                                       [this](int) { placeRow(); });
    }

    // What the hint says for a drawer that is open or shut.
    void showState(bool open) {
        const S& s = S::current();
        // The button's text is what its picture says.
        setText(open ? s.HOMEPAGESTRUCTURE_KeepHolding() : s.HOMEPAGESTRUCTURE_Dragup());
        setAccessibleName(text());
        m_iconGlyph = open ? 0xF25A : 0xF062;
        drawRow();
        m_bounce->setOn(!open);
    }
    [[nodiscard]] QSize sizeHint() const override { return withRoom(m_rowSize); }
    [[nodiscard]] QSize minimumSizeHint() const override { return withRoom(m_rowSize); }

protected:
    bool event(QEvent* event) override {
        const bool handled = QAbstractButton::event(event);
        holdOpaquePaint(this, event);
        return handled;
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_pressedAt = event->position().toPoint();
        m_swiped = false;
        QAbstractButton::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (isDown() && !m_swiped &&
            std::abs(event->position().toPoint().y() - m_pressedAt.y()) >= look::drawerHintSwipe) {
            m_swiped = true;
            setDown(false); // the release that ends the swipe clicks nothing
            if (m_toggle) m_toggle();
            return;
        }
        QAbstractButton::mouseMoveEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The page's ground, which the hint stands on, around the picture, which has it under its row.
        const QRect row(m_rowAt, m_rowSize);
        for (const QRect& ground : QRegion(event->rect()).subtracted(row))
            painter.fillRect(ground, AppTheme::dashWindowBackground);
        painter.drawPixmap(m_rowAt, m_picture);
        if (!hasFocus() || !m_keyboardFocus) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look::hintRed, 1.5));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractButton::resizeEvent(event);
        placeRow();
    }
    void changeEvent(QEvent* event) override {
        QAbstractButton::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange && !text().isEmpty()) drawRow();
    }
    void focusInEvent(QFocusEvent* event) override {
        QAbstractButton::focusInEvent(event);
        // The outline marks the keyboard's place; a click that gave the focus needs none.
        m_keyboardFocus = event->reason() != Qt::MouseFocusReason;
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractButton::focusOutEvent(event);
        update();
    }

private:
    // The bounce lifts icon and text together inside a fixed height: the row's room above and below, and
    // the bounce's above it.
    static QSize withRoom(const QSize& row) {
        return {row.width() + 2 * look::drawerHintSide,
                row.height() + 2 * look::drawerHintEdge + look::drawerHintBounce};
    }
    // Icon and text are drawn once into a picture, laid out as a row of two labels would be; the bounce
    // moves the picture, and neither lays out nor shapes the text again.
    void drawRow() {
        QWidget row(this);
        row.hide();
        row.setLayoutDirection(layoutDirection());
        auto* line = new QHBoxLayout(&row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(look::drawerHintGap);
        auto* icon = new QLabel;
        icon->setPixmap(iconPixmap(solidIcon(m_iconGlyph), look::drawerHintIconSize, look::hintRed));
        line->addWidget(icon, 0, Qt::AlignVCenter);
        auto* words = new QLabel(text());
        QFont font = words->font();
        font.setPixelSize(look::drawerHintTextSize);
        font.setBold(true);
        words->setFont(font);
        words->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::hintRed)));
        line->addWidget(words, 0, Qt::AlignVCenter);
        row.ensurePolished();
        row.resize(row.sizeHint());
        const qreal ratio = devicePixelRatioF();
        QPixmap drawn(row.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        row.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // Over the ground, so that each move copies the picture rather than blending it.
        m_picture = QPixmap(drawn.size());
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(AppTheme::dashWindowBackground);
        QPainter(&m_picture).drawPixmap(0, 0, drawn);
        m_rowSize = row.size();
        updateGeometry();
        placeRow();
        update();
    }
    // The row stands in the middle (at the line's start where the hint is narrower), lifted by the bounce;
    // a move repaints where the picture was and where it is.
    void placeRow() {
        const int room = width() - m_rowSize.width();
        int x = room >= 2 * look::drawerHintSide ? room / 2 : look::drawerHintSide;
        if (layoutDirection() == Qt::RightToLeft && room < 2 * look::drawerHintSide)
            x = width() - look::drawerHintSide - m_rowSize.width();
        const int free = height() - 2 * look::drawerHintEdge - look::drawerHintBounce - m_rowSize.height();
        const QPoint at(x, look::drawerHintEdge + look::drawerHintBounce - m_bounce->lift() + free / 2);
        if (at == m_rowAt) return;
        update(QRect(m_rowAt, m_rowSize).united(QRect(at, m_rowSize)));
        m_rowAt = at;
    }

    std::function<void()> m_toggle;
    QPixmap m_picture; // icon and text over the ground
    QSize m_rowSize;
    QPoint m_rowAt;
    char32_t m_iconGlyph = 0xF062;
    AttentionBounce* m_bounce = nullptr;
    QPoint m_pressedAt;
    bool m_swiped = false;
    bool m_keyboardFocus = false;
};

// The structure list: a drop target for palette items, with the dotted frame while one hovers over it,
// a placeholder bar before the card it hovers over, and the dimmed layer of a slow insertion.
class StructureArea final : public QScrollArea {
public:
    explicit StructureArea(HomePageStructureView* view)
        : m_view(view) {
        setObjectName(QStringLiteral("homepageStructure"));
        setAcceptDrops(!PageAccess::currentPageIsReadOnly());
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
        m_frame = new DashedFrame(this);
        m_frame->hide();
        m_overlay = new QWidget(this);
        m_overlay->setObjectName(QStringLiteral("insertOverlay"));
        m_overlay->setAttribute(Qt::WA_StyledBackground);
        m_overlay->setStyleSheet(
            QStringLiteral("#insertOverlay { background: %1; }").arg(look::css(look::insertOverlayDim)));
        auto* centre = new QVBoxLayout(m_overlay);
        auto* card = new velmora::Panel(
            {.border = QColor(), .radius = look::insertOverlayCardRadius, .padding = 0, .gap = 0});
        card->setObjectName(QStringLiteral("insertOverlayCard"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(20, 16, 20, 16);
        row->addWidget(new ProgressRing(&DashboardPalette::color1, 3));
        row->addSpacing(15);
        m_overlayText = new QLabel(S::current().HOMEPAGESTRUCTURE_loadingComponent());
        m_overlayText->setObjectName(QStringLiteral("insertOverlayText"));
        row->addWidget(m_overlayText);
        centre->addWidget(card, 0, Qt::AlignCenter);
        m_overlay->hide();
        m_placeholder = new DashedFrame(nullptr);
        m_placeholder->setObjectName(QStringLiteral("dropPlaceholder"));
        m_placeholder->setFixedHeight(look::dropBarHeight);
    }
    ~StructureArea() override {
        if (!m_placeholder->parent()) delete m_placeholder;
    }

    void setOverlay(bool shown) {
        m_overlay->setVisible(shown);
        if (shown) m_overlay->raise();
    }
    [[nodiscard]] bool frameShown() const { return m_frame->isVisible(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        m_frame->setGeometry(rect().adjusted(2, 2, -2, -2));
        m_overlay->setGeometry(rect());
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!droppedKind(event->mimeData())) return event->ignore();
        event->acceptProposedAction();
        m_frame->show();
        m_frame->raise();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!droppedKind(event->mimeData())) return event->ignore();
        event->acceptProposedAction();
        placePlaceholder(hoveredCard(event->position().toPoint()));
    }
    void dragLeaveEvent(QDragLeaveEvent* event) override {
        QScrollArea::dragLeaveEvent(event);
        endHover();
    }
    void dropEvent(QDropEvent* event) override {
        const auto kind = droppedKind(event->mimeData());
        const int card = hoveredCard(event->position().toPoint());
        endHover();
        if (!kind) return event->ignore();
        event->acceptProposedAction();
        const int position = card >= 0 ? card : int(m_view->m_components.size());
        QCoro::connect(m_view->insertComponentAt(*kind, position), m_view, [] {});
    }

private:
    // The position of the card under a point of the area; -1 for none.
    int hoveredCard(QPoint at) const {
        for (int i = 0; i < m_view->m_cards.size(); ++i) {
            const HomepageComponent* card = m_view->m_cards[i];
            if (!card) continue;
            const QPoint local = card->mapFrom(this, at);
            if (local.y() >= -look::dropBarHeight && local.y() < card->height()) return i;
        }
        return -1;
    }
    void placePlaceholder(int card) {
        if (card == m_placedAt) return;
        m_placedAt = card;
        QVBoxLayout* list = m_view->m_list;
        if (!list) return;
        list->removeWidget(m_placeholder);
        if (card < 0) {
            m_placeholder->hide();
            return;
        }
        int at = 0;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemAt(i)->widget() == m_view->m_cards.value(card)) at = i;
        list->insertWidget(at, m_placeholder);
        m_placeholder->show();
    }
    void endHover() {
        placePlaceholder(-1);
        m_frame->hide();
    }

    HomePageStructureView* m_view;
    DashedFrame* m_frame;
    QWidget* m_overlay;
    QLabel* m_overlayText;
    DashedFrame* m_placeholder;
    int m_placedAt = -1;
};

HomePageStructureView::HomePageStructureView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("homePageStructureView"));
    for (const QString& department : cacheDepartments()) {
        m_departmentStyles.insert(department, {});
        m_departmentSectionStyles.insert(department, {});
    }
    buildPage();
    l10n::onLanguageChanged(this, [this] {
        m_frame->titleLabel()->setText(S::current().HOMEPAGESTRUCTURE_homepageStructure());
        rebuildBody();
    });
    m_page = new EditorPage<Json, HomepageEntity>(
        this, savePayload(m_components).toJson(),
        [this] { return isLoaded() ? savePayload(m_components).toJson() : m_page->loaded(); },
        [this](const Json&) -> Checked<HomepageEntity> {
            // A failed load saves nothing: its blocks are not the store's.
            if (!m_lastLoadSucceeded) return SiteLook::notLoaded();
            return savePayload(m_components);
        });
    QCoro::connect(getData(), this, [] {});
}

bool HomePageStructureView::hasChanges() const {
    return m_page->dirty();
}

HomePageStructureView::~HomePageStructureView() = default;

// ---- the page ----

void HomePageStructureView::buildPage() {
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("homepageBody"));
    new QVBoxLayout(m_body);
    auto* update = new SubmitButton(
        S::current().HOMEPAGESTRUCTURE_updateHomepage(), [this] { askToUpdate(); }, true);
    update->setObjectName(QStringLiteral("homepageUpdate"));
    m_frame = new TitleWidget(m_body, false, S::current().HOMEPAGESTRUCTURE_homepageStructure(),
                              {.botChild = update, .loadingBoolToCheck = true, .titleFontSize = 14});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_wide = isLandscape(this);
    rebuildBody();
}

void HomePageStructureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = isLandscape(this);
    if (wide == m_wide) return;
    m_wide = wide;
    rebuildBody();
}

QList<HomepageComponent*> HomePageStructureView::cards() const {
    QList<HomepageComponent*> out;
    for (const auto& card : m_cards)
        if (card) out.append(card);
    return out;
}

QList<HomepageComponent*> HomePageStructureView::paletteItems() const {
    QList<HomepageComponent*> out;
    for (HomepageComponent* item : findChildren<HomepageComponent*>(QStringLiteral("paletteItem")))
        out.append(item);
    std::sort(out.begin(), out.end(), [](HomepageComponent* a, HomepageComponent* b) {
        return paletteKinds().indexOf(a->options().type) < paletteKinds().indexOf(b->options().type);
    });
    return out;
}

HomepageComponent* HomePageStructureView::buildPaletteItem(HomepageComponentType type, bool narrow) {
    const ComponentKind& kind = kindOf(type);
    HomepageComponentOptions options;
    options.backgroundColor = kind.background;
    options.icon = kind.icon;
    options.accentColor = kind.accent;
    options.title = labelOf(type);
    options.type = type;
    options.width =
        std::min(paletteItemWidth(windowWidth(this)), narrow ? std::max(width() - 20, 100) : 10000);
    options.iconRotation = kind.iconRotation;
    options.longPressToDrag = narrow;
    if (narrow) options.onDragStarted = [this] { toggleComponents(); };
    return new HomepageComponent(options);
}

void HomePageStructureView::rebuildBody() {
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    dropBodyItems(column);
    m_cards.clear();
    m_list = nullptr;
    const S& s = S::current();
    column->setContentsMargins(0, 0, 0, 0);
    m_topRow = new QWidget;
    m_topRow->setObjectName(QStringLiteral("homepageTopRow"));
    column->addWidget(m_topRow);
    rebuildTopRow();

    m_structure = new StructureArea(this);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("homepageList"));
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(m_wide ? look::structureSideInset : 0, 3,
                               m_wide ? look::structureSideInset : 0, 3);
    m_list->setSpacing(0);
    m_list->setAlignment(Qt::AlignTop);
    m_structure->setWidget(inner);
    inner->setAutoFillBackground(false);

    auto* palette = new QWidget;
    palette->setObjectName(QStringLiteral("homepagePalette"));
    auto* items = new QVBoxLayout(palette);
    items->setContentsMargins(6, 6, 6, 6);
    items->setSpacing(look::blockCardGapY * 2);
    for (const HomepageComponentType type : paletteKinds())
        items->addWidget(buildPaletteItem(type, !m_wide), 0, Qt::AlignHCenter);
    items->addStretch(1);
    auto* paletteScroll = new QScrollArea;
    paletteScroll->setObjectName(QStringLiteral("homepagePaletteScroll"));
    paletteScroll->setWidgetResizable(true);
    paletteScroll->setFrameShape(QFrame::NoFrame);
    paletteScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paletteScroll->setWidget(palette);

    if (m_wide) {
        auto* row = new QHBoxLayout;
        row->addWidget(m_structure, 1);
        auto* panel = new Panel({.fill = Qt::transparent,
                                 .border = look::paletteBorder,
                                 .radius = look::palettePanelRadius,
                                 .padding = 0,
                                 .gap = 0});
        panel->setObjectName(QStringLiteral("homepagePalettePanel"));
        panel->setFixedHeight(std::max(200, window()->height() - look::paletteHeightLess));
        panel->setFixedWidth(paletteItemWidth(windowWidth(this)) + 36);
        auto* panelColumn = new QVBoxLayout(panel);
        // Narrow margins inside the 1-px border: the tiles, their own margins and the scroll bar fit the
        // panel's fixed width.
        panelColumn->setContentsMargins(5, 9, 5, 9);
        auto* heading = new QLabel(s.HOMEPAGESTRUCTURE_components());
        heading->setObjectName(QStringLiteral("homepagePaletteHeading"));
        QFont font = heading->font();
        font.setPixelSize(16);
        font.setWeight(QFont::DemiBold);
        heading->setFont(font);
        panelColumn->addWidget(heading, 0, Qt::AlignHCenter);
        panelColumn->addWidget(paletteScroll, 1);
        row->addWidget(panel, 0, Qt::AlignTop);
        column->addLayout(row, 1);
        m_drawer = nullptr;
    } else {
        column->addWidget(m_structure, 1);
        m_drawer = new QWidget;
        m_drawer->setObjectName(QStringLiteral("homepageDrawer"));
        auto* drawerColumn = new QVBoxLayout(m_drawer);
        drawerColumn->setContentsMargins(0, 0, 0, 0);
        auto* hint = new PaletteDrawerHint([this] { toggleComponents(); });
        hint->showState(m_paletteOpen);
        drawerColumn->addWidget(hint);
        auto* box = paletteScroll;
        box->setObjectName(QStringLiteral("homepageDrawerBox"));
        const int open = int(window()->height() * look::paletteDrawerShare);
        box->setMaximumHeight(m_paletteOpen ? open : 0);
        drawerColumn->addWidget(box);
        column->addWidget(m_drawer);
    }
    m_overlay = nullptr;
    m_structure->setOverlay(m_loadingComponent);
    rebuildList();
}

void HomePageStructureView::rebuildTopRow() {
    auto* row =
        m_topRow->layout() ? static_cast<QHBoxLayout*>(m_topRow->layout()) : new QHBoxLayout(m_topRow);
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    row->setContentsMargins(m_wide ? look::structureSideInset : 4, 4, m_wide ? look::structureSideInset : 4,
                            4);
    const l10n::InlineText exportText{.en = "Export homepage structure", .ar = "تصدير هيكل الصفحة الرئيسية"};
    const l10n::InlineText importText{.en = "Import homepage structure",
                                      .ar = "استيراد هيكل الصفحة الرئيسية"};
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    const auto squareButton = [](IconGlyph icon, const QString& tip, const QString& name) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setFixedSize(look::exchangeButtonSize, look::exchangeButtonSize);
        button->setIcon(QIcon(iconPixmap(icon, 16, Qt::white)));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        applyButtonLook(button, {.fill = look::exchangeButtonFill,
                                 .radius = look::exchangeButtonRadius,
                                 .disabledFill = look::greyGlow});
        return button;
    };
    if (m_wide) {
        auto* exporting =
            squareButton(solidIcon(0xF019), exportText.text(), QStringLiteral("homepageExport"));
        connect(exporting, &QToolButton::clicked, this,
                [this] { QCoro::connect(exportHomePageStructure(), this, [] {}); });
        auto* importing =
            squareButton(solidIcon(0xF093), importText.text(), QStringLiteral("homepageImport"));
        importing->setEnabled(!readOnly);
        connect(importing, &QToolButton::clicked, this,
                [this] { QCoro::connect(importHomePageStructure(), this, [] {}); });
        row->addWidget(exporting);
        row->addSpacing(10);
        row->addWidget(importing);
    } else {
        auto* more = new QToolButton;
        more->setObjectName(QStringLiteral("homepageMore"));
        more->setFixedSize(32, 32);
        more->setIcon(QIcon(iconPixmap(solidIcon(0xF142), 16, look::greyText)));
        // A menu of one showing, under the button and towards the page: its entries open the file dialogs
        // once it has gone.
        connect(more, &QToolButton::clicked, this, [this, more, exportText, importText, readOnly] {
            auto* menu = new QMenu(this);
            menu->addAction(QIcon(iconPixmap(solidIcon(0xF019), 14, look::exchangeButtonFill)),
                            exportText.text(), this,
                            [this] { QCoro::connect(exportHomePageStructure(), this, [] {}); });
            QAction* importing = menu->addAction(
                QIcon(iconPixmap(solidIcon(0xF093), 14, look::exchangeButtonFill)), importText.text(), this,
                [this] { QCoro::connect(importHomePageStructure(), this, [] {}); });
            importing->setEnabled(!readOnly);
            popUpMenuUnder(menu, more);
        });
        row->addWidget(more);
    }
    row->addSpacing(10);
    row->addStretch(1);

    // The switch: on while the storefront shows the homepage (a missing flag counts as the products page).
    const auto& company = session::signedIn().currentCompany;
    const bool on = company && company->isProductsPageEnabled.has_value() && !*company->isProductsPageEnabled;
    const S& s = S::current();
    auto* help = new QWidget;
    auto* helpColumn = new QVBoxLayout(help);
    helpColumn->setContentsMargins(0, 0, 0, 0);
    auto* intro = new QLabel(s.STORE_VIEW_thisOptionEnablesHomepageWhichIsAPageThatCan());
    intro->setWordWrap(true);
    helpColumn->addWidget(intro);
    helpColumn->addSpacing(10);
    const l10n::InlineText steps[] = {
        m_wide
            ? l10n::InlineText{.en = "Drag a component into the Structure area.",
                               .ar = "اسحب مكوّنًا إلى منطقة الهيكل."}
            : l10n::InlineText{.en = "Swipe up the drawer, hold a component, then drop it into Structure.",
                               .ar = "اسحب الشريط للأعلى، اضغط مطولاً على احد المكونات ثم أسقطه في الهيكل."},
        {.en = "Assign a type if needed.", .ar = "حدد النوع إذا لزم الأمر."},
        {.en = "Pick a style for each component.", .ar = "اختر شكلاً لكل مكوّن."},
        {.en = "Click any component to edit its style.", .ar = "اضغط على أي مكوّن لتعديل خصائص شكله."},
        {.en = "Drag the six-dot handle on any component to reorder.",
         .ar = "اسحب أيقونة النقاط الست بجانب أي مكوّن لإعادة ترتيب المكونات."},
    };
    for (int i = 0; i < 5; ++i) {
        auto* step = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + steps[i].text());
        step->setObjectName(QStringLiteral("enableHomepageStep"));
        step->setWordWrap(true);
        helpColumn->addWidget(step);
    }
    helpColumn->addSpacing(5);
    QPointer<HomePageStructureView> self(this);
    m_enableSwitch = new CustomSwitch(
        [self](bool value) {
            if (self) QCoro::connect(self->onToggleHomePageEnabled(value), self.data(), [] {});
        },
        on,
        {.title = s.enable(),
         .enable = !readOnly,
         .tooltipTitle = s.STORE_VIEW_enableHomepage(),
         .tooltipDescription = help,
         .tooltipTapToDismiss = false,
         .tooltipWidth = 400});
    m_enableSwitch->setObjectName(QStringLiteral("homepageEnableSwitch"));
    row->addWidget(m_enableSwitch, 0, Qt::AlignRight | Qt::AlignVCenter);
}

QWidget* HomePageStructureView::buildFooter() {
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("homepageListFooter"));
    footer->setMinimumHeight(m_wide ? look::structureFooterWide : look::structureFooterNarrow);
    auto* column = new QVBoxLayout(footer);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(new IconView(solidIcon(0xF15B), 48, look::greyText), 0, Qt::AlignHCenter);
    auto* text =
        new QLabel(S::current().HOMEPAGESTRUCTURE_pleaseDragAComponentHereToStartBuildingTheHomepage());
    text->setObjectName(QStringLiteral("homepageDragHere"));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(text, 0, Qt::AlignHCenter);
    if (m_copiedTypeID) {
        const l10n::InlineText label{.en = "Paste as new", .ar = "لصق كعنصر جديد"};
        auto* paste = new QToolButton;
        paste->setObjectName(QStringLiteral("homepagePasteAsNew"));
        paste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        paste->setIcon(QIcon(iconPixmap(icons::plus, 14, Qt::white)));
        paste->setText(label.text());
        paste->setToolTip(l10n::InlineText{.en = "Paste as new component", .ar = "لصق كعنصر جديد"}.text());
        paste->setEnabled(!PageAccess::currentPageIsReadOnly());
        ButtonLook pasteLook = filledButtonLook(look::blockPasteFill);
        pasteLook.radius = look::blockPasteRadius;
        pasteLook.paddingX = look::blockPastePaddingX;
        pasteLook.paddingY = look::blockPastePaddingY;
        applyButtonLook(paste, pasteLook);
        connect(paste, &QToolButton::clicked, this,
                [this] { QCoro::connect(pasteStyleAsNewComponent(), this, [] {}); });
        column->addWidget(paste, 0, Qt::AlignHCenter);
    }
    return footer;
}

void HomePageStructureView::rebuildList() {
    if (!m_list) return;
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            if (widget->objectName() == QLatin1String("dropPlaceholder")) {
                widget->hide();
                widget->setParent(nullptr);
            } else {
                widget->hide();
                widget->deleteLater();
            }
        }
        delete item;
    }
    m_cards.clear();
    for (int i = 0; i < m_components.size(); ++i) {
        HomepageComponent* card = buildComponent(i);
        m_cards.append(card);
        if (card) m_list->addWidget(card);
    }
    m_list->addWidget(buildFooter());
}

void HomePageStructureView::rebuildCard(const std::shared_ptr<HomepageBlock>& block) {
    const int position = int(m_components.indexOf(block));
    if (position < 0 || position >= m_cards.size() || !m_cards[position] || !m_list) return rebuildList();
    HomepageComponent* old = m_cards[position];
    HomepageComponent* card = buildComponent(position);
    const int at = m_list->indexOf(old);
    m_list->removeWidget(old);
    old->hide();
    old->deleteLater();
    m_cards[position] = card;
    if (card) m_list->insertWidget(at, card);
}

QList<ThemingEntity> HomePageStructureView::allThemesFlat() const {
    QList<ThemingEntity> out;
    for (const QString& department : cacheDepartments())
        out += m_departmentStyles.value(department);
    for (auto it = m_departmentStyles.cbegin(); it != m_departmentStyles.cend(); ++it)
        if (!cacheDepartments().contains(it.key())) out += it.value();
    return out;
}

HomepageComponent* HomePageStructureView::buildComponent(int position) {
    const std::shared_ptr<HomepageBlock> block = m_components.value(position);
    if (!block) return nullptr;
    const auto type = typeOfId(block->entity.typeID);
    if (!type) {
        toastErrorShow(S::current().HOMEPAGESTRUCTURE_serverError());
        return nullptr;
    }
    const ComponentKind& kind = kindOf(*type);
    const QString department = QString::fromLatin1(kind.department);
    HomepageComponentOptions options;
    options.backgroundColor = kind.background;
    options.icon = kind.icon;
    options.accentColor = kind.accent;
    options.title = labelOf(*type);
    options.type = *type;
    options.index = position;
    options.iconRotation = kind.iconRotation;
    options.canAssign = *type != HomepageComponentType::specialAdvertise;
    options.assignedName = assignedName(*block);
    options.draggable = false;
    options.showcase = false;
    options.showReorderHandle = true;
    options.canDelete = true;
    options.componentTypeID = block->entity.typeID;
    options.sections = &block->sections();
    options.isExpanded = block->isExpanded;
    options.themingStyles = getThemingStylesForDropdown(department);
    options.allThemes = m_departmentStyles;
    options.selectedStyle = convertThemeEntityToThemeModelUsingStyleID(department, block->entity.styleID);
    if (*type == HomepageComponentType::carousel || *type == HomepageComponentType::advertise1h ||
        *type == HomepageComponentType::advertise2v) {
        if (options.selectedStyle)
            block->entity.styleID = options.selectedStyle->styleID;
        else
            block->entity.styleID.reset();
    }
    QPointer<HomePageStructureView> self(this);
    std::weak_ptr<HomepageBlock> weak = block;
    options.onAssign = [self, position](HomepageComponent*) {
        if (self) QCoro::connect(self->assign(position), self.data(), [] {});
    };
    options.onDelete = [self](int at) {
        if (self) QCoro::connect(self->removeAt(at), self.data(), [] {});
    };
    options.selectedStyleCallback = [self, weak](const ThemingModel& model) {
        if (const auto held = weak.lock(); self && held)
            QCoro::connect(self->selectedStyleCallback(held, model), self.data(), [] {});
    };
    options.onReferenceStyleChanged = [self, weak](const SectionPath& path, qint64 styleID) {
        if (const auto held = weak.lock(); self && held)
            QCoro::connect(self->handleReferenceSectionStyleChange(held, path, styleID), self.data(), [] {});
    };
    options.onExpanded = [weak](bool open) {
        if (const auto held = weak.lock()) held->isExpanded = open;
    };
    options.onCopy = [self, weak] {
        if (const auto held = weak.lock(); self && held) self->copyComponentStyle(held);
    };
    if (canPasteInto(block))
        options.onPaste = [self, weak] {
            if (const auto held = weak.lock(); self && held) self->pasteStyleTo(held);
        };
    options.onReorderDropped = [self](int from, QPoint at) {
        if (!self) return;
        QList<QWidget*> rows;
        for (HomepageComponent* card : self->cards())
            rows.append(card);
        self->onReorder(from, dropGap(rows, at));
    };
    auto* card = new HomepageComponent(std::move(options));
    card->setContentsMargins(0, look::blockCardGapY, 0, look::blockCardGapY);
    return card;
}

// ---- the list ----

void HomePageStructureView::setLoadingComponent(bool loading) {
    m_loadingComponent = loading;
    if (m_structure) m_structure->setOverlay(loading);
}

QCoro::Task<> HomePageStructureView::insertComponentAt(HomepageComponentType type, int position) {
    QPointer<HomePageStructureView> self(this);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] { setLoadingComponent(true); });
    Clock::start(*timer, look::insertOverlayDelayMs);
    const auto finish = [self, timer] {
        if (!self) return;
        timer->stop();
        timer->deleteLater();
        self->setLoadingComponent(false);
    };
    try {
        auto block = std::make_shared<HomepageBlock>();
        block->entity.typeID = typeIdOf(type);
        block->entity.isActive = true;
        const QString department = departmentOf(block->entity.typeID);
        std::shared_ptr<HomepageBlock> model;
        for (const auto& existing : m_components)
            if (existing->entity.typeID == block->entity.typeID) model = existing;
        if (model) {
            block->entity.styleID = model->entity.styleID;
            if (model->hasSections()) {
                block->entity.sections = cloneSections(*model->entity.sections);
                if (type == HomepageComponentType::faq)
                    if (ThemingToolModel* faq = findHolderTool(*block, ValueHolder::faq)) {
                        faq->textValueEn = QString();
                        faq->textValueAr = QString();
                    }
                QSet<QString> tables;
                ThemingSyncHelper::collectReferenceTables(*block->entity.sections, tables);
                if (!tables.isEmpty()) co_await fetchTables(tables);
                if (!self) co_return;
            }
        } else if (!department.isEmpty()) {
            co_await fetchDepartmentThemesWithSections(department);
            if (!self) co_return;
            const auto styles = m_departmentSectionStyles.value(department);
            if (!styles.isEmpty()) {
                co_await applySectionsToComponent(block, styles.first());
                if (!self) co_return;
            }
        }
        m_components.insert(std::clamp<qsizetype>(position, 0, m_components.size()), block);
        renumber(m_components);
        finish();
        rebuildList();
    } catch (const std::exception& error) {
        finish();
        if (self) rebuildList();
        session::ErrorReporter::reportZoneError(QStringLiteral("HomepageInsertion"),
                                                QString::fromUtf8(error.what()));
    }
}

void HomePageStructureView::onReorder(int oldIndex, int newIndex) {
    moveBlock(m_components, oldIndex, newIndex);
    rebuildList();
}

void HomePageStructureView::toggleComponents() {
    m_paletteOpen = !m_paletteOpen;
    if (!m_drawer) return;
    auto* box = m_drawer->findChild<QScrollArea*>(QStringLiteral("homepageDrawerBox"));
    if (auto* hint = m_drawer->findChild<QAbstractButton*>(QStringLiteral("homepageDrawerHint")))
        static_cast<PaletteDrawerHint*>(hint)->showState(m_paletteOpen);
    if (box) {
        auto* grow = new QPropertyAnimation(box, "maximumHeight", box);
        grow->setDuration(Animations::duration(look::paletteDrawerMs));
        grow->setEasingCurve(QEasingCurve::InOutCubic);
        grow->setStartValue(box->maximumHeight());
        grow->setEndValue(m_paletteOpen ? int(window()->height() * look::paletteDrawerShare) : 0);
        grow->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

} // namespace velmora::storefront::homepage

#include "moc_homepage_structure_view.cpp"
