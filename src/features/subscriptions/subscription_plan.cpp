#include "features/subscriptions/subscription_plan.h"

#include "core/session_facts.h"
#include "features/subscriptions/store_plans_rules.h"
#include "features/subscriptions/subscription_features.h"
#include "features/subscriptions/subscription_money.h"
#include "features/subscriptions/subscriptions_look.h"
#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/currency_symbol.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora::subscriptions {

namespace subscription_plan {

constexpr IconGlyph kList = solidIcon(0xF03A);
constexpr IconGlyph kCheckCircle = solidIcon(0xF058);

} // namespace subscription_plan

SubscriptionPlan::SubscriptionPlan(PlanCardInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_in(std::move(inputs)) {
    setObjectName(QStringLiteral("planCard_") + QString::number(m_in.plan.id.value_or(0)));
    setFixedSize(look::planCardWidth, look::planCardHeight);
    build();
}

std::optional<double> SubscriptionPlan::monthlyPrice() const {
    const auto price = countryPrice(m_in.plan, SessionFacts::storeCountryCode().value_or(QString()));
    return price ? price->monthlyPrice : std::nullopt;
}

double SubscriptionPlan::cashback() const {
    const auto price = countryPrice(m_in.plan, SessionFacts::storeCountryCode().value_or(QString()));
    return price ? price->yearlyCashback.value_or(0) : 0;
}

QString SubscriptionPlan::displayCurrencyCode() const {
    const auto price = countryPrice(m_in.plan, SessionFacts::storeCountryCode().value_or(QString()));
    const auto currency = displayCurrency(price, m_in.currencies, SessionFacts::storeCurrencyCode());
    return (currency && currency->currencyCode ? *currency->currencyCode : SessionFacts::storeCurrencyCode())
        .toUpper();
}

int SubscriptionPlan::displayCurrencyDecimals() const {
    const auto price = countryPrice(m_in.plan, SessionFacts::storeCountryCode().value_or(QString()));
    const auto currency = displayCurrency(price, m_in.currencies, SessionFacts::storeCurrencyCode());
    return currency && currency->decimalPlaces ? int(*currency->decimalPlaces)
                                               : SessionFacts::storeCurrencyDecimals();
}

bool SubscriptionPlan::isFree() const {
    return monthlyPrice().value_or(0) <= 0;
}

bool SubscriptionPlan::offersCashback() const {
    return !isFree() && m_in.isYearly && cashback() > 0 && m_in.cashbackEligible;
}

QString SubscriptionPlan::priceText() const {
    return isFree() ? QString() : moneyFigure(*monthlyPrice(), displayCurrencyDecimals());
}

QSize SubscriptionPlan::sizeHint() const {
    return {look::planCardWidth, look::planCardHeight};
}

void SubscriptionPlan::build() {
    using namespace subscription_plan;
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::planCardPadding, look::planCardPadding, look::planCardPadding,
                               look::planCardPadding);
    column->setSpacing(look::plansRowGap);

    auto* name = new FitTextLabel(planName(m_in.plan).toUpper());
    name->setObjectName(QStringLiteral("planName"));
    name->setFont(look::planNameFont());
    name->setColor(look::white);
    name->setMaxLines(1);
    name->setAlignment(Qt::AlignCenter);
    name->setMinimumHeight(look::planNameHeight);
    column->addWidget(name);

    m_band = new Panel({.fill = look::white, .border = {}, .radius = look::plansPillRadius});
    m_band->setObjectName(QStringLiteral("planPriceBand"));
    auto* band = new QVBoxLayout(m_band);
    band->setContentsMargins(look::plansRowGap, look::plansRowGap / 2, look::plansRowGap,
                             look::plansRowGap / 2);
    band->setSpacing(0);
    if (isFree()) {
        auto* free = new FitTextLabel(s.SUBSCRIPTIONS_free());
        free->setObjectName(QStringLiteral("planFree"));
        free->setFont(look::planPriceFont());
        free->setColor(m_in.nameColor);
        free->setMaxLines(1);
        free->setAlignment(Qt::AlignCenter);
        band->addWidget(free, 1);
    } else {
        auto* line = new QHBoxLayout;
        line->setSpacing(look::additionsSmallGap);
        line->addStretch(1);
        auto* figure = new QLabel(priceText());
        figure->setObjectName(QStringLiteral("planPrice"));
        figure->setFont(look::planPriceFont());
        figure->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(m_in.nameColor)));
        line->addWidget(figure);
        auto* sign = new CurrencySymbol(displayCurrencyCode(), look::planCurrencySize, m_in.nameColor);
        sign->setObjectName(QStringLiteral("planCurrency"));
        line->addWidget(sign, 0, Qt::AlignVCenter);
        QColor faded = m_in.nameColor;
        faded.setAlphaF(look::planPeriodOpacity);
        auto* period = new QLabel(QStringLiteral("/ ") + s.SUBSCRIPTIONS_perMonth());
        period->setObjectName(QStringLiteral("planPeriod"));
        period->setFont(look::planPeriodFont());
        period->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(faded)));
        line->addWidget(period, 0, Qt::AlignBottom);
        line->addStretch(1);
        band->addLayout(line);

        m_offer = new QWidget;
        m_offer->setObjectName(QStringLiteral("planCashbackOffer"));
        auto* offer = new QVBoxLayout(m_offer);
        offer->setContentsMargins(0, 0, 0, 0);
        offer->setSpacing(0);
        auto* caption = new FitTextLabel(s.SUBSCRIPTIONS_subscribeYearlyAndGetCashbackOf());
        caption->setFont(look::planOfferFont());
        caption->setMaxLines(1);
        caption->setAlignment(Qt::AlignCenter);
        auto* amount = new FitTextLabel(moneyFigure(cashback(), displayCurrencyDecimals()) + u' ' +
                                        displayCurrencyCode());
        amount->setObjectName(QStringLiteral("planCashback"));
        amount->setFont(look::planCashbackFont());
        amount->setMaxLines(1);
        amount->setAlignment(Qt::AlignCenter);
        // In gold, without the glowing shadow: a widget's own effect is not drawn inside the scaled row of
        // cards or the carousel.
        caption->setColor(look::goldText);
        amount->setColor(look::goldText);
        offer->addWidget(caption);
        offer->addWidget(amount);
        band->addWidget(m_offer);
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(Animations::duration(look::planOfferFade));
        m_fade->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { placeOffer(value.toReal()); });
    }
    placeOffer(offersCashback() ? 1 : 0);
    column->addWidget(m_band);
    // The free space tells what the plan holds; "Compare Features" sets them side by side.
    column->addStretch(1);
    auto* summary = new QLabel(planSummary(m_in.plan).join(u'\n'));
    summary->setObjectName(QStringLiteral("planSummary"));
    summary->setFont(look::planSummaryFont());
    summary->setAlignment(Qt::AlignCenter);
    summary->setWordWrap(true);
    summary->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::white)));
    column->addWidget(summary);
    column->addStretch(1);

    ButtonLook compareLook = flatButtonLook(m_in.buttonColor);
    compareLook.font = look::planButtonFont();
    compareLook.icon = kList;
    compareLook.iconSize = look::additionsSmallButtonIcon;
    QPushButton* compare = lookButton(featuresLabel(), compareLook);
    compare->setObjectName(QStringLiteral("planCompare"));
    compare->setFlat(true);
    if (m_in.onCompare) connect(compare, &QPushButton::clicked, this, m_in.onCompare);
    column->addWidget(compare, 0, Qt::AlignHCenter);

    if (!m_in.isCurrent || m_in.isExpired) {
        ButtonLook actionLook = filledButtonLook(look::planAction);
        actionLook.radius = look::planActionRadius;
        actionLook.paddingX = look::planActionPadding;
        actionLook.disabledFill = look::submitDisabledBackground;
        actionLook.disabledText = look::submitDisabledLabel;
        actionLook.font = look::planButtonFont();
        QPushButton* action = lookButton(
            m_in.isCurrent ? s.SUBSCRIPTIONS_renewSubscription() : s.SUBSCRIPTIONS_subscribe(), actionLook);
        action->setObjectName(QStringLiteral("planSubscribe"));
        action->setMinimumHeight(look::planActionHeight);
        action->setEnabled(bool(m_in.onSubscribe));
        if (m_in.onSubscribe) connect(action, &QPushButton::clicked, this, m_in.onSubscribe);
        m_action = action;
        column->addWidget(action);
    } else {
        QString text = s.SUBSCRIPTIONS_currentSubscriptionPlan().trimmed();
        if (text.endsWith(u':')) text.chop(1);
        ButtonLook badgeLook{.text = m_in.buttonColor, .border = m_in.buttonColor};
        badgeLook.radius = look::planActionRadius;
        badgeLook.paddingX = look::planBadgePadding;
        badgeLook.font = look::planButtonFont();
        badgeLook.icon = kCheckCircle;
        badgeLook.iconSize = look::additionsSmallButtonIcon;
        QPushButton* badge = lookButton(text.trimmed(), badgeLook);
        badge->setCursor(Qt::ArrowCursor);
        badge->setObjectName(QStringLiteral("planCurrentBadge"));
        badge->setMinimumHeight(look::planActionHeight);
        badge->setFocusPolicy(Qt::NoFocus);
        column->addWidget(badge);
    }
}

