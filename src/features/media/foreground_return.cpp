#include "features/media/foreground_return.h"

#include <QGuiApplication>

namespace velmora::media {

ForegroundReturn& ForegroundReturn::instance() {
    static ForegroundReturn* watcher = new ForegroundReturn;
    watcher->watch();
    return *watcher;
}

void ForegroundReturn::watch() {
    // The application object may be made anew (tests do); the watch follows the current one.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || application == m_watched) return;
    m_watched = application;
    m_wasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active && !m_wasActive) emit returned();
        m_wasActive = active;
    });
}

BrowserHandOff::BrowserHandOff(QObject* page, std::function<void()> onReturn)
    : QObject(page)
    , m_onReturn(std::move(onReturn)) {
    connect(&ForegroundReturn::instance(), &ForegroundReturn::returned, this, [this] {
        if (!m_armed) return;
        m_armed = false;
        if (m_onReturn) m_onReturn();
    });
}

} // namespace velmora::media

#include "moc_foreground_return.cpp"
