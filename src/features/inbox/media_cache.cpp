#include "features/inbox/media_cache.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

// One fetch or write under way; everybody asking for its message waits for `done`.
class MediaCache::Pending : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    std::optional<QString> path;
signals:
    void done();
};

namespace media_cache_parts {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit(); // flushed to disk, then put in place of an older (or empty) file
}

bool nonEmptyFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace media_cache_parts

using namespace media_cache_parts;

QString cacheExtensionFor(const std::optional<QString>& mime) {
    const QString type = mime.value_or(QString()).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    static const QList<std::pair<const char*, const char*>> table = {
        {"image/jpeg", ".jpg"}, {"image/png", ".png"},   {"image/webp", ".webp"},     {"image/gif", ".gif"},
        {"video/3gpp", ".3gp"}, {"video/webm", ".webm"}, {"video/quicktime", ".mov"}, {"video/mp4", ".mp4"},
        {"audio/ogg", ".ogg"},  {"audio/mpeg", ".mp3"},  {"audio/mp4", ".m4a"},       {"audio/aac", ".m4a"},
        {"audio/amr", ".amr"},
    };
    for (const auto& [name, ext] : table)
        if (type == QLatin1String(name)) return QString::fromLatin1(ext);
    return QStringLiteral(".bin");
}

MediaCache& MediaCache::instance() {
    static MediaCache cache;
    return cache;
}

QString MediaCache::dataFolder() const {
    if (!m_testRoot.isEmpty()) return m_testRoot;
    static const QString applicationData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return applicationData;
}

QString MediaCache::root() const {
    return dataFolder() + QStringLiteral("/whatsapp_media");
}

void MediaCache::setRootForTests(const QString& folder) {
    m_testRoot = folder;
    m_pending.clear();
}

QString MediaCache::conversationFolder(qint64 conversationId) const {
    const QString folder = root() + QStringLiteral("/conv_") + QString::number(conversationId);
    QDir().mkpath(folder);
    return folder;
}

QString MediaCache::pathFor(qint64 conversationId, qint64 messageId, const QString& extension) const {
    return conversationFolder(conversationId) + QStringLiteral("/msg_") + QString::number(messageId) +
           extension;
}

QCoro::Task<std::optional<QString>> MediaCache::file(qint64 conversationId, qint64 messageId,
                                                     std::optional<QString> mime, bool audio) {
    std::shared_ptr<Pending> pending = m_pending.value(messageId);
    if (!pending) {
        pending = std::make_shared<Pending>();
        m_pending.insert(messageId, pending);
        const QString extension = audio ? QStringLiteral(".mp3") : cacheExtensionFor(mime);
        QCoro::connect(download(pending, conversationId, messageId, extension), pending.get(), [] {});
    }
    if (!pending->finished) co_await qCoro(pending.get(), &Pending::done);
    // A copy: co_return moves from an lvalue it is handed, and the other waiters read the same path.
    co_return std::optional<QString>(pending->path);
}

QCoro::Task<> MediaCache::download(std::shared_ptr<Pending> pending, qint64 conversationId, qint64 messageId,
                                   QString extension) {
    const QString path = pathFor(conversationId, messageId, extension);
    if (nonEmptyFile(path)) {
        settle(messageId, pending, path);
        co_return;
    }
    const std::optional<QByteArray> bytes =
        co_await api::APICaller::instance().inbox().getInboxMediaBytes(messageId);
    // Nothing is remembered of a failure: the next request asks the server again.
    if (!bytes || bytes->isEmpty() || !writeFile(path, *bytes)) {
        settle(messageId, pending, std::nullopt);
        co_return;
    }
    settle(messageId, pending, path);
}

void MediaCache::settle(qint64 messageId, const std::shared_ptr<Pending>& pending,
                        std::optional<QString> path) {
    pending->path = std::move(path);
    pending->finished = true;
    // Only its own entry: a newer one of the same message (a put) stays.
    if (m_pending.value(messageId) == pending) m_pending.remove(messageId);
    emit pending->done();
}

std::optional<QByteArray> MediaCache::cachedBytes(qint64 conversationId, qint64 messageId) {
    const QDir folder(conversationFolder(conversationId));
    const QString prefix = QStringLiteral("msg_") + QString::number(messageId) + QLatin1Char('.');
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files)) {
        if (!entry.fileName().startsWith(prefix) || entry.size() == 0) continue;
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }
    return std::nullopt;
}

void MediaCache::put(qint64 conversationId, qint64 messageId, QByteArray bytes, std::optional<QString> mime) {
    auto pending = std::make_shared<Pending>();
    m_pending.insert(messageId, pending);
    const QString extension = cacheExtensionFor(mime);
    const QString path = pathFor(conversationId, messageId, extension);
    if (!bytes.isEmpty() && writeFile(path, bytes)) {
        settle(messageId, pending, path);
        return;
    }
    QCoro::connect(download(pending, conversationId, messageId, extension), pending.get(), [] {});
}

std::optional<bool> saveBytes(const QByteArray& bytes, const QString& fileName) {
    const std::optional<QString> chosen = platform::FileDialogs::current().saveFile(fileName);
    if (!chosen) return std::nullopt;
    if (chosen->isEmpty()) return false;
    // The dialog only chooses the place; a file already there is replaced.
    return writeFile(*chosen, bytes);
}

} // namespace velmora::inbox

#include "media_cache.moc"
