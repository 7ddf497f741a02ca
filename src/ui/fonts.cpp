#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

// The static library's resources are registered by hand: nothing references them otherwise.
static void initUiAssets() {
    Q_INIT_RESOURCE(ui_assets);
}

namespace velmora {
namespace {

const QStringList& arabicFallback() {
    static const QStringList families{QStringLiteral("Noto Sans Arabic")};
    return families;
}

QFont familyFont(QStringList families, qreal size, int weight) {
    registerBundledFonts();
    QFont font;
    families.append(arabicFallback());
    font.setFamilies(families);
    setFontSize(font, size);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

} // namespace

void registerBundledFonts() {
    static const bool done = [] {
        initUiAssets();
        for (const char* name : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf",
                                 "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", "fontawesome-webfont.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(name));
        return true;
    }();
    (void)done;
}

QFont uiFont(qreal size, int weight) {
    return familyFont({QStringLiteral("Rubik"), QStringLiteral("Roboto")}, size, weight);
}

QFont fieldFont(qreal size, int weight) {
    return familyFont({QStringLiteral("Roboto")}, size, weight);
}

void setFontSize(QFont& font, qreal size) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
}

qreal fontSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4.0 / 3.0;
}

} // namespace velmora
