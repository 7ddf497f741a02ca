#include "platform/clipboard_source.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace velmora::platform {

namespace clipboard_source_parts {

class SystemClipboard : public ClipboardSource {
public:
    QStringList filePaths() override {
        QStringList paths;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasUrls()) return paths;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) paths.append(url.toLocalFile());
        return paths;
    }
    QByteArray imagePng() override {
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull()) return {};
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
};

ClipboardSource* g_currentClipboard = nullptr;

} // namespace clipboard_source_parts

ClipboardSource& ClipboardSource::current() {
    static clipboard_source_parts::SystemClipboard real;
    return clipboard_source_parts::g_currentClipboard ? *clipboard_source_parts::g_currentClipboard : real;
}

void ClipboardSource::setCurrent(ClipboardSource* source) {
    clipboard_source_parts::g_currentClipboard = source;
}

} // namespace velmora::platform
