#include "frame/dashboard_tabs.h"

#include "core/clock.h"
#include "frame/frame_look.h"
#include "frame/tab_selection.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/custom_loading.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/frame_tick.h"
#include "ui/icon_font.h"
#include "ui/opaque_paint.h"
#include "ui/soft_shadow.h"

#include <QCoroTask>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr IconGlyph kBellIcon = solidIcon(0xF0F3);
constexpr IconGlyph kStoreIcon = solidIcon(0xF54E);
constexpr IconGlyph kSettingsIcon = solidIcon(0xF013);

void paintShadowedText(QPainter& p, const QRectF& rect, int flags, const QString& text, const QColor& color,
                       const QColor& shadow) {
    p.setPen(shadow);
    p.drawText(rect.translated(look::frameTextShadowOffset, look::frameTextShadowOffset), flags, text);
    p.setPen(color);
    p.drawText(rect, flags, text);
}

void scaleAround(QPainter& p, const QRectF& box, qreal scale) {
    const QPointF c = box.center();
    p.translate(c);
    p.scale(scale, scale);
    p.translate(-c);
}

bool arabicInterface() {
    return l10n::currentLocaleName() == QLatin1String("ar");
}

// A menu entry: asks first when a page of the stack holds unsaved changes.
void replaceStack(const QString& route) {
    (void)leaveAllFor(route);
}

} // namespace

// ---- ElasticTap

ElasticTap::ElasticTap(QWidget* owner, int durationMs, qreal replayFrom)
    : QObject(owner)
    , m_animation(new QVariantAnimation(this))
    , m_replayFrom(replayFrom) {
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setPeriod(look::elasticTapPeriod);
    m_animation->setEasingCurve(curve);
    m_animation->setDuration(std::max(1, Animations::duration(durationMs)));
    // Settled at its end from the start: no visible entrance.
    m_animation->setCurrentTime(m_animation->duration());
    connect(m_animation, &QVariantAnimation::valueChanged, owner, [owner] { owner->update(); });
}

qreal ElasticTap::scale() const {
    return m_animation->state() == QAbstractAnimation::Running ? m_animation->currentValue().toReal() : 1.0;
}

bool ElasticTap::running() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void ElasticTap::play() {
    m_animation->stop();
    m_animation->setDuration(std::max(1, Animations::duration(m_animation->duration())));
    if (Animations::instant()) return;
    m_animation->start();
    m_animation->setCurrentTime(int(m_animation->duration() * m_replayFrom));
}

void selectTabFromTap(int groupIndex, const std::function<void()>& refreshTabs) {
    MainPageSlots& shared = MainPageSlots::instance();
    shared.setClickedTabIndex(groupIndex);
    shared.settlePreviousTabIndexLater(&shared);
    if (shared.previousTabIndex != groupIndex && refreshTabs) refreshTabs();
}

// ---- DashboardTab

QFont drawerTabTitleFont(const QString& title, int boxWidth) {
    return fitFont(look::dashTabTitleFont(), title, drawerTabTitleRoom(boxWidth),
                   look::dashTabPortraitTitleMinSize);
}

qreal drawerTabTitleRoom(int boxWidth) {
    return boxWidth - 2 * look::dashTabPortraitTitleMargin;
}

int drawerTabLeastBox(const QString& title) {
    QFont font = look::dashTabTitleFont();
    setFontSize(font, look::dashTabPortraitTitleMinSize);
    const QFontMetricsF metrics(font);
    const qreal ink = std::max(metrics.horizontalAdvance(title), metrics.boundingRect(title).width());
    return int(std::ceil(ink)) + 2 * look::dashTabPortraitTitleMargin;
}

DashboardTab::DashboardTab(const DashboardTabModel& model, bool portrait, std::function<void()> refreshTabs,
                           QWidget* parent)
    : QWidget(parent)
    , m_icon(model.icon)
    , m_iconSize(model.iconSize)
    , m_title(model.title)
    , m_index(model.index)
    , m_portrait(portrait)
    , m_refreshTabs(std::move(refreshTabs))
    , m_tap(new ElasticTap(this, look::dashTabTapMs, look::dashTabTapReplayFrom)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    // The drawer's row scrolls: squeezed to the drawer's width, a tab would cut its own box and title.
    if (m_portrait) setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&MainPageSlots::instance(), &MainPageSlots::clickedTabIndexChanged, this,
            qOverload<>(&QWidget::update));
    // The chosen tab is drawn in the merchant's colour: a new colour shows on it at once.
    repaintOnPaletteChange(this);
    setToolTip({});
}

