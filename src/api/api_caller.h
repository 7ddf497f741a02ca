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

    [[nodiscard]] SessionEndpoints& session();
    [[nodiscard]] ProductEndpoints& products();
    [[nodiscard]] ClassificationEndpoints& classifications();
    [[nodiscard]] OrderEndpoints& orders();
    [[nodiscard]] InventoryEndpoints& inventory();
    [[nodiscard]] CustomerEndpoints& customers();
    [[nodiscard]] ShippingEndpoints& shipping();
    [[nodiscard]] InboxEndpoints& inbox();
    [[nodiscard]] TemplateEndpoints& templates();
    [[nodiscard]] ChannelEndpoints& channels();
    [[nodiscard]] AiConsoleEndpoints& aiConsole();
    [[nodiscard]] AdsEndpoints& ads();
    [[nodiscard]] StorefrontEndpoints& storefront();
    [[nodiscard]] StoreAdminEndpoints& storeAdmin();
    [[nodiscard]] SubscriptionEndpoints& subscriptions();
    [[nodiscard]] PaymentEndpoints& payments();

    // The client error report. Never fails: anything thrown inside is written to the debug log.
    QCoro::Task<void> logToServer(QString details, QString message, QString source);

private:
    net::APIManager& m_layer;
    // The domain objects, one each; held behind one pointer, so that this header names them only.
    struct Domains;
    std::unique_ptr<Domains> m_domains;
};

} // namespace velmora::api
