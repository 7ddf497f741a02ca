#include "features/ads/ad_creator_rules.h"

#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/letter_avatar.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::ads {
namespace {

Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

AdCreatorState usd() {
    AdCreatorState state;
    state.loading = false;
    return state;
}

AdAccountCheckEntity checkWithMinimum(std::optional<double> minimum, const char* currency = "USD") {
    AdAccountCheckEntity check;
    check.currency = QString::fromLatin1(currency);
    check.canPay = true;
    check.minDailyBudget = minimum;
    return check;
}

TEST(AdCreatorRules, ADraftReopensWithTheCreatorsDefaultsWhereItHasNoValue) {
    struct Case {
        const char* what;
        std::function<void(LaunchedAdEntity&)> draft;
        std::function<void(const AdCreatorState&)> expect;
    };
    const Case cases[] = {
        {"nothing stored", [](LaunchedAdEntity&) {},
         [](const AdCreatorState& s) {
             EXPECT_EQ(s.step, 0);
             EXPECT_EQ(s.ageMin, 18);
             EXPECT_EQ(s.ageMax, 65);
             EXPECT_EQ(s.budgetMode, "daily");
             EXPECT_EQ(s.goal, "chats");
             EXPECT_FALSE(s.carousel);
             EXPECT_FALSE(s.video);
             EXPECT_TRUE(s.aiEnabled);
             EXPECT_TRUE(s.cardsBestFirst);
             EXPECT_TRUE(s.autoPlacements);
             EXPECT_EQ(s.placements.size(), 4);
             EXPECT_EQ(s.days, "7");
             EXPECT_TRUE(s.useQuestions);
             EXPECT_FALSE(s.videoName);
         }},
        {"step 0 and 7, ages 13 to 70",
         [](LaunchedAdEntity& a) {
             a.draftStep = 7;
             a.ageMin = 13;
             a.ageMax = 70;
         },
         [](const AdCreatorState& s) {
             EXPECT_EQ(s.step, 3);
             EXPECT_EQ(s.previewTab, "instagram");
             EXPECT_EQ(s.ageMin, 18);
             EXPECT_EQ(s.ageMax, 65);
         }},
        {"step 0", [](LaunchedAdEntity& a) { a.draftStep = 0; },
         [](const AdCreatorState& s) { EXPECT_EQ(s.step, 0); }},
        {"unknown words",
         [](LaunchedAdEntity& a) {
             a.budgetMode = QStringLiteral("weekly");
             a.format = QStringLiteral("gif");
             a.goal = QStringLiteral("likes");
             a.dailyBudget = 5.5;
             a.totalBudget = 40;
         },
         [](const AdCreatorState& s) {
             EXPECT_EQ(s.budgetMode, "daily");
             EXPECT_FALSE(s.carousel || s.video);
             EXPECT_EQ(s.goal, "chats");
             EXPECT_EQ(s.dailyBudget, "5.50");
             EXPECT_EQ(s.totalBudget, "");
         }},
        {"total mode, video, buyers",
         [](LaunchedAdEntity& a) {
             a.budgetMode = QStringLiteral("total");
             a.format = QStringLiteral("video");
             a.goal = QStringLiteral("buyers");
             a.dailyBudget = 5;
             a.totalBudget = 40;
             a.videoUrl = QStringLiteral("https://cdn.example/v/clip.mp4");
             a.aiEnabled = false;
             a.cardsBestFirst = false;
         },
         [](const AdCreatorState& s) {
             EXPECT_EQ(s.totalBudget, "40");
             EXPECT_EQ(s.dailyBudget, "");
             EXPECT_TRUE(s.video);
             EXPECT_EQ(s.goal, "buyers");
             EXPECT_EQ(s.videoName, "clip.mp4");
             EXPECT_FALSE(s.aiEnabled);
             EXPECT_FALSE(s.cardsBestFirst);
         }},
        {"a ready message and no questions",
         [](LaunchedAdEntity& a) {
             a.prefilledMessage = QStringLiteral("Hi, I saw your ad");
             a.iceBreakers = QStringList{};
         },
         [](const AdCreatorState& s) { EXPECT_FALSE(s.useQuestions); }},
        {"chosen placements",
         [](LaunchedAdEntity& a) { a.placements = QStringList{QStringLiteral("instagram")}; },
         [](const AdCreatorState& s) {
             EXPECT_FALSE(s.autoPlacements);
             EXPECT_EQ(s.placements, QStringList{"instagram"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchedAdEntity ad;
        ad.id = 5;
        c.draft(ad);
        AdCreatorState state = usd();
        applyDraft(state, ad);
        EXPECT_EQ(state.savedDraftId, 5);
        c.expect(state);
    }
}

TEST(AdCreatorRules, ANameThatOnlyRepeatsTheDraftsWordsOpensEmpty) {
    struct Case {
        const char* name;
        bool kept;
    };
    const Case cases[] = {{"Draft", false},
                          {"Oud for Eid", false},
                          {"Royal oud", false},
                          {"Card two", false},
                          {"Winter campaign", true}};
    for (const Case& c : cases) {
        LaunchedAdEntity ad;
        ad.name = QString::fromUtf8(c.name);
        ad.headline = QStringLiteral("Oud for Eid");
        ad.primaryText = QStringLiteral("Royal oud, wrapped for Eid");
        ad.cards = QList<AdCardEntity>{AdCardEntity{.headline = QStringLiteral(" Card two ")}};
        AdCreatorState state = usd();
        applyDraft(state, ad);
        EXPECT_EQ(state.name, c.kept ? QString::fromUtf8(c.name) : QString()) << c.name;
    }
}

TEST(AdCreatorRules, TheBodyHasItsThirtyTwoKeysInOrderWithTheModesValues) {
    AdCreatorState state = usd();
    state.adAccountId = QStringLiteral("act_1");
    state.pageId = QStringLiteral("p1");
    state.primaryText = QStringLiteral("  Oud  ");
    state.dailyBudget = QStringLiteral("5");
    state.questions = {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")};
    state.prefilledMessage = QStringLiteral("hello");
    Json body = adPayload(state);
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"Id",
                                 "DraftStep",
                                 "AdAccountId",
                                 "PageId",
                                 "Placements",
                                 "Locations",
                                 "AgeMin",
                                 "AgeMax",
                                 "Gender",
                                 "Name",
                                 "BudgetMode",
                                 "DailyBudget",
                                 "TotalBudget",
                                 "Days",
                                 "PrimaryText",
                                 "Headline",
                                 "Description",
                                 "Greeting",
                                 "PrefilledMessage",
                                 "IceBreakers",
                                 "ImageUrl",
                                 "ImageTallUrl",
                                 "ImageWideUrl",
                                 "AiEnabled",
                                 "AiInstructions",
                                 "Format",
                                 "Cards",
                                 "CardsBestFirst",
                                 "VideoUrl",
                                 "VideoThumbUrl",
                                 "Versions",
                                 "Goal"}));
    EXPECT_TRUE(body["Id"].is_null());
    EXPECT_EQ(body["DraftStep"], 1);
    EXPECT_EQ(body["Placements"], Json::array());
    EXPECT_EQ(body["PrimaryText"], "Oud");
    EXPECT_EQ(body["DailyBudget"], 5.0);
    EXPECT_TRUE(body["TotalBudget"].is_null());
    EXPECT_EQ(body["PrefilledMessage"], "");
    EXPECT_EQ(body["IceBreakers"], Json::array({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(body["Format"], "single");

    state.budgetMode = QStringLiteral("total");
    state.totalBudget = QStringLiteral("20.5");
    state.useQuestions = false;
    state.carousel = true;
    state.testVersions = true;
    state.versions = {AdTextVersionEntity{.primaryText = QStringLiteral("v2")}};
    state.cards = {AdCardDraft{std::nullopt, QStringLiteral(" One "), QString()}};
    state.autoPlacements = false;
    state.placements = {QStringLiteral("whatsapp_status"), QStringLiteral("facebook")};
    body = adPayload(state);
    EXPECT_TRUE(body["DailyBudget"].is_number_integer());
    EXPECT_EQ(body["DailyBudget"], 0);
    EXPECT_EQ(body["TotalBudget"], 20.5);
    EXPECT_EQ(body["PrefilledMessage"], "hello");
    EXPECT_EQ(body["IceBreakers"], Json::array());
    EXPECT_EQ(body["Versions"], Json::array());
    EXPECT_EQ(body["Cards"],
              Json::array({Json{{"ImageUrl", nullptr}, {"Headline", "One"}, {"Description", ""}}}));
    EXPECT_EQ(body["Placements"], Json::array({"whatsapp_status", "facebook"}));
    EXPECT_EQ(createPayload(state, false).back(), false);
    EXPECT_EQ(targetingPayload(state).size(), 7u);
}

TEST(AdCreatorRules, PresetsFollowMetasMinimum) {
    struct Case {
        std::optional<double> minimum;
        const char* currency;
        QStringList presets;
    };
    const Case cases[] = {{std::nullopt, "USD", {"3", "5", "10"}},
                          {1.2, "USD", {"2", "3", "6"}},
                          {0.3, "OMR", {"1", "1", "2"}},
                          {std::nullopt, "OMR", {}}};
    for (const Case& c : cases) {
        AdCreatorState state = usd();
        state.accountCheck = checkWithMinimum(c.minimum, c.currency);
        QStringList shown;
        for (const Decimal& preset : budgetPresets(state))
            shown << preset.toString();
        EXPECT_EQ(shown, c.presets) << c.currency << " " << c.minimum.value_or(0);
    }
    AdCreatorState omr = usd();
    omr.accountCheck = checkWithMinimum(std::nullopt, "OMR");
    omr.totalBudget = QStringLiteral("1");
    EXPECT_FALSE(budgetCheck(omr).tooLow);
}

TEST(AdCreatorRules, TheTooLowWarningAndItsWayOut) {
    AdCreatorState state = usd();
    state.budgetMode = QStringLiteral("total");
    state.totalBudget = QStringLiteral("20");
    state.days = QStringLiteral("14");
    BudgetCheck check = budgetCheck(state);
    EXPECT_EQ(check.needed, dec("28.14"));
    EXPECT_TRUE(check.tooLow);
    EXPECT_EQ(check.daysItPays, 9);

    state.totalBudget = QStringLiteral("28.14");
    EXPECT_FALSE(budgetCheck(state).tooLow);
    state.totalBudget = QStringLiteral("28.1395");
    EXPECT_FALSE(budgetCheck(state).tooLow);
    state.totalBudget = QStringLiteral("28.13");
    EXPECT_TRUE(budgetCheck(state).tooLow);
}

TEST(AdCreatorRules, BudgetFiguresOfAnySizeAreCheckedNotConverted) {
    // A dollar account with no known minimum (2.01 a day) and the recommended 5 a day.
    struct Case {
        const char* days;
        const char* problem; // the step's refusal, or empty
        const char* needed;
        qint64 daysItPays;
    };
    const qint64 most = std::numeric_limits<qint64>::max();
    const Case cases[] = {
        {"0", "Choose between 1 and 90 days.", "0", 0},
        {"1", "", "2.01", 2},
        {"90", "", "180.9", 223},
        {"5000000000000000000", "Choose between 1 and 90 days.", "10050000000000000000", most},
        {"1e400", "Choose between 1 and 90 days.", "0", 0},
        {"-3", "Choose between 1 and 90 days.", "0", 0},
        {"99999999999999999999999", "Choose between 1 and 90 days.", "0", 0},
    };
    for (const Case& c : cases) {
        AdCreatorState state = usd();
        state.dailyBudget = QStringLiteral("5");
        state.days = QString::fromLatin1(c.days);
        const BudgetCheck check = budgetCheck(state);
        EXPECT_EQ(checkStep(state, 3).error(), QString::fromUtf8(c.problem)) << c.days;
        EXPECT_EQ(check.needed, dec(c.needed)) << c.days;
        EXPECT_EQ(check.daysItPays, c.daysItPays) << c.days;
        EXPECT_FALSE(check.tooLow) << c.days;
    }
    // An amount as large as a decimal holds, for 90 days, is no budget rather than a crash; in total
    // mode it is counted in days without a conversion out of range.
    AdCreatorState huge = usd();
    huge.dailyBudget = QStringLiteral("99999999999999999999999999999999999999");
    huge.days = QStringLiteral("90");
    EXPECT_EQ(totalValue(huge), Decimal());
    EXPECT_EQ(checkStep(huge, 3).error(), "Enter the budget.");
    huge.budgetMode = QStringLiteral("total");
    huge.totalBudget = huge.dailyBudget;
    EXPECT_EQ(budgetCheck(huge).daysItPays, most);
    EXPECT_GT(dailyValue(huge), Decimal());
    usePreset(huge, dec("5"));
    EXPECT_EQ(huge.totalBudget, "450");
}

TEST(AdCreatorRules, SwitchingTheModeCarriesTheAmountOver) {
    AdCreatorState state = usd();
    state.dailyBudget = QStringLiteral("5");
    setBudgetMode(state, QStringLiteral("total"));
    EXPECT_EQ(state.totalBudget, "35");
    state.days = QStringLiteral("10");
    setBudgetMode(state, QStringLiteral("daily"));
    EXPECT_EQ(state.dailyBudget, "3.50");

    // The one-time fill after the account check touches only empty fields.
    AdCreatorState empty = usd();
    empty.budgetMode = QStringLiteral("total");
    EXPECT_TRUE(fillRecommended(empty));
    EXPECT_EQ(empty.totalBudget, "35");
    EXPECT_FALSE(fillRecommended(empty));
}

TEST(AdCreatorRules, MoneyAndAmountTexts) {
    EXPECT_EQ(adMoney("USD", dec("3")), "3 USD");
    EXPECT_EQ(adMoney("USD", dec("5.5")), "5.50 USD");
    EXPECT_EQ(adMoney("", dec("5.5")), "5.50");
    EXPECT_EQ(plainAmount(std::nullopt), "");
    EXPECT_EQ(plainAmount(dec("0")), "");
    EXPECT_EQ(plainAmount(dec("12")), "12");
    EXPECT_EQ(plainAmount(dec("12.345")), "12.35");
    EXPECT_EQ(compactCount(std::nullopt), "—");
    EXPECT_EQ(compactCount(950), "950");
    EXPECT_EQ(compactCount(49999), "50K");
    EXPECT_EQ(compactCount(1200000), "1.2M");
}

TEST(AdCreatorRules, ExpectedChatsNeedAHistory) {
    AdCreatorState state = usd();
    AdAccountCheckEntity check = checkWithMinimum(std::nullopt);
    check.historyChats = 30;
    check.historySpend = 90;
    state.accountCheck = check;
    state.budgetMode = QStringLiteral("total");
    state.totalBudget = QStringLiteral("50");
    const auto expected = expectedChats(state);
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->chats, 16);
    EXPECT_EQ(expected->costPerChat, dec("3"));
    check.historyChats = 2;
    state.accountCheck = check;
    EXPECT_FALSE(expectedChats(state));
}

TEST(AdCreatorRules, StepChecksAndTheReview) {
    AdCreatorState state = usd();
    EXPECT_EQ(checkStep(state, 0).error(), "Choose a picture for the ad.");
    state.carousel = true;
    state.cards = {AdCardDraft{QStringLiteral("https://x/1.png"), {}, {}}, AdCardDraft{}};
    EXPECT_EQ(checkStep(state, 0).error(), "Every card needs a picture.");
    state.cards[1].imageUrl = QStringLiteral("https://x/2.png");
    // A problem names the field that mends it; a complete step leads to the next.
    EXPECT_EQ(checkStep(state, 0).problem(),
              (FieldProblem{QStringLiteral("adPrimaryText"), QStringLiteral("Write the ad text.")}));
    state.primaryText = QString(60, u'a');
    ASSERT_TRUE(checkStep(state, 0));
    EXPECT_EQ(*checkStep(state, 0), 1);
    EXPECT_TRUE(adSummary(state).startsWith(QStringLiteral("“") + QString(50, u'a') + QStringLiteral("…”")));
    // The ages without spaces around their dash, as the step's own label has them.
    EXPECT_EQ(whoSummary(state), l10n::isolate("18", Qt::LeftToRight) + "–" +
                                     l10n::isolate("65+", Qt::LeftToRight) +
                                     " · everyone · automatic placements");

    state.questions = {QStringLiteral("Price?")};
    EXPECT_EQ(checkStep(state, 1).error(), "Write the greeting that comes before the quick questions.");
    EXPECT_EQ(checkStep(state, 2).error(), "Choose where to show the ad.");
    state.locations = {AdLocationEntity{.name = QStringLiteral("Muscat")}};
    state.autoPlacements = false;
    state.placements.clear();
    EXPECT_EQ(checkStep(state, 2).error(), "Choose at least one place for the ad.");
    state.days = QStringLiteral("91");
    EXPECT_EQ(checkStep(state, 3).error(), "Choose between 1 and 90 days.");
    state.days = QStringLiteral("9");
    EXPECT_EQ(checkStep(state, 3).problem(),
              (FieldProblem{QStringLiteral("adAmount"), QStringLiteral("Enter the budget.")}));

    AdCreatorState nothing = usd();
    nothing.description = QStringLiteral("only a line");
    nothing.dailyBudget = QStringLiteral("5");
    nothing.name = QStringLiteral("n");
    EXPECT_FALSE(hasContent(nothing));
    nothing.greeting = QStringLiteral("Hi");
    EXPECT_TRUE(hasContent(nothing));
}

AdCopyVersionEntity copyOf(const char* text, const char* headline = "",
                           std::optional<QStringList> questions = {}, const char* greeting = "") {
    AdCopyVersionEntity copy;
    copy.language = QStringLiteral("en");
    copy.primaryText = QString::fromUtf8(text);
    copy.headline = QString::fromUtf8(headline);
    copy.description = QStringLiteral("Free delivery");
    copy.greeting = QString::fromUtf8(greeting);
    copy.questions = questions;
    return copy;
}

TEST(AdCreatorRules, UsingACopyFillsOnlyWhatItHas) {
    AdCreatorState state = usd();
    state.greeting = QStringLiteral("Hello there");
    state.questions = {QStringLiteral("Old?")};
    state.useQuestions = false;
    state.copies = {copyOf("First", "One", std::nullopt, "   "),
                    copyOf("Second", "Two", QStringList{" a ", "", "b", "c", "d", "e", "f"}, " Welcome ")};
    // A blank greeting and no questions leave the chat as it was.
    useCopy(state, 0);
    EXPECT_EQ(state.chosenCopy, 0);
    EXPECT_EQ(state.primaryText, "First");
    EXPECT_EQ(state.headline, "One");
    EXPECT_EQ(state.description, "Free delivery");
    EXPECT_EQ(state.greeting, "Hello there");
    EXPECT_EQ(state.questions, QStringList{"Old?"});
    EXPECT_FALSE(state.useQuestions);
    // Seven questions fill the first five that hold text, and switch to quick questions.
    useCopy(state, 1);
    EXPECT_EQ(state.greeting, "Welcome");
    EXPECT_EQ(state.questions, (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(state.useQuestions);
}

TEST(AdCreatorRules, ExtraVersionsAreTheOtherCopiesWithAText) {
    AdCreatorState state = usd();
    AdTextVersionEntity restored;
    restored.primaryText = QStringLiteral("from the draft");
    state.versions = {restored};
    syncExtraVersions(state); // no copies: a reopened draft's versions stay
    ASSERT_EQ(state.versions.size(), 1);

    state.copies = {copyOf("One"), copyOf("Two"), copyOf("Three")};
    state.testVersions = true;
    useCopy(state, 1);
    ASSERT_EQ(state.versions.size(), 2);
    EXPECT_EQ(state.versions[0].primaryText, "One");
    EXPECT_EQ(state.versions[1].primaryText, "Three");
    state.copies[0].primaryText = QStringLiteral("  ");
    syncExtraVersions(state);
    ASSERT_EQ(state.versions.size(), 1);
    EXPECT_EQ(state.versions[0].primaryText, "Three");
    const Json versions = adPayload(state)["Versions"];
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]["PrimaryText"], "Three");
    state.testVersions = false;
    EXPECT_TRUE(adPayload(state)["Versions"].empty());
    state.testVersions = true;
    state.carousel = true;
    EXPECT_TRUE(adPayload(state)["Versions"].empty());
}

TEST(AdCreatorRules, ACarouselAnswerFillsTheCardsItHasWordsFor) {
    AdCreatorState state = usd();
    state.carousel = true;
    state.greeting = QStringLiteral("Hi");
    state.primaryText = QStringLiteral("kept");
    state.cards = {AdCardDraft{QStringLiteral("https://x/1.png"), {}, {}}, AdCardDraft{},
                   AdCardDraft{{}, "Third", "line"}};
    AdCarouselCopyEntity answer;
    answer.greeting = QStringLiteral("  ");
    answer.cards = QList<AdCardEntity>{
        AdCardEntity{.headline = QStringLiteral("Scent 1")},
        AdCardEntity{.headline = QStringLiteral("Scent 2"), .description = QStringLiteral("Order")}};
    applyCarouselCopy(state, answer);
    EXPECT_EQ(state.primaryText, "kept");
    EXPECT_EQ(state.greeting, "Hi");
    EXPECT_EQ(state.cards[0].headline, "Scent 1");
    EXPECT_EQ(state.cards[0].description, "");
    EXPECT_EQ(state.cards[0].imageUrl, "https://x/1.png");
    EXPECT_EQ(state.cards[1].description, "Order");
    EXPECT_EQ(state.cards[2].headline, "Third");
}

TEST(AdCreatorRules, TheWritersLanguagesOccasionsAndThePreviewsNames) {
    struct Language {
        const char* choice;
        int version;
        const char* label;
    };
    const Language languages[] = {{"en", 3, "English"},
                                  {"ar", 1, "العربية"},
                                  {"both", 1, "English"},
                                  {"both", 2, "العربية"},
                                  {"both", 3, ""}};
    for (const Language& c : languages)
        EXPECT_EQ(versionLanguageLabel(QString::fromLatin1(c.choice), c.version), QString::fromUtf8(c.label))
            << c.choice << c.version;

    AdOccasionEntity occasion{.key = QStringLiteral("eid"), .nameEn = QStringLiteral("Eid"), .daysLeft = 12};
    EXPECT_EQ(occasionLabel(occasion), "Eid · in 12 days");
    occasion.daysLeft = 0;
    EXPECT_EQ(occasionLabel(occasion), "Eid · today");
    occasion.daysLeft.reset();
    EXPECT_EQ(occasionLabel(occasion), "Eid · today");

    AdCreatorState state = usd();
    EXPECT_EQ(previewPageName(state), "Your Page");
    EXPECT_EQ(previewText(state), "Your ad text shows here.");
    state.connection = AdsConnectionEntity{};
    state.connection->pageName = QStringLiteral("Connected Page");
    state.connection->pages = QList<AdsAssetEntity>{AdsAssetEntity{
        .id = QStringLiteral("p1"), .name = QStringLiteral("🌹 Roses"), .pictureUrl = QString()}};
    state.pageId = QStringLiteral("p2");
    EXPECT_EQ(previewPageName(state), "Connected Page");
    EXPECT_FALSE(previewPagePicture(state));
    state.pageId = QStringLiteral("p1");
    EXPECT_EQ(previewPageName(state), "🌹 Roses");
    EXPECT_FALSE(previewPagePicture(state)); // an empty address is no picture
    EXPECT_EQ(avatarLetter(previewPageName(state)), "🌹");
    EXPECT_EQ(avatarLetter(QStringLiteral("👍🏽 Thumbs")), "👍🏽");
    EXPECT_EQ(avatarLetter(QString()), "?");
}

} // namespace
} // namespace velmora::ads
