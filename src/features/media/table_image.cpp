#include "features/media/table_image.h"

#include "features/media/image_viewer.h"
#include "net/remote_picture.h"
#include "ui/busy_ring.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"

#include <QCoroCore>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velmora::media {

int tableImageDecodeWidth(qreal devicePixelRatio, int width) {
    const long decoded = std::lround(devicePixelRatio * width);
    return int(std::clamp<long>(decoded, look::tableImageMinDecodeWidth, look::tableImageMaxDecodeWidth));
}

TableImage::TableImage(std::optional<QString> imageUrl, qint64 id, QString heroTagSuffix, int width,
                       QWidget* parent)
    : TableImage(std::move(imageUrl), TableImageStyle{.width = width}, id, std::move(heroTagSuffix), parent) {
}

TableImage::TableImage(std::optional<QString> imageUrl, TableImageStyle style, qint64 id,
                       QString heroTagSuffix, QWidget* parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_address(std::move(imageUrl))
    , m_heroSuffix(std::move(heroTagSuffix))
    , m_heroTag(QString::number(id) + m_heroSuffix) {
    setProperty("heroTag", m_heroTag);
    if (m_style.box.isValid()) setFixedSize(m_style.box);
    if (!m_style.clicks) setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!m_address || m_address->isEmpty()) {
        m_missing = true;
        return;
    }
    if (m_style.ringSide > 0)
        m_ring = attachBusyRing(this, {.side = m_style.ringSide, .stroke = m_style.ringStroke});
    const int decodeWidth = m_style.decodeWidth > 0
                                ? m_style.decodeWidth
                                : tableImageDecodeWidth(devicePixelRatioF(), m_style.width);
    QPointer<TableImage> self(this);
    QCoro::connect(net::remotePicture(*m_address, decodeWidth), this, [self](const QImage& image) {
        if (self) self->arrived(image);
    });
}

void TableImage::arrived(const QImage& picture) {
    delete m_ring;
    m_missing = picture.isNull();
    m_picture = picture;
    if (m_style.opens && !m_missing) setCursor(Qt::PointingHandCursor);
    updateGeometry();
    update();
    if (!m_missing) emit pictureArrived(picture);
}

void TableImage::setPicture(const QImage& picture) {
    delete m_ring;
    m_missing = picture.isNull();
    m_picture = picture;
    updateGeometry();
    update();
}

QSize TableImage::sizeHint() const {
    if (m_style.box.isValid()) return m_style.box;
    if (m_style.width <= 0) return QWidget::sizeHint();
    const int margin = 2 * m_style.margin;
    if (m_missing || m_picture.isNull()) {
        const int side = int(std::ceil(m_style.missingSize)) + margin;
        return {m_missing ? side : m_style.width + margin, side};
    }
    const QSizeF fitted =
        QSizeF(m_picture.size()).scaled(QSizeF(m_style.width, m_style.width), Qt::KeepAspectRatio);
    return {m_style.width + margin, int(std::ceil(fitted.height())) + margin};
}

void TableImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    if (m_style.round)
        shape.addEllipse(box);
    else
        shape.addRoundedRect(box, m_style.radius, m_style.radius);
    const bool empty = m_picture.isNull();
    const bool groundOnBox = m_style.groundOn == TableImageStyle::Ground::box ||
                             (m_style.groundOn == TableImageStyle::Ground::whileEmpty && empty);
    if (m_style.ground.isValid() && groundOnBox) painter.fillPath(shape, m_style.ground);
    const QRectF area = box.adjusted(m_style.margin, m_style.margin, -m_style.margin, -m_style.margin);
    if (empty) {
        if (!m_missing || m_style.missingSize <= 0) return;
        paintIcon(painter, area, m_style.missingIcon, m_style.missingSize, m_style.missingColour);
        if (m_style.missingStroke > 0) {
            painter.setPen(QPen(m_style.missingColour, m_style.missingStroke, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(area.topLeft(), area.bottomRight());
        }
        return;
    }
    // A thumbnail was decoded at the drawn size: it is drawn without a smoothing filter.
    const QSizeF drawn =
        QSizeF(m_picture.size())
            .scaled(area.size(), m_style.cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    if (m_style.groundOn == TableImageStyle::Ground::underPicture) {
        QPainterPath under;
        under.addRoundedRect(target, m_style.radius, m_style.radius);
        if (m_style.ground.isValid()) painter.fillPath(under, m_style.ground);
        painter.setClipPath(under);
    } else if (m_style.round || m_style.radius > 0 || m_style.cover) {
        painter.setClipPath(shape);
    }
    // A picture decoded at a size of its own is scaled smoothly to the drawn one.
    if (m_style.cover || m_style.decodeWidth > 0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

void TableImage::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_style.opens || m_missing || m_picture.isNull() || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    MediaEntity media;
    media.imageURLString = m_address;
    openImageViewer(media, m_heroSuffix);
}

} // namespace velmora::media

#include "moc_table_image.cpp"
