// The catalogs and the accessors generated from the English one: every accessor reads its own key in
// both languages, both catalogs hold the same keys, and the methods put their named values in place.
#include "core/json.h"
#include "l10n/accessor_table.h"
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <utility>
#include <vector>

using namespace velmora;
using namespace velmora::l10n;

namespace {

Json readCatalog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return parseJson(file.readAll());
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
    std::vector<std::string> englishKeys, arabicKeys;
    for (const auto& [key, value] : english.items()) {
        englishKeys.push_back(key);
        // A text, or a counted text's general text with its forms beside it.
        EXPECT_TRUE(value.is_string() || (value.is_object() && value.contains("text"))) << key;
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_]+$").match(QString::fromStdString(key)).hasMatch())
            << key;
    }
    for (const auto& [key, value] : arabic.items())
        arabicKeys.push_back(key);
    EXPECT_TRUE(std::is_sorted(englishKeys.begin(), englishKeys.end()));
    EXPECT_TRUE(std::adjacent_find(englishKeys.begin(), englishKeys.end()) == englishKeys.end());
    EXPECT_EQ(arabicKeys, englishKeys);
}

TEST_F(CatalogTest, EveryAccessorReadsItsOwnKeyInBothLanguages) {
    const MessageCatalog& english = *findExact("en");
    const MessageCatalog& arabic = *findExact("ar");
    // One accessor per key of the catalog, in key order: no key is out of reach.
    const std::vector<test::AccessorCase>& cases = test::accessorCases();
    QStringList accessorKeys;
    for (const auto& c : cases)
        accessorKeys << QString::fromLatin1(c.key);
    QStringList catalogKeys = english.keys();
    std::sort(catalogKeys.begin(), catalogKeys.end());
    ASSERT_EQ(accessorKeys, catalogKeys);
    // Before any load the English catalog answers; after a load, that language's catalog.
    const std::pair<const char*, const MessageCatalog*> languages[] = {
        {nullptr, &english}, {"ar", &arabic}, {"en", &english}};
    for (const auto& [language, catalog] : languages) {
        if (language) S::load(language);
        for (const auto& c : cases)
            EXPECT_EQ(c.call(S::current()), catalog->message(c.key, c.values).value_or("<missing>"))
                << c.key << " in " << (language ? language : "no language");
    }
}

TEST_F(CatalogTest, MethodsPutTheirNamedValuesInPlace) {
    const S s = S::current();
    const std::pair<QString, const char*> cases[] = {
        {s.RATINGS_sentLine({.sent = 2, .limit = 3, .date = "5 Mar", .channel = "WhatsApp"}),
         "Sent 2 of 3 · last 5 Mar (WhatsApp)"},
        {s.RATINGS_sentLine({.sent = 1, .limit = 3, .date = "", .channel = "Copy link"}),
         "Sent 1 of 3 · last  (Copy link)"},
        {s.PRODUCTSVIEW_cannotDeleteHasInventory({.quantity = 1500}),
         "Has 1500 in stock — clear inventory first"},
        {s.DISPLAYCURRENCY_unusualRateBody(
             {.rate = "3", .currency = "SAR", .baseCurrency = "OMR", .percent = 50, .marketRate = "2"}),
         "You entered 3 SAR per 1 OMR, which is 50% away from today's market rate of 2. If that is what you "
         "mean, "
         "continue."},
        {s.SUBSCRIPTIONS_totalWithAdditions({.base = "10.000",
                                             .additions = "Seats (2) 4.000",
                                             .total = "14.000",
                                             .currency = "OMR",
                                             .period = "month"}),
         "plan 10.000 + Seats (2) 4.000 = 14.000 OMR / month"},
        {s.ADDEDITPRODUCT_previewPickerSelected({.selected = 0, .pageCount = 12}), "0 of 12 pages selected"},
        {s.STATISTICS_setupProgress({.done = 0, .total = 5}), "0 of 5 done"},
        {s.RATINGS_whatsappText({.name = "Sara", .orderId = 77, .link = "https://x.example/r/1"}),
         "Hello Sara, thank you for your order #77. How was it? Rate it here: https://x.example/r/1"},
        {s.WTEMPLATE_statusChanged({.templateName = "promo", .status = "Approved"}),
         "Template \"promo\" is now Approved"},
        {s.WTEMPLATE_exampleHint({.variable = 5}), "e.g., Example5"},
        {s.WALLETVIEW_insufficientFundsPleaseTopUpYourWalletWithAtLeast({.amount = "(2.500)"}),
         "Insufficient funds. please top up your wallet with at least (2.500)"},
        {s.DC_cityCount({.count = 0}), "0 cities"},
        {s.DPP_cardDimsMissing({.missing = 3, .total = 40}), "3 of 40 products have no dimensions (0×0×0)"},
        {s.ADDITIONS_untilThen({.paid = 5, .date = "1 Jun", .chosen = 3}), "5 until 1 Jun, then 3"},
        {s.HOMEFAQ_questionsCount({.count = 2.5}), "Questions: 2.5"},
        {s.PRODUCTSVIEW_importClearsMessage({.count = 2, .products = "• A\n• B"}),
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
