#include "features/overview/overview_widgets.h"

#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::overview {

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
