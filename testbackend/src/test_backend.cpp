#include "test_backend.h"

#include "auth_routes.h"
#include "hub_endpoint.h"

#include "core/clock.h"
#include "core/json_parse.h"

#include <QAbstractHttpServer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace velmora::testbackend {

namespace {

QString methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("OTHER");
    }
}

// The signed-in member a request comes from: its bearer token's "sub" (empty without one).
QString memberOf(const RecordedRequest& request) {
    const Json claims = AuthRoutes::bearerClaims(request);
    return claims.is_object() && claims.contains("sub") && claims["sub"].is_string()
               ? QString::fromStdString(claims["sub"].get<std::string>())
               : QString();
}

QString routeKey(const QString& method, const QString& path) {
    return method.toUpper() + u' ' + path;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QList<FormPart> RecordedRequest::formParts() const {
    QList<FormPart> parts;
    const QByteArray type = header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0) return parts;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        if (body.mid(start, 2) == "--") break;
        start += 2; // CRLF
        const qsizetype next = body.indexOf(delimiter, start);
        if (next < 0) break;
        const QByteArray chunk = body.mid(start, next - start - 2); // without the CRLF before it
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        const QByteArray head = chunk.left(split);
        part.body = chunk.mid(split + 4);
        for (const QByteArray& line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-type:")) part.contentType = l.mid(13).trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                const qsizetype n = l.indexOf("name=\"");
                if (n >= 0) part.name = QString::fromUtf8(l.mid(n + 6, l.indexOf('"', n + 6) - n - 6));
                const qsizetype f = l.indexOf("filename=\"");
                if (f >= 0) part.fileName = QString::fromUtf8(l.mid(f + 10, l.indexOf('"', f + 10) - f - 10));
            }
        }
        parts.append(part);
        pos = next;
    }
    return parts;
}

QString RecordedRequest::formField(const char* name, bool* present) const {
    for (const FormPart& part : formParts())
        if (part.name == QLatin1String(name) && !part.fileName) {
            if (present) *present = true;
            return QString::fromUtf8(part.body);
        }
    if (present) *present = false;
    return {};
}

bool RecordedRequest::asksArabic() const {
    return header("accept-language").trimmed().toLower().startsWith("ar");
}

QString RecordedRequest::origin() const {
    const QByteArray host = header("host");
    return QStringLiteral("http://") + QString::fromLatin1(host.isEmpty() ? QByteArray("127.0.0.1") : host);
}

Json RecordedRequest::json() const {
    return parseBoundedJson(body);
}

qint64 nextIdIn(const Json& records, qint64 last) {
    qint64 highest = last;
    if (records.is_array())
        for (const Json& record : records)
            if (record.is_object() && record.value("id", Json()).is_number_integer())
                highest = std::max(highest, record["id"].get<qint64>());
    return highest + 1;
}

qint64 highestIdAt(const Json& records, std::initializer_list<const char*> path, const char* key) {
    // Down the path one list at a time: the records at its end hold the ids.
    const auto highestThrough = [key](const Json& list, const char* const* step, const char* const* end,
                                      const auto& self) -> qint64 {
        if (!list.is_array()) return 0;
        qint64 highest = 0;
        for (const Json& record : list) {
            if (!record.is_object()) continue;
            if (step == end) {
                if (record.value(key, Json()).is_number_integer())
                    highest = std::max(highest, record[key].get<qint64>());
            } else if (const auto inner = record.find(*step); inner != record.end()) {
                highest = std::max(highest, self(*inner, step + 1, end, self));
            }
        }
        return highest;
    };
    return highestThrough(records, path.begin(), path.end(), highestThrough);
}

qint64 nextIdAt(qint64& last, const Json& records, std::initializer_list<const char*> path, const char* key) {
    last = std::max(last, highestIdAt(records, path, key)) + 1;
    return last;
}

Json inLanguage(const Json& value, bool arabic) {
    if (value.is_object()) {
        if (value.contains("@en")) return value[arabic ? "@ar" : "@en"];
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = inLanguage(it.value(), arabic);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value)
            out.push_back(inLanguage(item, arabic));
        return out;
    }
    return value;
}

