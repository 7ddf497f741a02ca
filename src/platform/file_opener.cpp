#include "platform/file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace velmora::platform {
namespace file_opener_detail {

class DesktopFileOpener : public FileOpener {
public:
    bool open(const QString& localPath) override {
        const QFileInfo file(localPath);
        return file.isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
};

FileOpener* g_currentFileOpener = nullptr;

} // namespace file_opener_detail

FileOpener& FileOpener::current() {
    static file_opener_detail::DesktopFileOpener real;
    return file_opener_detail::g_currentFileOpener ? *file_opener_detail::g_currentFileOpener : real;
}

void FileOpener::setCurrent(FileOpener* opener) {
    file_opener_detail::g_currentFileOpener = opener;
}

} // namespace velmora::platform
