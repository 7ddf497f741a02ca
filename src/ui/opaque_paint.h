#pragma once

// A widget that paints every pixel of its box, its ground included, says so with WA_OpaquePaintEvent,
// and a frame of it then repaints that widget alone rather than everything under it. A style sheet
// takes the attribute away each time it polishes the widget under a rule without an opaque background,
// and a parent's sheet without a selector ("background: transparent;") reaches every child. Such a
// widget calls this from its event(), after its base class's, with whether it paints its whole box now.

class QEvent;
class QWidget;

namespace velmora {

void holdOpaquePaint(QWidget* widget, const QEvent* event, bool opaque = true);

} // namespace velmora
