#include "session/app_configuration.h"

#include "api/api_caller.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "l10n/date_time_text.h"
#include "l10n/s.h"
#include "net/layer_hooks.h"
#include "net/session_state.h"
#include "net/user_feedback.h"
#include "session/enabled_services.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace velmora::session {

namespace {
AppConfiguration* g_instance = nullptr;
}

AppConfiguration::AppConfiguration(const QString& apiHost, AppHubEffects* hubEffects) {
    g_instance = this;
    net::APIManager::initialize(this, apiHost);
    api::APICaller::initialize(apiHost);
    // The AI console scopes its calls with the merchant of the login token.
    net::layerHooks().currentMerchantId = [] { return EnabledServices::instance().merchantId(); };
    AppHubSettings settings;
    settings.apiHost = apiHost;
    settings.isLoggedIn = [] { return api::APICaller::loginToken().isLoggedIn(); };
    settings.accessToken = [] { return api::APICaller::loginToken().getToken().value_or(QString()); };
    settings.limits = hubLimits();
    m_hub = std::make_unique<AppHub>(std::move(settings), hubEffects);
    startSignalRConnection();
}

AppConfiguration::~AppConfiguration() {
    if (g_instance == this) g_instance = nullptr;
}

AppConfiguration* AppConfiguration::instance() {
    return g_instance;
}

void AppConfiguration::errorReceived(const net::APIException& exception) {
    net::UserFeedback::current().showError(exception.message);
    net::UserFeedback::current().hideLoading();
}

QStringList AppConfiguration::enabledServices() {
    return EnabledServices::instance().list();
}
std::optional<qint64> AppConfiguration::currentMerchantId() {
    return EnabledServices::instance().merchantId();
}
bool AppConfiguration::hasEcommerce() {
    return EnabledServices::instance().hasEcommerce();
}
bool AppConfiguration::hasWhatsapp() {
    return EnabledServices::instance().hasWhatsapp();
}
bool AppConfiguration::isMessagingOnly() {
    return EnabledServices::instance().isMessagingOnly();
}

void AppConfiguration::loadEnabledServices() {
    EnabledServices::instance().loadFromToken(api::APICaller::loginToken().getToken().value_or(QString()));
}

bool AppConfiguration::applyServerServices(const std::optional<QStringList>& services) {
    return EnabledServices::instance().applyServerServices(services);
}

bool AppConfiguration::loadLoginState() {
    return api::APICaller::loginToken().isLoggedIn();
}

QString AppConfiguration::impersonatingKey() {
    return QStringLiteral("isImpersonating_") + net::TokenObject::loginToken(QString()).keyPrefix();
}

QString AppConfiguration::lastConsumedImpersonationTokenKey() {
    return QStringLiteral("lastConsumedImpersonationToken_") +
           net::TokenObject::loginToken(QString()).keyPrefix();
}

BoolNotifier& AppConfiguration::impersonatingNotifier() {
    static BoolNotifier notifier;
    return notifier;
}

bool AppConfiguration::isImpersonating() {
    return impersonatingNotifier().value();
}

void AppConfiguration::setImpersonating(bool value) {
    impersonatingNotifier().setValue(value);
    Preferences::current().setValue(impersonatingKey(), value);
}

void AppConfiguration::loadImpersonating() {
    impersonatingNotifier().setValue(Preferences::current().value(impersonatingKey(), false).toBool());
}

void applyInterfaceLanguage(const QString& code) {
    // The toolkit's date, time and number widgets write the pages' Western digits.
    QLocale::setDefault(l10n::displayLocale());
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(code == QLatin1String("en") ? Qt::LeftToRight : Qt::RightToLeft);
}

void AppConfiguration::changeLanguage(const QString& code) {
    if (code != QLatin1String("en") && code != QLatin1String("ar")) return;
    Preferences::current().setValue(QStringLiteral("language"), code);
    SessionFacts::setCurrentLanguageCode(code);
    (void)S::load(l10n::Locale(code));
    applyInterfaceLanguage(code);
}

QString AppConfiguration::getAppIconPath() {
    // A per-user folder: a fixed name in the shared temporary folder could be planted by someone else.
    QFile asset(QStringLiteral(":/assets/images/logo.ico"));
    if (!asset.open(QIODevice::ReadOnly))
        throw std::runtime_error("Failed to load icon: " + asset.errorString().toStdString());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("Failed to load icon: no data folder");
    const QString path = QDir(folder).filePath(QStringLiteral("logo.ico"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(asset.readAll()) < 0 || !file.commit())
        throw std::runtime_error("Failed to load icon: " + file.errorString().toStdString());
    return path;
}

namespace {
std::function<void()>& chimePlayer() {
    static std::function<void()> player;
    return player;
}
} // namespace

void AppConfiguration::setChimePlayer(std::function<void()> player) {
    chimePlayer() = std::move(player);
}

void AppConfiguration::playChime() {
    try {
        if (chimePlayer()) chimePlayer()();
    } catch (...) {
        // The chime is a courtesy; its failure is of no interest.
    }
}

void AppConfiguration::startSignalRConnection() {
    if (m_hub) m_hub->startSignalRConnection();
}

void AppConfiguration::stopSignalRConnection() {
    if (m_hub) m_hub->stopSignalRConnection();
}

} // namespace velmora::session

#include "moc_app_configuration.cpp"
