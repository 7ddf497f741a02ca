#include "net/signalr/hub_protocol.h"

namespace velmora::net::signalr {

QByteArray frameMessage(const Json& message) {
    QByteArray out = QByteArray::fromStdString(message.dump());
    out.append(recordSeparator);
    return out;
}

QByteArray handshakeRequest() {
    return frameMessage(Json{{"protocol", "json"}, {"version", 1}});
}

std::optional<QByteArray> MessageBuffer::next() {
    for (;;) {
        const auto end = m_pending.indexOf(recordSeparator);
        if (end < 0) return std::nullopt;
        QByteArray piece = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (!piece.trimmed().isEmpty()) return piece;
    }
}

} // namespace velmora::net::signalr
