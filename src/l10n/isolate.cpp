#include "l10n/isolate.h"

#include "l10n/inline_text.h"

#include <algorithm>
#include <optional>

namespace velmora::l10n {

QString isolate(const QString& text, Qt::LayoutDirection direction) {
    if (text.isEmpty()) return text;
    const QChar open = direction == Qt::LeftToRight   ? QChar(0x2066)
                       : direction == Qt::RightToLeft ? QChar(0x2067)
                                                      : QChar(0x2068);
    return open + text + QChar(0x2069);
}

QString range(const QString& from, const QString& to) {
    return isolate(from, Qt::LeftToRight) + QStringLiteral(" – ") + isolate(to, Qt::LeftToRight);
}

QString address(const QString& text) {
    if (text.isEmpty()) return text;
    static const QString separators = QStringLiteral("/\\-._?=&#:+~");
    QString held;
    held.reserve(text.size() * 2);
    for (const QChar c : text) {
        held += c;
        if (separators.contains(c)) held += QChar(0x200E);
    }
    return isolate(held, Qt::LeftToRight);
}

QString pageLine(const QString& text) {
    if (!arabicInterface()) return text;
    // The first strong letter outside isolates, and whether an Arabic one follows: a text all in Latin
    // letters (a name, an English sentence) keeps its own order, its full stop included.
    int depth = 0;
    std::optional<bool> latinFirst;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++depth;
            break;
        case QChar::DirPDI:
            depth = std::max(0, depth - 1);
            break;
        case QChar::DirL:
            if (depth == 0 && !latinFirst) latinFirst = true;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            if (depth == 0) return latinFirst ? QChar(0x200F) + text : text;
            break;
        default:
            break;
        }
    }
    return text;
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
