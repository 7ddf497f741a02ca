#pragma once

// The demo store's notifications, store overview statistics, set-up checklist and bug log. The
// notifications remember what was marked read, so the unread count follows the dashboard's marks. The
// demo merchant (and a call without a readable login token) sees the demo store's figures; any other
// merchant a new store's: no sales, the first set-up steps and one welcome notification. The demo store's
// checklist marks done what the store has: a way to pay other than on delivery, a country it delivers to
// and products. Names the platform keeps in two languages come in the language the request asks for.
// Kept in the store file: the notifications with their read marks, the demo store's and every other
// merchant's. The checklist and the fault log are drawn from the seed. The statistics count the store's
// own orders, returns and sales of the asked period (its visitors, and the months before its earliest
// order, are seeded) and name the catalogue's products and classifications as the catalogue names them; a
// notification of an order bears the order's own time.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
class SessionRoutes;
class CatalogRoutes;
class OrderRoutes;
struct RecordedRequest;
struct Answer;

class OverviewRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kNotificationsPath = "/api/Core/Notification/GetMerchantNotifications";
    static constexpr const char* kMarkReadPath = "/api/Core/Notification/MarkNotificationsAsRead";
    static constexpr const char* kMarkAllReadPath = "/api/Core/Notification/MarkAllNotificationsAsRead";
    static constexpr const char* kStatisticsPath = "/api/Statistics/GetDashStatistics";
    static constexpr const char* kChecklistPath = "/api/Statistics/GetStoreChecklist";
    static constexpr const char* kBugLogPath = "/api/Other/GetBugLog";

    // With the session's routes, the session answers the notification list from this group's; without,
    // this group answers it.
    explicit OverviewRoutes(TestBackend& backend, SessionRoutes* session = nullptr);

    // The statistics of the asked month, the conversion rate of the five months ending with it; with an
    // origin ("http://host:port"), the products carry the addresses of their pictures there; with a
    // catalogue, the best sellers and the classifications carry its names and pictures.
    [[nodiscard]] static Json demoStatistics(const Json& requestBody, bool arabic = false,
                                             const QString& origin = {},
                                             const CatalogRoutes* catalog = nullptr);
    [[nodiscard]] static Json newStoreStatistics();
    // The statistics' figures of the orders as they stand, each for its asked period (the merchant's
    // current month when the body names none) in the merchant's local time (the body's
    // "TzOffsetMinutes"): the orders placed (those cancelled left out) and the returns created; the sales
    // of those orders' products before and after their discounts, tax included and delivery left out; the
    // net sales, less the refunds of the returns completed in the period; the three best-selling products
    // and the sales by classification. Each month of the conversion line from the month of the earliest
    // order on counts its orders against its seeded visitors; the months before keep their seeded figures.
    static void countOrders(Json& statistics, const Json& requestBody, const Json& orders,
                            bool arabic = false, const QString& origin = {},
                            const CatalogRoutes* catalog = nullptr);
    // The demo store's checklist, each entry done as the store stands.
    struct StoreFacts {
        bool paysOtherThanOnDelivery = false;
        bool delivers = false;
        bool hasProducts = true;
    };
    [[nodiscard]] static Json demoChecklist(bool arabic, const StoreFacts& facts);
    [[nodiscard]] static Json newStoreChecklist(bool arabic = false);
    [[nodiscard]] static Json demoBugLog();

    // The demo store's notifications, newest first; every other merchant's, by merchant id, from the
    // first time it asked for them.
    Json notifications;
    QHash<qint64, Json> otherNotifications;
    // The catalogue whose products and classifications the statistics name by id; none: the seeded names.
    const CatalogRoutes* catalog = nullptr;
    // The store's orders, which the statistics count and whose notifications bear their times; none: the
    // seeded counts and times.
    const OrderRoutes* orders = nullptr;
    // What the checklist reads of the other groups: the payment methods a customer of the asking store
    // can choose at the checkout, and the store's delivery countries. None: those entries stay open.
    std::function<Json(const RecordedRequest&)> activeMethods;
    std::function<Json()> deliveryCountries;

private:
    static constexpr qint64 kCashOnDeliveryMean = 1;
    [[nodiscard]] StoreFacts factsOf(const RecordedRequest& request) const;
    [[nodiscard]] Answer notificationPage(const RecordedRequest& request);
    [[nodiscard]] Json& notificationsFor(const RecordedRequest& request);
};

} // namespace velmora::testbackend
