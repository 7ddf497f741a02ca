#include "features/entry/entry_backdrop.h"

#include "ui/app_theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWindow>

namespace velmora::entry {

void paintEntryGradient(QPainter& painter, const QRect& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, AppTheme::palette().loginScreenGradientTopColor);
    gradient.setColorAt(1, AppTheme::palette().loginScreenGradientBottomColor);
    painter.fillRect(rect, gradient);
}

void paintEntryGradient(QPainter& painter, const QRect& rect, const QRegion& dirty, QPixmap& picture) {
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    if (picture.size() != rect.size() * pixelRatio || picture.devicePixelRatio() != pixelRatio) {
        picture = QPixmap(rect.size() * pixelRatio);
        picture.setDevicePixelRatio(pixelRatio);
        QPainter drawing(&picture);
        paintEntryGradient(drawing, QRect(QPoint(), rect.size()));
    }
    for (const QRect& part : dirty& rect) {
        const QRect source = part.translated(-rect.topLeft());
        painter.drawPixmap(
            part, picture,
            QRectF(QPointF(source.topLeft()) * pixelRatio, QSizeF(source.size()) * pixelRatio));
    }
}

WindowDragArea::WindowDragArea(QWidget* parent)
    : QWidget(parent) {}

void WindowDragArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (QWindow* handle = hostWindow(this)->windowHandle()) {
            handle->startSystemMove();
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

} // namespace velmora::entry

#include "moc_entry_backdrop.cpp"
