#pragma once

// The endpoint catalogue: one coroutine per backend call. A screen never composes a backend address,
// header or envelope itself; it calls a method of the one APICaller and tests the returned APIResponse.
// Each method fixes its verb, path, query, body, token, result type and the handling of the answer; the
// request layer does the rest.
//
// The pattern of a method: address = baseURL() + the path literal (the server's spelling) + the query;
// body; token (loginToken() unless the call serves before sign-in); APIManager::requestUsing; then
// handleIsSuccessEntity<E> for an envelope call (showFailMessage false when silent) or the response
// unchanged for a plain call.

#include "api/session_endpoints.h"
#include "api/product_endpoints.h"
#include "api/classification_endpoints.h"
#include "api/order_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/customer_endpoints.h"
#include "api/shipping_endpoints.h"
#include "api/inbox_endpoints.h"
#include "api/template_endpoints.h"
#include "api/channel_endpoints.h"
#include "api/ai_console_endpoints.h"
#include "api/ads_endpoints.h"
#include "api/storefront_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "api/subscription_endpoints.h"
#include "api/payment_endpoints.h"
#include "models/store/token_entity.h"
#include "net/api_manager.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace velmora::api {

class APICaller : public SessionEndpoints,
                  public ProductEndpoints,
                  public ClassificationEndpoints,
                  public OrderEndpoints,
                  public InventoryEndpoints,
                  public CustomerEndpoints,
                  public ShippingEndpoints,
                  public InboxEndpoints,
                  public TemplateEndpoints,
                  public ChannelEndpoints,
                  public AiConsoleEndpoints,
                  public AdsEndpoints,
                  public StorefrontEndpoints,
                  public StoreAdminEndpoints,
                  public SubscriptionEndpoints,
                  public PaymentEndpoints {
public:
    // Creates the one instance and keeps the API host (scheme and host, no trailing slash) as the base
    // of every address. Called once at start-up with the host from the settings or the command line.
    static void initialize(const QString& baseUrl);
    // The one instance; using it before initialize() is a programming error (std::logic_error).
    [[nodiscard]] static APICaller& instance();
    [[nodiscard]] static const QString& baseURL();

    // "ar" when the catalog's locale begins with "ar", otherwise "en".
    [[nodiscard]] static QString langParam();

    // Token descriptors on this host, built anew at every call.
    [[nodiscard]] static net::TokenObject appToken();
    [[nodiscard]] static net::TokenObject loginToken();

    // The client error report. Never fails: anything thrown inside is written to the debug log.
    QCoro::Task<void> logToServer(QString details, QString message, QString source);

    // The sign-in by e-mail; a returned token is stored as the login token, a refusal shows one toast.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<TokenEntity>>> merchantEmailLogin(QString email, QString password);

    // The application's version as the error report carries it; set at start-up.
    static void setAppVersion(const QString& versionName, qint64 buildNumber);
    [[nodiscard]] static QString appVersionName();
    [[nodiscard]] static qint64 appBuildNumber();

private:
    APICaller() = default;
};

} // namespace velmora::api
