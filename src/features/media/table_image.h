#pragma once

// The thumbnail of a table's image cell: the picture at its address, 130 wide and fitted inside, decoded
// at the width it is drawn (the device pixel ratio times its width, 50 to 600 pixels), or the red
// missing-image icon without an address or when it cannot be loaded.

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora::media {

// round(devicePixelRatio x width) half away from zero, clamped to 50..600.
[[nodiscard]] int tableImageDecodeWidth(qreal devicePixelRatio, int width);

class TableImage : public QWidget {
    Q_OBJECT
public:
    TableImage(std::optional<QString> imageUrl, qint64 id, QString heroTagSuffix, int width,
               QWidget* parent = nullptr);

    [[nodiscard]] QString heroTag() const { return m_heroTag; }
    [[nodiscard]] bool showsMissingIcon() const { return m_missing; }
    [[nodiscard]] const QImage& picture() const { return m_picture; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    QString m_heroTag;
    bool m_missing = false;
    QImage m_picture;
};

} // namespace velmora::media
