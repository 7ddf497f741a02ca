#include "features/storefront/theming/recommended_image_sizes.h"

#include <cmath>

namespace velmora {

namespace recommended_image_sizes {

struct PictureSize {
    double width;
    double height;
    bool operator==(const PictureSize&) const = default;
};

// The value the merchant edits: the whole number, else the decimal, else 0. The first tool of the key
// counts.
std::optional<double> valueOf(const QList<ThemingToolModel>& tools, QLatin1String key) {
    for (const auto& tool : tools) {
        if (tool.keyName != key) continue;
        if (tool.numberDefaultValue) return double(*tool.numberDefaultValue);
        return tool.doubleDefaultValue.value_or(0.0);
    }
    return std::nullopt;
}

QList<PictureSize> picturesOf(qint64 typeId, double width, double height, double gap) {
    const double halfWidth = (width - gap) / 2;
    const double halfHeight = (height - gap) / 2;
    const double thirdWidth = (width - 2 * gap) / 3;
    switch (typeId) {
    case 5: // one picture
        return {{width, height}};
    case 6: // two side by side
        return {{halfWidth, height}, {halfWidth, height}};
    case 7: // two stacked, one tall
        return {{halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, height}};
    case 8: // one tall, two stacked
        return {{halfWidth, height}, {halfWidth, halfHeight}, {halfWidth, halfHeight}};
    case 9: // two by two
        return QList<PictureSize>(4, {halfWidth, halfHeight});
    case 10: // three columns
        return QList<PictureSize>(3, {thirdWidth, height});
    default:
        return {};
    }
}

// Width "×" height between a left-to-right isolate and its pop, so that it reads left to right inside
// Arabic text.
QString sizeText(double width, double height) {
    return QChar(0x2066) + QString::number(width, 'f', 0) + QChar(0x00D7) + QString::number(height, 'f', 0) +
           QChar(0x2069);
}

} // namespace recommended_image_sizes

using namespace recommended_image_sizes;

QStringList recommendedImageLines(const QList<ThemingToolModel>& tools, std::optional<qint64> typeId,
                                  const QString& language) {
    const auto width = valueOf(tools, QLatin1String("maxWidth"));
    const auto height = valueOf(tools, QLatin1String("maxHeight"));
    if (!typeId || !width || !height || !(*width > 0) || !(*height > 0) || !std::isfinite(*width + *height))
        return {};
    const double gap = valueOf(tools, QLatin1String("gappingAmount")).value_or(0.0);
    QList<PictureSize> pictures = picturesOf(*typeId, *width, *height, gap);
    // Halves away from zero.
    for (auto& picture : pictures)
        picture = PictureSize{std::round(picture.width) + 0.0, std::round(picture.height) + 0.0}; // no "-0"

    const bool arabic = language == QLatin1String("ar");
    QStringList lines;
    for (qsizetype first = 0; first < pictures.size();) {
        qsizetype last = first;
        while (last + 1 < pictures.size() && pictures[last + 1] == pictures[first])
            ++last;
        const PictureSize& size = pictures[first];
        QString label =
            first == last
                ? (arabic ? QStringLiteral("صورة ") : QStringLiteral("Image ")) + QString::number(first + 1)
                : (arabic ? QStringLiteral("صور ") : QStringLiteral("Images ")) + QString::number(first + 1) +
                      QLatin1Char('-') + QString::number(last + 1);
        lines.append(label + QStringLiteral(": ") + sizeText(size.width, size.height) +
                     (arabic ? QStringLiteral(" بكسل  (للتصدير ") : QStringLiteral(" px  (export ")) +
                     sizeText(2 * size.width, 2 * size.height) + QLatin1Char(')'));
        first = last + 1;
    }
    return lines;
}

} // namespace velmora
