#include "features/storefront/theming_navbar.h"
#include "features/media/product_picking.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/clock.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_pickers.h"
#include "features/catalog/product_search.h"
#include "features/storefront/design_tab_bar.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/store/products_sort_model.h"
#include "navigation/editor_page.h"
#include "ui/alert_dialogs.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/color_picker.h"
#include "ui/colour_swatch.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/page_access.h"
#include "ui/soft_shadow.h"
#include "ui/tab_strip.h"
#include "ui/theming_question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>

namespace velmora::storefront {

namespace theming_navbar {

constexpr auto kDragMime = "application/x-velmora-navbar-element";

struct TypeMeta {
    QColor color;
    IconGlyph icon;
    QString label;
};

TypeMeta typeMeta(std::optional<qint64> typeID) {
    const S s = S::current();
    switch (typeID.value_or(0)) {
    case 1:
        return {look::navbarKindBlank, solidIcon(0xF02B), s.NAVBARELEMENTSVIEW_blank()};
    case 2:
        return {look::navbarKindProducts, solidIcon(0xF1B2), s.NAVBARELEMENTSVIEW_products()};
    case 3:
        return {look::navbarKindClassification, solidIcon(0xF0E8), s.NAVBARELEMENTSVIEW_classification()};
    case 4:
        return {look::navbarKindLink, solidIcon(0xF0C1), s.NAVBARELEMENTSVIEW_link()};
    case 5:
        return {look::navbarKindAllProducts, solidIcon(0xF54E), s.ADDEDITNAVBARELEMENTS_allProducts()};
    case 6:
        return {look::navbarKindHome, solidIcon(0xF015), s.NAVBARELEMENTSVIEW_home()};
    case 7:
        return {look::navbarKindAllClassifications, solidIcon(0xF009),
                s.NAVBARELEMENTSVIEW_allClassifications()};
    case 8:
        return {look::navbarKindContact, solidIcon(0xF590), s.NAVBARELEMENTSVIEW_contactUs()};
    case 9:
        return {look::navbarKindRatings, regularIcon(0xF005), s.TABS_ratingsPage()};
    default:
        return {look::navbarKindUnknown, solidIcon(0xF059), QStringLiteral("—")};
    }
}

TypeMeta typeMetaForRow(const NavbarElementEntity& element) {
    if (element.subElements && !element.subElements->isEmpty())
        return {look::navbarKindDropdown, regularIcon(0xF07B), S::current().NAVBARELEMENTSVIEW_dropdown()};
    return typeMeta(element.typeID);
}

QString shownName(const NavbarElementEntity& element) {
    const bool english = SessionFacts::currentLocale() == QLatin1String("en");
    const QString first = (english ? element.nameEn : element.nameAr).value_or(QString()).trimmed();
    const QString second = (english ? element.nameAr : element.nameEn).value_or(QString()).trimmed();
    if (!first.isEmpty()) return first;
    return second.isEmpty() ? QStringLiteral("—") : second;
}

// The words beside a field's button or swatch that say what it sets, a little bolder than the form's text.
QLabel* fieldCaption(const QString& text, const QString& name) {
    auto* caption = new QLabel(text);
    caption->setObjectName(name);
    QFont font = caption->font();
    font.setPixelSize(look::navbarCaptionSize);
    font.setWeight(QFont::DemiBold);
    caption->setFont(font);
    return caption;
}

// What a drag carries under the pointer: a white card with the element's type icon and name, not a copy
// of its whole row.
QPixmap dragPicture(const NavbarElementEntity& element, qreal ratio) {
    const TypeMeta meta = typeMetaForRow(element);
    QFont font = QApplication::font();
    font.setPixelSize(look::navbarDragTextSize);
    font.setWeight(QFont::Medium);
    const QFontMetrics metrics(font);
    const int shadow = look::navbarDragShadowBlur;
    const int padX = look::navbarDragPadX;
    const int iconSide = look::navbarDragIconSize;
    const int gap = look::navbarDragIconGap;
    const int most = look::navbarDragImageWidth - 2 * shadow;
    const QString name =
        elidedToFit(metrics, shownName(element), Qt::ElideRight, most - 2 * padX - iconSide - gap);
    const int cardWidth = std::min(most, padX + iconSide + gap + metrics.horizontalAdvance(name) + padX);
    const int cardHeight = std::max(iconSide, metrics.height()) + 2 * look::navbarDragPadY;
    QPixmap picture(QSize(cardWidth + 2 * shadow, cardHeight + 2 * shadow) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(look::navbarDragOpacity);
    const QRectF card(shadow, shadow - 2, cardWidth, cardHeight);
    paintSoftShadow(p, card, look::navbarDragRadius, look::navbarDragShadow, look::navbarDragShadowBlur,
                    {0, 2});
    p.setPen(QPen(AppTheme::palette().color1, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), look::navbarDragRadius, look::navbarDragRadius);
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const qreal iconX = rtl ? card.right() - padX - iconSide : card.left() + padX;
    p.drawPixmap(QPointF(iconX, card.center().y() - iconSide / 2.0),
                 iconPixmap(meta.icon, iconSide, meta.color));
    p.setFont(font);
    p.setPen(look::navbarDragText);
    const qreal textWidth = card.width() - 2 * padX - iconSide - gap;
    const qreal textX = rtl ? card.left() + padX : iconX + iconSide + gap;
    p.drawText(QRectF(textX, card.top(), textWidth, card.height()),
               Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), name);
    return picture;
}

QToolButton* iconButton(IconGlyph icon, const QString& tip, QWidget* parent = nullptr) {
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPixmap(icon, 18, look::greyText)));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

api::StorefrontEndpoints& calls() {
    return api::APICaller::instance().storefront();
}

// The icon of a product order, by the name the order gives it.
IconGlyph sortIcon(const QString& name) {
    if (name == u"shop") return solidIcon(0xF54F);
    if (name == u"arrow-down") return solidIcon(0xF063);
    if (name == u"arrow-up") return solidIcon(0xF062);
    if (name == u"new-badge") return solidIcon(0xF0A3);
    if (name == u"fire") return solidIcon(0xF06D);
    return solidIcon(0xF0DC);
}

// The chevron of a row: down while the form is closed, turned half a turn while it is open.
class NavbarChevron final : public QWidget {
public:
    explicit NavbarChevron(bool up, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_angle(up ? 180 : 0) {
        setObjectName(QStringLiteral("navbarChevron"));
        setFixedSize(22, 22);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] qreal angle() const { return m_angle; }
    void turnTo(bool up) {
        auto* turn = new QVariantAnimation(this);
        turn->setDuration(Animations::duration(look::navbarChevronMs));
        turn->setStartValue(m_angle);
        turn->setEndValue(up ? 180.0 : 0.0);
        connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_angle = value.toReal();
            update();
        });
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap glyph = iconPixmap(icons::chevronDown, 16, look::navbarHandle);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_angle);
        const QSizeF size = glyph.deviceIndependentSize();
        p.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), glyph);
    }

