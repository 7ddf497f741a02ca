#include "app/backend_client.h"

#include "api/api_caller.h"
#include "core/preferences.h"
#include "l10n/s.h"
#include "net/layer_hooks.h"
#include "net/api_manager.h"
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

void startBackendClient(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption baseUrlOption(QStringLiteral("api-base-url"),
                                           QStringLiteral("Address of the API host (overrides the setting)."),
                                           QStringLiteral("url"));
    parser.addOption(baseUrlOption);
    // Other options belong to other parts of the start-up; unknown ones are not an error here.
    (void)parser.parse(arguments);
    QString baseUrl = parser.value(baseUrlOption);
    if (baseUrl.isEmpty()) baseUrl = Preferences::current().apiBaseUrl();
    if (baseUrl.isEmpty()) qCWarning(lcStartup) << "no API host configured (setting" << Preferences::kApiBaseUrlKey << ")";

    net::LayerHooks& hooks = net::layerHooks();
    hooks.accessRemovedText = [] { return S::current().LOGINVIEW_accessRemoved(); };
    hooks.permissionDeniedText = [] { return S::current().PERMISSION_denied(); };

    net::APIManager::initialize(nullptr, baseUrl);
    api::APICaller::initialize(baseUrl);

    const QStringList keys = {api::APICaller::appToken().tokenKey(), api::APICaller::loginToken().tokenKey()};
    QCoro::connect(platform::openSecretStore(QCoreApplication::applicationName(), keys, platform::defaultSecretFilePath()),
                   QCoreApplication::instance(), [](std::unique_ptr<platform::SecretStore> store) {
                       g_secretStore = std::move(store);
                       platform::SecretStore::setCurrent(g_secretStore.get());
                   });
}

} // namespace velmora::app
