#pragma once

// The two bearer tokens of the dashboard. The application token identifies the dashboard itself and
// serves the calls made before anyone is signed in; the login token identifies the signed-in member and
// serves nearly every other call. The token texts live in the secret store, their expiry texts (exactly
// as the server sent them) in the preferences, each under the descriptor's key prefix followed by
// "_Token" and "_TokenExpireDate".

#include "core/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora::net {

enum class TokenType { applicationToken, loginToken };

class TokenObject {
public:
    TokenObject(QString keyPrefix, TokenType type, Json body, QString tokenAddress);

    // The application token: its body holds the installation's application user name and password
    // ("applicationUserName", "applicationPassword"); issued by "/api/Auth/Identity/Token" on the host.
    [[nodiscard]] static TokenObject applicationToken(const QString& apiHost);
    // The login token: an empty body (the sign-in adds its own); issued by the sign-in address.
    [[nodiscard]] static TokenObject loginToken(const QString& apiHost);

    [[nodiscard]] const QString& keyPrefix() const { return m_keyPrefix; }
    [[nodiscard]] TokenType type() const { return m_type; }
    // The request body with which the token is obtained; callers may add entries.
    [[nodiscard]] Json& body() { return m_body; }
    [[nodiscard]] const Json& body() const { return m_body; }
    [[nodiscard]] const QString& tokenAddress() const { return m_tokenAddress; }

    [[nodiscard]] QString tokenKey() const { return m_keyPrefix + QStringLiteral("_Token"); }
    [[nodiscard]] QString expireDateKey() const { return m_keyPrefix + QStringLiteral("_TokenExpireDate"); }

    // Stores the token text, then the expiry text; the login token also marks the user signed in.
    bool saveToken(const QString& token, const QString& expireDate) const;
    [[nodiscard]] std::optional<QString> getToken() const;
    // The stored expiry as a date and time (no zone: local time); nothing when none is stored. A stored
    // text that is no date and time raises the conversion error (velmora::ConversionError).
    [[nodiscard]] std::optional<QDateTime> getExpireDate() const;
    // The login token first marks the user signed out; then both keys go.
    void deleteToken() const;
    // The login token: whether a token text is stored, whatever its expiry (and isSignedIn follows).
    // Always false for the application token.
    bool isLoggedIn() const;

private:
    QString m_keyPrefix;
    TokenType m_type;
    Json m_body;
    QString m_tokenAddress;
};

} // namespace velmora::net
