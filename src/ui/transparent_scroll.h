#pragma once

// The scroll area of a page or panel that lets the page's own background show: no frame, the content
// resized to the area's width, a viewport and a content that paint nothing.

class QScrollArea;
class QWidget;

namespace velmora {

[[nodiscard]] QScrollArea* transparentScroll(QWidget* content = nullptr, QWidget* parent = nullptr);

} // namespace velmora
