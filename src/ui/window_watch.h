#pragma once

// Layouts that change at window-width breakpoints follow the window they are shown in, not their own
// size: this calls `changed` whenever the widget's window is resized or the widget moves to another
// window, for as long as the widget lives.

#include <functional>

class QWidget;

namespace velmora {

void onWindowResized(QWidget* widget, std::function<void()> changed);

// For a layout that follows the room its parent gives it: calls `changed` whenever `widget` itself
// changes size, for as long as it lives.
void onResized(QWidget* widget, std::function<void()> changed);

} // namespace velmora
