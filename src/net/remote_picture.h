#pragma once

// Pictures the server names by address (product pictures, store logos, attachments), fetched through the
// plain HTTP client (never with the authorization header) and kept for the run, so that every page
// showing the same picture reads it once. Only the addresses the plain client allows are fetched. A picture
// may be decoded at a smaller width than its own, which keeps a large photo from being held at full size when
// it is shown small:
//
//     QPointer<ProductRow> self(this);
//     const QImage picture = co_await net::remotePicture(address, look::rowPictureWidth);
//     if (!self || picture.isNull()) co_return;

#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>

namespace velmora::net {

// The picture at the address, decoded at most `width` pixels wide (0: at its own size) with its aspect
// kept; a null image for an address that is no http or https one, a failed download or bytes that are
// no picture. Nothing is shown to the person on a failure.
[[nodiscard]] QCoro::Task<QImage> remotePicture(QString address, int width = 0);

// The size a picture of `size` is decoded at for the width asked (see remotePicture); the height is
// computed in 64 bits and held to what a QSize carries, so a header that claims a huge picture cannot
// overflow it.
[[nodiscard]] QSize pictureDecodeSize(QSize size, int width);

// The picture in the bytes, decoded as remotePicture does.
[[nodiscard]] QImage decodePicture(const QByteArray& bytes, int width = 0);

// Pictures a screen decoded itself (from a file of its own) kept under a key of its own, within the same
// limit as the fetched ones: a null image when none is kept under the key (never kept, or let go).
// Keys starting with a digit are taken by the fetched pictures.
[[nodiscard]] QImage keptPicture(const QString& key);
void keepPicture(const QString& key, const QImage& picture);

// Forgets every kept picture (tests).
void clearRemotePictures();

} // namespace velmora::net
