#include "api/api_caller.h"

#include "net/layer_hooks.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcApiCaller, "velmora.api.caller")

namespace velmora::api {

using net::APIManager;
using net::RequestBody;
using net::RequestType;

namespace {
std::unique_ptr<APICaller> g_instance;
std::optional<QString> g_baseUrl;
QString g_versionName;
qint64 g_buildNumber = 0;
} // namespace

void APICaller::initialize(const QString& baseUrl) {
    g_instance.reset(new APICaller());
    QString base = baseUrl;
    while (base.endsWith(u'/')) base.chop(1);
    g_baseUrl = base;
}

APICaller& APICaller::instance() {
    if (!g_instance) throw std::logic_error("APICaller used before APICaller::initialize");
    return *g_instance;
}

const QString& APICaller::baseURL() {
    if (!g_baseUrl) throw std::logic_error("APICaller::baseURL read before APICaller::initialize");
    return *g_baseUrl;
}

QString APICaller::langParam() {
    return net::layerHooks().localeName().startsWith(QLatin1String("ar")) ? QStringLiteral("ar") : QStringLiteral("en");
}

net::TokenObject APICaller::appToken() { return net::TokenObject::applicationToken(baseURL()); }

net::TokenObject APICaller::loginToken() { return net::TokenObject::loginToken(baseURL()); }

void APICaller::setAppVersion(const QString& versionName, qint64 buildNumber) {
    g_versionName = versionName;
    g_buildNumber = buildNumber;
}

QString APICaller::appVersionName() { return g_versionName; }

qint64 APICaller::appBuildNumber() { return g_buildNumber; }

QCoro::Task<void> APICaller::logToServer(QString details, QString message, QString source) {
    try {
        Json body = Json::object();
        body["Level"] = "Error";
        body["Source"] = source;
        body["Message"] = message;
        body["Details"] = details;
        body["Route"] = nullptr; // the desktop dashboard has no page address to report
        body["Platform"] = "windows";
        body["AppVersion"] = QStringLiteral("%1 (%2)").arg(g_versionName).arg(g_buildNumber);
        const auto response = co_await APIManager::instance().requestUsing<Json>(
            RequestBody{std::move(body)}, RequestType::POST, loginToken(), baseURL() + QStringLiteral("/api/Core/ClientLog/Report"));
        (void)APIManager::instance().handleIsSuccessEntity<Json>(response, false);
    } catch (const std::exception& error) {
        qCDebug(lcApiCaller).noquote() << QStringLiteral("logToServer failed: ") + QString::fromUtf8(error.what());
    } catch (...) {
        qCDebug(lcApiCaller) << "logToServer failed: unknown error";
    }
}

QCoro::Task<APIResponse<IsSuccessEntity<TokenEntity>>> APICaller::merchantEmailLogin(QString email, QString password) {
    Json body = Json::object();
    body["email"] = email;
    body["password"] = password;
    body["userTypeId"] = 2;
    APIManager& manager = APIManager::instance();
    const APIResponse<Json> raw = co_await manager.loginUsing(loginToken(), std::move(body), appToken());
    co_return manager.handleIsSuccessEntity<TokenEntity>(raw);
}

} // namespace velmora::api
