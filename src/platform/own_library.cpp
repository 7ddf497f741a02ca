#include "platform/own_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace velmora::platform {

QFunctionPointer ownLibraryEntry(const QString& name, const char* entry, const char* without) {
    QString reason;
    for (const QString& path : {QDir(QCoreApplication::applicationDirPath()).filePath(name), name}) {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (const QFunctionPointer found = library.resolve(entry)) return found;
        reason = library.errorString();
    }
    qWarning("%s: %s", without, qPrintable(reason));
    return nullptr;
}

} // namespace velmora::platform
