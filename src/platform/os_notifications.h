#pragma once

// Notifications of the operating system. On Windows they appear under the application id "Velmora";
// elsewhere the tray icon's message serves, or nothing where there is no tray.

#include <QList>
#include <QString>

namespace velmora::platform {

struct SystemNotification {
    QString tag; // a later notification of the same tag replaces it
    QString title;
    QString body;
    QString imagePath; // empty: no image
};

class OsNotifier {
public:
    virtual ~OsNotifier() = default;
    virtual void show(const SystemNotification& notification) = 0;

    // The process-wide notifier; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static OsNotifier& current();
    static void setCurrent(OsNotifier* notifier);
};

class FakeOsNotifier : public OsNotifier {
public:
    void show(const SystemNotification& notification) override { shown.append(notification); }
    QList<SystemNotification> shown;
};

} // namespace velmora::platform