private:
    qreal m_angle;
};

// Grows or shrinks a form's height in the form's time, then lets it be as tall as it wants.
void animateHeight(QWidget* box, int from, int to, std::function<void()> done = {}) {
    auto* grow = new QVariantAnimation(box);
    grow->setDuration(Animations::duration(look::navbarFormMs));
    grow->setEasingCurve(QEasingCurve::InOutCubic);
    grow->setStartValue(from);
    grow->setEndValue(to);
    box->setMaximumHeight(from);
    QObject::connect(grow, &QVariantAnimation::valueChanged, box,
                     [box](const QVariant& value) { box->setMaximumHeight(value.toInt()); });
    QObject::connect(grow, &QVariantAnimation::finished, box, [box, to, done] {
        if (to > 0) box->setMaximumHeight(QWIDGETSIZE_MAX);
        if (done) done();
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

// The header line of a row: a click opens or closes its form, a long press drags it, and another
// element may be dropped on it (it then becomes this one's last child).
// Tinted while an element is held over it.
PanelStyle rowHeaderStyle(bool dropping) {
    return {.fill = dropping ? look::navbarDropTint : QColor(Qt::transparent),
            .border = QColor(),
            .radius = look::navbarRowHeaderRadius,
            .padding = 0,
            .gap = 0};
}

class RowHeader final : public Panel {
public:
    RowHeader(NavbarTree* tree, qint64 id, std::function<void()> onTap, std::function<void()> changed,
              bool readOnly, std::function<void(bool)> dragging)
        : Panel(rowHeaderStyle(false))
        , m_tree(tree)
        , m_id(id)
        , m_onTap(std::move(onTap))
        , m_changed(std::move(changed))
        , m_readOnly(readOnly)
        , m_dragging(std::move(dragging)) {
        setObjectName(QStringLiteral("navbarRowHeader"));
        setProperty("elementID", id);
        setAcceptDrops(!readOnly);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_pressedAt = Clock::nowMs();
        m_pressPos = event->position().toPoint();
        m_dragged = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_readOnly || m_dragged || !(event->buttons() & Qt::LeftButton)) return;
        if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // A drag starts after a long press only, so that a quick stroke still scrolls the page.
        if (Clock::nowMs() - m_pressedAt < look::navbarLongPressMs) return;
        m_dragged = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setData(QLatin1String(kDragMime), QByteArray::number(m_id));
        drag->setMimeData(data);
        if (const NavbarElementEntity* element = m_tree->findByID(m_id)) {
            const QPixmap picture = dragPicture(*element, devicePixelRatioF());
            drag->setPixmap(picture);
            drag->setHotSpot(QPoint(int(picture.deviceIndependentSize().width() / 2), 12));
        }
        // The dragged header stays in its place, faint, until the drop.
        auto* faint = new QGraphicsOpacityEffect(this);
        faint->setOpacity(look::navbarDraggedOpacity);
        setGraphicsEffect(faint);
        // The tree is drawn again only once the drag is over: this header lives until then.
        m_dragging(true);
        drag->exec(Qt::MoveAction);
        setGraphicsEffect(nullptr);
        m_dragging(false);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_dragged && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (accepts(event->mimeData())) {
            event->acceptProposedAction();
            setStyle(rowHeaderStyle(true));
        }
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { setStyle(rowHeaderStyle(false)); }
    void dropEvent(QDropEvent* event) override {
        setStyle(rowHeaderStyle(false));
        const qint64 moved = event->mimeData()->data(QLatin1String(kDragMime)).toLongLong();
        if (m_tree->dropOnRow(moved, m_id)) {
            event->acceptProposedAction();
            m_changed();
        }
    }

private:
    bool accepts(const QMimeData* data) const {
        if (!data->hasFormat(QLatin1String(kDragMime))) return false;
        return m_tree->acceptsOnRow(data->data(QLatin1String(kDragMime)).toLongLong(), m_id);
    }

    NavbarTree* m_tree;
    qint64 m_id;
    std::function<void()> m_onTap;
    std::function<void()> m_changed;
    bool m_readOnly;
    std::function<void(bool)> m_dragging;
    qint64 m_pressedAt = 0;
    QPoint m_pressPos;
    bool m_dragged = false;
};

// A gap between two rows (or under the tree: the root zone) that takes a dropped element.
class DropGap final : public QWidget {
public:
    DropGap(NavbarTree* tree, std::optional<std::optional<qint64>> parent, qsizetype index,
            std::function<void()> changed)
        : m_tree(tree)
        , m_parent(parent)
        , m_index(index)
        , m_changed(std::move(changed)) {
        setObjectName(parent ? QStringLiteral("navbarGap") : QStringLiteral("navbarRootZone"));
        setAcceptDrops(true);
        setFixedHeight(parent ? look::navbarGapHeight : look::navbarRootZoneHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_hovered) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::palette().color1, 1));
        p.setBrush(look::navbarDropTint);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        const QMimeData* data = event->mimeData();
        if (!data->hasFormat(QLatin1String(kDragMime))) return;
        const qint64 moved = data->data(QLatin1String(kDragMime)).toLongLong();
        if (m_parent && !m_tree->acceptsInGap(moved, *m_parent)) return;
        event->acceptProposedAction();
        m_hovered = true;
        setFixedHeight(m_parent ? look::navbarGapHoverHeight : look::navbarRootZoneHoverHeight);
        update();
    }
    void dragLeaveEvent(QDragLeaveEvent*) override {
        m_hovered = false;
        setFixedHeight(m_parent ? look::navbarGapHeight : look::navbarRootZoneHeight);
        update();
    }
    void dropEvent(QDropEvent* event) override {
        const qint64 moved = event->mimeData()->data(QLatin1String(kDragMime)).toLongLong();
        const bool done = m_parent ? m_tree->dropInGap(moved, *m_parent, m_index) : m_tree->dropAtRoot(moved);
        if (done) {
            event->acceptProposedAction();
            m_changed();
        }
    }

private:
    NavbarTree* m_tree;
    std::optional<std::optional<qint64>> m_parent; // none: the root zone
    qsizetype m_index;
    std::function<void()> m_changed;
    bool m_hovered = false;
};

// The list of a nested level: a red line along its start edge beside its rows.
class LevelLine final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const qreal x = layoutDirection() == Qt::RightToLeft ? width() - 1 : 0;
        p.fillRect(QRectF(x, 0, 1, height() - look::navbarLastRowTrim), look::navbarConnector);
    }
};

