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

QVBoxLayout* Card::body() {
    if (!m_body) {
        m_body = new QVBoxLayout(this);
        const int edge = look::cardPanelShadow + look::cardPanelPadding;
        m_body->setContentsMargins(edge, edge, edge, edge);
        m_body->setSpacing(look::cardPanelTitleGap);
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
    const qreal edge = look::cardPanelShadow;
    const QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    paintSoftShadow(painter, box, look::cardPanelRadius, look::faintShadow, look::cardPanelShadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::white);
    painter.drawRoundedRect(box, look::cardPanelRadius, look::cardPanelRadius);
}

} // namespace velmora
