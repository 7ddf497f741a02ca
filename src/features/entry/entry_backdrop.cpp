#include "features/entry/entry_backdrop.h"

#include "ui/app_theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace velmora::entry {

void paintEntryGradient(QPainter& painter, const QRect& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, AppTheme::palette().loginScreenGradientTopColor);
    gradient.setColorAt(1, AppTheme::palette().loginScreenGradientBottomColor);
    painter.fillRect(rect, gradient);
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
