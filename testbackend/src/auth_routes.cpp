#include "auth_routes.h"

#include "test_backend.h"

#include <QUuid>

namespace velmora::testbackend {

namespace {

QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString bearerOf(const RecordedRequest& request) {
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer ")) return {};
    return QString::fromUtf8(header.mid(7));
}

} // namespace

AuthRoutes::AuthRoutes(TestBackend& backend) {
    // The demo merchant that scripts/run.sh signs in with.
    m_accounts.append(
        MerchantAccount{QStringLiteral("demo@velmora.test"), QStringLiteral("Demo123456"), 1001});
    backend.setHandler(QStringLiteral("POST"), QLatin1String(kTokenPath),
                       [this](const RecordedRequest& r) { return applicationToken(r); });
    backend.setHandler(QStringLiteral("POST"), QLatin1String(kLoginPath),
                       [this](const RecordedRequest& r) { return merchantEmailLogin(r); });
}

void AuthRoutes::setApplicationCredentials(const QString& userName, const QString& password) {
    m_appUserName = userName;
    m_appPassword = password;
}

void AuthRoutes::addAccount(MerchantAccount account) {
    m_accounts.append(std::move(account));
}

QString AuthRoutes::makeJwt(const Json& claims) {
    const QByteArray header = base64Url(R"({"alg":"none","typ":"JWT"})");
    const QByteArray payload = base64Url(QByteArray::fromStdString(claims.dump()));
    return QString::fromLatin1(header + '.' + payload + '.');
}

Json AuthRoutes::jwtClaims(const QString& token) {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) return Json(Json::value_t::discarded);
    return parseJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding));
}

Json AuthRoutes::issue(const Json& claims, QSet<QString>& into) const {
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(m_lifetimeSeconds);
    Json withExpiry = claims;
    withExpiry["jti"] = QUuid::createUuid().toString(QUuid::WithoutBraces);
    withExpiry["exp"] = expiry.toSecsSinceEpoch();
    const QString token = makeJwt(withExpiry);
    into.insert(token);
    Json entity = Json::object();
    entity["tokenString"] = token;
    entity["expireDate"] = isoDateTimeText(expiry);
    return entity;
}

Answer AuthRoutes::applicationToken(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return Answer::withStatus(400);
    if (!m_appUserName.isEmpty()) {
        const bool matches = body.value("applicationUserName", Json()) == Json(m_appUserName) &&
                             body.value("applicationPassword", Json()) == Json(m_appPassword);
        if (!matches)
            return Answer::envelope(nullptr, false, QStringLiteral("Invalid application credentials"));
    }
    return Answer::envelope(issue(Json{{"sub", "application"}}, m_appTokens));
}

Answer AuthRoutes::merchantEmailLogin(const RecordedRequest& request) {
    if (!m_appTokens.contains(bearerOf(request))) return Answer::withStatus(401);
    const Json body = request.json();
    if (!body.is_object() || body.value("userTypeId", Json()) != Json(2)) return Answer::withStatus(400);
    const QString email = QString::fromStdString(body.value("email", std::string()));
    const QString password = QString::fromStdString(body.value("password", std::string()));
    for (const MerchantAccount& account : m_accounts) {
        if (account.email.compare(email, Qt::CaseInsensitive) != 0 || account.password != password) continue;
        Json claims = Json::object();
        claims["sub"] = account.email;
        claims["MerchantID"] = QString::number(account.merchantId);
        claims["services"] = account.services;
        claims["IsImpersonating"] = account.isImpersonating;
        return Answer::envelope(issue(claims, m_loginTokens));
    }
    return Answer::envelope(nullptr, false, QStringLiteral("Invalid email or password"));
}

} // namespace velmora::testbackend
