#pragma once

// A text shortened with "…" so that it fits its room. Qt's own elided text may be a few pixels wider than
// the room in a joined script such as Arabic, for it keeps the joined form of the last letter before the
// "…"; drawn into a rect it overflows, such a text is clipped at the rect's edge and loses its first
// letter. Every elided text in the dashboard goes through here.

#include <QString>
#include <QtGlobal>

class QFontMetrics;
class QFontMetricsF;

namespace velmora {

[[nodiscard]] QString elidedToFit(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode,
                                  int width);
[[nodiscard]] QString elidedToFit(const QFontMetricsF& metrics, const QString& text, Qt::TextElideMode mode,
                                  qreal width);

} // namespace velmora
