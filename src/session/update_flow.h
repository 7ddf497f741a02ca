#pragma once

// What the update screen does, without its widgets: ask the server for the newest build, download its
// installer into the installer folder (through "<file>.temp", renamed when complete), check it and start
// it, and the states between. The screen draws `state()` after every `changed` and shows every `failed`
// text as the loading overlay's error.
//
// The installer is reached only over https (plain http only on the loopback address, for the local test
// backend), lands in a folder of its own (per user except on Windows) under the last component of the
// announced name, and is checked again in the same step that starts it.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTimer;

namespace QCoro {
template <class T> class Task;
}

namespace velmora {
struct MinMaxAppversionsEntity;
}

namespace velmora::session {

struct UpdateState {
    double progress = 0; // 0 to 1
    bool checking = true;
    bool canDownload = false;
    bool readyToInstall = false;
    bool installing = false;
    bool leftDuringInstall = false;
    bool installTimerRunning = false;
    QString installedVersion;
    std::optional<QString> availableVersion;
    std::optional<qint64> availableBuild;
    std::optional<QString> fileName;
    std::optional<QString> downloadAddress;
    std::optional<qint64> size;
    std::optional<QByteArray> sha256Hex;
    QString installerPath; // empty while no file name is known
};

class UpdateFlow : public QObject {
    Q_OBJECT
public:
    static constexpr int kInstallingMs = 120'000;
    // The two switches of the installer: a silent install that restarts the applications it closes.
    static constexpr const char* kSilentArgument = "/verysilent";
    static constexpr const char* kRestartArgument = "/RESTARTAPPLICATIONS";
    // The installation setting naming the publisher whose signature an installer must carry (Windows).
    static constexpr const char* kPublisherKey = "installation/installerPublisher";

    // The folder ends with a separator or not; it is created when the download needs it.
    explicit UpdateFlow(QString installerFolder = defaultInstallerFolder(), QObject* parent = nullptr);
    ~UpdateFlow() override;

    [[nodiscard]] const UpdateState& state() const { return m_state; }

    QCoro::Task<void> checkForUpdate();
    QCoro::Task<void> downloadUpdate();
    QCoro::Task<void> installUpdate();
    // The check and the start; false (after reporting) when the file is missing or fails the check.
    // Throws std::runtime_error when the installer could not be started.
    QCoro::Task<bool> installUpdateWindows();
    void reportMissingUpdateFile();
    void stopInstallLoading();
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    // The answer of the version call applied (tests and checkForUpdate); nothing when it failed.
    void applyVersions(const std::optional<MinMaxAppversionsEntity>& versions);

    // "c:\Velmora\" on Windows; elsewhere "updates" in the user's application data folder.
    [[nodiscard]] static QString defaultInstallerFolder();
    // The last component of an announced name ("a/b\\setup.exe" gives "setup.exe"); empty for a name
    // without one ("", ".", "..", "dir/").
    [[nodiscard]] static QString installerFileName(const QString& announced);
    // Where the announced installer is kept: its last component directly inside the folder, or empty
    // when there is none or it would lead anywhere else (any name with a colon: ":setup", "c:setup").
    [[nodiscard]] static QString installerPathIn(const QString& folder, const QString& announced);
    // The progress of a report: nothing to ignore it; otherwise received / total (the announced size
    // when the total is below 1), clamped to 0..1.
    [[nodiscard]] static std::optional<double> progressOf(qint64 received, qint64 total,
                                                          std::optional<qint64> announced);

signals:
    void changed();
    void failed(const QString& text);

private:
    [[nodiscard]] QCoro::Task<bool> downloadTo(QString address, QString temporaryPath);
    [[nodiscard]] bool passesIntegrityCheck(const QString& path) const;
    void setProgress(double progress);

    QString m_folder;
    UpdateState m_state;
    std::unique_ptr<QTimer> m_installTimer;
};

} // namespace velmora::session
