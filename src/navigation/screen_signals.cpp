// The one set of screen signals; their meta-object code compiles here too.
#include "navigation/screen_signals.h"

namespace velmora {

ScreenSignals& ScreenSignals::instance() {
    static ScreenSignals signals_;
    return signals_;
}

} // namespace velmora

#include "moc_screen_signals.cpp"
