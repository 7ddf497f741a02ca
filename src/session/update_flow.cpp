#include "session/update_flow.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "l10n/s.h"
#include "models/store/notification_records.h"
#include "net/transport.h"
#include "platform/installer.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcUpdate, "velmora.update")

namespace velmora::session {

UpdateFlow::UpdateFlow(QString installerFolder, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(installerFolder)) {
    m_state.installedVersion = api::APICaller::appVersionName();
}

UpdateFlow::~UpdateFlow() = default;

QString UpdateFlow::defaultInstallerFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Velmora\\");
#else
    // A folder only this user can write: a shared one would let someone else swap the installer.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("updates"));
#endif
}

QString UpdateFlow::installerFileName(const QString& announced) {
    const qsizetype cut = std::max(announced.lastIndexOf(u'/'), announced.lastIndexOf(u'\\'));
    const QString last = announced.mid(cut + 1).trimmed();
    if (last.isEmpty() || last == u"." || last == u"..") return {};
    return last;
}

QString UpdateFlow::installerPathIn(const QString& folder, const QString& announced) {
    const QString name = installerFileName(announced);
    // A colon is never part of a plain name: Qt reads ":x" as a resource, Windows "c:x" as a drive and
    // "x:y" as a stream of x.
    if (name.isEmpty() || name.contains(u':')) return {};
    const QString path = QDir(folder).filePath(name);
    const QFileInfo placed(path);
    if (placed.fileName() != name || placed.absoluteDir() != QDir(folder)) return {};
    return path;
}

std::optional<double> UpdateFlow::progressOf(qint64 received, qint64 total, std::optional<qint64> announced) {
    if (total < 1) total = announced.value_or(0);
    if (total <= 0) return std::nullopt;
    return std::clamp(double(received) / double(total), 0.0, 1.0);
}

void UpdateFlow::setProgress(double progress) {
    m_state.progress = progress;
    emit changed();
}

void UpdateFlow::applyVersions(const std::optional<MinMaxAppversionsEntity>& versions) {
    m_state.checking = false;
    const std::optional<AppVersionEntity> newest = versions ? versions->maximumAppVersion : std::nullopt;
    m_state.availableVersion = newest ? newest->versionName : std::nullopt;
    m_state.availableBuild = newest ? newest->buildNo : std::nullopt;
    m_state.fileName = newest ? newest->fileName : std::nullopt;
    m_state.downloadAddress = newest ? newest->pathURLString : std::nullopt;
    m_state.size = newest ? newest->size : std::nullopt;
    // The digest of the installer, for the check on systems without code signatures.
    m_state.sha256Hex.reset();
    if (newest && newest->file && newest->file->is_object() && newest->file->contains("sha256") &&
        (*newest->file)["sha256"].is_string())
        m_state.sha256Hex =
            QByteArray::fromStdString((*newest->file)["sha256"].get<std::string>()).trimmed().toLower();
    m_state.installerPath = m_state.fileName ? installerPathIn(m_folder, *m_state.fileName) : QString();

    if (m_state.availableBuild && api::APICaller::appBuildNumber() < *m_state.availableBuild) {
        const QFileInfo existing(m_state.installerPath);
        if (!m_state.installerPath.isEmpty() && existing.isFile() && existing.size() > 0) {
            m_state.canDownload = false;
            m_state.readyToInstall = true;
        } else {
            if (!m_state.installerPath.isEmpty()) QFile::remove(m_state.installerPath);
            m_state.canDownload = true;
            m_state.readyToInstall = false;
        }
    }
    emit changed();
}

QCoro::Task<void> UpdateFlow::checkForUpdate() {
    QPointer<UpdateFlow> self(this);
    const auto answer = co_await api::APICaller::instance().session().checkLatestDashboardAppVersion();
    if (!self) co_return;
    std::optional<MinMaxAppversionsEntity> versions;
    if (!answer.failed() && answer.success() && answer.entity()) versions = *answer.entity();
    applyVersions(versions);
}

QCoro::Task<bool> UpdateFlow::downloadTo(QString address, QString temporaryPath) {
    const QUrl url(address);
    if (!url.isValid() || !net::isAllowedAddress(url)) {
        qCDebug(lcUpdate) << "installer address refused:" << net::addressForLog(url);
        co_return false;
    }
    if (!QDir().mkpath(QFileInfo(temporaryPath).absolutePath())) co_return false;
    QFile file(temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) co_return false;

    QPointer<UpdateFlow> self(this);
    QNetworkAccessManager client; // a fresh client: the request layer's headers never go with the download
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = client.get(request);
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (file.write(reply->readAll()) < 0) writeFailed = true;
    });
    const std::optional<qint64> announced = m_state.size;
    QObject::connect(reply, &QNetworkReply::downloadProgress, this,
                     [this, announced](qint64 received, qint64 total) {
                         if (const std::optional<double> progress = progressOf(received, total, announced))
                             setProgress(*progress);
                     });
    co_await reply;
    if (file.write(reply->readAll()) < 0) writeFailed = true;
    // A redirect may not lead away from the allowed addresses either.
    const bool transferred =
        !writeFailed && !net::transportErrorOf(*reply, QByteArray()) && net::isAllowedAddress(reply->url());
    file.close();
    if (!transferred) qCDebug(lcUpdate) << "installer download failed:" << net::addressForLog(url);
    co_return transferred;
}

