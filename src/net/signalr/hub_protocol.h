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

// A hub message longer than this ends the connection.
inline constexpr qsizetype kMaxMessageBytes = 16 * 1024 * 1024;

// Each byte that arrives is looked at once, however many pieces a message comes in.
class MessageBuffer {
public:
    void append(const QByteArray& bytes) { m_pending.append(bytes); }
    // The next complete message (without its separator), skipping empty pieces; nullopt until one is whole
    // and from the first message longer than kMaxMessageBytes on.
    [[nodiscard]] std::optional<QByteArray> next();
    // A message longer than kMaxMessageBytes arrived (or is arriving).
    [[nodiscard]] bool overflowed() const { return m_overflowed; }
    void clear();
    [[nodiscard]] bool isEmpty() const { return m_pending.size() == m_start; }

private:
    QByteArray m_pending;
    qsizetype m_start = 0;   // where the next message begins
    qsizetype m_scanned = 0; // bytes before this hold no separator after m_start
    bool m_overflowed = false;
};

} // namespace velmora::net::signalr