Json inLanguage(Json record, bool arabic, const char* key, const char* arabicKey) {
    if (arabic && record.contains(arabicKey)) record[key] = record[arabicKey];
    record.erase(arabicKey);
    return record;
}

Json keptAddress(const Json& address) {
    if (!address.is_string()) return address;
    const QUrl url(QString::fromStdString(address.get<std::string>()));
    const QString host = url.host();
    if (url.scheme() != u"http" || !(host == u"127.0.0.1" || host == u"localhost" || host == u"::1"))
        return address;
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(u'/')) return address;
    return (url.hasQuery() ? path + u'?' + url.query(QUrl::FullyEncoded) : path).toStdString();
}

Json wholeAddress(const Json& address, const QString& origin) {
    const Json kept = keptAddress(address);
    if (!kept.is_string() || !kept.get<std::string>().starts_with('/')) return kept;
    return (origin + QString::fromStdString(kept.get<std::string>())).toStdString();
}

void joinRecord(Json& shown, const Json& records, const char* idKey,
                std::initializer_list<const char*> keys) {
    if (!shown.is_object() || !records.is_array()) return;
    const Json id = shown.value(idKey, Json());
    if (id.is_null()) return;
    for (const Json& record : records)
        if (record.is_object() && record.value("id", Json()) == id) {
            for (const char* key : keys)
                if (shown.contains(key) && record.contains(key)) shown[key] = record[key];
            return;
        }
}

void joinRecords(Json& shown, const Json& records, const char* idKey,
                 std::initializer_list<const char*> keys) {
    if (!shown.is_array() || !records.is_array()) return;
    Json kept = Json::array();
    for (Json& reference : shown) {
        const Json id = reference.is_object() ? reference.value(idKey, Json()) : Json();
        const bool exists = std::any_of(records.cbegin(), records.cend(), [&id](const Json& record) {
            return record.is_object() && record.value("id", Json()) == id;
        });
        if (!exists) continue;
        joinRecord(reference, records, idKey, keys);
        kept.push_back(std::move(reference));
    }
    shown = std::move(kept);
}

Answer permissionRefusal(const char* area) {
    return Answer::envelope(area, false, QStringLiteral("Permission denied"), 1403);
}

Json envelope(const Json& returnedValue, bool success, const QString& message, std::optional<int> errorCode) {
    Json out = Json::object();
    out["success"] = success;
    out["message"] = message.isNull() ? Json() : Json(message.toStdString());
    out["returnedValue"] = returnedValue;
    out["errorCode"] = errorCode ? Json(*errorCode) : Json();
    return out;
}

Answer Answer::json(const Json& body, int status) {
    Answer a;
    a.status = status;
    a.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    a.body = QByteArray::fromStdString(body.dump());
    return a;
}

Answer Answer::envelope(const Json& returnedValue, bool success, const QString& message,
                        std::optional<int> errorCode) {
    return json(testbackend::envelope(returnedValue, success, message, errorCode));
}

Answer Answer::withStatus(int status, const QByteArray& body) {
    Answer a;
    a.status = status;
    a.body = body;
    return a;
}

Answer Answer::dropped() {
    Answer a;
    a.drop = true;
    return a;
}

