#pragma once

// What a backend call completes with, read in one step:
//
//     const Result<OrderEntity> order = co_await api.orders().getOrderDetails(7);
//     if (order.failed()) return;          // already shown, unless the call is silent
//     show(*order.entity());
//
// failed(): no answer, an answer the layer rejected, or an envelope with success false (handed back by
// a silent call). entity(): the converted value (the envelope's returnedValue, or the whole body of a
// plain call); null when there is none. raw(): that value as received.

#include "core/json.h"
#include "net/api_response.h"
#include "net/is_success_entity.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace velmora::net {

template <class T> class Result {
public:
    // No answer arrived (answered false), or the layer rejected the one that did.
    [[nodiscard]] static Result failure(APIException exception, bool answered = false) {
        Result r;
        r.m_failure = std::move(exception);
        r.m_answered = answered;
        return r;
    }
    [[nodiscard]] static Result failure(QString message, bool answered = false) {
        return failure(APIException{std::move(message)}, answered);
    }
    // A whole body without an envelope.
    [[nodiscard]] static Result value(T entity, Json raw) {
        Result r;
        r.m_entity = std::move(entity);
        r.m_raw = std::move(raw);
        return r;
    }
    [[nodiscard]] static Result envelope(IsSuccessEntity<T> envelope) {
        Result r;
        r.m_entity = std::move(envelope.returnedValueEntity);
        r.m_raw = std::move(envelope.returnedValue);
        r.m_success = envelope.success;
        r.m_message = std::move(envelope.message);
        r.m_errorCode = envelope.errorCode;
        return r;
    }

    [[nodiscard]] const T* entity() const { return m_entity ? &*m_entity : nullptr; }
    [[nodiscard]] bool failed() const { return m_failure.has_value() || m_success == false; }
    // The failure's text, or the envelope's message; empty when there is none.
    [[nodiscard]] QString message() const {
        return m_failure ? m_failure->message : m_message.value_or(QString());
    }
    [[nodiscard]] std::optional<qint64> errorCode() const { return m_errorCode; }
    [[nodiscard]] const Json& raw() const { return m_raw; }
    // The envelope's success flag as sent (nothing for a failure or a plain body).
    [[nodiscard]] std::optional<bool> success() const { return m_success; }
    // The request itself failed: no answer arrived (a rejected answer or a refusal is answered).
    [[nodiscard]] bool unanswered() const { return m_failure.has_value() && !m_answered; }

private:
    std::optional<T> m_entity;
    Json m_raw;
    std::optional<APIException> m_failure;
    bool m_answered = true;
    std::optional<bool> m_success;
    std::optional<QString> m_message;
    std::optional<qint64> m_errorCode;
};

// The task a backend method returns.
template <class T> using Reply = QCoro::Task<Result<T>>;

} // namespace velmora::net
