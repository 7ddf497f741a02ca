#include "ui/icon_font.h"

#include "ui/fonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace velmora {
namespace {

// 6.x code points whose picture the 4.7 font draws under another code point. Code points below 0xF2E0
// that are not listed kept their picture in both series.
constexpr std::pair<char32_t, char32_t> kMoved[] = {
    {0xF303, 0xF040}, // pencil
    {0xF466, 0xF1B2}, // box -> cube
    {0xF55D, 0xF1FC}, // brush -> paint brush
    {0xF59A, 0xF118}, // laughing face -> smile
    {0xF5B4, 0xF118}, // laughing-squint face -> smile
    {0xF2ED, 0xF1F8}, // trash can
    {0xF3C5, 0xF041}, // location dot -> map marker
    {0xF2F1, 0xF021}, // rotate -> refresh
    {0xF2F9, 0xF01E}, // rotate right
    {0xF304, 0xF040}, // pen -> pencil
    {0xF4FF, 0xF007}, // user gear -> user
    {0xF3FD, 0xF0E4}, // gauge -> dashboard
    {0xF2F5, 0xF08B}, // right from bracket -> sign out
    {0xF2F6, 0xF090}, // right to bracket -> sign in
    {0xF3ED, 0xF132}, // shield
    {0xF4C0, 0xF0D6}, // money bill wave -> money
    {0xF53F, 0xF1FC}, // palette -> paint brush
    {0xF5A0, 0xF279}, // map marked -> map
    {0xF4AD, 0xF086}, // comment dots -> comments
    {0xF6FF, 0xF0E8}, // network -> sitemap
};

} // namespace

std::optional<char32_t> bundledCodePoint(IconGlyph glyph) {
    const auto moved = std::find_if(std::begin(kMoved), std::end(kMoved),
                                    [&](const auto& entry) { return entry.first == glyph.codePoint; });
    if (moved != std::end(kMoved)) return moved->second;
    if (glyph.codePoint >= 0xF000 && glyph.codePoint < 0xF2E0) return glyph.codePoint;
    return std::nullopt;
}

QString iconText(IconGlyph glyph) {
    const auto code = bundledCodePoint(glyph);
    if (!code) return {};
    const char32_t value = *code;
    return QString::fromUcs4(&value, 1);
}

QFont iconFont(qreal size) {
    registerBundledFonts();
    QFont font(QStringLiteral("FontAwesome"));
    setFontSize(font, size);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void paintIcon(QPainter& painter, const QRectF& rect, IconGlyph glyph, qreal size, const QColor& color) {
    const QString text = iconText(glyph);
    if (text.isEmpty()) return;
    painter.save();
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

IconView::IconView(IconGlyph glyph, qreal size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_glyph(glyph)
    , m_size(size)
    , m_color(std::move(color)) {
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconView::setGlyph(IconGlyph glyph) {
    m_glyph = glyph;
    update();
}

void IconView::setColor(const QColor& color) {
    m_color = color;
    update();
}

QSize IconView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, rect(), m_glyph, m_size, m_color);
}

} // namespace velmora
