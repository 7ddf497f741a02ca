#include "features/media/remote_picture.h"

#include "net/plain_http_client.h"

#include <QBuffer>
#include <QImageReader>

namespace velmora::media {

QImage decodePicture(const QByteArray& bytes, std::optional<int> decodeWidth) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (decodeWidth && size.width() > 0 && size.height() > 0) {
        const qint64 height = std::max<qint64>(1, qint64(size.height()) * *decodeWidth / size.width());
        reader.setScaledSize(QSize(*decodeWidth, int(std::min<qint64>(height, 1 << 15))));
    }
    return reader.read();
}

QCoro::Task<std::optional<QImage>> fetchPicture(QUrl address, std::optional<int> decodeWidth) {
    // Made before it is awaited: GCC 12 destroys temporaries inside a co_await twice.
    QCoro::Task<net::PlainResponse> fetch = net::PlainHttpClient::get(std::move(address));
    const net::PlainResponse response = co_await std::move(fetch);
    if (!response.ok()) co_return std::nullopt;
    QImage image = decodePicture(response.body, decodeWidth);
    if (image.isNull()) co_return std::nullopt;
    co_return image;
}

} // namespace velmora::media