bool DashboardTab::selected() const {
    return m_index == MainPageSlots::instance().clickedTabIndex();
}

QSize DashboardTab::sizeHint() const {
    if (m_portrait)
        return {m_boxWidth + 2 * look::dashTabPortraitSide,
                look::dashTabPortraitHeight + look::dashTabPortraitTop + look::dashTabPortraitBottom};
    const int w = differentScreenBreakpoints(this, look::dashTabWidth, std::optional(look::dashTabWidth700),
                                             std::optional(look::dashTabWidth992),
                                             std::optional(look::dashTabWidth1200));
    const int h = differentScreenBreakpoints(this, look::dashTabHeight, std::optional(look::dashTabHeight700),
                                             std::optional(look::dashTabHeight992),
                                             std::optional(look::dashTabHeight1200));
    return {w + 2 * sideSpace(), h + look::dashTabTop};
}

int DashboardTab::sideSpace() const {
    if (m_portrait) return look::dashTabPortraitSide;
    return differentScreenBreakpoints(this, look::dashTabSide, std::optional(look::dashTabSide700),
                                      std::optional(look::dashTabSide992),
                                      std::optional(look::dashTabSide1200));
}

QRectF DashboardTab::boxRect() const {
    if (m_portrait)
        return QRectF(look::dashTabPortraitSide, look::dashTabPortraitTop, m_boxWidth,
                      look::dashTabPortraitHeight);
    const int side = sideSpace();
    return QRectF(side, look::dashTabTop, width() - 2 * side, height() - look::dashTabTop);
}

void DashboardTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    scaleAround(p, box, m_tap->scale());
    QColor fill = selected() ? QColor::fromRgba(AppTheme::lighten(AppTheme::palette().color1.rgba(),
                                                                  look::dashTabSelectedLighten))
                             : look::dashTabIdle;
    if (m_hovered) fill = look::dashTabHover;
    QPainterPath path;
    if (m_portrait) {
        path.addRoundedRect(box, look::dashTabPortraitRadius, look::dashTabPortraitRadius);
    } else {
        // Rounded top corners, square bottom ones.
        path.addRoundedRect(box, look::dashTabRadius, look::dashTabRadius);
        QPainterPath bottom;
        bottom.addRect(box.adjusted(0, box.height() / 2, 0, 0));
        path = path.united(bottom);
    }
    paintSoftShadow(p, box, m_portrait ? look::dashTabPortraitRadius : look::dashTabRadius,
                    look::frameTextShadow, look::dashTabShadowBlur);
    p.fillPath(path, fill);

    const qreal iconSize = m_portrait ? m_iconSize * look::dashTabPortraitIconScale : m_iconSize;
    const qreal inset = look::dashTabTitleInset;
    const QFont titleFont = m_portrait ? drawerTabTitleFont(m_title, m_boxWidth) : look::dashTabTitleFont();
    const qreal textHeight = QFontMetricsF(titleFont).height();
    const qreal total = iconSize + look::dashTabIconGap + textHeight;
    const qreal top = box.top() + (box.height() - total) / 2;
    const QRectF iconBox(box.left(), top, box.width(), iconSize);
    paintIcon(p, iconBox.translated(look::frameTextShadowOffset, look::frameTextShadowOffset), m_icon,
              iconSize, look::frameTextShadow);
    paintIcon(p, iconBox, m_icon, iconSize, look::white);
    p.setFont(titleFont);
    const QRectF textBox(box.left() + inset, top + iconSize + look::dashTabIconGap, box.width() - 2 * inset,
                         textHeight);
    paintShadowedText(p, textBox, Qt::AlignCenter | Qt::TextSingleLine, m_title, look::white,
                      look::frameTextShadow);
}

void DashboardTab::setBoxWidth(int width) {
    if (!m_portrait || width == m_boxWidth) return;
    m_boxWidth = width;
    updateGeometry();
    update();
}

void DashboardTab::tap() {
    m_tap->play();
    selectTabFromTap(m_index, m_refreshTabs);
    update();
}

