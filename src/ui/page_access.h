#pragma once

// Whether the current page is view-only for the signed-in member. The buttons that obey the read-only
// rule ask this on every redraw; the shell installs the team-rights answer at start-up. Until then every
// page is editable.

#include <functional>

namespace velmora {

class PageAccess {
public:
    [[nodiscard]] static bool currentPageIsReadOnly();
    // An empty function goes back to "never read-only".
    static void setReadOnlyProvider(std::function<bool()> provider);
};

} // namespace velmora
