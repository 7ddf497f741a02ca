#include "support_routes.h"

#include "auth_routes.h"
#include "session_routes.h"
#include "test_backend.h"

#include <QDateTime>

namespace velmora::testbackend {

namespace {
QString supportToken(qint64 merchantId, qint64 lifetimeSeconds, const char* nonce) {
    return AuthRoutes::makeJwt(Json{{"MerchantID", QString::number(merchantId).toStdString()},
                                    {"IsImpersonating", "True"},
                                    {"services", "Ecommerce, WhatsApp"},
                                    {"nonce", nonce},
                                    {"exp", QDateTime::currentSecsSinceEpoch() + lifetimeSeconds}});
}
} // namespace

SupportRoutes::SupportRoutes(TestBackend& backend, SessionRoutes* session) {
    if (session)
        session->supportProfile = [this](const RecordedRequest& request) { return profile(request); };
    else
        backend.serve(QStringLiteral("GET"), QLatin1String(kProfilePath),
                      [this](const RecordedRequest& request) { return profile(request); });
}

Answer SupportRoutes::profile(const RecordedRequest& request) const {
    const QByteArray authorization = request.header("authorization");
    const QString token =
        QString::fromUtf8(authorization.startsWith("Bearer ") ? authorization.mid(7) : QByteArray());
    if (!m_accepted.contains(token))
        return Answer::json(envelope(nullptr, false, QStringLiteral("Unauthorized")), 401);
    const Json claims = AuthRoutes::jwtClaims(token);
    const QString merchant = claims.is_object() && claims.contains("MerchantID")
                                 ? QString::fromStdString(claims["MerchantID"].get<std::string>())
                                 : QString();
    return Answer::envelope(Json{{"id", merchant.toLongLong()}, {"name", "Support view store"}});
}

QString SupportRoutes::issueSupportToken(qint64 merchantId, qint64 lifetimeSeconds) {
    const QString token = supportToken(merchantId, lifetimeSeconds, "issued");
    m_accepted.insert(token);
    return token;
}

QString SupportRoutes::foreignSupportToken(qint64 merchantId, qint64 lifetimeSeconds) {
    return supportToken(merchantId, lifetimeSeconds, "foreign");
}

} // namespace velmora::testbackend
