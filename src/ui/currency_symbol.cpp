#include "ui/currency_symbol.h"

#include "ui/app_theme.h"
#include "ui/fonts.h"
#include "ui/look.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

namespace velmora {
namespace {

constexpr const char* kRialViewBox = "0 0 741.36 415.06";
constexpr const char* kRialPath = "M259.9,219.89c-.63-49.2,11.44-95.41,35.76-137.75C331.7,19.4,371.24-.36,"
                                  "439.78,34.99c10.67,5.5,53.6,35.43,57.81,"
                                  "44.54,5.03,10.87-27.48,103.87-29.11,122.3-34.69-37.51-99.37-98.66-154.85-"
                                  "69.62-45.05,23.58-12.02,62.54,11.46,"
                                  "87.68h406.25l-39.14,70.23-289.2-2c-1.11,4.66.87,3.3,2.53,4.6,12.44,9.72,"
                                  "80.97,31.54,94.75,31.54l172.05,1.99-39.49,"
                                  "71.25H10.03l39.24-71.24h272.14l-37.11-36.13H69.33l39.23-70.23h151.33Z";
constexpr const char* kRiyalViewBox = "0 0 1256 1256";
constexpr const char* kRiyalPath =
    "M0,0M750,1119 C730,1163,716,1211,711,1262 C711,1262,1136,1172,1136,1172 C1156,1127,1169,1079,1174,1028 "
    "C1174,1028,750,1119,750,1119Z M1136,901 C1136,901,1136,901,1136,901 C1156,857,1169,809,1174,758 "
    "C1174,758,843,828,843,828 C843,828,843,693,843,693 C843,693,1136,631,1136,631 "
    "C1156,587,1169,538,1174,488 "
    "C1174,488,843,558,843,558 C843,558,843,72,843,72 C793,100,748,138,711,183 C711,183,711,586,711,586 "
    "C711,586,579,614,579,614 C579,614,579,6,579,6 C528,34,483,72,447,117 C447,117,447,642,447,642 "
    "C447,642,151,705,151,705 C131,750,117,798,112,849 C112,849,447,777,447,777 C447,777,447,948,447,948 "
    "C447,948,88,1024,88,1024 C68,1068,55,1117,50,1167 C50,1167,425,1088,425,1088 "
    "C456,1081,482,1063,499,1038 "
    "C499,1038,568,936,568,936 C568,936,568,936,568,936 C575,926,579,913,579,899 C579,899,579,749,579,749 "
    "C579,749,711,721,711,721 C711,721,711,992,711,992 C711,992,1136,901,1136,901Z";

} // namespace

CurrencySymbol::CurrencySymbol(const QString& code, qreal size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_code(code.toUpper())
    , m_size(size)
    , m_color(std::move(color)) {
    if (m_code == u"OMR") {
        m_viewBox = QLatin1String(kRialViewBox);
        m_path = QLatin1String(kRialPath);
    } else if (m_code == u"SAR") {
        m_viewBox = QLatin1String(kRiyalViewBox);
        m_path = QLatin1String(kRiyalPath);
    }
    setFont(uiFont(size * look::currencyCodeScale));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor CurrencySymbol::shownColor() const {
    if (m_color) return *m_color;
    // The surrounding text colour: the palette a parent set for its text, else black.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_SetPalette)) return w->palette().color(QPalette::WindowText);
    return look::black;
}

QSize CurrencySymbol::sizeHint() const {
    if (drawsGlyph()) return QSize(qCeil(m_size), qCeil(m_size));
    return {fontMetrics().horizontalAdvance(m_code) + 1, fontMetrics().height()};
}

void CurrencySymbol::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!drawsGlyph()) {
        painter.setPen(shownColor());
        painter.drawText(rect(), Qt::AlignCenter, m_code);
        return;
    }
    const QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%1\"><path fill=\"%2\" "
                       "fill-opacity=\"%3\" d=\"%4\"/></svg>")
            .arg(m_viewBox, shownColor().name(), QString::number(shownColor().alphaF()), m_path);
    QSvgRenderer renderer(svg.toUtf8());
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    const qreal side = std::min(width(), height());
    renderer.render(&painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

} // namespace velmora

#include "moc_currency_symbol.cpp"
