#pragma once

// The crop-and-extend editor's geometry and pixel work, in pixels of the working picture (origin at its
// top left, y downwards): the rectangle may reach half the picture's width and height beyond each edge,
// what it holds outside the picture takes the fill colour, and resizing resamples with bicubic weights
// when it enlarges and by averaging when it shrinks.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <utility>

namespace velmora::media {

enum class CropHandle { topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left };

inline constexpr qreal minimumCropSide = 20;
inline constexpr qreal cropHandleHitRadius = 24;
inline constexpr int cropPreviewLongerSide = 1600;

// The picture grown by half its width on the left and right and half its height above and below.
[[nodiscard]] QRectF maxCropRect(QSize picture);
// 2 x view wide and high, centred on the picture's centre: what the canvas frames.
[[nodiscard]] QRectF visibleCropRect(QSize picture, QSize view);
// Picture pixels to canvas pixels: the visible rectangle centred in the canvas less its margins (60
// above and below, 60 at the sides in a landscape window, else 24).
[[nodiscard]] QTransform cropImageToScreen(QSizeF canvas, const QRectF& visible, bool landscape);
// In hit-test order: the corners first, then the edge midpoints.
[[nodiscard]] QList<std::pair<CropHandle, QPointF>> cropHandlePositions(const QRectF& crop);
[[nodiscard]] std::optional<CropHandle> cropHitTest(QPointF screen, const QRectF& crop,
                                                    const QTransform& toScreen);
// How far a corner drag grows the rectangle on every side.
[[nodiscard]] qreal cornerExpand(CropHandle handle, QPointF delta);
// The rectangle a drag of `delta` from `start` makes (no handle: the whole rectangle moves), each edge
// kept inside `limits`; nothing when either side would be under the minimum.
[[nodiscard]] std::optional<QRectF> draggedCrop(const QRectF& start, std::optional<CropHandle> handle,
                                                QPointF delta, const QRectF& limits);
// A rectangle of the size (held within the minimum and the limits' size) on the crop's centre, moved back
// inside the limits.
[[nodiscard]] QRectF cropOfSize(const QRectF& crop, qreal width, qreal height, const QRectF& limits);

// "1023 B", "1 KB", "1.0 MB".
[[nodiscard]] QString formatFileSize(qint64 bytes);

// PNG at level 6 with the Paeth filter when any pixel is not fully opaque, else JPEG at quality 90.
[[nodiscard]] QByteArray encodeCropResult(const QImage& image);
// A crop.width x crop.height picture of the fill colour with the part of `source` inside the crop
// composited over it.
[[nodiscard]] QImage cropExtended(const QImage& source, const QRectF& crop, QColor fill);
// The picture fitted within width x height keeping its shape and centred on the fill colour.
[[nodiscard]] QImage resizedWithin(const QImage& source, int width, int height, QColor fill);
[[nodiscard]] QImage resampleBicubic(const QImage& source, QSize size);
[[nodiscard]] QImage resampleAveraging(const QImage& source, QSize size);

// The last size applied by Apply crop or Resize, for every editor of this run.
[[nodiscard]] std::optional<QSize> lastAppliedCropSize();
void setLastAppliedCropSize(std::optional<QSize> size);

} // namespace velmora::media
