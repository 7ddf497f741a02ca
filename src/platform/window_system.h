#pragma once

// The window manager as the dashboard uses it: the list of displays and the commands on its one window.
// Each is an interface with the Qt implementation and a fake that tests drive.

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>

class QWidget;

namespace velmora::platform {

// A display as the placement rules see it: the top-left corner of its visible (available) area and its
// full size; a display without a visible area holds no window.
struct Display {
    QPointF topLeft;
    QSizeF size;
    bool hasVisibleArea = true;
};

class DisplayList {
public:
    virtual ~DisplayList() = default;
    // In the platform's order; the primary display first.
    [[nodiscard]] virtual QList<Display> displays() const = 0;
};

class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    [[nodiscard]] virtual bool isMaximized() const = 0;
    [[nodiscard]] virtual bool isMinimized() const = 0;
    [[nodiscard]] virtual QSizeF size() const = 0;
    [[nodiscard]] virtual QPointF position() const = 0;
    virtual void setMinimumSize(const QSizeF& size) = 0;
    virtual void setSize(const QSizeF& size) = 0;
    virtual void setPosition(const QPointF& position) = 0;
    // Centres the window on the primary display's visible area.
    virtual void center() = 0;
    virtual void show() = 0;
    virtual void maximize() = 0;
    virtual void focus() = 0;
    virtual void hide() = 0;
    // The caption commands. On Windows they are the system commands posted to the window (so the
    // window manager animates them and the intercepted close runs); elsewhere Qt's own.
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual void close() = 0;
    // Maximised: restore; otherwise maximise.
    void toggleMaximized() {
        if (isMaximized())
            restore();
        else
            maximize();
    }
    // Hands the press that is under way to the window manager, which moves the window while the button
    // is held.
    virtual void startSystemMove() = 0;
};

[[nodiscard]] std::unique_ptr<DisplayList> makeQtDisplayList();
[[nodiscard]] std::unique_ptr<WindowCommands> makeQtWindowCommands(QWidget* window);

// Fakes for tests: displays as set, a window that remembers what it was told.
class FakeDisplayList : public DisplayList {
public:
    QList<Display> list;
    [[nodiscard]] QList<Display> displays() const override { return list; }
};

class FakeWindow : public WindowCommands {
public:
    explicit FakeWindow(const DisplayList& displays)
        : m_displays(displays) {}
    bool maximized = false, minimized = false, shown = false, focused = false, closed = false;
    int moves = 0;
    QSizeF currentSize{800, 600};
    QPointF currentPosition{0, 0};
    QSizeF minimumSize;

    [[nodiscard]] bool isMaximized() const override { return maximized; }
    [[nodiscard]] bool isMinimized() const override { return minimized; }
    [[nodiscard]] QSizeF size() const override { return currentSize; }
    [[nodiscard]] QPointF position() const override { return currentPosition; }
    void setMinimumSize(const QSizeF& s) override { minimumSize = s; }
    void setSize(const QSizeF& s) override { currentSize = s; }
    void setPosition(const QPointF& p) override { currentPosition = p; }
    void center() override;
    void show() override { shown = true; }
    void maximize() override { maximized = true; }
    void focus() override { focused = true; }
    void hide() override { shown = false; }
    void minimize() override { minimized = true; }
    void restore() override { maximized = minimized = false; }
    void close() override { closed = true; }
    void startSystemMove() override { ++moves; }

private:
    const DisplayList& m_displays;
};

} // namespace velmora::platform
