#pragma once

// Reconnect policies of the hub connections. A policy answers, before each reconnect attempt, how long
// to wait, or that the connection should give up. It acts only on a connection that was up once; a
// failed first start is the caller's business.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::net::signalr {

struct RetryContext {
    int previousRetryCount = 0;     // reconnect attempts made since the connection was lost
    qint64 elapsedMilliseconds = 0; // since the connection was lost
    QString retryReason;            // why the connection was lost, or why the last attempt failed
};

class RetryPolicy {
public:
    virtual ~RetryPolicy() = default;
    // Milliseconds to wait before the next attempt; nullopt gives up.
    [[nodiscard]] virtual std::optional<int>
    nextRetryDelayInMilliseconds(const RetryContext& context) const = 0;
};

// Never gives up: 0, 2, 5, 10 and 15 s before the first five attempts, then 30 s before every later one.
class ForeverRetryPolicy final : public RetryPolicy {
public:
    [[nodiscard]] std::optional<int> nextRetryDelayInMilliseconds(const RetryContext& context) const override;
};

// The hub client's standard automatic reconnect: 0, 2, 10 and 30 s, then it gives up.
class DefaultRetryPolicy final : public RetryPolicy {
public:
    [[nodiscard]] std::optional<int> nextRetryDelayInMilliseconds(const RetryContext& context) const override;
};

} // namespace velmora::net::signalr
