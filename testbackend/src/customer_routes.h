#pragma once

// The store's customers as the demo store keeps them: a few hundred seeded private and company customers
// of the Gulf (names in both languages, Omani, Saudi, Emirati and Kuwaiti phones and cities), served ten
// or more to a page, newest first, with a search over names, company names, phones and e-mail; the
// dashboard's create, update and delete change what later pages show. Each merchant has customers of its
// own, chosen by the bearer token's "MerchantID" claim (the demo merchant, and a call without a readable
// login token, get the seeded ones; any other merchant starts with none). A member whose role
// only views the area may read, and every change is refused with error code 1403 and the
// area "ecommerce.customers".
// Kept in the store file: every merchant's customers.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class CustomerRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kListPath = "/api/User/GetCustomersList";
    static constexpr const char* kCreatePath = "/api/User/CreateCustomerFromDash";
    static constexpr const char* kUpdatePath = "/api/User/UpdateCustomerFromDash";
    static constexpr const char* kDeletePath = "/api/User/DeleteCustomerFromDash";
    static constexpr const char* kArea = "ecommerce.customers";

    explicit CustomerRoutes(TestBackend& backend);

    // The seeded customers, newest first, their typed texts still in both languages.
    [[nodiscard]] static Json demoCustomers();

    // The page a GetCustomersList body asks for, from these customers, in Arabic or English.
    [[nodiscard]] static Json page(const Json& customers, const Json& body, bool arabic);

    // The global search's hits among the asking merchant's customers (by name, company, phone or e-mail), at
    // most `limit`, in the request's language.
    [[nodiscard]] Json searchHits(const RecordedRequest& request, const QString& text, int limit);

    // The customers of a merchant as the routes serve them (tests may change them).
    [[nodiscard]] Json& customersOf(const RecordedRequest& request);
    Json demo;
    QHash<qint64, Json> others; // every other merchant's, by merchant id

private:
    [[nodiscard]] Answer save(const RecordedRequest& request, bool update);
    [[nodiscard]] Answer remove(const RecordedRequest& request);

    LastIds& m_ids;
};

} // namespace velmora::testbackend
