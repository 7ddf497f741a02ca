#include "net/api_manager.h"

#include "core/clock.h"
#include "models/store/token_entity.h"
#include "net/layer_hooks.h"
#include "net/requests_underway.h"
#include "net/session_state.h"
#include "net/transport.h"
#include "net/user_feedback.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QDateTime>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <coroutine>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcApi, "velmora.api")

namespace velmora::net {

namespace {

std::unique_ptr<APIManager> g_instance;
FeedbackFailureSink g_feedbackSink;

// The requests on their way, per manager; each counted from its start to its end.
std::unordered_map<const APIManager*, int> g_underway;

// The wait after a 503, in program milliseconds (the clock seam shortens it in tests).
constexpr int kServerRefreshWaitMs = 10000;

// A wait that belongs to the manager's HTTP client: a manager that is replaced ends its waits with it, and
// the request they hold is dropped instead of resumed against the deleted manager.
struct ClockWait {
    int ms;
    QObject* owner;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        Clock::singleShot(ms, owner, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Sends one request. An address the layer may not reach never leaves the machine: the reply is a
// finished one with the protocol error.
QNetworkReply* sendRequest(QNetworkAccessManager& network, const QByteArray& method, const QUrl& url,
                           const QList<QPair<QByteArray, QByteArray>>& headers, const RequestBody& body) {
    QNetworkRequest request(isAllowedAddress(url) ? url : QUrl(QStringLiteral("blocked:") + url.path()));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // The bearer token must not follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (const auto* json = std::get_if<Json>(&body)) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return network.sendCustomRequest(request, method, QByteArray::fromStdString(json->dump()));
    }
    if (const auto* form = std::get_if<MultipartForm>(&body)) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const FormPart& part : form->parts) {
            QHttpPart p;
            QByteArray disposition = "form-data; name=\"" + part.name.toUtf8() + '"';
            if (part.fileBytes) {
                disposition += "; filename=\"" + part.fileName.toUtf8() + '"';
                p.setHeader(QNetworkRequest::ContentTypeHeader,
                            part.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream")
                                                       : part.contentType);
                p.setBody(*part.fileBytes);
            } else {
                p.setBody(part.text.toUtf8());
            }
            p.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            multipart->append(p);
        }
        QNetworkReply* reply = network.sendCustomRequest(request, method, multipart);
        multipart->setParent(reply);
        return reply;
    }
    return network.sendCustomRequest(request, method);
}

} // namespace

FailureSink::~FailureSink() = default;

void FeedbackFailureSink::errorReceived(const APIException& exception) {
    UserFeedback::current().showError(exception.message);
    UserFeedback::current().hideLoading();
}

IsSuccessEntity<Json> readEnvelope(const Json& answer) {
    if (!answer.is_object()) throwTypeError("the answer is not an envelope object");
    IsSuccessEntity<Json> envelope;
    if (const auto it = answer.find("success"); it != answer.end() && !it->is_null()) {
        if (!it->is_boolean()) throwTypeError("envelope key success is not a flag");
        envelope.success = it->get<bool>();
    }
    if (const auto it = answer.find("message"); it != answer.end() && !it->is_null()) {
        if (!it->is_string()) throwTypeError("envelope key message is not a text");
        envelope.message = toQString(it->get_ref<const std::string&>());
    }
    if (const auto it = answer.find("returnedValue"); it != answer.end()) envelope.returnedValue = *it;
    if (const auto it = answer.find("errorCode"); it != answer.end() && !it->is_null()) {
        if (!it->is_number_integer()) throwTypeError("envelope key errorCode is not an integer");
        envelope.errorCode = it->get<qint64>();
    }
    return envelope;
}

// ---- the instance --------------------------------------------------------------------------------------

APIManager::APIManager(FailureSink* sink, const QString& apiHost)
    : m_network(std::make_unique<QNetworkAccessManager>())
    , m_sink(sink)
    , m_apiHost(apiHost)
    , m_apiBase(apiHost) {
    while (m_apiBase.endsWith(u'/'))
        m_apiBase.chop(1);
}

APIManager::~APIManager() {
    g_underway.erase(this);
}

RequestUnderway::RequestUnderway(const APIManager* manager)
    : m_manager(manager) {
    ++g_underway[manager];
}

RequestUnderway::~RequestUnderway() {
    // The manager may be gone, and its count with it.
    if (const auto it = g_underway.find(m_manager); it != g_underway.end()) --it->second;
}

int requestsUnderway() {
    if (!g_instance) return 0;
    const auto it = g_underway.find(g_instance.get());
    return it == g_underway.end() ? 0 : it->second;
}