// The product chips: as high as their lines need at the row's width.
class ChipFlow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int needed = layout() ? layout()->heightForWidth(width()) : 0;
        if (needed > 0 && needed != minimumHeight()) setMinimumHeight(needed);
    }
};

} // namespace theming_navbar

using namespace theming_navbar;

// ---- ThemingNavbarElements

ThemingNavbarElements::ThemingNavbarElements(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("themingNavbarElements"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
    QCoro::connect(loadTree(), this, [] {});
}

Json navbarTreeEntries(const NavbarTree& tree) {
    Json elements = Json::array();
    for (const NavbarElementEntity& element : tree.flattened())
        elements.push_back(element.toJson());
    Json deleted = Json::array();
    for (const qint64 id : tree.deletedIDs)
        deleted.push_back(id);
    return Json{{"elements", std::move(elements)}, {"deleted", std::move(deleted)}};
}

QCoro::Task<> ThemingNavbarElements::loadTree() {
    QPointer<ThemingNavbarElements> self(this);
    const int number = ++m_loads;
    const auto answer = co_await calls().getNavbarElements();
    if (!self || number != m_loads) co_return;
    m_answered = true;
    m_badLink.reset();
    m_tree.reload(answer.entity() ? *answer.entity() : QList<NavbarElementEntity>{});
    redraw();
    emit treeLoaded();
}

QCoro::Task<> ThemingNavbarElements::submit() {
    QPointer<ThemingNavbarElements> self(this);
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const S s = S::current();
    if (const auto missing =
            m_tree.firstMissingName(StoreLanguages::hasEnglish(), StoreLanguages::hasArabic())) {
        m_tree.expandedIDs.insert(missing->id);
        redraw();
        toastErrorShow(missing->english ? s.ADDEDITNAVBARELEMENTS_pleaseFillEnglishNavigationElementName()
                                        : s.ADDEDITNAVBARELEMENTS_pleaseFillArabicNavigationElementName());
        co_return;
    }
    // A link is published in the store's menu: a script or data address never goes out.
    if (const auto unsafe = m_tree.firstUnsafeLink()) {
        m_badLink = unsafe;
        m_tree.expandedIDs.insert(*unsafe);
        redraw();
        toastErrorShow(s.SITELOOK_badLink());
        co_return;
    }
    m_badLink.reset();
    bool saved = false;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await calls().updateMerchantNavbarElements(m_tree.deletedIDs, m_tree.flattened());
        if (!self) co_return;
        saved = !answer.failed();
    }
    if (!saved) co_return; // the call has said why; the tree and its changes stay
    toastSuccessShow(s.Theming_updatedSuccessfully());
    co_await loadTree();
}

