#pragma once

// The framing of the JSON hub protocol: every message is one JSON object followed by the record
// separator 0x1E. A WebSocket message may carry several hub messages, and one hub message may span
// WebSocket messages, so what arrives is buffered and split on the separator.

#include "core/json.h"

#include <QByteArray>

#include <optional>

namespace velmora::net::signalr {

inline constexpr char recordSeparator = '\x1e';

// Message types of the protocol.
enum class MessageType : int {
    Invocation = 1,
    StreamItem = 2,
    Completion = 3,
    StreamInvocation = 4,
    CancelInvocation = 5,
    Ping = 6,
    Close = 7,
};

// One message as it goes on the wire: compact JSON and the separator.
[[nodiscard]] QByteArray frameMessage(const Json& message);

// The first message of every connection, from the client.
[[nodiscard]] QByteArray handshakeRequest();

class MessageBuffer {
public:
    void append(const QByteArray& bytes) { m_pending.append(bytes); }
    // The next complete message (without its separator), skipping empty pieces; nullopt until one is whole.
    [[nodiscard]] std::optional<QByteArray> next();
    void clear() { m_pending.clear(); }
    [[nodiscard]] bool isEmpty() const { return m_pending.isEmpty(); }

private:
    QByteArray m_pending;
};

} // namespace velmora::net::signalr
