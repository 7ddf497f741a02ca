#include "net/sse.h"

#include "net/api_manager.h"
#include "net/token_object.h"
#include "net/transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <algorithm>

namespace velmora::net {

QString SSEHttpException::toString() const {
    return QStringLiteral("SSEHttpException(%1)")
        .arg(statusCode ? QString::number(*statusCode) : QStringLiteral("null"));
}

QString toString(const SSEFailure& failure) {
    return std::visit([](const auto& f) { return f.toString(); }, failure);
}

// ---- frames --------------------------------------------------------------------------------------------

QList<Json> SSEFrameParser::feed(QString piece) {
    QList<Json> out;
    if (m_overflowed) return out;
    piece.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_buffer += piece;
    qsizetype start = 0;
    // A frame end may straddle the old end of the buffer: look from one character before it.
    for (qsizetype end = m_buffer.indexOf(QLatin1String("\n\n"), std::max<qsizetype>(0, m_scanned - 1));
         end >= 0; end = m_buffer.indexOf(QLatin1String("\n\n"), start)) {
        if (end - start > kMaxFrameLength) {
            m_overflowed = true;
            return out;
        }
        const QStringView frame = QStringView(m_buffer).mid(start, end - start);
        start = end + 2;
        for (const QStringView line : frame.split(u'\n')) {
            if (!line.startsWith(QLatin1String("data:"))) continue; // event names, ids, retry hints, comments
            const QString payload = line.mid(5).trimmed().toString();
            if (payload.isEmpty()) continue;
            Json value = parseJson(payload.toUtf8());
            if (value.is_object()) out.append(std::move(value));
        }
    }
    m_buffer.remove(0, start);
    m_scanned = m_buffer.size();
    m_overflowed = m_buffer.size() > kMaxFrameLength;
    return out;
}

// ---- the text stream -----------------------------------------------------------------------------------

SSETextStream::SSETextStream(QByteArray body, QList<QPair<QByteArray, QByteArray>> headers, QUrl address,
                             QObject* parent)
    : QObject(parent)
    , m_body(std::move(body))
    , m_headers(std::move(headers))
    , m_address(std::move(address)) {}

SSETextStream::~SSETextStream() {
    cancel();
}

void SSETextStream::start() {
    if (m_started || m_closed) return;
    m_started = true;
    m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(
        isAllowedAddress(m_address) ? m_address : QUrl(QStringLiteral("blocked:") + m_address.path()));
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("application/json; charset=utf-8"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    m_reply = m_network->post(request, m_body);
    connect(m_reply, &QNetworkReply::readyRead, this, &SSETextStream::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &SSETextStream::onFinished);
}

void SSETextStream::cancel() {
    if (m_closed) return;
    close();
}

void SSETextStream::close() {
    m_closed = true;
    if (m_reply) {
        m_reply->disconnect(this);
        if (m_reply->isRunning()) m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

void SSETextStream::onReadyRead() {
    if (m_closed || !m_reply) return;
    const auto status = httpStatus(*m_reply);
    if (!status || *status < 200 || *status > 299) return; // an error answer's body is not the stream
    const QString text = m_decoder.decode(m_reply->readAll());
    if (m_decoder.hasError()) {
        close();
        emit failed(APIException{QStringLiteral("The answer is not valid UTF-8 text.")});
        return;
    }
    if (!text.isEmpty()) emit piece(text);
}

void SSETextStream::onFinished() {
    if (m_closed || !m_reply) return;
    onReadyRead();
    if (m_closed || !m_reply) return;
    const auto error = transportErrorOf(*m_reply, {});
    close();
    if (!error) {
        emit finished();
        return;
    }
    if (error->isCancellation()) return;
    emit failed(SSEHttpException{error->status});
}

// ---- the object stream ---------------------------------------------------------------------------------

SSEStream::SSEStream(Json body, const TokenObject& token, QString address, QObject* parent)
    : QObject(parent)
    , m_body(std::move(body))
    , m_token(std::make_unique<TokenObject>(token))
    , m_address(std::move(address)) {}

SSEStream::~SSEStream() = default;

void SSEStream::start() {
    if (m_started || m_closed) return;
    m_started = true;
    // From the event loop, so that nothing is emitted from inside start() itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_closed) return;
            QCoro::connect(APIManager::instance().checkAccessToken(*m_token), this, [this](TokenCheck check) {
                if (m_closed) return;
                if (check.token)
                    open(*check.token);
                else if (check.transportError)
                    fail(SSEHttpException{check.transportError->status});
                else
                    fail(APIException{check.failure.value_or(QLatin1String(kCantGetToken))});
            });
        },
        Qt::QueuedConnection);
}

void SSEStream::open(const QString& token) {
    const QUrl url(m_address);
    m_text = new SSETextStream(QByteArray::fromStdString(m_body.dump()),
                               APIManager::standardHeaders(url, token), url, this);
    connect(m_text, &SSETextStream::piece, this, [this](const QString& piece) {
        const QList<Json> objects = m_parser.feed(piece);
        for (const Json& object : objects) {
            if (m_closed) return; // the listener cancelled in the middle of a piece
            emit objectReceived(object);
        }
        if (m_parser.overflowed() && !m_closed) {
            qCDebug(lcApi) << "an event longer than" << SSEFrameParser::kMaxFrameLength
                           << "characters: dropping the stream";
            m_text->cancel();
            fail(APIException{QStringLiteral("The answer holds an event that is too long.")});
        }
    });
    connect(m_text, &SSETextStream::failed, this, [this](const SSEFailure& failure) { fail(failure); });
    connect(m_text, &SSETextStream::finished, this, [this] {
        if (m_closed) return;
        m_closed = true; // what is left in the buffer is an incomplete frame: dropped
        emit finished();
    });
    m_text->start();
}

void SSEStream::fail(const SSEFailure& failure) {
    if (m_closed) return;
    m_closed = true;
    emit failed(failure);
}

void SSEStream::cancel() {
    if (m_closed) return;
    m_closed = true;
    if (m_text) m_text->cancel();
}

SSEStream* APIManager::requestSSEUsing(Json body, TokenObject token, QString address, QObject* parent) {
    return new SSEStream(std::move(body), token, std::move(address), parent);
}

} // namespace velmora::net

#include "moc_sse.cpp"
