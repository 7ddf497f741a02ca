#pragma once

// The endpoint catalogue as a whole: one object per backend domain, each built over the request layer
// it is given. A screen never composes a backend address, header or envelope itself; it includes the
// domain header it calls and asks the one APICaller for that domain:
//
//     #include "api/order_endpoints.h"
//     const Result<OrderEntity> order = co_await APICaller::instance().orders().getOrderDetails(7);
//
// This header names the domains without including them, so that a change to one domain's records
// recompiles only the screens that call that domain.

#include "core/json.h"
#include "net/token_object.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace velmora::net {
class APIManager;
}

namespace velmora::api {

class SessionEndpoints;
class ProductEndpoints;
class ClassificationEndpoints;
class OrderEndpoints;
class InventoryEndpoints;
class CustomerEndpoints;
class ShippingEndpoints;
class InboxEndpoints;
class TemplateEndpoints;
class ChannelEndpoints;
class AiConsoleEndpoints;
class AdsEndpoints;
class StorefrontEndpoints;
class StoreAdminEndpoints;
class SubscriptionEndpoints;
class PaymentEndpoints;

class APICaller {
public:
    // The whole over a request layer (tests build their own over a test backend).
    explicit APICaller(net::APIManager& layer);
    ~APICaller();
    APICaller(const APICaller&) = delete;
    APICaller& operator=(const APICaller&) = delete;

    // Creates the one instance over the one request layer and keeps the API host (scheme and host, no
    // trailing slash). Called once at start-up with the host from the settings or the command line.
    static void initialize(const QString& baseUrl);
    // The one instance; using it before initialize() is a programming error (std::logic_error).
    [[nodiscard]] static APICaller& instance();
    [[nodiscard]] static const QString& baseURL();

    // Token descriptors on the API host, built anew at every call.
    [[nodiscard]] static net::TokenObject appToken();
    [[nodiscard]] static net::TokenObject loginToken();

    // The application's version as the error report and the update check carry it; set at start-up.
    static void setAppVersion(const QString& versionName, qint64 buildNumber);
    [[nodiscard]] static QString appVersionName();
    [[nodiscard]] static qint64 appBuildNumber();

    [[nodiscard]] SessionEndpoints& session() { return *m_session; }
    [[nodiscard]] ProductEndpoints& products() { return *m_products; }
    [[nodiscard]] ClassificationEndpoints& classifications() { return *m_classifications; }
    [[nodiscard]] OrderEndpoints& orders() { return *m_orders; }
    [[nodiscard]] InventoryEndpoints& inventory() { return *m_inventory; }
    [[nodiscard]] CustomerEndpoints& customers() { return *m_customers; }
    [[nodiscard]] ShippingEndpoints& shipping() { return *m_shipping; }
    [[nodiscard]] InboxEndpoints& inbox() { return *m_inbox; }
    [[nodiscard]] TemplateEndpoints& templates() { return *m_templates; }
    [[nodiscard]] ChannelEndpoints& channels() { return *m_channels; }
    [[nodiscard]] AiConsoleEndpoints& aiConsole() { return *m_aiConsole; }
    [[nodiscard]] AdsEndpoints& ads() { return *m_ads; }
    [[nodiscard]] StorefrontEndpoints& storefront() { return *m_storefront; }
    [[nodiscard]] StoreAdminEndpoints& storeAdmin() { return *m_storeAdmin; }
    [[nodiscard]] SubscriptionEndpoints& subscriptions() { return *m_subscriptions; }
    [[nodiscard]] PaymentEndpoints& payments() { return *m_payments; }

    // The client error report. Never fails: anything thrown inside is written to the debug log.
    QCoro::Task<void> logToServer(QString details, QString message, QString source);

private:
    net::APIManager& m_layer;
    std::unique_ptr<SessionEndpoints> m_session;
    std::unique_ptr<ProductEndpoints> m_products;
    std::unique_ptr<ClassificationEndpoints> m_classifications;
    std::unique_ptr<OrderEndpoints> m_orders;
    std::unique_ptr<InventoryEndpoints> m_inventory;
    std::unique_ptr<CustomerEndpoints> m_customers;
    std::unique_ptr<ShippingEndpoints> m_shipping;
    std::unique_ptr<InboxEndpoints> m_inbox;
    std::unique_ptr<TemplateEndpoints> m_templates;
    std::unique_ptr<ChannelEndpoints> m_channels;
    std::unique_ptr<AiConsoleEndpoints> m_aiConsole;
    std::unique_ptr<AdsEndpoints> m_ads;
    std::unique_ptr<StorefrontEndpoints> m_storefront;
    std::unique_ptr<StoreAdminEndpoints> m_storeAdmin;
    std::unique_ptr<SubscriptionEndpoints> m_subscriptions;
    std::unique_ptr<PaymentEndpoints> m_payments;
};

} // namespace velmora::api
