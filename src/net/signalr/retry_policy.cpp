#include "net/signalr/retry_policy.h"

#include <array>

namespace velmora::net::signalr {

std::optional<int> ForeverRetryPolicy::nextRetryDelayInMilliseconds(const RetryContext& context) const {
    static constexpr std::array<int, 6> delays{0, 2000, 5000, 10000, 15000, 30000};
    const auto index = std::size_t(qMax(0, context.previousRetryCount));
    return index < delays.size() ? delays[index] : delays.back();
}

std::optional<int> DefaultRetryPolicy::nextRetryDelayInMilliseconds(const RetryContext& context) const {
    static constexpr std::array<int, 4> delays{0, 2000, 10000, 30000};
    const auto index = std::size_t(qMax(0, context.previousRetryCount));
    if (index >= delays.size()) return std::nullopt;
    return delays[index];
}

} // namespace velmora::net::signalr
