// Counted texts read right for every count: the plural categories of each language, the form each
// category picks in the catalogs, and the forms' own consistency with their general texts.
#include "core/json.h"
#include "l10n/counted_text.h"
#include "l10n/message_catalog.h"
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/plural_rules.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <limits>

using namespace velmora;
using namespace velmora::l10n;

namespace {

class CountedTextsTest : public ::testing::Test {
protected:
    void SetUp() override { MessageLookup::instance().resetForTests(); }
    void TearDown() override { MessageLookup::instance().resetForTests(); }
};

QSet<QString> markerSetOf(const QString& text) {
    static const QRegularExpression marker("(?<!\\{)\\{\\d\\}(?!\\})");
    QSet<QString> found;
    for (const auto& match : marker.globalMatch(text))
        found << match.captured(0);
    return found;
}

Json readCatalogFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? parseJson(file.readAll()) : Json();
}

} // namespace

TEST(PluralCategories, FollowTheCommonLocaleData) {
    using C = PluralCategory;
    const struct {
        const char* locale;
        qint64 n;
        C category;
    } cases[] = {
        {"ar", 0, C::Zero},     {"ar", 1, C::One},
        {"ar", 2, C::Two},      {"ar", 3, C::Few},
        {"ar", 10, C::Few},     {"ar", 11, C::Many},
        {"ar", 99, C::Many},    {"ar", 100, C::Other},
        {"ar", 101, C::Other},  {"ar", 102, C::Other},
        {"ar", 103, C::Few},    {"ar", 111, C::Many},
        {"ar", 1000, C::Other}, {"ar", -3, C::Few},
        {"ar_SA", 2, C::Two},   {"en", 0, C::Other},
        {"en", 1, C::One},      {"en", 2, C::Other},
        {"en", 101, C::Other},  {"en", -1, C::One},
        {"fr", 2, C::Other},    {"ar", std::numeric_limits<qint64>::min(), C::Few},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pluralCategory(c.locale, c.n), c.category) << c.locale << " " << c.n;
}

TEST_F(CountedTextsTest, ArabicTakesTheFormOfEachCount) {
    S::load("ar");
    const S s = S::current();
    const struct {
        qint64 n;
        const char* sent;
        const char* days;
        const char* pages;
    } cases[] = {
        {0, "أُرسل 0 مرة ولم يقيّم العميل", "لقد حددت هذا السعر قبل 0 يوم.", "0 صفحة"},
        {1, "أُرسل مرة واحدة ولم يقيّم العميل", "لقد حددت هذا السعر قبل يوم واحد.", "صفحة واحدة"},
        {2, "أُرسل مرتين ولم يقيّم العميل", "لقد حددت هذا السعر قبل يومين.", "صفحتان"},
        {3, "أُرسل 3 مرات ولم يقيّم العميل", "لقد حددت هذا السعر قبل 3 أيام.", "3 صفحات"},
        {10, "أُرسل 10 مرات ولم يقيّم العميل", "لقد حددت هذا السعر قبل 10 أيام.", "10 صفحات"},
        {11, "أُرسل 11 مرة ولم يقيّم العميل", "لقد حددت هذا السعر قبل 11 يوماً.", "11 صفحة"},
        {99, "أُرسل 99 مرة ولم يقيّم العميل", "لقد حددت هذا السعر قبل 99 يوماً.", "99 صفحة"},
        {100, "أُرسل 100 مرة ولم يقيّم العميل", "لقد حددت هذا السعر قبل 100 يوم.", "100 صفحة"},
    };
    const QString rest = QString::fromUtf8(" تأكد من أنه لا يزال مطابقاً للسوق.");
    for (const auto& c : cases) {
        EXPECT_EQ(s.RATINGS_limitReached({.count = c.n}), QString::fromUtf8(c.sent)) << c.n;
        EXPECT_EQ(s.DISPLAYCURRENCY_rateNotUpdatedRecently({.days = c.n}), QString::fromUtf8(c.days) + rest)
            << c.n;
        EXPECT_EQ(s.ADDEDITPRODUCT_digitalFilesPages({.count = c.n}), QString::fromUtf8(c.pages)) << c.n;
    }
}

// Past 18 digits the last two still choose; leading zeros do not count.
TEST_F(CountedTextsTest, ACountOfAnyLengthTakesItsForm) {
    S::load("ar");
    const S s = S::current();
    EXPECT_EQ(s.ADDEDITPRODUCT_digitalFilesPages({.count = qint64(1000000000000000005)}),
              QString::fromUtf8("1000000000000000005 صفحات"));
    EXPECT_EQ(s.ADDEDITPRODUCT_digitalFilesPages({.count = std::numeric_limits<qint64>::max()}),
              QString::fromUtf8("9223372036854775807 صفحات"));
    // Counts written by other hands may be longer still.
    const MessageCatalog catalog(
        QStringLiteral("ar"), {{QStringLiteral("k"), Message(QStringLiteral("{1} other"),
                                                             {{PluralCategory::Two, QStringLiteral("two")},
                                                              {PluralCategory::Few, QStringLiteral("few")}},
                                                             1)}});
    const std::pair<const char*, const char*> counts[] = {
        {"-100000000000000000000000004", "few"},
        {"00000000000000000000002", "two"},
        {"100000000000000000000000000", "100000000000000000000000000 other"},
    };
    for (const auto& [count, text] : counts)
        EXPECT_EQ(catalog.message(QStringLiteral("k"), {QString::fromLatin1(count)}),
                  QString::fromLatin1(text))
            << count;
}

