#include "features/orders/orders_panel.h"

#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace velmora::orders {

QWidget* panelTitle(IconGlyph icon, const QString& title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look::ordersPanelTitleGap);
    layout->addWidget(new IconView(icon, look::ordersPanelTitleIconSize, &DashboardPalette::color1, row));
    auto* text = new QLabel(title, row);
    text->setFont(look::ordersPanelTitleFont());
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

QWidget* panelDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, look::ordersPanelDivider);
    line->setPalette(palette);
    return line;
}

PanelBox::PanelBox(QWidget* parent)
    : QWidget(parent) {
    const int edge = look::ordersPanelShadowBlur;
    setContentsMargins(edge, edge, edge, edge);
}

void PanelBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = look::ordersPanelShadowBlur;
    const QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    const qreal radius = look::ordersPanelRadius;
    paintSoftShadow(painter, box, radius, look::softShadow, edge, QPointF(0, 1));
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, look::white);
    painter.setPen(QPen(look::ordersPanelBorder, 1));
    painter.drawPath(shape);
}

} // namespace velmora::orders
