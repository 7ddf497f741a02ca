#pragma once

// The files a route group was sent (a product's photos, a brand's picture, a picture sent in a chat, a
// digital product's file, an attachment), written under the store's files folder beside its database, so
// that a restarted demo store serves them again. Without a folder (a test's store in memory) nothing is
// written and nothing is found: the group's own copy in memory is all there is.

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora::testbackend {

struct KeptFile {
    QByteArray bytes;
    QByteArray contentType;
};

class KeptFiles {
public:
    // Files are kept under `folder`/`shelf` (created on the first file); an empty folder keeps none.
    void keepUnder(const QString& folder, const QString& shelf);
    [[nodiscard]] bool keeps() const { return !m_folder.isEmpty(); }

    // Writes the file under the name; false when it could not be written (or nothing is kept).
    bool put(const QString& name, const QByteArray& bytes, const QByteArray& contentType = {}) const;
    // The file kept under the name; none when there is none.
    [[nodiscard]] std::optional<KeptFile> get(const QString& name) const;
    void remove(const QString& name) const;

    // A name of the file's own for its bytes ("<digest>.<extension>"): a restarted store names a new file
    // apart from the kept ones without a counter of its own.
    [[nodiscard]] static QString nameFor(const QByteArray& bytes, const QString& extension);

    // The files folder that belongs to the database file: "<folder>/<name>.files"; empty for a database
    // in memory.
    [[nodiscard]] static QString folderOf(const QString& database);
    // Forgets every file under the folder (the store's reset).
    static bool clearFolder(const QString& folder);

private:
    // The name on disk: the name's bytes in hex, so that no name a client chose reaches outside the shelf.
    [[nodiscard]] QString pathOf(const QString& name) const;

    QString m_folder;
};

} // namespace velmora::testbackend
