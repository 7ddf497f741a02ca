#include "features/inbox/chat_background.h"

#include "features/inbox/inbox_look.h"
#include "ui/icon_font.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace velmora::inbox {

namespace chat_background_parts {

// Chat bubble, heart, camera, music note, smiley, star, coffee cup, aeroplane, paw print, sun, cake, car.
constexpr std::array<IconGlyph, 12> kDoodles{
    regularIcon(0xF075), regularIcon(0xF004), solidIcon(0xF030), solidIcon(0xF001),
    regularIcon(0xF118), regularIcon(0xF005), solidIcon(0xF0F4), solidIcon(0xF072),
    solidIcon(0xF1B0),   regularIcon(0xF185), solidIcon(0xF1FD), solidIcon(0xF1B9),
};

} // namespace chat_background_parts

using namespace chat_background_parts;

QList<DoodlePlace> doodlePlaces(const QSizeF& area) {
    QList<DoodlePlace> places;
    const qreal step = look::doodleStep;
    int n = 0;
    int row = 0;
    for (qreal y = -step; y < area.height() + step; y += step, ++row) {
        const qreal shift = (row % 2 == 1) ? step / 2 : 0;
        for (qreal x = -step; x < area.width() + step; x += step)
            places.append({QPointF(x + shift, y), n++ % int(kDoodles.size())});
    }
    return places;
}

ChatBackground::ChatBackground(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("chatBackground"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ChatBackground::setChild(QWidget* child) {
    child->setParent(this);
    layout()->addWidget(child);
}

void ChatBackground::paintEvent(QPaintEvent* event) {
    // The wallpaper changes only with the area: it is drawn once per size and copied on every repaint
    // (the thread over it repaints as it scrolls).
    const qreal dpr = devicePixelRatioF();
    if (m_wallpaper.size() != size() * dpr) {
        m_wallpaper = QPixmap(size() * dpr);
        m_wallpaper.setDevicePixelRatio(dpr);
        m_wallpaper.fill(look::chatWallpaper);
        QPainter paper(&m_wallpaper);
        paper.setOpacity(look::doodleOpacity); // the glyph painter draws its colour opaque
        const QColor ink = look::white;
        const qreal icon = look::doodleSize;
        for (const DoodlePlace& place : doodlePlaces(QSizeF(size())))
            paintIcon(paper, QRectF(place.at, QSizeF(icon, icon)), kDoodles[std::size_t(place.icon)], icon,
                      ink);
    }
    QPainter p(this);
    p.drawPixmap(event->rect(), m_wallpaper,
                 QRectF(QPointF(event->rect().topLeft()) * dpr, QSizeF(event->rect().size()) * dpr));
}

} // namespace velmora::inbox

#include "moc_chat_background.cpp"
