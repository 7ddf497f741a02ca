#include "platform/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcSecretStore, "velmora.secrets")

namespace velmora::platform {

namespace {
SecretStore* g_currentSecretStore = nullptr;
} // namespace

SecretStore::~SecretStore() {
    if (g_currentSecretStore == this) g_currentSecretStore = nullptr;
}

SecretStore& SecretStore::current() {
    if (g_currentSecretStore) return *g_currentSecretStore;
    static MemorySecretStore fallback;
    return fallback;
}

void SecretStore::setCurrent(SecretStore* store) {
    g_currentSecretStore = store;
}

std::optional<QString> MemorySecretStore::read(const QString& key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.cend()) return std::nullopt;
    return *it;
}

void MemorySecretStore::write(const QString& key, const QString& value) {
    m_values.insert(key, value);
}

void MemorySecretStore::remove(const QString& key) {
    m_values.remove(key);
}

FileSecretStore::FileSecretStore(QString path)
    : m_path(std::move(path)) {
    QFile file(m_path);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSecretStore) << "cannot read the secret file" << m_path;
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it->isString()) m_values.insert(it.key(), it->toString());
    // A file left readable by others (copied, restored from a backup) is closed again.
    constexpr auto kGroupAndOthers = QFileDevice::Permissions::fromInt(0x0077);
    if (file.permissions() & kGroupAndOthers)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<QString> FileSecretStore::read(const QString& key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.cend()) return std::nullopt;
    return *it;
}

void FileSecretStore::write(const QString& key, const QString& value) {
    m_values.insert(key, value);
    save();
}

void FileSecretStore::remove(const QString& key) {
    if (m_values.remove(key)) save();
}

void FileSecretStore::save() const {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QJsonObject object;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        object.insert(it.key(), *it);
    QSaveFile file(m_path);
    // The temporary file gets its rights before the first byte is written, so the secrets are never
    // readable by others, not even for a moment.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qCWarning(lcSecretStore) << "cannot write the secret file" << m_path;
        return;
    }
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!file.commit()) qCWarning(lcSecretStore) << "cannot write the secret file" << m_path;
}

QString defaultSecretFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/secrets.json");
}

} // namespace velmora::platform
