#include "core/session_facts.h"
#include "core/store_languages.h"
#include "core/text_direction.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

class StoreLanguagesTest : public ::testing::Test {
protected:
    void TearDown() override { SessionFacts::reset(); }
    static void store(std::optional<QString> primary, std::optional<QString> secondary) {
        SessionFacts::setStoreLanguages(primary, secondary);
    }
};

TEST_F(StoreLanguagesTest, StoredValuesCountOnlyAsExactCodesAfterTrimAndLowerCase) {
    struct Case {
        std::optional<QString> primary, secondary;
        QString expectedPrimary;
        std::optional<QString> expectedSecondary;
        bool arabic, english;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "ar", "en", true, true}, // before sign-in
        {" AR ", std::nullopt, "ar", std::nullopt, true, false},
        {"en", "EN", "en", std::nullopt, false, true}, // the same as the primary
        {"fr", "ar", "ar", "en", true, true},          // unusable primary: Arabic then English
        {"en", "fr", "en", std::nullopt, false, true},
        {"en", " Ar", "en", "ar", true, true},
        {"", "en", "ar", "en", true, true},
    };
    for (const Case& c : cases) {
        store(c.primary, c.secondary);
        SCOPED_TRACE((c.primary.value_or("<none>") + "/" + c.secondary.value_or("<none>")).toStdString());
        EXPECT_EQ(StoreLanguages::primary(), c.expectedPrimary);
        EXPECT_EQ(StoreLanguages::secondary(), c.expectedSecondary);
        EXPECT_EQ(StoreLanguages::isSingle(), !c.expectedSecondary.has_value());
        EXPECT_EQ(StoreLanguages::hasArabic(), c.arabic);
        EXPECT_EQ(StoreLanguages::hasEnglish(), c.english);
    }
}

TEST_F(StoreLanguagesTest, PickPrefersTheLanguageAndFallsBackUntrimmed) {
    EXPECT_EQ(StoreLanguages::pick(QString("Tea"), QString("شاي"), "ar"), "شاي");
    EXPECT_EQ(StoreLanguages::pick(QString("Tea"), QString("  "), "ar"), "Tea");
    EXPECT_EQ(StoreLanguages::pick(QString(" Tea "), QString("شاي"), "en"), " Tea ");
    EXPECT_EQ(StoreLanguages::pick(QString("Tea"), QString("شاي"), "ar-SA"), "Tea");
    EXPECT_EQ(StoreLanguages::pick(QString(" "), QString(" "), "en"), " "); // the fallback, blank or not
    EXPECT_EQ(StoreLanguages::pick(std::nullopt, std::nullopt, "ar"), "");
}

TEST_F(StoreLanguagesTest, JoinedShowsTheStoresLanguagesOnce) {
    store("ar", "en");
    EXPECT_EQ(StoreLanguages::joined(QString(" Tea "), QString(" شاي ")), "Tea\nشاي");
    EXPECT_EQ(StoreLanguages::joined(QString("Tea"), QString("شاي"), " / "), "Tea / شاي");
    EXPECT_EQ(StoreLanguages::joined(QString("Same"), QString(" Same")), "Same");
    store("ar", std::nullopt);
    EXPECT_EQ(StoreLanguages::joined(QString("Tea"), QString("شاي")), "شاي");
    // No text in the store's language: whatever the pair holds.
    EXPECT_EQ(StoreLanguages::joined(QString(" Tea "), QString("  ")), "Tea");
    EXPECT_EQ(StoreLanguages::joined(std::nullopt, std::nullopt), "");
}

TEST_F(StoreLanguagesTest, MissingLanguageAsksArabicFirstAndOnlyTheStoresLanguages) {
    store("ar", "en");
    EXPECT_EQ(StoreLanguages::missingLanguage(QString(" "), std::nullopt), "ar");
    EXPECT_EQ(StoreLanguages::missingLanguage(std::nullopt, QString("شاي")), "en");
    EXPECT_EQ(StoreLanguages::missingLanguage(QString("Tea"), QString("شاي")), std::nullopt);
    store("en", std::nullopt);
    EXPECT_EQ(StoreLanguages::missingLanguage(QString("Tea"), std::nullopt), std::nullopt);
}

TEST_F(StoreLanguagesTest, FieldOrderFollowsTheInterfaceLanguage) {
    const QString ar = "arabic input", en = "english input";
    store("ar", "en");
    EXPECT_EQ(localizedFieldOrder(ar, en), (QList<QString>{en, ar}));
    SessionFacts::setCurrentLocale("ar");
    EXPECT_EQ(localizedFieldOrder(ar, en), (QList<QString>{ar, en}));
    store("en", std::nullopt);
    EXPECT_EQ(localizedFieldOrder(ar, en), (QList<QString>{en}));
}

TEST(DirectionOfText, FirstStrongLetterDecides) {
    struct Case {
        QString text;
        std::optional<Qt::LayoutDirection> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {" .,-!", std::nullopt},
        {"123", Qt::LeftToRight},
        {"١٢٣", Qt::LeftToRight},
        {"۴۵", Qt::LeftToRight},
        {"(مرحبا)", Qt::RightToLeft},
        {"12 مرحبا", Qt::RightToLeft},
        {"×مرحبا", Qt::LeftToRight}, // U+00D7 lies in a letter range
        {"Hello مرحبا", Qt::LeftToRight},
        {"שלום world", Qt::RightToLeft},
        {"ﻻ", Qt::RightToLeft}, // presentation form
        {"Привет", Qt::LeftToRight},
        {QString::fromUcs4(U"\U0001F600 1"), Qt::LeftToRight}, // beyond U+FFFF never counts as a letter
        // A mark before the first letter decides: an Arabic title that starts with a Latin word.
        {QString(QChar(0x200F)) + "CSS مخصص", Qt::RightToLeft},
        {QString(QChar(0x061C)) + "SEO", Qt::RightToLeft},
        {QString(QChar(0x200E)) + "مرحبا", Qt::LeftToRight},
        {"CSS" + QString(QChar(0x200F)) + "مخصص", Qt::LeftToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(directionOfText(c.text), c.expected);
    }
}

} // namespace
} // namespace velmora