void ThemingNavbarElements::redraw() {
    if (m_dragging) {
        m_redrawAfterDrag = true;
        return;
    }
    // The new drawing keeps the place the merchant had scrolled to.
    int scrolled = 0;
    if (m_content) {
        scrolled = static_cast<QScrollArea*>(m_content)->verticalScrollBar()->value();
        m_content->hide();
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_chevrons.clear();
    m_forms.clear();
    auto* scroll = transparentScroll(nullptr, this);
    scroll->setObjectName(QStringLiteral("navbarElementsScroll"));
    m_content = scroll;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 5, 0, 30);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    const S s = S::current();
    if (!m_answered) {
        auto* ring = new ProgressRing(&DashboardPalette::color1, 3);
        ring->setFixedSize(look::themeLoadingRingSize, look::themeLoadingRingSize);
        column->addWidget(ring, 0, Qt::AlignCenter);
    } else {
        auto* heading = new QWidget;
        auto* headingRow = new QHBoxLayout(heading);
        headingRow->setContentsMargins(12, 0, 12, 0);
        headingRow->addWidget(new IconView(solidIcon(0xF03C), 18, look::greyText));
        headingRow->addSpacing(8);
        auto* title = new QLabel(s.NAVBARELEMENTSVIEW_navigationList());
        title->setObjectName(QStringLiteral("navbarElementsTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        headingRow->addWidget(title);
        headingRow->addSpacing(10);
        auto* help = new QLabel(s.NAVBARELEMENTSVIEW_NavigationDescription());
        help->setWordWrap(true);
        headingRow->addWidget(new WidgetTooltip(help, s.NAVBARELEMENTSVIEW_navigationList(), {}));
        headingRow->addStretch(1);
        column->addWidget(heading);
        column->addSpacing(5);
        if (m_tree.roots().isEmpty()) {
            auto* empty = new QLabel(s.NAVBARELEMENTSVIEW_youDontHaveNavigationListYetPleaseCreateOneFrom());
            empty->setObjectName(QStringLiteral("navbarElementsEmpty"));
            empty->setWordWrap(true);
            empty->setContentsMargins(12, 0, 12, 0);
            column->addWidget(empty);
        } else {
            auto* nodes = buildNodes(m_tree.roots(), 0, std::nullopt);
            nodes->setContentsMargins(12, 0, 12, 0);
            column->addWidget(nodes);
        }
        QPointer<ThemingNavbarElements> self(this);
        const auto changed = [self] {
            if (self)
                QTimer::singleShot(0, self.data(), [self] {
                    if (self) self->redraw();
                });
        };
        column->addWidget(new DropGap(&m_tree, std::nullopt, 0, changed));
        column->addSpacing(12);
        auto* add = new QPushButton(QIcon(iconPixmap(solidIcon(0xF055), 22, AppTheme::palette().color1)),
                                    s.NAVBARELEMENTSVIEW_addNavbarElement());
        add->setObjectName(QStringLiteral("addNavbarElement"));
        add->setCursor(Qt::PointingHandCursor);
        QColor fill = AppTheme::palette().color1;
        fill.setAlphaF(look::navbarAddFillAlpha);
        QColor edge = AppTheme::palette().color1;
        edge.setAlphaF(look::navbarAddEdgeAlpha);
        ButtonLook addLook = outlinedButtonLook(AppTheme::palette().color1, edge);
        addLook.fill = fill;
        addLook.borderWidth = look::navbarAddBorderWidth;
        addLook.radius = look::navbarAddRadius;
        addLook.paddingX = addLook.paddingY = look::navbarAddPadding;
        addLook.font = look::navbarAddFont();
        applyButtonLook(add, addLook);
        add->setEnabled(!PageAccess::currentPageIsReadOnly());
        connect(add, &QPushButton::clicked, this, [this] {
            (void)m_tree.addRoot();
            QTimer::singleShot(0, this, [this] { redraw(); });
        });
        auto* addRow = new QHBoxLayout;
        addRow->setContentsMargins(12, 0, 12, 0);
        addRow->addWidget(add);
        column->addLayout(addRow);
    }
    // A short list leaves the page's room under it: an open form keeps the height of its fields (the
    // type list would take the room otherwise, a lone element's form stretched over the page).
    column->addStretch(1);
    scroll->setWidget(page);
    page->setAutoFillBackground(false);
    m_layout->addWidget(scroll);
    m_opening.reset();
    if (scrolled > 0) {
        QPointer<QScrollArea> alive(scroll);
        QTimer::singleShot(0, scroll, [alive, scrolled] {
            if (alive) alive->verticalScrollBar()->setValue(scrolled);
        });
    }
}

QWidget* ThemingNavbarElements::buildGap(std::optional<qint64> parent, qsizetype index) {
    QPointer<ThemingNavbarElements> self(this);
    return new DropGap(&m_tree, std::optional<std::optional<qint64>>(parent), index, [self] {
        if (self)
            QTimer::singleShot(0, self.data(), [self] {
                if (self) self->redraw();
            });
    });
}

QWidget* ThemingNavbarElements::buildNodes(QList<NavbarElementEntity>& list, int depth,
                                           std::optional<qint64> parent) {
    auto* level = depth > 0 ? new LevelLine : new QWidget;
    level->setObjectName(QStringLiteral("navbarLevel%1").arg(depth));
    auto* column = new QVBoxLayout(level);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    const int indent = depth > 0 ? look::navbarLevelIndent : 0;
    column->setContentsMargins(rightToLeft ? 0 : indent, 0, rightToLeft ? indent : 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < list.size(); ++i) {
        column->addWidget(buildGap(parent, i));
        column->addWidget(buildRow(list[i], depth));
        if (list[i].subElements && !list[i].subElements->isEmpty())
            column->addWidget(buildNodes(*list[i].subElements, depth + 1, list[i].id));
    }
    column->addWidget(buildGap(parent, list.size()));
    return level;
}

QWidget* ThemingNavbarElements::buildRow(NavbarElementEntity& element, int depth) {
    const qint64 id = element.id.value_or(0);
    const bool expanded = m_tree.expandedIDs.contains(id);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    const TypeMeta meta = typeMetaForRow(element);
    const S s = S::current();
    QPointer<ThemingNavbarElements> self(this);
    const auto later = [self] {
        if (self)
            QTimer::singleShot(0, self.data(), [self] {
                if (self) self->redraw();
            });
    };

    // An open element stands in a bordered box with its form.
    QWidget* row = expanded ? new Panel({.fill = look::windowBackground,
                                         .border = look::iconRowOutline,
                                         .radius = look::navbarOpenRowRadius})
                            : new QWidget;
    row->setObjectName(QStringLiteral("navbarRow"));
    if (expanded)
        row->setContentsMargins(look::navbarOpenRowLine, look::navbarOpenRowLine, look::navbarOpenRowLine,
                                look::navbarOpenRowLine);
    row->setProperty("elementID", id);
    auto* rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);

    auto* header = new RowHeader(
        &m_tree, id, [this, id] { toggleForm(id); }, later, readOnly,
        [self](bool on) {
            if (!self) return;
            self->m_dragging = on;
            if (!on && self->m_redrawAfterDrag) {
                self->m_redrawAfterDrag = false;
                QTimer::singleShot(0, self.data(), [self] {
                    if (self) self->redraw();
                });
            }
        });
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(0);
    auto* handle = new IconView(solidIcon(0xF58E), 16, look::navbarHandle);
    handle->setCursor(Qt::OpenHandCursor);
    line->addWidget(handle);
    line->addSpacing(4);
    line->addWidget(new IconView(meta.icon, 20, meta.color));
    line->addSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(0);
    if (element.color && QColor::isValidColorName(element.color->left(7))) {
        auto* dot = new ColourSwatch(QColor(element.color->left(7)), {.side = look::navbarColourDot,
                                                                      .radius = look::navbarColourDotRadius,
                                                                      .border = look::navbarColourDotEdge,
                                                                      .borderWidth = 0.5});
        dot->setObjectName(QStringLiteral("navbarColourDot"));
        dot->setFocusPolicy(Qt::NoFocus);
        dot->setAttribute(Qt::WA_TransparentForMouseEvents); // the header's click
        nameRow->addWidget(dot);
        nameRow->addSpacing(5);
    }
    auto* name = new QLabel(shownName(element));
    name->setObjectName(QStringLiteral("navbarRowName"));
    QFont nameFont = name->font();
    nameFont.setPixelSize(13);
    nameFont.setWeight(QFont::Medium);
    name->setFont(nameFont);
    nameRow->addWidget(name, 1);
    texts->addLayout(nameRow);
    auto* kind = new QLabel(meta.label);
    kind->setObjectName(QStringLiteral("navbarRowType"));
    kind->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(look::css(look::greyText)));
    texts->addWidget(kind);
    line->addLayout(texts, 1);
    if (depth < NavbarTree::kMaxLevel) {
        auto* addChild = iconButton(solidIcon(0xF067), s.NAVBARELEMENTSVIEW_createSubElement());
        addChild->setObjectName(QStringLiteral("navbarAddChild"));
        addChild->setEnabled(!readOnly);
        connect(addChild, &QToolButton::clicked, this, [this, id, later] {
            (void)m_tree.addChild(id);
            later();
        });
        line->addWidget(addChild);
    }
    auto* more = iconButton(solidIcon(0xF141), {});
    more->setObjectName(QStringLiteral("navbarMore"));
    more->setEnabled(!readOnly);
    // A menu of one showing, under the button and towards the page: no arrow beside the dots, and the
    // chosen entry runs once the menu has gone.
    connect(more, &QToolButton::clicked, this, [this, more, id, later] {
        const S t = S::current();
        auto* menu = new QMenu(this);
        QAction* duplicate =
            menu->addAction(QIcon(iconPixmap(regularIcon(0xF0C5), 18, look::accentRed)), t.duplicate());
        duplicate->setObjectName(QStringLiteral("navbarDuplicate"));
        connect(duplicate, &QAction::triggered, this, [this, id, later] {
            (void)m_tree.duplicate(id);
            later();
        });
        QAction* remove =
            menu->addAction(QIcon(iconPixmap(solidIcon(0xF1F8), 18, look::accentRed)), t.delete_());
        remove->setObjectName(QStringLiteral("navbarDelete"));
        connect(remove, &QAction::triggered, this, [this, id] { confirmDelete(id); });
        popUpMenuUnder(menu, more);
    });
    line->addWidget(more);
    line->addSpacing(isLandscape(this) ? 4 : 1);
    const bool opening = m_opening == id;
    auto* chevron = new NavbarChevron(expanded && !opening);
    m_chevrons.insert(id, chevron);
    line->addWidget(chevron);
    rowColumn->addWidget(header);
    if (expanded) {
        QWidget* form = buildForm(element);
        form->setEnabled(!readOnly);
        rowColumn->addWidget(form);
        m_forms.insert(id, form);
        if (opening) {
            chevron->turnTo(true);
            QPointer<QWidget> box(form);
            QTimer::singleShot(0, form, [box] {
                if (box) animateHeight(box, 0, box->sizeHint().height());
            });
            form->setMaximumHeight(0);
        }
    }
    return row;
}

