#pragma once

// The pixel operations of the image editor: colour matrices (the filter presets and the tune sliders),
// sharpening, blurring and pixelating. All work on straight (not premultiplied) colour and keep alpha.

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace velmora::media {

// out = M x (r, g, b, a, 1) on values 0..1; rows r, g, b, a.
struct ColorMatrix {
    std::array<float, 20> m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    [[nodiscard]] static ColorMatrix identity() { return {}; }
    // this applied after `first`.
    [[nodiscard]] ColorMatrix after(const ColorMatrix& first) const;
    [[nodiscard]] bool isIdentity() const { return m == ColorMatrix{}.m; }
    friend bool operator==(const ColorMatrix&, const ColorMatrix&) = default;
};

[[nodiscard]] ColorMatrix brightnessMatrix(float amount); // -1..1 added
[[nodiscard]] ColorMatrix contrastMatrix(float amount);   // -1..1, around mid grey
[[nodiscard]] ColorMatrix saturationMatrix(float factor); // 0 grey, 1 unchanged
[[nodiscard]] ColorMatrix exposureMatrix(float stops);    // x 2^stops
[[nodiscard]] ColorMatrix hueMatrix(float degrees);
[[nodiscard]] ColorMatrix temperatureMatrix(float amount); // > 0 warmer
[[nodiscard]] ColorMatrix fadeMatrix(float amount);        // 0..1 towards a lifted grey
[[nodiscard]] ColorMatrix luminanceMatrix(float amount);   // -1..1 added to the luma, chroma kept
[[nodiscard]] ColorMatrix channelMatrix(float red, float green, float blue);
[[nodiscard]] ColorMatrix sepiaMatrix(float amount); // 0..1

// The nine tune sliders, each 0 at rest, -1..1.
struct TuneValues {
    float brightness = 0, contrast = 0, saturation = 0, exposure = 0, hue = 0, temperature = 0, sharpness = 0,
          fade = 0, luminance = 0;
    friend bool operator==(const TuneValues&, const TuneValues&) = default;
};
[[nodiscard]] const QStringList& tuneNames();
[[nodiscard]] float& tuneValue(TuneValues& values, int index);
[[nodiscard]] ColorMatrix tuneMatrix(const TuneValues& values); // all but the sharpness

// "No Filter" and the presets, in their order; filterMatrix(0) is the identity.
[[nodiscard]] const QStringList& filterNames();
[[nodiscard]] ColorMatrix filterMatrix(int index);

[[nodiscard]] QImage applyColorMatrix(const QImage& image, const ColorMatrix& matrix);
// Unsharp masking, amount 0..1 (negative softens).
[[nodiscard]] QImage sharpened(const QImage& image, float amount);
// Three box passes of the radius (about a Gaussian); radius 0 returns the picture.
[[nodiscard]] QImage blurred(const QImage& image, int radius);
// Blocks of `block` pixels, each of its mean colour.
[[nodiscard]] QImage pixelated(const QImage& image, int block);

} // namespace velmora::media
