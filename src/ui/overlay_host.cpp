#include "ui/overlay_host.h"

namespace velmora {
namespace {
QPointer<QWidget> g_window;
}

QWidget* OverlayHost::window() {
    return g_window.data();
}

void OverlayHost::setWindow(QWidget* window) {
    g_window = window;
}

} // namespace velmora
