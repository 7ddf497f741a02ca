#pragma once

// The channels pages redraw by building their content again, often from a click inside it. What is
// replaced leaves the page at once (nothing finds it any more) and is deleted once the event that
// caused the redraw is over, so the clicked button never goes away under its own handler.

#include <QWidget>

namespace velmora::channels {

inline void discardLater(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace velmora::channels
