#include "features/media/table_image.h"

#include "net/remote_picture.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QCoroCore>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velmora::media {
namespace table_image_detail {

constexpr IconGlyph kMissingImage = regularIcon(0xF03E); // image, outlined

} // namespace table_image_detail

int tableImageDecodeWidth(qreal devicePixelRatio, int width) {
    const long decoded = std::lround(devicePixelRatio * width);
    return int(std::clamp<long>(decoded, look::tableImageMinDecodeWidth, look::tableImageMaxDecodeWidth));
}

TableImage::TableImage(std::optional<QString> imageUrl, qint64 id, QString heroTagSuffix, int width,
                       QWidget* parent)
    : QWidget(parent)
    , m_width(width)
    , m_heroTag(QString::number(id) + heroTagSuffix) {
    setProperty("heroTag", m_heroTag);
    if (!imageUrl || imageUrl->isEmpty()) {
        m_missing = true;
        return;
    }
    QPointer<TableImage> self(this);
    const int decodeWidth = tableImageDecodeWidth(devicePixelRatioF(), m_width);
    QCoro::connect(net::remotePicture(*imageUrl, decodeWidth), this, [self](const QImage& image) {
        if (!self) return;
        if (!image.isNull())
            self->m_picture = image;
        else
            self->m_missing = true;
        self->updateGeometry();
        self->update();
    });
}

QSize TableImage::sizeHint() const {
    const int margin = 2 * look::tableImageMargin;
    if (m_missing || m_picture.isNull()) {
        const int side = int(std::ceil(look::missingImageIconSize)) + margin;
        return {m_missing ? side : m_width + margin, side};
    }
    const QSizeF fitted = QSizeF(m_picture.size()).scaled(QSizeF(m_width, m_width), Qt::KeepAspectRatio);
    return {m_width + margin, int(std::ceil(fitted.height())) + margin};
}

void TableImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(look::tableImageMargin, look::tableImageMargin,
                                                -look::tableImageMargin, -look::tableImageMargin);
    if (m_missing) {
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter, area, table_image_detail::kMissingImage, look::missingImageIconSize,
                  look::missingImageIcon);
        return;
    }
    if (m_picture.isNull()) return;
    // Drawn without a smoothing filter: the picture was decoded at the drawn size.
    const QSizeF fitted = QSizeF(m_picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    painter.drawImage(target, m_picture);
}

} // namespace velmora::media

#include "moc_table_image.cpp"
