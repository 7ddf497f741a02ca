#include "platform/os_notifications.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>

#include <memory>

namespace velmora::platform {

namespace {

// The tray icon's balloon message: the one notification Qt offers on every desktop. Where the system
// has no tray, nothing is shown.
class TrayNotifier : public OsNotifier {
public:
    void show(const SystemNotification& n) override {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
        if (!m_tray) {
            m_tray = std::make_unique<QSystemTrayIcon>(QGuiApplication::windowIcon());
            m_tray->show();
        }
        const QIcon icon = n.imagePath.isEmpty() ? QGuiApplication::windowIcon() : QIcon(n.imagePath);
        m_tray->showMessage(n.title, n.body, icon);
    }

private:
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

OsNotifier* g_currentNotifier = nullptr;

} // namespace

OsNotifier& OsNotifier::current() {
    if (g_currentNotifier) return *g_currentNotifier;
    static TrayNotifier real;
    return real;
}

void OsNotifier::setCurrent(OsNotifier* notifier) {
    g_currentNotifier = notifier;
}

} // namespace velmora::platform
