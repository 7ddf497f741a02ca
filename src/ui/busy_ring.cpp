#include "ui/busy_ring.h"

#include "ui/custom_loading.h"

namespace velmora {

ProgressRing* attachBusyRing(QWidget* host, const BusyRingLook& look) {
    auto* ring = new ProgressRing(look.colour, look.stroke, host);
    ring->setFixedSize(look.side, look.side);
    ring->centreInParent();
    ring->raise();
    // A child added to a widget already on screen stays hidden until it is shown itself.
    ring->setVisible(look.shown);
    return ring;
}

} // namespace velmora
