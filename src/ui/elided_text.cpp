#include "ui/elided_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace velmora {

namespace elided_text_parts {

// Each try asks for less room by what the last one overflowed, so a few tries at most.
template <typename Metrics, typename Width>
QString fitted(const Metrics& metrics, const QString& text, Qt::TextElideMode mode, Width width) {
    Width room = width;
    QString shown = metrics.elidedText(text, mode, room);
    while (shown != text && room > 0) {
        const Width over = metrics.horizontalAdvance(shown) - width;
        if (over <= 0) break;
        room -= over;
        shown = metrics.elidedText(text, mode, room);
    }
    return shown;
}

} // namespace elided_text_parts

using elided_text_parts::fitted;

QString elidedToFit(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width) {
    return fitted(metrics, text, mode, width);
}

QString elidedToFit(const QFontMetricsF& metrics, const QString& text, Qt::TextElideMode mode, qreal width) {
    return fitted(metrics, text, mode, width);
}

} // namespace velmora
