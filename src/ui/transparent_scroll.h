#pragma once

// The scroll area of a page or panel that lets the page's own background show: no frame, the content
// resized to the area's width, a viewport and a content that paint nothing; no stop of Tab's.

#include <QColor>
#include <QString>

class QScrollArea;
class QWidget;

namespace velmora {

[[nodiscard]] QScrollArea* transparentScroll(QWidget* content = nullptr, QWidget* parent = nullptr);

// The style sheet of a thin scroll bar: a rounded handle of `thickness` on no groove and no arrows, at
// least `minimumLength` long, so that the handle reads as the part shown.
[[nodiscard]] QString thinScrollBarSheet(Qt::Orientation orientation, int thickness, int minimumLength,
                                         const QColor& handle);

} // namespace velmora
