#pragma once

// The stored files of the test backend and the calls that hand out their addresses: documents (PDFs
// written with QPdfWriter) and pictures (PNG, JPEG) under "/files/<name>" for GET and HEAD, and the
// waybill link of an order's shipment. Files a test stores are served as given; any other
// "/files/waybill-<order>.pdf", "/files/invoice-<id>.pdf", "/files/pictures/<name>.png|.jpg" or
// "/files/logos/<name>.png" is drawn on its first request, so the demo store's links always answer.
// Kept in the store file: every file stored through store() (the files folder beside the database,
// KeptFiles); the documents and pictures drawn on request are drawn again.

#include "kept_files.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace velmora::testbackend {

class TestBackend;

struct StoredFile {
    QByteArray bytes;
    QByteArray contentType;
};

class MediaRoutes {
public:
    static constexpr const char* kWaybillLinkPath = "/api/Delivery/GetDeliveryWaybillLink";
    static constexpr const char* kFilesPrefix = "/files/";
    // The video thumbnails ("/vi/<id>/0.jpg"), for a dashboard whose thumbnail host is this backend.
    static constexpr const char* kVideoThumbnailPrefix = "/vi/";

    explicit MediaRoutes(TestBackend& backend);

    // Serves the bytes under "/files/<name>", kept under `files` as well; returns the address.
    QUrl store(const QString& name, QByteArray bytes, QByteArray contentType);
    [[nodiscard]] QUrl fileUrl(const QString& name) const;

    // The waybill link answered for every order; the default is "/files/waybill-<ID>.pdf".
    void setWaybillLink(std::optional<QString> link) { m_waybillLink = std::move(link); }

    // A PDF with one page of each size (points), each with a frame and a few bars drawn on it.
    [[nodiscard]] static QByteArray makePdf(const QList<QSizeF>& pageSizes);
    // A wide logo: the name's words (between its dashes, each with a capital) in bold white on a rounded
    // field of its own colour, on one line or two, as big as they fit inside the field.
    [[nodiscard]] static QByteArray makeLogo(const QString& name);
    // A picture of the size in the format ("PNG" or "JPEG"): a coloured field with a diagonal band.
    [[nodiscard]] static QByteArray makePicture(QSize size, const char* format);
    // The bytes `draw` gives for the key, drawn and encoded once per program: every start of a store (a
    // restart, the next test) asks for the same seeded pictures and documents again. A key names one
    // drawing.
    [[nodiscard]] static QByteArray drawnOnce(const QString& key, const std::function<QByteArray()>& draw);

    KeptFiles files; // what was stored, across a restart of the demo store

private:
    [[nodiscard]] std::optional<StoredFile> fileFor(const QString& name);
    void serveVideoThumbnails();

    TestBackend& m_backend;
    QHash<QString, StoredFile> m_files;
    std::optional<QString> m_waybillLink;
};

} // namespace velmora::testbackend
