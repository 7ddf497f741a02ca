#include "shell/dashboard_tabs.h"

#include "core/clock.h"
#include "l10n/s.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "shell/main_page.h"
#include "shell/route_guards.h"
#include "shell/router.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"

#include <QCoroTask>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>

namespace velmora {
namespace {

const QColor kTabIdle(0xFF757575);
const QColor kTabHover(0xFF34C759);
const QColor kTileTitle(0xFF9E9E9E);
const QColor kTileTitleShadow(0xB6020101);
const QColor kSoonText(0xFFFFD54F);
const QColor kSoonAmber(0xFFFFA000);
const QColor kMarkRed(0xFFF44336);
const QColor kBadgeRed(0xFFF44336);
const QColor kBadgeBorder(0xFFB71C1C);
const QColor kNotificationsIndigo(0xFF3F51B5);
const QColor kWebsitePink(0xFFD81B60);
const QColor kSettingsGreen(0xFF4CAF50);
const QColor kTextShadow(0x8A000000);

constexpr IconGlyph kBellIcon = solidIcon(0xF0F3);
constexpr IconGlyph kStoreIcon = solidIcon(0xF54E);
constexpr IconGlyph kSettingsIcon = solidIcon(0xF013);

constexpr int kTabTapMs = 500;
constexpr int kTileTapMs = 400;
constexpr int kOptionTapMs = 300;
constexpr int kTileHeight = 48;
constexpr int kTileEntranceMs = 225;
constexpr int kShimmerCycleMs = 1800;
constexpr int kOptionSide = 44;
constexpr int kOptionMargin = 5;

// Text fitted into a width: from `size` down to `minimum` by halves.
QFont fittedFont(const QString& text, qreal size, qreal minimum, int weight, qreal width, qreal spacing = 0) {
    QFont font = uiFont(size, weight);
    for (qreal s = size; s >= minimum; s -= 0.5) {
        font = uiFont(s, weight);
        if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width) break;
    }
    return font;
}

void paintShadowedText(QPainter& p, const QRectF& rect, int flags, const QString& text, const QColor& color,
                       const QColor& shadow, QPointF offset = {1, 1}) {
    p.setPen(shadow);
    p.drawText(rect.translated(offset), flags, text);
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

void replaceStack(const QString& route) {
    if (Router* router = Router::root()) router->replaceAll(route);
}

} // namespace

// ---- ElasticTap

ElasticTap::ElasticTap(QWidget* owner, int durationMs, qreal replayFrom)
    : QObject(owner)
    , m_owner(owner)
    , m_animation(new QVariantAnimation(this))
    , m_replayFrom(replayFrom) {
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setPeriod(0.4);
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

DashboardTab::DashboardTab(const DashboardTabModel& model, bool portrait, std::function<void()> refreshTabs,
                           QWidget* parent)
    : QWidget(parent)
    , m_icon(model.icon)
    , m_iconSize(model.iconSize)
    , m_title(model.title)
    , m_index(model.index)
    , m_portrait(portrait)
    , m_refreshTabs(std::move(refreshTabs))
    , m_tap(new ElasticTap(this, kTabTapMs, 0.4)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    connect(&MainPageSlots::instance(), &MainPageSlots::clickedTabIndexChanged, this,
            qOverload<>(&QWidget::update));
    setToolTip({});
}

bool DashboardTab::selected() const {
    return m_index == MainPageSlots::instance().clickedTabIndex();
}

QSize DashboardTab::sizeHint() const {
    if (m_portrait) return {65 + 2 * 2, 75 + 5 + 10};
    const int w =
        differentScreenBreakpoints(this, 82, std::optional(85), std::optional(92), std::optional(100));
    const int h =
        differentScreenBreakpoints(this, 72, std::optional(69), std::optional(63), std::optional(58));
    return {w + 2 * sideSpace(), h + 7};
}

int DashboardTab::sideSpace() const {
    if (m_portrait) return 2;
    return differentScreenBreakpoints(this, 4, std::optional(5), std::optional(6), std::optional(8));
}

QRectF DashboardTab::boxRect() const {
    if (m_portrait) return QRectF(2, 5, 65, 75);
    const int side = sideSpace();
    return QRectF(side, 7, width() - 2 * side, height() - 7);
}

void DashboardTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    scaleAround(p, box, m_tap->scale());
    QColor fill =
        selected() ? QColor::fromRgba(AppTheme::lighten(AppTheme::palette().color1.rgba(), 10)) : kTabIdle;
    if (m_hovered) fill = kTabHover;
    QPainterPath path;
    if (m_portrait) {
        path.addRoundedRect(box, 5, 5);
    } else {
        // Rounded top corners, square bottom ones.
        path.addRoundedRect(box, 10, 10);
        QPainterPath bottom;
        bottom.addRect(box.adjusted(0, box.height() / 2, 0, 0));
        path = path.united(bottom);
    }
    paintSoftShadow(p, box, m_portrait ? 5 : 10, kTextShadow, 4);
    p.fillPath(path, fill);

    const qreal iconSize = m_portrait ? m_iconSize * 1.1 : m_iconSize;
    const QFont titleFont =
        m_portrait ? fittedFont(m_title, 14, 12, look::regularWeight, box.width() - 4) : uiFont(14);
    const qreal textHeight = QFontMetricsF(titleFont).height();
    const qreal total = iconSize + 4 + textHeight;
    const qreal top = box.top() + (box.height() - total) / 2;
    const QRectF iconBox(box.left(), top, box.width(), iconSize);
    paintIcon(p, iconBox.translated(1, 1), m_icon, iconSize, kTextShadow);
    paintIcon(p, iconBox, m_icon, iconSize, Qt::white);
    p.setFont(titleFont);
    const QRectF textBox(box.left() + 2, top + iconSize + 4, box.width() - 4, textHeight);
    paintShadowedText(p, textBox, Qt::AlignCenter | Qt::TextSingleLine, m_title, Qt::white, kTextShadow);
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
    , m_tap(new ElasticTap(this, kTileTapMs, 0.6)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!m_page.comingSoon) setCursor(Qt::PointingHandCursor);
    setEnabled(!m_page.comingSoon);
    if (m_page.shimmer) {
        m_shimmer = new QVariantAnimation(this);
        m_shimmer->setStartValue(0.0);
        m_shimmer->setEndValue(1.0);
        m_shimmer->setDuration(std::max(1, Animations::duration(kShimmerCycleMs)));
        m_shimmer->setLoopCount(-1);
        connect(m_shimmer, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        if (!Animations::instant()) m_shimmer->start();
    }
    connect(&session::dashboardSlots(), &session::DashboardSlots::pagesNeedingAttentionChanged, this,
            qOverload<>(&QWidget::update));
}

bool TileWidget::showsAttentionMark() const {
    return !m_page.comingSoon && session::dashboardSlots().pagesNeedingAttention().contains(m_page.pageId);
}

qreal TileWidget::titleLetterSpacing() const {
    return arabicInterface() ? -1 : 0;
}

QSize TileWidget::sizeHint() const {
    return {220, kTileHeight + (m_page.dividerAfter ? 21 : 0)};
}

void TileWidget::playEntrance(int delayMs) {
    if (Animations::instant()) return;
    m_entrance = 0.0;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setDuration(Animations::duration(kTileEntranceMs));
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_entrance = v.toReal();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_entrance = 1.0;
        update();
    });
    Clock::singleShot(delayMs, animation,
                      [animation] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

QRectF TileWidget::markRect() const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal side = 20;
    const qreal x = rtl ? 12 : width() - 12 - side;
    return QRectF(x, (kTileHeight - side) / 2, side, side);
}

void TileWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF row(0, 0, width(), kTileHeight);
    if (m_entrance < 1.0) {
        const qreal shift = -windowWidth(this) / 5.0 * (1.0 - m_entrance);
        p.translate(rtl ? -shift : shift, 0);
        p.setOpacity(m_entrance);
    }
    if (m_hovered && !m_page.comingSoon) p.fillRect(row, AppTheme::palette().dashLeftPanelHoverColor);
    scaleAround(p, row, m_tap->scale());
    if (m_page.comingSoon) p.setOpacity(p.opacity() * 0.65);

