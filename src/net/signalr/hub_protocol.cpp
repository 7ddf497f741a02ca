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
    while (!m_overflowed) {
        const qsizetype end = m_pending.indexOf(recordSeparator, m_scanned);
        if (end < 0) {
            m_scanned = m_pending.size();
            m_overflowed = m_pending.size() - m_start > kMaxMessageBytes;
            // What is consumed goes once nothing whole is left, so the rest moves once per arrival at most.
            m_pending.remove(0, m_start);
            m_scanned -= m_start;
            m_start = 0;
            return std::nullopt;
        }
        if (end - m_start > kMaxMessageBytes) {
            m_overflowed = true;
            break;
        }
        QByteArray piece = m_pending.mid(m_start, end - m_start);
        m_start = m_scanned = end + 1;
        if (!piece.trimmed().isEmpty()) return piece;
    }
    return std::nullopt;
}

void MessageBuffer::clear() {
    m_pending.clear();
    m_start = m_scanned = 0;
    m_overflowed = false;
}

} // namespace velmora::net::signalr
