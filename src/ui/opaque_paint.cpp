#include "ui/opaque_paint.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

void holdOpaquePaint(QWidget* widget, const QEvent* event, bool opaque) {
    // A style polishes the widget before either event reaches it.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

} // namespace velmora
