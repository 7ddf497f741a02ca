#pragma once

// What the start and sign-in screens share: the fixed dark gradient behind them, and a surface that
// moves the window when it is dragged (the window has no system title bar), and the frame that scales a
// layout down to fit a window narrower than it was made for.

#include "ui/fit_to_width_view.h"

#include <QWidget>

class QPainter;
class QPixmap;
class QRegion;

namespace velmora::entry {

// The full-height vertical gradient of the signed-out screens.
void paintEntryGradient(QPainter& painter, const QRect& rect);

// The parts `dirty` of the same gradient, shown from `picture`, which holds the gradient drawn once for
// the size of `rect` (and is drawn again for another size): for a screen over which something moves,
// whose repaints cover small parts of it many times a second.
void paintEntryGradient(QPainter& painter, const QRect& rect, const QRegion& dirty, QPixmap& picture);

// A widget whose empty area is a drag handle for the window.
class WindowDragArea : public QWidget {
    Q_OBJECT
public:
    explicit WindowDragArea(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The scaling frame of the sign-in layout.
using velmora::FitToWidthView;

} // namespace velmora::entry
