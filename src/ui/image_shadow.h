#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

namespace velmora {

// The shadow of a picture (its black silhouette, softened by `blur`, a little below) and the picture
// itself over it, both into `target`.
void paintImageShadow(QPainter& painter, const QPixmap& picture, const QRect& target, qreal shadowOpacity,
                      qreal blur);

// A picture with a soft shadow: its black silhouette below, the picture above, from 5 below the top.
class ImageShadow : public QWidget {
    Q_OBJECT
public:
    ImageShadow(const QString& assetPath, QSize size, int padding, qreal shadowOpacity, qreal blur,
                QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QSize m_size;
    int m_padding;
    qreal m_shadowOpacity;
    qreal m_blur;
};

} // namespace velmora
