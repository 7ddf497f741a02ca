#include "core/session_facts.h"
#include "core/store_country.h"
#include "frame/status_marks.h"
#include "l10n/s.h"
#include "models/commerce/order_state_records.h"
#include "models/store/payment_records.h"
#include "ui/app_theme.h"
#include "ui/date_text_format.h"
#include "ui/icon_font.h"
#include "ui/number_formatters.h"
#include "ui/user_name.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(AppTheme, MerchantColourDerivesThePalette) {
    AppTheme::updateTheme(0xFFFD7201);
    const DashboardPalette& p = AppTheme::palette();
    EXPECT_EQ(p.color1.rgba(), 0xFFFD7201u);
    EXPECT_EQ(p.color2.rgba(), 0xFFCA3F00u);
    EXPECT_EQ(p.color3.rgba(), 0xFFE35800u);
    EXPECT_EQ(p.dashLeftPanelHoverColor.rgba(), 0x33FF8C1Bu);
    EXPECT_EQ(p.dashLeftPanelIconColor1.rgba(), 0xFFE35800u);
    EXPECT_EQ(p.dashLeftPanelIconColor2.rgba(), 0xFFFFFF9Au);
    EXPECT_EQ(p.dashTitleBarButtonsMouseOverColor.rgba(), 0xFF310000u);
    EXPECT_EQ(p.dashTitleBarButtonsColor.rgba(), 0xFFFD7201u);
    EXPECT_EQ(p.dashLeftPanelTitleStyle.color->rgba(), 0xFFFFBF4Eu);
    EXPECT_EQ(p.dashMenuBackground.rgba(), 0xFF29292Au);

    AppTheme::restoreDefaultDashboardTheme();
    EXPECT_EQ(p.dashMenuBackground.rgba(), 0xFF29292Au);
    EXPECT_EQ(p.color1.rgba(), 0xFFFF7300u);
    EXPECT_EQ(p.dashLeftPanelHoverColor.rgba(), 0x3CFF4D00u);
    EXPECT_EQ(p.dashTitleBarButtonsMouseOverColor.rgba(), 0x6FFF5900u);
    EXPECT_EQ(p.dashLeftPanelTitleStyle.color->rgba(), 0xFFFFA633u);
    EXPECT_EQ(p.dashLeftPanelTitleStyle.letterSpacing, 1.0);

    AppTheme::applyTabCatalogueTitleStyle(true);
    EXPECT_EQ(p.dashLeftPanelTitleStyle.letterSpacing, 0.5);
    EXPECT_EQ(p.dashLeftPanelTitleStyle.weight, 600);
}

TEST(AppTheme, LightenAndDarkenByPercentKeepAlpha) {
    EXPECT_EQ(AppTheme::lighten(0xFFFD7201, 60), 0xFFFFFF9Au);
    EXPECT_EQ(AppTheme::darken(0xFFFD7201, 80), 0xFF310000u);
    EXPECT_EQ(AppTheme::lighten(0x80FD7201, 60), 0x80FFFF9Au);
    EXPECT_EQ(AppTheme::darken(0x80FD7201, 80), 0x80310000u);
}

