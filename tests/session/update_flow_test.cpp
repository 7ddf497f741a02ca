// The update screen's logic against the test backend: what it offers, the download through the ".temp"
// file, the check before the start and the installing state.

#include "hub/hub_waits.h"
#include "models/store/notification_records.h"
#include "net/net_fixture.h"
#include "platform/installer.h"
#include "session/update_flow.h"
#include "update_routes.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

using velmora::platform::FakeInstallerPlatform;
using velmora::session::UpdateFlow;
using velmora::testbackend::PublishedBuild;

namespace {

const QByteArray kInstaller = QByteArray("MZ-installer-bytes-").repeated(4000);

class UpdateFlowTest : public velmora::test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        velmora::api::APICaller::setAppVersion(QStringLiteral("2.3.0"), 40);
        velmora::platform::InstallerPlatform::setCurrent(&installer);
        folder = dir.filePath(QStringLiteral("updates"));
        flow = std::make_unique<UpdateFlow>(folder);
        QObject::connect(flow.get(), &UpdateFlow::failed,
                         [this](const QString& text) { failures.append(text); });
    }
    void TearDown() override {
        flow.reset();
        velmora::platform::InstallerPlatform::setCurrent(nullptr);
        NetTest::TearDown();
    }

    void publish(PublishedBuild build) {
        if (build.versionName.isEmpty()) build.versionName = QStringLiteral("2.4.0");
        if (build.buildNo == 0) build.buildNo = 41;
        if (build.fileName.isEmpty()) build.fileName = QStringLiteral("VelmoraSetup.exe");
        if (build.installer.isEmpty()) build.installer = kInstaller;
        updates.publish(std::move(build));
    }
    void check() { QCoro::waitFor(flow->checkForUpdate()); }
    void download() { QCoro::waitFor(flow->downloadUpdate()); }
    void install() { QCoro::waitFor(flow->installUpdate()); }
    [[nodiscard]] QString installerPath() const {
        return QDir(folder).filePath(QStringLiteral("VelmoraSetup.exe"));
    }
    void writeInstaller(const QByteArray& bytes) {
        QDir().mkpath(folder);
        QFile file(installerPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    velmora::testbackend::UpdateRoutes updates{backend};
    FakeInstallerPlatform installer;
    QString folder;
    std::unique_ptr<UpdateFlow> flow;
    QStringList failures;
};

TEST_F(UpdateFlowTest, OffersOnlyANewerBuildAndReusesACompleteEarlierDownload) {
    struct Case {
        const char* name;
        qint64 running;
        std::optional<QByteArray> leftover;
        bool canDownload;
        bool readyToInstall;
    };
    const Case cases[] = {
        {"same build", 41, std::nullopt, false, false},
        {"one lower", 40, std::nullopt, true, false},
        {"unparsable build counts as 0", 0, std::nullopt, true, false},
        {"complete leftover", 40, kInstaller, false, true},
        {"empty leftover", 40, QByteArray(), true, false},
    };
    publish({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(installerPath());
        if (c.leftover) writeInstaller(*c.leftover);
        velmora::api::APICaller::setAppVersion(QStringLiteral("2.3.0"), c.running);
        flow = std::make_unique<UpdateFlow>(folder);
        EXPECT_TRUE(flow->state().checking);
        check();
        const auto& state = flow->state();
        EXPECT_FALSE(state.checking);
        EXPECT_EQ(state.availableVersion, QStringLiteral("2.4.0"));
        EXPECT_EQ(state.installedVersion, QStringLiteral("2.3.0"));
        EXPECT_EQ(state.canDownload, c.canDownload);
        EXPECT_EQ(state.readyToInstall, c.readyToInstall);
        if (c.leftover && c.leftover->isEmpty()) {
            EXPECT_FALSE(QFile::exists(installerPath()));
        }
    }
    const auto asked =
        backend.lastRequestTo(QLatin1String(velmora::testbackend::UpdateRoutes::kVersionsPath));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->query, QStringLiteral("platform=windows&buildNo=40&versionName=2.3.0"));
}

TEST_F(UpdateFlowTest, AFailedVersionCallOffersNothing) {
    backend.setAnswer(QStringLiteral("GET"), QLatin1String(velmora::testbackend::UpdateRoutes::kVersionsPath),
                      velmora::testbackend::Answer::withStatus(500));
    check();
    EXPECT_FALSE(flow->state().checking);
    EXPECT_EQ(flow->state().availableVersion, std::nullopt);
    EXPECT_FALSE(flow->state().canDownload);
    EXPECT_FALSE(flow->state().readyToInstall);
}

TEST_F(UpdateFlowTest, DownloadsThroughATemporaryFileThenRenamesIt) {
    publish({});
    check();
    QList<double> progress;
    QObject::connect(flow.get(), &UpdateFlow::changed, [&] { progress.append(flow->state().progress); });
    // While the server answers, only the temporary file is there.
    bool temporarySeenAlone = false;
    QObject::connect(&backend, &velmora::testbackend::TestBackend::requestReceived, [&](const auto& request) {
        if (request.path.startsWith("/downloads/"))
            temporarySeenAlone = QFile::exists(installerPath() + ".temp") && !QFile::exists(installerPath());
    });
    download();
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(temporarySeenAlone);
    EXPECT_FALSE(QFile::exists(installerPath() + ".temp"));
    QFile file(installerPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kInstaller);
    EXPECT_EQ(flow->state().progress, 1.0);
    EXPECT_TRUE(flow->state().readyToInstall);
    EXPECT_FALSE(flow->state().canDownload);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(UpdateFlowTest, WithoutALengthTheProgressFollowsTheAnnouncedSize) {
    EXPECT_EQ(UpdateFlow::progressOf(50, 200, std::nullopt), 0.25);
    EXPECT_EQ(UpdateFlow::progressOf(50, -1, 100), 0.5);
    EXPECT_EQ(UpdateFlow::progressOf(500, -1, 100), 1.0);
    EXPECT_EQ(UpdateFlow::progressOf(50, -1, std::nullopt), std::nullopt);
    EXPECT_EQ(UpdateFlow::progressOf(50, 0, 0), std::nullopt);

    PublishedBuild build;
    build.sendLength = false;
    build.announcedSize = 0; // neither a length nor a size: the percentage waits for the end
    publish(build);
    check();
    QList<double> progress;
    QObject::connect(flow.get(), &UpdateFlow::changed, [&] { progress.append(flow->state().progress); });
    download();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 1.0);
    for (double p : progress)
        EXPECT_TRUE(p == 0.0 || p == 1.0) << p; // nothing in between
}

TEST_F(UpdateFlowTest, DownloadFailuresLeaveTheDownloadOnOffer) {
    struct Case {
        const char* name;
        std::optional<QString> address;
        QString expected;
    };
    const Case cases[] = {
        {"no address", QString(), "No download link is available for this version."},
        {"missing on the server", backend.baseUrl().toString() + "/downloads/gone.exe",
         "Failed to download the update. Please try again."},
        {"plain http off this machine", QStringLiteral("http://downloads.example.com/VelmoraSetup.exe"),
         "Failed to download the update. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublishedBuild build;
        build.pathURLString = c.address;
        publish(build);
        flow = std::make_unique<UpdateFlow>(folder);
        QObject::connect(flow.get(), &UpdateFlow::failed,
                         [this](const QString& text) { failures.append(text); });
        failures.clear();
        check();
        download();
        EXPECT_EQ(failures, QStringList{c.expected});
        EXPECT_FALSE(QFile::exists(installerPath()));
        EXPECT_EQ(flow->state().progress, 0.0);
        EXPECT_FALSE(flow->state().readyToInstall);
        if (!c.address->isEmpty()) {
            EXPECT_TRUE(flow->state().canDownload);
        }
    }
}

TEST_F(UpdateFlowTest, OnlyTheLastComponentOfTheAnnouncedNameIsUsed) {
    EXPECT_EQ(UpdateFlow::installerFileName("..\\..\\Windows\\evil.exe"), "evil.exe");
    EXPECT_EQ(UpdateFlow::installerFileName("../../.bashrc"), ".bashrc");
    EXPECT_EQ(UpdateFlow::installerFileName("dir/"), "");
    EXPECT_EQ(UpdateFlow::installerFileName(".."), "");
    // The name must stay inside the folder however Qt reads it.
    EXPECT_EQ(UpdateFlow::installerPathIn(folder, "a/setup.exe"), QDir(folder).filePath("setup.exe"));
    for (const char* announced : {":setup", "x/:setup", "c:setup", ""}) {
        SCOPED_TRACE(announced);
        EXPECT_EQ(UpdateFlow::installerPathIn(folder, announced), "");
    }
    PublishedBuild build;
    build.fileName = QStringLiteral("../../VelmoraSetup.exe");
    publish(build);
    check();
    EXPECT_EQ(flow->state().installerPath, installerPath());
}

TEST_F(UpdateFlowTest, StartsTheCheckedInstallerWithItsTwoSwitchesAndEndsTheInstallingState) {
    velmora::ScopedClockScale fast(0.01);
    publish({});
    check();
    download();
    const qint64 started = velmora::Clock::nowMs();
    install();
    ASSERT_EQ(installer.starts.size(), 1);
    EXPECT_EQ(installer.starts[0].program, installerPath());
    EXPECT_EQ(installer.starts[0].arguments, (QStringList{"/verysilent", "/RESTARTAPPLICATIONS"}));
    EXPECT_EQ(installer.checked, QStringList{installerPath()});
    EXPECT_TRUE(flow->state().installing);

    install(); // ignored while installing
    EXPECT_EQ(installer.starts.size(), 1);

    // 120 s of program time end it when the window was never left. The early look leaves the timer a
    // wide margin, so a stalled machine cannot end it first.
    velmora::test::idle(10'000);
    EXPECT_TRUE(flow->state().installing);
    ASSERT_TRUE(velmora::test::waitUntilHolds([&] { return !flow->state().installing; }));
    EXPECT_GE(velmora::Clock::nowMs() - started, 120'000);
    EXPECT_TRUE(flow->state().readyToInstall); // the file stays for a new attempt
    EXPECT_TRUE(QFile::exists(installerPath()));

    // Leaving the window and coming back ends it at once.
    install();
    ASSERT_TRUE(flow->state().installing);
    flow->didChangeAppLifecycleState(Qt::ApplicationActive); // not left yet
    EXPECT_TRUE(flow->state().installing);
    flow->didChangeAppLifecycleState(Qt::ApplicationInactive);
    flow->didChangeAppLifecycleState(Qt::ApplicationActive);
    EXPECT_FALSE(flow->state().installing);
    EXPECT_FALSE(flow->state().installTimerRunning);
}

TEST_F(UpdateFlowTest, AFileThatFailsTheCheckIsDeletedAndNotStarted) {
    struct Case {
        const char* name;
        std::optional<qint64> announcedSize;
        bool trusted;
    };
    const Case cases[] = {
        {"size differs from the announced one", kInstaller.size() + 1, true},
        {"signature refused", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublishedBuild build;
        build.announcedSize = c.announcedSize;
        publish(build);
        installer.trusted = c.trusted;
        installer.starts.clear();
        failures.clear();
        flow = std::make_unique<UpdateFlow>(folder);
        QObject::connect(flow.get(), &UpdateFlow::failed,
                         [this](const QString& text) { failures.append(text); });
        check();
        download();
        ASSERT_TRUE(flow->state().readyToInstall);
        install();
        EXPECT_TRUE(installer.starts.isEmpty());
        EXPECT_FALSE(QFile::exists(installerPath()));
        EXPECT_EQ(failures, QStringList{"The update file is no longer there. Please download it again."});
        EXPECT_FALSE(flow->state().readyToInstall);
        EXPECT_TRUE(flow->state().canDownload);
        EXPECT_FALSE(flow->state().installing);
    }
}

TEST_F(UpdateFlowTest, AnInstallerThatCannotStartEndsTheInstallingState) {
    publish({});
    check();
    download();
    installer.startSucceeds = false;
    install();
    EXPECT_EQ(failures, QStringList{"Couldn't open the installer for the update."});
    EXPECT_FALSE(flow->state().installing);
    EXPECT_TRUE(flow->state().readyToInstall);

    // A file removed behind the screen's back.
    QFile::remove(installerPath());
    failures.clear();
    install();
    EXPECT_EQ(failures, QStringList{"The update file is no longer there. Please download it again."});
    EXPECT_TRUE(flow->state().canDownload);
}

// The stand-in for the signature check where the system has none: the announced digest or nothing.
TEST(InstallerCheck, WithoutSignaturesTheAnnouncedDigestMustMatch) {
#ifndef Q_OS_WIN
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setup.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("installer");
    file.close();
    auto& real = velmora::platform::InstallerPlatform::current();
    const QByteArray digest = *velmora::platform::sha256HexOfFile(path);
    EXPECT_EQ(digest, QCryptographicHash::hash("installer", QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(real.isTrusted(path, {QString(), digest.toUpper()}));
    EXPECT_FALSE(real.isTrusted(path, {QString(), QByteArray(64, 'a')}));
    EXPECT_FALSE(real.isTrusted(path, {QStringLiteral("Velmora"), std::nullopt}));
    EXPECT_FALSE(real.isTrusted(dir.filePath(QStringLiteral("missing")), {QString(), digest}));
#endif
}

} // namespace
