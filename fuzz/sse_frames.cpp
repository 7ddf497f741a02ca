// An event stream's text as it arrives: the same text read whole and read in pieces gives the same
// objects and leaves the same incomplete frame. (A "\r" that ends one piece and the "\n" that starts
// the next stay apart by design, so no cut falls between the two.)

#include "fuzz_target.h"

#include "net/sse.h"

using velmora::net::SSEFrameParser;

namespace {

std::string texts(const QList<Json>& objects) {
    std::string out;
    for (const Json& object : objects)
        out += object.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte seeds where the text is cut.
    unsigned seed = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    SSEFrameParser whole;
    const std::string expected = texts(whole.feed(text));

    SSEFrameParser pieces;
    QList<Json> got;
    qsizetype at = 0;
    while (at < text.size()) {
        seed = seed * 1103515245u + 12345u;
        qsizetype length = 1 + qsizetype((seed >> 16) % 64);
        if (at + length < text.size() && text[at + length - 1] == u'\r' && text[at + length] == u'\n')
            ++length;
        got += pieces.feed(text.mid(at, length));
        at += length;
    }
    FUZZ_CHECK(texts(got) == expected);
    FUZZ_CHECK(pieces.buffered() == whole.buffered());
    return 0;
}
