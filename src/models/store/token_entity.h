#pragma once

#include "core/record.h"

namespace velmora {

// A bearer token as the sign-in, sign-up, service activation and application-token calls return it.
// The expiry stays the text the server sent; the token store keeps both texts as they come.
struct TokenEntity {
    std::optional<QString> tokenString;
    std::optional<QString> expireDate;
    VELMORA_RECORD(TokenEntity)
};

} // namespace velmora
