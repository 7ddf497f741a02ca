#include "hub_endpoint.h"

#include "core/clock.h"
#include "core/json_parse.h"

#include <QAbstractHttpServer>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

namespace velmora::testbackend {

namespace {

constexpr char separator = '\x1e';

QByteArray frame(const Json& message) {
    return QByteArray::fromStdString(message.dump()) + separator;
}

QString newToken() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

HubEndpoint::HubEndpoint(QAbstractHttpServer& server, QObject* parent)
    : QObject(parent)
    , m_server(server) {
    connect(&m_server, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (m_server.hasPendingWebSocketConnections())
            if (auto socket = m_server.nextPendingWebSocketConnection()) accept(socket.release());
    });
    connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
            if (it->handshaken) sendFrame(it.key(), Json{{"type", 6}});
    });
    setKeepAliveInterval(m_keepAliveMs);
}

HubEndpoint::~HubEndpoint() {
    for (auto& connection : m_connections) {
        connection.socket->disconnect(this);
        connection.socket->abort();
        delete connection.socket;
    }
}

void HubEndpoint::setKeepAliveInterval(int ms) {
    m_keepAliveMs = ms;
    if (ms > 0)
        Clock::start(m_keepAlive, ms);
    else
        m_keepAlive.stop();
}

std::optional<Answer> HubEndpoint::answer(const RecordedRequest& request) {
    if (request.path != m_path + QStringLiteral("/negotiate")) return std::nullopt;
    if (request.method != QLatin1String("POST")) return Answer::withStatus(405);

    HubAttempt attempt{Clock::nowMs(), request.header("Authorization"), m_refusals != 0};
    m_attempts.append(attempt);
    if (attempt.refused) {
        if (m_refusals > 0) --m_refusals;
        return Answer::withStatus(503);
    }
    const QString token = newToken();
    m_tokens.insert(token, attempt.authorization);
    Json body = Json::object();
    body["negotiateVersion"] = 1;
    body["connectionId"] = newToken();
    body["connectionToken"] = token;
    body["availableTransports"] = Json::array(
        {Json{{"transport", "WebSockets"}, {"transferFormats", Json::array({"Text", "Binary"})}},
         Json{{"transport", "ServerSentEvents"}, {"transferFormats", Json::array({"Text"})}},
         Json{{"transport", "LongPolling"}, {"transferFormats", Json::array({"Text", "Binary"})}}});
    return Answer::json(body);
}

void HubEndpoint::refuseNegotiation(int attempts) {
    m_refusals = attempts < 0 ? -1 : attempts;
}

QList<int> HubEndpoint::connections() const {
    QList<int> out;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->handshaken) out.append(it.key());
    return out;
}

QByteArray HubEndpoint::upgradeAuthorization(int connection) const {
    return m_connections.value(connection).authorization;
}

QList<Json> HubEndpoint::received(int connection) const {
    return m_connections.value(connection).received;
}

void HubEndpoint::accept(QWebSocket* socket) {
    socket->setParent(this);
    const QUrl url = socket->requestUrl();
    const QString token = QUrlQuery(url).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    // Only the hub's path, and only with a connection token that a negotiation handed out (each once).
    if (url.path() != m_path || !m_tokens.contains(token)) {
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Unknown connection"));
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    m_tokens.remove(token);

    const int number = ++m_lastNumber;
    Connection connection;
    connection.socket = socket;
    connection.authorization = socket->request().rawHeader("Authorization");
    m_connections.insert(number, connection);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, number](const QString& text) { onText(number, text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, number](const QByteArray& data) { onText(number, data); });
    connect(socket, &QWebSocket::disconnected, this, [this, number] {
        const auto it = m_connections.find(number);
        if (it == m_connections.end()) return;
        const bool wasHandshaken = it->handshaken;
        it->socket->deleteLater();
        m_connections.erase(it);
        if (wasHandshaken) emit disconnected(number);
    });
}