void SubscriptionPlan::placeOffer(qreal shown) {
    m_band->setFixedHeight(int(look::planBandLow + (look::planBandHigh - look::planBandLow) * shown));
    if (!m_offer) return;
    // The offer's glow is an effect of its own, which an opacity effect around it would hide: it shows once
    // the band has grown half-way and goes as it shrinks past that.
    m_offer->setVisible(shown >= 0.5);
}

void SubscriptionPlan::setYearly(bool yearly) {
    if (m_in.isYearly == yearly) return;
    const bool before = offersCashback();
    m_in.isYearly = yearly;
    const bool after = offersCashback();
    if (before == after || !m_fade) return;
    m_fade->stop();
    m_fade->setStartValue(before ? 1.0 : 0.0);
    m_fade->setEndValue(after ? 1.0 : 0.0);
    m_fade->start();
}

void SubscriptionPlan::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(look::planCardMarginNarrow, look::planCardMarginNarrow,
                                               -look::planCardMarginNarrow, -look::planCardMarginNarrow);
    paintSoftShadow(painter, box, look::planCardRadius, look::softShadow, look::planCardMarginNarrow);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Light at the top end, dark at the bottom start.
    QLinearGradient gradient(rtl ? box.topLeft() : box.topRight(),
                             rtl ? box.bottomRight() : box.bottomLeft());
    gradient.setColorAt(0, m_in.lightColor);
    gradient.setColorAt(1, m_in.darkColor);
    QPainterPath shape;
    shape.addRoundedRect(box, look::planCardRadius, look::planCardRadius);
    painter.fillPath(shape, gradient);
    static const QPixmap logo(QStringLiteral(":/assets/images/logo-only-big.png"));
    if (!logo.isNull()) {
        QPixmap tinted = logo.scaledToWidth(look::planCardLogoWidth, Qt::SmoothTransformation);
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), look::planCardLogoTint);
        tint.end();
        painter.setClipPath(shape);
        painter.drawPixmap(
            QPointF(box.center().x() - tinted.width() / 2.0, box.center().y() - tinted.height() / 2.0),
            tinted);
    }
}

} // namespace velmora::subscriptions

#include "moc_subscription_plan.cpp"
