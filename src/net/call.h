#pragma once

// What one backend call is: verb, base, path literal (the server's spelling), query, body, token and
// whether a failure is reported. The request layer turns it into the address and sends it
// (APIManager::send); a call site only describes it.
//
//     Call::get(u"/api/Order/getOrderDetails", Query().add(u"orderID", orderId))
//     Call::post(u"/api/Order/UpdateOrderNotes", Json{{"ID", orderId}, {"Text", notes}})

#include "net/api_response.h"
#include "net/token_object.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::net {

// Query-component encoding: letters, digits and "-._~" stay, a space becomes "+", everything else is
// %XX of its UTF-8 bytes.
[[nodiscard]] QString encodeQueryComponent(const QString& text);

// key=value pieces in the order added. Numbers and booleans go in as written; every text goes in
// percent-encoded, because texts come from the user or the server and must not change the address's shape.
class Query {
public:
    Query& add(QStringView key, qint64 value);
    Query& add(QStringView key, int value) { return add(key, qint64(value)); }
    Query& add(QStringView key, bool value);
    Query& add(QStringView key, const QString& text);           // encoded
    Query& add(QStringView key, const char16_t* text) = delete; // fixed words: say addWord
    Query& add(QStringView key, const char* text) = delete;
    // A fixed word of the program (never input or data), sent as written.
    Query& addWord(QStringView key, QStringView word);
    // Left out when the value is absent.
    template <class T> Query& addIf(QStringView key, const std::optional<T>& value) {
        if (value) add(key, *value);
        return *this;
    }
    // Whole numbers joined by a separator into one value ("3,7"); nothing when the list is empty.
    Query& addJoined(QStringView key, const QList<qint64>& values, QStringView separator = u",");

    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }
    // "?a=1&b=2", or empty.
    [[nodiscard]] QString text() const { return m_text.isEmpty() ? QString() : u'?' + m_text; }

private:
    void piece(QStringView key, const QString& value);
    QString m_text;
};

// Where the path is appended: the API host, or the AI console's base under it.
enum class Base { api, aiConsole };

// The token a call carries.
enum class TokenKind { login, application };

// How the answer is read: the envelope (a failed one shown), the envelope silently (a failed one handed
// back, nothing shown), or the whole body without an envelope.
enum class Handling { envelope, silent, plain };

struct Call {
    RequestType verb = RequestType::GET;
    Base base = Base::api;
    QString path;
    Query query;
    RequestBody body;
    TokenKind tokenKind = TokenKind::login;
    std::optional<TokenObject> token; // a descriptor of the caller's own; wins over tokenKind
    bool reportErrors = true;

    [[nodiscard]] static Call get(QStringView path, Query query = {});
    [[nodiscard]] static Call post(QStringView path, RequestBody body = {}, Query query = {});
    [[nodiscard]] static Call post(QStringView path, Json body, Query query = {}) {
        return post(path, RequestBody{std::move(body)}, std::move(query));
    }
    [[nodiscard]] static Call post(QStringView path, Query query) {
        return post(path, RequestBody{}, std::move(query));
    }
    [[nodiscard]] static Call put(QStringView path, Json body, Query query = {});
    [[nodiscard]] static Call del(QStringView path, Query query = {});

    Call& on(Base b) {
        base = b;
        return *this;
    }
    Call& withBody(Json json) {
        body = std::move(json);
        return *this;
    }
    Call& withToken(TokenKind kind) {
        tokenKind = kind;
        return *this;
    }
    Call& withToken(TokenObject descriptor) {
        token = std::move(descriptor);
        return *this;
    }
    // unreported: no toast, no repeat; the failure comes back in the result.
    Call& unreported(bool yes = true) {
        reportErrors = !yes;
        return *this;
    }
};

} // namespace velmora::net
