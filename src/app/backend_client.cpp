#include "app/backend_client.h"

#include "api/api_caller.h"
#include "core/preferences.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "net/layer_hooks.h"
#include "platform/secret_store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>

Q_LOGGING_CATEGORY(lcStartup, "velmora.startup")

namespace velmora::app {

namespace {
std::unique_ptr<platform::SecretStore> g_secretStore;
} // namespace

QString apiHostFrom(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption baseUrlOption(QStringLiteral("api-base-url"),
                                           QStringLiteral("Address of the API host (overrides the setting)."),
                                           QStringLiteral("url"));
    parser.addOption(baseUrlOption);
    // Other options belong to other parts of the start-up; unknown ones are not an error here.
    (void)parser.parse(arguments);
    QString baseUrl = parser.value(baseUrlOption);
    if (baseUrl.isEmpty()) baseUrl = Preferences::current().apiBaseUrl();
    if (baseUrl.isEmpty())
        qCWarning(lcStartup) << "no API host configured (setting" << Preferences::kApiBaseUrlKey << ")";
    return baseUrl;
}

void wireRequestLayerTexts() {
    net::LayerHooks& hooks = net::layerHooks();
    hooks.accessRemovedText = [] { return S::current().LOGINVIEW_accessRemoved(); };
    hooks.permissionDeniedText = [] { return S::current().PERMISSION_denied(); };
    hooks.areaDisplayName = [](const QString& area) { return velmora::areaDisplayName(area); };
}

QCoro::Task<> openTokenStore() {
    // The key names only; they do not depend on the host.
    const QStringList keys = {net::TokenObject::applicationToken({}).tokenKey(),
                              net::TokenObject::loginToken({}).tokenKey()};
    g_secretStore = co_await platform::openSecretStore(QCoreApplication::applicationName(), keys,
                                                       platform::defaultSecretFilePath());
    platform::SecretStore::setCurrent(g_secretStore.get());
}

} // namespace velmora::app
