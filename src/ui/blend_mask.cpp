#include "ui/blend_mask.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace velmora {
namespace {

// The non-separable luminosity blend: the luma weights of the blend modes of the compositing rules.
double lum(double r, double g, double b) {
    return 0.3 * r + 0.59 * g + 0.11 * b;
}

void clipColor(double& r, double& g, double& b) {
    const double l = lum(r, g, b);
    const double n = std::min({r, g, b});
    const double x = std::max({r, g, b});
    if (n < 0) {
        r = l + (r - l) * l / (l - n);
        g = l + (g - l) * l / (l - n);
        b = l + (b - l) * l / (l - n);
    }
    if (x > 1) {
        r = l + (r - l) * (1 - l) / (x - l);
        g = l + (g - l) * (1 - l) / (x - l);
        b = l + (b - l) * (1 - l) / (x - l);
    }
}

} // namespace

QImage blendLuminosity(const QImage& backdropIn, const QImage& layerIn) {
    // Straight (not premultiplied) colours: the blend works on colours, the alphas weigh the result.
    const QImage backdrop = backdropIn.convertToFormat(QImage::Format_ARGB32);
    const QImage layer = layerIn.convertToFormat(QImage::Format_ARGB32);
    QImage out(backdrop.size(), QImage::Format_ARGB32);
    out.setDevicePixelRatio(backdropIn.devicePixelRatio());
    const int w = std::min(backdrop.width(), layer.width());
    for (int y = 0; y < backdrop.height(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(backdrop.constScanLine(y));
        const auto* s = y < layer.height() ? reinterpret_cast<const QRgb*>(layer.constScanLine(y)) : nullptr;
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < backdrop.width(); ++x) {
            const QRgb cb = b[x];
            const QRgb cs = s && x < w ? s[x] : 0;
            const double as = qAlpha(cs) / 255.0;
            if (as == 0) {
                o[x] = cb;
                continue;
            }
            const double ab = qAlpha(cb) / 255.0;
            const double br = qRed(cb) / 255.0, bg = qGreen(cb) / 255.0, bb = qBlue(cb) / 255.0;
            const double sr = qRed(cs) / 255.0, sg = qGreen(cs) / 255.0, sb = qBlue(cs) / 255.0;
            // SetLum(backdrop, Lum(source)).
            const double d = lum(sr, sg, sb) - lum(br, bg, bb);
            double mr = br + d, mg = bg + d, mb = bb + d;
            clipColor(mr, mg, mb);
            // Where there is no backdrop the source shows as it is; then source-over.
            const double ao = as + ab * (1 - as);
            auto channel = [&](double source, double mixed, double back) {
                const double c = (1 - ab) * source + ab * mixed;
                return std::clamp(int(std::lround((as * c + ab * (1 - as) * back) / ao * 255)), 0, 255);
            };
            o[x] = qRgba(channel(sr, mr, br), channel(sg, mg, bg), channel(sb, mb, bb),
                         std::clamp(int(std::lround(ao * 255)), 0, 255));
        }
    }
    return out;
}

BlendMask::BlendMask(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child) {
    m_child->setParent(this);
    m_child->hide(); // drawn into the layer only
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize BlendMask::sizeHint() const {
    return m_child->sizeHint();
}

void BlendMask::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_child->resize(size());
}

void BlendMask::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // What lies beneath is what the device holds under this widget now: the parents and the siblings
    // below have been drawn into it already.
    const QRect onDevice = painter.deviceTransform().mapRect(QRectF(rect())).toAlignedRect();
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    QImage backdrop;
    if (device && device->devType() == QInternal::Image)
        backdrop = static_cast<QImage*>(device)->copy(onDevice);
    else if (device && device->devType() == QInternal::Pixmap)
        backdrop = static_cast<QPixmap*>(device)->copy(onDevice).toImage();
    if (backdrop.size() != onDevice.size()) {
        backdrop = QImage(onDevice.size(), QImage::Format_ARGB32_Premultiplied);
        backdrop.fill(Qt::transparent);
    }
    const qreal ratio = devicePixelRatioF();
    QImage layer(onDevice.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    m_child->render(&layer, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage blended = blendLuminosity(backdrop, layer);
    blended.setDevicePixelRatio(ratio);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(), blended);
}

} // namespace velmora

#include "moc_blend_mask.cpp"
