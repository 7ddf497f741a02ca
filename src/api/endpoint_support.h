#pragma once

// What every endpoint method is made of, so that a method reads as a few declarative lines:
//
//     QCoro::Task<APIResponse<IsSuccessEntity<OrderEntity>>> OrderEndpoints::getOrderDetails(qint64 orderId) {
//         return envelope<OrderEntity>(Call::get(u"/api/Order/getOrderDetails", Query().add(u"orderID", orderId)));
//     }
//
// - Call: verb, full address (base + path + query), body, token (login token unless withToken), and
//   whether failures are reported (unreported()).
// - Query: key=value pieces in the order added. Numbers and booleans go in as written; every text goes
//   in percent-encoded as a query component (a space becomes "+"), because texts come from the user or
//   the server and must not change the address's shape.
// - Body helpers: nullable values, entity lists, exact decimals as their decimal text.
// - Form: a multipart form; text fields hold the value's text form (true/false, decimal digits, "" for
//   null); file parts carry a fixed file name and the content type of its extension.
// - The handling words: envelope<E>, silent<E>, untyped, silentUntyped, plain<T>, bytes.

#include "api/endpoint_types.h"
#include "core/decimal.h"
#include "core/json.h"
#include "net/api_manager.h"
#include "net/api_response.h"
#include "net/token_object.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <type_traits>

namespace velmora::api {

// The returned value of an untyped envelope: the decoded JSON as received.
using Untyped = IsSuccessEntity<Json>;

// ---- addresses -----------------------------------------------------------------------------------------

// Query-component encoding: letters, digits and "-._~" stay, a space becomes "+", everything else is
// %XX of its UTF-8 bytes.
[[nodiscard]] QString encodeQueryComponent(const QString& text);

class Query {
public:
    Query& add(QStringView key, qint64 value);
    Query& add(QStringView key, int value) { return add(key, qint64(value)); }
    Query& add(QStringView key, bool value);
    Query& add(QStringView key, const QString& text); // encoded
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

// ---- bodies --------------------------------------------------------------------------------------------

// JSON null for an absent value.
template <class T> [[nodiscard]] Json orNull(const std::optional<T>& value) {
    if (!value) return nullptr;
    if constexpr (requires { value->toJson(); }) return value->toJson();
    else return Json(*value);
}
// An exact decimal as its decimal text (a JSON string); null when absent.
[[nodiscard]] Json decimalText(const std::optional<Decimal>& value);
// The entity JSON of each record, in list order.
template <class R> [[nodiscard]] Json entityList(const QList<R>& records) {
    Json out = Json::array();
    for (const R& record : records) out.push_back(record.toJson());
    return out;
}
// Null when the list itself is absent.
template <class R> [[nodiscard]] Json entityListOrNull(const std::optional<QList<R>>& records) {
    return records ? entityList(*records) : Json(nullptr);
}
[[nodiscard]] Json idList(const QList<qint64>& ids);

// ---- multipart forms -----------------------------------------------------------------------------------

class Form {
public:
    Form& field(const QString& name, const QString& text);
    Form& field(const QString& name, const char* text) = delete;
    Form& field(const QString& name, const Json& value); // text form of a JSON value
    template <class T> Form& field(const QString& name, const std::optional<T>& value) {
        return field(name, value ? Json(*value) : Json(nullptr));
    }
    Form& field(const QString& name, qint64 value) { return field(name, Json(value)); }
    Form& field(const QString& name, int value) { return field(name, Json(value)); }
    Form& field(const QString& name, double value) { return field(name, Json(value)); }
    Form& field(const QString& name, bool value) { return field(name, Json(value)); }
    // An in-memory file under a fixed file name; its content type follows the name's extension
    // (application/octet-stream when it has none).
    Form& file(const QString& name, QByteArray bytes, const QString& fileName);

    [[nodiscard]] const net::MultipartForm& form() const { return m_form; }
    operator net::RequestBody() const { return net::RequestBody{m_form}; } // NOLINT: a form is a body

private:
    net::MultipartForm m_form;
};

// The text form of a value in a form field: texts unchanged, true/false, decimal digits (reals in their
// shortest text), "" for null, other JSON as compact text.
[[nodiscard]] QString formText(const Json& value);

// ---- the request ---------------------------------------------------------------------------------------

struct Call {
    net::RequestType verb = net::RequestType::GET;
    QString address;
    net::RequestBody body;
    std::optional<net::TokenObject> token; // the login token when unset
    bool reportErrors = true;

    // The base address, then the path literal as the server spells it, then the query.
    [[nodiscard]] static Call get(QStringView path, const Query& query = {});
    [[nodiscard]] static Call post(QStringView path, net::RequestBody body = {}, const Query& query = {});
    [[nodiscard]] static Call post(QStringView path, Json body, const Query& query = {}) {
        return post(path, net::RequestBody{std::move(body)}, query);
    }
    Call& withBody(Json json) {
        body = std::move(json);
        return *this;
    }
    Call& withToken(net::TokenObject t) {
        token = std::move(t);
        return *this;
    }
    // unreported: no toast, no repeat; the failure comes back in the response.
    Call& unreported(bool yes = true) {
        reportErrors = !yes;
        return *this;
    }
};

// The request itself, the decoded body unchanged.
[[nodiscard]] QCoro::Task<APIResponse<Json>> send(Call call);

// The login token descriptor (what a Call without a token sends).
[[nodiscard]] net::TokenObject loginTokenForCall();

// ---- the handling words --------------------------------------------------------------------------------

// envelope: returnedValue converted to E; a failed envelope is shown (unless showFailMessage is false,
// the silent form, which hands the envelope back as the value).
template <class E>
[[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<E>>> envelope(Call call, bool showFailMessage = true) {
    const APIResponse<Json> raw = co_await send(std::move(call));
    co_return net::APIManager::instance().handleIsSuccessEntity<E>(raw, showFailMessage);
}
template <class E> [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<E>>> silent(Call call) {
    return envelope<E>(std::move(call), false);
}
// envelope, untyped: returnedValue stays the decoded JSON.
[[nodiscard]] QCoro::Task<APIResponse<Untyped>> untyped(Call call, bool showFailMessage = true);
[[nodiscard]] QCoro::Task<APIResponse<Untyped>> silentUntyped(Call call);
// plain: no envelope; the whole body converted to T.
template <class T> [[nodiscard]] QCoro::Task<APIResponse<T>> plain(Call call) {
    net::RequestOptions options;
    options.reportErrors = call.reportErrors;
    net::TokenObject token = call.token ? *call.token : loginTokenForCall();
    co_return co_await net::APIManager::instance().requestUsing<T>(std::move(call.body), call.verb, std::move(token),
                                                                  std::move(call.address), options);
}
// bytes: an authorised GET giving the raw bytes, or nothing on any failure (never shown).
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> bytes(Call call);

} // namespace velmora::api
