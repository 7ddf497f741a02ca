#include "features/inbox/media_files.h"

#include "features/inbox/media_cache.h"
#include "platform/clipboard_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

namespace velmora::inbox {

std::optional<PastedFile> readLocalFile(const QString& path, bool clipboardTypes) {
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.isFile() || info.size() == 0) return std::nullopt;
    PastedFile file;
    file.name = info.fileName();
    const qsizetype dot = file.name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : file.name.mid(dot + 1);
    file.mimeType = clipboardTypes ? clipboardMimeForExtension(extension) : mimeForExtension(extension);
    file.length = info.size();
    if (!mediaSizeAllowed(file.length)) return file; // too large to send: not read
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) return std::nullopt;
    file.bytes = source.readAll();
    if (file.bytes.isEmpty()) return std::nullopt;
    file.length = file.bytes.size();
    return file;
}

std::optional<PastedFile> readClipboardFile(const QDateTime& nowLocal) {
    platform::ClipboardSource& clipboard = platform::ClipboardSource::current();
    for (const QString& path : clipboard.filePaths())
        if (std::optional<PastedFile> file = readLocalFile(path, true)) return file;
    const QByteArray png = clipboard.imagePng();
    if (png.isEmpty()) return std::nullopt;
    PastedFile picture;
    picture.bytes = png;
    picture.length = png.size();
    picture.mimeType = QStringLiteral("image/png");
    picture.name = QStringLiteral("pasted-") + nowLocal.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss-zzz")) +
                   QStringLiteral(".png");
    return picture;
}

QString voiceRecordingPath(const QString& extension) {
    const QString folder = MediaCache::instance().dataFolder() + QStringLiteral("/voice_notes");
    if (!QDir().mkpath(folder)) return {};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') +
           extension;
}

std::optional<QByteArray> readVoiceRecording(const QString& path) {
    std::optional<QByteArray> bytes;
    QFile file(path);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }
    QFile::remove(path); // no recording stays behind
    return bytes;
}

QImage squarePicture(const QString& path, int side) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A picture stored turned is decoded whole and scaled after (its stored size is the other way round).
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const auto covers = [side](QSize s) {
        return s.isValid() && side > 0 && s.width() > side && s.height() > side;
    };
    if (!turned && covers(size))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    QImage picture = reader.read();
    if (picture.isNull() || side <= 0) return picture;
    if (covers(picture.size()))
        picture = picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const int w = qMin(side, picture.width());
    const int h = qMin(side, picture.height());
    return picture.copy((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
}

} // namespace velmora::inbox
