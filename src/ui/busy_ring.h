#pragma once

// A busy ring laid over any widget: `side` across, in the middle of the widget and staying there when it
// changes size (a button that turns a ring in place of its label, a picture while it loads). It sits on
// top of the widget's other children and is shown with it; hide or delete it when the work ends.

#include "ui/app_theme.h"

class QWidget;

namespace velmora {

class ProgressRing;

struct BusyRingLook {
    int side = 0;
    qreal stroke = 3;
    ThemeColor colour = &DashboardPalette::color1;
    bool shown = true; // false: it waits hidden until the caller shows it
};

ProgressRing* attachBusyRing(QWidget* host, const BusyRingLook& look);

} // namespace velmora