TEST(AppTheme, ParseHexColorReadsAlphaFirst) {
    struct Case {
        std::optional<QString> text;
        std::optional<QRgb> expected;
    };
    const Case cases[] = {
        {"#fd7201", 0xFFFD7201},      {"80FD7201", 0x80FD7201}, {"  #FD7201 ", 0xFFFD7201},
        {"#FD#7201", 0xFFFD7201},     {"1234", std::nullopt},   {"", std::nullopt},
        {std::nullopt, std::nullopt}, {"zzzzzz", std::nullopt}, {"+12345", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        const std::optional<QColor> color = AppTheme::parseHexColor(c.text);
        ASSERT_EQ(color.has_value(), c.expected.has_value());
        if (color) {
            EXPECT_EQ(color->rgba(), *c.expected);
        }
    }
}

TEST(AppTheme, UserNameAndBreakpoints) {
    EXPECT_EQ(userDisplayName(QString("Sara"), QString("Haddad")), "Sara Haddad");
    EXPECT_EQ(userDisplayName(QString("Sara"), std::nullopt), "Sara");
    EXPECT_EQ(userDisplayName(std::nullopt, QString("Haddad")), "Haddad");
    EXPECT_EQ(userDisplayName(std::nullopt, std::nullopt), "");

    for (const auto& [width, expected] : {std::pair{699, 260}, {700, 130}, {1600, 130}, {300, 260}})
        EXPECT_EQ(differentScreenBreakpoints<int>(width, 260, 130), expected) << width;
    EXPECT_EQ(differentScreenBreakpoints<int>(1200, 1, 2, std::nullopt, std::nullopt, 5), 2);
    EXPECT_EQ(differentScreenBreakpoints<int>(1500, 1, 2, std::nullopt, std::nullopt, 5), 5);
    EXPECT_TRUE(isLandscape(800));
    EXPECT_FALSE(isLandscape(800, true));

    QWidget window;
    window.resize(800, 600);
    EXPECT_TRUE(isLandscape(&window));
    QWidget child(&window);
    EXPECT_EQ(differentScreenBreakpoints<int>(&child, 1, 2, 3), 2);
}

TEST(StatusMarks, StatesOfSalesAndReturnOrders) {
    EXPECT_EQ(AppThemeMarks::getStateColor(false, 1).rgba(), 0xFF536DFEu);
    EXPECT_EQ(AppThemeMarks::getStateColor(true, 1).rgba(), 0xFFC5CAE9u);
    EXPECT_EQ(AppThemeMarks::getStateStyle(true, 1).color->rgba(), 0xFF303F9Fu);
    EXPECT_EQ(AppThemeMarks::getStateStyle(false, 1).color->rgba(), 0xFF303F9Fu);
    EXPECT_NE(AppThemeMarks::getStateIcon(true, 2), AppThemeMarks::getStateIcon(false, 2));
    EXPECT_EQ(orderStateMark(true, 7).iconGap, 10);
    EXPECT_EQ(orderStateMark(true, 6).iconGap, 5);
    EXPECT_EQ(orderStateMark(true, 13).background.rgba(), 0xFFCFD8DCu);
    for (qint64 outside : {0, 14}) {
        const OrderStateMark mark = orderStateMark(true, outside);
        EXPECT_EQ(mark.background.alpha(), 0);
        EXPECT_EQ(mark.textColor, std::nullopt);
        EXPECT_EQ(mark.icon, orderStateMark(true, std::nullopt).icon);
    }
    EXPECT_EQ(orderStateMark(false, std::nullopt).background.rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(orderStateMark(false, std::nullopt).textColor->rgba(), 0xFF424242u);
}

TEST(StatusMarks, StateBadges) {
    SessionFacts::setCurrentLocale("en");
    OrderStateEntity shipped;
    shipped.id = 7;
    shipped.stateNameEn = QStringLiteral("Shipped");
    shipped.stateNameAr = QStringLiteral("تم الشحن");
    OrderStateEntity packed = shipped;
    packed.id = 6;
    std::unique_ptr<StateBadge> seven(AppThemeMarks::getOrderState(true, &shipped));
    std::unique_ptr<StateBadge> six(AppThemeMarks::getOrderState(true, &packed));
    EXPECT_EQ(seven->label(), "Shipped");
    EXPECT_EQ(seven->naturalSize().width() - six->naturalSize().width(), 5); // gap 10 against 5
    EXPECT_EQ(seven->iconColor().alphaF(), 0.8f);
    EXPECT_EQ(seven->minimumSizeHint().width(), 0); // fitted: scales down to its place

    std::unique_ptr<StateBadge> none(AppThemeMarks::getOrderState(true, nullptr));
    EXPECT_FALSE(none->showsIcon());
    EXPECT_EQ(none->label(), "");
    std::unique_ptr<QWidget> row(AppThemeMarks::getOrderStateNew(false, 1, QString("New")));
    auto* badge = qobject_cast<StateBadge*>(row.get());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->mark().background.rgba(), 0xFF536DFEu);
    EXPECT_EQ(badge->iconColor(), badge->textColor());
    EXPECT_EQ(badge->sizeHint(), badge->naturalSize());
    // Given less than its label needs (a narrow table cell), it ends the label and its tip reads it whole.
    EXPECT_LT(badge->minimumSizeHint().width(), badge->naturalSize().width());
    badge->show();
    for (const int less : {1, badge->naturalSize().width() / 2, 0}) {
        badge->resize(badge->naturalSize().width() - less, badge->naturalSize().height());
        EXPECT_EQ(badge->toolTip(), less > 0 ? "New" : "") << less;
    }
    std::unique_ptr<QWidget> nothing(AppThemeMarks::getOrderStateNew(true, std::nullopt, QString("New")));
    EXPECT_EQ(nothing->maximumSize(), QSize(0, 0));
    SessionFacts::reset();
}

TEST(StatusMarks, PaymentMethodNames) {
    S::load("en");
    SessionFacts::setCurrentLocale("en");
    EXPECT_EQ(AppThemeMarks::paymentMethodLabel(1, nullptr, nullptr), "Cash on Delivery");
    EXPECT_EQ(AppThemeMarks::paymentMethodLabel(3, nullptr, nullptr), "");
    PaymentMeanEntity mean;
    mean.titleEn = QStringLiteral("Pay in 3");
    PaymentGatewayEntity gateway;
    gateway.getwayNameEn = QStringLiteral("Tamara");
    gateway.getwayNameAr = QStringLiteral("تمارا");
    EXPECT_EQ(AppThemeMarks::paymentMethodLabel(4, &mean, &gateway), "Pay in 3 - Tamara");
    EXPECT_EQ(AppThemeMarks::paymentMethodLabel(8, nullptr, nullptr), "");
    SessionFacts::setCurrentLocale("ar");
    EXPECT_EQ(AppThemeMarks::paymentMethodLabel(4, &mean, &gateway), "تمارا"); // no Arabic title
    std::unique_ptr<QWidget> mark(AppThemeMarks::getPaymentMethod(8, {.paymentGetway = &gateway}));
    EXPECT_EQ(mark->toolTip(), "تمارا");
    std::unique_ptr<QWidget> other(AppThemeMarks::getPaymentMethod(5));
    EXPECT_EQ(other->maximumSize(), QSize(0, 0));
    SessionFacts::reset();
}

// The widget's own drawing over transparency (grab() would lay the window colour under it).
QImage drawn(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TEST(StatusMarks, AWideMethodMarkIsDrawnWhole) {
    const auto inkedColumns = [](const QImage& image) {
        int columns = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    ++columns;
                    break;
                }
        return columns;
    };
    // The Apple Pay mark drawn with room to spare, and as the method's mark.
    QImage free(120, 60, QImage::Format_ARGB32);
    free.fill(Qt::transparent);
    {
        QPainter painter(&free);
        paintIcon(painter, QRectF(free.rect()), brandsIcon(0xF415), 30, Qt::black);
    }
    std::unique_ptr<QWidget> mark(AppThemeMarks::getPaymentMethod(6, {.size = 30}));
    EXPECT_GE(inkedColumns(drawn(*mark)), inkedColumns(free) - 1);
}

TEST(StatusMarks, PaymentMethodTiles) {
    S::load("en");
    struct Case {
        qint64 mean;
        QRgb fill, badge;
        const char* name;
    } const cases[] = {{1, 0xFFC8E6C9, 0xFF43A047, "Cash on Delivery"},
                       {2, 0xFFFFE0B2, 0xFFFF9500, "Bank Transfer"}};
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> tile(AppThemeMarks::paymentMethodTile(c.mean, 112));
        EXPECT_EQ(tile->size(), QSize(112, 112)) << c.mean;
        EXPECT_EQ(tile->toolTip(), c.name);
        const QImage image = drawn(*tile);
        EXPECT_EQ(image.pixel(56, 4), c.fill) << c.mean;   // the tile's top edge, outside the icon
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << c.mean; // the rounded corner
        // The badge sits 8 from the bottom right corner (4 at the base size): its disc, then its ring.
        EXPECT_EQ(image.pixel(112 - 8 - 22, 112 - 8 - 38), c.badge) << c.mean;
        EXPECT_EQ(image.pixel(112 - 8 - 22, 112 - 8 - 43), 0xFFFFFFFFu) << c.mean;
    }
    // Other means keep their plain mark at half the size.
    std::unique_ptr<QWidget> card(AppThemeMarks::paymentMethodTile(4, 50));
    ASSERT_TRUE(qobject_cast<IconView*>(card.get()));
    EXPECT_EQ(card->sizeHint(), QSize(25, 25));
    std::unique_ptr<QWidget> none(AppThemeMarks::paymentMethodTile(std::nullopt));
    EXPECT_EQ(none->maximumSize(), QSize(0, 0));
}