void DashboardTab::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void DashboardTab::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void DashboardTab::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void DashboardTab::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

// ---- TileWidget

TileWidget::TileWidget(TabPageModel page, QWidget* parent)
    : QWidget(parent)
    , m_page(std::move(page))
    , m_tap(new ElasticTap(this, look::menuTileTapMs, look::menuTileTapReplayFrom)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // In place, the tile paints the menu's ground under it, so that a frame of the icon's sweep repaints
    // the tile alone, not the menu and the window under it; while it slides in it is see-through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!m_page.comingSoon) setCursor(Qt::PointingHandCursor);
    setEnabled(!m_page.comingSoon);
    if (m_page.shimmer) {
        // A slow sweep over a small icon: a few frames a second of the icon's box alone are enough, and
        // they come only while the tile is shown, never for a hidden layout or drawer.
        m_shimmer = new LoopingFrames(this, look::menuTileShimmerFrameMs, [this] { update(iconBoxArea()); });
    }
    connect(&session::dashboardSlots(), &session::DashboardSlots::pagesNeedingAttentionChanged, this,
            qOverload<>(&QWidget::update));
    // Its icon and hover colours come from the merchant's colour.
    repaintOnPaletteChange(this);
}

bool TileWidget::shimmering() const {
    return m_shimmer && m_shimmer->running();
}

const QPixmap& TileWidget::glyphFrame(qreal iconSize, const QColor& start, const QColor& end) {
    if (m_glyphFrames.isEmpty() || start != m_framesStart || end != m_framesEnd) {
        m_glyphFrames =
            QList<QPixmap>(m_shimmer ? look::menuTileShimmerMs / look::menuTileShimmerFrameMs : 1);
        m_framesStart = start;
        m_framesEnd = end;
    }
    const int index = m_shimmer ? m_shimmer->frameOf(look::menuTileShimmerMs) : 0;
    QPixmap& frame = m_glyphFrames[index];
    if (!frame.isNull()) return frame;
    frame = iconPixmap(m_page.icon, iconSize, look::white);
    QLinearGradient gradient;
    if (m_shimmer) {
        // A band of the end colour sweeps across the icon once per cycle.
        const qreal v = qreal(index) / m_glyphFrames.size();
        const auto at = [iconSize](qreal t) {
            return QPointF((t + 1) / 2 * iconSize, (t + 1) / 2 * iconSize);
        };
        gradient = QLinearGradient(at(2 * v - 1), at(2 * v + 1));
        gradient.setColorAt(0, start);
        gradient.setColorAt(0.5, end);
        gradient.setColorAt(1, start);
        gradient.setSpread(QGradient::RepeatSpread);
    } else {
        gradient = QLinearGradient(0, 0, iconSize, 0);
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, end);
    }
    QPainter p(&frame);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(0, 0, iconSize, iconSize), gradient);
    return frame;
}

QRectF TileWidget::iconBoxRect() const {
    const qreal boxSide = look::menuTileIconBox;
    const qreal boxX = layoutDirection() == Qt::RightToLeft ? width() - look::menuTileIconStart - boxSide
                                                            : look::menuTileIconStart;
    return QRectF(boxX, (look::menuTileHeight - boxSide) / 2, boxSide, boxSide);
}

bool TileWidget::showsAttentionMark() const {
    return !m_page.comingSoon && session::dashboardSlots().pagesNeedingAttention().contains(m_page.pageId);
}

qreal TileWidget::titleLetterSpacing() const {
    return arabicInterface() ? look::menuTileTitleSpacingArabic : 0;
}

QSize TileWidget::sizeHint() const {
    return {look::menuTileWidth,
            look::menuTileHeight + (m_page.dividerAfter ? look::menuTileDividerRoom : 0)};
}

void TileWidget::playEntrance(int delayMs) {
    if (Animations::instant()) return;
    m_entrance = 0.0;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setDuration(Animations::duration(look::menuTileEntranceMs));
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_entrance = v.toReal();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_entrance = 1.0;
        setAttribute(Qt::WA_OpaquePaintEvent);
        update();
    });
    Clock::singleShot(delayMs, animation,
                      [animation] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

QRectF TileWidget::markRect() const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal side = look::menuTileMarkSide;
    const qreal x = rtl ? look::menuTileEnd : width() - look::menuTileEnd - side;
    return QRectF(x, (look::menuTileHeight - side) / 2, side, side);
}

