#pragma once

class QWidget;

namespace velmora::app {

// Makes the window the host of the toasts, the loading overlay and the dialogs, loads the bundled
// fonts, and routes the request layer's feedback to the real toasts and overlay. Call once, after the
// main window exists and before the first request.
void installUiFeedback(QWidget& window);

} // namespace velmora::app
