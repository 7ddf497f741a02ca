#pragma once

// What an endpoint method is written with, so that it reads as one call description and one handling
// word (included by the domain sources only):
//
//     Reply<OrderEntity> OrderEndpoints::getOrderDetails(qint64 orderId) {
//         return m_layer.send<OrderEntity>(Call::get(u"/api/Order/getOrderDetails", Query().add(u"orderID",
//         orderId)), envelope);
//     }
//
// - Call (net/call.h): verb, base, path literal, Query (texts percent-encoded), body, token, reporting.
// - The handling words: envelope (a failed envelope is shown), silent (handed back, nothing shown),
//   plain (no envelope: the whole body converted); sendForBytes for raw bytes.
// - Body helpers: nullable values, entity lists, exact decimals as their decimal text, request records.
// - Form: a multipart form; text fields hold the value's text form (true/false, decimal digits, "" for
//   null); file parts carry a fixed file name and the content type of its extension.

#include "api/endpoints.h"
#include "core/decimal.h"
#include "core/json.h"
#include "core/record_table.h"
#include "net/api_manager.h"
#include "net/api_response.h"
#include "net/call.h"
#include "net/token_object.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <type_traits>

namespace velmora::api {

using net::APIResponse;
using net::Call;
using net::Query;
using enum net::Handling;

// "ar" when the interface's locale begins with "ar", otherwise "en": the language some calls name.
[[nodiscard]] QString languageParam();

// ---- request records ----------------------------------------------------------------------------------

// The writer of a request record: one (Key, member) pair per member, in body order; a third element
// names a codec when the wire wants another form than the member's own (Codec::write(const V&)):
//
//     VELMORA_REQUEST_IMPL(SalesStageRequest, (Id, id), (Name, name), (IsLost, isLost))
//
// The build fails when the table leaves out a member or names a key twice.
#define VELMORA_REQUEST_IMPL(Name, ...)                                                                      \
    VELMORA_TABLE_CHECKS(Name, VELMORA_REQUEST_ENTRY, __VA_ARGS__);                                          \
    void Name::appendTo(Json& body) const {                                                                  \
        static const auto entries = VELMORA_TABLE_ENTRIES(Name, VELMORA_REQUEST_DESCRIBE, __VA_ARGS__);      \
        ::velmora::record::writeFields(this, body, entries);                                                 \
    }                                                                                                        \
    Json Name::toJson() const {                                                                              \
        Json body = Json::object();                                                                          \
        appendTo(body);                                                                                      \
        return body;                                                                                         \
    }
#define VELMORA_REQUEST_DESCRIBE(Name, entry)                                                                \
    ::velmora::record::entryOf<true>(probe, VELMORA_REQUEST_ENTRY(Name, entry))
#define VELMORA_REQUEST_ENTRY(Name, entry)                                                                   \
    VELMORA_PP_APPLY(VELMORA_REQUEST_ENTRY_I, (Name, VELMORA_PP_UNPAREN entry))
#define VELMORA_REQUEST_ENTRY_I(Name, key, member, ...)                                                      \
    ::velmora::record::Field<Name, std::remove_cvref_t<decltype(Name::member)> __VA_OPT__(, __VA_ARGS__)> {  \
#key, &Name::member                                                                                  \
    }

// ---- bodies --------------------------------------------------------------------------------------------

// JSON null for an absent value.
template <class T> [[nodiscard]] Json orNull(const std::optional<T>& value) {
    if (!value) return nullptr;
    if constexpr (requires { value->toJson(); })
        return value->toJson();
    else
        return Json(*value);
}
// An exact decimal as its decimal text (a JSON string); null when absent.
[[nodiscard]] Json decimalText(const std::optional<Decimal>& value);
// The entity JSON of each record, in list order.
template <class R> [[nodiscard]] Json entityList(const QList<R>& records) {
    Json out = Json::array();
    for (const R& record : records)
        out.push_back(record.toJson());
    return out;
}
// Null when the list itself is absent.
template <class R> [[nodiscard]] Json entityListOrNull(const std::optional<QList<R>>& records) {
    return records ? entityList(*records) : Json(nullptr);
}
[[nodiscard]] Json idList(const QList<qint64>& ids);
// A text trimmed, or null when nothing is left.
[[nodiscard]] Json trimmedOrNull(const QString& text);

// Codecs for request fields whose wire form is not the member's own.
struct TrimmedOrNull { // a text trimmed, null when nothing is left
    static Json write(const QString& text) { return trimmedOrNull(text); }
};
struct NullWhenEmpty { // a list, null when it has no element
    template <class L> static Json write(const L& list) {
        return list.isEmpty() ? Json() : ::velmora::record::writeValue(list);
    }
};
struct NullableTexts { // a list of texts, null for each one that is absent
    static Json write(const QList<std::optional<QString>>& texts) {
        Json out = Json::array();
        for (const auto& text : texts)
            out.push_back(orNull(text));
        return out;
    }
};
struct ListOrEmpty { // a JSON list as given; anything else goes as an empty list
    static Json write(const Json& list) { return list.is_array() ? list : Json::array(); }
};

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

// A form with one part: the bytes as "file" under the given file name.
[[nodiscard]] net::RequestBody fileForm(QByteArray bytes, const QString& fileName);

// The text form of a value in a form field: texts unchanged, true/false, decimal digits (reals in their
// shortest text), "" for null, other JSON as compact text.
[[nodiscard]] QString formText(const Json& value);

} // namespace velmora::api