void APIManager::initialize(FailureSink* sink, const QString& apiHost) {
    g_instance.reset(new APIManager(sink, apiHost));
    // The network's own thread must stop while the application still exists: a manager left to the
    // static destructors posted its last events to an application that was gone, and crashed the exit.
    static const bool releasedWithTheApplication = [] {
        qAddPostRoutine([] { g_instance.reset(); });
        return true;
    }();
    Q_UNUSED(releasedWithTheApplication)
}

APIManager& APIManager::instance() {
    if (!g_instance) initialize(nullptr, QString());
    return *g_instance;
}

bool APIManager::isInitialized() {
    return bool(g_instance);
}

FailureSink& APIManager::interface() {
    APIManager& self = instance();
    return self.m_sink ? *self.m_sink : g_feedbackSink;
}

QList<QPair<QByteArray, QByteArray>> APIManager::standardHeaders(const QUrl& destination,
                                                                 const QString& token) {
    QList<QPair<QByteArray, QByteArray>> headers;
    if (sameOrigin(destination, instance().m_apiHost))
        headers.append({QByteArrayLiteral("authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()});
    headers.append({QByteArrayLiteral("Accept-Language"), layerHooks().localeName().toUtf8()});
    return headers;
}

APIException APIManager::report(QString message, bool reportErrors) {
    APIException exception{std::move(message)};
    if (reportErrors) interface().errorReceived(exception);
    return exception;
}

// ---- tokens --------------------------------------------------------------------------------------------

QCoro::Task<TokenCheck> APIManager::checkAccessToken(TokenObject token, bool isFirstTime) {
    std::optional<QDateTime> expiry;
    try {
        expiry = token.getExpireDate();
    } catch (const ConversionError& error) {
        co_return TokenCheck{std::nullopt, std::nullopt, QString::fromStdString(error.what())};
    }
    const bool valid = expiry && *expiry > QDateTime::currentDateTime();
    // A token text the secret store no longer holds is as good as expired.
    const std::optional<QString> stored = valid ? token.getToken() : std::nullopt;

    if (token.type() == TokenType::applicationToken) {
        if (stored) {
            qCDebug(lcApi) << "Application Access Token Already Generated & Not Expired Yet.";
            co_return TokenCheck{stored, std::nullopt, std::nullopt};
        }
        qCDebug(lcApi) << "Application Token Expired & Must be generated.";
        TokenCheck fetched = co_await getApplicationAccessToken(token);
        if (fetched.token || fetched.transportError || fetched.failure) co_return fetched;
        if (isFirstTime) co_return co_await checkAccessToken(std::move(token), false);
        co_return TokenCheck{};
    }

    if (stored) {
        qCDebug(lcApi) << "Login Access Token Already Generated & Not Expired Yet.";
        co_return TokenCheck{stored, std::nullopt, std::nullopt};
    }
    // The login token is never renewed: the session ends.
    qCDebug(lcApi) << "Login Token Expired & Must be refreshed.";
    layerHooks().exitToLoginScreen();
    TokenObject::applicationToken(QString()).deleteToken();
    token.deleteToken();
    co_return TokenCheck{};
}

QCoro::Task<TokenCheck> APIManager::getApplicationAccessToken(TokenObject token) {
    const QUrl url(token.tokenAddress());
    ReplyPtr reply(sendRequest(*m_network, "POST", url, {}, RequestBody{token.body()}));
    co_await reply.get();
    const QByteArray body = reply->readAll();
    if (auto error = transportErrorOf(*reply, body))
        co_return TokenCheck{std::nullopt, std::move(error), std::nullopt};

    const Json answer = decodeBody(body);
    const Json returned =
        answer.is_object() && answer.contains("returnedValue") ? answer["returnedValue"] : Json();
    if (returned.is_object()) {
        const TokenEntity entity = TokenEntity::fromJson(returned);
        if (entity.tokenString && entity.expireDate) {
            token.saveToken(*entity.tokenString, *entity.expireDate);
            qCDebug(lcApi) << "Token Saved Succesfully";
            co_return TokenCheck{entity.tokenString, std::nullopt, std::nullopt};
        }
    }
    qCDebug(lcApi) << "error while generating application Token";
    co_return TokenCheck{};
}

// ---- requests ------------------------------------------------------------------------------------------

QCoro::Task<APIResponse<Json>> APIManager::requestJson(RequestBody body, RequestType type, TokenObject token,
                                                       QString address, RequestOptions options) {
    const RequestUnderway underway(this);
    TokenCheck check = co_await checkAccessToken(token);
    if (check.transportError)
        co_return co_await onTransportError(std::move(*check.transportError), std::move(body), type,
                                            std::move(token), std::move(address), options);
    if (check.failure) co_return APIResponse<Json>::failure(report(*check.failure, options.reportErrors));
    if (!check.token) co_return APIResponse<Json>::failure(QLatin1String(kCantGetToken));

    const QUrl url(address);
    ReplyPtr reply(sendRequest(*m_network, methodName(type), url, standardHeaders(url, *check.token), body));
    co_await reply.get();
    const QByteArray answer = reply->readAll();
    if (auto error = transportErrorOf(*reply, answer))
        co_return co_await onTransportError(std::move(*error), std::move(body), type, std::move(token),
                                            std::move(address), options);
    qCDebug(lcApi).noquote() << addressForLog(url) + QStringLiteral(", status code = ") +
                                    QString::number(httpStatus(*reply).value_or(0));
    co_return APIResponse<Json>::success(decodeBody(answer));
}

QCoro::Task<APIResponse<Json>> APIManager::onTransportError(TransportError error, RequestBody body,
                                                            RequestType type, TokenObject token,
                                                            QString address, RequestOptions options) {
    if (!options.reportErrors) co_return APIResponse<Json>::failure(error.text());

    QString message;
    if (error.isConnectionError()) {
        message = QLatin1String(kNoInternetConnection);
    } else if (error.status == 503) {
        UserFeedback::current().showError(QLatin1String(kServerRefreshingWait));
        const ClockWait wait{kServerRefreshWaitMs, m_network.get()};
        co_await wait;
        if (options.isFirstAttempt) {
            options.isFirstAttempt = false;
            co_return co_await requestJson(std::move(body), type, std::move(token), std::move(address),
                                           options);
        }
        message = QLatin1String(kServerRefreshingLater);
    } else if (error.status == 400) {
        UserFeedback::current().showError(QLatin1String(kBadRequest));
        qCDebug(lcApi).noquote() << addressForLog(QUrl(address)) + QStringLiteral(" answered 400");
        message = QLatin1String(kBadRequest);
    } else {
        message = error.text();
    }
    co_return APIResponse<Json>::failure(report(std::move(message), true));
}

APIResponse<Json> APIManager::handleTransportError(const TransportError& error) {
    QString message;
    if (error.isConnectionError()) {
        message = QLatin1String(kNoInternetConnection);
    } else if (error.status == 503) {
        UserFeedback::current().showError(QLatin1String(kServerRefreshingWait));
    } else if (error.status == 400) {
        UserFeedback::current().showError(QLatin1String(kBadRequest));
        message = QLatin1String(kBadRequest);
    } else if (error.status != 404) {
        message = error.text();
    }
    return APIResponse<Json>::failure(report(std::move(message), true));
}

QString APIManager::addressOf(const Call& call) const {
    // The AI console's own calls lie under one prefix of the API host.
    const QString base =
        call.base == Base::aiConsole ? m_apiBase + QStringLiteral("/api/VelmoraAi") : m_apiBase;
    return base + call.path + call.query.text();
}

TokenObject APIManager::tokenOf(const Call& call) const {
    if (call.token) return *call.token;
    return call.tokenKind == TokenKind::application ? appToken() : loginToken();
}

QCoro::Task<APIResponse<Json>> APIManager::sendRaw(Call call) {
    RequestOptions options;
    options.reportErrors = call.reportErrors;
    QString address = addressOf(call);
    TokenObject token = tokenOf(call);
    co_return co_await requestJson(std::move(call.body), call.verb, std::move(token), std::move(address),
                                   options);
}

QCoro::Task<Answer> APIManager::trip(Call call, Handling handling) {
    const bool reportErrors = call.reportErrors;
    const APIResponse<Json> raw = co_await sendRaw(std::move(call));
    co_return answerOf(raw, handling, reportErrors);
}

Answer APIManager::answerOf(const APIResponse<Json>& raw, Handling handling, bool reportErrors) {
    Answer answer;
    answer.m_layer = this;
    if (!raw.ok()) {
        answer.m_state.fail(*raw.exception, false);
        return answer;
    }
    if (handling == Handling::plain) {
        answer.m_state.m_raw = *raw.value;
        answer.m_convert = answer.m_plain = true;
        answer.m_reportRejection = reportErrors;
        return answer;
    }
    const bool showFailMessage = handling == Handling::envelope;
    EnvelopeOutcome outcome = readEnvelopeOf(raw, showFailMessage);
    if (outcome.failure) {
        answer.m_state.fail(*outcome.failure, true);
        return answer;
    }
    ResultState& state = answer.m_state;
    state.m_success = outcome.envelope.success;
    state.m_message = std::move(outcome.envelope.message);
    state.m_errorCode = outcome.envelope.errorCode;
    state.m_raw = std::move(outcome.envelope.returnedValue);
    answer.m_convert = !state.m_raw.is_null();
    answer.m_failedEnvelope = outcome.failedEnvelope;
    answer.m_reportRejection = showFailMessage;
    return answer;
}

void ResultState::fail(APIException exception, bool answered) {
    *this = ResultState();
    m_failure = std::move(exception);
    m_answered = answered;
}

ResultState Answer::settle(Converter convert, void* entity) && {
    if (!m_convert) return std::move(m_state);
    bool converted = false;
    bool rejected = false;
    try {
        converted = convert(m_state.m_raw, entity);
    } catch (const ConversionError& error) {
        qCDebug(lcApi) << "conversion failed:" << error.what();
        rejected = true;
    } catch (const nlohmann::json::exception& error) {
        qCDebug(lcApi) << "conversion failed:" << error.what();
        rejected = true;
    }
    // A whole body must convert to something; a failed envelope handed back keeps its own message, and
    // a successful one whose value the conversion rejects is inconsistent.
    if (m_plain ? !converted : rejected && !m_failedEnvelope)
        m_state.fail(m_layer->report(QLatin1String(kInconsistentData), m_reportRejection), true);
    return std::move(m_state);
}

QCoro::Task<std::optional<QByteArray>> APIManager::sendForBytes(Call call) {
    co_return co_await requestBytes(tokenOf(call), addressOf(call));
}

QCoro::Task<std::optional<QByteArray>> APIManager::requestBytes(TokenObject token, QString address) {
    const RequestUnderway underway(this);
    const TokenCheck check = co_await checkAccessToken(std::move(token));
    if (!check.token) co_return std::nullopt;
    const QUrl url(address);
    ReplyPtr reply(sendRequest(*m_network, "GET", url, standardHeaders(url, *check.token), RequestBody{}));
    co_await reply.get();
    const QByteArray bytes = reply->readAll();
    if (transportErrorOf(*reply, bytes) || bytes.isEmpty()) co_return std::nullopt;
    co_return bytes;
}

QCoro::Task<APIResponse<Json>> APIManager::loginUsing(TokenObject loginToken, Json body,
                                                      TokenObject appToken) {
    if (body.is_object())
        for (const auto& [key, value] : body.items())
            loginToken.body()[key] = value;
    RequestBody request{loginToken.body()};
    APIResponse<Json> raw = co_await requestUsing<Json>(std::move(request), RequestType::POST,
                                                        std::move(appToken), loginToken.tokenAddress());
    const auto envelope = handleIsSuccessEntity<TokenEntity>(raw, false);
    if (envelope.value && envelope.value->returnedValueEntity) {
        const TokenEntity& entity = *envelope.value->returnedValueEntity;
        if (entity.tokenString && entity.expireDate) {
            loginToken.saveToken(*entity.tokenString, *entity.expireDate);
            qCDebug(lcApi) << "Token Saved Succesfully";
        }
    }
    co_return raw;
}

// ---- the envelope --------------------------------------------------------------------------------------

APIManager::EnvelopeOutcome APIManager::readEnvelopeOf(const APIResponse<Json>& response,
                                                       bool showFailMessage) {
    EnvelopeOutcome outcome;
    if (!response.ok()) {
        outcome.failure = response.exception;
        return outcome;
    }
    try {
        outcome.envelope = readEnvelope(response.value.value_or(Json()));
    } catch (const ConversionError& error) {
        qCDebug(lcApi) << "envelope rejected:" << error.what();
        outcome.failure = report(QLatin1String(kInconsistentData), showFailMessage);
        return outcome;
    }
    const IsSuccessEntity<Json>& envelope = outcome.envelope;

    SessionState& session = SessionState::instance();
    if (envelope.errorCode == 1440 && !session.storeAccessRemoved()) {
        session.setStoreAccessRemoved(true);
        const QString text = layerHooks().accessRemovedText();
        UserFeedback::current().showError(text);
        layerHooks().exitToLoginScreen();
        outcome.failure = APIException{text};
        return outcome;
    }
    if (envelope.success == false) {
        qCDebug(lcApi).noquote() << QStringLiteral("IsSuccess Error : ") +
                                        envelope.message.value_or(QString());
        if (showFailMessage) {
            outcome.failure = report(failMessage(envelope), true);
            return outcome;
        }
        outcome.failedEnvelope = true;
    }
    return outcome;
}

QString APIManager::failMessage(const IsSuccessEntity<Json>& envelope) const {
    if (envelope.errorCode == 1403) {
        const LayerHooks& hooks = layerHooks();
        if (envelope.returnedValue.is_string() &&
            !envelope.returnedValue.get_ref<const std::string&>().empty())
            return hooks.permissionDeniedText() + QStringLiteral(": ") +
                   hooks.areaDisplayName(toQString(envelope.returnedValue.get_ref<const std::string&>()));
        return hooks.permissionDeniedText();
    }
    return envelope.message.value_or(QString());
}

} // namespace velmora::net
