#include "ui/card.h"

#include "ui/look.h"
#include "ui/soft_shadow.h"

#include <QLabel>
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

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = m_style.shadow;
    QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    if (m_style.shadow > 0) paintSoftShadow(painter, box, m_style.radius, look::faintShadow, m_style.shadow);
    if (m_style.border.isValid() && m_style.borderWidth > 0) {
        const qreal width = m_style.borderWidth;
        painter.setPen(QPen(m_style.border, width));
        box.adjust(width / 2, width / 2, -width / 2, -width / 2);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(m_style.fill);
    painter.drawRoundedRect(box, m_style.radius, m_style.radius);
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

} // namespace velmora
