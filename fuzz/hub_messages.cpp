// What a hub's WebSocket delivers: the same bytes in one frame or in pieces split into the same
// messages, each of which parses (or is refused) without harm, and a message's parts read the way the
// connection reads them.

#include "fuzz_target.h"

#include "core/json_convert.h"
#include "net/signalr/hub_protocol.h"

#include <vector>

using velmora::net::signalr::MessageBuffer;

namespace {

std::vector<QByteArray> drain(MessageBuffer& buffer) {
    std::vector<QByteArray> out;
    while (auto piece = buffer.next())
        out.push_back(*piece);
    return out;
}

void read(const QByteArray& piece) {
    const Json message = velmora::parseJson(piece);
    if (!message.is_object()) return;
    const auto type = message.find("type");
    if (type != message.end() && type->is_number_integer()) (void)type->get<int>();
    const auto target = message.find("target");
    if (target != message.end() && target->is_string()) (void)velmora::toQString(target->get<std::string>());
    const auto arguments = message.find("arguments");
    if (arguments != message.end() && arguments->is_array())
        for (const Json& argument : *arguments)
            (void)velmora::textForm(argument);
    // What goes back out frames again into exactly this message.
    MessageBuffer again;
    again.append(velmora::net::signalr::frameMessage(message));
    const auto messages = drain(again);
    FUZZ_CHECK(messages.size() == 1 && velmora::parseJson(messages[0]) == message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    unsigned seed = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    MessageBuffer whole;
    whole.append(bytes);
    const auto expected = drain(whole);

    MessageBuffer pieces;
    std::vector<QByteArray> got;
    for (qsizetype at = 0; at < bytes.size();) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype length = 1 + qsizetype((seed >> 16) % 32);
        pieces.append(bytes.mid(at, length));
        for (QByteArray& message : drain(pieces))
            got.push_back(std::move(message));
        at += length;
    }
    FUZZ_CHECK(got == expected);
    for (const QByteArray& message : expected) {
        FUZZ_CHECK(!message.contains(velmora::net::signalr::recordSeparator));
        read(message);
    }
    return 0;
}
