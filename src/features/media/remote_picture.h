#pragma once

// Stored pictures fetched through the plain client and decoded, optionally at a given width (the height
// follows the picture's proportions), so that a thumbnail never holds the full picture in memory. No
// picture is kept between requests yet: the viewers and table cells ask again each time they are built.

#include <QCoroTask>
#include <QImage>
#include <QUrl>

#include <optional>

namespace velmora::media {

// The picture at the address; nothing when it cannot be fetched or decoded.
[[nodiscard]] QCoro::Task<std::optional<QImage>> fetchPicture(QUrl address,
                                                              std::optional<int> decodeWidth = {});

// Decodes picture bytes, at most `decodeWidth` wide when given; a null image when they are no picture.
[[nodiscard]] QImage decodePicture(const QByteArray& bytes, std::optional<int> decodeWidth = {});

} // namespace velmora::media
