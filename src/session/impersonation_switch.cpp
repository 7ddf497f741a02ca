#include "session/impersonation_switch.h"

#include "api/api_caller.h"
#include "net/api_manager.h"
#include "net/transport.h"
#include "net/user_feedback.h"
#include "session/app_configuration.h"
#include "ui/app_theme.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWidget>

Q_LOGGING_CATEGORY(lcSwitch, "velmora.impersonation")

namespace velmora::session {

namespace {

constexpr qint64 kSupportTokenSeconds = 7200;
constexpr auto kRefused = "The server refused the token.";
// The store profile: every signed-in session reads it first, and only a login token of a store gets it.
constexpr auto kProfilePath = "/api/Core/Merchant/GetMerchantCompanyProfile";

QCoro::Task<void> defaultClearMerchantSession() {
    api::APICaller::loginToken().deleteToken();
    AppTheme::restoreDefaultDashboardTheme();
    if (AppConfiguration* configuration = AppConfiguration::instance())
        configuration->stopSignalRConnection();
    AppConfiguration::setImpersonating(false);
    co_return;
}

QCoro::Task<void> defaultUpdateApp() {
    net::UserFeedback::current().showLoading(true);
    AppConfiguration::loadEnabledServices();
    (void)AppConfiguration::loadLoginState();
    net::UserFeedback::current().hideLoading();
    co_return;
}

MerchantSessionSteps defaultSteps() {
    return MerchantSessionSteps{defaultClearMerchantSession, defaultUpdateApp, [] {
                                    for (QWidget* window : QApplication::topLevelWidgets()) {
                                        if (window->windowType() != Qt::Window || window->parentWidget())
                                            continue;
                                        if (!window->isVisible() && !window->isMinimized()) continue;
                                        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                                        window->show();
                                        window->raise();
                                        window->activateWindow();
                                    }
                                }};
}

} // namespace

MerchantSessionSteps& merchantSessionSteps() {
    static MerchantSessionSteps steps = defaultSteps();
    return steps;
}

void resetMerchantSessionSteps() {
    merchantSessionSteps() = defaultSteps();
}

void bringWindowToFront() {
    try {
        if (merchantSessionSteps().bringWindowToFront) merchantSessionSteps().bringWindowToFront();
    } catch (...) {
        // A window that cannot come forward does not stop the switch.
    }
}

QString supportTokenExpiryText(const QDateTime& localNow) {
    return localNow.toLocalTime()
        .addSecs(kSupportTokenSeconds)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QCoro::Task<bool> serverAcceptsLoginToken(QString token) {
    if (!net::APIManager::isInitialized()) co_return false;
    const QUrl address(api::APICaller::baseURL() + QLatin1String(kProfilePath));
    if (!net::isAllowedAddress(address)) co_return false;
    QNetworkRequest request(address);
    for (const auto& [name, value] : net::APIManager::standardHeaders(address, token))
        request.setRawHeader(name, value);
    QNetworkReply* reply = net::APIManager::instance().network().get(request);
    co_await reply;
    const QByteArray body = reply->readAll();
    const std::optional<int> status = net::httpStatus(*reply);
    reply->deleteLater();
    const bool accepted = status && *status >= 200 && *status < 300 && [&] {
        const Json envelope = net::decodeBody(body);
        return envelope.is_object() && envelope.contains("success") && envelope["success"] == true;
    }();
    qCDebug(lcSwitch) << "support token" << (accepted ? "accepted" : "refused") << "by the server, status"
                      << status.value_or(0);
    co_return accepted;
}

QCoro::Task<std::optional<QString>> applyImpersonationToken(QString token) {
    if (!co_await serverAcceptsLoginToken(token)) co_return QString::fromLatin1(kRefused);

    MerchantSessionSteps& steps = merchantSessionSteps();
    co_await steps.clearMerchantSession();
    api::APICaller::loginToken().saveToken(token, supportTokenExpiryText(QDateTime::currentDateTime()));
    AppConfiguration::setImpersonating(true);
    try {
        co_await steps.updateApp();
    } catch (const std::exception& error) {
        qCDebug(lcSwitch) << "load after the switch failed:" << error.what();
    } catch (...) {
    }
    if (!api::APICaller::loginToken().isLoggedIn()) co_return QString::fromLatin1(kRefused);

    if (AppConfiguration* configuration = AppConfiguration::instance())
        configuration->startSignalRConnection();
    net::UserFeedback::current().hideLoading();
    net::Navigator::current().replaceAll(QStringLiteral("/welcome"));
    co_return std::nullopt;
}

} // namespace velmora::session
