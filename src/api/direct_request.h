#pragma once

// The older step-by-step form of a call (verb, path with its query, body), kept for the calls not yet
// written with the words of endpoint_support.h. Every step forwards to endpoint_support.h; new calls
// use Call, Query and the handling words there.

#include "api/api_caller.h"
#include "api/endpoint_support.h"

namespace velmora::api::direct {

// The path is appended to the base address as it is: its query must already be encoded.
[[nodiscard]] inline QCoro::Task<APIResponse<Json>> send(net::RequestType type, QString pathAndQuery, net::RequestBody body = {},
                                                         net::RequestOptions options = {}) {
    Call call;
    call.verb = type;
    call.address = APICaller::baseURL() + pathAndQuery;
    call.body = std::move(body);
    call.reportErrors = options.reportErrors;
    return api::send(std::move(call));
}

template <class E>
[[nodiscard]] APIResponse<IsSuccessEntity<E>> envelope(const APIResponse<Json>& raw, bool showFailMessage = true) {
    return net::APIManager::instance().handleIsSuccessEntity<E>(raw, showFailMessage);
}

[[nodiscard]] inline QString encoded(const QString& text) { return encodeQueryComponent(text); }

using api::orNull;

template <class T> [[nodiscard]] QString formText(const std::optional<T>& value) {
    return api::formText(value ? Json(*value) : Json(nullptr));
}

} // namespace velmora::api::direct
