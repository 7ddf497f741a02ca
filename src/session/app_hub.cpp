#include "session/app_hub.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "core/clock.h"
#include "core/json_convert.h"
#include "l10n/s.h"
#include "models/store/notification_records.h"
#include "net/user_feedback.h"
#include "session/app_configuration.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppHub, "velmora.apphub")

namespace velmora::session {

using net::signalr::HubConnection;
using net::signalr::HubConnectionOptions;

namespace {

// A failed first start is tried again after this long.
constexpr int startRetryMs = 30000;

// An argument shown as text: a text as it is, anything else in its JSON form.
QString argumentText(const Json& arguments, std::size_t index) {
    if (!arguments.is_array() || index >= arguments.size()) throwTypeError("missing argument");
    const Json& value = arguments[index];
    return value.is_string() ? toQString(value.get<std::string>()) : jsonText(value);
}

const Json& objectArgument(const Json& arguments) {
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_object())
        throwTypeError("the first argument is not an object");
    return arguments[0];
}

} // namespace

// The defaults go through the seams that exist below the screens (the request layer's feedback and
// navigator, the configuration's icon and chime, the endpoint catalogue), which stay silent until start-up
// installs the real ones; what only the screens and the ui layer know has no default.
AppHubEffects::~AppHubEffects() = default;
void AppHubEffects::toastSuccessShow(const QString& text) {
    net::UserFeedback::current().showSuccess(text);
}
void AppHubEffects::toastNotificationShow(const QString&) {}
void AppHubEffects::hideLoadingOverlay() {
    net::UserFeedback::current().hideLoading();
}
void AppHubEffects::paymentGatewayActivated(qint64) {}
void AppHubEffects::updateNotifications() {}
void AppHubEffects::reloadOpenNotificationsPage() {}
void AppHubEffects::refreshTerms() {}
void AppHubEffects::resetTerms() {}
void AppHubEffects::showOsNotification(const OsNotification&) {}
void AppHubEffects::playChime() {
    AppConfiguration::playChime();
}
QString AppHubEffects::appIconPath() {
    return AppConfiguration::getAppIconPath();
}
void AppHubEffects::replaceAll(const QString& route) {
    net::Navigator::current().replaceAll(route);
}
QCoro::Task<> AppHubEffects::confirmWhatsAppSubscription() {
    // The answer is of no interest: the splash route reloads the signed-in state either way.
    (void)co_await api::APICaller::instance().channels().confirmWhatsAppSubscription();
}

AppHub::AppHub(AppHubSettings settings, AppHubEffects* effects, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_effects(effects ? effects : &m_silent) {
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { startSignalRConnection(); });
}

AppHub::~AppHub() {
    if (HubConnection* connection = m_connection) {
        m_connection = nullptr;
        connection->stop();
        delete connection;
    }
}

HubLimits& hubLimits() {
    static HubLimits limits;
    return limits;
}

HubConnectionOptions screenHubOptions(std::shared_ptr<const net::signalr::RetryPolicy> reconnectPolicy) {
    HubConnectionOptions options;
    options.accessTokenFactory = [] { return api::APICaller::loginToken().getToken().value_or(QString()); };
    options.reconnectPolicy = std::move(reconnectPolicy);
    options.requestTimeoutMs = hubLimits().requestTimeoutMs;
    options.handshakeTimeoutMs = hubLimits().handshakeTimeoutMs;
    return options;
}

QUrl notificationHubAddress() {
    return QUrl(api::APICaller::baseURL() + QLatin1String(notificationHubPath));
}

HubConnectionOptions AppHub::connectionOptions(const AppHubSettings& settings) {
    HubConnectionOptions options;
    options.accessTokenFactory = settings.accessToken;
    options.reconnectPolicy = std::make_shared<net::signalr::ForeverRetryPolicy>();
    options.keepAliveIntervalMs = 30000;
    options.serverTimeoutMs = settings.serverTimeoutMs;
    options.handshakeTimeoutMs = settings.limits.handshakeTimeoutMs;
    options.requestTimeoutMs = settings.limits.requestTimeoutMs;
    return options;
}

