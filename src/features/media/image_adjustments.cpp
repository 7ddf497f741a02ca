#include "features/media/image_adjustments.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace velmora::media {
namespace image_adjustments_detail {

constexpr float lumaR = 0.2126f, lumaG = 0.7152f, lumaB = 0.0722f;

ColorMatrix rows(std::array<float, 20> values) {
    ColorMatrix matrix;
    matrix.m = values;
    return matrix;
}

// A preset as a few plain steps, applied in this order: channel gains, sepia, saturation, contrast,
// brightness, warmth, fade, hue.
struct Preset {
    const char* name;
    float red = 1, green = 1, blue = 1, sepia = 0, saturation = 1, contrast = 0, brightness = 0, warmth = 0,
          fade = 0, hue = 0;
};

// clang-format off
const Preset presets[] = {
    {"AddictiveBlue", 0.9f, 1.0f, 1.25f, 0, 1.1f, 0.05f, 0.02f, -0.1f},
    {"AddictiveRed", 1.25f, 0.95f, 0.9f, 0, 1.1f, 0.05f, 0.02f, 0.05f},
    {"Aden", 1.0f, 1.02f, 1.05f, 0, 0.85f, -0.1f, 0.05f, -0.05f, 0.15f, -10},
    {"Amaro", 1.05f, 1.05f, 1.1f, 0, 1.3f, 0.1f, 0.05f, 0, 0.05f, -5},
    {"Ashby", 1.05f, 1.0f, 0.95f, 0.2f, 0.9f, 0.05f, 0.03f, 0.05f},
    {"Brannan", 1.1f, 1.0f, 0.85f, 0.3f, 0.8f, 0.2f, 0, 0.1f},
    {"Brooklyn", 1.0f, 1.05f, 1.0f, 0, 0.9f, -0.05f, 0.08f, 0, 0.1f},
    {"Charmes", 1.1f, 1.0f, 0.95f, 0, 1.25f, 0.05f, 0, 0.08f},
    {"Clarendon", 0.95f, 1.0f, 1.1f, 0, 1.35f, 0.2f, 0, -0.05f},
    {"Crema", 1.02f, 1.0f, 0.98f, 0.1f, 0.8f, -0.1f, 0.02f, 0.03f, 0.1f},
    {"Dogpatch", 1.0f, 1.0f, 1.0f, 0, 1.1f, 0.3f, 0.02f, 0, 0.05f},
    {"Earlybird", 1.1f, 1.0f, 0.85f, 0.25f, 0.9f, 0.05f, 0.03f, 0.08f, 0.05f},
    {"1977", 1.1f, 0.95f, 1.0f, 0, 1.3f, 0.1f, 0.05f, 0, 0, 10},
    {"Gingham", 1.0f, 1.0f, 1.02f, 0, 0.9f, -0.15f, 0.05f, 0, 0.15f, 5},
    {"Ginza", 1.05f, 1.0f, 0.95f, 0.15f, 1.2f, 0.05f, 0.05f, 0.05f},
    {"Hefe", 1.1f, 1.0f, 0.9f, 0, 1.4f, 0.2f, -0.03f, 0.08f},
    {"Helena", 1.05f, 1.0f, 1.02f, 0, 1.2f, 0.05f, 0.02f, -0.03f, 0.05f},
    {"Hudson", 0.95f, 1.0f, 1.15f, 0, 1.1f, 0.1f, 0.03f, -0.1f},
    {"Inkwell", 1, 1, 1, 0, 0.0f, 0.1f, 0.02f},
    {"Juno", 1.05f, 1.0f, 0.95f, 0, 1.35f, 0.1f, 0.02f, 0.05f},
    {"Kelvin", 1.25f, 1.05f, 0.8f, 0, 1.5f, 0.1f, 0.03f, 0.15f},
    {"Lark", 0.95f, 1.05f, 1.05f, 0, 0.9f, -0.05f, 0.08f, -0.05f},
    {"Lo-Fi", 1.0f, 1.0f, 1.0f, 0, 1.1f, 0.5f},
    {"Ludwig", 1.05f, 1.0f, 0.95f, 0, 0.9f, 0.05f, 0.03f, 0.03f, 0.03f},
    {"Maven", 1.0f, 1.05f, 0.95f, 0.25f, 1.1f, 0.05f, -0.02f, 0.03f, 0, -5},
    {"Mayfair", 1.05f, 1.0f, 1.0f, 0, 1.1f, 0.1f, 0.05f, 0.03f},
    {"Moon", 1, 1, 1, 0, 0.0f, 0.15f, 0.08f, 0, 0.05f},
    {"Nashville", 1.1f, 0.95f, 0.9f, 0.2f, 1.2f, 0.2f, 0.05f, 0.05f, 0.05f, -5},
    {"Perpetua", 0.95f, 1.05f, 1.05f, 0, 1.1f, 0, 0.03f, -0.05f, 0.05f},
    {"Reyes", 1.05f, 1.0f, 0.95f, 0.2f, 0.75f, -0.15f, 0.1f, 0.03f, 0.1f},
    {"Rise", 1.05f, 1.02f, 0.95f, 0.2f, 0.9f, -0.05f, 0.08f, 0.05f},
    {"Sierra", 1.03f, 1.0f, 0.97f, 0.15f, 0.85f, -0.1f, 0.03f, 0.03f, 0.15f},
    {"Skyline", 1.0f, 1.05f, 1.1f, 0, 1.2f, 0.1f, 0.05f, -0.03f},
    {"Slumber", 1.0f, 0.98f, 0.95f, 0.2f, 0.65f, 0, 0.05f, 0, 0.1f},
    {"Stinson", 1.02f, 1.0f, 0.98f, 0, 0.85f, -0.1f, 0.1f, 0, 0.05f},
    {"Sutro", 1.0f, 0.9f, 0.95f, 0.3f, 0.7f, 0.2f, -0.05f, 0, 0, -10},
    {"Toaster", 1.15f, 1.0f, 0.85f, 0, 1.2f, 0.25f, 0.02f, 0.1f},
    {"Valencia", 1.08f, 1.0f, 0.95f, 0.1f, 1.1f, 0.05f, 0.03f, 0.05f},
    {"Vesper", 1.05f, 1.0f, 1.0f, 0.1f, 1.1f, 0.05f, 0.05f, 0, 0.05f},
    {"Walden", 1.0f, 1.05f, 0.9f, 0.3f, 1.6f, 0, 0.08f, 0, 0, -10},
    {"Willow", 1, 1, 1, 0, 0.05f, 0.05f, 0.05f, 0.03f, 0.1f},
    {"X-Pro II", 1.1f, 1.0f, 0.9f, 0.2f, 1.3f, 0.3f, 0, 0.05f, 0, 0},
};
// clang-format on

ColorMatrix presetMatrix(const Preset& p) {
    ColorMatrix m = channelMatrix(p.red, p.green, p.blue);
    if (p.sepia != 0) m = sepiaMatrix(p.sepia).after(m);
    if (p.saturation != 1) m = saturationMatrix(p.saturation).after(m);
    if (p.contrast != 0) m = contrastMatrix(p.contrast).after(m);
    if (p.brightness != 0) m = brightnessMatrix(p.brightness).after(m);
    if (p.warmth != 0) m = temperatureMatrix(p.warmth).after(m);
    if (p.fade != 0) m = fadeMatrix(p.fade).after(m);
    if (p.hue != 0) m = hueMatrix(p.hue).after(m);
    return m;
}

QImage straightArgb(const QImage& image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// One horizontal or vertical box pass of `radius` over 8-bit channels, edges repeated.
void boxPass(const QImage& from, QImage& to, int radius, bool horizontal) {
    const int w = from.width(), h = from.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    const auto pixel = [&](const QImage& image, int line, int i) -> QRgb {
        i = std::clamp(i, 0, length - 1);
        return horizontal ? reinterpret_cast<const QRgb*>(image.constScanLine(line))[i]
                          : reinterpret_cast<const QRgb*>(image.constScanLine(i))[line];
    };
    for (int line = 0; line < lines; ++line) {
        int sa = 0, sr = 0, sg = 0, sb = 0;
        for (int i = -radius; i <= radius; ++i) {
            const QRgb p = pixel(from, line, i);
            sa += qAlpha(p), sr += qRed(p), sg += qGreen(p), sb += qBlue(p);
        }
        for (int i = 0; i < length; ++i) {
            const QRgb out = qRgba(sr / window, sg / window, sb / window, sa / window);
            if (horizontal)
                reinterpret_cast<QRgb*>(to.scanLine(line))[i] = out;
            else
                reinterpret_cast<QRgb*>(to.scanLine(i))[line] = out;
            const QRgb leaving = pixel(from, line, i - radius);
            const QRgb entering = pixel(from, line, i + radius + 1);
            sa += qAlpha(entering) - qAlpha(leaving);
            sr += qRed(entering) - qRed(leaving);
            sg += qGreen(entering) - qGreen(leaving);
            sb += qBlue(entering) - qBlue(leaving);
        }
    }
}

} // namespace image_adjustments_detail

ColorMatrix ColorMatrix::after(const ColorMatrix& first) const {
    ColorMatrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[r * 5 + k] * first.m[k * 5 + c];
            if (c == 4) sum += m[r * 5 + 4];
            out.m[r * 5 + c] = sum;
        }
    }
    return out;
}

