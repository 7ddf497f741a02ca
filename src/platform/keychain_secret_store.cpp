// The credential store of the operating system (Credential Manager on Windows, the secret service on
// Linux) through QtKeychain, with the file fallback when the platform offers none.
#include "platform/secret_store.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

#include <qt6keychain/keychain.h>

Q_DECLARE_LOGGING_CATEGORY(lcSecretStore)

namespace velmora::platform {

namespace {

// Keeps the values in memory and writes every change through to the credential store; a failed write is
// logged (its key only) and the value stays usable for this run.
class KeychainSecretStore : public SecretStore {
public:
    KeychainSecretStore(QString service, QHash<QString, QString> values)
        : m_service(std::move(service))
        , m_values(std::move(values)) {}

    [[nodiscard]] std::optional<QString> read(const QString& key) const override {
        const auto it = m_values.constFind(key);
        if (it == m_values.cend()) return std::nullopt;
        return *it;
    }

    void write(const QString& key, const QString& value) override {
        m_values.insert(key, value);
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(value);
        QObject::connect(job, &QKeychain::Job::finished, job, [key](QKeychain::Job* done) {
            if (done->error() != QKeychain::NoError)
                qCWarning(lcSecretStore) << "credential store refused to save" << key << done->errorString();
        });
        job->start();
    }

    void remove(const QString& key) override {
        m_values.remove(key);
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [key](QKeychain::Job* done) {
            if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound)
                qCWarning(lcSecretStore)
                    << "credential store refused to delete" << key << done->errorString();
        });
        job->start();
    }

private:
    QString m_service;
    QHash<QString, QString> m_values;
};

} // namespace

QCoro::Task<std::unique_ptr<SecretStore>> openSecretStore(QString service, QStringList keys,
                                                          QString fallbackPath) {
    QHash<QString, QString> values;
    for (const QString& key : keys) {
        QPointer<QKeychain::ReadPasswordJob> job = new QKeychain::ReadPasswordJob(service);
        job->setAutoDelete(false);
        job->setKey(key);
        job->start();
        co_await qCoro(job.data(), &QKeychain::Job::finished);
        if (!job) co_return std::make_unique<FileSecretStore>(fallbackPath);
        const QKeychain::Error error = job->error();
        const QString text = job->textData();
        const QString errorText = job->errorString();
        job->deleteLater();
        if (error == QKeychain::NoError) {
            values.insert(key, text);
        } else if (error != QKeychain::EntryNotFound) {
            qCInfo(lcSecretStore).noquote()
                << "no credential store (" + errorText + "); using a file readable by this user only";
            co_return std::make_unique<FileSecretStore>(fallbackPath);
        }
    }
    co_return std::make_unique<KeychainSecretStore>(std::move(service), std::move(values));
}

} // namespace velmora::platform
