#include "session/session_restore.h"

#include "api/api_caller.h"
#include "core/preferences.h"
#include "net/user_feedback.h"
#include "session/app_configuration.h"
#include "session/impersonation_bridge.h"
#include "session/impersonation_switch.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDateTime>

namespace velmora::session {

namespace {

constexpr auto kHandOverPrefix = "IMPERSONATE:";

// The preference keeps a digest: a support token in clear would outlive its use on disk.
QString digestOf(const QString& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

std::optional<QString> acceptableHandOver(const QString& clipboardText) {
    if (!clipboardText.startsWith(QLatin1String(kHandOverPrefix))) return std::nullopt;
    const QString token = clipboardText.mid(qsizetype(qstrlen(kHandOverPrefix))).trimmed();
    if (token.isEmpty()) return std::nullopt;
    if (ImpersonationBridge::inspectToken(token).error) return std::nullopt;
    const QString last =
        Preferences::current().value(AppConfiguration::lastConsumedImpersonationTokenKey()).toString();
    if (last == digestOf(token)) return std::nullopt;
    return token;
}

QCoro::Task<void> runSplashStart(SplashEnvironment environment) {
    net::UserFeedback::current().showLoading(true);
    try {
        const QString text = environment.readClipboard ? environment.readClipboard() : QString();
        if (const std::optional<QString> token = acceptableHandOver(text)) {
            try {
                if (environment.clearClipboard) environment.clearClipboard();
            } catch (...) {
            }
            Preferences::current().setValue(AppConfiguration::lastConsumedImpersonationTokenKey(),
                                            digestOf(*token));
            api::APICaller::loginToken().deleteToken();
            api::APICaller::loginToken().saveToken(*token,
                                                   supportTokenExpiryText(QDateTime::currentDateTime()));
            AppConfiguration::setImpersonating(true);
            co_await updateApp();
            co_await loadUserData();
            if (AppConfiguration* configuration = AppConfiguration::instance())
                configuration->startSignalRConnection();
            net::UserFeedback::current().hideLoading();
            if (!environment.stillShown || environment.stillShown())
                net::Navigator::current().replaceAll(QStringLiteral("/welcome"));
            co_return;
        }
    } catch (...) {
        // A hand-over that fails leaves the normal restore to run.
    }

    try {
        if (Preferences::current().value(AppConfiguration::impersonatingKey(), false).toBool()) {
            // A support sign-in never survives a restart.
            AppConfiguration::setImpersonating(false);
            api::APICaller::loginToken().deleteToken();
            AppTheme::restoreDefaultDashboardTheme();
            signedIn().currentCompany.reset();
            signedIn().currentStoreSubscription.reset();
            signedIn().currentMessagingPlan.reset();
            applyOptionalFeatureDefaults();
        }
    } catch (...) {
    }

    const bool shown = !environment.stillShown || environment.stillShown();
    const QString signedOut = environment.signedOutRoute.value_or(QStringLiteral("/login"));
    if (api::APICaller::loginToken().isLoggedIn()) {
        try {
            co_await updateApp();
        } catch (...) {
        }
        net::UserFeedback::current().hideLoading();
        const bool stored = api::APICaller::loginToken().isLoggedIn();
        if (!environment.stillShown || environment.stillShown())
            net::Navigator::current().replaceAll(stored ? QStringLiteral("/welcome") : signedOut);
        co_return;
    }
    applyOptionalFeatureDefaults();
    net::UserFeedback::current().hideLoading();
    if (shown) net::Navigator::current().replaceAll(signedOut);
}

} // namespace velmora::session
