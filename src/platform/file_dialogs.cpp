#include "platform/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace velmora::platform {
namespace file_dialogs_detail {

QString filterOf(const FileTypeGroup& group) {
    QStringList patterns;
    for (const QString& extension : group.extensions)
        patterns << QStringLiteral("*.") + extension;
    return group.label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

class SystemDialogs : public FileDialogs {
public:
    QStringList openFiles(const QList<FileTypeGroup>& groups, bool several) override {
        QStringList filters;
        for (const FileTypeGroup& group : groups)
            filters << filterOf(group);
        const QString filter = filters.join(QStringLiteral(";;"));
        QWidget* parent = QApplication::activeWindow();
        if (several) return QFileDialog::getOpenFileNames(parent, {}, {}, filter);
        const QString file = QFileDialog::getOpenFileName(parent, {}, {}, filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    std::optional<QString> saveFile(const QString& suggestedName,
                                    const QList<FileTypeGroup>& types) override {
        QStringList filters;
        for (const FileTypeGroup& group : types)
            filters << filterOf(group);
        const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), {}, suggestedName,
                                                          filters.join(QStringLiteral(";;")));
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

FileDialogs* g_currentDialogs = nullptr;

} // namespace file_dialogs_detail

FileTypeGroup FileDialogs::pictures() {
    return {QStringLiteral("Images"), {"png", "jpg", "jpeg", "gif", "bmp", "webp"}};
}

std::optional<QString> FileDialogs::pickImage() {
    const QStringList files = current().openFiles({pictures()}, false);
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

FileDialogs& FileDialogs::current() {
    static file_dialogs_detail::SystemDialogs real;
    return file_dialogs_detail::g_currentDialogs ? *file_dialogs_detail::g_currentDialogs : real;
}

void FileDialogs::setCurrent(FileDialogs* dialogs) {
    file_dialogs_detail::g_currentDialogs = dialogs;
}

} // namespace velmora::platform
