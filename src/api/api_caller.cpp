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

APICaller::APICaller(net::APIManager& layer)
    : m_layer(layer)
    , m_session(std::make_unique<SessionEndpoints>(layer))
    , m_products(std::make_unique<ProductEndpoints>(layer))
    , m_classifications(std::make_unique<ClassificationEndpoints>(layer))
    , m_orders(std::make_unique<OrderEndpoints>(layer))
    , m_inventory(std::make_unique<InventoryEndpoints>(layer))
    , m_customers(std::make_unique<CustomerEndpoints>(layer))
    , m_shipping(std::make_unique<ShippingEndpoints>(layer))
    , m_inbox(std::make_unique<InboxEndpoints>(layer))
    , m_templates(std::make_unique<TemplateEndpoints>(layer))
    , m_channels(std::make_unique<ChannelEndpoints>(layer))
    , m_aiConsole(std::make_unique<AiConsoleEndpoints>(layer))
    , m_ads(std::make_unique<AdsEndpoints>(layer))
    , m_storefront(std::make_unique<StorefrontEndpoints>(layer))
    , m_storeAdmin(std::make_unique<StoreAdminEndpoints>(layer))
    , m_subscriptions(std::make_unique<SubscriptionEndpoints>(layer))
    , m_payments(std::make_unique<PaymentEndpoints>(layer)) {}

APICaller::~APICaller() = default;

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
        const AppVersion& version = m_session->appVersion();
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
