#pragma once

// The backend's real-time hub at "/api/Core/notificationhub": negotiation, the WebSocket upgrade, the
// JSON hub protocol handshake and keep-alive pings, and the controls a test needs to play the server's
// part (push invocations, drop or close connections, refuse negotiation, count connection attempts).
// Like a real hub it answers every invocation that asks for an answer (one with an "invocationId") with
// a completion: a method it has gives its result, any other an error completion.

#include "core/json.h"
#include "test_backend.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QAbstractHttpServer;
class QWebSocket;

namespace velmora::testbackend {

// One negotiation, refused ones included: a connection attempt of a client.
struct HubAttempt {
    qint64 atMs = 0;          // program time (the clock seam) when it arrived
    QByteArray authorization; // the Authorization header as sent
    bool refused = false;
};

class HubEndpoint : public QObject {
    Q_OBJECT
public:
    static constexpr auto defaultPath = "/api/Core/notificationhub";

    explicit HubEndpoint(QAbstractHttpServer& server, QObject* parent = nullptr);
    ~HubEndpoint() override;

    [[nodiscard]] QString path() const { return m_path; }

    // The answer to a request of the hub (its negotiation); nullopt for any other request.
    [[nodiscard]] std::optional<Answer> answer(const RecordedRequest& request);

    // Answers 503 to the next `attempts` negotiations; a negative count refuses until accepted again.
    void refuseNegotiation(int attempts = -1);
    void acceptNegotiation() { m_refusals = 0; }
    [[nodiscard]] const QList<HubAttempt>& attempts() const { return m_attempts; }
    void clearAttempts() { m_attempts.clear(); }

    // The server's own pings (program milliseconds; 0 sends none). 15 s by default.
    void setKeepAliveInterval(int ms);

    // Handshaken connections, by number (1, 2, … in the order they opened).
    [[nodiscard]] QList<int> connections() const;
    [[nodiscard]] int connectionCount() const { return int(connections().size()); }
    // The Authorization header that came with the WebSocket upgrade of a connection.
    [[nodiscard]] QByteArray upgradeAuthorization(int connection) const;
    // Messages the client sent on a connection after the handshake, pings included.
    [[nodiscard]] QList<Json> received(int connection) const;

    // A hub method clients may invoke (names match case-insensitively): its result for the arguments, a
    // null result completing without one. The hub has none until set.
    using Method = std::function<Json(const Json& arguments)>;
    void setMethod(const QString& name, Method method) {
        m_methods.insert(name.toLower(), std::move(method));
    }

    // An invocation of a client method, to every connection or to one.
    void push(const QString& target, const Json& arguments = Json::array());
    void push(int connection, const QString& target, const Json& arguments = Json::array());
    // One WebSocket text message exactly as given (to test framing).
    void sendRaw(int connection, const QByteArray& text);
    // Ends connections abruptly (no Close message, no closing handshake); 0 ends every one.
    void drop(int connection = 0);
    // Sends a Close message, then closes the socket; 0 closes every one.
    void close(int connection, bool allowReconnect, const QString& error = {});

signals:
    void connected(int connection);
    void disconnected(int connection);
    void messageReceived(int connection, const Json& message);

private:
    struct Connection {
        QWebSocket* socket = nullptr;
        QByteArray buffer;
        bool handshaken = false;
        QByteArray authorization;
        QList<Json> received;
    };

    void accept(QWebSocket* socket);
    void onText(int number, const QByteArray& text);
    void onMessage(int number, const QByteArray& piece);
    void sendFrame(int number, const Json& message);
    void forEach(int connection, const std::function<void(int)>& fn);
    void complete(int number, const Json& invocation);

    QAbstractHttpServer& m_server;
    QString m_path = QString::fromLatin1(defaultPath);
    int m_refusals = 0;
    QList<HubAttempt> m_attempts;
    QMap<QString, QByteArray> m_tokens; // connection tokens handed out, with their negotiation's bearer
    QMap<int, Connection> m_connections;
    int m_lastNumber = 0;
    int m_keepAliveMs = 15000;
    QTimer m_keepAlive;
    QMap<QString, Method> m_methods; // by lower-case name
};

} // namespace velmora::testbackend
