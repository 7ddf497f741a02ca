#include "net/token_object.h"

#include "core/json_convert.h"
#include "core/preferences.h"
#include "net/session_state.h"
#include "platform/secret_store.h"

namespace velmora::net {

namespace {
// The server-agreed key prefixes under which the two tokens have always been stored.
constexpr auto kApplicationTokenPrefix = "PuVtgsTclLivhe4";
constexpr auto kLoginTokenPrefix = "JjLiikVlhfyHjivd7";
} // namespace

TokenObject::TokenObject(QString keyPrefix, TokenType type, Json body, QString tokenAddress)
    : m_keyPrefix(std::move(keyPrefix))
    , m_type(type)
    , m_body(std::move(body))
    , m_tokenAddress(std::move(tokenAddress)) {
    if (!m_body.is_object()) m_body = Json::object();
}

TokenObject TokenObject::applicationToken(const QString& apiHost) {
    const Preferences& prefs = Preferences::current();
    Json body = Json::object();
    body["applicationUserName"] = prefs.applicationUserName();
    body["applicationPassword"] = prefs.applicationPassword();
    return TokenObject(QLatin1String(kApplicationTokenPrefix), TokenType::applicationToken, std::move(body),
                       apiHost + QStringLiteral("/api/Auth/Identity/Token"));
}

TokenObject TokenObject::loginToken(const QString& apiHost) {
    return TokenObject(QLatin1String(kLoginTokenPrefix), TokenType::loginToken, Json::object(),
                       apiHost + QStringLiteral("/api/Auth/Identity/MerchantEmailLogin"));
}

bool TokenObject::saveToken(const QString& token, const QString& expireDate) const {
    platform::SecretStore::current().write(tokenKey(), token);
    Preferences::current().setValue(expireDateKey(), expireDate);
    if (m_type == TokenType::loginToken) SessionState::instance().setSignedIn(true);
    return true;
}

std::optional<QString> TokenObject::getToken() const {
    return platform::SecretStore::current().read(tokenKey());
}

std::optional<QDateTime> TokenObject::getExpireDate() const {
    const auto text = Preferences::current().text(expireDateKey());
    if (!text) return std::nullopt;
    if (auto date = parseDateTimeText(text->toStdString())) return date;
    throwFormatError("Invalid date format: " + text->toStdString());
}

void TokenObject::deleteToken() const {
    if (m_type == TokenType::loginToken) SessionState::instance().setSignedIn(false);
    platform::SecretStore::current().remove(tokenKey());
    Preferences::current().remove(expireDateKey());
}

bool TokenObject::isLoggedIn() const {
    if (m_type != TokenType::loginToken) return false;
    const bool stored = platform::SecretStore::current().read(tokenKey()).has_value();
    SessionState::instance().setSignedIn(stored);
    return stored;
}

} // namespace velmora::net