ColorMatrix brightnessMatrix(float amount) {
    return image_adjustments_detail::rows(
        {1, 0, 0, 0, amount, 0, 1, 0, 0, amount, 0, 0, 1, 0, amount, 0, 0, 0, 1, 0});
}

ColorMatrix contrastMatrix(float amount) {
    const float f = amount >= 0 ? 1 + amount * 2 : 1 + amount;
    const float t = 0.5f * (1 - f);
    return image_adjustments_detail::rows({f, 0, 0, 0, t, 0, f, 0, 0, t, 0, 0, f, 0, t, 0, 0, 0, 1, 0});
}

ColorMatrix saturationMatrix(float s) {
    using namespace image_adjustments_detail;
    const float r = (1 - s) * lumaR, g = (1 - s) * lumaG, b = (1 - s) * lumaB;
    return rows({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrix exposureMatrix(float stops) {
    const float f = std::pow(2.0f, stops);
    return channelMatrix(f, f, f);
}

ColorMatrix hueMatrix(float degrees) {
    using namespace image_adjustments_detail;
    const float a = qDegreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    return rows({lumaR + c * (1 - lumaR) + s * (-lumaR),
                 lumaG + c * (-lumaG) + s * (-lumaG),
                 lumaB + c * (-lumaB) + s * (1 - lumaB),
                 0,
                 0,
                 lumaR + c * (-lumaR) + s * 0.143f,
                 lumaG + c * (1 - lumaG) + s * 0.140f,
                 lumaB + c * (-lumaB) + s * -0.283f,
                 0,
                 0,
                 lumaR + c * (-lumaR) + s * (-(1 - lumaR)),
                 lumaG + c * (-lumaG) + s * lumaG,
                 lumaB + c * (1 - lumaB) + s * lumaB,
                 0,
                 0,
                 0,
                 0,
                 0,
                 1,
                 0});
}

ColorMatrix temperatureMatrix(float amount) {
    return image_adjustments_detail::rows(
        {1, 0, 0, 0, amount * 0.2f, 0, 1, 0, 0, amount * 0.05f, 0, 0, 1, 0, -amount * 0.2f, 0, 0, 0, 1, 0});
}

ColorMatrix fadeMatrix(float amount) {
    const float keep = 1 - amount * 0.5f, lift = amount * 0.25f;
    return image_adjustments_detail::rows(
        {keep, 0, 0, 0, lift, 0, keep, 0, 0, lift, 0, 0, keep, 0, lift, 0, 0, 0, 1, 0});
}

ColorMatrix luminanceMatrix(float amount) {
    // Every channel moves by the same share of the luma, so the colour differences stay.
    using namespace image_adjustments_detail;
    const float f = amount * 0.5f;
    return rows({1 + f * lumaR,
                 f * lumaG,
                 f * lumaB,
                 0,
                 0,
                 f * lumaR,
                 1 + f * lumaG,
                 f * lumaB,
                 0,
                 0,
                 f * lumaR,
                 f * lumaG,
                 1 + f * lumaB,
                 0,
                 0,
                 0,
                 0,
                 0,
                 1,
                 0});
}

ColorMatrix channelMatrix(float red, float green, float blue) {
    return image_adjustments_detail::rows(
        {red, 0, 0, 0, 0, 0, green, 0, 0, 0, 0, 0, blue, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrix sepiaMatrix(float amount) {
    const float k = 1 - amount;
    return image_adjustments_detail::rows({k + amount * 0.393f,
                                           amount * 0.769f,
                                           amount * 0.189f,
                                           0,
                                           0,
                                           amount * 0.349f,
                                           k + amount * 0.686f,
                                           amount * 0.168f,
                                           0,
                                           0,
                                           amount * 0.272f,
                                           amount * 0.534f,
                                           k + amount * 0.131f,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           1,
                                           0});
}

const QStringList& tuneNames() {
    static const QStringList names{"Brightness",  "Contrast",  "Saturation", "Exposure", "Hue",
                                   "Temperature", "Sharpness", "Fade",       "Luminance"};
    return names;
}

float& tuneValue(TuneValues& v, int index) {
    float* fields[] = {&v.brightness,  &v.contrast,  &v.saturation, &v.exposure, &v.hue,
                       &v.temperature, &v.sharpness, &v.fade,       &v.luminance};
    return *fields[std::clamp(index, 0, 8)];
}

ColorMatrix tuneMatrix(const TuneValues& v) {
    ColorMatrix m;
    if (v.brightness != 0) m = brightnessMatrix(v.brightness * 0.5f).after(m);
    if (v.contrast != 0) m = contrastMatrix(v.contrast * 0.5f).after(m);
    if (v.saturation != 0) m = saturationMatrix(1 + v.saturation).after(m);
    if (v.exposure != 0) m = exposureMatrix(v.exposure * 1.5f).after(m);
    if (v.hue != 0) m = hueMatrix(v.hue * 180).after(m);
    if (v.temperature != 0) m = temperatureMatrix(v.temperature).after(m);
    if (v.fade != 0) m = fadeMatrix(std::max(0.0f, v.fade)).after(m);
    if (v.luminance != 0) m = luminanceMatrix(v.luminance).after(m);
    return m;
}

const QStringList& filterNames() {
    static const QStringList names = [] {
        QStringList all{QStringLiteral("No Filter")};
        for (const auto& preset : image_adjustments_detail::presets)
            all << QString::fromLatin1(preset.name);
        return all;
    }();
    return names;
}

ColorMatrix filterMatrix(int index) {
    using namespace image_adjustments_detail;
    if (index <= 0 || index > int(std::size(presets))) return {};
    return presetMatrix(presets[index - 1]);
}

QImage applyColorMatrix(const QImage& image, const ColorMatrix& matrix) {
    if (image.isNull() || matrix.isIdentity()) return image;
    QImage out = image_adjustments_detail::straightArgb(image);
    const auto& m = matrix.m;
    const auto channel = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const float r = qRed(row[x]) / 255.0f, g = qGreen(row[x]) / 255.0f, b = qBlue(row[x]) / 255.0f,
                        a = qAlpha(row[x]) / 255.0f;
            row[x] = qRgba(channel(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]),
                           channel(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]),
                           channel(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]),
                           channel(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]));
        }
    }
    return out;
}

