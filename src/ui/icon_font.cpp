#include "ui/icon_font.h"

#include "ui/fonts.h"
#include "ui/look.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

namespace velmora {

QString iconText(IconGlyph glyph) {
    const char32_t value = glyph.codePoint;
    return QString::fromUcs4(&value, 1);
}

QFont iconFont(IconFont which, qreal size) {
    registerBundledFonts();
    // Solid and regular are two weights of one family; brands is a family of its own.
    QFont font(which == IconFont::Brands ? QStringLiteral("Font Awesome 6 Brands")
                                         : QStringLiteral("Font Awesome 6 Free"));
    font.setWeight(which == IconFont::Solid ? QFont::Black : QFont::Normal);
    setFontSize(font, size);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void paintIcon(QPainter& painter, const QRectF& rect, IconGlyph glyph, qreal size, const QColor& color) {
    painter.save();
    QFont font = iconFont(glyph.font, size);
    // The free regular weight draws only some of the pictures; for the others the solid one stands in,
    // rather than the box of a missing glyph.
    if (glyph.font == IconFont::Regular && !QFontMetricsF(font).inFontUcs4(uint(glyph.codePoint)))
        font = iconFont(IconFont::Solid, size);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, iconText(glyph));
    painter.restore();
}

QPixmap iconPixmap(IconGlyph glyph, qreal size, const QColor& color) {
    const int side = static_cast<int>(std::ceil(size));
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, QRectF(0, 0, side, side), glyph, size, color);
    return picture;
}

QImage missingPictureImage() {
    static const QImage icon = [] {
        const int side = static_cast<int>(std::ceil(look::missingImageIconSize));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter, QRectF(0, 0, side, side), regularIcon(0xF03E), look::missingImageIconSize,
                  look::missingImageIcon);
        return image;
    }();
    return icon;
}

IconView::IconView(IconGlyph glyph, qreal size, ThemeColor color, QWidget* parent)
    : QWidget(parent)
    , m_glyph(glyph)
    , m_size(size)
    , m_color(std::move(color)) {
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    repaintOnPaletteChange(this);
}

void IconView::setGlyph(IconGlyph glyph) {
    m_glyph = glyph;
    update();
}

void IconView::setColor(ThemeColor color) {
    m_color = std::move(color);
    update();
}

QSize IconView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, rect(), m_glyph, m_size, m_color.resolve());
}

} // namespace velmora

#include "moc_icon_font.cpp"
