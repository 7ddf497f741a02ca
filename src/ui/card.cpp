#include "ui/card.h"

#include "ui/look.h"
#include "ui/soft_shadow.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

Card::Card(QWidget* parent)
    : QWidget(parent) {}

Card::Card(const QString& title, QWidget* parent)
    : QWidget(parent) {
    setTitle(title);
}

Card::Card(CardStyle style, QWidget* parent)
    : QWidget(parent)
    , m_style(std::move(style)) {}

QVBoxLayout* Card::body() {
    if (!m_body) {
        m_body = new QVBoxLayout(this);
        const int edge = m_style.shadow;
        m_body->setContentsMargins(m_style.padding + QMargins(edge, edge, edge, edge));
        m_body->setSpacing(m_style.gap);
    }
    return m_body;
}

void Card::setTitle(const QString& title) {
    if (!m_title) {
        if (title.isEmpty()) return;
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("cardTitle"));
        m_title->setFont(look::cardPanelTitleFont());
        m_title->setWordWrap(true);
        body()->insertWidget(0, m_title);
    }
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

QString Card::title() const {
    return m_title ? m_title->text() : QString();
}

namespace {

// The card's box inside its shadow: the shadow, then the fill under the border.
void paintBox(QPainter& painter, QRectF box, const CardStyle& style) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.shadow > 0) paintSoftShadow(painter, box, style.radius, look::faintShadow, style.shadow);
    if (style.border.isValid() && style.borderWidth > 0) {
        const qreal width = style.borderWidth;
        painter.setPen(QPen(style.border, width));
        box.adjust(width / 2, width / 2, -width / 2, -width / 2);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (style.fillEnd.isValid()) {
        QLinearGradient fade(box.topLeft(), box.bottomRight());
        fade.setColorAt(0, style.fill);
        fade.setColorAt(1, style.fillEnd);
        painter.setBrush(fade);
    } else {
        painter.setBrush(style.fill);
    }
    painter.drawRoundedRect(box, style.radius, style.radius);
}

} // namespace

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal edge = m_style.shadow;
    paintBox(painter, QRectF(rect()).adjusted(edge, edge, -edge, -edge), m_style);
}

void Card::setCardStyle(CardStyle style) {
    m_style = std::move(style);
    update();
}

namespace {

CardStyle panelCard(const PanelStyle& style) {
    return {.radius = style.radius,
            .shadow = 0,
            .fill = style.fill,
            .fillEnd = style.fillEnd,
            .border = style.border,
            .borderWidth = style.borderWidth,
            .padding = {style.padding, style.padding, style.padding, style.padding},
            .gap = style.gap};
}

} // namespace

Panel::Panel(PanelStyle style, QWidget* parent)
    : Card(panelCard(style), parent) {}

void Panel::setStyle(const PanelStyle& style) {
    setCardStyle(panelCard(style));
}

void paintPanel(QPainter& painter, const QRect& rect, const PanelStyle& style) {
    painter.save();
    paintBox(painter, QRectF(rect), panelCard(style));
    painter.restore();
}

} // namespace velmora
