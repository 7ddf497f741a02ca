#pragma once

// The identity calls of the test backend: the application token, the merchant's e-mail sign-in and
// sign-up, and the password reset. Tokens answer in the envelope with {"tokenString", "expireDate"}; they
// are JWT-shaped (unsigned) with the claims the dashboard reads. Every call but the application token is
// accepted only with a bearer application token this backend issued, as the platform does, and refusals
// are worded in the language the request asks for.
// Kept in the store file: every account, its password as a salted digest only (never as typed), and the last
// merchant id a sign-up took, and the application tokens it issued: the sign-in takes only those, and the
// installation keeps its token between runs. The login tokens and the password reset requests are not: a
// call is read by its token's claims, so a login token issued before a restart still serves.

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

struct MerchantAccount {
    QString email;
    QString password; // as the program gives it (the demo accounts); a person's own is only digested
    qint64 merchantId = 0;
    QString services = QStringLiteral("Ecommerce, WhatsApp"); // the "services" claim, as the server writes it
    bool isImpersonating = false;
    QByteArray salt; // with `digest`: the password a person chose, salted and stretched (PBKDF2)
    QByteArray digest;

    [[nodiscard]] bool hasPassword(const QString& given) const;
    // Holds the password as a digest only, with a salt of its own.
    void setPassword(const QString& chosen);
};

class AuthRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    // The demo store's two accounts (the README names them): a store that is set up, and one whose
    // set-up is not finished, so the welcome screen runs the set-up wizard.
    static constexpr const char* kDemoEmail = "demo@velmora.test";
    static constexpr const char* kNewStoreEmail = "newstore@velmora.test";
    static constexpr const char* kDemoPassword = "Demo123456";
    static constexpr qint64 kDemoMerchantId = 1001;
    static constexpr qint64 kNewStoreMerchantId = 1002;

    // Installs the routes on the backend (which must outlive this object). Starts with the two demo
    // accounts; any application credentials are accepted until setApplicationCredentials(). A sign-up
    // adds an account (with a new merchant id) that can sign in at once.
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
    // The application tokens issued so far, and the same given back (kept in the store file).
    [[nodiscard]] Json issuedApplicationTokens() const;
    void restoreApplicationTokens(const Json& kept);

    // The merchant that a bearer token's "MerchantID" claim names; nothing when there is none.
    [[nodiscard]] static std::optional<qint64> merchantOf(const RecordedRequest& request);
    // The call is the demo merchant's, or carries no readable login token: the demo store answers it.
    [[nodiscard]] static bool isDemoMerchant(const RecordedRequest& request);
    // The claims of the request's bearer token; a discarded value without a readable one.
    [[nodiscard]] static Json bearerClaims(const RecordedRequest& request);

    // "header.payload." with base64url JSON parts and no signature.
    [[nodiscard]] static QString makeJwt(const Json& claims);
    // The payload of such a token; a discarded value when it is none.
    [[nodiscard]] static Json jwtClaims(const QString& token);

    static constexpr const char* kTokenPath = "/api/Auth/Identity/Token";
    static constexpr const char* kLoginPath = "/api/Auth/Identity/MerchantEmailLogin";
    static constexpr const char* kSignUpPath = "/api/Auth/Identity/MerchantEmailSignup";
    static constexpr const char* kPasswordResetPath = "/api/Auth/Identity/MerchantRequestPasswordReset";

    // The account's password becomes `fresh` when `current` is its password (until the backend stops).
    bool changePassword(const QString& email, const QString& current, const QString& fresh);
    // The services of the merchant's accounts (its owner's "services" claim).
    [[nodiscard]] QString servicesOf(qint64 merchantId) const;
    // The merchant's owner: its first account.
    [[nodiscard]] std::optional<QString> ownerOf(qint64 merchantId) const;
    // Adds the service ("ecommerce", "whatsapp") to every account of the merchant and answers a new
    // login token for the account, with the services it has now; nothing for an unknown account.
    [[nodiscard]] std::optional<Json> activateService(const QString& email, const QString& service);

    // Every account as the store file keeps it (the passwords as digests), and the last merchant id a
    // sign-up took; restoring puts a kept account in the place of the one with its e-mail.
    [[nodiscard]] Json keptAccounts();
    void restoreAccounts(const Json& kept);

    // The addresses a password reset was asked for, as sent.
    [[nodiscard]] const QStringList& passwordResets() const { return m_passwordResets; }

private:
    [[nodiscard]] Answer applicationToken(const RecordedRequest& request);
    [[nodiscard]] Answer merchantEmailLogin(const RecordedRequest& request);
    [[nodiscard]] Answer merchantEmailSignUp(const RecordedRequest& request);
    [[nodiscard]] Answer passwordReset(const RecordedRequest& request);
    [[nodiscard]] Json issue(const Json& claims, QSet<QString>& into) const;

    QString m_appUserName;
    QString m_appPassword;
    QList<MerchantAccount> m_accounts;
    QSet<QString> m_appTokens;
    QSet<QString> m_loginTokens;
    QStringList m_passwordResets;
    qint64 m_lastMerchantId = kNewStoreMerchantId;
    qint64 m_lifetimeSeconds = 24 * 3600;
};

} // namespace velmora::testbackend
