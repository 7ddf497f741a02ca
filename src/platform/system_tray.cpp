#include "platform/system_tray.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

namespace velmora::platform {

namespace {

class QtSystemTray : public SystemTray {
public:
    [[nodiscard]] bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void setIcon(const QString& path) override { icon().setIcon(QIcon(path)); }
    void setMenu(const QList<TrayMenuEntry>& entries) override {
        m_menu = std::make_unique<QMenu>();
        for (const TrayMenuEntry& entry : entries) {
            if (entry.key.isEmpty()) {
                m_menu->addSeparator();
                continue;
            }
            const QString key = entry.key;
            QObject::connect(m_menu->addAction(entry.label), &QAction::triggered, this,
                             [this, key] { emit menuEntryChosen(key); });
        }
        icon().setContextMenu(m_menu.get());
    }
    void setToolTip(const QString& text) override { icon().setToolTip(text); }
    void show() override { icon().show(); }

private:
    QSystemTrayIcon& icon() {
        if (!m_icon) {
            m_icon = std::make_unique<QSystemTrayIcon>();
            // The icon leaves with the toolkit, not at the end of the process.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
                m_icon.reset();
                m_menu.reset();
            });
            QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, this,
                             [this](QSystemTrayIcon::ActivationReason reason) {
                                 if (reason == QSystemTrayIcon::Trigger) emit clicked();
                             });
        }
        return *m_icon;
    }
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

SystemTray* g_currentTray = nullptr;

} // namespace

SystemTray& SystemTray::current() {
    if (g_currentTray) return *g_currentTray;
    static QtSystemTray real;
    return real;
}

void SystemTray::setCurrent(SystemTray* tray) {
    g_currentTray = tray;
}

} // namespace velmora::platform

#include "moc_system_tray.cpp"