    // Leading icon box.
    const qreal boxX = rtl ? width() - 10 - 36 : 10;
    const QRectF iconBox(boxX, (kTileHeight - 36) / 2, 36, 36);
    QPainterPath circle;
    circle.addRoundedRect(iconBox, 20, 20);
    p.fillPath(circle, AppTheme::palette().dashLeftPanelIconBackColor);
    const qreal iconSize = m_page.iconSize.value_or(20);
    const QColor start = m_page.color.value_or(AppTheme::palette().dashLeftPanelIconColor1);
    const QColor end = m_page.secondColor.value_or(AppTheme::palette().dashLeftPanelIconColor2);
    const QRectF glyph(iconBox.center().x() - iconSize / 2, iconBox.center().y() - iconSize / 2, iconSize,
                       iconSize);
    QLinearGradient gradient;
    if (m_shimmer) {
        // A band of the end colour sweeps across the icon once per cycle.
        const qreal v = m_shimmer->currentValue().toReal();
        const auto at = [&glyph](qreal t) {
            return QPointF(glyph.left() + (t + 1) / 2 * glyph.width(),
                           glyph.top() + (t + 1) / 2 * glyph.height());
        };
        gradient = QLinearGradient(at(2 * v - 1), at(2 * v + 1));
        gradient.setColorAt(0, start);
        gradient.setColorAt(0.5, end);
        gradient.setColorAt(1, start);
        gradient.setSpread(QGradient::RepeatSpread);
    } else {
        gradient = QLinearGradient(glyph.topLeft(), glyph.topRight());
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, end);
    }
    {
        QPixmap mask = iconPixmap(m_page.icon, iconSize, Qt::white);
        QPainter mp(&mask);
        mp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient local = gradient;
        local.setStart(gradient.start() - glyph.topLeft());
        local.setFinalStop(gradient.finalStop() - glyph.topLeft());
        mp.fillRect(QRectF(0, 0, glyph.width(), glyph.height()), local);
        mp.end();
        p.drawPixmap(glyph.topLeft(), mask);
    }

    // Trailing: the attention mark or the coming-soon pill.
    qreal trailing = 12;
    if (m_page.comingSoon) {
        const QString soon = S::current().TABS_comingSoon();
        QFont font = uiFont(11, 600);
        const qreal w = QFontMetricsF(font).horizontalAdvance(soon) + 12;
        const QRectF pill(rtl ? 12 : width() - 12 - w, (kTileHeight - 20) / 2, w, 20);
        QColor fill = kSoonAmber;
        fill.setAlphaF(0.18);
        QColor border = kSoonAmber;
        border.setAlphaF(0.5);
        p.setPen(QPen(border, 0.8));
        p.setBrush(fill);
        p.drawRoundedRect(pill, 10, 10);
        p.setFont(font);
        p.setPen(kSoonText);
        p.drawText(pill, Qt::AlignCenter, soon);
        trailing += w + 6;
    } else if (showsAttentionMark()) {
        const QRectF mark = markRect();
        p.setPen(Qt::NoPen);
        p.setBrush(kMarkRed);
        p.drawEllipse(mark);
        p.setPen(Qt::white);
        p.setFont(uiFont(13, 700));
        p.drawText(mark, Qt::AlignCenter, QStringLiteral("!"));
        trailing += mark.width() + 6;
    }

    // Title.
    const qreal textStart = 10 + 36 + 12;
    const qreal textWidth = std::max<qreal>(0, width() - textStart - trailing);
    const QFont font = fittedFont(m_page.title, 16, 12, 500, textWidth, titleLetterSpacing());
    p.setFont(font);
    const QRectF text(rtl ? trailing : textStart, 0, textWidth, kTileHeight);
    const int flags = Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine;
    QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(m_page.title, Qt::ElideRight, textWidth);
    paintShadowedText(p, text, flags, shown, kTileTitle, kTileTitleShadow);

    if (m_page.dividerAfter) {
        p.setOpacity(1.0);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        const qreal y = kTileHeight + 10;
        const qreal x0 = (width() - 220) / 2.0;
        p.drawLine(QPointF(x0, y), QPointF(x0 + 220, y));
    }
}

