#pragma once

// The request forms that the messaging, AI console and advertising calls share: an envelope call, a
// plain call (the whole answer converted) and the query-value encoding. Every address is the API base
// address followed by the given path and query; every call goes with the login token.

#include "api/api_caller.h"

#include <QUrl>

namespace velmora::api::calls {

// An envelope call: the answer's envelope read with returnedValue converted to E (Json: untyped);
// showFailMessage false is the silent form.
template <class E = Json>
QCoro::Task<APIResponse<IsSuccessEntity<E>>> envelope(net::RequestType type, QString pathAndQuery, net::RequestBody body = {},
                                                      bool showFailMessage = true) {
    net::APIManager& manager = net::APIManager::instance();
    const APIResponse<Json> raw = co_await manager.requestUsing<Json>(std::move(body), type, APICaller::loginToken(),
                                                                      APICaller::baseURL() + pathAndQuery);
    co_return manager.handleIsSuccessEntity<E>(raw, showFailMessage);
}

// A plain call: no envelope, the whole answer converted to T.
template <class T = Json>
QCoro::Task<APIResponse<T>> plain(net::RequestType type, QString address, net::RequestBody body = {}) {
    co_return co_await net::APIManager::instance().requestUsing<T>(std::move(body), type, APICaller::loginToken(), std::move(address));
}

// A text as a URL query component: user input and server data never change the query's shape.
[[nodiscard]] inline QString queryValue(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

[[nodiscard]] inline QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A text trimmed, or null when nothing is left.
[[nodiscard]] inline Json trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(trimmed);
}

template <class T> [[nodiscard]] Json orNull(const std::optional<T>& value) { return value ? Json(*value) : Json(); }

} // namespace velmora::api::calls
