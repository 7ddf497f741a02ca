#include "kept_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora::testbackend {

void KeptFiles::keepUnder(const QString& folder, const QString& shelf) {
    m_folder = folder.isEmpty() ? QString() : folder + u'/' + shelf;
}

QString KeptFiles::pathOf(const QString& name) const {
    return m_folder + u'/' + QString::fromLatin1(name.toUtf8().toHex());
}

bool KeptFiles::put(const QString& name, const QByteArray& bytes, const QByteArray& contentType) const {
    if (m_folder.isEmpty() || name.isEmpty()) return false;
    if (!QDir().mkpath(m_folder)) return false;
    // The type first: a file is found by its bytes, which are written last and whole.
    QSaveFile type(pathOf(name) + QStringLiteral(".type"));
    if (!type.open(QIODevice::WriteOnly)) return false;
    type.write(contentType);
    if (!type.commit()) return false;
    QSaveFile file(pathOf(name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

std::optional<KeptFile> KeptFiles::get(const QString& name) const {
    if (m_folder.isEmpty() || name.isEmpty()) return std::nullopt;
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    KeptFile kept{file.readAll(), {}};
    QFile type(pathOf(name) + QStringLiteral(".type"));
    if (type.open(QIODevice::ReadOnly)) kept.contentType = type.readAll();
    return kept;
}

void KeptFiles::remove(const QString& name) const {
    if (m_folder.isEmpty() || name.isEmpty()) return;
    QFile::remove(pathOf(name));
    QFile::remove(pathOf(name) + QStringLiteral(".type"));
}

QString KeptFiles::nameFor(const QByteArray& bytes, const QString& extension) {
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24);
    return QString::fromLatin1(digest) + u'.' + extension;
}

QString KeptFiles::folderOf(const QString& database) {
    if (database.isEmpty() || database == u":memory:") return {};
    const QFileInfo info(database);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".files");
}

bool KeptFiles::clearFolder(const QString& folder) {
    if (folder.isEmpty()) return true;
    QDir dir(folder);
    return !dir.exists() || dir.removeRecursively();
}

} // namespace velmora::testbackend