TEST(StatusMarks, CurrencyMarks) {
    struct Case {
        const char* code;
        std::optional<QString> country;
        const char* letter;
    } const cases[] = {{"omr", QString("OM"), "O"},
                       {"EUR", std::nullopt, "E"},
                       {"xau", std::nullopt, "X"},
                       {"US", std::nullopt, "U"},
                       {"", std::nullopt, "?"}};
    for (const Case& c : cases) {
        CurrencyFlagBox box(c.code, {40, 28});
        EXPECT_EQ(box.flagCountry(), c.country) << c.code;
        EXPECT_EQ(box.letter(), c.letter) << c.code;
    }
    // A lettered box is grey; a flag wears a thin grey border.
    std::unique_ptr<QWidget> euro(
        currencyResolver("eur", {.flagHeight = 28, .flagOnly = true, .flagWidth = 40}));
    ASSERT_TRUE(qobject_cast<CurrencyFlagBox*>(euro.get()));
    EXPECT_EQ(euro->size(), QSize(40, 28));
    EXPECT_EQ(drawn(*euro).pixel(4, 14), 0xFFEEEEEEu);
    std::unique_ptr<QWidget> rial(currencyResolver("OMR", {.flagOnly = true}));
    EXPECT_EQ(rial->size(), QSize(18, 12));
    EXPECT_EQ(drawn(*rial).pixel(9, 0), 0xFFE0E0E0u);

    std::unique_ptr<QWidget> line(currencyResolver("sar", {.gap = 5}));
    auto* code = line->findChild<QLabel*>("currencyCode");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), "SAR");
    EXPECT_EQ(line->layout()->spacing(), 5);
    EXPECT_TRUE(line->findChild<CurrencyFlagBox*>());
}

