#include "net/remote_picture.h"

#include "net/api_manager.h"
#include "net/plain_http_client.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace velmora::net {

namespace remote_picture_cache {

// Kept pictures cost their size in kilobytes; about 64 MB of decoded pictures stay.
constexpr int kKeptKilobytes = 64 * 1024;

QCache<QString, QImage>& kept() {
    static QCache<QString, QImage> cache(kKeptKilobytes);
    return cache;
}

QString keyOf(const QString& address, int width) {
    return QString::number(width) + u' ' + address;
}

} // namespace remote_picture_cache

QSize pictureDecodeSize(QSize size, int width) {
    if (width <= 0 || !size.isValid() || size.width() <= width) return size;
    const qint64 height = qint64(size.height()) * width / size.width();
    return {width, int(std::clamp<qint64>(height, 1, std::numeric_limits<int>::max()))};
}

QImage decodePicture(const QByteArray& bytes, int width) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const bool smaller = width > 0 && size.isValid() && size.width() > width;
    // A palette picture (a two-colour PNG) comes out of the reader's own scaling as noise in other colours:
    // it is read whole and made smaller here from its true colours.
    const QImage::Format format = reader.imageFormat();
    const bool palette = format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
                         format == QImage::Format_Indexed8;
    if (smaller && !palette) reader.setScaledSize(pictureDecodeSize(size, width));
    QImage picture = reader.read();
    if (smaller && palette && !picture.isNull())
        picture = picture
                      .convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32)
                      .scaled(pictureDecodeSize(picture.size(), width), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    return picture;
}

QCoro::Task<QImage> remotePicture(QString address, int width) {
    address = address.trimmed();
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        co_return QImage();
    const QString key = remote_picture_cache::keyOf(address, qMax(0, width));
    if (const QImage* cached = remote_picture_cache::kept().object(key)) co_return *cached;
    if (!APIManager::isInitialized()) co_return QImage();
    QCoro::Task<PlainResponse> fetch = PlainHttpClient::get(url);
    const PlainResponse response = co_await std::move(fetch);
    if (!response.ok()) co_return QImage();
    QImage picture = decodePicture(response.body, width);
    keepPicture(key, picture);
    co_return picture;
}

QImage keptPicture(const QString& key) {
    const QImage* kept = remote_picture_cache::kept().object(key);
    return kept ? *kept : QImage();
}

void keepPicture(const QString& key, const QImage& picture) {
    if (picture.isNull()) return;
    const qint64 kilobytes = qMax<qint64>(1, picture.sizeInBytes() / 1024);
    if (kilobytes <= remote_picture_cache::kKeptKilobytes)
        remote_picture_cache::kept().insert(key, new QImage(picture), int(kilobytes));
}

void clearRemotePictures() {
    remote_picture_cache::kept().clear();
}

} // namespace velmora::net