void TileWidget::paintIconBox(QPainter& p, const QRectF& iconBox) {
    QPainterPath circle;
    circle.addRoundedRect(iconBox, look::menuTileIconBoxRadius, look::menuTileIconBoxRadius);
    p.fillPath(circle, AppTheme::palette().dashLeftPanelIconBackColor);
    const qreal iconSize = m_page.iconSize.value_or(look::menuTileIconSize);
    const QColor start = m_page.color.value_or(AppTheme::palette().dashLeftPanelIconColor1);
    const QColor end = m_page.secondColor.value_or(AppTheme::palette().dashLeftPanelIconColor2);
    const QRectF glyph(iconBox.center().x() - iconSize / 2, iconBox.center().y() - iconSize / 2, iconSize,
                       iconSize);
    p.drawPixmap(glyph.topLeft(), glyphFrame(iconSize, start, end));
}

const QPixmap& TileWidget::sweepFrame(const QRect& area) {
    // The icon's box as a frame of the sweep shows it in place: the tile's ground (hovered or not),
    // the box and the glyph, drawn once a frame and hover state, and copied whole after.
    const int index = m_shimmer->frameOf(look::menuTileShimmerMs);
    const int frames = look::menuTileShimmerMs / look::menuTileShimmerFrameMs;
    const qreal ratio = devicePixelRatioF();
    const auto& colours = AppTheme::palette();
    const QList<QRgb> key{colours.dashMenuBackground.rgba(),
                          m_hovered ? colours.dashLeftPanelHoverColor.rgba() : 0,
                          colours.dashLeftPanelIconBackColor.rgba(),
                          m_page.color.value_or(colours.dashLeftPanelIconColor1).rgba(),
                          m_page.secondColor.value_or(colours.dashLeftPanelIconColor2).rgba()};
    if (m_sweepFrames.size() != frames || m_sweepKey != key || m_sweepArea != area ||
        (!m_sweepFrames[index].isNull() && m_sweepFrames[index].devicePixelRatio() != ratio)) {
        m_sweepFrames = QList<QPixmap>(frames);
        m_sweepKey = key;
        m_sweepArea = area;
    }
    QPixmap& frame = m_sweepFrames[index];
    if (!frame.isNull()) return frame;
    frame = QPixmap(area.size() * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(colours.dashMenuBackground);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    if (m_hovered) p.fillRect(area, colours.dashLeftPanelHoverColor);
    paintIconBox(p, iconBoxRect());
    return frame;
}

void TileWidget::paintEvent(QPaintEvent* event) {
    const QRect iconArea = iconBoxArea();
    if (m_shimmer && m_entrance >= 1.0 && m_tap->scale() == 1.0 && !m_page.comingSoon &&
        testAttribute(Qt::WA_OpaquePaintEvent) && iconArea.contains(event->rect())) {
        QPainter p(this);
        p.drawPixmap(iconArea.topLeft(), sweepFrame(iconArea));
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF row(0, 0, width(), look::menuTileHeight);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) p.fillRect(rect(), AppTheme::palette().dashMenuBackground);
    if (m_entrance < 1.0) {
        const qreal shift = -windowWidth(this) * look::menuTileEntranceShift * (1.0 - m_entrance);
        p.translate(rtl ? -shift : shift, 0);
        p.setOpacity(m_entrance);
    }
    if (m_hovered && !m_page.comingSoon) p.fillRect(row, AppTheme::palette().dashLeftPanelHoverColor);
    scaleAround(p, row, m_tap->scale());
    if (m_page.comingSoon) p.setOpacity(p.opacity() * look::menuTileSoonOpacity);

    // Leading icon box.
    paintIconBox(p, iconBoxRect());
    // A frame of the sweep repaints the icon's box alone: the title's fitting and shaping would cost
    // more than the icon.
    if (iconArea.contains(event->rect())) return;

    // Trailing: the attention mark or the coming-soon pill.
    qreal trailing = look::menuTileEnd;
    if (m_page.comingSoon) {
        const QString soon = S::current().TABS_comingSoon();
        const QFont font = look::menuTileSoonFont();
        const qreal w = QFontMetricsF(font).horizontalAdvance(soon) + look::menuTileSoonPadding;
        const qreal h = look::menuTileSoonHeight;
        const QRectF pill(rtl ? look::menuTileEnd : width() - look::menuTileEnd - w,
                          (look::menuTileHeight - h) / 2, w, h);
        QColor fill = look::menuTileSoonAmber;
        fill.setAlphaF(look::menuTileSoonFillAlpha);
        QColor border = look::menuTileSoonAmber;
        border.setAlphaF(look::menuTileSoonBorderAlpha);
        p.setPen(QPen(border, look::menuTileSoonBorder));
        p.setBrush(fill);
        p.drawRoundedRect(pill, look::menuTileSoonRadius, look::menuTileSoonRadius);
        p.setFont(font);
        p.setPen(look::menuTileSoonText);
        p.drawText(pill, Qt::AlignCenter, soon);
        trailing += w + look::menuTileTrailingGap;
    } else if (showsAttentionMark()) {
        const QRectF mark = markRect();
        p.setPen(Qt::NoPen);
        p.setBrush(look::menuTileMark);
        p.drawEllipse(mark);
        p.setPen(look::white);
        p.setFont(look::menuTileMarkFont());
        p.drawText(mark, Qt::AlignCenter, QStringLiteral("!"));
        trailing += mark.width() + look::menuTileTrailingGap;
    }

    // Title.
    const qreal textStart = look::menuTileIconStart + look::menuTileIconBox + look::menuTileTextGap;
    const qreal textWidth = std::max<qreal>(0, width() - textStart - trailing);
    QFont titleFont = look::menuTileTitleFont();
    if (const qreal spacing = titleLetterSpacing(); spacing != 0)
        titleFont.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFont font = fitFont(titleFont, m_page.title, textWidth, look::menuTileTitleMinSize);
    p.setFont(font);
    const QRectF text(rtl ? trailing : textStart, 0, textWidth, look::menuTileHeight);
    const int flags = Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine;
    QFontMetricsF metrics(font);
    const QString shown = elidedToFit(metrics, m_page.title, Qt::ElideRight, textWidth);
    paintShadowedText(p, text, flags, shown, look::menuTileTitle, look::menuTileTitleShadow);

    if (m_page.dividerAfter) {
        p.setOpacity(1.0);
        p.setPen(QPen(look::menuTileDivider, 1));
        const qreal y = look::menuTileHeight + look::menuTileDividerGap;
        const qreal x0 = (width() - look::menuTileWidth) / 2.0;
        p.drawLine(QPointF(x0, y), QPointF(x0 + look::menuTileWidth, y));
    }
}

void TileWidget::tap() {
    if (m_page.comingSoon) return;
    m_tap->play();
    emit tapped();
    RouteState::setOpeningPageId(m_page.pageId);
    if (m_page.onTap) m_page.onTap();
}

void TileWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        QRectF(0, 0, width(), look::menuTileHeight).contains(event->position()))
        tap();
}