void TileWidget::tap() {
    if (m_page.comingSoon) return;
    m_tap->play();
    RouteState::setOpeningPageId(m_page.pageId);
    if (m_page.onTap) m_page.onTap();
}

void TileWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && QRectF(0, 0, width(), kTileHeight).contains(event->position()))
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
    return QWidget::event(event);
}

// ---- OptionButton

OptionButton::OptionButton(QColor color, IconGlyph icon, std::function<void()> action, const QString& tooltip,
                           qreal iconSize, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_icon(icon)
    , m_action(std::move(action))
    , m_iconSize(iconSize)
    , m_tap(new ElasticTap(this, kOptionTapMs, 0.2)) {
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

QSize OptionButton::sizeHint() const {
    return {kOptionSide + 2 * kOptionMargin, kOptionSide + kOptionMargin};
}

void OptionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(kOptionMargin, 0, kOptionSide, kOptionSide);
    scaleAround(p, circle, m_tap->scale());
    paintSoftShadow(p, circle, kOptionSide / 2.0, QColor(0, 0, 0, 66), 5, {2, 2});
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(circle);
    paintIcon(p, circle, m_icon, m_iconSize, Qt::white);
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
        kNotificationsIndigo, kBellIcon, [] { replaceStack(QStringLiteral("/notifications")); },
        S::current().OPTIONS_notifications(), 24, this);
    m_button->move(6, 6);
    // The badge stands over the button's corner.
    m_badge = new QWidget(this);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->installEventFilter(this);
    m_badge->raise();
    connect(m_slide, &QVariantAnimation::valueChanged, m_badge, qOverload<>(&QWidget::update));
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setPeriod(0.4);
    m_slide->setEasingCurve(curve);
    connect(&session::dashboardSlots(), &session::DashboardSlots::notificationCountChanged, this, [this] {
        m_slide->stop();
        m_slide->setDuration(std::max(1, Animations::duration(800)));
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
    return m_button->sizeHint() + QSize(6, 6);
}

bool NotificationsButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_badge || event->type() != QEvent::Paint) return QWidget::eventFilter(watched, event);
    const QString text = badgeText();
    if (text.isEmpty()) return true;
    QPainter p(m_badge);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = uiFont(16);
    const qreal side = std::max<qreal>(24, QFontMetricsF(font).horizontalAdvance(text) + 10);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF badge(rtl ? width() - side : 0, 0, side, 24);
    if (m_slide->state() == QAbstractAnimation::Running)
        badge.translate(0, -(1.0 - m_slide->currentValue().toReal()) * 12);
    p.setPen(QPen(kBadgeBorder, 1));
    p.setBrush(kBadgeRed);
    p.drawRoundedRect(badge, 12, 12);
    p.setPen(Qt::white);
    p.setFont(font);
    p.drawText(badge, Qt::AlignCenter, text);
    return true;
}

WebsiteButton::WebsiteButton(QWidget* parent)
    : QWidget(parent)
    , m_spin(new QVariantAnimation(this)) {
    m_button = new OptionButton(
        kWebsitePink, kStoreIcon, [] { (void)session::openStoreWebsite(); },
        S::current().MAIN_PAGE_openStoreWebsite(), 21, this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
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
    if (loading() && !Animations::instant())
        m_spin->start();
    else
        m_spin->stop();
    update();
}

void WebsiteButton::paintEvent(QPaintEvent*) {
    if (!loading()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(kOptionMargin + 1, 1, 42, 42);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const int start = int(m_spin->currentValue().toReal() * 16);
    p.drawArc(circle.adjusted(1, 1, -1, -1), -start, 270 * 16);
}

OptionButton* makeSettingsButton(bool wide, QWidget* parent) {
    return new OptionButton(
        kSettingsGreen, kSettingsIcon, [] { replaceStack(QStringLiteral("/settings")); },
        wide ? S::current().OPTIONS_settings() : QString(), 24, parent);
}

} // namespace velmora

#include "moc_dashboard_tabs.cpp"
