#pragma once

// The few steps the storefront, administration, subscription and payment calls share, written straight
// against the request layer: send with the login token, read the envelope, a query value, a form field.

#include "api/api_caller.h"

#include <QLocale>
#include <QUrl>

namespace velmora::api::direct {

[[nodiscard]] inline QCoro::Task<APIResponse<Json>> send(net::RequestType type, QString path, net::RequestBody body = {},
                                                         net::RequestOptions options = {}) {
    return net::APIManager::instance().requestUsing<Json>(std::move(body), type, APICaller::loginToken(),
                                                          APICaller::baseURL() + path, options);
}

template <class E>
[[nodiscard]] APIResponse<IsSuccessEntity<E>> envelope(const APIResponse<Json>& raw, bool showFailMessage = true) {
    return net::APIManager::instance().handleIsSuccessEntity<E>(raw, showFailMessage);
}

// A query value from input or data, percent-encoded as a query component.
[[nodiscard]] inline QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

template <class T> [[nodiscard]] Json orNull(const std::optional<T>& value) { return value ? Json(*value) : Json(nullptr); }

// A multipart text field: booleans as true/false, numbers in decimal, nothing as the empty text.
[[nodiscard]] inline QString formText(const std::optional<QString>& v) { return v.value_or(QString()); }
[[nodiscard]] inline QString formText(const std::optional<bool>& v) {
    return v ? (*v ? QStringLiteral("true") : QStringLiteral("false")) : QString();
}
[[nodiscard]] inline QString formText(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }
// A real as its shortest decimal text.
[[nodiscard]] inline QString formText(const std::optional<double>& v) { return v ? QString::number(*v, 'g', QLocale::FloatingPointShortest) : QString(); }

} // namespace velmora::api::direct
