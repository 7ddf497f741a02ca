#pragma once

// The dialog that the dashboard is outdated: it cannot be dismissed, and either opens the update screen
// as the only screen or closes the application.

#include <functional>

class QWidget;

namespace velmora {

class UpdateAppView;

// What the dialog's "Update Now" does beyond itself. The shell points these at its outdated flag and at
// replacing the whole navigation stack; until then the screen covers the window.
struct ForceUpdateHooks {
    std::function<void()> markDashboardOutdated;
    std::function<void(QWidget* window, UpdateAppView* screen)> showAsOnlyScreen;
};
[[nodiscard]] ForceUpdateHooks& forceUpdateHooks();
void resetForceUpdateHooks();

// Lays the screen over the whole window, and keeps it so while both live.
void showOverWindow(QWidget* window, QWidget* screen);

// Shows the dialog over the given screen; nothing when it is gone (nullptr).
void forceUpdate(QWidget* context);

} // namespace velmora