QCoro::Task<void> UpdateFlow::downloadUpdate() {
    if (!m_state.downloadAddress || m_state.downloadAddress->isEmpty() || m_state.installerPath.isEmpty()) {
        emit failed(S::current().UPDATE_noDownloadLink());
        co_return;
    }
    m_state.canDownload = false;
    setProgress(0);

    QPointer<UpdateFlow> self(this);
    const QString path = m_state.installerPath;
    const QString temporary = path + QStringLiteral(".temp");
    bool ok = false;
    try {
        ok = co_await downloadTo(*m_state.downloadAddress, temporary);
    } catch (const std::exception& error) {
        qCDebug(lcUpdate) << "installer download failed:" << error.what();
    }
    if (!self) co_return;
    if (ok && !(QFileInfo(temporary).isFile() && QFileInfo(temporary).size() > 0)) {
        qCDebug(lcUpdate) << "the downloaded update file is empty";
        ok = false;
    }
    if (ok) {
        if (QFileInfo::exists(path)) QFile::remove(path);
        ok = QFile::rename(temporary, path);
#ifndef Q_OS_WIN
        // Started directly as a program, so it must be executable (by this user only).
        if (ok) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    }
    if (ok) {
        m_state.progress = 1;
        m_state.canDownload = false;
        m_state.readyToInstall = true;
    } else {
        m_state.progress = 0;
        m_state.canDownload = true;
        m_state.readyToInstall = false;
        emit failed(S::current().UPDATE_updateDownloadFailed());
    }
    emit changed();
}

bool UpdateFlow::passesIntegrityCheck(const QString& path) const {
    const QFileInfo info(path);
    if (info.size() <= 0) return false;
    if (m_state.size && info.size() != *m_state.size) return false;
    platform::InstallerTrust trust;
    trust.publisher = Preferences::current().text(QLatin1String(kPublisherKey)).value_or(QString());
    trust.sha256Hex = m_state.sha256Hex;
    return platform::InstallerPlatform::current().isTrusted(path, trust);
}

QCoro::Task<bool> UpdateFlow::installUpdateWindows() {
    const QString path = m_state.installerPath;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        reportMissingUpdateFile();
        co_return false;
    }
    // The check and the start follow each other without a pause in which the file could change.
    if (!passesIntegrityCheck(path)) {
        qCDebug(lcUpdate) << "installer failed the integrity check; deleted";
        QFile::remove(path);
        reportMissingUpdateFile();
        co_return false;
    }
    const QStringList arguments{QLatin1String(kSilentArgument), QLatin1String(kRestartArgument)};
    if (!platform::InstallerPlatform::current().startDetached(path, arguments))
        throw std::runtime_error("the installer could not be started");

    if (!m_installTimer) {
        m_installTimer = std::make_unique<QTimer>();
        m_installTimer->setSingleShot(true);
        connect(m_installTimer.get(), &QTimer::timeout, this, &UpdateFlow::stopInstallLoading);
    }
    m_installTimer->stop();
    Clock::start(*m_installTimer, kInstallingMs);
    m_state.installTimerRunning = true;
    co_return true;
}

QCoro::Task<void> UpdateFlow::installUpdate() {
    if (m_state.installing) co_return;
    m_state.installing = true;
    m_state.leftDuringInstall = false;
    emit changed();
    QPointer<UpdateFlow> self(this);
    try {
        const bool started = co_await installUpdateWindows();
        if (!self) co_return;
        if (!started) stopInstallLoading();
    } catch (const std::exception& error) {
        qCDebug(lcUpdate) << "installer start failed:" << error.what();
        if (!self) co_return;
        emit failed(S::current().UPDATE_updateInstallFailed());
        stopInstallLoading();
    }
}

void UpdateFlow::reportMissingUpdateFile() {
    m_state.readyToInstall = false;
    m_state.canDownload = m_state.downloadAddress && !m_state.downloadAddress->isEmpty();
    m_state.progress = 0;
    emit changed();
    emit failed(S::current().UPDATE_updateFileMissing());
}

void UpdateFlow::stopInstallLoading() {
    if (m_installTimer) m_installTimer->stop();
    m_state.installTimerRunning = false;
    m_state.installing = false;
    m_state.leftDuringInstall = false;
    emit changed();
}

void UpdateFlow::didChangeAppLifecycleState(Qt::ApplicationState state) {
    if (!m_state.installing) return;
    if (state == Qt::ApplicationActive) {
        if (m_state.leftDuringInstall) stopInstallLoading();
    } else {
        m_state.leftDuringInstall = true;
    }
}

} // namespace velmora::session

#include "moc_update_flow.cpp"
