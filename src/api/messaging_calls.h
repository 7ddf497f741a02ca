#pragma once

// The request forms of the messaging, AI console and advertising calls, built on the shared handling
// words of endpoint_support.h: an envelope call in one step, a plain call (the whole answer converted)
// and the query and body values these calls need. Every call goes with the login token.

#include "api/api_caller.h"
#include "api/endpoint_support.h"

namespace velmora::api::calls {

using api::orNull;
[[nodiscard]] inline QString encoded(const QString& text) { return encodeQueryComponent(text); }

// An envelope call to a path of the API host; showFailMessage false is the silent form, E = Json untyped.
template <class E = Json>
QCoro::Task<APIResponse<IsSuccessEntity<E>>> envelope(net::RequestType type, QString pathAndQuery, net::RequestBody body = {},
                                                      bool showFailMessage = true) {
    // The path is appended to the base address as it is: its query is already encoded.
    Call call;
    call.verb = type;
    call.address = APICaller::baseURL() + pathAndQuery;
    call.body = std::move(body);
    co_return co_await api::envelope<E>(std::move(call), showFailMessage);
}

// A plain call to a full address: no envelope, the whole answer converted to T.
template <class T = Json>
QCoro::Task<APIResponse<T>> plain(net::RequestType type, QString address, net::RequestBody body = {}) {
    Call call;
    call.verb = type;
    call.address = std::move(address);
    call.body = std::move(body);
    co_return co_await api::plain<T>(std::move(call));
}

// A form with one part: the bytes as "file" under the given file name.
[[nodiscard]] inline net::RequestBody fileForm(QByteArray bytes, const QString& fileName) {
    return Form().file(QStringLiteral("file"), std::move(bytes), fileName);
}

[[nodiscard]] inline QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A text trimmed, or null when nothing is left.
[[nodiscard]] inline Json trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(trimmed);
}

} // namespace velmora::api::calls
