#include "net/signalr/hub_connection.h"

#include "core/clock.h"
#include "core/json_convert.h"
#include "net/transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QUrlQuery>
#include <QWebSocket>

#include <qcoro/qcorosignal.h>

Q_LOGGING_CATEGORY(lcSignalR, "velmora.signalr")

namespace velmora::net::signalr {

namespace {

// A chain of negotiate redirects longer than this is a loop.
constexpr int maxNegotiateRedirects = 100;

// The transport's own text for an address the program may not reach.
QString notAllowedText() {
    TransportError error;
    error.error = QNetworkReply::ProtocolInvalidOperationError;
    return error.text();
}

QByteArray bearer(const QString& token) {
    return "Bearer " + token.toUtf8();
}

QUrl negotiateUrl(const QUrl& hubUrl) {
    QUrl url = hubUrl;
    QString path = url.path();
    if (!path.endsWith(u'/')) path += u'/';
    url.setPath(path + QStringLiteral("negotiate"));
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("negotiateVersion"));
    query.addQueryItem(QStringLiteral("negotiateVersion"), QStringLiteral("1"));
    url.setQuery(query);
    return url;
}

// The hub address with ws/wss and the connection token as "id". The token goes in the query because
// the server reads it only there; the bearer token goes in the header, so that it stays out of the
// server's access logs.
QUrl webSocketUrl(const QUrl& hubUrl, const QString& id) {
    QUrl url = hubUrl;
    if (url.scheme() == QLatin1String("https"))
        url.setScheme(QStringLiteral("wss"));
    else if (url.scheme() == QLatin1String("http"))
        url.setScheme(QStringLiteral("ws"));
    if (!id.isEmpty()) {
        QString query = url.query(QUrl::FullyEncoded);
        if (!query.isEmpty()) query += u'&';
        query += QStringLiteral("id=") + QString::fromLatin1(QUrl::toPercentEncoding(id));
        url.setQuery(query, QUrl::StrictMode);
    }
    return url;
}

QString textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

bool supportsWebSockets(const Json& negotiation) {
    const auto transports = negotiation.find("availableTransports");
    // An answer without the list offers the default transport, which is the WebSocket.
    if (transports == negotiation.end() || !transports->is_array()) return true;
    for (const Json& transport : *transports) {
        if (!transport.is_object() || textOf(transport, "transport") != QLatin1String("WebSockets")) continue;
        const auto formats = transport.find("transferFormats");
        if (formats == transport.end() || !formats->is_array()) return true;
        for (const Json& format : *formats)
            if (format.is_string() && format.get<std::string>() == "Text") return true;
    }
    return false;
}

} // namespace

HubConnection::HubConnection(QUrl url, HubConnectionOptions options, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_options(std::move(options))
    , m_network(new QNetworkAccessManager(this)) {
    for (QTimer* timer :
         {&m_requestTimer, &m_handshakeTimer, &m_pingTimer, &m_serverTimeoutTimer, &m_reconnectTimer})
        timer->setSingleShot(true);

    connect(&m_requestTimer, &QTimer::timeout, this, [this] {
        if (!m_negotiateReply) return;
        m_negotiateTimedOut = true;
        m_negotiateReply->abort();
    });
    connect(&m_handshakeTimer, &QTimer::timeout, this, [this] {
        attemptFailed(QStringLiteral("Server timeout elapsed without receiving a handshake response."));
    });
    connect(&m_pingTimer, &QTimer::timeout, this, [this] {
        if (m_state == HubConnectionState::Connected) sendFrame(Json{{"type", int(MessageType::Ping)}});
    });
    connect(&m_serverTimeoutTimer, &QTimer::timeout, this, [this] {
        transportEnded(QStringLiteral("Server timeout elapsed without receiving a message from the server."),
                       true);
    });
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_state == HubConnectionState::Reconnecting) beginAttempt();
    });
}

HubConnection::~HubConnection() {
    m_attempt = 0;
    teardownTransport(m_state == HubConnectionState::Connected);
    // A start still waiting learns of it once this object is gone (its wait is queued), and ends.
    for (detail::AttemptWait* wait : std::as_const(m_waits)) {
        if (wait->told) continue;
        wait->told = true;
        emit wait->finished(0, QStringLiteral("The connection was destroyed."));
    }
}

