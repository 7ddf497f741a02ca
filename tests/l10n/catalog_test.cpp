// The English catalog and the accessors generated from the key list: every accessor carries its
// key's catalog text, both catalogs hold the same keys, and the methods put their values in order.
#include "core/json.h"
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <utility>
#include <vector>

using namespace velmora;
using namespace velmora::l10n;

namespace {

struct GetterCase {
    const char* key;
    const char* english;
    QString (S::*getter)() const;
};

constexpr GetterCase kGetters[] = {
#define VELMORA_TEXT(name, key, english) {key, english, &S::name},
#define VELMORA_TEXT_WITH(name, key, english, params, args)
#include "l10n/message_keys.def"
#undef VELMORA_TEXT
#undef VELMORA_TEXT_WITH
};

// A method called with distinct sample values of its parameter types, and the texts of those values.
struct MethodCall {
    std::function<QString()> call;
    QStringList valueTexts;
};

template <class T> T sample(int index);
template <> qint64 sample<qint64>(int index) {
    return 1000 + index;
}
template <> QString sample<QString>(int index) {
    return QStringLiteral("text%1").arg(index);
}
template <> MessageValue sample<MessageValue>(int index) {
    return MessageValue(QStringLiteral("value%1").arg(index));
}

QString textOf(qint64 value) {
    return QString::number(value);
}
QString textOf(const QString& value) {
    return value;
}
QString textOf(const MessageValue& value) {
    return value.text();
}

template <class... P, std::size_t... I>
MethodCall bindSamples(QString (S::*method)(P...) const, std::index_sequence<I...>) {
    return {[method] { return (S::current().*method)(sample<std::decay_t<P>>(int(I) + 1)...); },
            {textOf(sample<std::decay_t<P>>(int(I) + 1))...}};
}
template <class... P> MethodCall bindSamples(QString (S::*method)(P...) const) {
    return bindSamples(method, std::index_sequence_for<P...>{});
}

struct MethodCase {
    const char* key;
    const char* english;
    MethodCall call;
};

const std::vector<MethodCase>& methods() {
    static const std::vector<MethodCase> cases = {
#define VELMORA_TEXT(name, key, english)
#define VELMORA_TEXT_WITH(name, key, english, params, args) {key, english, bindSamples(&S::name)},
#include "l10n/message_keys.def"
#undef VELMORA_TEXT
#undef VELMORA_TEXT_WITH
    };
    return cases;
}

Json readCatalog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return parseJson(file.readAll());
}

QString catalogText(const Json& catalog, const char* key) {
    const auto it = catalog.find(key);
    return it == catalog.end() ? QStringLiteral("<missing>") : it->get<QString>();
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override { MessageLookup::instance().resetForTests(); }
    void TearDown() override { MessageLookup::instance().resetForTests(); }
};

} // namespace

TEST_F(CatalogTest, CatalogsHoldEveryKeyInCodePointOrder) {
    const Json english = readCatalog(":/l10n/en.json");
    const Json arabic = readCatalog(":/l10n/ar.json");
    ASSERT_TRUE(english.is_object());
    ASSERT_TRUE(arabic.is_object());
    EXPECT_EQ(english.size(), 2945u);
    std::vector<std::string> englishKeys, arabicKeys;
    for (const auto& [key, value] : english.items()) {
        englishKeys.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_]+$").match(QString::fromStdString(key)).hasMatch())
            << key;
    }
    for (const auto& [key, value] : arabic.items())
        arabicKeys.push_back(key);
    EXPECT_TRUE(std::is_sorted(englishKeys.begin(), englishKeys.end()));
    EXPECT_TRUE(std::adjacent_find(englishKeys.begin(), englishKeys.end()) == englishKeys.end());
    EXPECT_EQ(arabicKeys, englishKeys);
}

TEST_F(CatalogTest, TextsWithValuesNumberTheirMarkersFromOne) {
    const Json english = readCatalog(":/l10n/en.json");
    // "{{1}}" is the template editor's own variable syntax, shown as it is.
    const QRegularExpression marker("(?<!\\{)\\{(\\d)\\}(?!\\})");
    int withValues = 0;
    for (const auto& [key, value] : english.items()) {
        const QString text = value.get<QString>();
        int highest = 0;
        for (const auto& match : marker.globalMatch(text))
            highest = std::max(highest, match.captured(1).toInt());
        if (highest == 0) continue;
        ++withValues;
        for (int n = 1; n <= highest; ++n)
            EXPECT_TRUE(text.contains(QString("{%1}").arg(n))) << key;
    }
    EXPECT_EQ(withValues, 104);
}