QCoro::Task<> AppHub::startSignalRConnection() {
    if (m_connection) co_return;
    if (!m_settings.isLoggedIn || !m_settings.isLoggedIn()) co_return;

    auto* connection = new HubConnection(QUrl(m_settings.apiHost + QLatin1String(notificationHubPath)),
                                         connectionOptions(m_settings), this);
    m_connection = connection;
    // Before the start: invocations may arrive in the same read as the handshake answer.
    try {
        m_iconPath = m_effects->appIconPath();
    } catch (const std::exception& failure) {
        qCDebug(lcAppHub) << "no icon for the notifications:" << failure.what();
        m_iconPath.clear();
    }
    registerClientMethods(*connection);
    QPointer<AppHub> self(this);
    QPointer<HubConnection> guard(connection);
    const auto error = co_await connection->start();
    if (!self || !guard) co_return;
    if (m_connection != connection) co_return; // stopped while starting (sign-out): no retry
    if (error) {
        qCDebug(lcAppHub) << "the app-wide hub did not start:" << error->message;
        m_connection = nullptr;
        connection->deleteLater();
        Clock::start(m_retryTimer, startRetryMs);
        co_return;
    }
    qCDebug(lcAppHub).noquote() << "connectionID: " + connection->connectionId();
}

void AppHub::stopSignalRConnection() {
    m_effects->resetTerms();
    HubConnection* connection = m_connection;
    m_connection = nullptr;
    if (!connection) return;
    connection->stop();
    connection->deleteLater();
}

void AppHub::registerClientMethods(HubConnection& connection) {
    // Every handler drops a payload that does not convert with a debug line: a malformed push must not
    // take the connection (or the program) down.
    auto guarded = [](const char* method, std::function<void(const Json&)> handler) {
        return [method, handler = std::move(handler)](const Json& arguments) {
            try {
                handler(arguments);
            } catch (const ConversionError& failure) {
                qCDebug(lcAppHub) << "dropped" << method
                                  << "with a payload that does not convert:" << failure.what();
            } catch (const Json::exception& failure) {
                qCDebug(lcAppHub) << "dropped" << method
                                  << "with a payload that does not convert:" << failure.what();
            }
        };
    };
    connection.on("ReceiveMessage",
                  guarded("ReceiveMessage", [this](const Json& a) { onReceiveMessage(a); }));
    connection.on("PaymentGetwayActivated",
                  guarded("PaymentGetwayActivated", [this](const Json& a) { onPaymentGetwayActivated(a); }));
    connection.on("Notification",
                  guarded("Notification", [this](const Json& a) { onNotification(a, false); }));
    connection.on("TransientNotification",
                  guarded("TransientNotification", [this](const Json& a) { onNotification(a, true); }));
    connection.on("TermsChanged", [this](const Json&) { m_effects->refreshTerms(); });
    connection.on("SubscriptionSuccess", [this](const Json&) { m_effects->replaceAll(QStringLiteral("/")); });
    connection.on("WhatsAppSubscriptionSuccess", [this](const Json&) { onWhatsAppSubscriptionSuccess(); });
}

void AppHub::onReceiveMessage(const Json& arguments) {
    const QString title = argumentText(arguments, 0);
    const QString body = argumentText(arguments, 1);
    m_effects->showOsNotification({QStringLiteral("message"), title, body, m_iconPath});
    m_effects->playChime();
}

void AppHub::onPaymentGetwayActivated(const Json& arguments) {
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_number_integer())
        throwTypeError("the gateway id is not an integer");
    const auto gatewayId = arguments[0].get<qint64>();
    m_effects->toastSuccessShow(S::current().GATEWAYS_gatewayActivatedSuccessfully());
    m_effects->hideLoadingOverlay();
    m_effects->paymentGatewayActivated(gatewayId);
}

void AppHub::onNotification(const Json& arguments, bool transient) {
    const DashNotificationEntity notification = DashNotificationEntity::fromJson(objectArgument(arguments));
    const QString title = notification.localizedTitle().value_or(QString());
    const QString description = notification.localizedDescription().value_or(QString());
    if (!transient) {
        m_effects->updateNotifications();
        m_effects->reloadOpenNotificationsPage();
    }
    m_effects->toastNotificationShow(title + u'\n' + description);
    if (transient) {
        m_effects->showOsNotification({QStringLiteral("transient"), title, description, m_iconPath});
    } else {
        const QString tag = notification.id ? QString::number(*notification.id) : QStringLiteral("null");
        m_effects->showOsNotification({tag, title, description, QString()});
    }
    m_effects->playChime();
}

QCoro::Task<> AppHub::onWhatsAppSubscriptionSuccess() {
    QPointer<AppHub> self(this);
    try {
        co_await m_effects->confirmWhatsAppSubscription();
    } catch (const std::exception& failure) {
        qCDebug(lcAppHub) << "confirming the WhatsApp subscription failed:" << failure.what();
    }
    if (!self) co_return;
    m_effects->replaceAll(QStringLiteral("/"));
}

} // namespace velmora::session

#include "moc_app_hub.cpp"
