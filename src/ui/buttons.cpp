#include "ui/buttons.h"
#include "ui/button_look.h"

#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/window_watch.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

namespace velmora {

SubmitButton::SubmitButton(const QString& label, std::function<void()> action, bool enabled,
                           std::optional<ThemeColor> color, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
    , m_enabled(enabled)
    , m_color(color.value_or(ThemeColor(AppTheme::dashButtonsColor)))
    , m_label(new FitTextLabel(label, this)) {
    setText(label);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setMinimumFontSize(look::textMinimumSize);
    m_label->setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    if (m_color.followsPalette()) repaintOnPaletteChange(this);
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
    return m_portrait ? look::submitPortraitRadius : look::submitRadius;
}

void SubmitButton::refresh() {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    setEnabled(!readOnly && m_enabled);
    setToolTip(readOnly ? S::current().PERMISSION_denied() : QString());
    const bool portrait = !isLandscape(this);
    if (portrait != m_portrait || m_label->baseFont().pixelSize() == 0) {
        m_portrait = portrait;
        setContentsMargins(0, 0, 0, portrait ? look::submitPortraitBelow : 0);
        setSizePolicy(portrait ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
        m_label->setFont(portrait ? look::submitPortraitLabelFont() : look::submitLabelFont());
        updateGeometry();
    }
    m_label->setColor(isEnabled() ? look::white : look::submitDisabledLabel);
    resizeEvent(nullptr);
    update();
}

QSize SubmitButton::sizeHint() const {
    // Full width even where the bar aligns its child to the end (an aligned child gets its hint).
    if (m_portrait)
        return {parentWidget() ? std::max(look::submitMinWidth, parentWidget()->contentsRect().width())
                               : look::submitMinWidth,
                look::submitPortraitHeight + look::submitPortraitBelow};
    const QSize label = m_label->sizeHint();
    return {std::max(look::submitMinWidth, label.width() + 2 * look::submitPadding),
            std::max(look::submitMinHeight, label.height() + 2 * look::submitLabelSpace)};
}

QSize SubmitButton::minimumSizeHint() const {
    return {look::submitMinWidth, sizeHint().height()};
}

void SubmitButton::resizeEvent(QResizeEvent*) {
    const QRect face = contentsRect();
    const int side = m_portrait ? look::submitLabelSpace : look::submitPadding;
    m_label->setGeometry(face.adjusted(side, look::submitLabelSpace, -side, -look::submitLabelSpace));
}

bool SubmitButton::event(QEvent* event) {
    // The full-width hint follows the width of the bar the button sits in.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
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
    painter.fillPath(shape, isEnabled() ? m_color.resolve() : look::submitDisabledBackground);
    if (isEnabled() && (isDown() || underMouse()))
        painter.fillPath(shape, isDown() ? look::submitPressedTint : look::submitHoverTint);
    if (hasFocus()) { // a ring inside the face, so that the keyboard's place shows and nothing moves
        const qreal inset = look::submitFocusInset;
        const QRectF ring = QRectF(contentsRect()).adjusted(inset, inset, -inset, -inset);
        const qreal radius = std::max<qreal>(0, cornerRadius() - inset);
        painter.setPen(QPen(look::submitFocusRing, look::dialogTextButtonFocusWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, radius, radius);
    }
}

ActionButton::ActionButton(ThemeColor iconColor, IconGlyph icon, std::function<void()> action,
                           Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_iconColor(std::move(iconColor))
    , m_icon(icon)
    , m_action(std::move(action))
    , m_options(std::move(options)) {
    setFixedSize(m_options.size, m_options.size);
    setCursor(Qt::PointingHandCursor);
    if (m_iconColor.followsPalette()) repaintOnPaletteChange(this);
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
    setToolTip(m_active   ? m_options.title
               : readOnly ? S::current().PERMISSION_denied()
                          : m_options.disabledTooltip);
    update();
}

void ActionButton::setTitle(const QString& title) {
    m_options.title = title;
    refresh();
}

QColor ActionButton::shownIconColor() const {
    return m_active ? m_iconColor.resolve() : look::inactiveGrey;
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
        painter.setBrush(look::actionButtonPortraitBackground);
        painter.drawEllipse(rect());
    }
    if (m_active && (underMouse() || isDown())) {
        QColor highlight = AppTheme::dashButtonsHoverColor;
        highlight.setAlpha(isDown() ? look::actionButtonPressedAlpha : look::actionButtonHoverAlpha);
        painter.setBrush(highlight);
        painter.drawEllipse(rect());
    }
    paintIcon(painter, rect(), m_icon, m_options.iconSize, shownIconColor());
    if (m_focusMark.shown()) paintFocusRing(painter, rect(), shownIconColor());
}

QPushButton* dialogTextButton(const QString& text, const QColor& color, const QFont& font, bool shadeOnHover,
                              QWidget* parent) {
    // The kit's look button: an icon a dialog gives it stays beside its text in Arabic too.
    ButtonLook textLook = dialogTextButtonLook(color, shadeOnHover);
    textLook.font = font;
    QPushButton* button = lookButton(text, textLook, parent);
    button->setFlat(true);
    return button;
}

StyledIconButton::StyledIconButton(const ButtonStyle& style, IconGlyph icon, qreal iconSize,
                                   std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_style(style)
    , m_icon(icon)
    , m_iconSize(iconSize) {
    setCursor(Qt::PointingHandCursor);
    if (m_style.fixedSize) setFixedSize(m_style.fixedSize->toSize());
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

QSize StyledIconButton::sizeHint() const {
    if (m_style.fixedSize) return m_style.fixedSize->toSize();
    const int side = int(m_iconSize + 2 * m_style.padding);
    return {side, side};
}

void StyledIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = qMin(m_style.cornerRadius, qMin(box.width(), box.height()) / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::stateShade(m_style.background, isDown(), underMouse()));
    painter.drawRoundedRect(box, radius, radius);
    paintIcon(painter, box, m_icon, m_iconSize, look::white);
    if (!m_focusMark.shown()) return;
    const qreal inset = look::submitFocusInset;
    paintFocusRing(painter, box.adjusted(inset, inset, -inset, -inset), std::max<qreal>(0, radius - inset),
                   look::submitFocusRing);
}

} // namespace velmora

#include "moc_buttons.cpp"
