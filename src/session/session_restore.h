#pragma once

// The start screen's decision: a support token handed over through the clipboard, a left-over
// impersonated sign-in dropped, a stored sign-in restored by the post-login load, then "/welcome" or
// "/login".

#include <QString>

#include <functional>
#include <optional>

namespace QCoro {
template <class T> class Task;
}

namespace velmora::session {

// The token of a clipboard hand-over ("IMPERSONATE:" + token) that may be taken: an impersonation
// token naming a merchant, not expired, and not the one taken last (remembered as its SHA-256 digest).
[[nodiscard]] std::optional<QString> acceptableHandOver(const QString& clipboardText);

struct SplashEnvironment {
    std::function<QString()> readClipboard;
    std::function<void()> clearClipboard;
    // The start screen is still the one shown (a sign-out may have replaced it).
    std::function<bool()> stillShown;
    // What a signed-out start opens in place of "/login" (the invitation the program was started with).
    std::optional<QString> signedOutRoute;
};

[[nodiscard]] QCoro::Task<void> runSplashStart(SplashEnvironment environment);

} // namespace velmora::session
