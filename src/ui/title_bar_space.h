#pragma once

// The window's own title bar lies over the pages, which run under it to the window's top edge. A page
// keeps its content clear of the bar with a blank strip of the bar's height at its top; the strip carries
// a mark, so that the navigator knows a full-window page that brings none and puts one above it.

#include <QWidget>

namespace velmora {

inline constexpr char kTitleBarSpaceProperty[] = "velmoraTitleBarSpace";

inline void markTitleBarSpace(QWidget* strip) {
    strip->setProperty(kTitleBarSpaceProperty, true);
}

// The page holds a marked strip (its own, or its dashboard frame's).
[[nodiscard]] inline bool keepsClearOfTitleBar(const QWidget* page) {
    if (page->property(kTitleBarSpaceProperty).toBool()) return true;
    for (const QWidget* child : page->findChildren<QWidget*>())
        if (child->property(kTitleBarSpaceProperty).toBool()) return true;
    return false;
}

} // namespace velmora
