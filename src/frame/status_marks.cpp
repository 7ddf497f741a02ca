#include "frame/status_marks.h"

#include "core/color.h"
#include "core/session_facts.h"
#include "frame/frame_look.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "models/commerce/order_state_records.h"
#include "models/store/payment_records.h"
#include "net/remote_picture.h"
#include "ui/country_flag.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSvgRenderer>

#include <algorithm>

namespace velmora {
namespace {

struct StateRow {
    IconGlyph salesIcon, returnIcon;
    const QColor& salesBackground;
    const QColor& returnBackground;
    const QColor& salesText;
    const QColor& returnText;
};

// States 1..13 as the server numbers them.
const StateRow kStates[] = {
    {solidIcon(0xF0A3), solidIcon(0xF0A3), look::state1Background, look::state1ReturnBackground,
     look::state1Text, look::state1Text},
    {solidIcon(0xF057), solidIcon(0xF021), look::state2Background, look::state2ReturnBackground,
     look::state2Text, look::state2ReturnText},
    {regularIcon(0xF058), solidIcon(0xF0E2), look::state3Background, look::state3ReturnBackground,
     look::state3Text, look::state3ReturnText},
    {solidIcon(0xF02A), solidIcon(0xF06E), look::state4Background, look::state4ReturnBackground,
     look::state4Text, look::state4ReturnText},
    {solidIcon(0xF0AE), solidIcon(0xF46C), look::state5Background, look::state5Background, look::state5Text,
     look::state5Text},
    {solidIcon(0xF466), solidIcon(0xF466), look::state6Background, look::state6Background, look::state6Text,
     look::state6Text}, // box
    {solidIcon(0xF0D1), solidIcon(0xF0D1), look::state7Background, look::state7Background, look::state7Text,
     look::state7Text}, // truck
    {solidIcon(0xF560), solidIcon(0xF560), look::state8Background, look::state8Background, look::state8Text,
     look::state8Text},
    {solidIcon(0xF00D), solidIcon(0xF00D), look::state9Background, look::state9Background, look::state9Text,
     look::state9Text},
    {solidIcon(0xF552), solidIcon(0xF552), look::state10Background, look::state10Background,
     look::state10Text, look::state10Text},
    {solidIcon(0xF0AD), solidIcon(0xF0AD), look::state11Background, look::state11Background,
     look::state11Text, look::state11Text},
    {solidIcon(0xF06A), solidIcon(0xF06A), look::state12Background, look::state12Background,
     look::state12Text, look::state12Text},
    {regularIcon(0xF249), regularIcon(0xF249), look::state13Background, look::state13Background,
     look::state13Text, look::state13Text},
};

constexpr IconGlyph kInbox = solidIcon(0xF01C);

QColor withHsl(const QColor& input, double saturation, double lightness) {
    Hsl hsl = toHsl(input.rgba());
    hsl.saturation = saturation;
    hsl.lightness = lightness;
    hsl.alpha = 1;
    return QColor::fromRgba(fromHsl(hsl));
}

// A greyish colour (saturation below 0.12) stays grey; others are held within the band.
QColor planShade(const QColor& input, double lightness, double low, double high) {
    const double s = toHsl(input.rgba()).saturation;
    return withHsl(input, s < 0.12 ? s : std::clamp(s, low, high), lightness);
}

struct GulfCountry {
    const char* code;
    l10n::InlineText name;
};
const GulfCountry kGulf[] = {
    {"AE", {"Emirates", "الإمارات"}}, {"BH", {"Bahrain", "البحرين"}}, {"KW", {"Kuwait", "الكويت"}},
    {"OM", {"Oman", "عُمان"}},         {"QA", {"Qatar", "قطر"}},       {"SA", {"Saudi Arabia", "السعودية"}},
    {"YE", {"Yemen", "اليمن"}},
};

// Which field of a record's English/Arabic pair the marks show.
bool arabicMarks() {
    return SessionFacts::currentLocale() == QLatin1String("ar");
}

} // namespace

OrderStateMark orderStateMark(bool isSalesOrder, std::optional<qint64> state) {
    if (!state) return {kInbox, look::stateNoneBackground, look::stateNoneText, look::stateBadgeIconGap};
    if (*state < 1 || *state > 13)
        return {kInbox, look::stateUnknownBackground, std::nullopt, look::stateBadgeIconGap};
    const StateRow& row = kStates[*state - 1];
    return {isSalesOrder ? row.salesIcon : row.returnIcon,
            isSalesOrder ? row.salesBackground : row.returnBackground,
            isSalesOrder ? row.salesText : row.returnText,
            *state == 7 ? look::stateBadgeIconGapTruck : look::stateBadgeIconGap};
}

namespace AppThemeMarks {
IconGlyph getStateIcon(bool isSalesOrder, std::optional<qint64> state) {
    return orderStateMark(isSalesOrder, state).icon;
}
QColor getStateColor(bool isSalesOrder, std::optional<qint64> state) {
    return orderStateMark(isSalesOrder, state).background;
}
TextStyle getStateStyle(bool isSalesOrder, std::optional<qint64> state) {
    TextStyle style;
    style.color = orderStateMark(isSalesOrder, state).textColor;
    return style;
}
QString orderStateLabel(const std::optional<QString>& nameEn, const std::optional<QString>& nameAr) {
    const bool english = SessionFacts::currentLocale() == QLatin1String("en");
    return (english ? nameEn : nameAr).value_or(QString());
}
} // namespace AppThemeMarks

StateBadge::StateBadge(bool isSalesOrder, std::optional<qint64> state, QString label, bool showIcon,
                       bool fitted, QWidget* parent)
    : QWidget(parent)
    , m_mark(orderStateMark(isSalesOrder, state))
    , m_label(std::move(label))
    , m_showIcon(showIcon)
    , m_fitted(fitted) {
    setFont(look::stateBadgeFont());
    setSizePolicy(fitted ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor StateBadge::textColor() const {
    return m_mark.textColor.value_or(palette().color(QPalette::WindowText));
}

QColor StateBadge::iconColor() const {
    QColor color = textColor();
    if (m_fitted) color.setAlphaF(color.alphaF() * look::stateBadgeFittedIconOpacity);
    return color;
}

QSize StateBadge::naturalSize() const {
    const QFontMetrics metrics(font());
    const int icon = m_showIcon ? int(look::stateBadgeIconSize) + m_mark.iconGap : 0;
    const int line = std::max(m_showIcon ? int(look::stateBadgeIconSize) : 0, metrics.height());
    return {look::stateBadgePadStart + icon + metrics.horizontalAdvance(m_label) + look::stateBadgePadEnd,
            line + 2 * look::stateBadgePadY};
}

QSize StateBadge::minimumSizeHint() const {
    // A fitted badge scales down to what it is given; an unfitted one cuts its label, down to its icon.
    const QSize natural = naturalSize();
    if (m_fitted) return {0, natural.height()};
    const int icon = m_showIcon ? int(look::stateBadgeIconSize) + m_mark.iconGap : 0;
    return {look::stateBadgePadStart + icon + look::stateBadgePadEnd, natural.height()};
}

void StateBadge::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A label cut short is read whole in the tip.
    if (!m_fitted) setToolTip(width() < naturalSize().width() ? m_label : QString());
}

void StateBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF natural = naturalSize();
    QString label = m_label;
    qreal labelWidth = QFontMetricsF(font()).horizontalAdvance(m_label);
    if (!m_fitted && width() < natural.width()) {
        // Narrower than its label: the label ends with an ellipsis where the badge ends.
        labelWidth = std::max(qreal(0), labelWidth - (natural.width() - width()));
        label = elidedToFit(QFontMetricsF(font()), m_label, Qt::ElideRight, labelWidth);
        natural.setWidth(width());
    }
    qreal scale = 1;
    QPointF origin;
    if (m_fitted) {
        scale = std::min({qreal(1), width() / natural.width(), height() / natural.height()});
        origin = QPointF((width() - natural.width() * scale) / 2, (height() - natural.height() * scale) / 2);
    } else {
        const qreal x = layoutDirection() == Qt::RightToLeft ? width() - natural.width() : 0;
        origin = QPointF(x, (height() - natural.height()) / 2);
    }
    painter.translate(origin);
    painter.scale(scale, scale);
    const QRectF box(QPointF(0, 0), natural);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_mark.background);
    painter.drawRoundedRect(box, look::stateBadgeRadius, look::stateBadgeRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal iconSide = look::stateBadgeIconSize;
    qreal start = look::stateBadgePadStart;
    const auto span = [&](qreal width) {
        const QRectF area(rtl ? box.width() - start - width : start, 0, width, box.height());
        start += width;
        return area;
    };
    if (m_showIcon) {
        paintIcon(painter, span(iconSide), m_mark.icon, iconSide, iconColor());
        start += m_mark.iconGap;
    }
    painter.setPen(textColor());
    painter.setFont(font());
    painter.drawText(span(labelWidth), Qt::AlignCenter, label);
}

namespace AppThemeMarks {

StateBadge* getOrderState(bool isSalesOrder, const OrderStateEntity* state, QWidget* parent) {
    const QString label = state ? state->localizedName().value_or(QString()) : QString();
    const std::optional<qint64> number = state ? std::optional<qint64>(state->id.value_or(0)) : std::nullopt;
    return new StateBadge(isSalesOrder, number, label, state != nullptr, true, parent);
}

QWidget* getOrderStateNew(bool isSalesOrder, std::optional<qint64> state, const std::optional<QString>& label,
                          QWidget* parent) {
    if (!state) {
        auto* nothing = new QWidget(parent);
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    return new StateBadge(isSalesOrder, state, label.value_or(QString()), true, false, parent);
}

QString paymentMethodLabel(std::optional<qint64> paymentMeanId, const PaymentMeanEntity* mean,
                           const PaymentGatewayEntity* gateway) {
    switch (paymentMeanId.value_or(0)) {
    case 1:
        return S::current().PAYMENT_METHOD_cashOnDelivery();
    case 2:
        return S::current().PAYMENT_METHOD_bankTransfer();
    case 6:
        return S::current().PAYMENT_METHOD_applePay();
    case 4:
    case 8:
        break;
    default:
        return {};
    }
    const bool arabic = arabicMarks();
    QStringList parts;
    const auto add = [&parts](const std::optional<QString>& part) {
        if (part && !part->isEmpty()) parts.append(*part);
    };
    if (mean) add(arabic ? mean->titleAr : mean->titleEn);
    if (gateway) add(arabic ? gateway->getwayNameAr : gateway->getwayNameEn);
    return parts.join(QStringLiteral(" - "));
}

namespace status_marks_logo {

// A logo by its address, fitted into its box and centred; until it arrives, and when it cannot be had,
// the fallback icon (or nothing). Without a width the box follows the picture's aspect.
class RemoteLogo : public QWidget {
public:
    RemoteLogo(const QString& address, int height, std::optional<int> width, int decodeWidth,
               std::optional<std::pair<IconGlyph, QColor>> fallback, QWidget* parent)
        : QWidget(parent)
        , m_height(height)
        , m_fallback(std::move(fallback)) {
        setObjectName(QStringLiteral("logo"));
        setFixedSize(width.value_or(m_fallback ? height : 0), height);
        m_followPicture = !width;
        QPointer<RemoteLogo> self(this);
        QCoro::connect(net::remotePicture(address, decodeWidth), this, [self](const QImage& picture) {
            if (!self || picture.isNull()) return;
            self->m_picture = picture;
            if (self->m_followPicture && picture.height() > 0)
                self->setFixedWidth(
                    int(std::lround(double(picture.width()) * self->m_height / picture.height())));
            self->update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!m_picture.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), fitted);
            target.moveCenter(rect().center());
            painter.drawImage(target, m_picture);
            return;
        }
        if (m_fallback) {
            const int side = std::min(width(), height());
            QRect box(0, 0, side, side);
            box.moveCenter(rect().center());
            painter.drawPixmap(box, iconPixmap(m_fallback->first, side, m_fallback->second));
        }
    }

private:
    int m_height;
    bool m_followPicture = false;
    std::optional<std::pair<IconGlyph, QColor>> m_fallback;
    QImage m_picture;
};

} // namespace status_marks_logo

QWidget* remoteLogo(const QString& address, int height, int decodeWidth, QWidget* parent) {
    return new status_marks_logo::RemoteLogo(address, height, std::nullopt, decodeWidth, std::nullopt,
                                             parent);
}

QWidget* getPaymentMethod(std::optional<qint64> paymentMeanId, PaymentMethodOptions options,
                          QWidget* parent) {
    const qint64 id = paymentMeanId.value_or(0);
    const QString label = paymentMethodLabel(paymentMeanId, options.paymentMean, options.paymentGetway);
    std::optional<std::pair<IconGlyph, QColor>> icon;
    switch (id) {
    case 1:
        icon = {solidIcon(0xF0D6), look::paymentCashIcon};
        break; // money bill
    case 2:
        icon = {solidIcon(0xF19C), look::paymentBankIcon};
        break; // bank building
    case 6:
        icon = {brandsIcon(0xF415), look::paymentApplePayIcon};
        break;
    case 8:
        icon = {solidIcon(0xF4C0), look::paymentHandIcon};
        break; // hand holding a coin
    case 4:
        icon = {solidIcon(0xF09D), look::paymentCardIcon};
        break; // credit card
    default:
        break;
    }
    if (!icon) {
        auto* nothing = new QWidget(parent);
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    if (options.asText) {
        // A long name (an instalment plan with its gateway) wraps onto a second line where its row is
        // narrow, rather than widening the row; cut short past that, it reads whole in its tooltip.
        auto* text = new FitTextLabel(label, parent);
        text->setFont(uiFont(options.size));
        text->setMaxLines(2);
        text->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        text->setToolTip(label);
        return text;
    }
    // A gateway's logo, when it has one, through the kept picture loader; its icon until it arrives.
    const QString logo = options.paymentGetway && (id == 4 || id == 8)
                             ? options.paymentGetway->photoURLString.value_or(QString()).trimmed()
                             : QString();
    if (!logo.isEmpty()) {
        auto* mark = new status_marks_logo::RemoteLogo(
            logo, options.size, int(std::lround(options.size * look::paymentLogoWidthFactor)),
            look::paymentLogoDecodeWidth, icon, parent);
        mark->setToolTip(label);
        return mark;
    }
    auto* mark = new IconView(icon->first, options.size, icon->second, parent);
    // A glyph wider than it is high (the Apple Pay mark) gets its whole width, not a square that cuts it.
    const qreal advance =
        QFontMetricsF(iconFont(icon->first.font, options.size)).horizontalAdvance(iconText(icon->first));
    if (advance > mark->width()) mark->setFixedWidth(int(std::ceil(advance)));
    mark->setToolTip(label);
    return mark;
}

namespace status_marks_tile {

struct TileLook {
    const QColor& fill;
    const QColor& ink;
    IconGlyph icon, badgeIcon;
};

// The built-in method's tile, drawn for the base size and scaled to its own.
class PaymentTile : public QWidget {
public:
    PaymentTile(const TileLook& look, int size, QWidget* parent)
        : QWidget(parent)
        , m_look(look) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal k = width() / look::paymentTileBaseSize;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.fill);
        painter.drawRoundedRect(QRectF(rect()), look::paymentTileRadius * k, look::paymentTileRadius * k);
        paintIcon(painter, QRectF(rect()), m_look.icon, look::paymentTileIconSize * k, m_look.ink);

        const qreal badge = look::paymentTileBadgeSize * k;
        const qreal inset = look::paymentTileBadgeInset * k;
        const QRectF disc(width() - inset - badge, height() - inset - badge, badge, badge);
        const qreal ring = look::paymentTileBadgeBorder * k;
        painter.setBrush(m_look.ink);
        painter.setPen(QPen(look::paymentTileBadgeRing, ring));
        painter.drawEllipse(disc.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        paintIcon(painter, disc, m_look.badgeIcon, look::paymentTileBadgeIconSize * k,
                  look::paymentTileBadgeRing);
    }

private:
    TileLook m_look;
};

} // namespace status_marks_tile

QWidget* paymentMethodTile(std::optional<qint64> paymentMeanId, int size, QWidget* parent) {
    using status_marks_tile::PaymentTile;
    using status_marks_tile::TileLook;
    static const TileLook cash{look::paymentTileCashFill, look::paymentTileCashIcon,
                               solidIcon(0xF48B) /* fast truck */, solidIcon(0xF0D6) /* money bill */};
    static const TileLook bank{look::paymentTileBankFill, look::paymentTileBankIcon,
                               solidIcon(0xF19C) /* bank */, solidIcon(0xF362) /* opposite arrows */};
    const qint64 id = paymentMeanId.value_or(0);
    if (id != 1 && id != 2) return getPaymentMethod(paymentMeanId, {.size = size / 2}, parent);
    auto* tile = new PaymentTile(id == 1 ? cash : bank, size, parent);
    tile->setToolTip(paymentMethodLabel(id, nullptr, nullptr));
    return tile;
}

} // namespace AppThemeMarks

QColor getSubscriptionColor(const std::optional<QString>& colorHex, std::optional<qint64> planId) {
    if (const std::optional<QColor> own = AppTheme::parseHexColor(colorHex))
        return subscriptionNameColor(*own);
    if (planId == 1) return look::planFree;
    if (planId == 2) return look::planBasic;
    return look::planOther;
}

QColor subscriptionNameColor(const QColor& color) {
    Hsl hsl = toHsl(color.rgba());
    hsl.lightness = std::clamp(hsl.lightness * look::planNameLightness, 0.0, 1.0);
    QColor shaded = QColor::fromRgba(fromHsl(hsl));
    shaded.setAlpha(color.alpha());
    return shaded;
}

QColor subscriptionButtonColor(const QColor& color) {
    return planShade(color, 0.27, 0.4, 0.95);
}
QColor subscriptionDarkStop(const QColor& color) {
    return planShade(color, 0.38, 0.4, 0.95);
}
QColor subscriptionLightStop(const QColor& color) {
    return planShade(color, 0.8, 0.78, 1.0);
}

std::optional<QString> currencyFlagCountry(const QString& currencyCode) {
    const QString code = currencyCode.toUpper();
    if (code.size() <= 2 || code.startsWith(QLatin1Char('X')) || code.startsWith(QLatin1String("EU")))
        return std::nullopt;
    return code.left(2);
}

QString countryName(const QString& countryCode) {
    const QString code = countryCode.toUpper();
    for (const GulfCountry& country : kGulf)
        if (code == QLatin1String(country.code)) return country.name.text();
    return countryCode;
}

CurrencyFlagBox::CurrencyFlagBox(const QString& currencyCode, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_code(currencyCode.toUpper())
    , m_country(currencyFlagCountry(m_code))
    , m_size(size) {
    setFixedSize(size);
}

QString CurrencyFlagBox::letter() const {
    return m_code.isEmpty() ? QStringLiteral("?") : m_code.left(1);
}

void CurrencyFlagBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal radius = look::currencyMarkRadius;
    if (m_country) {
        painter.drawPixmap(rect(), countryFlag(*m_country, size(), devicePixelRatioF()));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look::currencyMarkBorder, 1));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::currencyMarkFill);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(uiFont(look::currencyMarkLetterScale * height(), 700));
    painter.setPen(look::currencyMarkLetter);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, letter());
}

QWidget* currencyResolver(const QString& currencyCode, CurrencyMarkOptions options, QWidget* parent) {
    const QSize flagSize(options.flagWidth, options.flagHeight);
    if (options.flagOnly) return new CurrencyFlagBox(currencyCode, flagSize, parent);
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(options.gap);
    layout->addWidget(new CurrencyFlagBox(currencyCode, flagSize, line));
    auto* code = new QLabel(currencyCode.toUpper(), line);
    code->setObjectName(QStringLiteral("currencyCode"));
    code->setTextFormat(Qt::PlainText); // the server's text, never markup
    code->setFont(look::currencyMarkCodeFont());
    layout->addWidget(code);
    return line;
}

QPixmap worldFlag(QSize size) {
    if (size.isEmpty()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    QPainterPath rounded;
    rounded.addRoundedRect(box, look::countryFlagRadius, look::countryFlagRadius);
    painter.setClipPath(rounded);
    QSvgRenderer(QStringLiteral(":/flags/world.svg")).render(&painter, box);
    return pixmap;
}

} // namespace velmora

#include "moc_status_marks.cpp"