QImage blurred(const QImage& image, int radius) {
    if (image.isNull() || radius <= 0) return image;
    QImage a = image_adjustments_detail::straightArgb(image);
    QImage b(a.size(), a.format());
    for (int pass = 0; pass < 3; ++pass) {
        image_adjustments_detail::boxPass(a, b, radius, true);
        image_adjustments_detail::boxPass(b, a, radius, false);
    }
    return a;
}

QImage sharpened(const QImage& image, float amount) {
    if (image.isNull() || amount == 0) return image;
    const QImage source = image_adjustments_detail::straightArgb(image);
    const QImage soft = blurred(source, 2);
    QImage out = source;
    const float k = amount * 1.5f;
    const auto mix = [k](int sharp, int blur) {
        return std::clamp(int(std::lround(sharp + k * (sharp - blur))), 0, 255);
    };
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* low = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgba(mix(qRed(row[x]), qRed(low[x])), mix(qGreen(row[x]), qGreen(low[x])),
                           mix(qBlue(row[x]), qBlue(low[x])), qAlpha(row[x]));
    }
    return out;
}

QImage pixelated(const QImage& image, int block) {
    if (image.isNull() || block <= 1) return image;
    const QImage source = image_adjustments_detail::straightArgb(image);
    const QSize small((source.width() + block - 1) / block, (source.height() + block - 1) / block);
    // Averaged down, then each block drawn back at its size without smoothing.
    return source.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(small * block, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .copy(source.rect());
}

} // namespace velmora::media
