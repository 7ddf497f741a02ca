#pragma once

// What a signed-in dashboard leaves in the process once its window has gone: the member's rights, the
// pending route, the shell's seams, the session's steps and readiness, the deferred modules, the enabled
// services and the signed-in mark. A fixture that runs the whole dashboard clears it after each run.

#include "navigation/deferred_modules.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "net/session_state.h"
#include "session/enabled_services.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"

namespace velmora::test {

inline void clearDashboardState() {
    SessionRights::instance().setCurrentPermissions(std::nullopt);
    RouteState::clearPendingRoute();
    session::resetShellSeams();
    session::resetSignedInState();
    session::resetMerchantSessionSteps();
    session::SessionReadiness::instance().resetForTests();
    DeferredModules::resetForTests();
    session::EnabledServices::instance().loadFromToken({});
    net::SessionState::instance().setSignedIn(false);
}

} // namespace velmora::test
