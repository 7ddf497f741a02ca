#include "core/gs1_barcode.h"

#include <QStringView>

namespace velmora {
namespace gs1_barcode_detail {

// Scanners transmit the GS1 function character FNC1 between element strings as the group separator.
constexpr char16_t kGroupSeparator = 0x1D;

// The symbology identifiers of the five GS1 symbols: GS1-128, DataBar, DataMatrix, QR Code, DotCode.
constexpr std::u16string_view kGs1Symbologies[] = {u"]C1", u"]e0", u"]d2", u"]Q3", u"]J1"};

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

// Unicode white space and the byte-order mark; the group separator is neither and survives.
bool isTrimmed(QChar c) {
    return c.isSpace() || c == QChar(0xFEFF);
}

QString trimmed(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Fourteen digits whose last is the GS1 check digit of the first thirteen.
bool isGtin(QStringView text) {
    if (text.size() != 14 || !allDigits(text)) return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += (text[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    return text[13].unicode() - u'0' == (10 - sum % 10) % 10;
}

// A 14-digit GTIN as it is printed under the bars.
QString printed(QStringView gtin) {
    if (gtin.startsWith(u"000000")) return gtin.right(8).toString();
    if (gtin.startsWith(u"00")) return gtin.right(12).toString();
    if (gtin.startsWith(u"0")) return gtin.right(13).toString();
    return gtin.toString();
}

bool digitsAt(QStringView text, qsizetype from, qsizetype count) {
    return from + count <= text.size() && allDigits(text.mid(from, count));
}

// An element string that may follow a leading AI 01: 11–17 with six digits, 10, 21, 22, 30, 37, 31–36 with
// eight more digits, 240, 241 or 7003.
bool startsWithAiAfterGtin(QStringView rest) {
    if (rest.size() >= 2 && rest[0] == u'1' && rest[1] >= u'1' && rest[1] <= u'7' && digitsAt(rest, 2, 6))
        return true;
    for (const char16_t* two : {u"10", u"21", u"22", u"30", u"37"})
        if (rest.startsWith(QStringView(two))) return true;
    if (rest.size() >= 2 && rest[0] == u'3' && rest[1] >= u'1' && rest[1] <= u'6' && digitsAt(rest, 2, 8))
        return true;
    return rest.startsWith(u"240") || rest.startsWith(u"241") || rest.startsWith(u"7003");
}

// The number of data characters of an AI of predefined length, by its first two characters.
std::optional<qsizetype> predefinedLength(QStringView ai) {
    struct Entry {
        std::u16string_view ai;
        qsizetype length;
    };
    static constexpr Entry kTable[] = {{u"00", 18}, {u"01", 14}, {u"02", 14}, {u"11", 6}, {u"12", 6},
                                       {u"13", 6},  {u"15", 6},  {u"16", 6},  {u"17", 6}, {u"20", 2}};
    for (const Entry& entry : kTable)
        if (ai == QStringView(entry.ai)) return entry.length;
    return std::nullopt;
}

// Walks a sequence of element strings to the first AI 01 or 02 whose value is a GTIN.
std::optional<QString> walkToGtin(QStringView s) {
    qsizetype p = 0;
    while (p + 2 <= s.size()) {
        if (s[p] == QChar(kGroupSeparator)) {
            ++p;
            continue;
        }
        const QStringView ai = s.mid(p, 2);
        if (const auto length = predefinedLength(ai)) {
            const qsizetype end = p + 2 + *length;
            if (end > s.size()) return std::nullopt;
            const QStringView value = s.mid(p + 2, *length);
            if ((ai == u"01" || ai == u"02") && isGtin(value)) return printed(value);
            p = end;
        } else if (ai[0] == u'3' && ai[1] >= u'1' && ai[1] <= u'6') {
            p += 10; // a four-digit AI with six data digits
        } else if (ai == u"41") {
            p += 16; // a three-digit AI with thirteen data digits
        } else {
            const qsizetype separator = s.indexOf(QChar(kGroupSeparator), p);
            if (separator < 0) return std::nullopt;
            p = separator + 1;
        }
    }
    return std::nullopt;
}

// The first "(01)" or "(02)" followed by fourteen digits, anywhere in the text.
std::optional<QStringView> bracketedGtin(QStringView t) {
    for (qsizetype i = 0; i + 4 + 14 <= t.size(); ++i) {
        if (t[i] == u'(' && t[i + 1] == u'0' && (t[i + 2] == u'1' || t[i + 2] == u'2') && t[i + 3] == u')' &&
            digitsAt(t, i + 4, 14))
            return t.mid(i + 4, 14);
    }
    return std::nullopt;
}

} // namespace gs1_barcode_detail

std::optional<QString> gs1Gtin(const QString& text, Gs1Options options) {
    using namespace gs1_barcode_detail;
    const QString whole = trimmed(text);
    QStringView t(whole);
    bool elementStrings = false;
    if (t.size() >= 3 && t[0] == u']' && isAsciiLetter(t[1]) && isDigit(t[2])) {
        // A symbol of another kind is not read as GS1.
        bool gs1 = false;
        for (const std::u16string_view id : kGs1Symbologies)
            gs1 = gs1 || t.first(3) == QStringView(id);
        if (!gs1) return std::nullopt;
        t = t.mid(3);
        elementStrings = true;
    }
    if (const auto gtin = bracketedGtin(t))
        return isGtin(*gtin) ? std::optional(printed(*gtin)) : std::nullopt;
    if (t.startsWith(QChar(kGroupSeparator))) {
        t = t.mid(1);
        elementStrings = true;
    }
    if (elementStrings) return walkToGtin(t);
    if (!t.startsWith(u"01") || !digitsAt(t, 2, 14)) return std::nullopt;
    const QStringView gtin = t.mid(2, 14);
    if (!isGtin(gtin)) return std::nullopt;
    // Only a DataMatrix may carry "01" and a GTIN alone; elsewhere the rest must be another element string.
    if (!options.dataMatrix) {
        const QStringView rest = t.mid(16);
        if (!rest.startsWith(QChar(kGroupSeparator)) && !startsWithAiAfterGtin(rest)) return std::nullopt;
    }
    return printed(gtin);
}

std::optional<QString> _productKey(const QString& code) {
    using namespace gs1_barcode_detail;
    const QString t = trimmed(code);
    const bool plainValid =
        t.size() >= 8 && t.size() <= 14 && allDigits(t) && isGtin(QString(14 - t.size(), u'0') + t);
    std::optional<QString> key = gs1Gtin(t);
    if (!key) {
        if (!plainValid) return std::nullopt;
        key = t;
    }
    qsizetype zeros = 0;
    while (zeros < key->size() && (*key)[zeros] == u'0')
        ++zeros;
    return key->mid(zeros);
}

bool sameProductBarcode(const std::optional<QString>& stored, const QString& scanned) {
    if (!stored || gs1_barcode_detail::trimmed(*stored).isEmpty()) return false;
    if (*stored == scanned) return true;
    const std::optional<QString> key = _productKey(*stored);
    return key && key == _productKey(scanned);
}

} // namespace velmora