void HubConnection::on(const QString& method, Handler handler) {
    if (handler) m_handlers[method.toLower()].append(std::move(handler));
}

void HubConnection::off(const QString& method) {
    m_handlers.remove(method.toLower());
}

void HubConnection::setState(HubConnectionState state) {
    if (m_state == state) return;
    m_state = state;
    emit stateChanged(state);
}

QCoro::Task<std::optional<HubError>> HubConnection::start() {
    if (m_state != HubConnectionState::Disconnected)
        co_return HubError{
            QStringLiteral("Cannot start a connection that is not in the Disconnected state.")};
    m_retryCount = 0;
    QPointer<HubConnection> self(this);
    setState(HubConnectionState::Connecting);
    if (!self || m_state != HubConnectionState::Connecting)
        co_return HubError{QStringLiteral("The connection was stopped before it was established.")};
    beginAttempt();
    const quint64 attempt = m_attempt;
    detail::AttemptWait wait;
    m_waits.append(&wait);
    const auto forget = qScopeGuard([&] {
        if (self) m_waits.removeOne(&wait);
    });
    for (;;) {
        // The attempt may already have ended before there was anything to wait for.
        if (m_lastFinished && m_lastFinished->first == attempt) {
            const QString error = m_lastFinished->second;
            if (error.isEmpty()) co_return std::nullopt;
            co_return HubError{error};
        }
        const auto [finished, error] = co_await qCoro(&wait, &detail::AttemptWait::finished);
        wait.told = false;
        if (!self) co_return HubError{QStringLiteral("The connection was destroyed.")};
        if (finished != attempt) continue;
        if (error.isEmpty()) co_return std::nullopt;
        co_return HubError{error};
    }
}

void HubConnection::stop() {
    if (m_state == HubConnectionState::Disconnected) return;
    const bool wasStarting = m_state == HubConnectionState::Connecting;
    const quint64 attempt = m_attempt;
    m_reconnectTimer.stop();
    if (m_state == HubConnectionState::Connected && m_handshakeDone)
        sendFrame(Json{{"type", int(MessageType::Close)}});
    teardownTransport(true);
    QPointer<HubConnection> self(this);
    setState(HubConnectionState::Disconnected);
    if (!self) return;
    qCDebug(lcSignalR) << "hub connection stopped:" << m_url.path();
    if (wasStarting) {
        const QString error = QStringLiteral("The connection was stopped before it was established.");
        m_lastFinished = {attempt, error};
        finishAttempt(attempt, error);
    }
    emit closed(QString());
}

bool HubConnection::send(const QString& method, const Json& arguments) {
    if (m_state != HubConnectionState::Connected) return false;
    sendFrame(Json{{"type", int(MessageType::Invocation)},
                   {"target", method},
                   {"arguments", arguments.is_array() ? arguments : Json::array({arguments})}});
    return true;
}

void HubConnection::sendFrame(const Json& message) {
    if (!m_socket) return;
    m_socket->sendTextMessage(QString::fromUtf8(frameMessage(message)));
    if (m_handshakeDone) Clock::start(m_pingTimer, m_options.keepAliveIntervalMs);
}

bool HubConnection::isHubAddress(const QUrl& url) const {
    return isAllowedAddress(url) && isAllowedAddress(m_url) && sameOrigin(url, m_url);
}

void HubConnection::beginAttempt() {
    teardownTransport(false);
    m_attempt = ++m_attemptCounter;
    m_connectionId.clear();
    if (!isHubAddress(m_url)) {
        attemptFailed(notAllowedText());
        return;
    }
    const QString token = m_options.accessTokenFactory ? m_options.accessTokenFactory() : QString();
    negotiate(m_url, token, 0);
}

void HubConnection::negotiate(const QUrl& hubUrl, const QString& token, int redirects) {
    QNetworkRequest request(negotiateUrl(hubUrl));
    // The bearer token goes to the hub's own origin only, redirects included.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
    if (!token.isEmpty()) request.setRawHeader("Authorization", bearer(token));
    qCDebug(lcSignalR) << "negotiating:" << hubUrl.path();
    m_negotiateTimedOut = false;
    QNetworkReply* reply = m_network->post(request, QByteArray());
    m_negotiateReply = reply;
    const quint64 attempt = m_attempt;
    connect(reply, &QNetworkReply::finished, this, [this, reply, attempt, hubUrl, token, redirects] {
        reply->deleteLater();
        if (attempt != m_attempt || reply != m_negotiateReply) return;
        m_requestTimer.stop();
        m_negotiateReply = nullptr;
        onNegotiated(reply, hubUrl, token, redirects);
    });
    Clock::start(m_requestTimer, m_options.requestTimeoutMs);
}

