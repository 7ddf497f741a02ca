#pragma once

// How far the signed-in session has come: whether the post-login load has finished for this sign-in, and
// which service modules are available. The module code is always built in; a module becomes available
// when a login token is stored and the store has its service. Once available a module stays available
// for the life of the process, through sign-out and the sign-in of another store; which pages are offered
// still follows the current store's services.

#include <QObject>

namespace velmora::session {

class SessionReadiness : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static SessionReadiness& instance();

    // The post-login load has finished for this sign-in; sign-out clears it.
    [[nodiscard]] bool userDataLoaded() const { return m_userDataLoaded; }
    void setUserDataLoaded(bool loaded);

    [[nodiscard]] bool ecommerceModuleReady() const { return m_ecommerceModuleReady; }
    [[nodiscard]] bool whatsappModuleReady() const { return m_whatsappModuleReady; }

    // The e-commerce service counts as enabled when the enabled services are empty or contain
    // "ecommerce"; the messaging service when they contain "whatsapp".
    [[nodiscard]] static bool ecommerceServiceEnabled();
    [[nodiscard]] static bool whatsappServiceEnabled();
    // Every module of an enabled service is available.
    [[nodiscard]] bool allActivatedModulesLoaded() const;
    // Makes the modules of the enabled services available while a login token is stored: e-commerce
    // first, then messaging. Never fails; a module that cannot be made available stays unavailable.
    void ensureAllActivatedModulesLoaded();

    // Back to the start of the process (tests only: in the dashboard the module flags never turn off).
    void resetForTests();

signals:
    void changed();

private:
    SessionReadiness() = default;
    bool m_userDataLoaded = false;
    bool m_ecommerceModuleReady = false;
    bool m_whatsappModuleReady = false;
};

} // namespace velmora::session
