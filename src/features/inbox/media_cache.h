#pragma once

// The media of conversations on disk: each medium the dashboard fetched or sent is one file,
// "<root>/conv_<conversation>/msg_<message><ext>" under "whatsapp_media" in the application's data
// folder, downloaded at most once and found again after a restart. Files are never removed. Paths are
// built only from the integer ids under the root, and the dashboard never opens a cached file itself.
//
// Requests for the same message while its file is being fetched or written share that one fetch.

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace velmora::inbox {

// The extension a medium is stored with (".jpg", ".ogg", ".bin" for anything unknown).
[[nodiscard]] QString cacheExtensionFor(const std::optional<QString>& mime);

class MediaCache {
public:
    [[nodiscard]] static MediaCache& instance();

    // The local file of the message's medium, fetched when it is not on disk; nothing when the server
    // does not have it. Audio is stored as ".mp3" whatever its type (`audio`).
    [[nodiscard]] QCoro::Task<std::optional<QString>> file(qint64 conversationId, qint64 messageId,
                                                           std::optional<QString> mime, bool audio = false);
    // The bytes of the message's file when one is on disk already; never downloads.
    [[nodiscard]] std::optional<QByteArray> cachedBytes(qint64 conversationId, qint64 messageId);
    // Stores bytes the dashboard holds (a medium it just sent) as the message's file; requests meanwhile
    // wait for the written file. A failed write fetches the medium from the server instead.
    void put(qint64 conversationId, qint64 messageId, QByteArray bytes, std::optional<QString> mime);

    [[nodiscard]] QString root() const;
    // The application's data folder the cache lies in.
    [[nodiscard]] QString dataFolder() const;
    // Tests keep the cache in a folder of their own; empty restores the application's.
    void setRootForTests(const QString& folder);

    class Pending;

private:
    MediaCache() = default;
    [[nodiscard]] QString conversationFolder(qint64 conversationId) const;
    [[nodiscard]] QString pathFor(qint64 conversationId, qint64 messageId, const QString& extension) const;
    QCoro::Task<> download(std::shared_ptr<Pending> pending, qint64 conversationId, qint64 messageId,
                           QString extension);
    void settle(qint64 messageId, const std::shared_ptr<Pending>& pending, std::optional<QString> path);

    QString m_testRoot;
    QHash<qint64, std::shared_ptr<Pending>> m_pending;
};

// Asks where to save and writes the bytes there: true when saved, false when it failed, nothing when the
// person cancelled.
[[nodiscard]] std::optional<bool> saveBytes(const QByteArray& bytes, const QString& fileName);

} // namespace velmora::inbox
