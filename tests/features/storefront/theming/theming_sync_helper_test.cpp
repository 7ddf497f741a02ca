#include "features/storefront/theming/theming_sync_helper.h"
#include "support/json_text.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::j;
using velmora::test::keysOf;
using velmora::test::recordsOf;

namespace {

QList<ThemingSectionEntity> platform(const char* json) {
    return recordsOf<ThemingSectionEntity>(j(json));
}

QList<MerchantSectionThemeEntity> merchant(const Json& json) {
    return recordsOf<MerchantSectionThemeEntity>(json);
}

ThemingEntity style(const QString& table, qint64 styleID, const Json& sections) {
    ThemingEntity entity;
    entity.tableName = table;
    entity.styleID = styleID;
    entity.instructionParameters = jsonText(sections);
    return entity;
}

Json written(const QList<ThemingSectionEntity>& sections) {
    Json out = Json::array();
    for (const auto& section : sections)
        out.push_back(section.toJson());
    return out;
}

// A reference section of `table` pointing at its style 1, with one link tool of its own.
Json referenceTo(const QString& table, const char* link) {
    return Json::array({{{"sectionID", "ref"},
                         {"sectionTable", table.toStdString()},
                         {"styleID", 1},
                         {"tools", Json::array({{{"typeID", 6}, {"keyName", "u"}, {"urlValue", link}}})}}});
}

} // namespace

TEST(ThemingSyncHelper, WithoutMerchantSectionsThePlatformTreeIsCopied) {
    const auto sections = platform(R"([{"sectionID": "s", "sectionTable": "T", "styleID": 1,
        "tools": [{"typeID": 2, "keyName": "n", "numberDefaultValue": 3}], "sections": [{"isMainSection": true}]}])");
    DepartmentStyles styles;
    styles.insert(QStringLiteral("T"),
                  {style(QStringLiteral("T"), 2, Json::array({{{"isMainSection", true}}}))});
    const auto merged = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(sections, {}, styles);
    EXPECT_EQ(written(merged), written(sections));
}

TEST(ThemingSyncHelper, PairingOfSiblings) {
    // The first saved section holds "paired"; a later one "flat", which wins the flat values. The
    // platform section shows "paired" exactly when it pairs with the first.
    struct Case {
        const char* platform;
        const char* saved;
        bool pairs;
    };
    const Case cases[] = {
        {R"({"sectionID": "12"})", R"({"sectionID": 12})", true},
        {R"({"sectionID": "a", "sectionTable": "T1"})", R"({"sectionID": "a", "sectionTable": "T2"})", true},
        {R"({"sectionID": "a", "sectionTable": "T"})", R"({"sectionID": "b", "sectionTable": "T"})", false},
        {R"({"sectionTable": "T"})", R"({"sectionID": "b", "sectionTable": "T"})", true},
        {R"({"sectionID": "a", "sectionTable": "T"})", R"({"SectionTable": "T"})", true},
        {R"({})", R"({})", true},
        {R"({"isMainSection": true})", R"({"isMainSection": true, "sectionID": "other"})", true},
        {R"({"isMainSection": true})", R"({})", false},
        {R"({})", R"({"isMainSection": true})", false},
    };
    for (const auto& c : cases) {
        Json section = j(c.platform);
        section["tools"] = j(R"([{"typeID": 6, "keyName": "k", "urlValue": "platform"}])");
        Json first = j(c.saved);
        first["tools"] = j(R"({"k": "paired"})");
        const Json saved =
            Json::array({first, j(R"({"sectionID": "x", "sectionTable": "never", "tools": {"k": "flat"}})")});
        const auto merged = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
            {ThemingSectionEntity::fromJson(section)}, merchant(saved), {});
        ASSERT_EQ(merged.size(), 1);
        EXPECT_EQ(merged[0].tools->first().urlValue, QString::fromLatin1(c.pairs ? "paired" : "flat"))
            << c.platform << " " << c.saved;
    }

    // One saved main section goes to the first platform main section only.
    const auto merged = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
        platform(R"([{"isMainSection": true, "tools": [{"typeID": 6, "keyName": "k"}]},
                     {"isMainSection": true, "tools": [{"typeID": 6, "keyName": "k"}]}])"),
        merchant(j(
            R"([{"isMainSection": true, "tools": {"k": "main"}}, {"sectionID": "z", "tools": {"k": "flat"}}])")),
        {});
    EXPECT_EQ(merged[0].tools->first().urlValue, QStringLiteral("main"));
    EXPECT_EQ(merged[1].tools->first().urlValue, QStringLiteral("flat"));
}

