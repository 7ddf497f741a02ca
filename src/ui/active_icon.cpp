#include "ui/active_icon.h"

#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"
#include "ui/window_watch.h"

#include <QPainter>
#include <QtMath>

namespace velmora {

ActiveIcon::ActiveIcon(bool active, qreal size, QWidget* parent)
    : QWidget(parent)
    , m_active(active)
    , m_size(size) {
    onWindowResized(this, [this] {
        setFixedSize(sizeHint());
        update();
    });
    setFixedSize(sizeHint());
}

qreal ActiveIcon::shownSize() const {
    return isLandscape(this) ? m_size : m_size * look::activeIconPortraitScale;
}

QSize ActiveIcon::sizeHint() const {
    const int side = qCeil(shownSize());
    return {side, side};
}

void ActiveIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = shownSize();
    const qreal inset = look::activeIconInset;
    const QRectF disc(inset, inset, side - 2 * inset, side - 2 * inset);
    paintSoftShadow(painter, disc, disc.width() / 2, look::softShadow, look::activeIconShadowBlur);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::lightDisc);
    painter.drawEllipse(disc);
    const qreal ring = side * look::activeIconInnerInset;
    const QRectF inner = disc.adjusted(ring, ring, -ring, -ring);
    painter.setBrush(m_active ? look::successGreen : look::dangerText);
    painter.drawEllipse(inner);
    paintIcon(painter, inner, m_active ? icons::check : icons::xmark,
              inner.width() * look::activeIconGlyphScale, look::white);
}

} // namespace velmora

#include "moc_active_icon.cpp"
