#include "ui/elided_label.h"
#include "l10n/isolate.h"
#include "ui/elided_text.h"

#include <QPainter>
#include <QStyle>

namespace velmora {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Its room is what its row leaves it: the whole text's width widens nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    // Read in its own direction, as a label reads its text, so that an Arabic text on an English page ends
    // with its "…" after the last word shown; it stands on the label's side all the same.
    const QString shown = l10n::isolate(elidedToFit(fontMetrics(), text(), Qt::ElideRight, room.width()),
                                        Qt::LayoutDirectionAuto);
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}

} // namespace velmora
