#include "ui/fit_text_label.h"

#include "core/text_direction.h"
#include "ui/elided_text.h"
#include "ui/fonts.h"
#include "ui/look.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace velmora {
namespace {

// QTextLayout breaks lines only at U+2028; message texts use "\n".
QString layoutText(const QString& text) {
    QString result = text;
    result.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return result;
}

QTextOption wrapOption(bool singleLine, Qt::LayoutDirection direction) {
    QTextOption option;
    option.setWrapMode(singleLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    return option;
}

} // namespace

FitTextLabel::FitTextLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(look::interfaceFont()) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TranslucentBackground);
}

void FitTextLabel::changed() {
    updateGeometry();
    update();
}

void FitTextLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    changed();
}

void FitTextLabel::setFont(const QFont& font) {
    m_font = font;
    QWidget::setFont(font);
    changed();
}

void FitTextLabel::setMinimumFontSize(qreal size) {
    m_minimumSize = size;
    changed();
}

void FitTextLabel::setMaxLines(int lines) {
    m_maxLines = std::max(0, lines);
    changed();
}

void FitTextLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void FitTextLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

void FitTextLabel::setTextShadow(const QColor& color, QPointF offset, qreal blurRadius) {
    auto* effect = new QGraphicsDropShadowEffect(this);
    effect->setColor(color);
    effect->setOffset(offset);
    effect->setBlurRadius(blurRadius);
    setGraphicsEffect(effect);
}

int FitTextLabel::linesAt(const QFont& font, int width, qreal* naturalWidth) const {
    const bool singleLine = m_maxLines == 1;
    QTextLayout layout(layoutText(m_text), font);
    layout.setTextOption(wrapOption(singleLine, layoutDirection()));
    layout.beginLayout();
    int lines = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(singleLine ? 1e6 : std::max(1, width));
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    if (naturalWidth) *naturalWidth = widest;
    return std::max(1, lines);
}

QFont fitFont(const QFont& font, const QString& text, qreal width, qreal minimumSize) {
    QFont fitted = font;
    for (qreal size = fontSize(font); size > minimumSize; size -= look::fitFontStep) {
        const QFontMetricsF metrics(fitted);
        if (std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()) <= width)
            return fitted;
        setFontSize(fitted, std::max(minimumSize, size - look::fitFontStep));
    }
    return fitted;
}

FitTextLabel::Fit FitTextLabel::fitAt(int width) const {
    const qreal largest = fontSize(m_font);
    const qreal smallest = std::min(largest, m_minimumSize);
    QFont font = m_font;
    for (qreal size = largest;; size -= 1) {
        if (size < smallest) size = smallest;
        setFontSize(font, size);
        qreal natural = 0;
        const int lines = linesAt(font, width, &natural);
        const bool fits = (m_maxLines == 0 || lines <= m_maxLines) && natural <= width + 0.01;
        if (fits || size <= smallest) return {font, lines, fits};
    }
}

QFont FitTextLabel::fittedFont(int width) const {
    return fitAt(width < 0 ? this->width() : width).font;
}

bool FitTextLabel::isElided(int width) const {
    return !fitAt(width < 0 ? this->width() : width).fits;
}

int FitTextLabel::smallestWidth() const {
    QFont font = m_font;
    setFontSize(font, std::min(fontSize(m_font), m_minimumSize));
    qreal natural = 0;
    (void)linesAt(font, 1 << 20, &natural);
    return static_cast<int>(std::ceil(natural));
}

QSize FitTextLabel::sizeHint() const {
    qreal natural = 0;
    const int lines = linesAt(m_font, 1 << 20, &natural);
    const int shown = m_maxLines == 0 ? lines : std::min(lines, m_maxLines);
    return {static_cast<int>(std::ceil(natural)) + 1,
            static_cast<int>(std::ceil(textHeight(m_font, 1 << 20, shown)))};
}

QSize FitTextLabel::minimumSizeHint() const {
    QFont font = m_font;
    setFontSize(font, std::min(fontSize(m_font), m_minimumSize));
    return {0, static_cast<int>(std::ceil(textHeight(font, 1 << 20, 1)))};
}

int FitTextLabel::heightForWidth(int width) const {
    const Fit fit = fitAt(width);
    const int shown = m_maxLines == 0 ? fit.lines : std::min(fit.lines, m_maxLines);
    return static_cast<int>(std::ceil(textHeight(fit.font, width, shown)));
}

