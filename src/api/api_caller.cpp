#include "api/api_caller.h"

#include "api/ads_endpoints.h"
#include "api/ai_console_endpoints.h"
#include "api/channel_endpoints.h"
#include "api/classification_endpoints.h"
#include "api/customer_endpoints.h"
#include "api/endpoint_support.h"
#include "api/inbox_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/order_endpoints.h"
#include "api/payment_endpoints.h"
#include "api/product_endpoints.h"
#include "api/session_endpoints.h"
#include "api/shipping_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "api/storefront_endpoints.h"
#include "api/subscription_endpoints.h"
#include "api/template_endpoints.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcApiCaller, "velmora.api.caller")

namespace velmora::api {

namespace {
std::unique_ptr<APICaller> g_instance;
std::optional<QString> g_baseUrl;
AppVersion g_version;
} // namespace

struct APICaller::Domains {
    explicit Domains(net::APIManager& layer)
        : session(layer)
        , products(layer)
        , classifications(layer)
        , orders(layer)
        , inventory(layer)
        , customers(layer)
        , shipping(layer)
        , inbox(layer)
        , templates(layer)
        , channels(layer)
        , aiConsole(layer)
        , ads(layer)
        , storefront(layer)
        , storeAdmin(layer)
        , subscriptions(layer)
        , payments(layer) {}

    SessionEndpoints session;
    ProductEndpoints products;
    ClassificationEndpoints classifications;
    OrderEndpoints orders;
    InventoryEndpoints inventory;
    CustomerEndpoints customers;
    ShippingEndpoints shipping;
    InboxEndpoints inbox;
    TemplateEndpoints templates;
    ChannelEndpoints channels;
    AiConsoleEndpoints aiConsole;
    AdsEndpoints ads;
    StorefrontEndpoints storefront;
    StoreAdminEndpoints storeAdmin;
    SubscriptionEndpoints subscriptions;
    PaymentEndpoints payments;
};

APICaller::APICaller(net::APIManager& layer)
    : m_layer(layer)
    , m_domains(std::make_unique<Domains>(layer)) {}

APICaller::~APICaller() = default;

SessionEndpoints& APICaller::session() {
    return m_domains->session;
}
ProductEndpoints& APICaller::products() {
    return m_domains->products;
}
ClassificationEndpoints& APICaller::classifications() {
    return m_domains->classifications;
}
OrderEndpoints& APICaller::orders() {
    return m_domains->orders;
}
InventoryEndpoints& APICaller::inventory() {
    return m_domains->inventory;
}
CustomerEndpoints& APICaller::customers() {
    return m_domains->customers;
}
ShippingEndpoints& APICaller::shipping() {
    return m_domains->shipping;
}
InboxEndpoints& APICaller::inbox() {
    return m_domains->inbox;
}
TemplateEndpoints& APICaller::templates() {
    return m_domains->templates;
}
ChannelEndpoints& APICaller::channels() {
    return m_domains->channels;
}
AiConsoleEndpoints& APICaller::aiConsole() {
    return m_domains->aiConsole;
}
AdsEndpoints& APICaller::ads() {
    return m_domains->ads;
}
StorefrontEndpoints& APICaller::storefront() {
    return m_domains->storefront;
}
StoreAdminEndpoints& APICaller::storeAdmin() {
    return m_domains->storeAdmin;
}
SubscriptionEndpoints& APICaller::subscriptions() {
    return m_domains->subscriptions;
}
PaymentEndpoints& APICaller::payments() {
    return m_domains->payments;
}

void APICaller::initialize(const QString& baseUrl) {
    QString base = baseUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    g_baseUrl = base;
    g_instance = std::make_unique<APICaller>(net::APIManager::instance());
    g_instance->session().setAppVersion(g_version);
}

APICaller& APICaller::instance() {
    if (!g_instance) throw std::logic_error("APICaller used before APICaller::initialize");
    return *g_instance;
}

const QString& APICaller::baseURL() {
    if (!g_baseUrl) throw std::logic_error("APICaller::baseURL read before APICaller::initialize");
    return *g_baseUrl;
}

net::TokenObject APICaller::appToken() {
    return net::TokenObject::applicationToken(baseURL());
}

net::TokenObject APICaller::loginToken() {
    return net::TokenObject::loginToken(baseURL());
}

void APICaller::setAppVersion(const QString& versionName, qint64 buildNumber) {
    g_version = AppVersion{versionName, buildNumber};
    if (g_instance) g_instance->session().setAppVersion(g_version);
}

QString APICaller::appVersionName() {
    return g_version.name;
}

qint64 APICaller::appBuildNumber() {
    return g_version.buildNumber;
}

QCoro::Task<void> APICaller::logToServer(QString details, QString message, QString source) {
    try {
        const AppVersion& version = m_domains->session.appVersion();
        Json body = Json::object();
        body["Level"] = "Error";
        body["Source"] = source;
        body["Message"] = message;
        body["Details"] = details;
        body["Route"] = nullptr; // the desktop dashboard has no page address to report
        body["Platform"] = "windows";
        body["AppVersion"] = QStringLiteral("%1 (%2)").arg(version.name).arg(version.buildNumber);
        (void)co_await m_layer.send<Json>(Call::post(u"/api/Core/ClientLog/Report", std::move(body)), silent);
    } catch (const std::exception& error) {
        qCDebug(lcApiCaller).noquote()
            << QStringLiteral("logToServer failed: ") + QString::fromUtf8(error.what());
    } catch (...) {
        qCDebug(lcApiCaller) << "logToServer failed: unknown error";
    }
}

} // namespace velmora::api
