#include "ui/fit_text_label.h"

#include "ui/fonts.h"
#include "ui/look.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

QSize FitTextLabel::sizeHint() const {
    qreal natural = 0;
    QFont font = m_font;
    const int lines = linesAt(font, 1 << 20, &natural);
    const QFontMetricsF metrics(font);
    const int shown = m_maxLines == 0 ? lines : std::min(lines, m_maxLines);
    return {static_cast<int>(std::ceil(natural)) + 1,
            static_cast<int>(std::ceil(metrics.lineSpacing() * shown))};
}

QSize FitTextLabel::minimumSizeHint() const {
    QFont font = m_font;
    setFontSize(font, std::min(fontSize(m_font), m_minimumSize));
    return {0, static_cast<int>(std::ceil(QFontMetricsF(font).height()))};
}

int FitTextLabel::heightForWidth(int width) const {
    const Fit fit = fitAt(width);
    const int shown = m_maxLines == 0 ? fit.lines : std::min(fit.lines, m_maxLines);
    return static_cast<int>(std::ceil(QFontMetricsF(fit.font).lineSpacing() * shown));
}

void FitTextLabel::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty()) return;
    const Fit fit = fitAt(width());
    const bool singleLine = m_maxLines == 1;
    const QString shownText = layoutText(m_text);
    QTextLayout layout(shownText, fit.font);
    layout.setTextOption(wrapOption(singleLine, layoutDirection()));
    const QFontMetricsF metrics(fit.font);

    struct Shown {
        int start;
        int length;
        qreal width;
    };
    QList<Shown> shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(singleLine ? 1e6 : width());
        shown.append({line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    layout.endLayout();
    const bool cut = m_maxLines > 0 && shown.size() > m_maxLines;
    if (cut) shown.resize(m_maxLines);

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fit.font);
    painter.setPen(m_color);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal total = lineHeight * shown.size();
    qreal y = 0;
    const Qt::Alignment vertical = m_alignment & Qt::AlignVertical_Mask;
    if (vertical & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (vertical & Qt::AlignBottom)
        y = height() - total;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), m_alignment & Qt::AlignHorizontal_Mask);
    for (int i = 0; i < shown.size(); ++i) {
        QString part =
            shownText.mid(shown[i].start, i == shown.size() - 1 && (cut || !fit.fits) ? -1 : shown[i].length);
        if (part.endsWith(QChar::LineSeparator)) part.chop(1);
        const bool last = i == shown.size() - 1;
        if (last && (cut || !fit.fits)) part = metrics.elidedText(part.simplified(), Qt::ElideRight, width());
        const QRectF lineRect(0, y + i * lineHeight, width(), lineHeight);
        painter.drawText(lineRect, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                         part);
    }
}

} // namespace velmora
