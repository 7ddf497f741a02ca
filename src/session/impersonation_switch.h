#pragma once

// The switch to a support token handed over while the dashboard runs (the support bridge's handler).
//
// The server judges the token before anything of the current session is touched: a token it refuses
// leaves the merchant signed in as before. Only then is the current store dropped, the token stored as
// the login token with a two-hour expiry, the impersonation flag set and the session loaded again.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace QCoro {
template <class T> class Task;
}

namespace velmora::session {

// The steps of the switch that belong to the signed-in session. The defaults do what the session layer
// offers so far (drop the login token, the hub and the flag; read the services of the new token); the
// session's own sign-out and post-login load take their place once they exist.
struct MerchantSessionSteps {
    std::function<QCoro::Task<void>()> clearMerchantSession;
    // The post-login load under the loading overlay; it signs out when the server refuses the token.
    std::function<QCoro::Task<void>()> updateApp;
    // Show, then focus the dashboard's window; failures ignored.
    std::function<void()> bringWindowToFront;
};
[[nodiscard]] MerchantSessionSteps& merchantSessionSteps();
void resetMerchantSessionSteps();

// Whether the server accepts the token as a login token (it answers the store profile with it). Sent
// directly, with the standard headers and nothing shown, so that a refusal cannot end the current session.
[[nodiscard]] QCoro::Task<bool> serverAcceptsLoginToken(QString token);

// The switch; none on success, else the text for the support tool ("The server refused the token.").
[[nodiscard]] QCoro::Task<std::optional<QString>> applyImpersonationToken(QString token);

void bringWindowToFront();

// The stored expiry of a support token: two hours after `localNow`, as a local date and time with
// milliseconds and no zone ("2025-03-01 14:05:09.120"), the form the token store reads back.
[[nodiscard]] QString supportTokenExpiryText(const QDateTime& localNow);

} // namespace velmora::session