TEST(ThemingSyncHelper, SavedStylesResolveWithTheirNestedSections) {
    DepartmentStyles styles;
    styles.insert(
        QStringLiteral("Cards"),
        {style(QStringLiteral("Cards"), 1,
               j(R"([{"isMainSection": true, "tools": [{"typeID": 6, "keyName": "u"}]}])")),
         style(QStringLiteral("Cards"), 2,
               j(R"([{"isMainSection": true, "tools": [{"typeID": 6, "keyName": "u", "urlValue": "style 2"},
                                                                 {"typeID": 2, "keyName": "n", "numberDefaultValue": 1}]}])"))});
    const auto sections = platform(R"([{"isMainSection": true, "tools": [{"typeID": 2, "keyName": "top"}]},
        {"sectionID": "cards", "sectionTable": "Cards", "styleID": 1, "tools": [{"typeID": 6, "keyName": "own"}],
         "sections": [{"isMainSection": true, "tools": [{"typeID": 6, "keyName": "u"}]}]}])");

    // The saved style 2 replaces the platform's nested sections; inside them the section's own saved
    // entry wins over the flat one (the main section's, met last).
    auto merged = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
        sections, merchant(j(R"([{"sectionID": "cards", "styleID": 2, "tools": {"n": 8},
                        "sections": [{"isMainSection": true, "tools": {"u": "saved"}}]},
                       {"isMainSection": true, "tools": {"top": 5, "n": 7}}])")),
        styles);
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].tools->first().numberDefaultValue, 5);
    const auto& cards = merged[1];
    EXPECT_EQ(cards.styleID, 2);
    EXPECT_FALSE(cards.tools); // a reference section with nested sections keeps no tools of its own
    const auto& inner = cards.sections->first();
    EXPECT_EQ(inner.tools->at(0).urlValue, QStringLiteral("saved"));
    EXPECT_EQ(inner.tools->at(1).numberDefaultValue, 8);

    // A saved style that is not loaded keeps the platform's nested sections, under the saved id.
    merged = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
        sections, merchant(j(R"([{"sectionID": "cards", "styleID": 9}])")), styles);
    EXPECT_EQ(merged[1].styleID, 9);
    EXPECT_EQ(merged[1].sections->first().tools->first().keyName, QStringLiteral("u"));
    EXPECT_FALSE(merged[1].sections->first().tools->first().urlValue);

    // The platform lists stay as they were.
    EXPECT_EQ(sections[1].styleID, 1);
    EXPECT_TRUE(sections[1].tools);
}

TEST(ThemingSyncHelper, ReferenceChainsEndOnARepeatOrAfterTwelveLevels) {
    // A::1 -> B::2 -> A::1: the inner A::1 resolves to nothing, so the section pointing back keeps its
    // own tools.
    DepartmentStyles styles;
    styles.insert(QStringLiteral("A"),
                  {style(QStringLiteral("A"), 1, j(R"([{"sectionTable": "B", "styleID": 2,
        "tools": [{"typeID": 6, "keyName": "u", "urlValue": "from A"}]}])"))});
    styles.insert(QStringLiteral("B"),
                  {style(QStringLiteral("B"), 2, j(R"([{"sectionTable": "A", "styleID": 1,
        "tools": [{"typeID": 6, "keyName": "u", "urlValue": "from B"}]}])"))});
    const auto resolved = ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("A"), 1, 12, {}, styles);
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_FALSE(resolved[0].tools);
    const auto& pointingBack = resolved[0].sections->first();
    EXPECT_EQ(pointingBack.sectionTable, QStringLiteral("A"));
    EXPECT_TRUE(pointingBack.sections->isEmpty());
    // A's entry sets the same-named tool of the style it refers to.
    EXPECT_EQ(pointingBack.tools->first().urlValue, QStringLiteral("from A"));

    // T1 -> T2 -> ... -> T13 -> T14: twelve levels resolve, the entry of the twelfth keeps its tools.
    DepartmentStyles chain;
    for (int level = 1; level <= 14; ++level) {
        const QString table = QStringLiteral("T%1").arg(level);
        chain.insert(table, {style(table, 1, referenceTo(QStringLiteral("T%1").arg(level + 1), "x"))});
    }
    auto level = ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("T1"), 1, 12, {}, chain);
    int resolvedLevels = 0;
    while (!level.isEmpty()) {
        ++resolvedLevels;
        if (level[0].sections->isEmpty()) {
            EXPECT_EQ(level[0].sectionTable, QStringLiteral("T%1").arg(resolvedLevels + 1));
            EXPECT_TRUE(level[0].tools);
        }
        level = QList<ThemingSectionEntity>(*level[0].sections);
    }
    EXPECT_EQ(resolvedLevels, 12);

    // Nothing to resolve.
    EXPECT_TRUE(ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("T1"), 1, 0, {}, chain).isEmpty());
    EXPECT_TRUE(ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("T1"), 2, 12, {}, chain).isEmpty());
    EXPECT_TRUE(ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("None"), 1, 12, {}, chain).isEmpty());
    EXPECT_TRUE(
        ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("T1"), 1, 12, {QStringLiteral("T1::1")}, chain)
            .isEmpty());

    // A style whose parameters do not read gives its one empty section.
    DepartmentStyles broken;
    ThemingEntity unreadable;
    unreadable.styleID = 1;
    unreadable.instructionParameters = QStringLiteral("[{");
    broken.insert(QStringLiteral("X"), {unreadable});
    const auto empty = ThemingSyncHelper::resolveStyleSubtree(QStringLiteral("X"), 1, 12, {}, broken);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].sections->isEmpty());
    EXPECT_TRUE(empty[0].tools->isEmpty());
}

