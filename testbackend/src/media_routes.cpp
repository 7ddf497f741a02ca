#include "media_routes.h"

#include "test_backend.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace velmora::testbackend {
namespace media_routes_detail {

constexpr QSizeF kA4Points(595, 842);

QByteArray contentTypeOf(const QString& name) {
    if (name.endsWith(QLatin1String(".pdf"))) return "application/pdf";
    if (name.endsWith(QLatin1String(".png"))) return "image/png";
    return "image/jpeg";
}

// A logo's words as they are set: on one line or, when two lines give bigger letters, broken after the
// first half of the words, in the biggest bold size whose lines fit the room.
struct LogoText {
    QStringList lines;
    int pixels = 0;
};

LogoText logoText(const QStringList& words, QSizeF room) {
    constexpr int kLargest = 46;
    constexpr int kSmallest = 10;
    const auto largestFitting = [room](const QStringList& lines) {
        QFont font;
        font.setBold(true);
        for (int pixels = kLargest; pixels > kSmallest; --pixels) {
            font.setPixelSize(pixels);
            const QFontMetricsF metrics(font);
            qreal widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, metrics.boundingRect(line).width());
            if (widest <= room.width() && metrics.lineSpacing() * qreal(lines.size()) <= room.height())
                return pixels;
        }
        return kSmallest;
    };
    LogoText best{{words.join(u' ')}, 0};
    best.pixels = largestFitting(best.lines);
    if (words.size() > 1) {
        const qsizetype half = (words.size() + 1) / 2;
        const QStringList two{words.mid(0, half).join(u' '), words.mid(half).join(u' ')};
        if (const int pixels = largestFitting(two); pixels > best.pixels) best = {two, pixels};
    }
    return best;
}

} // namespace media_routes_detail

MediaRoutes::MediaRoutes(TestBackend& backend)
    : m_backend(backend) {
    backend.serve(
        QStringLiteral("POST"), QLatin1String(kWaybillLinkPath), [this](const RecordedRequest& request) {
            const Json body = request.json();
            const qint64 orderId = body.is_object() && body.contains("ID") && body["ID"].is_number_integer()
                                       ? body["ID"].get<qint64>()
                                       : 0;
            const QString link =
                m_waybillLink.value_or(fileUrl(QStringLiteral("waybill-%1.pdf").arg(orderId)).toString());
            return Answer::envelope(link.toStdString());
        });
    for (const char* method : {"GET", "HEAD"}) {
        backend.setPrefixHandler(
            QLatin1String(method), QLatin1String(kFilesPrefix), [this](const RecordedRequest& request) {
                const auto file = fileFor(request.path.mid(qsizetype(qstrlen(kFilesPrefix))));
                if (!file) return Answer::withStatus(404);
                Answer answer;
                answer.headers.append(qMakePair(QByteArray("Content-Type"), file->contentType));
                answer.body = file->bytes;
                return answer;
            });
    }
    serveVideoThumbnails();
}

void MediaRoutes::serveVideoThumbnails() {
    // "/vi/<id>/0.jpg": the video platform's thumbnail, drawn for any id.
    m_backend.setPrefixHandler(
        QStringLiteral("GET"), QLatin1String(kVideoThumbnailPrefix), [this](const RecordedRequest& request) {
            const QString name = QStringLiteral("thumbnails") + request.path;
            if (!request.path.endsWith(QLatin1String("/0.jpg"))) return Answer::withStatus(404);
            if (!m_files.contains(name))
                m_files.insert(name, {makePicture({480, 360}, "JPEG"), "image/jpeg"});
            Answer answer;
            answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/jpeg")));
            answer.body = m_files.value(name).bytes;
            return answer;
        });
}

QUrl MediaRoutes::store(const QString& name, QByteArray bytes, QByteArray contentType) {
    files.put(name, bytes, contentType);
    m_files.insert(name, {std::move(bytes), std::move(contentType)});
    return fileUrl(name);
}

QUrl MediaRoutes::fileUrl(const QString& name) const {
    QUrl url = m_backend.baseUrl();
    url.setPath(QLatin1String(kFilesPrefix) + name);
    return url;
}

