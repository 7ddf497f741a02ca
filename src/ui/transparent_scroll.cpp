#include "ui/transparent_scroll.h"

#include <QScrollArea>

namespace velmora {

QScrollArea* transparentScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (content) {
        content->setAutoFillBackground(false);
        scroll->setWidget(content);
    }
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace velmora
