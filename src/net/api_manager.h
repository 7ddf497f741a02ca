#pragma once

// The request layer. Every backend call goes through APIManager: it obtains a usable token, sends the
// request with the two standard headers, converts the answer into the type the caller asked for and
// turns every failure into a value. Unless the call is silent, a failure is also shown as an error toast
// and the loading overlay is hidden (through the failure sink). Everything runs on the UI thread as
// coroutines; nothing blocks and nothing sets a time-out.

#include "core/json.h"
#include "core/json_convert.h"
#include "net/api_response.h"
#include "net/call.h"
#include "net/decode.h"
#include "net/is_success_entity.h"
#include "net/result.h"
#include "net/token_object.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <type_traits>

class QNetworkAccessManager;

Q_DECLARE_LOGGING_CATEGORY(lcApi)

namespace velmora::net {

class SSEStream;

// The failure sink: shows a failure to the user.
class FailureSink {
public:
    virtual ~FailureSink();
    virtual void errorReceived(const APIException& exception) = 0;
};

// The sink until the session installs its own: error toast with the message, loading overlay hidden.
class FeedbackFailureSink : public FailureSink {
public:
    void errorReceived(const APIException& exception) override;
};

struct RequestOptions {
    bool isFirstAttempt = true; // false only on the repeat after a 503
    bool reportErrors = true;   // false: silent (no toast, no wait, no repeat)
};

// What a token check gives: the token to send, or why there is none.
struct TokenCheck {
    std::optional<QString> token;
    std::optional<TransportError> transportError; // fetching the application token failed in transport
    std::optional<QString> failure;               // another failure (a stored expiry that is no date)
};

// Failure texts of the layer.
inline constexpr auto kCantGetToken = "Can't Get Token";
inline constexpr auto kNoInternetConnection = "No Internet Connection";
inline constexpr auto kServerRefreshingWait = "Server is refreshing. Please wait...";
inline constexpr auto kServerRefreshingLater = "Server is refreshing. Please try again later.";
inline constexpr auto kBadRequest = "Bad Request. Please Contact customer service.";
inline constexpr auto kInconsistentData = "Exception: Inconsistent Data";

class APIManager {
public:
    // Creates the one instance with its shared HTTP client. The sink stays owned by the caller (nullptr:
    // the feedback sink); apiHost is the API host's base address, the only place the bearer token of a
    // byte download may go.
    static void initialize(FailureSink* sink, const QString& apiHost);
    [[nodiscard]] static APIManager& instance();
    [[nodiscard]] static FailureSink& interface();
    [[nodiscard]] static bool isInitialized();

    ~APIManager();
    APIManager(const APIManager&) = delete;
    APIManager& operator=(const APIManager&) = delete;

    [[nodiscard]] const QUrl& apiHost() const { return m_apiHost; }
    // The API host as the base of every address (no trailing slash).
    [[nodiscard]] const QString& apiBase() const { return m_apiBase; }
    // Token descriptors on this host, built anew at every call.
    [[nodiscard]] TokenObject loginToken() const { return TokenObject::loginToken(m_apiBase); }
    [[nodiscard]] TokenObject appToken() const { return TokenObject::applicationToken(m_apiBase); }

    // One backend call in one trip: the request, then the answer read as the handling says (the envelope,
    // silently or shown, or the whole body) and converted to E with E's own builder when it is awaited.
    template <class E> [[nodiscard]] Reply<E> send(Call call, Handling handling) {
        return Reply<E>(trip(std::move(call), handling), &convertInto<E>);
    }
    // The trip of send, the same for every result type.
    [[nodiscard]] QCoro::Task<Answer> trip(Call call, Handling handling);
    // The request of a call with the decoded body unchanged, for the few calls that look at the answer
    // before choosing how to read it (then readAnswer).
    [[nodiscard]] QCoro::Task<APIResponse<Json>> sendRaw(Call call);
    // An answer read as the handling says (what send does after the request).
    [[nodiscard]] Answer answerOf(const APIResponse<Json>& raw, Handling handling, bool reportErrors);
    template <class E>
    [[nodiscard]] Result<E> readAnswer(const APIResponse<Json>& raw, Handling handling, bool reportErrors) {
        return Result<E>::of(answerOf(raw, handling, reportErrors), &convertInto<E>);
    }
    // The full address of a call: its base, path and query.
    [[nodiscard]] QString addressOf(const Call& call) const;
    // The token descriptor a call carries.
    [[nodiscard]] TokenObject tokenOf(const Call& call) const;
    // An authorised GET of a call's address whose answer is raw bytes (requestBytes).
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> sendForBytes(Call call);
    [[nodiscard]] QNetworkAccessManager& network() { return *m_network; }

    // The token to send for the descriptor. The application token is fetched again when missing or
    // expired (one more try when the answer holds none); a missing or expired login token ends the
    // session and is never renewed.
    [[nodiscard]] QCoro::Task<TokenCheck> checkAccessToken(TokenObject token, bool isFirstTime = true);
    [[nodiscard]] QCoro::Task<TokenCheck> getApplicationAccessToken(TokenObject token);

    // The general request. The address is the full address with its query. With T = Json the decoded body
    // comes back unchanged; otherwise it is converted, and a body that converts to nothing (or that the
    // conversion rejects) is the failure "Exception: Inconsistent Data".
    template <class T = Json>
    [[nodiscard]] QCoro::Task<APIResponse<T>> requestUsing(RequestBody body, RequestType type,
                                                           TokenObject token, QString address,
                                                           RequestOptions options = {});

