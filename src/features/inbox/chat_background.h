#pragma once

// The dark wallpaper behind a conversation's thread: a solid colour with faint doodle icons in a brick
// pattern. The thread sits on top of it.

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace velmora::inbox {

struct DoodlePlace {
    QPointF at;
    int icon = 0; // index into the twelve doodles, running on across rows
};
// Where the doodles stand in an area of that size.
[[nodiscard]] QList<DoodlePlace> doodlePlaces(const QSizeF& area);

class ChatBackground : public QWidget {
    Q_OBJECT
public:
    explicit ChatBackground(QWidget* parent = nullptr);
    // The thread shown on the wallpaper; the wallpaper takes it over.
    void setChild(QWidget* child);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_wallpaper;
};

} // namespace velmora::inbox
