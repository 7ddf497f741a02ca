#include "session/impersonation_bridge.h"

#include "api/api_caller.h"
#include "core/clock.h"
#include "core/clock_wait.h"
#include "core/json_convert.h"
#include "core/preferences.h"
#include "session/app_configuration.h"
#include "session/impersonation_switch.h"
#include "session/jwt_utils.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QCoroTimer>
#include <QHash>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcBridge, "velmora.bridge")

namespace velmora::session {

namespace {

constexpr auto kEnabledKey = "impersonationBridgeEnabled";
constexpr auto kArgument = "--impersonation-bridge";
constexpr int kBindAttempts = 4;
constexpr int kBindRetryMs = 500;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 422:
        return "Unprocessable Entity";
    default:
        return "Error";
    }
}

Json failure(const char* error) {
    return Json{{"ok", false}, {"error", error}};
}

// Strict UTF-8: malformed bytes give nothing.
std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace

struct ImpersonationBridge::Request {
    QByteArray buffer;
    bool headComplete = false;
    bool dispatched = false;
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // lower-cased names
    qsizetype contentLength = 0;
    QByteArray body;

    [[nodiscard]] bool has(const QByteArray& name) const { return headers.contains(name); }
};

ImpersonationBridge::ImpersonationBridge(quint16 port, PingInformation pingInformation,
                                         TokenHandler tokenHandler, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_pingInformation(std::move(pingInformation))
    , m_tokenHandler(std::move(tokenHandler)) {}

ImpersonationBridge::~ImpersonationBridge() = default;

bool ImpersonationBridge::shouldStart(const QStringList& args, bool enabled) {
    return enabled || args.contains(QLatin1String(kArgument));
}

bool ImpersonationBridge::isBound() const {
    return m_server && m_server->isListening();
}

quint16 ImpersonationBridge::port() const {
    return isBound() ? m_server->serverPort() : m_port;
}

bool ImpersonationBridge::start() {
    if (isBound()) return true;
    auto server = std::make_unique<QTcpServer>();
    // IPv4 loopback only: nothing outside this machine can reach the bridge.
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), m_port)) {
        qCDebug(lcBridge) << "bridge port not bound:" << server->errorString();
        return false;
    }
    connect(server.get(), &QTcpServer::newConnection, this, &ImpersonationBridge::onConnection);
    m_server = std::move(server);
    return true;
}

void ImpersonationBridge::onConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto request = std::make_shared<Request>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->dispatched) {
                socket->readAll(); // nothing more is read once the request is complete
                return;
            }
            request->buffer += socket->readAll();
            if (!request->headComplete) {
                const qsizetype end = request->buffer.indexOf("\r\n\r\n");
                if (end < 0) {
                    if (request->buffer.size() > kMaxHeadBytes) socket->abort();
                    return;
                }
                if (end > kMaxHeadBytes) {
                    socket->abort();
                    return;
                }
                const QList<QByteArray> lines = request->buffer.left(end).split('\n');
                const QList<QByteArray> start = lines.first().trimmed().split(' ');
                if (start.size() != 3) {
                    socket->abort();
                    return;
                }
                request->method = start[0];
                const QByteArray& target = start[1];
                const qsizetype query = target.indexOf('?');
                request->path = query < 0 ? target : target.left(query);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon <= 0) continue;
                    request->headers.insert(lines[i].left(colon).trimmed().toLower(),
                                            lines[i].mid(colon + 1).trimmed());
                }
                request->headComplete = true;
                request->buffer.remove(0, end + 4);
                // The gate comes before any body is read.
                if (!isAllowed(*request)) {
                    request->dispatched = true;
                    reply(socket, 403, failure("Not allowed."));
                    return;
                }
                if (request->has("transfer-encoding")) {
                    socket->abort(); // the tool sends a plain length
                    return;
                }
                bool ok = true;
                const QByteArray length = request->headers.value("content-length", "0");
                request->contentLength = length.toLongLong(&ok);
                if (!ok || request->contentLength < 0) {
                    socket->abort();
                    return;
                }
                if (request->contentLength > kMaxBodyBytes) {
                    request->dispatched = true;
                    reply(socket, 413, failure("Request too large."));
                    return;
                }
            }
            if (request->buffer.size() < request->contentLength) return;
            request->body = request->buffer.left(request->contentLength);
            request->buffer.clear();
            request->dispatched = true;
            QCoro::connect(handle(socket, request), this, [] {});
        });
    }
}

bool ImpersonationBridge::isAllowed(const Request& request) const {
    if (request.has("origin") || !request.has("x-velmora-bridge")) return false;
    const QByteArray host = request.headers.value("host").toLower();
    const QByteArray portText = QByteArray::number(port());
    return host == "127.0.0.1:" + portText || host == "localhost:" + portText;
}

QCoro::Task<void> ImpersonationBridge::handle(QPointer<QTcpSocket> socket, std::shared_ptr<Request> request) {
    try {
        if (request->method == "GET" && request->path == "/ping") {
            Json body{{"ok", true}};
            const Json information = m_pingInformation ? m_pingInformation() : Json::object();
            for (const auto& [key, value] : information.items())
                appendKey(body, key, value);
            reply(socket, 200, body);
        } else if (request->method == "POST" && request->path == "/impersonate") {
            co_await impersonate(socket, request);
        } else {
            reply(socket, 404, failure("Unknown request."));
        }
    } catch (const std::exception& error) {
        qCDebug(lcBridge) << "bridge request failed:" << error.what();
        if (socket) socket->abort();
    } catch (...) {
        if (socket) socket->abort();
    }
}

