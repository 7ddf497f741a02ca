#pragma once

// The support bridge: a small HTTP server on the IPv4 loopback address through which a support tool on
// this machine hands the dashboard a support token while it runs. Every reply is a JSON object.
//
// Only the tool is answered: a request must carry the "x-velmora-bridge" header, no "origin" header (a
// browser page on this machine always sends one) and a Host of the loopback address or "localhost" with
// the bridge's port (a page whose name was re-pointed at 127.0.0.1 sends its own name). Request heads and
// bodies are capped in size, so nothing the tool or anyone else sends can grow without bound.

#include "core/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace QCoro {
template <class T> class Task;
}

namespace velmora::session {

struct TokenInspection {
    std::optional<QString> error; // none when the token is acceptable
    qint64 merchantId = 0;
    std::optional<QDateTime> expiry; // UTC; none when the token has no numeric "exp"
};

class ImpersonationBridge : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kPort = 47832;
    static constexpr qsizetype kMaxHeadBytes = 8 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 16 * 1024;

    // The members "/ping" adds to {"ok": true}, in order.
    using PingInformation = std::function<Json()>;
    // Performs the switch; none on success, else the error text.
    using TokenHandler = std::function<QCoro::Task<std::optional<QString>>(QString)>;

    // Port 0 binds a free port (tests); the Host check then uses the bound one.
    ImpersonationBridge(quint16 port, PingInformation pingInformation, TokenHandler tokenHandler,
                        QObject* parent = nullptr);
    ~ImpersonationBridge() override;

    [[nodiscard]] static bool shouldStart(const QStringList& args, bool enabled);

    // Binds the loopback port; true when bound (also when it already was), false when the port is taken.
    [[nodiscard]] bool start();
    [[nodiscard]] bool isBound() const;
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] bool switching() const { return m_switching; }

    // The trimmed "token" text of a POST body ({"token": "…"} in strict UTF-8); empty when there is none.
    [[nodiscard]] static QString tokenOfBody(const QByteArray& body);
    // A pure function of the token and the time; the token's signature is the server's to judge.
    [[nodiscard]] static TokenInspection
    inspectToken(const QString& token, const QDateTime& nowUtc = QDateTime::currentDateTimeUtc());

private:
    struct Request;
    void onConnection();
    void onReadable(QTcpSocket* socket);
    QCoro::Task<void> handle(QPointer<QTcpSocket> socket, std::shared_ptr<Request> request);
    QCoro::Task<void> impersonate(QPointer<QTcpSocket> socket, std::shared_ptr<Request> request);
    [[nodiscard]] bool isAllowed(const Request& request) const;
    static void reply(QTcpSocket* socket, int status, const Json& body);

    quint16 m_port;
    PingInformation m_pingInformation;
    TokenHandler m_tokenHandler;
    std::unique_ptr<QTcpServer> m_server;
    bool m_switching = false;
};

// Start-up's part: remembers "--impersonation-bridge" in "impersonationBridgeEnabled", and when the
// bridge should run, binds it (4 attempts, 500 ms apart) for the life of the process. A port that stays
// taken leaves the bridge off, silently. The bridge of a successful start is returned (owned by the
// application object).
QCoro::Task<ImpersonationBridge*> startImpersonationBridge(QStringList args,
                                                           quint16 port = ImpersonationBridge::kPort);

} // namespace velmora::session
