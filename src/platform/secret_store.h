#pragma once

// Secrets at rest (the bearer tokens): the operating system's credential store where there is one, a file
// only the user can read where there is none, memory in tests. Reads are answered from memory, so the
// token checks before every request never wait on the credential store; writes go through to it.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace QCoro {
template <class T> class Task;
}

namespace velmora::platform {

class SecretStore {
public:
    virtual ~SecretStore();
    [[nodiscard]] virtual std::optional<QString> read(const QString& key) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;

    // The process-wide store: an in-memory one until start-up installs the real one. The caller keeps
    // ownership; nullptr goes back to the in-memory default.
    [[nodiscard]] static SecretStore& current();
    static void setCurrent(SecretStore* store);
};

class MemorySecretStore : public SecretStore {
public:
    [[nodiscard]] std::optional<QString> read(const QString& key) const override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

private:
    QHash<QString, QString> m_values;
};

// One JSON file, readable and writable by the user only (0600), rewritten whole on every change.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path);
    [[nodiscard]] std::optional<QString> read(const QString& key) const override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    void save() const;
    QString m_path;
    QHash<QString, QString> m_values;
};

// The default location of the file fallback: "secrets.json" in the application's data folder.
[[nodiscard]] QString defaultSecretFilePath();

// Opens the credential store of the platform under the service name and reads the given keys into memory.
// When the platform has no usable credential store (no secret service on this Linux desktop, for one),
// the file store at fallbackPath serves instead.
[[nodiscard]] QCoro::Task<std::unique_ptr<SecretStore>> openSecretStore(QString service, QStringList keys,
                                                                        QString fallbackPath);

} // namespace velmora::platform
