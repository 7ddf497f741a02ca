#include "models/store/token_entity.h"

namespace velmora {

VELMORA_RECORD_IMPL(TokenEntity,
    secretField("tokenString", &TokenEntity::tokenString),
    field("expireDate", &TokenEntity::expireDate))

} // namespace velmora
