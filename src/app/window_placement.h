#pragma once

// Remembers where the user left the window: restores size, position and the maximised state at start,
// keeps the window on a display that still exists, and saves the placement 250 ms after the last move,
// resize, maximise or restore, and once more when the window closes.

#include "platform/window_system.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace velmora {
class Preferences;
}

namespace velmora::app {

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinWidth = 360;
    static constexpr double kMinHeight = 700;
    static constexpr double kDefaultWidth = 1300;
    static constexpr double kDefaultHeight = 790;
    static constexpr double kFallbackMaxWidth = 1920;
    static constexpr double kFallbackMaxHeight = 1080;
    static constexpr int kSaveDelayMs = 250;

    WindowPlacement(platform::WindowCommands& window, const platform::DisplayList& displays,
                    Preferences& prefs, QObject* parent = nullptr);

    void restoreWindowState();
    void saveWindowState();
    // Restarts the pending save: a burst of moves saves once, 250 ms after the last.
    void scheduleSave();
    // The close button: cancel the pending save, save once, hide.
    void onWindowClose();
    [[nodiscard]] bool savePending() const { return m_saveTimer.isActive(); }

    // True when the centre of the rectangle lies inside the display (edges included).
    [[nodiscard]] static bool centerInsideDisplay(const platform::Display& display, double left, double top,
                                                  double width, double height);

    // Watches a real window: moves, resizes and state changes schedule a save; closing saves, hides and
    // ends the event loop. The window's own close is refused so that the save runs first.
    void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removePositionKeys();
    [[nodiscard]] bool centreOnSomeDisplay(const QPointF& position, const QSizeF& size) const;

    platform::WindowCommands& m_window;
    const platform::DisplayList& m_displays;
    Preferences& m_prefs;
    QTimer m_saveTimer;
    QPointer<QWidget> m_watched;
};

} // namespace velmora::app
