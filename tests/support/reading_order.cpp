#include "support/reading_order.h"

#include "l10n/isolate.h"

#include <QFont>
#include <QGlyphRun>
#include <QRegularExpression>
#include <QTextLayout>

namespace velmora::test {

// A bidi mark or isolate, which the runs never cross: the text between an isolate and its end is a run
// of its own.
static bool isBidiControl(QChar c) {
    return l10n::withoutIsolates(QString(c)).isEmpty();
}

// The runs that read left to right, in the order they are tried: the first that matches at a place wins.
static const QRegularExpression& leftToRightRuns() {
    static const QRegularExpression runs(QStringLiteral(
        // A web address, an e-mail address.
        R"((?:https?://|www\.)[^\s\x{1}]*[^\s\x{1}.,;:!?)])"
        R"(|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"
        // A phone number with its plus.
        R"(|\+\d[\d \-]{4,}\d)"
        // A path, from its slash or its first word: "/products", "api/v1/messages/*".
        R"(|(?<![\w/.])(?:[A-Za-z][\w.-]*)?(?:/[\w.*-]+)+/?)"
        // A version with its build numbers.
        R"(|(?<![\w.])v?\d+(?:\.\d+){2,}(?:\s*\(\d+\))*)"
        // A number with its plus: "65+" (a range's ends read in the line's order, each end whole).
        R"(|(?<![\w.+])\d+\+(?![\w+]))"
        // A signed number or amount, whose sign would stand at its other end: "+7", "-2.500 OMR",
        // "+OMR 2.500". (An amount without a sign reads number, then currency, in either order.)
        R"(|(?<![\w.)])(?:[+\-−][A-Z]{3}\s?\d[\d.,]*|[+\-−]\d[\d.,]*(?:\s?[A-Z]{3}\b)?))"
        // A code: "ORD-1042", "SKU_12".
        R"(|[A-Za-z][A-Za-z0-9]*(?:[-_][A-Za-z0-9]+)+)"
        // A Latin sentence of more than one word with its closing stop.
        R"(|[A-Za-z][\w,'’&-]*(?: [\w,'’&-]+)+[.!?]+)"));
    return runs;
}

QStringList runsOutOfOrder(const QString& text, Qt::LayoutDirection direction) {
    QString searched = text;
    for (QChar& c : searched)
        if (isBidiControl(c)) c = QChar(1);
    QStringList wrong;
    QTextLayout layout(text, QFont());
    bool laidOut = false;
    QTextLine line;
    for (const QRegularExpressionMatch& match : leftToRightRuns().globalMatch(searched)) {
        if (!laidOut) {
            QTextOption option;
            option.setTextDirection(direction);
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            line = layout.createLine();
            layout.endLayout();
            laidOut = true;
        }
        // The left edge of each letter's glyph, from the first letter of the run to its last; letters
        // drawn as one glyph ("ff", "fi") share theirs.
        qreal previous = -1;
        for (qsizetype i = match.capturedStart(); i < match.capturedEnd(); ++i) {
            const QList<QGlyphRun> glyphs = line.glyphRuns(int(i), 1);
            if (glyphs.isEmpty() || glyphs.first().positions().isEmpty()) continue;
            const qreal x = glyphs.first().positions().first().x();
            if (x < previous) {
                wrong << match.captured(0);
                break;
            }
            previous = x;
        }
    }
    return wrong;
}

qreal drawnAt(const QString& text, qsizetype index, Qt::LayoutDirection direction) {
    if (index < 0 || index >= text.size()) return -1;
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> glyphs = line.glyphRuns(int(index), 1);
    return glyphs.isEmpty() ? -1 : glyphs.first().boundingRect().center().x();
}

} // namespace velmora::test
