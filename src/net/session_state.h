#pragma once

// The two process-wide flags of the request layer: whether a login token is stored, and whether the
// server has said that the member's access to this store was removed.

#include <QObject>

namespace velmora::net {

class SessionState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY isSignedInChanged)
    Q_PROPERTY(bool storeAccessRemoved READ storeAccessRemoved NOTIFY storeAccessRemovedChanged)
public:
    [[nodiscard]] static SessionState& instance();

    [[nodiscard]] bool isSignedIn() const { return m_isSignedIn; }
    // Written by the login token's save, delete and isLoggedIn only.
    void setSignedIn(bool value);

    [[nodiscard]] bool storeAccessRemoved() const { return m_storeAccessRemoved; }
    // Set by the envelope on the first access-removed code; reset when the post-login load begins.
    void setStoreAccessRemoved(bool value);

signals:
    void isSignedInChanged(bool isSignedIn);
    void storeAccessRemovedChanged(bool storeAccessRemoved);

private:
    SessionState() = default;
    bool m_isSignedIn = false;
    bool m_storeAccessRemoved = false;
};

} // namespace velmora::net
