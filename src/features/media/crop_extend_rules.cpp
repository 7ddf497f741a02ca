#include "features/media/crop_extend_rules.h"

#include "features/media/image_encoding.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::media {
namespace crop_extend_rules_detail {

std::optional<QSize>& lastSize() {
    static std::optional<QSize> size;
    return size;
}

// Catmull-Rom weights (a = -0.5).
double cubic(double x) {
    x = std::abs(x);
    if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

// Straight colour in floats, one value per channel, for resampling without premultiplied rounding.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> values; // r, g, b, a premultiplied by alpha so edges do not bleed colour
    float* at(int x, int y) { return &values[(size_t(y) * width + x) * 4]; }
    const float* at(int x, int y) const { return &values[(size_t(y) * width + x) * 4]; }
};

Plane planeOf(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Plane plane{argb.width(), argb.height(), std::vector<float>(size_t(argb.width()) * argb.height() * 4)};
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            float* p = plane.at(x, y);
            const float a = qAlpha(row[x]) / 255.0f;
            p[0] = qRed(row[x]) * a, p[1] = qGreen(row[x]) * a, p[2] = qBlue(row[x]) * a, p[3] = a * 255;
        }
    }
    return plane;
}

QImage imageOf(const Plane& plane, bool alpha) {
    QImage out(plane.width, plane.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
    for (int y = 0; y < plane.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < plane.width; ++x) {
            const float* p = plane.at(x, y);
            const float a = std::clamp(p[3], 0.0f, 255.0f);
            const float k = a > 0 ? 255.0f / a : 0;
            row[x] = qRgba(channel(p[0] * k), channel(p[1] * k), channel(p[2] * k), alpha ? channel(a) : 255);
        }
    }
    return out;
}

// Each output sample as weights over input samples of one line.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Tap> cubicTaps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = int(std::floor(centre)) - 1;
        Tap tap{first, {}};
        double sum = 0;
        for (int k = 0; k < 4; ++k) {
            const double w = cubic(centre - (first + k));
            tap.weights.push_back(float(w));
            sum += w;
        }
        for (float& w : tap.weights)
            w = float(w / sum);
        taps[size_t(i)] = std::move(tap);
    }
    return taps;
}

std::vector<Tap> averagingTaps(int from, int to) {
    // Every input sample counts by the share of it that the output sample covers.
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double left = i * scale, right = (i + 1) * scale;
        const int first = int(std::floor(left));
        const int last = std::min(from - 1, int(std::ceil(right)) - 1);
        Tap tap{first, {}};
        for (int k = first; k <= last; ++k)
            tap.weights.push_back(float((std::min(right, k + 1.0) - std::max(left, double(k))) / scale));
        taps[size_t(i)] = std::move(tap);
    }
    return taps;
}

Plane resampled(const Plane& source, QSize size, bool bicubic) {
    const auto horizontal =
        bicubic ? cubicTaps(source.width, size.width()) : averagingTaps(source.width, size.width());
    const auto vertical =
        bicubic ? cubicTaps(source.height, size.height()) : averagingTaps(source.height, size.height());
    Plane across{size.width(), source.height, std::vector<float>(size_t(size.width()) * source.height * 4)};
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < size.width(); ++x) {
            const Tap& tap = horizontal[size_t(x)];
            float* out = across.at(x, y);
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float* in = source.at(std::clamp(tap.first + int(k), 0, source.width - 1), y);
                for (int c = 0; c < 4; ++c)
                    out[c] += tap.weights[k] * in[c];
            }
        }
    Plane result{size.width(), size.height(), std::vector<float>(size_t(size.width()) * size.height() * 4)};
    for (int y = 0; y < size.height(); ++y) {
        const Tap& tap = vertical[size_t(y)];
        for (int x = 0; x < size.width(); ++x) {
            float* out = result.at(x, y);
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float* in = across.at(x, std::clamp(tap.first + int(k), 0, source.height - 1));
                for (int c = 0; c < 4; ++c)
                    out[c] += tap.weights[k] * in[c];
            }
        }
    }
    return result;
}

QImage filledCanvas(QSize size, QColor fill) {
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(fill);
    return canvas;
}

} // namespace crop_extend_rules_detail

QRectF maxCropRect(QSize picture) {
    const qreal w = picture.width(), h = picture.height();
    return QRectF(QPointF(-w / 2, -h / 2), QPointF(1.5 * w, 1.5 * h));
}

QRectF visibleCropRect(QSize picture, QSize view) {
    QRectF visible(0, 0, 2.0 * view.width(), 2.0 * view.height());
    visible.moveCenter(QRectF(QPointF(0, 0), QSizeF(picture)).center());
    return visible;
}

QTransform cropImageToScreen(QSizeF canvas, const QRectF& visible, bool landscape) {
    const qreal m = landscape ? 60 : 24;
    const qreal a = canvas.width() - 2 * m, b = canvas.height() - 120;
    qreal s = 0;
    if (visible.width() > 0 && visible.height() > 0)
        s = std::max<qreal>(0, std::min(a / visible.width(), b / visible.height()));
    const qreal tx = m + (a - visible.width() * s) / 2 - visible.left() * s;
    const qreal ty = 60 + (b - visible.height() * s) / 2 - visible.top() * s;
    return QTransform(s, 0, 0, s, tx, ty);
}

