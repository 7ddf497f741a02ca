#include "update_routes.h"

#include "test_backend.h"

#include <QCryptographicHash>

namespace velmora::testbackend {

namespace {

Json versionJson(const PublishedBuild& build, const QString& address) {
    Json file = nullptr;
    if (build.announceDigest)
        file = Json{
            {"sha256",
             QCryptographicHash::hash(build.installer, QCryptographicHash::Sha256).toHex().toStdString()}};
    return Json{{"id", build.buildNo},
                {"versionName", build.versionName.toStdString()},
                {"buildNo", build.buildNo},
                {"pathURLString", address.toStdString()},
                {"file", file},
                {"fileName", build.fileName.toStdString()},
                {"size", build.announcedSize.value_or(build.installer.size())},
                {"isCurrentMinimum", false},
                {"isCurrentMaximum", true}};
}

} // namespace

UpdateRoutes::UpdateRoutes(TestBackend& backend)
    : m_backend(backend) {
    backend.serve(QStringLiteral("GET"), QLatin1String(kVersionsPath), [this](const RecordedRequest&) {
        Json minimum{{"id", 1},
                     {"versionName", "1.0.0"},
                     {"buildNo", 1},
                     {"pathURLString", nullptr},
                     {"file", nullptr},
                     {"fileName", nullptr},
                     {"size", nullptr},
                     {"isCurrentMinimum", true},
                     {"isCurrentMaximum", false}};
        Json maximum = nullptr;
        if (m_newest)
            maximum = versionJson(
                *m_newest, m_newest->pathURLString.value_or(downloadUrl(m_newest->fileName).toString()));
        return Answer::envelope(Json{{"minimumAppVersion", minimum}, {"maximumAppVersion", maximum}});
    });
    backend.setPrefixHandler(QStringLiteral("GET"), QLatin1String(kDownloadPrefix),
                             [this](const RecordedRequest& request) {
                                 const QString name = request.path.mid(qsizetype(qstrlen(kDownloadPrefix)));
                                 const auto found = m_files.constFind(name);
                                 if (found == m_files.constEnd()) return Answer::withStatus(404);
                                 Answer answer;
                                 answer.headers.append(qMakePair(QByteArray("Content-Type"),
                                                                 QByteArray("application/octet-stream")));
                                 if (found->sendLength) {
                                     answer.body = found->installer;
                                 } else {
                                     const qsizetype half = found->installer.size() / 2;
                                     answer.chunks.append(qMakePair(found->installer.left(half), 0));
                                     answer.chunks.append(qMakePair(found->installer.mid(half), 10));
                                 }
                                 return answer;
                             });
}

void UpdateRoutes::publish(PublishedBuild build) {
    m_files.insert(build.fileName, build);
    m_newest = std::move(build);
}

QUrl UpdateRoutes::downloadUrl(const QString& fileName) const {
    return QUrl(m_backend.baseUrl().toString() + QLatin1String(kDownloadPrefix) + fileName);
}

} // namespace velmora::testbackend
