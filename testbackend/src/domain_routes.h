#pragma once

// The store's web address as the domain page changes it: the platform sub-domain (written into the
// store profile that StoreProfileRoutes keeps, with the time of its change; a change within a month of
// the last one is refused, and the same word again changes nothing) and the request that connects a domain of
// the merchant's own, with its two nameservers. The demo store's own domain is connected (a request in state
// 2); a new request waits for its nameservers (state 1), a cancelled one is gone, and deleting the connected
// domain takes it off the profile and makes the sub-domain the store's address again. A member whose role
// only views the area may read; every change is refused with error code 1403 and the area "ecommerce.domain".
// Kept in the store file: the domain requests; the addresses are written into the store profiles.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

namespace velmora::testbackend {

class StoreProfileRoutes;
class TestBackend;
struct RecordedRequest;
struct Answer;

class DomainRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kTrailingDomainPath = "/api/Merchant/UpdateMerchantTrailingDomain";
    static constexpr const char* kRequestPath = "/api/Merchant/GetDomainRegisterationRequest";
    static constexpr const char* kSendRequestPath = "/api/Merchant/RequestDomainRegisteration";
    static constexpr const char* kCancelPath = "/api/Merchant/CancelDomainRegisteration";
    static constexpr const char* kDeletePath = "/api/Merchant/DeleteCompletedDomainByMerchant";
    static constexpr const char* kArea = "ecommerce.domain";

    DomainRoutes(TestBackend& backend, StoreProfileRoutes& profiles);

    // The demo store's connected domain.
    [[nodiscard]] static Json demoRequest();

    // Each merchant's last request by merchant id (as text); a merchant without one has none.
    Json requests = Json::object();

private:
    Json& requestOf(const RecordedRequest& request);
    Answer updateTrailingDomain(const RecordedRequest& request);
    Answer sendRequest(const RecordedRequest& request);
    Answer cancel(const RecordedRequest& request);
    Answer remove(const RecordedRequest& request);

    StoreProfileRoutes& m_profiles;
};

} // namespace velmora::testbackend
