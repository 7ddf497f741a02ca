#pragma once

// Where a label's letters end on either side, in the coordinates of a widget around it: what a line of a
// page looks like to the person, whatever alignment and direction made it so.

#include "ui/chip.h"

#include <QImage>
#include <QLabel>

#include <optional>

namespace velmora::test {

namespace label_ink {

// The first column from the given side that holds a pixel other than the label's ground; -1 for none.
inline int inkEdge(QLabel* label, QWidget* within, bool fromRight) {
    const QImage shown = label->grab().toImage();
    const QRgb ground = shown.pixel(shown.width() - 1, shown.height() - 1) == shown.pixel(0, 0)
                            ? shown.pixel(0, 0)
                            : shown.pixel(shown.width() / 2, 0);
    for (int i = 0; i < shown.width(); ++i) {
        const int x = fromRight ? shown.width() - 1 - i : i;
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixel(x, y) != ground)
                return label->mapTo(within, QPoint(x * label->width() / shown.width(), 0)).x();
    }
    return -1;
}

} // namespace label_ink

inline int inkRightEdge(QLabel* label, QWidget* within) {
    return label_ink::inkEdge(label, within, true);
}

inline int inkLeftEdge(QLabel* label, QWidget* within) {
    return label_ink::inkEdge(label, within, false);
}

// How far a name's letters stand right of the colour dot of its row (an English row): what a name of the
// other language looks like beside the dot it belongs to; nothing when its row has no dot.
inline std::optional<int> inkGapAfterRowDot(QLabel* label) {
    QWidget* row = label->parentWidget();
    for (QWidget* w : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* dot = dynamic_cast<ColourDot*>(w)) return inkLeftEdge(label, row) - dot->geometry().right();
    return std::nullopt;
}

} // namespace velmora::test
