#include "session/session_readiness.h"

#include "net/session_state.h"
#include "session/enabled_services.h"

namespace velmora::session {

SessionReadiness& SessionReadiness::instance() {
    static SessionReadiness readiness;
    return readiness;
}

void SessionReadiness::setUserDataLoaded(bool loaded) {
    if (m_userDataLoaded == loaded) return;
    m_userDataLoaded = loaded;
    emit changed();
}

bool SessionReadiness::ecommerceServiceEnabled() {
    const QStringList& services = EnabledServices::instance().list();
    return services.isEmpty() || services.contains(QLatin1String("ecommerce"));
}

bool SessionReadiness::whatsappServiceEnabled() {
    return EnabledServices::instance().hasWhatsapp();
}

bool SessionReadiness::allActivatedModulesLoaded() const {
    return (!ecommerceServiceEnabled() || m_ecommerceModuleReady) &&
           (!whatsappServiceEnabled() || m_whatsappModuleReady);
}

void SessionReadiness::ensureAllActivatedModulesLoaded() {
    if (!net::SessionState::instance().isSignedIn()) return;
    bool changedAny = false;
    if (ecommerceServiceEnabled() && !m_ecommerceModuleReady) {
        m_ecommerceModuleReady = true;
        changedAny = true;
    }
    if (whatsappServiceEnabled() && !m_whatsappModuleReady) {
        m_whatsappModuleReady = true;
        changedAny = true;
    }
    if (changedAny) emit changed();
}

void SessionReadiness::resetForTests() {
    m_userDataLoaded = false;
    m_ecommerceModuleReady = false;
    m_whatsappModuleReady = false;
    emit changed();
}

} // namespace velmora::session

#include "moc_session_readiness.cpp"
