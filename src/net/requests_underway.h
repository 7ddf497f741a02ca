#pragma once

// The requests of the current request layer on their way: sent, or waiting for their token or for a
// repeat. A manager that is replaced drops them unfinished (their coroutines are never resumed against it,
// nor freed), so a test lets its requests end before it ends.

namespace velmora::net {

[[nodiscard]] int requestsUnderway();

} // namespace velmora::net
