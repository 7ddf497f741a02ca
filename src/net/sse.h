#pragma once

// Server-sent events: a POST whose answer is a text stream of "data:" frames, each holding one JSON
// object. Objects are handed on the moment their frame is complete. No envelope, no toasts, no repeat.

#include "core/json.h"
#include "net/api_response.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringDecoder>
#include <QUrl>

#include <memory>
#include <optional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;

namespace velmora::net {

class TokenObject;

// The stream's HTTP failure: the status, or nothing when no answer arrived.
struct SSEHttpException {
    std::optional<int> statusCode;
    // "SSEHttpException(401)", "SSEHttpException(null)".
    [[nodiscard]] QString toString() const;
};

// What ends a stream with an error: the HTTP failure, no token ("Can't Get Token"), or another failure
// (a body that is no UTF-8).
using SSEFailure = std::variant<SSEHttpException, APIException>;
[[nodiscard]] QString toString(const SSEFailure& failure);

// Cuts text pieces into frames. A frame ends with an empty line; "\r\n" inside a piece counts as "\n"
// (a "\r" at the end of one piece and its "\n" at the start of the next stay apart). Of each frame only
// the "data:" lines count, each parsed on its own; what is no JSON object is skipped. An incomplete last
// frame is never handed out. Each character is looked at once, however many pieces a frame comes in;
// a frame longer than kMaxFrameLength ends the parsing (overflowed()) and nothing more is handed out.
class SSEFrameParser {
public:
    static constexpr qsizetype kMaxFrameLength = 16 * 1024 * 1024;

    [[nodiscard]] QList<Json> feed(QString piece);
    [[nodiscard]] const QString& buffered() const { return m_buffer; }
    [[nodiscard]] bool overflowed() const { return m_overflowed; }

private:
    QString m_buffer;        // from the start of the incomplete frame
    qsizetype m_scanned = 0; // no frame end before this
    bool m_overflowed = false;
};

// The raw transport: POSTs the body with the headers on an HTTP client of its own and hands on the
// answer's text as it arrives (UTF-8, malformed bytes are a failure).
class SSETextStream : public QObject {
    Q_OBJECT
public:
    SSETextStream(QByteArray body, QList<QPair<QByteArray, QByteArray>> headers, QUrl address,
                  QObject* parent = nullptr);
    ~SSETextStream() override;

    void start();
    // Aborts the transfer; nothing more is emitted, no failure either.
    void cancel();
    [[nodiscard]] bool isClosed() const { return m_closed; }

signals:
    void piece(const QString& text);
    void failed(const velmora::net::SSEFailure& failure);
    void finished(); // the answer ended normally

private:
    void onReadyRead();
    void onFinished();
    void close();

    QByteArray m_body;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QUrl m_address;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QNetworkReply* m_reply = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_started = false;
    bool m_closed = false;
};

// The stream of JSON objects of one server-sent-event request (APIManager::requestSSEUsing).
class SSEStream : public QObject {
    Q_OBJECT
public:
    SSEStream(Json body, const TokenObject& token, QString address, QObject* parent = nullptr);
    ~SSEStream() override;

    // Checks the token and opens the transfer; nothing is sent before.
    void start();
    void cancel();
    [[nodiscard]] bool isClosed() const { return m_closed; }

signals:
    void objectReceived(const Json& object);
    void failed(const velmora::net::SSEFailure& failure);
    void finished();

private:
    void open(const QString& token);
    void fail(const SSEFailure& failure);

    Json m_body;
    std::unique_ptr<TokenObject> m_token;
    QString m_address;
    SSETextStream* m_text = nullptr;
    SSEFrameParser m_parser;
    bool m_started = false;
    bool m_closed = false;
};

} // namespace velmora::net
