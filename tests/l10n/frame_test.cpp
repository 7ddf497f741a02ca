// The localisation frame: loading a language, the lookup's locale resolution and memory, scoped
// locales, and the fallback to the English defaults.
#include "core/session_facts.h"
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <map>

using namespace velmora;
using namespace velmora::l10n;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { MessageLookup::instance().resetForTests(); }
    void TearDown() override {
        MessageLookup::instance().resetForTests();
        SessionFacts::reset();
    }
};

// A catalog whose texts tell which language answered.
const MessageCatalog* fakeCatalog(const QString& localeName) {
    static std::map<QString, MessageCatalog> catalogs;
    auto it = catalogs.find(localeName);
    if (it == catalogs.end())
        it = catalogs
                 .emplace(localeName,
                          MessageCatalog(
                              localeName,
                              {{QStringLiteral("cancel"), localeName + QStringLiteral(":cancel")},
                               {QStringLiteral("RATINGS_order"), localeName + QStringLiteral(":order {1}")}}))
                 .first;
    return &it->second;
}

QString lookUpCancel() {
    return MessageLookup::instance().lookup(QStringLiteral("cancel"), {}).value_or(QStringLiteral("Cancel"));
}

} // namespace

TEST_F(FrameTest, BeforeAnyLoadEveryTextIsEnglish) {
    EXPECT_FALSE(MessageLookup::instance().isInitialized());
    EXPECT_EQ(S::current().cancel(), "Cancel");
    EXPECT_EQ(S::current().RATINGS_sentLine({.sent = 2, .limit = 3, .date = "5 Mar", .channel = "WhatsApp"}),
              "Sent 2 of 3 · last 5 Mar (WhatsApp)");
    // With nothing set, the current locale becomes "en_US".
    EXPECT_EQ(currentLocaleName(), "en_US");
    EXPECT_EQ(MessageLookup::instance().defaultLocale(), QString("en_US"));
}

TEST_F(FrameTest, LocaleWithoutCatalogIsCurrentAndReadsEnglish) {
    EXPECT_FALSE(initializeMessages(QStringLiteral("fr")));
    EXPECT_FALSE(MessageLookup::instance().isInitialized());
    S::load("fr");
    EXPECT_EQ(currentLocaleName(), "fr");
    EXPECT_EQ(SessionFacts::currentLocale(), "fr");
    EXPECT_EQ(S::current().cancel(), "Cancel");
    EXPECT_EQ(S::current().PRODUCTSVIEW_cannotDeleteHasInventory({.quantity = 1500}),
              "Has 1500 in stock — clear inventory first");
}

TEST_F(FrameTest, LoadCompletesWithinTheCall) {
    S::load("en");
    EXPECT_EQ(currentLocaleName(), "en");
    EXPECT_TRUE(MessageLookup::instance().isInitialized());
    EXPECT_TRUE(MessageLookup::instance().holdsCatalog("en"));
    EXPECT_FALSE(MessageLookup::instance().holdsCatalog("ar"));
    EXPECT_EQ(S::current().cancel(), "Cancel");

    S::load("ar");
    EXPECT_EQ(currentLocaleName(), "ar");
    EXPECT_EQ(SessionFacts::currentLocale(), "ar");
    EXPECT_TRUE(MessageLookup::instance().holdsCatalog("ar"));
    EXPECT_EQ(S::current().cancel(), *findExact("ar")->message("cancel", {}));
    // Both catalogs stay for the rest of the run.
    S::load("en");
    EXPECT_TRUE(MessageLookup::instance().holdsCatalog("ar"));
    EXPECT_EQ(S::current().cancel(), "Cancel");
}

TEST_F(FrameTest, RegionalArabicReadsTheArabicCatalogButKeepsItsName) {
    S::load("ar_SA");
    // The rest of the system compares the name exactly with "ar", so this is not taken for Arabic.
    EXPECT_EQ(currentLocaleName(), "ar_SA");
    EXPECT_TRUE(MessageLookup::instance().holdsCatalog("ar"));
    EXPECT_EQ(S::current().cancel(), *findExact("ar")->message("cancel", {}));
}

