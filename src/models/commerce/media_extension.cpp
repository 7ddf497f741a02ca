#include "models/commerce/media_extension.h"

#include "models/commerce/product_records.h"

namespace velmora {

QString getExtension(const std::optional<QString>& originalFileName, const QByteArray& bytes) {
    if (originalFileName && originalFileName->contains(QLatin1Char('.')))
        return originalFileName->mid(originalFileName->lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (bytes.size() < 4) return QStringLiteral("jpg");
    if (bytes.startsWith("\x89PNG")) return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpg");
    if (bytes.startsWith("BM")) return QStringLiteral("bmp");
    if (bytes.startsWith("II") || bytes.startsWith("MM")) return QStringLiteral("tiff");
    if (bytes.startsWith("GIF")) return QStringLiteral("gif");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return QStringLiteral("jpg");
}

QString getExtension(const MediaEntity& media) {
    QByteArray bytes;
    if (media.markedForAddBytes) {
        bytes.reserve(media.markedForAddBytes->size());
        for (qint64 b : *media.markedForAddBytes)
            bytes.append(char(b & 0xFF));
    }
    return getExtension(media.originalFileName, bytes);
}

} // namespace velmora
