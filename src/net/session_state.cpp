#include "net/session_state.h"

namespace velmora::net {

SessionState& SessionState::instance() {
    static SessionState state;
    return state;
}

void SessionState::setSignedIn(bool value) {
    if (m_isSignedIn == value) return;
    m_isSignedIn = value;
    emit isSignedInChanged(value);
}

void SessionState::setStoreAccessRemoved(bool value) {
    if (m_storeAccessRemoved == value) return;
    m_storeAccessRemoved = value;
    emit storeAccessRemovedChanged(value);
}

} // namespace velmora::net

#include "moc_session_state.cpp"
