#include "features/overview/overview_widgets.h"

#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::overview {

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
    QColor fill = m_style.background;
    if (isDown())
        fill = fill.darker(115);
    else if (underMouse())
        fill = fill.lighter(108);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    paintIcon(painter, box, m_icon, m_iconSize, look::white);
}

AttentionMark::AttentionMark(QColor color, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color)) {
    setFixedSize(look::attentionMarkSide, look::attentionMarkSide);
    setToolTip(S::current().TABS_needsAttention());
    l10n::onLanguageChanged(this, [this] { setToolTip(S::current().TABS_needsAttention()); });
}

QSize AttentionMark::sizeHint() const {
    return {look::attentionMarkSide, look::attentionMarkSide};
}

void AttentionMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto blend = [](int channel) { return int(channel * (1.0 - look::attentionMarkBorderDarken)); };
    const QColor border(blend(m_color.red()), blend(m_color.green()), blend(m_color.blue()), m_color.alpha());
    const qreal half = look::attentionMarkBorder / 2.0;
    painter.setPen(QPen(border, look::attentionMarkBorder));
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
    painter.setPen(look::white);
    painter.setFont(look::attentionMarkFont());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("!"));
}

} // namespace velmora::overview

#include "moc_overview_widgets.cpp"