TEST(StatusMarks, PlanColours) {
    const QColor own = getSubscriptionColor(QString("#4080C0"), 2);
    EXPECT_NEAR(own.lightnessF(), QColor(0xFF4080C0).lightnessF() * 0.8, 0.01);
    EXPECT_EQ(getSubscriptionColor(QString("nope"), 2).rgba(), 0xFF2196F3u);
    EXPECT_EQ(getSubscriptionColor(std::nullopt, 1).rgba(), 0xFF4CAF50u);
    EXPECT_EQ(getSubscriptionColor(std::nullopt, 3).rgba(), 0xFFFF5722u);
    EXPECT_EQ(getSubscriptionColor(std::nullopt, std::nullopt).rgba(), 0xFFFF5722u);

    const QColor grey(0xFF808080);
    for (const auto& [shade, lightness] : {std::pair{subscriptionButtonColor(grey), 0.27},
                                           {subscriptionDarkStop(grey), 0.38},
                                           {subscriptionLightStop(grey), 0.8}}) {
        EXPECT_EQ(shade.hslSaturationF(), 0);
        EXPECT_NEAR(shade.lightnessF(), lightness, 0.01);
    }
    // A weakly saturated colour is held at the band's lower end.
    EXPECT_NEAR(toHsl(subscriptionButtonColor(QColor(0xFF806060)).rgba()).saturation, 0.4, 0.02);
    EXPECT_NEAR(toHsl(subscriptionLightStop(QColor(0xFF806060)).rgba()).saturation, 0.78, 0.02);
    EXPECT_EQ(subscriptionDarkStop(QColor::fromRgba(0x80FF0000)).alpha(), 255);
}

TEST(StatusMarks, CurrencyFlagsAndGulfNames) {
    EXPECT_EQ(currencyFlagCountry("OMR"), "OM");
    EXPECT_EQ(currencyFlagCountry("omr"), "OM");
    for (const char* none : {"EUR", "XAU", "US", ""})
        EXPECT_EQ(currencyFlagCountry(none), std::nullopt) << none;
    S::load("en");
    EXPECT_EQ(countryName("om"), "Oman");
    EXPECT_EQ(countryName("FR"), "FR");
    S::load("ar");
    EXPECT_EQ(countryName("om"), "عُمان");
    S::load("en");
    SessionFacts::setCurrentLocale("ar");
    EXPECT_EQ(AppThemeMarks::orderStateLabel(QString("New"), QString("جديد")), "جديد");
    SessionFacts::reset();
}

TEST(Constants, DecimalFormatterKeepsTheNumberPrefix) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{"12.3456", "12.345"}, {"1.2.3", "1.2"}, {".5", ""},
                          {"7a", "7"},           {"12.", "12."},   {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DecimalFormatter::apply(c.typed), c.kept) << c.typed;

    QLineEdit field;
    field.setValidator(Constants::decimalFormatter());
    field.show();
    QTest::keyClicks(&field, "12.3456");
    EXPECT_EQ(field.text(), "12.345");
}

TEST(Constants, IntFormatterRefusesNonDigits) {
    QLineEdit field;
    field.setValidator(Constants::intFormatter());
    field.show();
    QTest::keyClicks(&field, "12a +-3");
    EXPECT_EQ(field.text(), "123");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "");
}

TEST(Constants, DateFormatsUseLatinDigits) {
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7));
    EXPECT_EQ(DateTextFormat(Constants::formatterPattern(true)).format(moment), "14:07 - 2024/03/05");
    EXPECT_EQ(DateTextFormat(Constants::formatterPattern(false)).format(moment), "2024/03/05 - 14:07");
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    EXPECT_EQ(Constants::formatterWithLine().format(moment), "2024/03/05\n14:07");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(countryTierNumber(CountryTier::all), 1);
    EXPECT_EQ(countryTierNumber(CountryTier::targeting), 3);
    EXPECT_EQ(toString(CountryTier::supported), "CountryTier.supported");
}

TEST(Constants, StoreCountry) {
    EXPECT_FALSE(Constants::isSaudiStore());
    SessionFacts::setStoreCountryCode(QString("SA"));
    EXPECT_TRUE(Constants::isSaudiStore());
    EXPECT_FALSE(Constants::isOmaniStore());
    SessionFacts::reset();
}

} // namespace
} // namespace velmora