FitTextLabel::LineBox FitTextLabel::boxOf(const QTextLine& line) {
    // A face that takes over for some letters (or a script of the same face drawn below its Latin
    // metrics) may reach beyond the line's own ascent and descent: the line keeps room for its ink.
    qreal above = line.ascent();
    qreal below = line.descent();
    const qreal baseline = line.y() + line.ascent();
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        above = std::max(above, font.ascent());
        below = std::max(below, font.descent());
        // The ink of each glyph; a run's own bounding rectangle is only the face's ascent and descent.
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF ink = font.boundingRect(glyphs[i]).translated(positions[i]);
            if (ink.isEmpty()) continue;
            above = std::max(above, baseline - ink.top());
            below = std::max(below, ink.bottom() - baseline);
        }
    }
    return {above, below, std::max(line.height(), above + below)};
}

qreal FitTextLabel::textHeight(const QFont& font, int width, int lines) const {
    const bool singleLine = m_maxLines == 1;
    QTextLayout layout(layoutText(m_text), font);
    layout.setTextOption(wrapOption(singleLine, layoutDirection()));
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(singleLine ? 1e6 : std::max(1, width));
    layout.endLayout();
    qreal total = 0;
    for (int i = 0; i < layout.lineCount() && i < std::max(1, lines); ++i)
        total += boxOf(layout.lineAt(i)).height;
    if (layout.lineCount() == 0) total = QFontMetricsF(font).lineSpacing();
    return total;
}

void FitTextLabel::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty()) return;
    const Fit fit = fitAt(width());
    const bool singleLine = m_maxLines == 1;
    const QString shownText = layoutText(m_text);
    QTextLayout layout(shownText, fit.font);
    layout.setTextOption(wrapOption(singleLine, layoutDirection()));
    const QFontMetricsF metrics(fit.font);

    QList<QString> parts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(singleLine ? 1e6 : width());
        parts.append(shownText.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    const bool cut = m_maxLines > 0 && parts.size() > m_maxLines;
    if (cut) {
        // The last shown line takes the rest of the text, to be cut with an ellipsis.
        const int kept = m_maxLines - 1;
        QString rest;
        for (int i = kept; i < parts.size(); ++i)
            rest += parts[i];
        parts.resize(kept);
        parts.append(rest);
    }
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].endsWith(QChar::LineSeparator)) parts[i].chop(1);
        // The space a line broke at hangs past the room in the wrapping; laid out again on its own, at the
        // end of a line aligned to the right it would push the line's first letter out of the room.
        while (!parts[i].isEmpty() && parts[i].back().isSpace())
            parts[i].chop(1);
        if (i == parts.size() - 1 && (cut || !fit.fits))
            parts[i] = elidedToFit(metrics, parts[i].simplified(), Qt::ElideRight, width());
    }

    // Each shown line is laid out on its own, at the label's alignment but in the direction of its own
    // first strong letter: a web address or an e-mail in an Arabic label reads left to right (its
    // ellipsis at its end), an Arabic server text in an English one right to left.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), m_alignment & Qt::AlignHorizontal_Mask));
    std::vector<std::unique_ptr<QTextLayout>> lines;
    std::vector<LineBox> boxes;
    qreal total = 0;
    for (const QString& part : parts) {
        auto& shown = lines.emplace_back(std::make_unique<QTextLayout>(part, fit.font));
        option.setTextDirection(directionOfText(part).value_or(layoutDirection()));
        shown->setTextOption(option);
        shown->beginLayout();
        QTextLine line = shown->createLine();
        if (line.isValid()) line.setLineWidth(width());
        shown->endLayout();
        boxes.push_back(line.isValid() ? boxOf(line) : LineBox{0, 0, metrics.lineSpacing()});
        total += boxes.back().height;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    qreal y = 0;
    const Qt::Alignment vertical = m_alignment & Qt::AlignVertical_Mask;
    if (vertical & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (vertical & Qt::AlignBottom)
        y = height() - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->lineCount() == 0) continue;
        const QTextLine line = lines[i]->lineAt(0);
        const LineBox& box = boxes[i];
        // The line's baseline goes below the room its ink needs above it.
        const qreal baseline = y + (box.height - box.above - box.below) / 2 + box.above;
        lines[i]->draw(&painter, QPointF(0, baseline - line.ascent() - line.y()));
        y += box.height;
    }
}

} // namespace velmora

#include "moc_fit_text_label.cpp"
