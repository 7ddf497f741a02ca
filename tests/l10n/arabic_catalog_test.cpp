// The Arabic catalog: its texts with values put the values where Arabic word order needs them, every
// value of an English text has its place in the Arabic one, and the texts follow the writing rules the
// screens rely on (edge blanks, line breaks, Arabic punctuation, no hidden direction marks).
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace velmora;
using namespace velmora::l10n;

namespace {

class ArabicCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { MessageLookup::instance().resetForTests(); }
    void TearDown() override { MessageLookup::instance().resetForTests(); }

    static const MessageCatalog& arabic() { return *findExact("ar"); }
    static const MessageCatalog& english() { return *findExact("en"); }
    static QString ar(const char* key, const QStringList& values = {}) {
        return arabic().message(QString::fromLatin1(key), values).value_or(QStringLiteral("<missing>"));
    }
};

// The value markers of a text, sorted; "{{1}}" is the template editor's own variable syntax and no marker.
QStringList markersOf(const QString& text) {
    static const QRegularExpression marker("(?<!\\{)\\{\\d\\}(?!\\})");
    QStringList found;
    for (const auto& match : marker.globalMatch(text))
        found << match.captured(0);
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST_F(ArabicCatalogTest, EveryValueOfAnEnglishTextHasItsPlaceInTheArabicText) {
    ASSERT_NE(findExact("ar"), nullptr);
    int withValues = 0;
    for (const QString& key : english().keys()) {
        const QString englishText = english().message(key, {}).value();
        const std::optional<QString> arabicText = arabic().message(key, {});
        ASSERT_TRUE(arabicText.has_value()) << key.toStdString();
        const QStringList markers = markersOf(englishText);
        if (!markers.isEmpty()) ++withValues;
        // Each value once, in both languages: a lost or doubled marker shows a raw "{2}" or a value twice.
        EXPECT_EQ(markersOf(*arabicText), markers) << key.toStdString();
        EXPECT_EQ(QSet<QString>(markers.begin(), markers.end()).size(), markers.size()) << key.toStdString();
    }
    EXPECT_GT(withValues, 0);
}

TEST_F(ArabicCatalogTest, TextsWithValuesPutThemInArabicOrder) {
    struct Case {
        const char* key;
        QStringList values;
        const char* expected;
    };
    const Case cases[] = {
        // The noun after a count takes the form of its number.
        {"ADDEDITPRODUCT_digitalFilesPages", {"1"}, "صفحة واحدة"},
        {"ADDEDITPRODUCT_digitalFilesPages", {"12"}, "12 صفحة"},
        {"ADDEDITPRODUCT_previewPickerSelected", {"3", "12"}, "تم اختيار 3 من 12 صفحة"},
        {"ADDITIONS_untilThen", {"5", "1 يونيو", "3"}, "5 حتى 1 يونيو، ثم 3"},
        {"DISPLAYCURRENCY_unusualRateBody",
         {"3", "SAR", "OMR", "50", "0.400"},
         "أدخلت 3 SAR لكل 1 OMR، وهو يبتعد 50% عن سعر السوق اليوم 0.400. إن كنت تقصد ذلك، استمر."},
        {"DPP_gateMissing", {"3", "40", "أرامكس"}, "3 من أصل 40 منتجًا تنقصها الأبعاد المطلوبة من أرامكس."},
        {"PRODUCTSVIEW_importClearsMessage",
         {"2", "• أ\n• ب"},
         "يوجد منتجان فيهما خانات فارغة بينما لهما قيم محفوظة حالياً، لذلك الاستيراد سيمسح هذه القيم. لم يتم "
         "تغيير أي شيء حتى الآن.\n\n• أ\n• ب\n\nإذا أردت ترك حقل دون تغيير، احذف عموده بالكامل من الملف ثم "
         "استورد مرة أخرى."},
        {"RATINGS_sentLine", {"2", "3", "5 مارس", "واتساب"}, "أُرسل 2 من 3 · آخر مرة 5 مارس (واتساب)"},
        // The rating request that goes to the customer ends with its link.
        {"RATINGS_whatsappText",
         {"سارة", "77", "https://x.example/r/1"},
         "مرحبًا سارة، شكرًا لطلبك رقم 77. كيف كانت تجربتك؟ قيّمه من هنا: https://x.example/r/1"},
        {"SUBSCRIPTIONS_totalWithAdditions",
         {"10.000", "مقاعد 4.000", "14.000", "OMR", "شهر"},
         "الباقة 10.000 + مقاعد 4.000 = 14.000 OMR / شهر"},
        {"SUBSCRIPTIONS_payFromWallet", {"OMR", "2.500"}, "المحفظة — المتاح OMR 2.500"},
        {"WTEMPLATE_optOutTitle", {"إيقاف"}, "إضافة زر إيقاف العروض \"إيقاف\""},
        {"WTEMPLATE_statusChanged", {"promo", "معتمد"}, "أصبحت حالة القالب \"promo\" الآن معتمد"},
        {"WALLETVIEW_insufficientFundsPleaseTopUpYourWalletWithAtLeast",
         {"2.500"},
         "الرصيد غير كافٍ. يرجى شحن محفظتك بمبلغ 2.500 على الأقل."},
        // Two texts that read alike in English differ in Arabic.
        {"WALLETVIEW_orderNumber", {"77"}, "طلب #77"},
        {"RATINGS_order", {"77"}, "طلب رقم 77"},
        {"RATINGS_selected", {"3"}, "تم تحديد 3"},
        {"DC_selectedCount", {"3"}, "3 مختارة"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ar(c.key, c.values), QString::fromUtf8(c.expected)) << c.key;

    // The store currency stands between the preposition joined by a tatweel and the rest of the sentence.
    EXPECT_TRUE(ar("HOWTO_DISPLAYCURRENCY_pointPayment", {"OMR"}).contains(QString::fromUtf8("بـ OMR قبل")));
    // Pairs that share their text, and the one text with no Arabic word.
    EXPECT_EQ(ar("WALLETVIEW_reservedAmount", {"2.500"}), ar("SUBSCRIPTIONS_walletReserved", {"2.500"}));
    EXPECT_EQ(ar("WSEND_confirmTemplate", {"promo"}), ar("WALLETVIEW_templateName", {"promo"}));
    EXPECT_EQ(ar("SUBSCRIPTIONS_totalPlain", {"10.000", "OMR", "شهر"}),
              english().message("SUBSCRIPTIONS_totalPlain", {"10.000", "OMR", "شهر"}).value());
}

TEST_F(ArabicCatalogTest, TextsKeepTheirQuotedForm) {
    const std::pair<const char*, const char*> cases[] = {
        // Kept as written, the misspelling included.
        {"MAINPAGE_pleaseUploadLogo", "الرحاء رفع صورة"},
        {"WALLETVIEW_hold", "حجز"},
        {"WALLETVIEW_released", "فك حجز"},
        {"submit", "تطبيق"},
        {"isRequired", "مطلوب"},
        // Blanks at the edges: the screens join these texts directly to a value or another text.
        {"ORDER_DETAILS_couponCode", "رمز الكوبون "},
        {"ORDER_DETAILS_pleaseSelectProductsToBe", "الرجاء اختيار المنتجات التي تريد "},
        {"DOMAIN_SETTINGS_linkedAndReady", " مرتبط وجاهز للأستخدام"},
        {"SUBSCRIPTIONS_note", "ملاحظة:  "},
        {"AI_acceptPriceSuffix", " (٠.١٥ ريال / ١٥ بيسة)"},
        {"CUSTOMERS_LIST_SignInMethod", "طريقة تسجيل\nالدخول"},
        {"ADDEDITSUPPLYORDER_costn", "التكلفة\n("},
        {"DOMAIN_tooltipStep2EnterAndRequest", "، أدخل الدومين الخاص بك واضغط طلب."},
        // Typed or shown in Latin letters in both languages.
        {"WHATSAPP_NUMBERS_deregisterConfirmWord", "Delete"},
        {"DPP_etaHintEn", "e.g. 2-3 business days"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(ar(key), QString::fromUtf8(expected)) << key;

    // The stretched titles keep every tatweel.
    const std::pair<const char*, int> stretched[] = {{"DASHBOARDWELCOMESCREEN_welcomeTo", 17},
                                                     {"MAINPAGE_dashboard", 12},
                                                     {"UPDATEAPP_merchantDashboard", 28}};
    for (const auto& [key, tatweels] : stretched)
        EXPECT_EQ(ar(key).count(QChar(0x0640)), tatweels) << key;
}

TEST_F(ArabicCatalogTest, TextsFollowTheArabicWritingRules) {
    // Arabic-Indic digits only where the text is an Arabic example or a fixed Arabic price.
    const QSet<QString> arabicIndicDigits{"AI_acceptPriceSuffix",
                                          "CONFIGURE_GATEWAY_keepAuthorizationDescription", "DPP_etaHintAr",
                                          "WHATSAPP_INBOX_fileTooLarge"};
    // Names, codes and words to type that may stay as the English text has them; every other text is
    // written in Arabic.
    const QSet<QString> sameAsEnglish{"id",
                                      "DOMAIN_cloudflareNameservers",
                                      "DPP_etaHintAr",
                                      "DPP_etaHintEn",
                                      "SUBSCRIPTIONS_totalPlain",
                                      "WAUTH_minutesRange",
                                      "WHATSAPP_NUMBERS_deregisterConfirmWord",
                                      "WHATSAPP_PROFILE_websiteHint"};
    static const QRegularExpression hiddenMarks(
        "[\\x{200C}\\x{200D}\\x{200E}\\x{200F}\\x{061C}\\x{2066}-\\x{2069}\\x{00A0}]");
    static const QRegularExpression indicDigit("[\\x{0660}-\\x{0669}]");
    static const QRegularExpression latinBrand("WhatsApp|Velmora", QRegularExpression::CaseInsensitiveOption);
    for (const QString& key : arabic().keys()) {
        const QString text = arabic().message(key, {}).value();
        const std::string name = key.toStdString();
        EXPECT_FALSE(text.contains('?')) << name << ": the question mark is the Arabic one";
        EXPECT_FALSE(text.contains(';')) << name << ": the semicolon is the Arabic one";
        EXPECT_FALSE(hiddenMarks.match(text).hasMatch()) << name;
        EXPECT_EQ(indicDigit.match(text).hasMatch(), arabicIndicDigits.contains(key)) << name;
        EXPECT_FALSE(latinBrand.match(text).hasMatch()) << name << ": written in Arabic letters";
        EXPECT_FALSE(text.contains(QString::fromUtf8("إيميل"))) << name << ": e-mail is البريد الإلكتروني";
        if (!sameAsEnglish.contains(key)) {
            EXPECT_NE(text, english().message(key, {}).value()) << name;
        }
        // The forms of a counted text follow the same rules as its general text.
        for (const auto& [category, form] : arabic().find(key)->forms) {
            EXPECT_FALSE(form.contains('?') || form.contains(';')) << name << " form " << int(category);
            EXPECT_FALSE(hiddenMarks.match(form).hasMatch()) << name << " form " << int(category);
            EXPECT_FALSE(indicDigit.match(form).hasMatch()) << name << " form " << int(category);
        }
    }
}

TEST_F(ArabicCatalogTest, LoadingALanguageSwitchesEveryText) {
    S::load("ar");
    EXPECT_EQ(S::current().cancel(), QString::fromUtf8("إلغاء"));
    EXPECT_EQ(S::current().MAINPAGE_pleaseUploadLogo(), QString::fromUtf8("الرحاء رفع صورة"));
    EXPECT_EQ(
        S::current().RATINGS_whatsappText({.name = "سارة", .orderId = 77, .link = "https://x.example/r/1"}),
        ar("RATINGS_whatsappText", {"سارة", "77", "https://x.example/r/1"}));
    S::load("en");
    EXPECT_EQ(S::current().cancel(), QString("Cancel"));
    // The Arabic catalog stays registered: switching back needs no new catalog.
    const MessageCatalog* arabicCatalog = findExact("ar");
    S::load("ar");
    EXPECT_EQ(S::current().cancel(), QString::fromUtf8("إلغاء"));
    EXPECT_EQ(findExact("ar"), arabicCatalog);
    // A region still finds the language's catalog.
    S::load("ar_OM");
    EXPECT_EQ(S::current().WALLETVIEW_hold(), QString::fromUtf8("حجز"));
}
