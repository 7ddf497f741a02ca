#include "features/storefront/theming/theme_manager.h"
#include "models/store/theming_records.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::j;

namespace {

ThemingToolModel tool(const char* json) {
    return ThemingToolModel::fromJson(j(json));
}

} // namespace

TEST(ThemeManager, CurrentValuesAndTheInputsFollowingThem) {
    struct Case {
        const char* tool;
        const char* current;
        const char* saved;
        SharedTextController ThemingToolInputs::*input;
        const char* shown;
    };
    const Case cases[] = {
        {R"({"typeID": 2, "keyName": "k"})", R"([{"k": "7"}])", R"({"k":7})",
         &ThemingToolInputs::numberController, "7"},
        {R"({"typeID": 2, "keyName": "k", "numberDefaultValue": 4})", R"([{"k": "seven"}, {"k": 2.5}])",
         R"({"k":4})", &ThemingToolInputs::numberController, "4"},
        {R"({"typeID": 2, "keyName": "k"})", R"([{"k": 1}, {"other": 5}, {"k": 2}])", R"({"k":2})",
         &ThemingToolInputs::numberController, "2"},
        {R"({"typeID": 5, "keyName": "k"})", R"([{"k": 3.0}])", R"({"k":3.0})",
         &ThemingToolInputs::doubleController, "3.0"},
        {R"({"typeID": 5, "keyName": "k"})", R"([{"k": "2.25"}])", R"({"k":2.25})",
         &ThemingToolInputs::doubleController, "2.25"},
        // An integer is a value of another kind for a decimal.
        {R"({"typeID": 5, "keyName": "k", "doubleDefaultValue": 1.5})", R"([{"k": 3}])", R"({"k":1.5})",
         &ThemingToolInputs::doubleController, "1.5"},
        {R"({"typeID": 3, "keyName": "k", "colorDefaultValue": "#000000ff"})", R"([{"k": "zz"}])",
         R"({"k":"#000000ff"})", nullptr, nullptr},
        // Stored as it came, not normalised.
        {R"({"typeID": 3, "keyName": "k"})", R"([{"k": "AbCdEf"}])", R"({"k":"AbCdEf"})", nullptr, nullptr},
        {R"({"typeID": 4, "keyName": "k", "dropDownValues": [{"value": "a"}], "dropDownDefaultValue": {"value": "a"}})",
         R"([{"k": "zz"}])", R"({"k":null})", nullptr, nullptr},
        {R"({"typeID": 4, "keyName": "k", "dropDownValues": [{"value": "a"}, {"value": "b"}]})",
         R"([{"k": "b"}])", R"({"k":"b"})", nullptr, nullptr},
        {R"({"typeID": 1, "keyName": "k", "toggleDefaultValue": true})", R"([{"k": "false"}, {"k": "no"}])",
         R"({"k":false})", nullptr, nullptr},
        {R"({"typeID": 1, "keyName": "k", "toggleDefaultValue": true})", R"([{"k": null}])", R"({"k":true})",
         nullptr, nullptr},
        {R"({"typeID": 6, "keyName": "k"})", R"([{"k": "https://a"}])", R"({"k":"https://a"})",
         &ThemingToolInputs::urlController, "https://a"},
        {R"({"typeID": 8, "keyName": "k"})", R"([{"k": "both"}])", R"({"k":{"en":"both","ar":"both"}})",
         &ThemingToolInputs::textArController, "both"},
        {R"({"typeID": 8, "keyName": "k"})", R"([{"k": {"en": "E"}}])", R"({"k":{"en":"E","ar":""}})",
         &ThemingToolInputs::textEnController, "E"},
        {R"({"typeID": 7, "keyName": "k", "tableDefaultStyleID": 2})", R"([{"k": {"styleID": "x"}}])",
         R"({"k":{"styleID":null,"customParameters":[]}})", &ThemingToolInputs::tableStyleIDController, "2"},
    };
    for (const auto& c : cases) {
        ThemingToolList list({tool(c.tool)});
        EXPECT_EQ(&ThemeManager::modifyDefaultValuesWithCurrent(j(c.current), list), &list);
        EXPECT_EQ(list.tools.first().toServerJson().dump(), c.saved) << c.tool << " " << c.current;
        if (c.input)
            EXPECT_EQ((list.inputs.first().*c.input)->text(), QString::fromUtf8(c.shown))
                << c.tool << " " << c.current;
    }
}

TEST(ThemeManager, TypedTextsSurviveAChangeOfStyle) {
    const QList<ThemingToolModel> old = {
        tool(R"({"typeID": 8, "keyName": "title", "textValueEn": "Old"})"),
        tool(R"({"typeID": 8, "keyName": "title", "textValueEn": "Hello", "textValueAr": "مرحبا"})"),
        tool(R"({"typeID": 8, "keyName": "blank"})"),
        tool(R"({"typeID": 6, "keyName": "link", "urlValue": "https://old"})"),
    };
    ThemingToolList fresh({tool(R"({"typeID": 8, "keyName": "title", "textValueEn": "Default"})"),
                           tool(R"({"typeID": 8, "keyName": "blank", "textValueEn": "Kept"})"),
                           tool(R"({"typeID": 6, "keyName": "link", "urlValue": "https://new"})"),
                           tool(R"({"typeID": 2, "keyName": "title"})")});
    ThemeManager::preserveTextValuesByKeyName(fresh, old);
    EXPECT_EQ(fresh.tools[0].textValueEn, QStringLiteral("Hello")); // the later old tool wins
    EXPECT_EQ(fresh.inputs[0].textArController->text(), QStringLiteral("مرحبا"));
    EXPECT_EQ(fresh.tools[1].textValueEn, QStringLiteral("Kept")); // nothing typed under that key
    EXPECT_EQ(fresh.tools[2].urlValue, QStringLiteral("https://new"));
    EXPECT_FALSE(fresh.tools[3].textValueEn);

    // A section tree's tools, by their places in the tree.
    QList<ThemingToolModel> tree = {tool(R"({"typeID": 8, "keyName": "title"})")};
    ThemeManager::preserveTextValuesByKeyName(QList<ThemingToolModel*>{&tree[0]}, old);
    EXPECT_EQ(tree[0].textValueAr, QStringLiteral("مرحبا"));

    // One language typed: the other one becomes unset.
    ThemeManager::preserveTextValuesByKeyName(
        fresh, {tool(R"({"typeID": 8, "keyName": "title", "textValueAr": "ع"})")});
    EXPECT_FALSE(fresh.tools[0].textValueEn);
    EXPECT_EQ(fresh.inputs[0].textEnController->text(), QString());
}

TEST(ThemeManager, RevealingAndCombinedRows) {
    // Only the first brace group is read, whichever choice matched.
    for (const char* chosen : {"x", "y", "z"}) {
        QList<ThemingToolModel> tools = {tool(R"({"typeID": 4, "keyName": "d", "options": "s_x{a} s_y{b}"})"),
                                         tool(R"({"typeID": 2, "keyName": "a", "options": "hidden"})"),
                                         tool(R"({"typeID": 2, "keyName": "b", "options": "hidden "})")};
        tools[0].dropDownDefaultValue.emplace().value = QString::fromLatin1(chosen);
        EXPECT_EQ(ThemingToolModel::isShown(tools[1], tools), *chosen != 'z') << chosen;
        EXPECT_FALSE(ThemingToolModel::isShown(tools[2], tools)) << chosen;
    }
    EXPECT_EQ(ThemeManager::extractKeysFromOptions(QStringLiteral("s_1{a, b ,} s_0{c}")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    for (const char* none : {"s_1{}", "s_1 a, b", "s_1{a"})
        EXPECT_TRUE(ThemeManager::extractKeysFromOptions(QString::fromLatin1(none)).isEmpty()) << none;
    EXPECT_TRUE(ThemeManager::extractKeysFromOptions(std::nullopt).isEmpty());

    const QList<ThemingToolModel> row = {
        tool(R"({"typeID": 2, "options": "c_3_2"})"),     // 0
        tool(R"({"typeID": 1, "options": "c_3_1"})"),     // 1: leads (position 1, earlier in the list)
        tool(R"({"typeID": 5, "options": "d_x c_3_1"})"), // 2: position 1 too, after 1
        tool(R"({"typeID": 8, "options": "c_3_0"})"),     // bilingual texts never join
        tool(R"({"typeID": 2, "options": "c_4_1"})"),     // another group
        tool(R"({"typeID": 2})"),
    };
    EXPECT_EQ(ThemeManager::combinedRowMembers(row, 0), (QList<qsizetype>{1, 2, 0}));
    EXPECT_TRUE(ThemeManager::leadsCombinedRow(row, 1));
    for (qsizetype index : {0, 2, 3, 5})
        EXPECT_FALSE(ThemeManager::leadsCombinedRow(row, index)) << index;
    EXPECT_TRUE(ThemeManager::leadsCombinedRow(row, 4));
    EXPECT_TRUE(ThemeManager::combinedRowMembers(row, 3).isEmpty());
}

TEST(ThemeManager, WhatTheControlsWrite) {
    struct NumberCase {
        const char* text;
        std::optional<qint64> number;
        std::optional<double> decimal;
    };
    const NumberCase numbers[] = {
        {"12", 12, 12.0},
        {"-5", -5, -5.0},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"2.5", std::nullopt, 2.5},
        {"99999999999999999999", std::nullopt, 1e20},
        {"abc", std::nullopt, std::nullopt},
    };
    for (const auto& c : numbers) {
        auto number = tool(R"({"typeID": 2, "numberDefaultValue": 1})");
        ThemeManager::writeNumberText(number, QString::fromLatin1(c.text));
        EXPECT_EQ(number.numberDefaultValue, c.number) << c.text;
        auto decimal = tool(R"({"typeID": 5, "doubleDefaultValue": 1.0})");
        ThemeManager::writeDecimalText(decimal, QString::fromLatin1(c.text));
        EXPECT_EQ(decimal.doubleDefaultValue, c.decimal) << c.text;
    }

    auto toggle = tool(R"({"typeID": 1})");
    toggle.toggleDefaultValue.reset();
    ThemeManager::flipToggle(toggle);
    EXPECT_EQ(toggle.toggleDefaultValue, true);
    ThemeManager::flipToggle(toggle);
    EXPECT_EQ(toggle.toggleDefaultValue, false);

    // The swatch's first report: six digits get the alpha ff, unreadable text becomes transparent.
    struct ColorCase {
        const char* stored;
        const char* written;
    };
    for (const auto& c : {ColorCase{"FF8800", "#ff8800ff"}, ColorCase{"#12345678", "#12345678"},
                          ColorCase{"zz", "#00000000"}, ColorCase{"#fff", "#00000000"}}) {
        auto color = tool(R"({"typeID": 3})");
        color.colorDefaultValue = QString::fromLatin1(c.stored);
        ThemeManager::writeColor(color, ThemeManager::startingColor(color));
        EXPECT_EQ(color.colorDefaultValue, QString::fromLatin1(c.written)) << c.stored;
    }

    auto bilingual = tool(R"({"typeID": 8, "textValueEn": "a"})");
    ThemeManager::writeText(bilingual, false, QStringLiteral("ب"));
    EXPECT_EQ(bilingual.toServerJson().dump(), "{}"); // no key name
    EXPECT_EQ(bilingual.textValueEn, QStringLiteral("a"));
    EXPECT_EQ(bilingual.textValueAr, QStringLiteral("ب"));

    // A new reference style brings its own tools; nothing typed under the previous one stays.
    auto reference = tool(R"({"typeID": 7, "keyName": "r", "tableDefaultStyleID": 1,
        "tableValues": {"styleID": 1, "loaded": true, "customParametersUnconverted": [{"typeID": 6, "keyName": "u", "urlValue": "typed"}]}})");
    ThemingModel style;
    style.styleID = 4;
    style.tools = {tool(R"({"typeID": 6, "keyName": "u", "urlValue": "default"})")};
    ThemeManager::writeReferenceStyle(reference, style);
    EXPECT_EQ(reference.toServerJson().dump(), R"({"r":{"styleID":4,"customParameters":[{"u":"default"}]}})");
    EXPECT_EQ(reference.tableDefaultStyleID, 4);
    EXPECT_TRUE(reference.tableValues->loaded);
}

TEST(ThemeManager, ReferenceToolsTakeTheToolsOfTheirChosenStyle) {
    const auto entity = [](const char* table, std::optional<qint64> id, const char* instructions) {
        ThemingEntity style;
        style.tableName = QString::fromLatin1(table);
        style.styleID = id;
        style.instructionParameters = QString::fromLatin1(instructions);
        return style;
    };
    const QList<ThemingEntity> styles = {
        entity("Cards", 1, R"([{"typeID": 2, "keyName": "n", "numberDefaultValue": 1}])"),
        entity("Other", 2, "[]"),
        entity("Cards", std::nullopt, "[]"),
        entity("Cards", 3, "not json"),
        entity("Cards", 4,
               R"([{"typeID": 2, "keyName": "n", "numberDefaultValue": 4}, {"typeID": 6, "keyName": "u"}])"),
    };
    auto reference = tool(R"({"typeID": 7, "keyName": "r", "tableNameDefaultValue": "Cards"})");
    const auto offered = ThemeManager::offeredStyles(reference, styles);
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered[1].styleID, 3);
    EXPECT_TRUE(offered[1].tools.isEmpty());
    EXPECT_EQ(offered[2].tools.size(), 2);

    // Saved values wait in the reference values until the first drawing lays them over the chosen style.
    QList<ThemingToolModel> list = {reference};
    ThemingToolModel::applySavedValues(list,
                                       j(R"([{"r": {"styleID": 4, "customParameters": [{"u": "saved"}]}}])"));
    reference = list.first();
    EXPECT_EQ(ThemeManager::chosenStyle(reference, offered), 2);
    ThemeManager::prepareNestedTools(reference, offered);
    EXPECT_EQ(reference.toServerJson().dump(),
              R"({"r":{"styleID":4,"customParameters":[{"n":4},{"u":"saved"}]}})");
    (*reference.tableValues->customParametersUnconverted)[0].numberDefaultValue = 9;
    ThemeManager::prepareNestedTools(reference, offered);
    EXPECT_EQ(reference.tableValues->customParametersUnconverted->first().numberDefaultValue, 9);

    // Without saved values: the chosen style's defaults, or nothing when no offered style is chosen.
    auto fresh =
        tool(R"({"typeID": 7, "keyName": "r", "tableNameDefaultValue": "Cards", "tableDefaultStyleID": 1})");
    ThemeManager::prepareNestedTools(fresh, offered);
    EXPECT_EQ(fresh.toServerJson().dump(), R"({"r":{"styleID":1,"customParameters":[{"n":1}]}})");
    auto unchosen =
        tool(R"({"typeID": 7, "keyName": "r", "tableNameDefaultValue": "Cards", "tableDefaultStyleID": 8})");
    ThemeManager::prepareNestedTools(unchosen, offered);
    EXPECT_FALSE(ThemeManager::chosenStyle(unchosen, offered));
    EXPECT_EQ(unchosen.toServerJson().dump(), R"({"r":{"styleID":8,"customParameters":[]}})");
}
