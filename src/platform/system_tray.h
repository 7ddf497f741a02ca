#pragma once

// The notification-area icon the window hides into. Where the desktop has no tray the icon cannot be
// shown, and hiding the window there would lose it: the caller minimises instead.

#include <QList>
#include <QObject>
#include <QString>

namespace velmora::platform {

struct TrayMenuEntry {
    QString key; // empty: a separator
    QString label;
};

class SystemTray : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // A resource path (":/assets/images/logo-simple.ico") or a file.
    virtual void setIcon(const QString& path) = 0;
    virtual void setMenu(const QList<TrayMenuEntry>& entries) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Shows the icon (it stays until the program ends).
    virtual void show() = 0;

    // The process-wide tray; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static SystemTray& current();
    static void setCurrent(SystemTray* tray);

signals:
    // A left click on the icon (the right click opens the menu by itself).
    void clicked();
    void menuEntryChosen(const QString& key);
};

class FakeSystemTray : public SystemTray {
    Q_OBJECT
public:
    bool available = true;
    bool shown = false;
    QString icon;
    QString toolTip;
    QList<TrayMenuEntry> menu;
    [[nodiscard]] bool isAvailable() const override { return available; }
    void setIcon(const QString& path) override { icon = path; }
    void setMenu(const QList<TrayMenuEntry>& entries) override { menu = entries; }
    void setToolTip(const QString& text) override { toolTip = text; }
    void show() override { shown = true; }
};

} // namespace velmora::platform
