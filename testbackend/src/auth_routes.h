#pragma once

// The identity calls of the test backend: the application token and the merchant's e-mail sign-in. Both
// answer in the envelope with {"tokenString", "expireDate"}; tokens are JWT-shaped (unsigned) with the
// claims the dashboard reads. The sign-in is accepted only with a bearer application token this backend
// issued, as the platform does.

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

struct MerchantAccount {
    QString email;
    QString password;
    qint64 merchantId = 0;
    QString services = QStringLiteral("Ecommerce, WhatsApp"); // the "services" claim, as the server writes it
    bool isImpersonating = false;
};

class AuthRoutes {
public:
    // Installs the two routes on the backend (which must outlive this object). Starts with the demo
    // merchant account; any application credentials are accepted until setApplicationCredentials().
    explicit AuthRoutes(TestBackend& backend);

    void setApplicationCredentials(const QString& userName, const QString& password);
    void addAccount(MerchantAccount account);
    // How long issued tokens live; negative values issue tokens that are already expired.
    void setTokenLifetimeSeconds(qint64 seconds) { m_lifetimeSeconds = seconds; }

    [[nodiscard]] bool isIssuedApplicationToken(const QString& token) const {
        return m_appTokens.contains(token);
    }
    [[nodiscard]] bool isIssuedLoginToken(const QString& token) const {
        return m_loginTokens.contains(token);
    }

    // "header.payload." with base64url JSON parts and no signature.
    [[nodiscard]] static QString makeJwt(const Json& claims);
    // The payload of such a token; a discarded value when it is none.
    [[nodiscard]] static Json jwtClaims(const QString& token);

    static constexpr const char* kTokenPath = "/api/Auth/Identity/Token";
    static constexpr const char* kLoginPath = "/api/Auth/Identity/MerchantEmailLogin";

private:
    [[nodiscard]] Answer applicationToken(const RecordedRequest& request);
    [[nodiscard]] Answer merchantEmailLogin(const RecordedRequest& request);
    [[nodiscard]] Json issue(const Json& claims, QSet<QString>& into) const;

    QString m_appUserName;
    QString m_appPassword;
    QList<MerchantAccount> m_accounts;
    QSet<QString> m_appTokens;
    QSet<QString> m_loginTokens;
    qint64 m_lifetimeSeconds = 24 * 3600;
};

} // namespace velmora::testbackend