void HubConnection::onNegotiated(QNetworkReply* reply, const QUrl& hubUrl, const QString& token,
                                 int redirects) {
    if (m_negotiateTimedOut) {
        attemptFailed(QStringLiteral("The negotiation timed out."));
        return;
    }
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        attemptFailed(notAllowedText());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        attemptFailed(QStringLiteral("The negotiation failed: %1").arg(reply->errorString()));
        return;
    }
    if (status < 200 || status > 299) {
        attemptFailed(QStringLiteral("Unexpected status code returned from negotiate '%1'").arg(status));
        return;
    }
    const Json answer = parseJson(reply->readAll());
    if (!answer.is_object()) {
        attemptFailed(QStringLiteral("The negotiation answer is not a JSON object."));
        return;
    }
    if (const QString error = textOf(answer, "error"); !error.isEmpty()) {
        attemptFailed(error);
        return;
    }
    if (const QString redirect = textOf(answer, "url"); !redirect.isEmpty()) {
        if (redirects >= maxNegotiateRedirects) {
            attemptFailed(QStringLiteral("Negotiate redirection limit exceeded."));
            return;
        }
        const QUrl redirectUrl(redirect);
        if (!isHubAddress(redirectUrl)) {
            attemptFailed(notAllowedText());
            return;
        }
        const QString redirectToken = textOf(answer, "accessToken");
        negotiate(redirectUrl, redirectToken.isEmpty() ? token : redirectToken, redirects + 1);
        return;
    }
    if (!supportsWebSockets(answer)) {
        attemptFailed(QStringLiteral("The server does not offer the WebSocket transport with text frames."));
        return;
    }
    const auto version = answer.find("negotiateVersion");
    const bool tokened = version != answer.end() && version->is_number_integer() && version->get<int>() >= 1;
    m_connectionId = textOf(answer, "connectionId");
    // From negotiation version 1 on, the socket is identified by the connection token (a secret), not
    // by the id that the server shows to others.
    openSocket(hubUrl, token, tokened ? textOf(answer, "connectionToken") : m_connectionId);
}

void HubConnection::openSocket(const QUrl& hubUrl, const QString& token, const QString& id) {
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, [this, socket] {
        if (socket == m_socket) onSocketOpen();
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        if (socket == m_socket) onSocketData(text.toUtf8());
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray& data) {
        if (socket == m_socket) onSocketData(data);
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == m_socket) onSocketEnded();
    });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket] {
        if (socket == m_socket) onSocketEnded();
    });
    // One hub message and its separator at most; longer ones end the connection.
    socket->setMaxAllowedIncomingMessageSize(quint64(kMaxMessageBytes) + 1);

    QNetworkRequest request(webSocketUrl(hubUrl, id));
    if (!token.isEmpty()) request.setRawHeader("Authorization", bearer(token));
    qCDebug(lcSignalR) << "opening the WebSocket:" << hubUrl.path();
    Clock::start(m_handshakeTimer, m_options.handshakeTimeoutMs);
    socket->open(request);
}

void HubConnection::onSocketOpen() {
    m_socket->sendTextMessage(QString::fromUtf8(handshakeRequest()));
}

void HubConnection::onSocketData(const QByteArray& data) {
    if (m_handshakeDone) Clock::start(m_serverTimeoutTimer, m_options.serverTimeoutMs);
    m_buffer.append(data);
    processBuffer();
}

void HubConnection::onSocketEnded() {
    QString reason = m_socket ? m_socket->closeReason() : QString();
    if (reason.isEmpty() && m_socket && m_socket->error() != QAbstractSocket::UnknownSocketError)
        reason = m_socket->errorString();
    transportEnded(reason.isEmpty() ? QStringLiteral("The WebSocket closed.")
                                    : QStringLiteral("The WebSocket closed: %1").arg(reason),
                   true);
}