class TestBackend::Server : public QAbstractHttpServer {
public:
    explicit Server(TestBackend* owner)
        : m_owner(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // A WebSocket upgrade is taken as handled without an answer; the base class then hands the
        // socket to the hub (hub_endpoint.h).
        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path(QUrl::FullyEncoded);
        recorded.query = request.url().query(QUrl::FullyEncoded);
        recorded.headers = request.headers();
        recorded.body = request.body();
        return m_owner->handle(recorded, socket);
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override {
        m_owner->writeNow(socket, Answer::withStatus(404));
    }

private:
    TestBackend* m_owner;
};

TestBackend::TestBackend(QObject* parent)
    : QObject(parent)
    , m_server(std::make_unique<Server>(this))
    , m_hub(std::make_unique<HubEndpoint>(*m_server)) {}

TestBackend::~TestBackend() = default;

quint16 TestBackend::listen(quint16 port) {
    if (!m_conflicts.isEmpty()) {
        qCritical("test backend: more than one route serves %s",
                  qPrintable(m_conflicts.join(QStringLiteral(", "))));
        return 0;
    }
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port;
}

QUrl TestBackend::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void TestBackend::serve(const QString& method, const QString& path, Handler handler, Changes changes) {
    const QString key = routeKey(method, path);
    if (m_served.contains(key)) {
        if (!m_conflicts.contains(key)) m_conflicts.append(key);
        return; // the first route keeps the path
    }
    m_served.insert(key);
    if (changes != Changes::ByVerb) m_changes.insert(key, changes);
    setHandler(method, path, std::move(handler));
}

void TestBackend::serve(const Write& write, const QString& path, Handler handler, Changes changes) {
    const QString method = QStringLiteral("POST");
    const QString key = routeKey(method, path);
    if (m_served.contains(key)) return serve(method, path, std::move(handler), changes); // the conflict
    const QString area = QLatin1String(write.area);
    if (!m_writtenAreas.contains(area)) m_writtenAreas.append(area);
    m_access.insert(key, {write.area, Access::Level::Write, write.bare});
    // The one refusal of a view-only member's change.
    serve(
        method, path,
        [this, area, write, action = std::move(handler)](const RecordedRequest& request) {
            const ViewOnlyMembers members = m_viewOnly.value(area);
            if (members.isEmpty() || !members.contains(memberOf(request))) return action(request);
            if (write.bare) return Answer::json(Json{{"success", false}, {"message", "Permission denied"}});
            return permissionRefusal(write.area);
        },
        changes);
}

Access TestBackend::accessOf(const QString& method, const QString& path) const {
    return m_access.value(routeKey(method, path));
}

void TestBackend::setViewOnlyMembers(const QString& area, ViewOnlyMembers members) {
    m_viewOnly.insert(area, std::move(members));
}

void TestBackend::addViewOnlyMember(const QString& member, const QStringList& areas) {
    for (const QString& area : areas.isEmpty() ? m_writtenAreas : areas)
        m_viewOnly[area].insert(member);
}

bool TestBackend::mayHaveChanged(const RecordedRequest& request) const {
    switch (m_changes.value(routeKey(request.method, request.path), Changes::ByVerb)) {
    case Changes::Nothing:
        return false;
    case Changes::Store:
        return true;
    case Changes::ByVerb:
        break;
    }
    return request.method != u"GET" && request.method != u"HEAD";
}

void TestBackend::setAnswer(const QString& method, const QString& path, Answer answer) {
    const QString key = routeKey(method, path);
    m_handlers.remove(key);
    m_answers.insert(key, std::move(answer));
}

void TestBackend::once(const QString& method, const QString& path, Answer answer) {
    m_once[routeKey(method, path)].append(std::move(answer));
}

void TestBackend::setHandler(const QString& method, const QString& path, Handler handler) {
    const QString key = routeKey(method, path);
    m_answers.remove(key);
    m_handlers.insert(key, std::move(handler));
}

TestBackend::Handler TestBackend::handler(const QString& method, const QString& path) const {
    return m_handlers.value(routeKey(method, path));
}

void TestBackend::setPrefixHandler(const QString& method, const QString& prefix, Handler handler) {
    m_prefixHandlers.append({routeKey(method, prefix), std::move(handler)});
}

void TestBackend::clearAnswers() {
    m_once.clear();
    m_answers.clear();
    m_handlers.clear();
    m_prefixHandlers.clear();
    m_served.clear();
    m_conflicts.clear();
}

void TestBackend::loadDemoStore(const QString& folder) {
    const QDir dir(folder);
    const auto files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const Json routes = parseBoundedJson(file.readAll());
        if (!routes.is_object()) {
            qWarning("demo store file %s is not a JSON object", qPrintable(name));
            continue;
        }
        for (const auto& [route, value] : routes.items()) {
            const QString text = QString::fromStdString(route);
            const auto space = text.indexOf(u' ');
            if (space < 0) continue;
            serve(text.left(space), text.mid(space + 1),
                  [answer = Answer::envelope(value)](const RecordedRequest&) { return answer; });
        }
    }
}

QList<RecordedRequest> TestBackend::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const auto& r : m_requests)
        if (r.path == path) out.append(r);
    return out;
}

