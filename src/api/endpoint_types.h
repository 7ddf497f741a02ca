#pragma once

// What every part of the endpoint catalogue declares its methods with.

#include "net/api_response.h"
#include "net/is_success_entity.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace velmora::api {

using net::APIResponse;
using net::IsSuccessEntity;

} // namespace velmora::api