void HubConnection::processBuffer() {
    QPointer<HubConnection> self(this);
    const quint64 attempt = m_attempt;
    while (auto piece = m_buffer.next()) {
        if (m_handshakeDone)
            handleMessage(*piece);
        else
            handleHandshake(*piece);
        // A handler or the message itself may have ended this connection (or the object).
        if (!self || m_attempt != attempt || !m_socket) return;
    }
    if (m_buffer.overflowed()) {
        qCDebug(lcSignalR) << "a hub message longer than" << kMaxMessageBytes
                           << "bytes: dropping the connection";
        transportEnded(QStringLiteral("The server sent a message that is too long."), true);
    }
}

void HubConnection::handleHandshake(const QByteArray& piece) {
    const Json answer = parseJson(piece);
    if (!answer.is_object()) {
        attemptFailed(QStringLiteral("The handshake answer is not a JSON object."));
        return;
    }
    if (answer.contains("type")) {
        attemptFailed(QStringLiteral("Expected a handshake response from the server."));
        return;
    }
    if (const QString error = textOf(answer, "error"); !error.isEmpty()) {
        attemptFailed(QStringLiteral("Server returned handshake error: %1").arg(error));
        return;
    }
    attemptSucceeded();
}

void HubConnection::attemptSucceeded() {
    const bool wasReconnecting = m_state == HubConnectionState::Reconnecting;
    const quint64 attempt = m_attempt;
    m_handshakeDone = true;
    m_retryCount = 0;
    m_handshakeTimer.stop();
    Clock::start(m_pingTimer, m_options.keepAliveIntervalMs);
    Clock::start(m_serverTimeoutTimer, m_options.serverTimeoutMs);
    m_lastFinished = {attempt, QString()};
    qCDebug(lcSignalR) << "hub connected:" << m_url.path();

    QPointer<HubConnection> self(this);
    setState(HubConnectionState::Connected);
    if (!self) return;
    finishAttempt(attempt, QString());
    if (!wasReconnecting || m_attempt != attempt) return;
    emit reconnected(m_connectionId);
}

void HubConnection::attemptFailed(const QString& error) {
    const quint64 attempt = m_attempt;
    teardownTransport(false);
    qCDebug(lcSignalR) << "hub connection attempt failed:" << m_url.path() << error;
    if (m_state == HubConnectionState::Connecting) {
        m_lastFinished = {attempt, error};
        QPointer<HubConnection> self(this);
        setState(HubConnectionState::Disconnected);
        if (!self) return;
        finishAttempt(attempt, error);
    } else if (m_state == HubConnectionState::Reconnecting) {
        ++m_retryCount;
        scheduleReconnect(error);
    }
}

void HubConnection::finishAttempt(quint64 attempt, const QString& error) {
    // The waits are queued: nothing runs here.
    for (detail::AttemptWait* wait : std::as_const(m_waits)) {
        if (wait->told) continue; // it reads m_lastFinished when it wakes
        wait->told = true;
        emit wait->finished(attempt, error);
    }
}

void HubConnection::transportEnded(const QString& error, bool allowReconnect) {
    if (!m_handshakeDone || m_state != HubConnectionState::Connected) {
        // Still connecting: the attempt failed. A Close that forbids reconnecting ends a reconnect too.
        if (!allowReconnect && m_state == HubConnectionState::Reconnecting) {
            teardownTransport(false);
            m_reconnectTimer.stop();
            QPointer<HubConnection> self(this);
            setState(HubConnectionState::Disconnected);
            if (self) emit closed(error);
            return;
        }
        attemptFailed(error);
        return;
    }
    teardownTransport(false);
    qCDebug(lcSignalR) << "hub connection lost:" << m_url.path() << error;
    QPointer<HubConnection> self(this);
    if (!allowReconnect || !m_options.reconnectPolicy) {
        setState(HubConnectionState::Disconnected);
        if (self) emit closed(error);
        return;
    }
    m_retryCount = 0;
    m_lostAtMs = Clock::nowMs();
    setState(HubConnectionState::Reconnecting);
    if (!self) return;
    emit reconnecting(error);
    if (!self || m_state != HubConnectionState::Reconnecting) return;
    scheduleReconnect(error);
}

