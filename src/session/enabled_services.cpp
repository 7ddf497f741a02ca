#include "session/enabled_services.h"

#include "session/jwt_utils.h"

#include <QSet>

namespace velmora::session {

EnabledServices& EnabledServices::instance() {
    static EnabledServices services;
    return services;
}

void EnabledServices::loadFromToken(const QString& loginToken) {
    if (loginToken.isEmpty()) {
        m_services.clear();
        m_merchantId.reset();
    } else {
        const Json payload = JwtUtils::decodePayload(loginToken);
        m_services = JwtUtils::services(payload);
        m_merchantId = JwtUtils::merchantId(payload);
    }
    emit changed();
}

bool EnabledServices::applyServerServices(const std::optional<QStringList>& services) {
    if (!services || services->isEmpty()) return false;
    const QSet<QString> distinct(services->begin(), services->end());
    const bool same = distinct.size() == m_services.size() &&
                      std::all_of(m_services.begin(), m_services.end(),
                                  [&](const QString& s) { return distinct.contains(s); });
    if (same) return false;
    m_services = *services;
    emit changed();
    return true;
}

} // namespace velmora::session

#include "moc_enabled_services.cpp"
