#pragma once

// The one app-wide connection to the backend's real-time hub while a user is signed in. The backend
// pushes customer messages, dashboard notifications, terms changes, completed subscriptions and payment
// gateway activations over it; each becomes a toast, an OS notification with the chime, a refresh of
// the shell or a return to the splash route. A lost connection reconnects for ever.

#include "net/signalr/hub_connection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace velmora::session {

// The path of the hub on the API host.
inline constexpr auto notificationHubPath = "/api/Core/notificationhub";

// How long a hub connection waits for the negotiation request and for the handshake answer.
struct HubLimits {
    int requestTimeoutMs = 2000;
    int handshakeTimeoutMs = 15000;
};
// The limits of the dashboard's connections: the screens' own, and the app-wide one that start-up opens
// (AppConfiguration). A test on a loaded machine raises them.
[[nodiscard]] HubLimits& hubLimits();

// The options of a screen's own connection to the hub: the stored login token before each negotiation,
// the given reconnect policy and the screens' limits.
[[nodiscard]] net::signalr::HubConnectionOptions
screenHubOptions(std::shared_ptr<const net::signalr::RetryPolicy> reconnectPolicy);
// The hub's address on the API host.
[[nodiscard]] QUrl notificationHubAddress();

struct OsNotification {
    QString tag; // replaces an earlier notification of the same tag
    QString title;
    QString body;
    QString imagePath; // empty: no image
};

// What the hub's client methods set going outside the session layer: toasts and the loading overlay
// (ui), the screens that are open (features), the OS notification and the chime (platform), the
// navigator (shell) and one backend call (api). The success toast, the overlay and the navigation
// default to the request layer's UserFeedback and Navigator, the icon and the chime to AppConfiguration,
// the WhatsApp confirmation to APICaller;
// the other defaults do nothing until start-up installs an implementation. Tests replace what they
// look at.
class AppHubEffects {
public:
    virtual ~AppHubEffects();
    virtual void toastSuccessShow(const QString& text);
    virtual void toastNotificationShow(const QString& text);
    virtual void hideLoadingOverlay();
    // When the payment gateway configuration screen is open, it refreshes that gateway.
    virtual void paymentGatewayActivated(qint64 gatewayId);
    // The unread count of the shell's badge.
    virtual void updateNotifications();
    // When the notifications screen is open, it reloads its current page.
    virtual void reloadOpenNotificationsPage();
    virtual void refreshTerms();
    virtual void resetTerms();
    virtual void showOsNotification(const OsNotification& notification);
    virtual void playChime();
    // The application icon as a file for the notifications; empty when it cannot be written.
    virtual QString appIconPath();
    // Replaces the whole navigation stack by the route.
    virtual void replaceAll(const QString& route);
    // POST "/api/v1/Messaging/WhatsApp/ConfirmWhatsAppSubscription"; its failure is of no interest here.
    virtual QCoro::Task<> confirmWhatsAppSubscription();
};

struct AppHubSettings {
    QString apiHost; // "https://api.example" (no trailing slash)
    // Whether a login token is stored (the login token's isLoggedIn, which also refreshes the
    // signed-in state); its expiry is not looked at.
    std::function<bool()> isLoggedIn;
    // The stored login token, the empty text when there is none; asked before every (re)connection.
    std::function<QString()> accessToken;
    // The limits of the connection's network work: the negotiation request and the handshake, and how
    // long a silent server is waited for before the connection counts as lost.
    HubLimits limits;
    int serverTimeoutMs = 120000;
};

class AppHub : public QObject {
    Q_OBJECT
public:
    // The effects object stays the caller's; nullptr uses the silent defaults.
    explicit AppHub(AppHubSettings settings, AppHubEffects* effects = nullptr, QObject* parent = nullptr);
    ~AppHub() override;

    // The keep-alive, time-out and reconnect settings of the app-wide connection.
    [[nodiscard]] static net::signalr::HubConnectionOptions connectionOptions(const AppHubSettings& settings);

    // Opens the connection when none exists and a login token is stored. A failed start is tried again
    // 30 s later, for as long as it fails, without telling the user.
    QCoro::Task<> startSignalRConnection();
    // Closes the connection (sign-out). Never fails.
    void stopSignalRConnection();

    // The connection, or null (before the start, after a failed start, after the stop).
    [[nodiscard]] net::signalr::HubConnection* appHubConnection() const { return m_connection; }

private:
    void registerClientMethods(net::signalr::HubConnection& connection);
    void onReceiveMessage(const Json& arguments);
    void onPaymentGetwayActivated(const Json& arguments);
    void onNotification(const Json& arguments, bool transient);
    QCoro::Task<> onWhatsAppSubscriptionSuccess();

    AppHubSettings m_settings;
    AppHubEffects m_silent;
    AppHubEffects* m_effects;
    QPointer<net::signalr::HubConnection> m_connection;
    QString m_iconPath;
    QTimer m_retryTimer;
};

} // namespace velmora::session
