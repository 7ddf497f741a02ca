#include "ui/buttons.h"

#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/window_watch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace velmora {
namespace {

constexpr int kPortraitHeight = 50;
constexpr int kPortraitBelow = 15;
constexpr int kLabelSpace = 8;
// The application theme's filled button: 40 high at least, 24 of padding at each side, label 14.
constexpr int kThemeMinHeight = 40;
constexpr int kThemeMinWidth = 64;
constexpr int kThemePadding = 24;
constexpr int kThemeLabelSize = 14;
const QColor kDisabledBackground = QColor::fromRgba(0x1F000000);
const QColor kDisabledLabel = QColor::fromRgba(0x61000000);
const QColor kInactiveIcon(0xFFBDBDBD);

} // namespace

SubmitButton::SubmitButton(const QString& label, std::function<void()> action, bool enabled,
                           std::optional<QColor> color, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
    , m_enabled(enabled)
    , m_color(color.value_or(AppTheme::dashButtonsColor))
    , m_label(new FitTextLabel(label, this)) {
    setText(label);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setMinimumFontSize(10);
    m_label->setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // No guard against repeated presses: every press while enabled runs the action again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action && isEnabled()) m_action();
    });
    onWindowResized(this, [this] { refresh(); });
    refresh();
}

void SubmitButton::setActionEnabled(bool enabled) {
    m_enabled = enabled;
    refresh();
}

int SubmitButton::cornerRadius() const {
    return m_portrait ? 6 : 20;
}

void SubmitButton::refresh() {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    setEnabled(!readOnly && m_enabled);
    setToolTip(readOnly ? S::current().PERMISSION_denied() : QString());
    const bool portrait = !isLandscape(this);
    if (portrait != m_portrait || m_label->baseFont().pixelSize() == 0) {
        m_portrait = portrait;
        setContentsMargins(0, 0, 0, portrait ? kPortraitBelow : 0);
        setSizePolicy(portrait ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
        m_label->setFont(uiFont(portrait ? 20 : kThemeLabelSize, 500));
        updateGeometry();
    }
    m_label->setColor(isEnabled() ? QColor(Qt::white) : kDisabledLabel);
    resizeEvent(nullptr);
    update();
}

QSize SubmitButton::sizeHint() const {
    // Full width even where the bar aligns its child to the end (an aligned child gets its hint).
    if (m_portrait)
        return {parentWidget() ? std::max(kThemeMinWidth, parentWidget()->contentsRect().width()) : kThemeMinWidth,
                kPortraitHeight + kPortraitBelow};
    const QSize label = m_label->sizeHint();
    return {std::max(kThemeMinWidth, label.width() + 2 * kThemePadding),
            std::max(kThemeMinHeight, label.height() + 2 * kLabelSpace)};
}

QSize SubmitButton::minimumSizeHint() const {
    return {kThemeMinWidth, sizeHint().height()};
}

void SubmitButton::resizeEvent(QResizeEvent*) {
    const QRect face = contentsRect();
    const int side = m_portrait ? kLabelSpace : kThemePadding;
    m_label->setGeometry(face.adjusted(side, kLabelSpace, -side, -kLabelSpace));
}

bool SubmitButton::event(QEvent* event) {
    // The full-width hint follows the width of the bar the button sits in.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget()) parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) parentWidget()->installEventFilter(this);
    return QAbstractButton::event(event);
}

bool SubmitButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_portrait) updateGeometry();
    return QAbstractButton::eventFilter(watched, event);
}

bool SubmitButton::hitButton(const QPoint& pos) const {
    return contentsRect().contains(pos);
}

void SubmitButton::paintEvent(QPaintEvent*) {
    if (PageAccess::currentPageIsReadOnly() == isEnabled()) refresh();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(contentsRect()), cornerRadius(), cornerRadius());
    painter.fillPath(shape, isEnabled() ? m_color : kDisabledBackground);
    if (isEnabled() && (isDown() || underMouse())) painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 46 : 20));
}

ActionButton::ActionButton(QColor iconColor, IconGlyph icon, std::function<void()> action, Options options,
                           QWidget* parent)
    : QAbstractButton(parent)
    , m_iconColor(std::move(iconColor))
    , m_icon(icon)
    , m_action(std::move(action))
    , m_options(std::move(options)) {
    setFixedSize(m_options.size, m_options.size);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_active && m_action) m_action();
    });
    onWindowResized(this, [this] { refresh(); });
    refresh();
}

void ActionButton::refresh() {
    const bool readOnly = m_options.requiresEdit && PageAccess::currentPageIsReadOnly();
    m_active = m_options.isEnabled && !readOnly && m_action;
    m_portrait = !isLandscape(this);
    setToolTip(m_active    ? m_options.title
               : readOnly ? S::current().PERMISSION_denied()
                          : m_options.disabledTooltip);
    update();
}

QColor ActionButton::shownIconColor() const {
    return m_active ? m_iconColor : kInactiveIcon;
}

QSize ActionButton::sizeHint() const {
    return {m_options.size, m_options.size};
}

void ActionButton::mousePressEvent(QMouseEvent* event) {
    // An inactive button explains itself on a tap.
    if (!m_active) {
        if (!toolTip().isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void ActionButton::paintEvent(QPaintEvent*) {
    const bool readOnly = m_options.requiresEdit && PageAccess::currentPageIsReadOnly();
    if (m_active == readOnly && m_options.requiresEdit) refresh();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_portrait) {
        painter.setBrush(QColor::fromRgba(0x0D000000));
        painter.drawEllipse(rect());
    }
    if (m_active && (underMouse() || isDown())) {
        QColor highlight = AppTheme::dashButtonsHoverColor;
        highlight.setAlpha(isDown() ? 90 : 50);
        painter.setBrush(highlight);
        painter.drawEllipse(rect());
    }
    paintIcon(painter, rect(), m_icon, m_options.iconSize, shownIconColor());
}

} // namespace velmora