TEST(ThemingSyncHelper, SavedValuesOfEveryKind) {
    struct Case {
        const char* tool;
        const char* value;
        const char* saved;
    };
    const Case cases[] = {
        {R"({"typeID": 2, "keyName": "k"})", "3.7", R"({"k":3})"},
        {R"({"typeID": 2, "keyName": "k"})", "-3.7", R"({"k":-3})"},
        {R"({"typeID": 2, "keyName": "k", "numberDefaultValue": 1})", R"("7")", R"({"k":null})"},
        {R"({"typeID": 1, "keyName": "k"})", R"("true")", R"({"k":null})"},
        {R"({"typeID": 1, "keyName": "k"})", "true", R"({"k":true})"},
        {R"({"typeID": 3, "keyName": "k", "colorDefaultValue": "#000000ff"})", "5", R"({"k":null})"},
        {R"({"typeID": 3, "keyName": "k"})", R"("not checked")", R"({"k":"not checked"})"},
        {R"({"typeID": 4, "keyName": "k", "dropDownValues": [{"value": "a"}]})", R"("zz")", R"({"k":"zz"})"},
        {R"({"typeID": 4, "keyName": "k", "dropDownDefaultValue": {"value": "a"}})", "5", R"({"k":"a"})"},
        {R"({"typeID": 5, "keyName": "k"})", "3", R"({"k":3.0})"},
        {R"({"typeID": 5, "keyName": "k", "doubleDefaultValue": 1.5})", R"("2.5")", R"({"k":null})"},
        {R"({"typeID": 6, "keyName": "k", "urlValue": "a"})", "1", R"({"k":null})"},
        {R"({"typeID": 8, "keyName": "k"})", R"({"en": "E", "ar": 5})", R"({"k":{"en":"E","ar":"5"}})"},
        {R"({"typeID": 8, "keyName": "k", "textValueEn": "E"})", R"("one text")",
         R"({"k":{"en":"E","ar":""}})"},
        {R"({"typeID": 7, "keyName": "k", "tableDefaultStyleID": 3})", R"({"styleID": 4})",
         R"({"k":{"styleID":null,"customParameters":null}})"},
        {R"({"typeID": 6, "keyName": "k", "urlValue": "a"})", "null", R"({"k":"a"})"},
    };
    for (const auto& c : cases) {
        ThemingToolModel tool = ThemingToolModel::fromJson(j(c.tool));
        ThemingSyncHelper::applyMerchantValueToTool(tool, j(c.value));
        EXPECT_EQ(tool.toServerJson().dump(), c.saved) << c.tool << " " << c.value;
    }

    ThemingToolModel dropDown =
        ThemingToolModel::fromJson(j(R"({"typeID": 4, "dropDownValues": [{"value": "a", "nameEn": "A"}]})"));
    ThemingSyncHelper::applyMerchantValueToTool(dropDown, j(R"("a")"));
    EXPECT_EQ(dropDown.dropDownDefaultValue->nameEn, QStringLiteral("A"));
    ThemingSyncHelper::applyMerchantValueToTool(dropDown, j(R"("zz")"));
    EXPECT_FALSE(dropDown.dropDownDefaultValue->nameEn);
    ThemingToolModel bilingual = ThemingToolModel::fromJson(j(R"({"typeID": 8, "textValueAr": "ع"})"));
    ThemingSyncHelper::applyMerchantValueToTool(bilingual, j(R"({"en": "E"})"));
    EXPECT_FALSE(bilingual.textValueAr);

    // A number with no whole value fails the apply: a debug line, the tool as it was, no throw.
    velmora::test::LogCapture log("velmora.theming.sync");
    ThemingToolModel number =
        ThemingToolModel::fromJson(j(R"({"typeID": 2, "keyName": "size", "numberDefaultValue": 4})"));
    for (const char* huge : {"1e300", "18446744073709551615"}) {
        ThemingSyncHelper::applyMerchantValueToTool(number, j(huge));
        EXPECT_EQ(number.numberDefaultValue, 4) << huge;
    }
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.anyStartsWith(QStringLiteral("WARN: failed to apply merchant value for tool size: ")));
}