void ThemingNavbarElements::toggleForm(qint64 id) {
    const bool open = !m_tree.expandedIDs.contains(id);
    if (open) {
        m_tree.expandedIDs.insert(id);
        m_opening = id; // the next drawing turns its chevron and grows its form
        QTimer::singleShot(0, this, [this] { redraw(); });
        return;
    }
    m_tree.expandedIDs.remove(id);
    if (auto* chevron = static_cast<NavbarChevron*>(m_chevrons.value(id).data())) chevron->turnTo(false);
    QWidget* form = m_forms.value(id);
    if (!form) {
        QTimer::singleShot(0, this, [this] { redraw(); });
        return;
    }
    QPointer<ThemingNavbarElements> self(this);
    animateHeight(form, form->height(), 0, [self] {
        if (self)
            QTimer::singleShot(0, self.data(), [self] {
                if (self) self->redraw();
            });
    });
}

void ThemingNavbarElements::confirmDelete(qint64 id) {
    const NavbarElementEntity* element = m_tree.findByID(id);
    if (!element || PageAccess::currentPageIsReadOnly()) return;
    const S s = S::current();
    QString message = s.NAVBARELEMENTSVIEW_areYouSureYouWantToDeleteThisElement();
    if (element->subElements && !element->subElements->isEmpty())
        message += QStringLiteral(" (and all its sub-items)");
    QPointer<ThemingNavbarElements> self(this);
    themingQuestion(this, solidIcon(0xF03C), message, s.NAVBARELEMENTSVIEW_element(), [self, id] {
        if (!self) return;
        self->m_tree.remove(id);
        QTimer::singleShot(0, self.data(), [self] {
            if (self) self->redraw();
        });
    });
}

