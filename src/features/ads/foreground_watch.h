#pragma once

// Tells a screen when the application comes back to the foreground (after the merchant finished a page
// in the browser, say). Only the return to the active state counts, not the other state changes, and
// the watch ends with its owner.

#include <QGuiApplication>
#include <QObject>

#include <functional>

namespace velmora::ads {

class ForegroundWatch : public QObject {
public:
    ForegroundWatch(QObject* owner, std::function<void()> returned)
        : QObject(owner)
        , m_returned(std::move(returned)) {
        auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!application) return;
        m_state = application->applicationState();
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    const bool back = state == Qt::ApplicationActive && m_state != Qt::ApplicationActive;
                    m_state = state;
                    if (back && m_returned) m_returned();
                });
    }

private:
    std::function<void()> m_returned;
    Qt::ApplicationState m_state = Qt::ApplicationActive;
};

} // namespace velmora::ads