TEST_F(CatalogTest, EveryAccessorCarriesItsCatalogText) {
    const Json english = readCatalog(":/l10n/en.json");
    EXPECT_EQ(std::size(kGetters) + methods().size(), 2567u);
    EXPECT_EQ(methods().size(), 95u);
    // Before any load the accessor's own English text comes out; after loading English, the catalog's.
    for (bool loaded : {false, true}) {
        if (loaded) S::load("en");
        for (const GetterCase& c : kGetters) {
            EXPECT_EQ(catalogText(english, c.key), QString::fromUtf8(c.english)) << c.key;
            EXPECT_EQ((S::current().*c.getter)(), catalogText(english, c.key))
                << c.key << " loaded " << loaded;
        }
        for (const MethodCase& c : methods()) {
            EXPECT_EQ(catalogText(english, c.key), QString::fromUtf8(c.english)) << c.key;
            EXPECT_EQ(c.call.call(), fillValues(catalogText(english, c.key), c.call.valueTexts))
                << c.key << " loaded " << loaded;
        }
    }
}

TEST_F(CatalogTest, MethodsPutTheirValuesInParameterOrder) {
    const S s = S::current();
    const std::pair<QString, const char*> cases[] = {
        {s.RATINGS_sentLine(2, 3, "5 Mar", "WhatsApp"), "Sent 2 of 3 · last 5 Mar (WhatsApp)"},
        {s.RATINGS_sentLine(1, 3, "", "Copy link"), "Sent 1 of 3 · last  (Copy link)"},
        {s.PRODUCTSVIEW_cannotDeleteHasInventory(1500), "Has 1500 in stock — clear inventory first"},
        {s.DISPLAYCURRENCY_unusualRateBody("3", "SAR", "OMR", 50, "2"),
         "You entered 3 SAR per 1 OMR, which is 50% away from today's market rate of 2. If that is what you "
         "mean, "
         "continue."},
        {s.SUBSCRIPTIONS_totalWithAdditions("10.000", "Seats (2) 4.000", "14.000", "OMR", "month"),
         "plan 10.000 + Seats (2) 4.000 = 14.000 OMR / month"},
        {s.ADDEDITPRODUCT_previewPickerSelected(0, 12), "0 of 12 pages selected"},
        {s.STATISTICS_setupProgress(0, 5), "0 of 5 done"},
        {s.RATINGS_whatsappText("Sara", 77, "https://x.example/r/1"),
         "Hello Sara, thank you for your order #77. How was it? Rate it here: https://x.example/r/1"},
        {s.WTEMPLATE_statusChanged("promo", "Approved"), "Template \"promo\" is now Approved"},
        {s.WTEMPLATE_exampleHint(5), "e.g., Example5"},
        {s.WALLETVIEW_insufficientFundsPleaseTopUpYourWalletWithAtLeast("(2.500)"),
         "Insufficient funds. please top up your wallet with at least (2.500)"},
        {s.DC_cityCount(0), "0 cities"},
        {s.DPP_cardDimsMissing(3, 40), "3 of 40 products have no dimensions (0×0×0)"},
        {s.ADDITIONS_untilThen(5, "1 Jun", 3), "5 until 1 Jun, then 3"},
        {s.HOMEFAQ_questionsCount(2.5), "Questions: 2.5"},
        {s.PRODUCTSVIEW_importClearsMessage(2, "• A\n• B"),
         "2 product(s) have empty cells where a value is stored today, so importing will erase those values. "
         "Nothing has been changed yet.\n\n• A\n• B\n\nTo leave a field untouched instead, delete its whole "
         "column "
         "from the file and import again."},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, QString::fromUtf8(expected));
}

TEST_F(CatalogTest, TextsKeepTheirExactForm) {
    const S s = S::current();
    EXPECT_EQ(s.PERMISSION_denied(), "You do not have permission for this. Ask your store owner for access");
    EXPECT_EQ(s.ORDER_DETAILS_couponCode(), "Coupon Code ");
    EXPECT_EQ(s.ORDER_DETAILS_finalPricenperUnit(), "Final Price\n(Per unit)");
    EXPECT_EQ(s.ORDER_DETAILS_returnOrder(), "Return Order #");
    EXPECT_EQ(s.ORDER_DETAILS_returnOrder2(), "Return Order");
    EXPECT_EQ(s.MAINPAGE_dashboard(), "DASHBOARD");
    EXPECT_EQ(s.DASHBOARDWELCOMSCREEN_dashboard(), "DASHBOARD");
    EXPECT_EQ(s.loading(), "Loading...");
    EXPECT_EQ(s.MYEASYLOADINGEXTENSION_loading(), "Loading...");
    EXPECT_EQ(s.RICHEDITOR_placeholder().right(1), QString::fromUtf8("…"));
    // Keys that no accessor reads are in the catalog all the same, leading blanks included.
    EXPECT_EQ(findExact("en")->message("AI_acceptPriceSuffix", {}), QString(" (0.15 Riyal / 15 Baisa)"));
    EXPECT_EQ(findExact("en")->message("ADDITIONS_untilThen", {"2", "1 Jun", "1"}),
              QString("2 until 1 Jun, then 1"));
    // A key that is a C++ keyword keeps its key; only the accessor's name has the underscore.
    EXPECT_EQ(s.delete_(), "Delete");
}