std::optional<RecordedRequest> TestBackend::lastRequestTo(const QString& path) const {
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->path == path) return *it;
    return std::nullopt;
}

Answer TestBackend::answerFor(const RecordedRequest& request) {
    const QString key = routeKey(request.method, request.path);
    if (auto it = m_once.find(key); it != m_once.end() && !it->isEmpty()) return it->takeFirst();
    if (auto it = m_handlers.find(key); it != m_handlers.end()) return (*it)(request);
    if (auto it = m_answers.find(key); it != m_answers.end()) return *it;
    for (const auto& [prefix, handler] : m_prefixHandlers)
        if (key.startsWith(prefix)) return handler(request);
    return Answer::json(envelope(nullptr, false, QStringLiteral("Not found")), 404);
}

bool TestBackend::handle(const RecordedRequest& request, QTcpSocket* socket) {
    m_requests.append(request);
    emit requestReceived(request);
    // A handler reading a client's JSON of the wrong type is the client's error, not the backend's.
    try {
        if (auto hubAnswer = m_hub->answer(request)) {
            send(socket, *hubAnswer);
            return true;
        }
        Answer answer = answerFor(request);
        answer.omitBody = request.method == u"HEAD";
        send(socket, answer);
    } catch (const Json::exception& error) {
        qWarning("test backend: %s %s: %s", qPrintable(request.method), qPrintable(request.path),
                 error.what());
        send(socket, Answer::withStatus(400));
    }
    emit requestAnswered(request);
    return true;
}

void AnswerGate::hold(std::function<void()> send) {
    if (m_released)
        send();
    else
        m_waiting.push_back(std::move(send));
}

void AnswerGate::release() {
    m_released = true;
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_waiting);
    for (const auto& send : waiting)
        send();
}

void TestBackend::send(QTcpSocket* socket, const Answer& answer) {
    if (answer.gate && !answer.gate->released()) {
        Answer opened = answer;
        opened.gate.reset();
        QPointer<QTcpSocket> guard(socket);
        QPointer<TestBackend> self(this);
        answer.gate->hold([self, guard, opened] {
            if (self && guard) self->send(guard, opened);
        });
        return;
    }
    if (answer.delayMs <= 0) {
        writeNow(socket, answer);
        return;
    }
    // On the clock seam: a test that scales the clock shortens the wait with every other of the client's.
    QPointer<QTcpSocket> guard(socket);
    Clock::singleShot(answer.delayMs, this, [this, guard, answer] {
        if (guard) writeNow(guard, answer);
    });
}

void TestBackend::writeNow(QTcpSocket* socket, const Answer& answer) {
    if (answer.drop) {
        socket->abort();
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    bool hasType = false;
    for (const auto& [key, value] : answer.headers) {
        head += key + ": " + value + "\r\n";
        if (key.compare("Content-Type", Qt::CaseInsensitive) == 0) hasType = true;
    }
    if (!hasType && !answer.body.isEmpty()) head += "Content-Type: application/json; charset=utf-8\r\n";

    if (answer.chunks.isEmpty()) {
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
        socket->write(answer.omitBody ? head : head + answer.body);
        // Out now: what runs after an answer (the demo store keeping a write) must not hold it back.
        socket->flush();
        return;
    }

    // A streamed answer: no length; the end of the stream is the end of the connection.
    head += "Connection: close\r\nCache-Control: no-cache\r\n\r\n";
    socket->write(head);
    QPointer<QTcpSocket> guard(socket);
    // Precise timers keep the pieces and the close in their order: past two seconds a plain single shot
    // is a coarse timer, which may fire the close before the last pieces.
    int elapsed = 0;
    for (const auto& [piece, pause] : answer.chunks) {
        elapsed += pause;
        QTimer::singleShot(elapsed, Qt::PreciseTimer, this, [guard, piece = piece] {
            if (guard) guard->write(piece);
        });
    }
    QTimer::singleShot(elapsed + 1, Qt::PreciseTimer, this, [guard] {
        if (guard) guard->disconnectFromHost();
    });
}

} // namespace velmora::testbackend

#include "moc_test_backend.cpp"