void TileWidget::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void TileWidget::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

bool TileWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (showsAttentionMark() && markRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), S::current().TABS_needsAttention(), this);
        else
            QToolTip::hideText();
        return true;
    }
    const bool handled = QWidget::event(event);
    holdOpaquePaint(this, event, !entering());
    return handled;
}

// ---- OptionButton

OptionButton::OptionButton(QColor color, IconGlyph icon, std::function<void()> action, const QString& tooltip,
                           qreal iconSize, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_icon(icon)
    , m_action(std::move(action))
    , m_iconSize(iconSize)
    , m_tap(new ElasticTap(this, look::topButtonTapMs, look::topButtonTapReplayFrom)) {
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

QSize OptionButton::sizeHint() const {
    return {look::topButtonSide + 2 * look::topButtonMargin, look::topButtonSide + look::topButtonMargin};
}

void OptionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(look::topButtonMargin, 0, look::topButtonSide, look::topButtonSide);
    scaleAround(p, circle, m_tap->scale());
    paintSoftShadow(p, circle, look::topButtonSide / 2.0, look::topButtonShadow, look::topButtonShadowBlur,
                    {look::topButtonShadowOffset, look::topButtonShadowOffset});
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(circle);
    paintIcon(p, circle, m_icon, m_iconSize, look::white);
}

void OptionButton::tap() {
    m_tap->play();
    if (m_action) m_action();
}

void OptionButton::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void OptionButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

// ---- The top-bar buttons

NotificationsButton::NotificationsButton(bool wide, QWidget* parent)
    : QWidget(parent)
    , m_slide(new QVariantAnimation(this)) {
    // Both layouts open the notifications route: the narrow layout's list is the same screen.
    (void)wide;
    m_button = new OptionButton(
        look::notificationsButton, kBellIcon, [] { replaceStack(QStringLiteral("/notifications")); },
        S::current().OPTIONS_notifications(), look::notificationsIconSize, this);
    m_button->move(look::notificationsBadgeRoom, look::notificationsBadgeRoom);
    // The badge stands over the button's corner.
    m_badge = new QWidget(this);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->installEventFilter(this);
    m_badge->raise();
    connect(m_slide, &QVariantAnimation::valueChanged, m_badge, qOverload<>(&QWidget::update));
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setPeriod(look::elasticTapPeriod);
    m_slide->setEasingCurve(curve);
    connect(&session::dashboardSlots(), &session::DashboardSlots::notificationCountChanged, this, [this] {
        m_slide->stop();
        m_slide->setDuration(std::max(1, Animations::duration(look::notificationsBadgeSlideMs)));
        if (!Animations::instant()) m_slide->start();
        m_badge->update();
    });
    setFixedSize(sizeHint());
    m_badge->setGeometry(rect());
}

QString NotificationsButton::badgeText() const {
    const int count = session::dashboardSlots().notificationCount();
    return count < 1 ? QString() : QString::number(count);
}

QSize NotificationsButton::sizeHint() const {
    return m_button->sizeHint() + QSize(look::notificationsBadgeRoom, look::notificationsBadgeRoom);
}

bool NotificationsButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_badge || event->type() != QEvent::Paint) return QWidget::eventFilter(watched, event);
    const QString text = badgeText();
    if (text.isEmpty()) return true;
    QPainter p(m_badge);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = look::notificationsBadgeFont();
    const qreal height = look::notificationsBadgeHeight;
    const qreal side = std::max<qreal>(height, QFontMetricsF(font).horizontalAdvance(text) +
                                                   look::notificationsBadgePadding);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF badge(rtl ? width() - side : 0, 0, side, height);
    if (m_slide->state() == QAbstractAnimation::Running)
        badge.translate(0, -(1.0 - m_slide->currentValue().toReal()) * look::notificationsBadgeSlide);
    p.setPen(QPen(look::notificationsBadgeBorder, 1));
    p.setBrush(look::notificationsBadge);
    p.drawRoundedRect(badge, look::notificationsBadgeRadius, look::notificationsBadgeRadius);
    p.setPen(look::white);
    p.setFont(font);
    p.drawText(badge, Qt::AlignCenter, text);
    return true;
}

