#pragma once

// A raw HTTP client for the support bridge: the tests need to send what a browser page or a stray
// program would (any Host, an Origin, an oversized body), which a real client library would not.

#include "core/json.h"
#include "hub/hub_waits.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace velmora::test {

class BridgeCall {
public:
    BridgeCall(quint16 port, const QByteArray& request)
        : m_socket(std::make_unique<QTcpSocket>()) {
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead,
                         [this] { m_received += m_socket->readAll(); });
        QObject::connect(m_socket.get(), &QTcpSocket::disconnected, [this] { m_closed = true; });
        QObject::connect(m_socket.get(), &QTcpSocket::errorOccurred, [this] { m_closed = true; });
        m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        m_socket->write(request);
    }
    // Waits until the bridge closed the connection.
    bool finish() {
        return waitUntilHolds([this] { return m_closed; });
    }
    [[nodiscard]] bool answered() const { return m_received.startsWith("HTTP/1.1 "); }
    [[nodiscard]] int status() const { return m_received.mid(9, 3).toInt(); }
    [[nodiscard]] QByteArray head() const { return m_received.left(m_received.indexOf("\r\n\r\n")); }
    [[nodiscard]] Json json() const { return parseJson(m_received.mid(m_received.indexOf("\r\n\r\n") + 4)); }
    [[nodiscard]] const QByteArray& received() const { return m_received; }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_received;
    bool m_closed = false;
};

// A request with the tool's header and the loopback Host unless the headers say otherwise.
inline QByteArray bridgeRequest(const QByteArray& method, const QByteArray& target, quint16 port,
                                const QByteArray& body = {},
                                const QByteArray& headers = "x-velmora-bridge: 1\r\n",
                                std::optional<QByteArray> host = std::nullopt) {
    QByteArray out = method + ' ' + target + " HTTP/1.1\r\n";
    out += "Host: " + host.value_or("127.0.0.1:" + QByteArray::number(port)) + "\r\n";
    out += headers;
    if (!body.isEmpty() || method == "POST")
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "\r\n" + body;
    return out;
}

} // namespace velmora::test
