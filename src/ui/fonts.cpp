#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include <cmath>

// The static library's resources are registered by hand: nothing references them otherwise.
static void initUiAssets() {
    Q_INIT_RESOURCE(ui_assets);
}

namespace velmora {

void registerBundledFonts() {
    static const bool done = [] {
        initUiAssets();
        for (const char* name :
             {"Rubik-400.ttf", "Rubik-500.ttf", "Rubik-600.ttf", "Rubik-700.ttf", "Roboto-400.ttf",
              "Roboto-500.ttf", "Roboto-700.ttf", "NotoSansArabic-400.ttf", "NotoSansArabic-700.ttf",
              "fa-solid-900.ttf", "fa-regular-400.ttf", "fa-brands-400.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(name));
        return true;
    }();
    (void)done;
}

void installInterfaceFont() {
    registerBundledFonts();
    QApplication::setFont(look::interfaceFont());
}

QFont faceFont(Face face, qreal size, int weight, qreal letterSpacing) {
    registerBundledFonts();
    QFont font;
    QStringList families;
    if (face == Face::field) families.append(QStringLiteral("Roboto"));
    families.append({QStringLiteral("Rubik"), QStringLiteral("Noto Sans Arabic")});
    font.setFamilies(families);
    setFontSize(font, size);
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont uiFont(qreal size, int weight) {
    return faceFont(Face::interface, size, weight);
}

QFont fieldFont(qreal size, int weight) {
    return faceFont(Face::field, size, weight);
}

void setFontSize(QFont& font, qreal size) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
}

qreal fontSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4.0 / 3.0;
}

QFont scaledFont(QFont font, qreal scale) {
    setFontSize(font, fontSize(font) * scale);
    return font;
}

} // namespace velmora
