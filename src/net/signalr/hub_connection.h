#pragma once

// A client of one real-time hub: the JSON hub protocol over a WebSocket, with negotiation, keep-alive
// pings, the server time-out and automatic reconnection by a policy. Every hub connection of the
// dashboard (the app-wide one and the screens' own) is one of these.
//
// Everything runs on the thread that owns the object. Handlers of client methods are called in the
// order the server sent the invocations; a handler may stop or even delete the connection.

#include "core/json.h"
#include "net/signalr/hub_protocol.h"
#include "net/signalr/retry_policy.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QWebSocket;

Q_DECLARE_LOGGING_CATEGORY(lcSignalR)

namespace velmora::net::signalr {

enum class HubConnectionState { Disconnected, Connecting, Connected, Reconnecting };

namespace detail {
// Where a start() waits for the end of its attempt. It lives in the waiting coroutine, not in the
// connection, so that a connection destroyed while starting can still end the wait. It is told once
// at a time: the woken start reads the newest end from the connection.
class AttemptWait : public QObject {
    Q_OBJECT
public:
    bool told = false;
signals:
    // An empty error means connected.
    void finished(quint64 attempt, const QString& error);
};
} // namespace detail

struct HubConnectionOptions {
    // Asked for the bearer token before every negotiation (first start and each reconnect); an empty
    // text sends no Authorization header.
    std::function<QString()> accessTokenFactory;
    // None: a lost connection is not reconnected.
    std::shared_ptr<const RetryPolicy> reconnectPolicy;
    // A ping goes out when nothing was sent for this long.
    int keepAliveIntervalMs = 15000;
    // The connection counts as lost when nothing at all arrived for this long (at least twice the
    // server's keep-alive interval).
    int serverTimeoutMs = 30000;
    // From opening the WebSocket to the server's handshake answer.
    int handshakeTimeoutMs = 15000;
    // The negotiation request.
    int requestTimeoutMs = 2000;
};

struct HubError {
    QString message;
};

class HubConnection : public QObject {
    Q_OBJECT
public:
    // The invocation's argument list (always a JSON array).
    using Handler = std::function<void(const Json& arguments)>;

    explicit HubConnection(QUrl url, HubConnectionOptions options = {}, QObject* parent = nullptr);
    ~HubConnection() override;

    [[nodiscard]] HubConnectionState state() const { return m_state; }
    [[nodiscard]] const QUrl& url() const { return m_url; }
    // The id the server gave the current connection (not a secret, unlike the connection token).
    [[nodiscard]] const QString& connectionId() const { return m_connectionId; }

    // Client methods the server may invoke; names match case-insensitively. Several handlers of one
    // name are called in the order of registration.
    void on(const QString& method, Handler handler);
    void off(const QString& method);

    // Negotiates, opens the WebSocket and completes the handshake. Completes with no error once
    // connected; with the error when the attempt failed or the connection was stopped first. A failed
    // start is not retried: the reconnect policy acts only on a connection that was up.
    [[nodiscard]] QCoro::Task<std::optional<HubError>> start();

    // Ends the connection from any state and cancels a pending reconnect delay or attempt. Never fails.
    void stop();

    // Sends an invocation that wants no answer. False when not connected.
    bool send(const QString& method, const Json& arguments = Json::array());

signals:
    void stateChanged(velmora::net::signalr::HubConnectionState state);
    // The connection was lost and will be re-established by the policy.
    void reconnecting(const QString& error);
    // Up again after a loss; nothing sent in between was kept by the server.
    void reconnected(const QString& connectionId);
    // Disconnected for good: stopped (empty error), closed by the server, or given up.
    void closed(const QString& error);

private:
    void setState(HubConnectionState state);
    // The hub's own origin over https (or http on loopback): the only place the bearer token goes.
    [[nodiscard]] bool isHubAddress(const QUrl& url) const;
    void beginAttempt();
    void negotiate(const QUrl& hubUrl, const QString& token, int redirects);
    void onNegotiated(QNetworkReply* reply, const QUrl& hubUrl, const QString& token, int redirects);
    void openSocket(const QUrl& hubUrl, const QString& token, const QString& id);
    void onSocketOpen();
    void onSocketData(const QByteArray& data);
    void onSocketEnded();
    void processBuffer();
    void handleHandshake(const QByteArray& piece);
    void handleMessage(const QByteArray& piece);
    void handleInvocation(const Json& message);
    void attemptSucceeded();
    void attemptFailed(const QString& error);
    // Tells the waiting starts that an attempt ended.
    void finishAttempt(quint64 attempt, const QString& error);
    void transportEnded(const QString& error, bool allowReconnect);
    void scheduleReconnect(const QString& reason);
    void teardownTransport(bool graceful);
    void sendFrame(const Json& message);

    QUrl m_url;
    HubConnectionOptions m_options;
    HubConnectionState m_state = HubConnectionState::Disconnected;
    QString m_connectionId;
    QHash<QString, QList<Handler>> m_handlers; // by lower-cased name

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_negotiateReply;
    bool m_negotiateTimedOut = false;
    QPointer<QWebSocket> m_socket;
    MessageBuffer m_buffer;
    bool m_handshakeDone = false;

    // Every attempt gets a number; callbacks of a stale attempt find it changed and do nothing.
    quint64 m_attempt = 0;
    quint64 m_attemptCounter = 0;
    std::optional<std::pair<quint64, QString>> m_lastFinished;
    QList<detail::AttemptWait*> m_waits; // of the starts still waiting

    int m_retryCount = 0;
    qint64 m_lostAtMs = 0;

    QTimer m_requestTimer;
    QTimer m_handshakeTimer;
    QTimer m_pingTimer;
    QTimer m_serverTimeoutTimer;
    QTimer m_reconnectTimer;
};

} // namespace velmora::net::signalr
