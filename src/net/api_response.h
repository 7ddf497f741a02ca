#pragma once

// The values that travel between the request layer and its callers. A backend call never throws to a
// screen: it completes with an APIResponse holding either the converted body or an APIException.

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace velmora::net {

// The HTTP method; its name is sent as the method.
enum class RequestType { GET, POST, PUT, DELETE };

[[nodiscard]] QByteArray methodName(RequestType type);
// "RequestType.GET", …
[[nodiscard]] QString toString(RequestType type);

// A failure of a request; the message is what the error toast shows.
struct APIException {
    QString message;
    [[nodiscard]] QString toString() const { return message; }
    bool operator==(const APIException&) const = default;
};

template <class T> struct APIResponse {
    std::optional<T> value;
    std::optional<APIException> exception;

    [[nodiscard]] bool ok() const { return !exception.has_value(); }
    [[nodiscard]] static APIResponse success(T v) {
        APIResponse r;
        r.value = std::move(v);
        return r;
    }
    [[nodiscard]] static APIResponse failure(APIException e) {
        APIResponse r;
        r.exception = std::move(e);
        return r;
    }
    [[nodiscard]] static APIResponse failure(QString message) {
        return failure(APIException{std::move(message)});
    }
};

// A failed transfer: no connection, a dropped connection, or an answer outside 200–299.
struct TransportError {
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    std::optional<int> status; // the answer's status; nothing when no answer arrived
    QByteArray body;           // the answer's body, if any

    // The server could not be reached at all (offline, refused, unknown host).
    [[nodiscard]] bool isConnectionError() const;
    [[nodiscard]] bool isCancellation() const { return error == QNetworkReply::OperationCanceledError; }
    // The client's own wording, shown where the layer has no text of its own. Never carries the address.
    [[nodiscard]] QString text() const;
};

// One part of a multipart form: a text field, or a file held in memory under a fixed file name.
struct FormPart {
    QString name;
    QString text;
    std::optional<QByteArray> fileBytes;
    QString fileName;
    QByteArray contentType; // of a file part; empty: application/octet-stream
};

struct MultipartForm {
    QList<FormPart> parts;
    MultipartForm& add(const QString& name, const QString& text) {
        parts.append(FormPart{name, text, std::nullopt, {}, {}});
        return *this;
    }
    MultipartForm& addFile(const QString& name, QByteArray bytes, const QString& fileName) {
        parts.append(FormPart{name, {}, std::move(bytes), fileName, {}});
        return *this;
    }
};

// The body of a request: none, JSON, or a multipart form. A value, so that a repeat can send it again.
using RequestBody = std::variant<std::monostate, Json, MultipartForm>;

} // namespace velmora::net
