#pragma once

// The display name of a member: "First Last", or the one that is there; empty without either.

#include <QString>

#include <optional>

namespace velmora {

[[nodiscard]] QString userDisplayName(const std::optional<QString>& firstName,
                                      const std::optional<QString>& lastName);
template <class User> [[nodiscard]] QString userDisplayName(const std::optional<User>& user) {
    return user ? userDisplayName(user->firstName, user->lastName) : QString();
}

} // namespace velmora
