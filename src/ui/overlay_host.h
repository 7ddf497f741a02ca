#pragma once

// The window above whose pages floating components are drawn: toasts, the loading overlay and the
// dialogs. The root application sets it once it has built its window; before that, toasts and the
// overlay show nothing.

#include <QPointer>
#include <QWidget>

namespace velmora {

class OverlayHost {
public:
    [[nodiscard]] static QWidget* window();
    static void setWindow(QWidget* window);
};

} // namespace velmora
