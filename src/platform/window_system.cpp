#include "platform/window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velmora::platform {

namespace {

class QtDisplayList : public DisplayList {
public:
    [[nodiscard]] QList<Display> displays() const override {
        QList<Display> out;
        QList<QScreen*> screens = QGuiApplication::screens();
        // The primary display first, the others in the platform's order.
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            screens.removeAll(primary);
            screens.prepend(primary);
        }
        for (QScreen* screen : screens) {
            const QRect available = screen->availableGeometry();
            out.append(Display{QPointF(available.topLeft()), QSizeF(screen->geometry().size()),
                               !available.isEmpty()});
        }
        return out;
    }
};

class QtWindowCommands : public WindowCommands {
public:
    explicit QtWindowCommands(QWidget* window)
        : m_window(window) {}
    [[nodiscard]] bool isMaximized() const override { return m_window->isMaximized(); }
    [[nodiscard]] bool isMinimized() const override { return m_window->isMinimized(); }
    [[nodiscard]] QSizeF size() const override { return QSizeF(m_window->size()); }
    [[nodiscard]] QPointF position() const override { return QPointF(m_window->pos()); }
    void setMinimumSize(const QSizeF& s) override { m_window->setMinimumSize(s.toSize()); }
    void setSize(const QSizeF& s) override { m_window->resize(s.toSize()); }
    void setPosition(const QPointF& p) override { m_window->move(p.toPoint()); }
    void center() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    void show() override { m_window->show(); }
#ifdef Q_OS_WIN
    // Start-up restores a maximised placement before the window is shown; no message loop holds it yet.
    void maximize() override {
        if (m_window->isVisible())
            post(SC_MAXIMIZE);
        else
            m_window->showMaximized();
    }
    void minimize() override {
        post(SC_MINIMIZE);
    }
    void restore() override {
        post(SC_RESTORE);
    }
    void close() override {
        post(SC_CLOSE);
    }
#else
    void maximize() override {
        m_window->showMaximized();
    }
    void minimize() override {
        m_window->showMinimized();
    }
    void restore() override {
        m_window->showNormal();
    }
    void close() override {
        m_window->close();
    }
#endif
    void startSystemMove() override {
        if (QWindow* handle = m_window->windowHandle()) handle->startSystemMove();
    }
    void focus() override {
        m_window->raise();
        m_window->activateWindow();
    }
    void hide() override {
        m_window->hide();
    }

private:
#ifdef Q_OS_WIN
    void post(WPARAM command) {
        PostMessageW(reinterpret_cast<HWND>(m_window->winId()), WM_SYSCOMMAND, command, 0);
    }
#endif
    QWidget* m_window;
};

} // namespace

std::unique_ptr<DisplayList> makeQtDisplayList() {
    return std::make_unique<QtDisplayList>();
}
std::unique_ptr<WindowCommands> makeQtWindowCommands(QWidget* window) {
    return std::make_unique<QtWindowCommands>(window);
}

void FakeWindow::center() {
    const auto list = m_displays.displays();
    if (list.isEmpty()) return;
    const Display& d = list.first();
    currentPosition = QPointF(d.topLeft.x() + (d.size.width() - currentSize.width()) / 2,
                              d.topLeft.y() + (d.size.height() - currentSize.height()) / 2);
}

} // namespace velmora::platform
