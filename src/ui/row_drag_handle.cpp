#include "ui/row_drag_handle.h"

#include "ui/chip_look.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora {

namespace {
constexpr IconGlyph kDragGrip = solidIcon(0xF58E); // grip lines
}

RowDragHandle::RowDragHandle(int index, std::function<void(int, QPoint)> dropped, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_dropped(std::move(dropped)) {
    setFixedWidth(look::rowDragHandleWidth);
    setCursor(Qt::OpenHandCursor);
    setObjectName(QStringLiteral("dragHandle"));
}

void RowDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), kDragGrip, look::rowDragHandleIconSize,
              isEnabled() ? look::greyText : look::greyGlow);
}

void RowDragHandle::mousePressEvent(QMouseEvent* event) {
    m_held = event->button() == Qt::LeftButton;
    if (m_held) setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void RowDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_held) return;
    m_held = false;
    setCursor(Qt::OpenHandCursor);
    m_dropped(m_index, event->globalPosition().toPoint());
}

int dropGap(const QList<QWidget*>& rows, QPoint globalPoint) {
    for (int k = 0; k < rows.size(); ++k)
        if (rows[k]->mapFromGlobal(globalPoint).y() < rows[k]->height() / 2) return k;
    return int(rows.size());
}

} // namespace velmora