QCoro::Task<void> ImpersonationBridge::impersonate(QPointer<QTcpSocket> socket,
                                                   std::shared_ptr<Request> request) {
    if (m_switching) {
        reply(socket, 409, failure("Still switching merchant, try again in a moment."));
        co_return;
    }
    const QString token = tokenOfBody(request->body);
    const TokenInspection inspection = inspectToken(token);
    if (inspection.error) {
        reply(socket, 400, Json{{"ok", false}, {"error", inspection.error->toStdString()}});
        co_return;
    }
    QPointer<ImpersonationBridge> self(this);
    m_switching = true;
    std::optional<QString> error;
    try {
        error = co_await m_tokenHandler(token);
    } catch (...) {
        if (self) self->m_switching = false;
        throw;
    }
    if (!self) co_return;
    if (!error)
        reply(socket, 200, Json{{"ok", true}, {"merchantId", inspection.merchantId}});
    else
        reply(socket, 422, Json{{"ok", false}, {"error", error->toStdString()}});
    m_switching = false;
}

void ImpersonationBridge::reply(QTcpSocket* socket, int status, const Json& body) {
    if (!socket) return;
    const QByteArray text = jsonText(body).toUtf8();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    head += "Content-Type: application/json; charset=utf-8\r\n";
    head += "Content-Length: " + QByteArray::number(text.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + text);
    socket->disconnectFromHost();
}

QString ImpersonationBridge::tokenOfBody(const QByteArray& body) {
    const std::optional<QString> text = strictUtf8(body);
    if (!text) return {};
    const Json object = parseJson(text->toUtf8());
    if (!object.is_object() || !object.contains("token") || !object["token"].is_string()) return {};
    return toQString(object["token"].get<std::string>()).trimmed();
}

TokenInspection ImpersonationBridge::inspectToken(const QString& token, const QDateTime& nowUtc) {
    TokenInspection out;
    const QStringList parts = token.split(u'.');
    if (token.isEmpty() || parts.size() != 3) {
        out.error = QStringLiteral("Not a token.");
        return out;
    }
    QByteArray encoded = parts[1].toLatin1();
    while (encoded.size() % 4 != 0)
        encoded += '=';
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::Base64UrlEncoding |
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    const std::optional<QString> text = decoded ? strictUtf8(*decoded) : std::nullopt;
    const Json claims = text ? parseJson(text->toUtf8()) : Json(nlohmann::json::value_t::discarded);
    if (!claims.is_object()) {
        out.error = QStringLiteral("Not a token.");
        return out;
    }
    const std::string impersonating =
        claims.contains("IsImpersonating") ? textForm(claims["IsImpersonating"]) : "null";
    if (QString::fromStdString(impersonating).toLower() != u"true") {
        out.error = QStringLiteral("Not an impersonation token.");
        return out;
    }
    const std::optional<qint64> merchant = JwtUtils::merchantId(claims);
    if (!merchant) {
        out.error = QStringLiteral("Token names no merchant.");
        return out;
    }
    out.merchantId = *merchant;
    if (claims.contains("exp") && claims["exp"].is_number()) {
        // Milliseconds outside qint64 (about 2.9e8 years either way) name no time at all.
        const double ms = claims["exp"].get<double>() * 1000.0;
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        const QDateTime expiry =
            ms >= -kLimit && ms < kLimit ? QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC) : QDateTime();
        if (!expiry.isValid()) {
            out.error = QStringLiteral("Token has an invalid expiry.");
            return out;
        }
        out.expiry = expiry;
        if (*out.expiry <= nowUtc) {
            out.error = QStringLiteral("Token has expired.");
            return out;
        }
    }
    return out;
}

QCoro::Task<ImpersonationBridge*> startImpersonationBridge(QStringList args, quint16 port) {
    if (args.contains(QLatin1String(kArgument)))
        Preferences::current().setValue(QLatin1String(kEnabledKey), true);
    const bool enabled = Preferences::current().value(QLatin1String(kEnabledKey), false).toBool();
    if (!ImpersonationBridge::shouldStart(args, enabled)) co_return nullptr;

    auto pingInformation = [] {
        return Json{{"app", "velmora"},
                    {"mode", "release"},
                    {"version", api::APICaller::appVersionName().toStdString()},
                    {"build", api::APICaller::appBuildNumber()},
                    {"pid", QCoreApplication::applicationPid()},
                    {"impersonating", AppConfiguration::isImpersonating()}};
    };
    auto tokenHandler = [](QString token) -> QCoro::Task<std::optional<QString>> {
        bringWindowToFront();
        co_return co_await applyImpersonationToken(std::move(token));
    };
    QPointer<ImpersonationBridge> bridge =
        new ImpersonationBridge(port, pingInformation, tokenHandler, QCoreApplication::instance());
    for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
        if (!bridge) co_return nullptr;
        if (bridge->start()) co_return bridge.data();
        co_await waitProgramMs(kBindRetryMs);
    }
    if (bridge) bridge->deleteLater();
    co_return nullptr;
}

} // namespace velmora::session

#include "moc_impersonation_bridge.cpp"
