#pragma once

// What the request layer shows the user: the error toast and the process-wide loading overlay. The
// toasts and the overlay are widgets of the ui layer, which installs its implementation at start-up;
// until then (and in tests that do not install a recorder) nothing is shown.

#include <QString>

namespace velmora::net {

class UserFeedback {
public:
    virtual ~UserFeedback();
    virtual void showError(const QString& text);
    virtual void showSuccess(const QString& text);
    virtual void showInfo(const QString& text);
    // canInteract: the window below stays usable while the overlay shows.
    virtual void showLoading(bool canInteract);
    virtual void hideLoading();

    // The process-wide one; the caller keeps ownership, nullptr goes back to the silent default.
    [[nodiscard]] static UserFeedback& current();
    static void setCurrent(UserFeedback* feedback);
};

// Where the session's end sends the user. The shell's router installs itself; the default goes nowhere.
class Navigator {
public:
    virtual ~Navigator();
    // Replaces every page by the route ("/login").
    virtual void replaceAll(const QString& route);

    [[nodiscard]] static Navigator& current();
    static void setCurrent(Navigator* navigator);
};

} // namespace velmora::net