QWidget* ThemingNavbarElements::buildForm(NavbarElementEntity& element) {
    const qint64 id = element.id.value_or(0);
    const S s = S::current();
    QPointer<ThemingNavbarElements> self(this);
    const auto later = [self] {
        if (self)
            QTimer::singleShot(0, self.data(), [self] {
                if (self) self->redraw();
            });
    };
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("navbarForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(18, 2, 18, 14);
    column->setSpacing(0);

    // The names, in the interface's order, side by side on a wide window.
    auto* names = new QBoxLayout(isLandscape(this) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    names->setSpacing(8);
    const auto nameField = [&](bool english) {
        // Titled, not only hinted: a filled box still says which language it holds.
        CustomTextField::Options options =
            outlinedField(english ? s.ADDEDITNAVBARELEMENTS_navigationEnglishTitle()
                                  : s.ADDEDITNAVBARELEMENTS_navigationArabicTitle());
        options.textDirection = english ? Qt::LeftToRight : Qt::RightToLeft;
        options.text = (english ? element.nameEn : element.nameAr).value_or(QString());
        auto* field = new CustomTextField(std::move(options));
        field->setObjectName(english ? QStringLiteral("navbarNameEn") : QStringLiteral("navbarNameAr"));
        connect(field->input(), &QLineEdit::textEdited, this, [this, id, english](const QString& text) {
            if (NavbarElementEntity* e = m_tree.findByID(id)) (english ? e->nameEn : e->nameAr) = text;
        });
        return field;
    };
    for (PairInput input : localizedFieldOrder())
        names->addWidget(nameField(input == PairInput::English), 1);
    column->addLayout(names);
    column->addSpacing(4);

    if (element.subElements && !element.subElements->isEmpty()) {
        auto* hint = new QLabel(s.NAVBARELEMENTSVIEW_dropdownHint());
        hint->setObjectName(QStringLiteral("navbarDropdownHint"));
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::navbarHintText)));
        auto* hintBox = new Panel({.fill = look::navbarHintFill,
                                   .border = QColor(),
                                   .radius = look::navbarRowHeaderRadius,
                                   .padding = 0,
                                   .gap = 0});
        auto* hintLine = new QVBoxLayout(hintBox);
        hintLine->setContentsMargins(look::navbarHintPaddingX, look::navbarHintPaddingY,
                                     look::navbarHintPaddingX, look::navbarHintPaddingY);
        hintLine->addWidget(hint);
        column->addWidget(hintBox);
    } else {
        // The box shows the chosen type under its caption.
        auto* typeList = new WizardDropdown(s.ADDEDITNAVBARELEMENTS_selectElementType(), false);
        typeList->setObjectName(QStringLiteral("navbarTypeList"));
        typeList->setOutlined(); // as the name fields over it
        QList<DropdownItem> types;
        for (qint64 type = 1; type <= 9; ++type) {
            const TypeMeta meta = typeMeta(type);
            types.append({.text = meta.label, .icon = QIcon(iconPixmap(meta.icon, 18, look::greyText))});
        }
        typeList->setItems(types);
        const qint64 chosenType = element.typeID.value_or(0);
        typeList->setSelectedIndex(chosenType >= 1 && chosenType <= 9 ? int(chosenType - 1) : -1);
        connect(typeList, &WizardDropdown::picked, this, [this, id, later](int index) {
            if (index < 0) return;
            m_tree.setType(id, index + 1);
            later();
        });
        column->addWidget(typeList);
        column->addSpacing(6);
        if (QWidget* field = buildTypeField(element)) column->addWidget(field);
    }

    // The colour, and its way back to the store's own. An element without a readable colour shows a
    // clear swatch and opens the dialog on red.
    auto* colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(0, 8, 0, 0);
    colorRow->setSpacing(0);
    const bool hasColor = element.color && HexColor::fromHexNullable(*element.color).has_value();
    auto* picker = new CustomColorPicker(
        hasColor ? element.color : std::optional<QString>(QStringLiteral("#00000000")),
        hasColor ? QColor::fromRgba(*HexColor::fromHexNullable(*element.color)) : QColor(Qt::red),
        [this, id, later](const QColor& color) {
            if (NavbarElementEntity* e = m_tree.findByID(id)) e->color = HexColor::toHex(color.rgba());
            later();
        },
        QString(),
        {.size = look::navbarSwatchSize, .padding = 2, .circleEdgeBorderColor = look::navbarSwatchRim});
    picker->setObjectName(QStringLiteral("navbarColor"));
    picker->setAccessibleName(s.ADDEDITNAVBARELEMENTS_color());
    colorRow->addWidget(picker);
    colorRow->addSpacing(8);
    colorRow->addWidget(fieldCaption(s.ADDEDITNAVBARELEMENTS_color(), QStringLiteral("navbarColorCaption")));
    colorRow->addSpacing(8);
    if (hasColor) {
        auto* reset = new QToolButton;
        reset->setObjectName(QStringLiteral("navbarColorReset"));
        reset->setIcon(QIcon(iconPixmap(solidIcon(0xF2EA), 16, look::greyText)));
        reset->setIconSize(QSize(20, 20));
        reset->setAutoRaise(true);
        reset->setCursor(Qt::PointingHandCursor);
        reset->setToolTip(s.ADDEDITNAVBARELEMENTS_resetColor());
        reset->setAccessibleName(s.ADDEDITNAVBARELEMENTS_resetColor());
        connect(reset, &QToolButton::clicked, this, [this, id, later] {
            if (NavbarElementEntity* e = m_tree.findByID(id)) e->color.reset();
            later();
        });
        colorRow->addWidget(reset);
    }
    colorRow->addStretch(1);
    column->addLayout(colorRow);
    return form;
}

