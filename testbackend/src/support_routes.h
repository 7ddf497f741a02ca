#pragma once

// Support tokens in the test backend: tokens that name a merchant and carry "IsImpersonating", as the
// platform's support tool receives them. The store profile answers only tokens this backend issued (or
// was told to accept) and refuses any other bearer with 401, as the platform refuses a token it did not
// sign.
// With the session's routes, the session answers the profile call and asks this group for the calls made
// with a support token; without, this group answers every profile call.

#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
class SessionRoutes;
struct RecordedRequest;
struct Answer;

class SupportRoutes {
public:
    static constexpr const char* kProfilePath = "/api/Core/Merchant/GetMerchantCompanyProfile";

    explicit SupportRoutes(TestBackend& backend, SessionRoutes* session = nullptr);

    // A support token for the merchant that expires `lifetimeSeconds` from now.
    [[nodiscard]] QString issueSupportToken(qint64 merchantId, qint64 lifetimeSeconds = 3600);
    // The same shape, but unknown to the backend.
    [[nodiscard]] static QString foreignSupportToken(qint64 merchantId, qint64 lifetimeSeconds = 3600);
    void accept(const QString& token) { m_accepted.insert(token); }

private:
    [[nodiscard]] Answer profile(const RecordedRequest& request) const;

    QSet<QString> m_accepted;
};

} // namespace velmora::testbackend
