#include "features/inbox/stage_widgets.h"

#include "features/inbox/inbox_look.h"
#include "ui/app_theme.h"

#include <QLayout>
#include <QPainter>

namespace velmora::inbox {

StageRowButton::StageRowButton(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // As tall as its texts are at its width: a line that wraps on a narrow window makes the row taller. A
    // button's own policy keeps the height of its hint, taken at another width, and the wrapped line was
    // cut at the row's edge.
    QSizePolicy rowPolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    rowPolicy.setHeightForWidth(true);
    setSizePolicy(rowPolicy);
}

QSize StageRowButton::sizeHint() const {
    return layout() ? layout()->sizeHint() : QSize();
}

QSize StageRowButton::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QSize();
}

void StageRowButton::paintEvent(QPaintEvent*) {
    if (!isEnabled() || !(underMouse() || hasFocus())) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hasFocus() ? QPen(AppTheme::palette().color1, 1) : Qt::NoPen);
    p.setBrush(look::stageRowHover);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::stageRowRadius,
                      look::stageRowRadius);
}

} // namespace velmora::inbox
