#include "ui/window_watch.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace velmora {
namespace {

class WindowWatch : public QObject {
public:
    WindowWatch(QWidget* widget, std::function<void()> changed)
        : QObject(widget)
        , m_widget(widget)
        , m_changed(std::move(changed)) {
        widget->installEventFilter(this);
        hook();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
            if (hook() || event->type() == QEvent::Show) m_changed();
        } else if (watched == m_window && watched != m_widget && event->type() == QEvent::Resize) {
            m_changed();
        }
        return false;
    }

private:
    // True when the widget now lives in another window.
    bool hook() {
        QWidget* window = m_widget->window();
        if (window == m_window) return false;
        if (m_window) m_window->removeEventFilter(this);
        m_window = window;
        if (window != m_widget) window->installEventFilter(this);
        return true;
    }

    QWidget* m_widget;
    QPointer<QWidget> m_window;
    std::function<void()> m_changed;
};

class SizeWatch : public QObject {
public:
    SizeWatch(QWidget* widget, std::function<void()> changed)
        : QObject(widget)
        , m_changed(std::move(changed)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

} // namespace

void onResized(QWidget* widget, std::function<void()> changed) {
    new SizeWatch(widget, std::move(changed));
}

void onWindowResized(QWidget* widget, std::function<void()> changed) {
    new WindowWatch(widget, std::move(changed));
}

} // namespace velmora