void HubEndpoint::onText(int number, const QByteArray& text) {
    auto it = m_connections.find(number);
    if (it == m_connections.end()) return;
    it->buffer.append(text);
    for (;;) {
        it = m_connections.find(number);
        if (it == m_connections.end()) return;
        const auto end = it->buffer.indexOf(separator);
        if (end < 0) return;
        const QByteArray piece = it->buffer.left(end);
        it->buffer.remove(0, end + 1);
        if (!piece.trimmed().isEmpty()) onMessage(number, piece);
    }
}

void HubEndpoint::onMessage(int number, const QByteArray& piece) {
    auto it = m_connections.find(number);
    const Json message = parseBoundedJson(piece);
    if (!it->handshaken) {
        if (!message.is_object() || message.value("protocol", Json()) != "json" ||
            message.value("version", Json()) != 1) {
            it->socket->sendTextMessage(QString::fromUtf8(frame(Json{{"error", "Unsupported protocol"}})));
            it->socket->close();
            return;
        }
        it->handshaken = true;
        it->socket->sendTextMessage(QString::fromUtf8(frame(Json::object())));
        emit connected(number);
        return;
    }
    it->received.append(message);
    const bool isClose = message.is_object() && message.value("type", Json()) == 7;
    emit messageReceived(number, message);
    complete(number, message);
    if (isClose) {
        it = m_connections.find(number);
        if (it != m_connections.end()) it->socket->close();
    }
}

void HubEndpoint::complete(int number, const Json& invocation) {
    if (!invocation.is_object() || !m_connections.contains(number)) return;
    const Json type = invocation.value("type", Json());
    if (type != 1 && type != 4) return;
    const Json id = invocation.value("invocationId", Json());
    // Without an id the caller wants no answer.
    if (!id.is_string() || id.get<std::string>().empty()) return;
    const Json target = invocation.value("target", Json());
    const QString name = target.is_string() ? QString::fromStdString(target.get<std::string>()) : QString();
    Json completion{{"type", 3}, {"invocationId", id}};
    const auto method = m_methods.constFind(name.toLower());
    if (method == m_methods.cend()) {
        completion["error"] = "Unknown hub method '" + name.toStdString() + "'";
    } else {
        const Json arguments = invocation.value("arguments", Json::array());
        try {
            const Json result = (*method)(arguments);
            if (!result.is_null()) completion["result"] = result;
        } catch (const std::exception&) {
            completion["error"] =
                "An unexpected error occurred invoking '" + name.toStdString() + "' on the server.";
        }
    }
    sendFrame(number, completion);
}

void HubEndpoint::sendFrame(int number, const Json& message) {
    sendRaw(number, frame(message));
}

void HubEndpoint::sendRaw(int connection, const QByteArray& text) {
    const auto it = m_connections.find(connection);
    if (it != m_connections.end()) it->socket->sendTextMessage(QString::fromUtf8(text));
}

void HubEndpoint::forEach(int connection, const std::function<void(int)>& fn) {
    const QList<int> targets = connection == 0 ? m_connections.keys() : QList<int>{connection};
    for (int number : targets)
        if (m_connections.contains(number)) fn(number);
}

void HubEndpoint::push(const QString& target, const Json& arguments) {
    for (int number : connections())
        push(number, target, arguments);
}

void HubEndpoint::push(int connection, const QString& target, const Json& arguments) {
    sendFrame(connection, Json{{"type", 1}, {"target", target}, {"arguments", arguments}});
}

void HubEndpoint::drop(int connection) {
    forEach(connection, [this](int number) { m_connections.value(number).socket->abort(); });
}

void HubEndpoint::close(int connection, bool allowReconnect, const QString& error) {
    forEach(connection, [&](int number) {
        Json message{{"type", 7}};
        if (!error.isEmpty()) message["error"] = error;
        message["allowReconnect"] = allowReconnect;
        sendFrame(number, message);
        m_connections.value(number).socket->close();
    });
}

} // namespace velmora::testbackend

#include "moc_hub_endpoint.cpp"