TEST_F(FrameTest, CatalogSelection) {
    ASSERT_NE(findExact("en"), nullptr);
    ASSERT_NE(findExact("ar"), nullptr);
    EXPECT_EQ(findExact("en")->localeName(), "en");
    EXPECT_EQ(findExact("ar")->localeName(), "ar");
    for (const char* name : {"EN", "ar_SA", "fr", ""})
        EXPECT_EQ(findExact(name), nullptr) << name;
    EXPECT_FALSE(messagesExistFor("fr"));
    EXPECT_EQ(findGeneratedMessagesFor("ar_SA"), findExact("ar"));
    EXPECT_EQ(findGeneratedMessagesFor("ar-eg"), findExact("ar"));
    EXPECT_EQ(findGeneratedMessagesFor("fr_FR"), nullptr);
    EXPECT_EQ(loadableLocales(), QStringList({"ar", "en"}));
}

TEST_F(FrameTest, SupportedLocalesAreLanguageCodesOnly) {
    AppLocalizationDelegate delegate;
    ASSERT_EQ(AppLocalizationDelegate::supportedLocales().size(), 2);
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().at(0).name(), "en");
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().at(1).name(), "ar");
    const struct {
        const char* locale;
        bool supported;
    } cases[] = {{"en", true},         {"en_GB", true}, {"ar", true},  {"ar_SA", true}, {"ar-EG", true},
                 {"ar_Arab_OM", true}, {"fr", false},   {"he", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(delegate.isSupported(Locale(c.locale)), c.supported) << c.locale;
    EXPECT_FALSE(delegate.shouldReload(AppLocalizationDelegate()));
}

TEST_F(FrameTest, LocaleNameRules) {
    const struct {
        const char* name;
        const char* canonical;
        const char* shortName;
    } cases[] = {{"ar", "ar", "ar"},       {"ar_sa", "ar_SA", "ar"},    {"ar-SA", "ar_SA", "ar"},
                 {"EN_us", "EN_US", "en"}, {"fil-ph", "fil_PH", "fil"}, {"zh_Hant_TW", "zh_Hant_TW", "zh"}};
    for (const auto& c : cases) {
        EXPECT_EQ(canonicalizedLocale(c.name), c.canonical) << c.name;
        EXPECT_EQ(shortLocale(c.name), c.shortName) << c.name;
    }
    const std::pair<const char*, const char*> alternates[] = {
        {"iw", "he"}, {"he", "iw"}, {"fil", "tl"}, {"tl", "fil"}, {"id", "in"},
        {"in", "id"}, {"no", "nb"}, {"nb", "no"},  {"ar", "ar"},  {"en", "en"}};
    for (const auto& [name, alternate] : alternates)
        EXPECT_EQ(deprecatedAlternate(name), alternate) << name;

    // The name a load gives the lookup; old codes are read as their current ones.
    EXPECT_EQ(Locale("ar").name(), "ar");
    EXPECT_EQ(Locale("ar-SA").name(), "ar_SA");
    EXPECT_EQ(Locale("iw_IL").name(), "he_IL");
    EXPECT_EQ(Locale("my_BU").name(), "my_MM");
    EXPECT_EQ(Locale("zh_Hant_TW").name(), "zh_Hant_TW");
    EXPECT_EQ(Locale(QStringLiteral("ar"), std::nullopt, QString()).name(), "ar");
}

TEST_F(FrameTest, LookupResolvesRegionalNamesAndFallsBackToEnglish) {
    MessageLookup& lookup = MessageLookup::instance();
    lookup.installComposite();
    lookup.addLocale("ar", fakeCatalog);
    lookup.setDefaultLocale("ar_OM");
    EXPECT_EQ(lookUpCancel(), "ar:cancel");
    EXPECT_EQ(lookup.lookup("RATINGS_order", {"7"}), QString("ar:order 7"));
    // A key the catalog lacks, and a locale without a catalog, leave the text to the English catalog.
    EXPECT_EQ(lookup.lookup("WALLETVIEW_orderNumber", {"7"}), std::nullopt);
    EXPECT_EQ(S::current().WALLETVIEW_orderNumber({.orderNumber = 7}), "Order #7");
    lookup.setDefaultLocale("fr");
    EXPECT_EQ(lookUpCancel(), "Cancel");
}

TEST_F(FrameTest, CatalogAddedAfterAMissIsFound) {
    MessageLookup& lookup = MessageLookup::instance();
    lookup.installComposite();
    lookup.addLocale("en", fakeCatalog);
    lookup.setDefaultLocale("ar");
    // Remembered: "ar" has no catalog yet.
    EXPECT_EQ(lookUpCancel(), "Cancel");
    lookup.addLocale("ar", fakeCatalog);
    EXPECT_EQ(lookUpCancel(), "ar:cancel");
    lookup.setDefaultLocale("en");
    EXPECT_EQ(lookUpCancel(), "en:cancel");
}

TEST_F(FrameTest, AddingALocaleTwiceAddsNothing) {
    MessageLookup& lookup = MessageLookup::instance();
    lookup.installComposite();
    int asked = 0;
    const CatalogFinder counting = [&asked](const QString& name) {
        ++asked;
        return fakeCatalog(name);
    };
    lookup.addLocale("ar_sa", counting);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(lookup.holdsCatalog("ar_sa"));
    EXPECT_TRUE(lookup.holdsCatalog("ar_SA"));
    lookup.addLocale("ar_sa", counting);
    EXPECT_EQ(asked, 1);
    // A finder with nothing for the name registers nothing.
    lookup.addLocale("fr", [](const QString&) { return static_cast<const MessageCatalog*>(nullptr); });
    EXPECT_FALSE(lookup.holdsCatalog("fr"));

    S::load("en");
    S::load("en");
    EXPECT_TRUE(lookup.holdsCatalog("en"));
}

TEST_F(FrameTest, ScopedLocaleReadsOnlyCatalogsOfThisRun) {
    MessageLookup& lookup = MessageLookup::instance();
    lookup.installComposite();
    lookup.addLocale("en", fakeCatalog);
    lookup.setDefaultLocale("en");
    // Arabic has never been loaded: the scoped lookups read the English defaults.
    EXPECT_EQ(lookup.withLocale("ar", lookUpCancel), "Cancel");
    EXPECT_EQ(lookUpCancel(), "en:cancel");
    lookup.addLocale("ar", fakeCatalog);
    EXPECT_EQ(lookup.withLocale("ar", lookUpCancel), "ar:cancel");
    // The scope takes the canonical form of the name and ends with the call.
    EXPECT_EQ(lookup.withLocale("ar-sa", [] { return currentLocaleName(); }), "ar_SA");
    EXPECT_EQ(currentLocaleName(), "en");
    EXPECT_EQ(lookUpCancel(), "en:cancel");
}

TEST(FillValues, PutsValuesInOnePass) {
    const struct {
        const char* text;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"{1} of {2}", {"0", "12"}, "0 of 12"},
        {"{2} before {1}", {"a", "b"}, "b before a"},
        {"Add opt-out button \"{1}\"", {"Stop"}, "Add opt-out button \"Stop\""},
        {"{1} and {2}", {"{2}", "x"}, "{2} and x"},
        {"{1} {3}", {"a"}, "a {3}"},
        {"plain {1}", {}, "plain {1}"},
        {"e.g., Example{1}", {"5"}, "e.g., Example5"},
        // Only an ASCII digit marks a value; other digits are text.
        {"{\u0661} and {1}", {"a"}, "{\u0661} and a"},
        {"{\u0967}{\uFF11}", {"a"}, "{\u0967}{\uFF11}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillValues(c.text, c.values), c.expected) << c.text;
}
