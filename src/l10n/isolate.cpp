#include "l10n/isolate.h"

namespace velmora::l10n {

QString isolate(const QString& text, Qt::LayoutDirection direction) {
    if (text.isEmpty()) return text;
    const QChar open = direction == Qt::LeftToRight   ? QChar(0x2066)
                       : direction == Qt::RightToLeft ? QChar(0x2067)
                                                      : QChar(0x2068);
    return open + text + QChar(0x2069);
}

QString withoutIsolates(QString text) {
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

} // namespace velmora::l10n