WebsiteButton::WebsiteButton(QWidget* parent)
    : QWidget(parent) {
    m_button = new OptionButton(
        look::websiteButton, kStoreIcon, [] { (void)session::openStoreWebsite(); },
        S::current().MAIN_PAGE_openStoreWebsite(), look::websiteIconSize, this);
    m_ring = new ProgressRing(look::white, look::websiteRingStroke, this);
    m_ring->setGeometry(look::topButtonMargin + 1, 1, look::websiteRingSide, look::websiteRingSide);
    connect(&session::dashboardSlots(), &session::DashboardSlots::websiteURLLoadingChanged, this,
            [this] { follow(); });
    setFixedSize(m_button->sizeHint());
    follow();
}

bool WebsiteButton::loading() const {
    return session::dashboardSlots().websiteURLLoading();
}

QSize WebsiteButton::sizeHint() const {
    return m_button->sizeHint();
}

void WebsiteButton::follow() {
    m_button->setVisible(!loading());
    m_ring->setVisible(loading());
}

OptionButton* makeSettingsButton(bool wide, QWidget* parent) {
    return new OptionButton(
        look::settingsButton, kSettingsIcon, [] { replaceStack(QStringLiteral("/settings")); },
        wide ? S::current().OPTIONS_settings() : QString(), look::settingsIconSize, parent);
}

} // namespace velmora

#include "moc_dashboard_tabs.cpp"
