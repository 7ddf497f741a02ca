#include "frame/top_strip.h"

#include "frame/frame_look.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>

namespace velmora {

TopStrip::TopStrip(bool landscape, QColor fill, QColor pillText, IconGlyph glyph, QWidget* parent)
    : QWidget(parent)
    , m_landscape(landscape)
    , m_fill(std::move(fill))
    , m_pillTextColor(std::move(pillText))
    , m_glyph(glyph) {
    setFixedHeight(look::topStripHeight);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TopStrip::setTexts(const QString& message, const QString& tooltip, const QString& pill) {
    m_message = message;
    m_tooltip = tooltip;
    m_pillText = pill;
    update();
}

QSize TopStrip::sizeHint() const {
    return {look::updateStripLongTextWidth, look::topStripHeight};
}

int TopStrip::startMargin() const {
    return m_landscape ? look::topStripLandscapeStart : look::topStripSide;
}

QRect TopStrip::pillRect() const {
    const QFontMetrics metrics(look::topStripPillFont());
    const int w = metrics.horizontalAdvance(m_pillText) + 2 * look::topStripPillPaddingX;
    const int h = metrics.height() + 2 * look::topStripPillPaddingY;
    return {width() - look::topStripSide - w, (height() - h) / 2, w, h};
}

QRect TopStrip::messageRect() const {
    const int left = startMargin() + int(look::topStripGlyphSize) + look::topStripGap;
    const int right = pillRect().left() - look::topStripGap;
    return {left, 0, std::max(0, right - left), height()};
}

void TopStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(layoutDirection(), rect(), logical);
    };

    QPainterPath shape;
    if (m_landscape) {
        // Rounded at the start (left in left-to-right), square at the end.
        const qreal r = look::topStripLandscapeRadius;
        const QRectF box = rect();
        if (!rtl) {
            shape.moveTo(box.right() + 1, box.top());
            shape.lineTo(box.left() + r, box.top());
            shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 90, 90);
            shape.lineTo(box.left(), box.bottom() + 1 - r);
            shape.arcTo(QRectF(box.left(), box.bottom() + 1 - 2 * r, 2 * r, 2 * r), 180, 90);
            shape.lineTo(box.right() + 1, box.bottom() + 1);
        } else {
            shape.moveTo(box.left(), box.top());
            shape.lineTo(box.right() + 1 - r, box.top());
            shape.arcTo(QRectF(box.right() + 1 - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
            shape.lineTo(box.right() + 1, box.bottom() + 1 - r);
            shape.arcTo(QRectF(box.right() + 1 - 2 * r, box.bottom() + 1 - 2 * r, 2 * r, 2 * r), 0, -90);
            shape.lineTo(box.left(), box.bottom() + 1);
        }
        shape.closeSubpath();
    } else {
        shape.addRect(rect());
    }
    painter.fillPath(shape, m_fill);

    const QRect glyph = visual(QRect(startMargin(), 0, int(look::topStripGlyphSize), height()));
    paintIcon(painter, QRectF(glyph), m_glyph, look::topStripGlyphSize, look::white);

    const QRect message = visual(messageRect());
    painter.setFont(look::topStripMessageFont());
    painter.setPen(look::white);
    const QString shown =
        elidedToFit(QFontMetrics(painter.font()), m_message, Qt::ElideRight, message.width());
    painter.drawText(message, int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)), shown);

    const QRect pill = visual(pillRect());
    QPainterPath pillShape;
    pillShape.addRoundedRect(QRectF(pill), look::topStripPillRadius, look::topStripPillRadius);
    painter.fillPath(pillShape, look::white);
    painter.setFont(look::topStripPillFont());
    painter.setPen(m_pillTextColor);
    painter.drawText(pill, Qt::AlignCenter, m_pillText);
}

void TopStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

bool TopStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (QStyle::visualRect(layoutDirection(), rect(), messageRect()).contains(help->pos()))
            QToolTip::showText(help->globalPos(), m_tooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace velmora

#include "moc_top_strip.cpp"
