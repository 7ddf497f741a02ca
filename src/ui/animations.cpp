#include "ui/animations.h"

#include "core/clock.h"

namespace velmora {
namespace {
bool g_instant = false;
}

int Animations::duration(int ms) {
    return g_instant ? 0 : Clock::realInterval(ms);
}

bool Animations::instant() {
    return g_instant;
}

void Animations::setInstant(bool instant) {
    g_instant = instant;
}

} // namespace velmora