QWidget* ThemingNavbarElements::buildTypeField(NavbarElementEntity& element) {
    const qint64 id = element.id.value_or(0);
    const S s = S::current();
    QPointer<ThemingNavbarElements> self(this);
    const auto later = [self] {
        if (self)
            QTimer::singleShot(0, self.data(), [self] {
                if (self) self->redraw();
            });
    };
    switch (element.typeID.value_or(0)) {
    case 2: {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* assign = new ActionButton(
            &DashboardPalette::color1, solidIcon(0xF1B2),
            [this, id] { QCoro::connect(pickProductsFor(id), this, [] {}); },
            {.title = s.ADDEDITNAVBARELEMENTS_assignProductsToNavigationElement(), .requiresEdit = true});
        assign->setObjectName(QStringLiteral("navbarAssignProducts"));
        auto* assignRow = new QHBoxLayout;
        assignRow->setSpacing(8);
        assignRow->addWidget(assign);
        // A product found by name joins the list; the field starts empty again once the list changes.
        const qsizetype count = element.products.value_or(QList<ProductEntity>{}).size();
        auto* search = new catalog::CustomProductSearch(
            {.onSelected =
                 [this, id, later](const std::optional<ProductEntity>& product) {
                     NavbarElementEntity* e = m_tree.findByID(id);
                     if (!product || !e) return;
                     QList<ProductEntity> products = e->products.value_or(QList<ProductEntity>{});
                     if (std::any_of(products.cbegin(), products.cend(),
                                     [&](const ProductEntity& p) { return p.id == product->id; })) {
                         toastInfoShow(S::current().ADDEDITNAVBARELEMENTS_productAlreadyAdded());
                         return;
                     }
                     products.append(*product);
                     e->products = products;
                     e->productsIDs = QList<qint64>{};
                     for (const ProductEntity& p : products)
                         if (p.id) e->productsIDs->append(*p.id);
                     later();
                 },
             .margin = QMargins(5, 0, 5, 0),
             .height = 44});
        search->setObjectName(QStringLiteral("navbar_product_search_%1_%2").arg(id).arg(count));
        assignRow->addWidget(search, 1);
        column->addLayout(assignRow);
        column->addSpacing(6);
        auto* chips = new ChipFlow;
        auto* wrap = new WrapLayout(chips, 6, 6);
        for (const ProductEntity& product : element.products.value_or(QList<ProductEntity>{})) {
            QString label = StoreLanguages::joined(product.productNameEn, product.productNameAr);
            if (label.isEmpty()) label = QStringLiteral("—");
            auto* chip = new QPushButton(label + QStringLiteral("  ×"));
            chip->setObjectName(QStringLiteral("navbarProductChip"));
            applyButtonLook(chip, {.fill = look::navbarProductChipFill,
                                   .radius = look::navbarProductChipRadius,
                                   .paddingX = look::navbarProductChipPaddingX,
                                   .paddingY = look::navbarProductChipPaddingY,
                                   .font = look::navbarProductChipFont()});
            const std::optional<qint64> productID = product.id;
            connect(chip, &QPushButton::clicked, this, [this, id, productID, later] {
                NavbarElementEntity* e = m_tree.findByID(id);
                if (!e || !e->products) return;
                e->products->removeIf([&](const ProductEntity& p) { return p.id == productID; });
                e->productsIDs = QList<qint64>{};
                for (const ProductEntity& p : *e->products)
                    if (p.id) e->productsIDs->append(*p.id);
                later();
            });
            wrap->addWidget(chip);
        }
        column->addWidget(chips);
        return box;
    }
    case 3: {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const QString title = element.classification ? s.ADDEDITNAVBARELEMENTS_changeClassification()
                                                     : s.ADDEDITNAVBARELEMENTS_assignClassification();
        const int depth = m_tree.depthForParent(element.parentNavbarID);
        auto* assign = new ActionButton(
            &DashboardPalette::color1, solidIcon(0xF0E8),
            [this, id, depth] { QCoro::connect(pickClassifications(id, depth), this, [] {}); },
            {.title = title, .requiresEdit = true});
        assign->setObjectName(QStringLiteral("navbarAssignClassification"));
        line->addWidget(assign);
        line->addSpacing(8);
        line->addWidget(fieldCaption(title, QStringLiteral("navbarClassificationCaption")));
        line->addSpacing(12);
        if (element.classification) {
            auto* name = new QLabel(StoreLanguages::joined(element.classification->classificationNameEn,
                                                           element.classification->classificationNameAr,
                                                           QStringLiteral(" / ")));
            name->setObjectName(QStringLiteral("navbarClassificationName"));
            line->addWidget(name, 1);
        } else {
            line->addStretch(1);
        }
        return row;
    }
    case 4: {
        CustomTextField::Options options = outlinedField({}, s.ADDEDITNAVBARELEMENTS_link());
        options.textDirection = Qt::LeftToRight;
        options.text = element.link.value_or(QString());
        auto* field = new CustomTextField(std::move(options));
        field->setObjectName(QStringLiteral("navbarLink"));
        field->setError(m_badLink == id);
        connect(field->input(), &QLineEdit::textEdited, this, [this, id](const QString& text) {
            if (NavbarElementEntity* e = m_tree.findByID(id)) e->link = text;
        });
        return field;
    }
    case 5: {
        const QList<ProductsSortModel> sorts = ProductsSortModel::getProductsSorts();
        const ProductsSortModel shown = ProductsSortModel::shownFor(sorts, element.sortBy);
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* sortList = new WizardDropdown(s.THEMING_sortProductsByOptional(), false);
        sortList->setObjectName(QStringLiteral("navbarSortList"));
        sortList->setOutlined();
        sortList->setToolTip(s.THEMING_productsSortTooltip());
        QList<DropdownItem> rows;
        for (const ProductsSortModel& sort : sorts)
            rows.append({.text = sort.localizedName(),
                         .icon = QIcon(iconPixmap(sortIcon(sort.icon), 18, look::greyText))});
        sortList->setItems(rows);
        for (int i = 0; i < sorts.size(); ++i)
            if (sorts[i].id == shown.id) sortList->setSelectedIndex(i);
        connect(sortList, &WizardDropdown::picked, this, [this, id, later, sorts](int index) {
            NavbarElementEntity* e = m_tree.findByID(id);
            if (!e || index < 0 || index >= sorts.size()) return;
            e->sortBy = sorts[index].id;
            later();
        });
        column->addWidget(sortList);
        return box;
    }
    default:
        return nullptr;
    }
}

QCoro::Task<> ThemingNavbarElements::pickClassifications(qint64 id, int depth) {
    QPointer<ThemingNavbarElements> self(this);
    const NavbarElementEntity* element = m_tree.findByID(id);
    if (!element) co_return;
    const std::optional<ClassificationEntity> current = element->classification;
    // At the deepest level one classification only: several would put children below it.
    if (depth >= NavbarTree::kMaxLevel) {
        const auto picked = co_await catalog::pickSingleClassification(this, current);
        if (!self || !picked) co_return;
        if (NavbarElementEntity* e = m_tree.findByID(id)) {
            e->classification = *picked;
            e->classificationID = picked->id;
        }
        redraw();
        co_return;
    }
    QList<ClassificationEntity> selected;
    if (current) selected.append(*current);
    const auto picked = co_await catalog::showClassificationPicker(this, selected, true);
    if (!self || !picked || picked->isEmpty()) co_return;
    if (picked->size() == 1) {
        if (NavbarElementEntity* e = m_tree.findByID(id)) {
            e->classification = picked->first();
            e->classificationID = picked->first().id;
        }
    } else {
        m_tree.convertToDropdown(id, *picked);
    }
    redraw();
}

QCoro::Task<> ThemingNavbarElements::pickProductsFor(qint64 id) {
    QPointer<ThemingNavbarElements> self(this);
    const NavbarElementEntity* element = m_tree.findByID(id);
    if (!element) co_return;
    const auto picked = co_await media::pickProducts(element->products.value_or(QList<ProductEntity>{}),
                                                     QStringLiteral("home"));
    if (!self || !picked) co_return;
    NavbarElementEntity* e = m_tree.findByID(id);
    if (!e) co_return;
    e->products = *picked;
    e->productsIDs = QList<qint64>{};
    for (const ProductEntity& product : *picked)
        if (product.id) e->productsIDs->append(*product.id);
    redraw();
}

// ---- ThemingNavbar

int ThemingNavbar::tabIndex() const {
    return m_tabs->currentIndex();
}