TEST(ThemingSyncHelper, PayloadListsEverySectionsSubtree) {
    auto sections = platform(R"([
        {"sectionID": "main", "sectionNameEn": "Main", "isMainSection": true, "styleID": 8,
         "tools": [{"typeID": 1, "keyName": "on", "toggleDefaultValue": true}]},
        {"sectionID": "ref", "sectionTable": "Cards", "styleID": 3,
         "sections": [{"isMainSection": true, "tools": [{"typeID": 6, "keyName": "u", "urlValue": "x"}]},
                      {"sectionTable": "Deep", "styleID": 1, "tools": [{"typeID": 2, "keyName": "n", "numberDefaultValue": 2}],
                       "sections": []}]}])");
    const Json payload = ThemingSyncHelper::sectionsToSubmission(sections, 5);
    ASSERT_EQ(payload.size(), 2u);
    const std::vector<std::string> keys = {"sectionID",    "sectionNameEn", "sectionNameAr", "isMainSection",
                                           "sectionTable", "styleID",       "tools"};
    EXPECT_EQ(keysOf(payload[0]), keys);
    EXPECT_EQ(jsonText(payload[0]),
              QStringLiteral(
                  R"({"sectionID":"main","sectionNameEn":"Main","sectionNameAr":null,"isMainSection":true,)"
                  R"("sectionTable":"","styleID":5,"tools":{"on":true}})"));
    const Json& ref = payload[1];
    EXPECT_EQ(ref["styleID"], 3);
    EXPECT_EQ(ref["tools"].dump(), R"({"u":"x","n":2})");
    ASSERT_EQ(ref["sections"].size(), 2u);
    EXPECT_EQ(ref["sections"][0]["styleID"], 5); // a nested main section takes the argument too
    std::vector<std::string> nestedKeys = keys;
    EXPECT_EQ(keysOf(ref["sections"][1]), nestedKeys); // no "sections" for an empty list
    EXPECT_TRUE(ThemingSyncHelper::sectionsToSubmission(sections, std::nullopt)[0]["styleID"].is_null());

    // Read back as saved sections, the payload brings the values back onto the platform tree.
    auto fresh = platform(R"([{"isMainSection": true, "tools": [{"typeID": 1, "keyName": "on"}]},
        {"sectionID": "ref", "sectionTable": "Cards", "styleID": 3,
         "sections": [{"isMainSection": true, "tools": [{"typeID": 6, "keyName": "u"}]}]}])");
    const auto merged = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
        fresh, merchant(parseJson(jsonText(payload).toUtf8())), {});
    EXPECT_EQ(merged[0].tools->first().toggleDefaultValue, true);
    EXPECT_EQ(merged[1].sections->first().tools->first().urlValue, QStringLiteral("x"));
}

TEST(ThemingSyncHelper, CollectsToolsAndReferenceTables) {
    auto sections = platform(R"([
        {"isMainSection": true, "sectionTable": "Ignored", "tools": [{"keyName": "a"}]},
        {"sectionTable": "Cards", "tools": [{"keyName": "b"}],
         "sections": [{"sectionTable": "Deep", "tools": [{"keyName": "c"}]}, {"sectionTable": ""}]}])");
    const auto tools = ThemingSyncHelper::collectAllTools(sections);
    ASSERT_EQ(tools.size(), 3);
    EXPECT_EQ(tools[2]->keyName, QStringLiteral("c"));
    tools[0]->urlValue = QStringLiteral("changed"); // the tools themselves
    EXPECT_EQ(sections[0].tools->first().urlValue, QStringLiteral("changed"));

    QSet<QString> tables;
    ThemingSyncHelper::collectReferenceTables(sections, tables);
    EXPECT_EQ(tables, (QSet<QString>{QStringLiteral("Cards"), QStringLiteral("Deep")}));
    QSet<QString> saved;
    ThemingSyncHelper::collectMerchantReferenceTables(
        merchant(j(R"([{"isMainSection": true, "sectionTable": "Ignored"}, {"SectionTable": "Cards",
                       "sections": [{"sectionTable": "Deep"}, {"sectionTable": ""}, {}]}])")),
        saved);
    EXPECT_EQ(saved, tables);
}
