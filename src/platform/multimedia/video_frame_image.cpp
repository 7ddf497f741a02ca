#include "platform/multimedia/video_frame_image.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <optional>

namespace velmora::platform {

namespace video_frame_parts {

// The factors of one YCbCr to RGB conversion, in 256ths.
struct Factors {
    int yOffset, yScale, rV, gU, gV, bU;
};

Factors factorsFor(const QVideoFrameFormat& format) {
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    const bool hd =
        format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709 ||
        (format.colorSpace() == QVideoFrameFormat::ColorSpace_Undefined && format.frameHeight() >= 720);
    if (hd) return full ? Factors{0, 256, 403, -48, -120, 475} : Factors{16, 298, 459, -55, -136, 541};
    return full ? Factors{0, 256, 359, -88, -183, 454} : Factors{16, 298, 409, -100, -208, 516};
}

inline QRgb rgbOf(const Factors& f, int y, int u, int v) {
    const int c = (y - f.yOffset) * f.yScale + 128;
    const int d = u - 128;
    const int e = v - 128;
    return qRgb(std::clamp((c + f.rV * e) >> 8, 0, 255), std::clamp((c + f.gU * d + f.gV * e) >> 8, 0, 255),
                std::clamp((c + f.bU * d) >> 8, 0, 255));
}

// Where the red, green and blue bytes of a four-byte pixel lie.
struct RgbBytes {
    int r, g, b;
};

std::optional<RgbBytes> rgbBytesOf(QVideoFrameFormat::PixelFormat format) {
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888:
        return RgbBytes{1, 2, 3};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888:
        return RgbBytes{2, 1, 0};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        return RgbBytes{3, 2, 1};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        return RgbBytes{0, 1, 2};
    default:
        return std::nullopt;
    }
}

bool convertible(QVideoFrameFormat::PixelFormat format) {
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_YUV420P:
    case F::Format_YV12:
    case F::Format_NV12:
    case F::Format_NV21:
    case F::Format_UYVY:
    case F::Format_YUYV:
    case F::Format_Y8:
        return true;
    default:
        return rgbBytesOf(format).has_value();
    }
}

// Fills `out` from the mapped frame, each pixel from the source pixel under its centre.
void convert(const QVideoFrame& frame, QImage& out) {
    using F = QVideoFrameFormat;
    const F::PixelFormat format = frame.pixelFormat();
    const Factors f = factorsFor(frame.surfaceFormat());
    const int sw = frame.width();
    const int sh = frame.height();
    const int ow = out.width();
    const int oh = out.height();
    const uchar* plane0 = frame.bits(0);
    const int line0 = frame.bytesPerLine(0);
    const uchar* plane1 = frame.planeCount() > 1 ? frame.bits(1) : nullptr;
    const int line1 = frame.planeCount() > 1 ? frame.bytesPerLine(1) : 0;
    const uchar* plane2 = frame.planeCount() > 2 ? frame.bits(2) : nullptr;
    const int line2 = frame.planeCount() > 2 ? frame.bytesPerLine(2) : 0;
    const std::optional<RgbBytes> rgb = rgbBytesOf(format);
    for (int y = 0; y < oh; ++y) {
        const int sy = int((qint64(y) * 2 + 1) * sh / (qint64(oh) * 2));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* row0 = plane0 + qsizetype(sy) * line0;
        for (int x = 0; x < ow; ++x) {
            const int sx = int((qint64(x) * 2 + 1) * sw / (qint64(ow) * 2));
            int yy = 0, u = 128, v = 128;
            switch (format) {
            case F::Format_YUV420P:
            case F::Format_YV12: {
                yy = row0[sx];
                const uchar* cb = (format == F::Format_YUV420P ? plane1 : plane2);
                const uchar* cr = (format == F::Format_YUV420P ? plane2 : plane1);
                const int chromaLine = format == F::Format_YUV420P ? line1 : line2;
                const int crLine = format == F::Format_YUV420P ? line2 : line1;
                u = cb[qsizetype(sy / 2) * chromaLine + sx / 2];
                v = cr[qsizetype(sy / 2) * crLine + sx / 2];
                break;
            }
            case F::Format_NV12:
            case F::Format_NV21: {
                yy = row0[sx];
                const uchar* pair = plane1 + qsizetype(sy / 2) * line1 + (sx / 2) * 2;
                u = pair[format == F::Format_NV12 ? 0 : 1];
                v = pair[format == F::Format_NV12 ? 1 : 0];
                break;
            }
            case F::Format_UYVY: {
                const uchar* quad = row0 + (sx / 2) * 4;
                u = quad[0];
                yy = quad[1 + (sx % 2) * 2];
                v = quad[2];
                break;
            }
            case F::Format_YUYV: {
                const uchar* quad = row0 + (sx / 2) * 4;
                yy = quad[(sx % 2) * 2];
                u = quad[1];
                v = quad[3];
                break;
            }
            case F::Format_Y8:
                yy = row0[sx];
                break;
            default: {
                const uchar* pixel = row0 + qsizetype(sx) * 4;
                line[x] = qRgb(pixel[rgb->r], pixel[rgb->g], pixel[rgb->b]);
                continue;
            }
            }
            line[x] = rgbOf(f, yy, u, v);
        }
    }
}

} // namespace video_frame_parts

QImage videoFrameImage(const QVideoFrame& source, QSize most) {
    using namespace video_frame_parts;
    if (!source.isValid() || source.size().isEmpty()) return {};
    QSize size = source.size();
    if (most.isValid() && (size.width() > most.width() || size.height() > most.height()))
        size = size.scaled(most, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (!convertible(source.pixelFormat())) {
        const QImage whole = source.toImage();
        return whole.size() == size ? whole
                                    : whole.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QVideoFrame frame(source);
    if (!frame.map(QVideoFrame::ReadOnly)) return {};
    QImage out(size, QImage::Format_RGB32);
    convert(frame, out);
    frame.unmap();
    return out;
}

} // namespace velmora::platform