std::optional<StoredFile> MediaRoutes::fileFor(const QString& name) {
    using namespace media_routes_detail;
    if (const auto found = m_files.constFind(name); found != m_files.constEnd()) return *found;
    if (const std::optional<KeptFile> kept = files.get(name)) {
        const StoredFile stored{kept->bytes, kept->contentType};
        m_files.insert(name, stored);
        return stored;
    }
    StoredFile drawn;
    if ((name.startsWith(QLatin1String("waybill-")) || name.startsWith(QLatin1String("invoice-"))) &&
        name.endsWith(QLatin1String(".pdf"))) {
        drawn = {makePdf({kA4Points}), contentTypeOf(name)};
    } else if (name.startsWith(QLatin1String("pictures/")) &&
               (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".jpg")))) {
        drawn = {makePicture({640, 480}, name.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG"),
                 contentTypeOf(name)};
    } else if (name.startsWith(QLatin1String("logos/")) && name.endsWith(QLatin1String(".png"))) {
        drawn = {makeLogo(name.mid(6).chopped(4)), contentTypeOf(name)};
    } else {
        return std::nullopt;
    }
    m_files.insert(name, drawn);
    return drawn;
}

QByteArray MediaRoutes::makePdf(const QList<QSizeF>& pageSizes) {
    QString key = QStringLiteral("pdf");
    for (const QSizeF& size : pageSizes)
        key += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
    return drawnOnce(key, [&pageSizes] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(72); // one device pixel per point
            QPainter painter;
            for (qsizetype i = 0; i < pageSizes.size(); ++i) {
                writer.setPageSize(QPageSize(pageSizes[i], QPageSize::Point));
                writer.setPageMargins(QMarginsF(0, 0, 0, 0));
                if (i == 0)
                    painter.begin(&writer);
                else
                    writer.newPage();
                const QRectF page(QPointF(0, 0), pageSizes[i]);
                painter.setPen(QPen(Qt::black, 2));
                painter.drawRect(page.adjusted(20, 20, -20, -20));
                painter.fillRect(QRectF(40, 40, page.width() - 80, 30), QColor(0x33, 0x66, 0x99));
                for (int bar = 0; bar < 8; ++bar)
                    painter.fillRect(QRectF(40, 100 + bar * 24, (page.width() - 80) * (8 - bar) / 8, 10),
                                     Qt::gray);
            }
            painter.end();
        }
        return bytes;
    });
}

QByteArray MediaRoutes::makeLogo(const QString& name) {
    using namespace media_routes_detail;
    QImage image(QSize(240, 100), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // A colour of its own per name, the name in bold white on it.
        const QRectF field(4, 4, 232, 92);
        const QColor fill = QColor::fromHsv(int(qHash(name) % 360), 170, 190);
        painter.setBrush(fill);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(field, 18, 18);
        QStringList words = name.split(u'-', Qt::SkipEmptyParts);
        for (QString& word : words)
            word[0] = word[0].toUpper();
        const LogoText text = logoText(words, field.adjusted(14, 8, -14, -8).size());
        QFont font;
        font.setBold(true);
        font.setPixelSize(text.pixels);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(field, Qt::AlignCenter, text.lines.join(u'\n'));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray MediaRoutes::makePicture(QSize size, const char* format) {
    const QString key = QStringLiteral("picture %1x%2 %3").arg(size.width()).arg(size.height()).arg(format);
    return drawnOnce(key, [size, format] {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0xFF, 0x73, 0x00));
        {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::white, size.height() / 8));
            painter.drawLine(QPoint(0, size.height()), QPoint(size.width(), 0));
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    });
}

QByteArray MediaRoutes::drawnOnce(const QString& key, const std::function<QByteArray()>& draw) {
    static QMutex mutex;
    static QHash<QString, QByteArray> drawn;
    const QMutexLocker locker(&mutex);
    if (const auto found = drawn.constFind(key); found != drawn.cend()) return *found;
    return *drawn.insert(key, draw());
}

} // namespace velmora::testbackend
