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
//
// The trip itself (request, envelope, failures) is one coroutine of the request layer for every result
// type; a Reply only converts its value when it is awaited, through the converter the domain source
// chose. So a result type costs one small converter, not a coroutine and a copy of the envelope logic.

#include "core/json.h"
#include "net/api_response.h"
#include "net/is_success_entity.h"

#include <QCoroTask>
#include <QString>

#include <coroutine>
#include <optional>
#include <utility>

namespace velmora::net {

class APIManager;
class Answer;

// Converts a value into the std::optional<E> that `entity` points to; true when it holds an entity
// then. Raises velmora::ConversionError or a JSON error when the value is of the wrong shape.
using Converter = bool (*)(const Json& value, void* entity);

// Everything of a result but its entity.
class ResultState {
public:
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

protected:
    // Only a failure: no answer (answered false), or one the layer rejected.
    void fail(APIException exception, bool answered);

    Json m_raw;
    std::optional<APIException> m_failure;
    bool m_answered = true;
    std::optional<bool> m_success;
    std::optional<QString> m_message;
    std::optional<qint64> m_errorCode;

    friend class Answer;
    friend class APIManager;
};

// The answer of one trip before its value is converted: the state of the result, and whether (and how)
// the value is still to be converted.
class Answer {
public:
    // Converts the value through `convert` into `entity` (a std::optional<E>*) and hands back the
    // state; a value the conversion rejects becomes the inconsistent-data failure.
    [[nodiscard]] ResultState settle(Converter convert, void* entity) &&;

private:
    ResultState m_state;
    APIManager* m_layer = nullptr; // reports a rejected value
    bool m_convert = false;        // a value is there to convert
    bool m_plain = false;          // a whole body: converting to nothing is a failure too
    bool m_failedEnvelope = false; // success false handed back: it keeps its own message
    bool m_reportRejection = true;

    friend class APIManager;
};

template <class T> class Result : public ResultState {
public:
    // No answer arrived (answered false), or the layer rejected the one that did.
    [[nodiscard]] static Result failure(APIException exception, bool answered = false) {
        Result r;
        r.fail(std::move(exception), answered);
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
    // The answer of a trip, its value converted.
    [[nodiscard]] static Result of(Answer answer, Converter convert) {
        Result r;
        static_cast<ResultState&>(r) = std::move(answer).settle(convert, &r.m_entity);
        return r;
    }

    [[nodiscard]] const T* entity() const { return m_entity ? &*m_entity : nullptr; }

private:
    std::optional<T> m_entity;
};

// The reply of a backend method: awaited, it gives the Result<T>. The trip is under way from the call
// on (as with any task); awaiting it only converts the value.
template <class T> class Reply {
public:
    Reply(QCoro::Task<Answer> trip, Converter convert)
        : m_trip(std::move(trip))
        , m_convert(convert) {}

    auto operator co_await() const noexcept {
        using Inner = decltype(std::declval<const QCoro::Task<Answer>&>().operator co_await());
        struct Awaiter {
            Inner inner;
            Converter convert;
            [[nodiscard]] bool await_ready() const noexcept { return inner.await_ready(); }
            void await_suspend(std::coroutine_handle<> awaiting) noexcept { inner.await_suspend(awaiting); }
            Result<T> await_resume() { return Result<T>::of(inner.await_resume(), convert); }
        };
        return Awaiter{m_trip.operator co_await(), m_convert};
    }

    // The trip, and its answer made into the result: for waiting on it without a coroutine per result
    // type.
    [[nodiscard]] QCoro::Task<Answer>& trip() { return m_trip; }
    [[nodiscard]] Result<T> resultOf(Answer answer) const {
        return Result<T>::of(std::move(answer), m_convert);
    }

private:
    QCoro::Task<Answer> m_trip;
    Converter m_convert;
};

// The reply of a method that composes its result from more than one step (a second reading of the
// answer, a token stored on the way): awaited the same way.
template <class T> using ComposedReply = QCoro::Task<Result<T>>;

} // namespace velmora::net
