// Colour texts from the server: the lenient reader refuses everything but "#"? and six or eight
// hexadecimal digits and reads those exactly; the strict one fails only as it says; the writer's text
// reads back; darkening any colour keeps its alpha.

#include "fuzz_target.h"

#include "core/color.h"

#include <stdexcept>

using namespace velmora;

namespace {

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// By hand: "#"? then six (opaque) or eight hexadecimal digits, red, green, blue and alpha last.
std::optional<Argb> expectedColour(const QString& text) {
    const QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    quint32 rgba = 0;
    for (QChar c : digits) {
        const int v = hexValue(c);
        if (v < 0) return std::nullopt;
        rgba = rgba << 4 | quint32(v);
    }
    if (digits.size() == 6) rgba = rgba << 8 | 0xFF;
    return (rgba >> 8) | (rgba << 24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Argb> lenient = HexColor::fromHexNullable(text);
    FUZZ_CHECK(lenient == expectedColour(text));
    try {
        const Argb strict = HexColor::fromHex(text);
        if (lenient) FUZZ_CHECK(strict == *lenient);
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(!lenient);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!lenient);
    }
    if (size >= 4) {
        Argb colour = 0;
        for (int i = 0; i < 4; ++i)
            colour = colour << 8 | data[i];
        FUZZ_CHECK(HexColor::fromHexNullable(HexColor::toHex(colour)) == colour);
        const double amount = size > 4 ? data[4] / 255.0 : 0.5;
        FUZZ_CHECK(alphaOf(darken(colour, amount)) == alphaOf(colour));
        (void)fromHsl(toHsl(colour));
    }
    return 0;
}
