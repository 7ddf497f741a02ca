#pragma once

// A loopback HTTP server that plays the platform's backend. Tests start one in-process on port 0, set
// the answers for the calls they exercise, drive the dashboard code and assert on the requests it
// recorded; scripts/run.sh starts the executable with the demo store.

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace velmora::testbackend {

class HubEndpoint;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct FormPart {
    QString name;
    std::optional<QString> fileName; // only on file parts
    QByteArray contentType;
    QByteArray body;
};

struct RecordedRequest {
    QString method; // "GET", "POST", …
    QString path;   // without the query
    QString query;  // the raw query text after "?", as sent
    HeaderList headers;
    QByteArray body;

    // The value of a header by case-insensitive name; empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    [[nodiscard]] bool hasHeader(const QByteArray& name) const;
    // The body as JSON (a discarded value when it is none).
    [[nodiscard]] Json json() const;
    // The parts of a multipart/form-data body, in order (none for any other body).
    [[nodiscard]] QList<FormPart> formParts() const;
    // The text of the form's field (a part that is no file) under the name; `present` tells an empty
    // field from a missing one.
    [[nodiscard]] QString formField(const char* name, bool* present = nullptr) const;
    // Whether the request asks for Arabic ("Accept-Language" beginning with "ar"): the platform answers
    // its own texts and the names it keeps in two languages in the language asked for.
    [[nodiscard]] bool asksArabic() const;
    // The given text in the language the request asks for.
    [[nodiscard]] QString inLanguage(const QString& english, const QString& arabic) const {
        return asksArabic() ? arabic : english;
    }
    // "http://host:port" as the client addressed the backend, for absolute addresses in answers.
    [[nodiscard]] QString origin() const;
    // Path and query as the client sent them: "/api/x?a=1".
    [[nodiscard]] QString target() const { return query.isEmpty() ? path : path + u'?' + query; }
};

// Holds back the answers given it until the test releases it, so that a test orders a late answer after
// what it looks at first by its own step rather than by a delay that a loaded machine may outrun.
class AnswerGate {
public:
    // Sends every answer held and lets later ones through at once.
    void release();
    [[nodiscard]] bool released() const { return m_released; }
    // How many answers wait (tests wait for a request to reach the gate).
    [[nodiscard]] int waiting() const { return int(m_waiting.size()); }
    void hold(std::function<void()> send);

private:
    bool m_released = false;
    std::vector<std::function<void()>> m_waiting;
};

// One scripted answer.
struct Answer {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;   // wait this long before answering
    bool drop = false; // close the connection without an answer
    // Written in pieces with pauses between them, then the connection is closed (streamed answers).
    QList<QPair<QByteArray, int>> chunks; // piece, pause in ms before it
    bool omitBody = false;                // the answer to a HEAD: the body's length is sent, the body is not
    std::shared_ptr<AnswerGate> gate;     // when set, the answer waits until the gate is released

    [[nodiscard]] static Answer json(const Json& body, int status = 200);
    [[nodiscard]] static Answer envelope(const Json& returnedValue, bool success = true,
                                         const QString& message = {},
                                         std::optional<int> errorCode = std::nullopt);
    [[nodiscard]] static Answer withStatus(int status, const QByteArray& body = {});
    [[nodiscard]] static Answer dropped();
};

// The id for a new record: one past the highest "id" of the records and past `last`, so that a new record
// never takes the id of a seeded or kept one.
[[nodiscard]] qint64 nextIdIn(const Json& records, qint64 last = 0);
// The highest integer `key` of the records reached through the nested lists named by `path` (none: the
// records themselves: {"values"} reads each record's "values"); 0 when there is none.
[[nodiscard]] qint64 highestIdAt(const Json& records, std::initializer_list<const char*> path = {},
                                 const char* key = "id");
// A new id of a kind of record whose last one is `last`: past it and past every kept record of the kind
// (highestIdAt), so that a counter a restart starts again from its seed never gives a kept record's id.
qint64 nextIdAt(qint64& last, const Json& records, std::initializer_list<const char*> path = {},
                const char* key = "id");

// A record's texts in the language asked for: every {"@en", "@ar"} pair within it becomes the one text.
[[nodiscard]] Json inLanguage(const Json& value, bool arabic);
// A record kept with its Arabic text under a key of its own ("name" and "nameAr"): the one text under
// `key`, the Arabic one in its place when Arabic is asked for.
[[nodiscard]] Json inLanguage(Json record, bool arabic, const char* key, const char* arabicKey);

// A file's address as the store keeps it: the path (with its query) of an address of this store, whatever
// port the run that answered it listened on; any other value as it is.
[[nodiscard]] Json keptAddress(const Json& address);
// A kept address as an answer gives it: a path of this store made whole with the request's origin (a whole
// address an older run kept counts by its path); any other value as it is.
[[nodiscard]] Json wholeAddress(const Json& address, const QString& origin);

// A record shown inside another that refers to it by id: the keys it shows of `keys` read from the record
// of `records` whose "id" is `shown`'s `idKey`, as that record is now (left as it is when there is none).
void joinRecord(Json& shown, const Json& records, const char* idKey, std::initializer_list<const char*> keys);
// A list of such references joined the same way, without those whose record is gone (a deleted tag is no
// longer shown on the chats and contacts that carried it).
void joinRecords(Json& shown, const Json& records, const char* idKey,
                 std::initializer_list<const char*> keys);

// What a route declared it needs of the signed-in member's rights (TestBackend::accessOf): a read, which
// every member may make, or a change of a permission area (a key of TeamRoutes::areaCatalogue, as a role
// grants it at the edit level), which a member whose role only views the area may not (Write).
struct Access {
    enum class Level { Read, Write };
    const char* area = nullptr; // none: no area's edit level is needed
    Level level = Level::Read;
    bool bare = false; // answered outside the envelope: the refusal is {"success": false, "message"}
};

// A POST that changes a permission area, served in place of the verb: `const Write edit{kArea};` at the
// head of a route group, then `backend.serve(edit, path, handler)`. A member whose role only views the
// area is refused (permissionRefusal) before the handler runs.
struct Write {
    const char* area;
    bool bare = false; // the route answers outside the envelope: its refusal is {"success": false, "message"}
};

// Members named by their bearer token's "sub" (never by the body).
using ViewOnlyMembers = QSet<QString>;
// The platform's answer to a call the member's rights do not allow: error code 1403 and the area the call
// needs. The backend gives it to a view-only member's change; the team's own rules (who manages whom)
// give it too.
[[nodiscard]] Answer permissionRefusal(const char* area);

// The server's envelope {"success", "message", "returnedValue", "errorCode"}.
[[nodiscard]] Json envelope(const Json& returnedValue, bool success = true, const QString& message = {},
                            std::optional<int> errorCode = std::nullopt);

class TestBackend : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<Answer(const RecordedRequest&)>;

    explicit TestBackend(QObject* parent = nullptr);
    ~TestBackend() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 when it could not listen or two
    // routes serve one verb and path (conflicts()).
    quint16 listen(quint16 port = 0);
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QUrl baseUrl() const;

    // What a route's answer does to what the store keeps: by its verb (a read changes nothing, any other
    // request may), nothing (a post that only answers, as the sign-in), or the store (a read that changes
    // it, as the checkout page the browser visits).
    enum class Changes { ByVerb, Nothing, Store };
    // A route group's handler for one method and path (no query). Each verb and path is served by one
    // route: a second route for it is a conflict, and a backend with conflicts refuses to listen.
    void serve(const QString& method, const QString& path, Handler handler,
               Changes changes = Changes::ByVerb);
    // A POST that changes the write's area: the backend refuses the area's view-only members itself.
    void serve(const Write& write, const QString& path, Handler handler, Changes changes = Changes::ByVerb);
    // What the route serving the verb and path declared it needs.
    [[nodiscard]] Access accessOf(const QString& method, const QString& path) const;
    // The areas that routes served so far change, each once, in the order they were declared.
    [[nodiscard]] const QStringList& writtenAreas() const { return m_writtenAreas; }
    // The members whose role views the area and changes nothing in it; read when a change comes, so that a
    // team changed later counts.
    void setViewOnlyMembers(const QString& area, ViewOnlyMembers members);
    // Makes the member view-only on the areas (none given: on every area a route served so far changes).
    void addViewOnlyMember(const QString& member, const QStringList& areas = {});
    // Whether the answered request may have changed what the store keeps, as its route declared.
    [[nodiscard]] bool mayHaveChanged(const RecordedRequest& request) const;
    // The verbs and paths that more than one route serves ("POST /api/x"), in the order they were found.
    [[nodiscard]] const QStringList& conflicts() const { return m_conflicts; }

    // A test's answers for one method and path (no query), in place of a route's. once() answers are used
    // first, in order, one request each; then the standing answer or handler.
    void setAnswer(const QString& method, const QString& path, Answer answer);
    void once(const QString& method, const QString& path, Answer answer);
    void setHandler(const QString& method, const QString& path, Handler handler);
    // The handler installed for the path (none when there is none), for a route group that answers some
    // requests itself and leaves the others to the group installed before it.
    [[nodiscard]] Handler handler(const QString& method, const QString& path) const;
    // A handler for every path that begins with the prefix, asked when no exact answer exists.
    void setPrefixHandler(const QString& method, const QString& prefix, Handler handler);
    void clearAnswers();

    // The demo store: every route of the data files under ":/data/demo" (or another folder), each file
    // an object of "METHOD /path" to the returned value that the envelope carries.
    void loadDemoStore(const QString& folder = QStringLiteral(":/data/demo"));

    [[nodiscard]] const QList<RecordedRequest>& requests() const { return m_requests; }
    [[nodiscard]] QList<RecordedRequest> requestsTo(const QString& path) const;
    [[nodiscard]] std::optional<RecordedRequest> lastRequestTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // The real-time hub (hub_endpoint.h).
    [[nodiscard]] HubEndpoint& hub() { return *m_hub; }
    // The last id each kind of record took, shared by every route that adds records.
    [[nodiscard]] LastIds& lastIds() { return m_lastIds; }

signals:
    void requestReceived(const velmora::testbackend::RecordedRequest& request);
    // After the request's answer was made (a delayed answer is sent later).
    void requestAnswered(const velmora::testbackend::RecordedRequest& request);

private:
    class Server;
    friend class Server;
    bool handle(const RecordedRequest& request, QTcpSocket* socket);
    [[nodiscard]] Answer answerFor(const RecordedRequest& request);
    void send(QTcpSocket* socket, const Answer& answer);
    void writeNow(QTcpSocket* socket, const Answer& answer);

    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
    LastIds m_lastIds;
    QHash<QString, QList<Answer>> m_once;
    QHash<QString, Answer> m_answers;
    QHash<QString, Handler> m_handlers;
    QList<QPair<QString, Handler>> m_prefixHandlers;
    QList<RecordedRequest> m_requests;
    QSet<QString> m_served;
    QHash<QString, Changes> m_changes; // the routes whose answer does not change by its verb
    QHash<QString, Access> m_access;   // the routes that declared an area
    QStringList m_writtenAreas;
    QHash<QString, ViewOnlyMembers> m_viewOnly; // by area
    QStringList m_conflicts;
    std::unique_ptr<HubEndpoint> m_hub;
};

} // namespace velmora::testbackend
