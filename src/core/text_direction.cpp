#include "core/text_direction.h"

namespace velmora {
namespace {

bool inRange(char16_t c, char16_t low, char16_t high) {
    return c >= low && c <= high;
}

// The Arabic-Indic digits (U+0660-0669, U+06F0-06F9) are left out of the letter ranges on purpose: a
// number alone reads left to right.
bool isRtlLetter(char16_t c) {
    return inRange(c, 0x0590, 0x05FF) || inRange(c, 0x0600, 0x065F) || inRange(c, 0x066A, 0x06EF) ||
           inRange(c, 0x06FA, 0x08FF) || inRange(c, 0xFB1D, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF);
}

// Latin-1 Supplement from U+00C0 counts whole, so the multiplication sign U+00D7 is "strong" too.
bool isStrongLetter(char16_t c) {
    return inRange(c, u'A', u'Z') || inRange(c, u'a', u'z') || inRange(c, 0x00C0, 0x024F) ||
           inRange(c, 0x0370, 0x03FF) || inRange(c, 0x0400, 0x04FF) || isRtlLetter(c);
}

bool isDigit(char16_t c) {
    return inRange(c, u'0', u'9') || inRange(c, 0x0660, 0x0669) || inRange(c, 0x06F0, 0x06F9);
}

} // namespace

std::optional<Qt::LayoutDirection> directionOfText(const QString& text) {
    bool hasDigit = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        // A direction mark in front of the text (an Arabic line that starts with a Latin word) decides, as
        // it does for the text layout itself.
        if (c == 0x200F || c == 0x061C) return Qt::RightToLeft;
        if (c == 0x200E) return Qt::LeftToRight;
        if (isStrongLetter(c)) return isRtlLetter(c) ? Qt::RightToLeft : Qt::LeftToRight;
        hasDigit = hasDigit || isDigit(c);
    }
    if (hasDigit) return Qt::LeftToRight;
    return std::nullopt;
}

} // namespace velmora
