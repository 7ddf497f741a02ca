#include "ui/chip.h"

#include "ui/chip_look.h"
#include "ui/elided_text.h"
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

namespace chip {

// What a chip shows: its look's colours as they stand now, its text and its marks.
struct Face {
    const ChipStyle& style;
    QColor fill, border, ink;
    bool focused = false;
    const QString& text;
    const std::optional<QColor>& dot;
    const std::optional<IconGlyph>& icon;
    bool removable = false;
};

QSize sizeOf(const ChipStyle& style, const QString& text, bool lead, bool removable) {
    const QFontMetrics metrics(style.font);
    int width = 2 * style.paddingX + (text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 2);
    // A gap stands between two parts only.
    if (lead) width += style.mark + (text.isEmpty() ? 0 : style.gap);
    if (removable) width += style.mark + (text.isEmpty() && !lead ? 0 : style.gap);
    const int inner = std::max(metrics.height(), lead || removable ? style.mark : 0);
    return {width, inner + 2 * style.paddingY};
}

QRect crossIn(const ChipStyle& style, const QRect& area, Qt::LayoutDirection direction) {
    const int x = direction == Qt::RightToLeft ? style.paddingX : area.width() - style.paddingX - style.mark;
    return {x, (area.height() - style.mark) / 2, style.mark, style.mark};
}

void paintGround(QPainter& painter, const QRect& area, const ChipStyle& style, const QColor& fill,
                 const QColor& border, bool focused) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A style without an outline colour draws none (an invalid colour would draw black).
    qreal line = 0;
    if (focused) {
        line = 2;
        painter.setPen(QPen(QColor(look::accentBlue), line));
    } else if (border.isValid() && style.borderWidth > 0) {
        line = style.borderWidth;
        painter.setPen(QPen(border, line));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill);
    // The outline lies inside the chip; its corners follow the radius at the line's middle.
    const qreal inset = line > 0 ? line / 2 : 0.5;
    const qreal radius = std::max<qreal>(0, style.radius - inset + 0.5);
    painter.drawRoundedRect(QRectF(area).adjusted(inset, inset, -inset, -inset), radius, radius);
}

void paint(QPainter& painter, const QRect& area, Qt::LayoutDirection direction, const Face& face) {
    const ChipStyle& style = face.style;
    paintGround(painter, area, style, face.fill, face.border, face.focused);

    const bool rtl = direction == Qt::RightToLeft;
    QRect inner = area.adjusted(style.paddingX, 0, -style.paddingX, 0);
    const int markTop = (area.height() - style.mark) / 2;
    if (face.removable) {
        const QRect cross = crossIn(style, area, direction);
        paintIcon(painter, cross, icons::xmark, style.mark,
                  style.crossColor ? style.crossColor->resolve() : face.ink);
        if (rtl)
            inner.setLeft(cross.right() + 1 + style.gap);
        else
            inner.setRight(cross.left() - 1 - style.gap);
    }
    if (face.dot || face.icon) {
        // Alone (a badge), the mark stands in the middle.
        const int leadLeft = face.text.isEmpty() ? inner.left() + (inner.width() - style.mark) / 2
                             : rtl               ? inner.right() - style.mark + 1
                                                 : inner.left();
        const QRect lead(leadLeft, markTop, style.mark, style.mark);
        if (face.dot)
            paintColourDot(painter, QRectF(lead), face.dot);
        else
            paintIcon(painter, lead, *face.icon, style.mark, face.ink);
        if (rtl)
            inner.setRight(lead.left() - style.gap);
        else
            inner.setLeft(lead.right() + 1 + style.gap);
    }
    if (face.text.isEmpty()) return;
    painter.setPen(face.ink);
    painter.setFont(style.font);
    const QString shown = elidedToFit(QFontMetrics(style.font), face.text, Qt::ElideRight, inner.width() + 2);
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace chip

QSize Chip::sizeHint() const {
    return chip::sizeOf(m_style, text(), hasLead(), m_removable);
}

QRect Chip::removeCross() const {
    if (!m_removable) return {};
    return chip::crossIn(m_style, rect(), layoutDirection());
}

bool Chip::onCross(const QPoint& pos) const {
    return m_removable && removeCross().adjusted(-2, -2, 2, 2).contains(pos);
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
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
    const QString shown = text();
    chip::paint(painter, rect(), layoutDirection(),
                {.style = m_style,
                 .fill = fill,
                 .border = border,
                 .ink = ink,
                 .focused = hasFocus(),
                 .text = shown,
                 .dot = m_dot,
                 .icon = m_icon,
                 .removable = m_removable});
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

DisplayChip::DisplayChip(const QString& text, ChipStyle style, QWidget* parent)
    : QLabel(text, parent)
    , m_style(std::move(style)) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A mark only: the row or the cell under it takes the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    repaintOnPaletteChange(this);
}

void DisplayChip::setStyle(ChipStyle style) {
    m_style = std::move(style);
    updateGeometry();
    update();
}

void DisplayChip::setLeadingIcon(std::optional<IconGlyph> icon) {
    m_icon = icon;
    if (m_icon) m_dot.reset();
    updateGeometry();
    update();
}

void DisplayChip::setDot(std::optional<QColor> colour) {
    m_dot = std::move(colour);
    if (m_dot) m_icon.reset();
    updateGeometry();
    update();
}

QSize DisplayChip::sizeHint() const {
    return chip::sizeOf(m_style, text(), m_dot || m_icon, false);
}

void DisplayChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QString shown = text();
    chip::paint(painter, rect(), layoutDirection(),
                {.style = m_style,
                 .fill = m_style.fill.resolve(),
                 .border = m_style.border.resolve(),
                 .ink = m_style.text.resolve(),
                 .text = shown,
                 .dot = m_dot,
                 .icon = m_icon});
}

ChipFrame::ChipFrame(ChipStyle style, QBoxLayout::Direction direction, QWidget* parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_box(new QBoxLayout(direction, this)) {
    m_box->setContentsMargins(m_style.paddingX, m_style.paddingY, m_style.paddingX, m_style.paddingY);
    m_box->setSpacing(m_style.gap);
    repaintOnPaletteChange(this);
}

void ChipFrame::setStyle(ChipStyle style) {
    m_style = std::move(style);
    m_box->setContentsMargins(m_style.paddingX, m_style.paddingY, m_style.paddingX, m_style.paddingY);
    m_box->setSpacing(m_style.gap);
    update();
}

void ChipFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    chip::paintGround(painter, rect(), m_style, m_style.fill.resolve(), m_style.border.resolve(), false);
}

} // namespace velmora

#include "moc_chip.cpp"