ThemingNavbar::ThemingNavbar(int initialTabIndex, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("themingNavbar"));
    const S s = S::current();
    m_tabs = designTabBar([] { return S::current().THEMING_theming(); },
                          [] { return S::current().NAVBARELEMENTSVIEW_navigationList(); }, initialTabIndex);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DesignPageHelp(s.HOWTO_NAVBAR_theNavbarIsYourWebsitesTopNavigationBarThatCan(),
                                         QMargins(10, 0, 10, 8)));
    m_bodySlot = new QVBoxLayout;
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodySlot);
    column->addSpacing(10);
    m_bodies = new QStackedWidget;
    auto* themeScroll = transparentScroll();
    themeScroll->setObjectName(QStringLiteral("navbarThemeScroll"));
    auto* themeBody = new QWidget;
    auto* themeColumn = new QVBoxLayout(themeBody);
    themeColumn->setContentsMargins(0, 0, 0, 0);
    themeColumn->setAlignment(Qt::AlignTop);
    themeScroll->setWidget(themeBody);
    themeBody->setAutoFillBackground(false);
    m_bodies->addWidget(themeScroll);
    m_elements = new ThemingNavbarElements;
    m_bodies->addWidget(m_elements);
    column->addWidget(m_bodies, 1);

    m_buttons = new QStackedWidget;
    auto* update = new SubmitButton(
        s.THEMING_update(), [this] { askToUpdate(); }, true);
    update->setObjectName(QStringLiteral("navbarUpdate"));
    auto* submit = new SubmitButton(
        s.submit(), [this] { askToSubmit(); }, true);
    submit->setObjectName(QStringLiteral("navbarSubmit"));
    m_buttons->addWidget(update);
    m_buttons->addWidget(submit);
    m_buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_topSlot = new QWidget;
    auto* top = new QHBoxLayout(m_topSlot);
    top->setContentsMargins(0, 6, 0, 0);
    m_frame = new TitleWidget(body, false, s.THEMING_navbar(),
                              {.botChild = m_buttons, .loadingBoolToCheck = true, .topChild = m_topSlot});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) { showTab(index); });
    showTab(m_tabs->currentIndex());
    placeDesignTabBar(m_tabs, this, m_topSlot, m_bodySlot);
    l10n::onLanguageChanged(this, [this, update, submit] {
        const S t = S::current();
        m_frame->titleLabel()->setText(t.THEMING_navbar());
        update->setText(t.THEMING_update());
        update->label()->setText(t.THEMING_update());
        submit->setText(t.submit());
        submit->label()->setText(t.submit());
        if (auto* help = findChild<DesignPageHelp*>())
            help->setHelpText(t.HOWTO_NAVBAR_theNavbarIsYourWebsitesTopNavigationBarThatCan());
    });
    m_page = new EditorPage<Entries, ThemingSubmissionData>(
        this, entries(), [this] { return entries(); },
        [this](const Entries& shown) -> Checked<ThemingSubmissionData> {
            if (!m_look.theme()) return SiteLook::notLoaded();
            if (!shown.style) return FieldProblem{}; // the sections have not loaded: nothing to save
            return *shown.style;
        });
    connect(m_elements, &ThemingNavbarElements::treeLoaded, this, [this] {
        Entries loaded = m_page->loaded();
        loaded.tree = navbarTreeEntries(m_elements->tree());
        m_page->setLoaded(std::move(loaded));
    });
    m_look.load();
}

bool ThemingNavbar::hasChanges() const {
    return m_page->dirty();
}

ThemingNavbar::Entries ThemingNavbar::entries() const {
    return {.style = m_submission, .tree = navbarTreeEntries(m_elements->tree())};
}

QAbstractButton* ThemingNavbar::bottomButton() const {
    return qobject_cast<QAbstractButton*>(m_buttons->currentWidget());
}

void ThemingNavbar::showTab(int index) {
    m_bodies->setCurrentIndex(index);
    m_buttons->setCurrentIndex(index);
}

void ThemingNavbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDesignTabBar(m_tabs, this, m_topSlot, m_bodySlot);
}

ThemingSectionInputs ThemingNavbar::managerInputs() const {
    ThemingSectionInputs inputs;
    inputs.themingDept = QStringLiteral("Themingnavbar");
    if (const auto& theme = m_look.theme()) {
        inputs.currentParameters = theme->navbarCustomParameters;
        inputs.currentStyleID = theme->navbarStyleID;
    }
    inputs.title = S::current().THEMING_navbar();
    QPointer<ThemingNavbar> self(const_cast<ThemingNavbar*>(this));
    inputs.onChanged = [self](const ThemingSubmissionData& data) {
        if (self) self->m_submission = data;
    };
    inputs.onLoaded = [self](const ThemingSubmissionData& data) {
        if (!self) return;
        self->m_submission = data;
        Entries loaded = self->m_page->loaded();
        loaded.style = data;
        self->m_page->setLoaded(std::move(loaded));
    };
    return inputs;
}

void ThemingNavbar::showTheme() {
    m_frame->setLoading(false);
    if (m_manager) {
        m_manager->setInputs(managerInputs());
    } else {
        m_manager = new ThemingSectionManager(managerInputs(), this);
        auto* scroll = static_cast<QScrollArea*>(m_bodies->widget(0));
        scroll->widget()->layout()->addWidget(m_manager);
    }
}

void ThemingNavbar::askToUpdate() {
    QPointer<ThemingNavbar> self(this);
    themingAlertDialogYesNo(this, S::current().THEMING_NAVBAR_updateNavbarSettings(), [self] {
        if (self) QCoro::connect(self->updateMerchantNavbarTheme(), self.data(), [] {});
    });
}

void ThemingNavbar::askToSubmit() {
    QPointer<ThemingNavbar> self(this);
    const S s = S::current();
    themingQuestion(this, solidIcon(0xF03C), s.THEMING_NAVBAR_updateNavbarSettings(),
                    s.NAVBARELEMENTSVIEW_navigationList(), [self] {
                        if (self && self->m_elements)
                            QCoro::connect(self->m_elements->submit(), self.data(), [] {});
                    });
}

QCoro::Task<> ThemingNavbar::updateMerchantNavbarTheme() {
    QPointer<ThemingNavbar> self(this);
    const Checked<ThemingSubmissionData> checked = m_page->check();
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        m_look.reloadAfterSave(false);
        co_return;
    }
    const ThemingSubmissionData sent = checked.request();
    bool saved = false;
    {
        LoadingHold hold(this);
        const auto answer = co_await calls().updateMerchantNavbarTheme(
            QString::fromStdString(sent.sections.dump()), sent.styleID.value_or(0));
        if (!self) co_return;
        saved = !answer.failed();
    }
    if (!saved) co_return;
    Entries loaded = m_page->loaded();
    loaded.style = sent;
    m_page->setLoaded(std::move(loaded));
    toastSuccessShow(S::current().Theming_updatedSuccessfully());
    m_look.reloadAfterSave(true);
}

} // namespace velmora::storefront

#include "moc_theming_navbar.cpp"