QList<std::pair<CropHandle, QPointF>> cropHandlePositions(const QRectF& r) {
    const qreal cx = r.center().x(), cy = r.center().y();
    return {{CropHandle::topLeft, r.topLeft()},       {CropHandle::topRight, r.topRight()},
            {CropHandle::bottomLeft, r.bottomLeft()}, {CropHandle::bottomRight, r.bottomRight()},
            {CropHandle::top, {cx, r.top()}},         {CropHandle::bottom, {cx, r.bottom()}},
            {CropHandle::left, {r.left(), cy}},       {CropHandle::right, {r.right(), cy}}};
}

std::optional<CropHandle> cropHitTest(QPointF screen, const QRectF& crop, const QTransform& toScreen) {
    for (const auto& [handle, position] : cropHandlePositions(crop))
        if (QLineF(toScreen.map(position), screen).length() < cropHandleHitRadius) return handle;
    return std::nullopt;
}

qreal cornerExpand(CropHandle handle, QPointF d) {
    switch (handle) {
    case CropHandle::topLeft:
        return (-d.x() - d.y()) / 2;
    case CropHandle::topRight:
        return (d.x() - d.y()) / 2;
    case CropHandle::bottomRight:
        return (d.x() + d.y()) / 2;
    case CropHandle::bottomLeft:
        return (-d.x() + d.y()) / 2;
    default:
        return 0;
    }
}

std::optional<QRectF> draggedCrop(const QRectF& start, std::optional<CropHandle> handle, QPointF d,
                                  const QRectF& m) {
    qreal left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    if (!handle) {
        left += d.x(), right += d.x(), top += d.y(), bottom += d.y();
    } else {
        switch (*handle) {
        case CropHandle::top:
            top += d.y();
            break;
        case CropHandle::bottom:
            bottom += d.y();
            break;
        case CropHandle::left:
            left += d.x();
            break;
        case CropHandle::right:
            right += d.x();
            break;
        default: {
            const qreal a = cornerExpand(*handle, d);
            left -= a, top -= a, right += a, bottom += a;
        }
        }
    }
    left = std::clamp(left, m.left(), m.right() - minimumCropSide);
    top = std::clamp(top, m.top(), m.bottom() - minimumCropSide);
    right = std::clamp(right, m.left() + minimumCropSide, m.right());
    bottom = std::clamp(bottom, m.top() + minimumCropSide, m.bottom());
    if (right - left < minimumCropSide || bottom - top < minimumCropSide) return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF cropOfSize(const QRectF& crop, qreal width, qreal height, const QRectF& m) {
    width = std::clamp(width, minimumCropSide, std::max(minimumCropSide, m.width()));
    height = std::clamp(height, minimumCropSide, std::max(minimumCropSide, m.height()));
    QRectF r(0, 0, width, height);
    r.moveCenter(crop.center());
    if (r.left() < m.left()) r.moveLeft(m.left());
    if (r.right() > m.right()) r.moveRight(m.right());
    if (r.top() < m.top()) r.moveTop(m.top());
    if (r.bottom() > m.bottom()) r.moveBottom(m.bottom());
    return r;
}

QString formatFileSize(qint64 bytes) {
    if (bytes < 1024) return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1048576) return QStringLiteral("%1 KB").arg(std::llround(bytes / 1024.0));
    return QStringLiteral("%1 MB").arg(bytes / 1048576.0, 0, 'f', 1);
}

QByteArray encodeCropResult(const QImage& image) {
    if (hasTransparency(image)) return encodePng(image, 6, PngRowFilter::paeth);
    return encodeJpeg(image, 90, JpegSampling::chroma420);
}

QImage cropExtended(const QImage& source, const QRectF& crop, QColor fill) {
    const QSize size(std::max(1, int(std::lround(crop.width()))),
                     std::max(1, int(std::lround(crop.height()))));
    QImage out = crop_extend_rules_detail::filledCanvas(size, fill);
    const QRectF inside = crop & QRectF(QPointF(0, 0), QSizeF(source.size()));
    if (!inside.isEmpty()) {
        const QRect block(int(std::lround(inside.left())), int(std::lround(inside.top())),
                          int(std::lround(inside.width())), int(std::lround(inside.height())));
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(int(std::lround(inside.left() - crop.left())),
                                 int(std::lround(inside.top() - crop.top()))),
                          source.copy(block));
    }
    return out;
}

QImage resampleBicubic(const QImage& source, QSize size) {
    using namespace crop_extend_rules_detail;
    return imageOf(resampled(planeOf(source), size, true), source.hasAlphaChannel());
}

QImage resampleAveraging(const QImage& source, QSize size) {
    using namespace crop_extend_rules_detail;
    return imageOf(resampled(planeOf(source), size, false), source.hasAlphaChannel());
}

QImage resizedWithin(const QImage& source, int width, int height, QColor fill) {
    const qreal s = std::min(qreal(width) / source.width(), qreal(height) / source.height());
    const int w = std::clamp(int(std::lround(source.width() * s)), 1, width);
    const int h = std::clamp(int(std::lround(source.height() * s)), 1, height);
    QImage resized = s > 1 ? resampleBicubic(source, {w, h}) : resampleAveraging(source, {w, h});
    if (w == width && h == height) return resized;
    QImage out = crop_extend_rules_detail::filledCanvas({width, height}, fill);
    QPainter painter(&out);
    painter.drawImage(QPoint((width - w) / 2, (height - h) / 2), resized);
    return out;
}

std::optional<QSize> lastAppliedCropSize() {
    return crop_extend_rules_detail::lastSize();
}

void setLastAppliedCropSize(std::optional<QSize> size) {
    crop_extend_rules_detail::lastSize() = size;
}

} // namespace velmora::media