    // An authorised GET whose answer comes back as raw bytes; nothing on any failure, silently. The
    // bearer token is sent only to the API host.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> requestBytes(TokenObject token, QString address);

    // The sign-in: the body joins the login descriptor's own, goes with the application token to the
    // login token's address, and a returned token with both texts is stored as the login token. Returns
    // the raw answer; the caller reads the envelope.
    [[nodiscard]] QCoro::Task<APIResponse<Json>> loginUsing(TokenObject loginToken, Json body,
                                                            TokenObject appToken);

    // A transport error that reached a caller (outside requestUsing), mapped to the layer's messages and
    // reported; no repeat. 404 gives the empty message.
    APIResponse<Json> handleTransportError(const TransportError& error);

    // Reads the envelope of an answer. A failed answer passes through. The access-removed code signs the
    // user out once; success false is shown (showFailMessage) or handed back as the envelope.
    template <class T = Json>
    [[nodiscard]] APIResponse<IsSuccessEntity<T>> handleIsSuccessEntity(const APIResponse<Json>& response,
                                                                        bool showFailMessage = true);

    // The failure text of a failed envelope.
    [[nodiscard]] QString failMessage(const IsSuccessEntity<Json>& envelope) const;

    // A server-sent-event request: POSTs the body with the token and headers and emits each JSON object
    // of the answer. Nothing is sent before start(); cancel() aborts. The stream belongs to `parent`.
    [[nodiscard]] SSEStream* requestSSEUsing(Json body, TokenObject token, QString address,
                                             QObject* parent = nullptr);

    // The headers of every request to `destination`: "Accept-Language", and "authorization" with the
    // token only when the destination is the API host (scheme, host and port), so that an address the
    // server hands out never receives the bearer.
    [[nodiscard]] static QList<QPair<QByteArray, QByteArray>> standardHeaders(const QUrl& destination,
                                                                              const QString& token);

private:
    APIManager(FailureSink* sink, const QString& apiHost);

    [[nodiscard]] QCoro::Task<APIResponse<Json>> requestJson(RequestBody body, RequestType type,
                                                             TokenObject token, QString address,
                                                             RequestOptions options);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> onTransportError(TransportError error, RequestBody body,
                                                                  RequestType type, TokenObject token,
                                                                  QString address, RequestOptions options);
    // A failure of the layer itself (the inconsistent-data case), reported when asked.
    APIException report(QString message, bool reportErrors);
    friend class Answer;

    struct EnvelopeOutcome {
        std::optional<APIException> failure;
        IsSuccessEntity<Json> envelope;
        bool failedEnvelope = false; // success false, handed back as a value
    };
    [[nodiscard]] EnvelopeOutcome readEnvelopeOf(const APIResponse<Json>& response, bool showFailMessage);

    template <class T> [[nodiscard]] static std::optional<T> convertBody(const Json& value, bool& rejected);

    std::unique_ptr<QNetworkAccessManager> m_network;
    FailureSink* m_sink;
    QUrl m_apiHost;
    QString m_apiBase;
};

// ---- templates -------------------------------------------------------------------------------------

template <class T> std::optional<T> APIManager::convertBody(const Json& value, bool& rejected) {
    rejected = false;
    try {
        return decodeAs<T>(value);
    } catch (const ConversionError& error) {
        qCDebug(lcApi) << "conversion failed:" << error.what();
    } catch (const nlohmann::json::exception& error) {
        qCDebug(lcApi) << "conversion failed:" << error.what();
    }
    rejected = true;
    return std::nullopt;
}

template <class T>
QCoro::Task<APIResponse<T>> APIManager::requestUsing(RequestBody body, RequestType type, TokenObject token,
                                                     QString address, RequestOptions options) {
    APIResponse<Json> raw =
        co_await requestJson(std::move(body), type, std::move(token), std::move(address), options);
    if constexpr (std::is_same_v<T, Json>) {
        co_return raw;
    } else {
        if (!raw.ok()) co_return APIResponse<T>::failure(*raw.exception);
        bool rejected = false;
        std::optional<T> value = convertBody<T>(*raw.value, rejected);
        if (!value)
            co_return APIResponse<T>::failure(report(QLatin1String(kInconsistentData), options.reportErrors));
        co_return APIResponse<T>::success(std::move(*value));
    }
}

template <class T>
APIResponse<IsSuccessEntity<T>> APIManager::handleIsSuccessEntity(const APIResponse<Json>& response,
                                                                  bool showFailMessage) {
    EnvelopeOutcome outcome = readEnvelopeOf(response, showFailMessage);
    if (outcome.failure) return APIResponse<IsSuccessEntity<T>>::failure(*outcome.failure);
    IsSuccessEntity<T> out;
    out.success = outcome.envelope.success;
    out.message = std::move(outcome.envelope.message);
    out.errorCode = outcome.envelope.errorCode;
    out.returnedValue = std::move(outcome.envelope.returnedValue);
    if (!out.returnedValue.is_null()) {
        bool rejected = false;
        out.returnedValueEntity = convertBody<T>(out.returnedValue, rejected);
        // A failed envelope handed back keeps its own message; a successful one whose value the
        // conversion rejects is inconsistent.
        if (rejected && !outcome.failedEnvelope)
            return APIResponse<IsSuccessEntity<T>>::failure(
                report(QLatin1String(kInconsistentData), showFailMessage));
    }
    return APIResponse<IsSuccessEntity<T>>::success(std::move(out));
}

} // namespace velmora::net