TEST_F(CountedTextsTest, EnglishSaysOneTimeAndTwoTimes) {
    S::load("en");
    const S s = S::current();
    EXPECT_EQ(s.RATINGS_limitReached({.count = 1}), "Sent 1 time, customer did not rate");
    EXPECT_EQ(s.RATINGS_limitReached({.count = 2}), "Sent 2 times, customer did not rate");
    EXPECT_EQ(s.DISPLAYCURRENCY_rateNotUpdatedRecently({.days = 1}),
              "You set this rate 1 day ago. Check it still matches the market.");
    EXPECT_EQ(s.PRODUCTSVIEW_bulkApplyProductsCreated({.count = 1}), "1 product created");
    // The general text is the one for every other count, as it is quoted.
    EXPECT_EQ(s.PRODUCTSVIEW_bulkApplyProductsCreated({.count = 0}), "0 product(s) created");
}

TEST_F(CountedTextsTest, TheNamedValueChoosesAndAnyOtherValueReadsTheGeneralText) {
    S::load("ar");
    const S s = S::current();
    // "of {2} cities": the number of cities chooses, not the first value.
    EXPECT_EQ(s.DC_ofCities({.reachable = 1, .total = 2}), QString::fromUtf8("1 من مدينتين"));
    EXPECT_EQ(s.DC_ofCities({.reachable = 2, .total = 5}), QString::fromUtf8("2 من 5 مدن"));
    // A value that is not a whole number in ASCII digits has no category.
    EXPECT_EQ(s.DC_cityCount({.count = 2.5}), QString::fromUtf8("2.5 مدينة"));
    EXPECT_EQ(s.DC_cityCount({.count = QString::fromUtf8("٢")}), QString::fromUtf8("٢ مدينة"));
    // Before any load the English catalog answers, with its own forms.
    MessageLookup::instance().resetForTests();
    EXPECT_EQ(S::current().DC_cityCount({.count = 1}), "1 city");
}

TEST_F(CountedTextsTest, FormsKeepTheValuesOfTheirGeneralText) {
    const std::pair<const char*, QSet<QString>> catalogs[] = {
        {":/l10n/en.json", {"one", "other"}},
        {":/l10n/ar.json", {"zero", "one", "two", "few", "many", "other"}}};
    int counted = 0;
    for (const auto& [path, categories] : catalogs) {
        const Json catalog = readCatalogFile(path);
        ASSERT_TRUE(catalog.is_object()) << path;
        for (const auto& [key, value] : catalog.items()) {
            if (!value.is_object()) continue;
            ++counted;
            const QSet<QString> general = markerSetOf(value.at("text").get<QString>());
            const int count = value.value("count", 1);
            EXPECT_TRUE(general.contains(QString("{%1}").arg(count)))
                << path << " " << key << ": counts no value";
            for (const auto& [name, form] : value.items()) {
                if (name == "text" || name == "count") continue;
                EXPECT_TRUE(categories.contains(QString::fromStdString(name)))
                    << path << " " << key << " " << name;
                // A form may say the count in words ("مرتين") but holds no value the general text lacks.
                QSet<QString> markers = markerSetOf(form.get<QString>());
                EXPECT_TRUE(general.contains(markers)) << path << " " << key << " " << name;
                markers << QString("{%1}").arg(count);
                EXPECT_EQ(markers, general) << path << " " << key << " " << name << ": drops another value";
            }
        }
    }
    EXPECT_GT(counted, 0);
}

// The counted texts written beside their screens pick their forms by the same rules, in the interface
// language, and leave the values after the count to the caller.
TEST_F(CountedTextsTest, AnInlineCountedTextTakesTheFormOfItsCount) {
    constexpr CountedText chats{.en = {.text = "%1 chats in %2", .one = "%1 chat in %2"},
                                .ar = {.text = "%1 محادثة في %2",
                                       .one = "محادثة واحدة في %2",
                                       .two = "محادثتان في %2",
                                       .few = "%1 محادثات في %2"}};
    const struct {
        const char* language;
        qint64 n;
        const char* shown;
    } cases[] = {
        {"ar", 0, "0 محادثة في X"},      {"ar", 1, "محادثة واحدة في X"}, {"ar", 2, "محادثتان في X"},
        {"ar", 4, "4 محادثات في X"},     {"ar", 11, "11 محادثة في X"},   {"ar", 100, "100 محادثة في X"},
        {"ar", 103, "103 محادثات في X"}, {"en", 1, "1 chat in X"},       {"en", 2, "2 chats in X"},
        {"en", 0, "0 chats in X"},
    };
    for (const auto& c : cases) {
        S::load(c.language);
        EXPECT_EQ(chats.text(c.n).arg(QStringLiteral("X")), QString::fromUtf8(c.shown))
            << c.language << " " << c.n;
    }
}
