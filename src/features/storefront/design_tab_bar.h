#pragma once

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace velmora {
class TabStrip;
}

namespace velmora::storefront {

// The two tabs of a two-tab design page (the footer's and the navigation bar's look and list, a site
// page's two languages): 34 high, equal halves inside a grey ground, the chosen one tinted. Their texts
// follow the interface language.
[[nodiscard]] TabStrip* designTabBar(std::function<QString()> first, std::function<QString()> second,
                                     int index, QWidget* parent = nullptr);
// Wide (as the page's window is): 280 wide in the frame's top row `topSlot`, before a stretch; narrow:
// across the whole width in `bodySlot`. Nothing moves while it stands in its place already.
void placeDesignTabBar(TabStrip* tabs, const QWidget* page, QWidget* topSlot, QVBoxLayout* bodySlot);

} // namespace velmora::storefront
