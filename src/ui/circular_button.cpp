#include "ui/circular_button.h"

#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"
#include "ui/window_watch.h"

#include <QPainter>

#include <cmath>

namespace velmora {

CircularButton::CircularButton(ThemeColor background, ThemeColor highlight, IconGlyph icon, qreal iconSize,
                               std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_background(std::move(background))
    , m_highlight(std::move(highlight))
    , m_icon(icon)
    , m_iconSize(iconSize) {
    setCursor(Qt::PointingHandCursor);
    repaintOnPaletteChange(this);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    onWindowResized(this, [this] {
        setFixedSize(sizeHint());
        update();
    });
    setFixedSize(sizeHint());
}

QSize CircularButton::sizeHint() const {
    const int pad = isLandscape(this) ? look::circularButtonPadding : look::circularButtonPortraitPadding;
    const int side = static_cast<int>(std::ceil(m_iconSize)) + 2 * pad + look::raisedShadowRoom;
    return {side, side};
}

void CircularButton::setGlyph(IconGlyph icon) {
    m_icon = icon;
    update();
}

void CircularButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The raised shadow's room: half at each side, a quarter above and three quarters below.
    const qreal room = look::raisedShadowRoom;
    const QRectF disc = QRectF(rect()).adjusted(room / 2, room / 4, -room / 2, -room * 3 / 4);
    paintSoftShadow(painter, disc, disc.width() / 2, look::softShadow, look::raisedShadowBlur,
                    {0, look::raisedShadowOffsetY});
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() || underMouse() ? m_highlight.resolve() : m_background.resolve());
    painter.drawEllipse(disc);
    paintIcon(painter, disc, m_icon, m_iconSize, look::white);
    const qreal inset = look::submitFocusInset;
    if (m_focusMark.shown())
        paintFocusRing(painter, disc.adjusted(inset, inset, -inset, -inset), look::submitFocusRing);
}

} // namespace velmora

#include "moc_circular_button.cpp"
