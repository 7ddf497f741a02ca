#include "ui/chip.h"

#include "ui/chip_look.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

void paintColourDot(QPainter& painter, const QRectF& area, const std::optional<QColor>& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (colour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*colour);
        painter.drawEllipse(area);
    } else {
        painter.setPen(QPen(look::greyText, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(area.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

ColourDot::ColourDot(std::optional<QColor> colour, int diameter, QWidget* parent)
    : QWidget(parent)
    , m_colour(std::move(colour)) {
    setFixedSize(diameter, diameter);
    // A mark only: a row or a cell under it takes the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColourDot::setColour(std::optional<QColor> colour) {
    m_colour = std::move(colour);
    update();
}

void ColourDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintColourDot(painter, QRectF(rect()), m_colour);
}

ChipStyle defaultChipStyle() {
    return {.font = uiFont(look::choiceChipFontSize, look::choiceChipFontWeight),
            .paddingX = look::choiceChipPaddingX,
            .paddingY = look::choiceChipPaddingY,
            .radius = look::choiceChipRadius,
            .gap = look::choiceChipGap,
            .mark = look::choiceChipMark,
            .fill = look::choiceChipIdleFill,
            .border = look::choiceChipIdleBorder,
            .text = look::choiceChipIdleText,
            .checkedAccent = &DashboardPalette::color1,
            .checkedAlpha = look::choiceChipCheckedAlpha};
}

ChipStyle tintedChipStyle(ChipStyle base, const QColor& colour, qreal tint, const QColor& text) {
    QColor fill = colour;
    fill.setAlphaF(float(tint));
    base.fill = fill;
    base.border = colour;
    base.text = text;
    return base;
}

Chip::Chip(const QString& text, ChipStyle style, QWidget* parent)
    : QAbstractButton(parent)
    , m_style(std::move(style)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnPaletteChange(this);
}

void Chip::setStyle(ChipStyle style) {
    m_style = std::move(style);
    updateGeometry();
    update();
}

void Chip::setDot(std::optional<QColor> colour) {
    m_dot = std::move(colour);
    if (m_dot) m_icon.reset();
    updateGeometry();
    update();
}

void Chip::setLeadingIcon(std::optional<IconGlyph> icon) {
    m_icon = icon;
    if (m_icon) m_dot.reset();
    updateGeometry();
    update();
}

void Chip::setRemovable(bool removable, bool bodyActs) {
    m_removable = removable;
    m_bodyActs = bodyActs;
    updateGeometry();
    update();
}

QSize Chip::sizeHint() const {
    const QFontMetrics metrics(m_style.font);
    int width = 2 * m_style.paddingX + metrics.horizontalAdvance(text()) + 2;
    if (hasLead()) width += m_style.mark + m_style.gap;
    if (m_removable) width += m_style.mark + m_style.gap;
    const int inner = std::max(metrics.height(), hasLead() || m_removable ? m_style.mark : 0);
    return {width, inner + 2 * m_style.paddingY};
}

QRect Chip::removeCross() const {
    if (!m_removable) return {};
    const int x =
        layoutDirection() == Qt::RightToLeft ? m_style.paddingX : width() - m_style.paddingX - m_style.mark;
    return {x, (height() - m_style.mark) / 2, m_style.mark, m_style.mark};
}

bool Chip::onCross(const QPoint& pos) const {
    return m_removable && removeCross().adjusted(-2, -2, 2, 2).contains(pos);
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(look::choiceChipDisabledOpacity);
    const bool checked = isCheckable() && isChecked();
    const QColor accent = m_style.checkedAccent.resolve();
    QColor fill = m_style.fill.resolve();
    QColor border = m_style.border.resolve();
    QColor ink = m_style.text.resolve();
    if (checked) {
        fill = accent;
        fill.setAlpha(m_style.checkedAlpha);
        border = accent;
        ink = m_style.checkedText ? m_style.checkedText->resolve() : accent.darker(look::pressedShade);
    }
    const bool focused = hasFocus();
    painter.setPen(QPen(focused ? QColor(look::accentBlue) : border, focused ? 2 : 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_style.radius, m_style.radius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect inner = rect().adjusted(m_style.paddingX, 0, -m_style.paddingX, 0);
    const int markTop = (height() - m_style.mark) / 2;
    if (m_removable) {
        const QRect cross = removeCross();
        paintIcon(painter, cross, icons::xmark, m_style.mark, ink);
        if (rtl)
            inner.setLeft(cross.right() + 1 + m_style.gap);
        else
            inner.setRight(cross.left() - 1 - m_style.gap);
    }
    if (hasLead()) {
        const QRect lead = rtl ? QRect(inner.right() - m_style.mark + 1, markTop, m_style.mark, m_style.mark)
                               : QRect(inner.left(), markTop, m_style.mark, m_style.mark);
        if (m_dot)
            paintColourDot(painter, QRectF(lead), m_dot);
        else
            paintIcon(painter, lead, *m_icon, m_style.mark, ink);
        if (rtl)
            inner.setRight(lead.left() - m_style.gap);
        else
            inner.setLeft(lead.right() + 1 + m_style.gap);
    }
    painter.setPen(ink);
    painter.setFont(m_style.font);
    const QString shown = QFontMetrics(m_style.font).elidedText(text(), Qt::ElideRight, inner.width() + 2);
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

bool Chip::hitButton(const QPoint& pos) const {
    // With a cross and nothing to open, only the cross is the button.
    if (m_removable && !m_bodyActs) return onCross(pos);
    return rect().contains(pos);
}

void Chip::mousePressEvent(QMouseEvent* event) {
    // A secondary button opens the menu as it goes down.
    if (event->button() == Qt::RightButton) {
        emit menuRequested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    m_pressOnCross = event->button() == Qt::LeftButton && onCross(event->position().toPoint());
    if (m_pressOnCross) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void Chip::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressOnCross) {
        m_pressOnCross = false;
        event->accept();
        if (event->button() == Qt::LeftButton && onCross(event->position().toPoint())) emit removeRequested();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void Chip::keyPressEvent(QKeyEvent* event) {
    const bool removeKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    const bool pressKey =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_removable && (removeKey || (pressKey && !m_bodyActs))) {
        event->accept();
        emit removeRequested();
        return;
    }
    if (pressKey && event->key() != Qt::Key_Space) {
        event->accept();
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Chip::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse already asked on its press; the menu key asks here.
    if (event->reason() == QContextMenuEvent::Keyboard) emit menuRequested(mapToGlobal(rect().center()));
    event->accept();
}

} // namespace velmora

#include "moc_chip.cpp"
