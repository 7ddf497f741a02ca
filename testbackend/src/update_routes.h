#pragma once

// The dashboard's version call and the installer downloads of the test backend. publish() announces a
// build as the newest (and the oldest still allowed is build 1); its installer is served under
// "/downloads/<file name>", with or without a length, and the announced size and digest can be set apart
// from the real bytes to play a server whose data went stale.
// It keeps nothing in the store file: the published builds are a test's.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmora::testbackend {

class TestBackend;

struct PublishedBuild {
    QString versionName;
    qint64 buildNo = 0;
    QString fileName;
    QByteArray installer;
    std::optional<qint64> announcedSize;  // the installer's length unless set
    bool announceDigest = true;           // the installer's SHA-256 under "file" {"sha256"}
    bool sendLength = true;               // false: no Content-Length, the body ends with the connection
    std::optional<QString> pathURLString; // the backend's own download address unless set
};

class UpdateRoutes {
public:
    static constexpr const char* kVersionsPath = "/api/Core/AppVersion/GetMerchantDashboardAppVersions";
    static constexpr const char* kDownloadPrefix = "/downloads/";

    explicit UpdateRoutes(TestBackend& backend);

    // Without a published build the version call announces no newest build.
    void publish(PublishedBuild build);
    [[nodiscard]] QUrl downloadUrl(const QString& fileName) const;

private:
    TestBackend& m_backend;
    QHash<QString, PublishedBuild> m_files;
    std::optional<PublishedBuild> m_newest;
};

} // namespace velmora::testbackend