void HubConnection::scheduleReconnect(const QString& reason) {
    const RetryContext context{m_retryCount, Clock::nowMs() - m_lostAtMs, reason};
    const std::optional<int> delay = m_options.reconnectPolicy->nextRetryDelayInMilliseconds(context);
    if (!delay) {
        qCDebug(lcSignalR) << "hub reconnection given up after" << m_retryCount
                           << "attempts:" << m_url.path();
        QPointer<HubConnection> self(this);
        setState(HubConnectionState::Disconnected);
        if (self) emit closed(reason);
        return;
    }
    qCDebug(lcSignalR) << "hub reconnect attempt" << (m_retryCount + 1) << "in" << *delay
                       << "ms:" << m_url.path();
    Clock::start(m_reconnectTimer, *delay);
}

void HubConnection::teardownTransport(bool graceful) {
    m_requestTimer.stop();
    m_handshakeTimer.stop();
    m_pingTimer.stop();
    m_serverTimeoutTimer.stop();
    m_buffer.clear();
    m_handshakeDone = false;
    if (QNetworkReply* reply = m_negotiateReply) {
        m_negotiateReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (QWebSocket* socket = m_socket) {
        m_socket = nullptr;
        socket->disconnect(this);
        if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
            // Let the closing handshake finish before the socket goes.
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            socket->setParent(nullptr);
            socket->close();
            Clock::singleShot(2000, socket, [socket] { socket->abort(); });
            QTimer::singleShot(5000, socket, &QObject::deleteLater);
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
}

void HubConnection::handleMessage(const QByteArray& piece) {
    const Json message = parseJson(piece);
    if (message.is_discarded()) {
        qCDebug(lcSignalR) << "dropped a hub message that is no JSON (or nests too deep)";
        return;
    }
    if (!message.is_object()) {
        transportEnded(QStringLiteral("The server sent a message that is not a JSON object."), true);
        return;
    }
    const auto type = message.find("type");
    if (type == message.end() || !type->is_number_integer()) {
        qCDebug(lcSignalR) << "ignored a hub message without a type";
        return;
    }
    switch (MessageType(type->get<int>())) {
    case MessageType::Invocation:
        handleInvocation(message);
        return;
    case MessageType::Ping:
        return; // arriving at all resets the server time-out
    case MessageType::Close: {
        const QString error = textOf(message, "error");
        const auto allow = message.find("allowReconnect");
        const bool allowReconnect = allow != message.end() && allow->is_boolean() && allow->get<bool>();
        transportEnded(error.isEmpty() ? QStringLiteral("The server closed the connection.")
                                       : QStringLiteral("Server returned an error on close: %1").arg(error),
                       allowReconnect);
        return;
    }
    default:
        // Stream items, completions and cancellations answer calls this client does not make.
        qCDebug(lcSignalR) << "ignored a hub message of type" << type->get<int>();
        return;
    }
}

void HubConnection::handleInvocation(const Json& message) {
    const QString target = textOf(message, "target");
    const auto args = message.find("arguments");
    const Json arguments = args != message.end() && args->is_array() ? *args : Json::array();
    const QString invocationId = textOf(message, "invocationId");

    // A copy: a handler may register or remove handlers, or delete the connection.
    const QList<Handler> handlers = m_handlers.value(target.toLower());
    if (handlers.isEmpty()) qCDebug(lcSignalR) << "no client method registered for" << target;
    QPointer<HubConnection> self(this);
    for (const Handler& handler : handlers) {
        try {
            handler(arguments);
        } catch (const ConversionError& error) {
            qCDebug(lcSignalR) << "dropped the payload of" << target
                               << "that does not convert:" << error.what();
        } catch (const Json::exception& error) {
            qCDebug(lcSignalR) << "dropped the payload of" << target
                               << "that does not convert:" << error.what();
        } catch (const std::exception& error) {
            qCWarning(lcSignalR) << "the client method" << target << "failed:" << error.what();
        }
        if (!self) return;
    }
    // The server waits for an answer to an invocation with an id; these client methods return nothing.
    if (!invocationId.isEmpty() && m_state == HubConnectionState::Connected)
        sendFrame(Json{{"type", int(MessageType::Completion)},
                       {"invocationId", invocationId},
                       {"error", "Client didn't provide a result."}});
}

} // namespace velmora::net::signalr

#include "moc_hub_connection.cpp"
