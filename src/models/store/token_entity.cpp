#include "models/store/token_entity.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(TokenEntity, secret(tokenString), expireDate)

} // namespace velmora
