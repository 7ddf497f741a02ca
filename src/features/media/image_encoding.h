#pragma once

// Encoded pictures in and out of the media editors: the output format read from a file's first bytes,
// JPEG and PNG written with the sampling, quality, compression level and row filter the caller names
// (libjpeg-turbo and libpng: Qt's writers set neither the JPEG sampling nor the PNG row filter), and the
// finishing rules of an edited picture.

#include <QByteArray>
#include <QImage>
#include <QRect>

namespace velmora::media {

enum class OutputFormat { png, jpeg, bmp, tiff };

// By the file's first bytes: fewer than 4 bytes JPEG; the PNG signature PNG; FF D8 FF JPEG; "BM" BMP;
// "II" or "MM" TIFF; anything else (GIF, WebP, ...) JPEG.
[[nodiscard]] OutputFormat getOutputFormatFromBytes(const QByteArray& bytes);

enum class JpegSampling { chroma420, full444 };
enum class PngRowFilter { none, paeth, libraryChoice };

// Partly transparent pixels are blended onto white first. Empty bytes when the picture is null.
[[nodiscard]] QByteArray encodeJpeg(const QImage& image, int quality, JpegSampling sampling);
// RGBA when the picture has an alpha channel, else RGB; level 0..9.
[[nodiscard]] QByteArray encodePng(const QImage& image, int level, PngRowFilter filter);

// Whether any pixel is less than fully opaque (a picture without an alpha channel never is).
[[nodiscard]] bool hasTransparency(const QImage& image);
// The smallest rectangle holding every pixel that is not fully transparent; the whole picture when it
// has no alpha channel, an empty rectangle when every pixel is transparent.
[[nodiscard]] QRect opaqueBounds(const QImage& image);
// The picture composited onto an opaque colour.
[[nodiscard]] QImage flattenedOnto(const QImage& image, QColor background);

// An edited picture as the image editor hands it back: fully transparent margins cut off, scaled down
// to fit within maxSide x maxSide keeping its aspect ratio, then written in `format` (JPEG at quality 100
// with full chroma on white, PNG at level 6 without row filter, BMP and TIFF plain).
inline constexpr int editedPictureMaxSide = 2000;
[[nodiscard]] QImage finishedEditedPicture(const QImage& image, int maxSide = editedPictureMaxSide);
[[nodiscard]] QByteArray encodeEditedPicture(const QImage& image, OutputFormat format);

} // namespace velmora::media
