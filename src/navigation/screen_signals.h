#pragma once

// Notices from the app-wide hub to whichever screen is open: the notifications screen reloads its
// page, the payment gateway screen refreshes the gateway that was just activated. A screen that is
// not open simply has no connection.

#include <QObject>

namespace velmora {

class ScreenSignals : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ScreenSignals& instance();

signals:
    void reloadNotificationsPage();
    void paymentGatewayActivated(qint64 gatewayId);

private:
    ScreenSignals() = default;
};

} // namespace velmora
