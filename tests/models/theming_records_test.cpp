#include "core/session_facts.h"
#include "models/store/homepage_records.h"
#include "models/store/merchant_theme_records.h"
#include "models/store/products_sort_model.h"
#include "models/store/theming_records.h"
#include "models/store/theming_tool_inputs.h"
#include "models/store/theming_tool_model.h"
#include "support/json_text.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::j;

namespace {

ThemingToolModel tool(const char* json) {
    return ThemingToolModel::fromJson(j(json));
}

} // namespace

TEST(ThemingTool, WriterKeepsOnlySetKeysInItsOwnOrder) {
    EXPECT_EQ(ThemingToolModel().toJson().dump(), R"({"typeID":null})");
    const auto decimal = tool(R"({"options": "", "doubleDefaultValue": 2, "typeID": 5, "keyName": "k",
                                  "colorDefaultValue": "#ff0000ff", "tableValues": {"styleID": 3}})");
    // Options before the colour, an empty text counts as set, and the reference table never goes out.
    EXPECT_EQ(
        decimal.toJson().dump(),
        R"({"typeID":5,"keyName":"k","doubleDefaultValue":2.0,"options":"","colorDefaultValue":"#ff0000ff"})");
    EXPECT_EQ(decimal.toServerJson().dump(), R"({"k":2.0})");
    EXPECT_EQ(decimal.tableValues->styleID, 3);
    EXPECT_FALSE(ThemingToolModel::fromJson(decimal.toJson()).tableValues);
}

TEST(ThemingTool, CompletionAndSavedValues) {
    struct Case {
        const char* tool;
        const char* saved;
    };
    const Case cases[] = {
        {R"({"typeID": 1, "keyName": "t"})", R"({"t":false})"},
        {R"({"typeID": 4, "keyName": "d", "dropDownValues": []})", R"({"d":null})"},
        {R"({"typeID": 4, "keyName": "d", "dropDownDefaultValue": {"value": "b"}})", R"({"d":"b"})"},
        {R"({"typeID": 2, "keyName": "n", "numberDefaultValue": "7"})", R"({"n":7})"},
        {R"({"typeID": 8, "keyName": "x", "textValueEn": "Hi"})", R"({"x":{"en":"Hi","ar":""}})"},
        {R"({"typeID": 7, "keyName": "r"})", R"({"r":{"styleID":null,"customParameters":null}})"},
        {R"({"typeID": 7, "keyName": "r", "tableValues": {"styleID": 2, "customParametersUnconverted":
            [{"typeID": 1, "keyName": "a", "toggleDefaultValue": true}, {"typeID": 6}]}})",
         R"({"r":{"styleID":2,"customParameters":[{"a":true},{}]}})"},
        {R"({"typeID": 3})", R"({})"},
        {R"({"typeID": 9, "keyName": "z"})", R"({})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tool(c.tool).toServerJson().dump(), c.saved) << c.tool;

    const auto dropDown = tool(R"({"typeID": 4})");
    ASSERT_EQ(dropDown.dropDownValues->size(), 1);
    EXPECT_FALSE(dropDown.dropDownValues->first().value);
    EXPECT_THROW((void)tool(R"({"typeID": 4, "dropDownValues": [{"value": "a"}, null]})"), ConversionError);
}

TEST(ThemingTool, InputsShowTheValuesAsText) {
    ThemingToolInputs number;
    number.fill(tool(R"({"typeID": 5, "keyName": "k", "doubleDefaultValue": 2, "tableDefaultStyleID": 4})"));
    EXPECT_EQ(number.doubleController->text(), QStringLiteral("2.0"));
    EXPECT_EQ(number.keyNameController->text(), QStringLiteral("k"));
    EXPECT_EQ(number.tableStyleIDController->text(), QStringLiteral("4"));
    EXPECT_TRUE(number.urlController->text().isEmpty());
    EXPECT_TRUE(number.dropDownChoices.isEmpty());

    ThemingToolInputs dropDown;
    dropDown.fill(tool(R"({"typeID": 4, "dropDownValues": [{"value": "a", "nameEn": "A"}]})"));
    ASSERT_EQ(dropDown.dropDownChoices.size(), 1);
    EXPECT_EQ(dropDown.dropDownChoices.first().nameEnController->text(), QStringLiteral("A"));
    EXPECT_EQ(dropDown.dropDownChoices.first().valueController->text(), QStringLiteral("a"));
}

TEST(ThemingTool, ReadsSavedValuesBackByType) {
    QList<ThemingToolModel> tools = {
        tool(R"({"typeID": 1, "keyName": "t"})"),
        tool(R"({"typeID": 2, "keyName": "n"})"),
        tool(R"({"typeID": 3, "keyName": "c", "colorDefaultValue": "#000000ff"})"),
        tool(R"({"typeID": 4, "keyName": "d", "dropDownValues": [{"value": "a"}, {"value": "b"}]})"),
        tool(R"({"typeID": 5, "keyName": "x"})"),
        tool(R"({"typeID": 7, "keyName": "r"})"),
        tool(R"({"typeID": 8, "keyName": "s"})"),
    };
    ThemingToolModel::applySavedValues(
        tools, j(R"([{"t": "true"}, {"n": "12"}, {"c": "#12345"}, {"d": "b"}, {"x": 3.0}, {"n": 5},
                     {"r": {"styleID": "4", "customParameters": [{"a": 1}]}}, {"s": "both"}, "junk"])"));
    EXPECT_EQ(tools[0].toggleDefaultValue, true);
    EXPECT_EQ(tools[1].numberDefaultValue, 5); // the last entry wins
    const auto inputsOf = [](const ThemingToolModel& t) {
        ThemingToolInputs inputs;
        inputs.fill(t);
        return inputs;
    };
    EXPECT_EQ(inputsOf(tools[1]).numberController->text(), QStringLiteral("5"));
    EXPECT_EQ(tools[2].colorDefaultValue, QStringLiteral("#000000ff")); // five digits are no colour
    EXPECT_EQ(tools[3].dropDownDefaultValue->value, QStringLiteral("b"));
    EXPECT_EQ(inputsOf(tools[4]).doubleController->text(), QStringLiteral("3.0"));
    EXPECT_EQ(tools[5].tableDefaultStyleID, 4);
    EXPECT_FALSE(tools[5].tableValues->loaded);
    EXPECT_EQ(tools[5].tableValues->parametersToLoad->dump(), R"([{"a":1}])");
    EXPECT_EQ(tools[6].textValueEn, QStringLiteral("both"));
    EXPECT_EQ(inputsOf(tools[6]).textArController->text(), QStringLiteral("both"));

    // An integer is no decimal value.
    ThemingToolModel::applySavedValues(tools, j(R"([{"c": "00ff00"}, {"d": "zz"}, {"x": 4}])"));
    EXPECT_EQ(tools[2].colorDefaultValue, QStringLiteral("00ff00"));
    EXPECT_FALSE(tools[3].dropDownDefaultValue);
    EXPECT_EQ(tools[4].doubleDefaultValue, 3.0);

    // The referred style's tools take the saved entries once; later edits stay.
    const QList<ThemingToolModel> styleTools = {tool(R"({"typeID": 2, "keyName": "a"})")};
    tools[5].prepareTableValues(styleTools);
    EXPECT_TRUE(tools[5].tableValues->loaded);
    EXPECT_EQ(tools[5].tableValues->customParametersUnconverted->first().numberDefaultValue, 1);
    (*tools[5].tableValues->customParametersUnconverted)[0].numberDefaultValue = 9;
    tools[5].prepareTableValues(styleTools);
    EXPECT_EQ(tools[5].tableValues->customParametersUnconverted->first().numberDefaultValue, 9);

    // A style id that does not read keeps the chosen style; the saved entries are new all the same.
    ThemingToolModel::applySavedValues(tools, j(R"([{"r": {"styleID": "four", "customParameters": []}}])"));
    EXPECT_EQ(tools[5].tableDefaultStyleID, 4);
    EXPECT_FALSE(tools[5].tableValues->styleID);
    EXPECT_FALSE(tools[5].tableValues->loaded);
}

TEST(ThemingTool, OptionTokens) {
    EXPECT_TRUE(tool(R"({"options": "  hidden "})").isHidden());
    EXPECT_FALSE(tool(R"({"options": "hidden c_1_2"})").isHidden());
    EXPECT_TRUE(tool(R"({"options": "  d_gone"})").isRemoved());

    const auto toggleOff = tool(R"({"typeID": 1, "options": "s_0{ a , ,b}"})");
    EXPECT_EQ(toggleOff.revealedKeyNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(tool(R"({"typeID": 1, "toggleDefaultValue": true, "options": "s_0{a}"})")
                    .revealedKeyNames()
                    .isEmpty());
    // Only the first brace group counts, whichever choice matched.
    for (const char* chosen : {"x", "y"}) {
        auto dropDown = tool(R"({"typeID": 4, "options": "s_x{a} s_y{b,c}"})");
        dropDown.dropDownDefaultValue.emplace().value = QString::fromLatin1(chosen);
        EXPECT_EQ(dropDown.revealedKeyNames(), QStringList{QStringLiteral("a")}) << chosen;
        dropDown.dropDownDefaultValue->value = QStringLiteral("z");
        EXPECT_TRUE(dropDown.revealedKeyNames().isEmpty());
    }

    const QList<ThemingToolModel> list = {toggleOff,
                                          tool(R"({"typeID": 2, "keyName": "a", "options": "hidden"})"),
                                          tool(R"({"typeID": 2, "keyName": "z", "options": "hidden"})")};
    EXPECT_TRUE(ThemingToolModel::isShown(list[1], list));
    EXPECT_FALSE(ThemingToolModel::isShown(list[2], list));
    EXPECT_FALSE(ThemingToolModel::isShown(tool(R"({"typeID": 9})"), list));

    const auto slot = tool(R"({"typeID": 2, "options": "negative c_3_1"})").combinedSlot();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->group, 3);
    EXPECT_EQ(slot->position, 1);
    EXPECT_FALSE(tool(R"({"typeID": 8, "options": "c_3_1"})").combinedSlot());
    EXPECT_FALSE(tool(R"({"typeID": 2, "options": "xc_3_1"})").combinedSlot());
    EXPECT_EQ(tool(R"({"typeID": 8, "options": "max_120"})").maxTextLength(), 120);
    EXPECT_EQ(tool(R"({"typeID": 8})").maxTextLength(), 50);
    EXPECT_TRUE(tool(R"({"options": " negative "})").acceptsNegative(false));
    EXPECT_FALSE(tool(R"({"options": "negative c_1_1"})").acceptsNegative(false));
    EXPECT_TRUE(tool(R"({"options": "negative c_1_1"})").acceptsNegative(true));
}

TEST(ThemingSections, StrictParserDefaultsAndClone) {
    const auto section = ThemingSectionEntity::fromJson(j(R"({"Sections": [{"sectionID": "inner"}],
        "tools": [{"typeID": 4, "keyName": "d", "dropDownValues": [{"value": "a"}], "dropDownDefaultValue": {"value": "a"}},
                  {"typeID": 7, "keyName": "r", "tableValues": {"styleID": 1}}]})"));
    EXPECT_EQ(section.sectionID, QString());
    EXPECT_FALSE(section.isMainSection);
    EXPECT_EQ(section.sections->first().sectionID, QStringLiteral("inner"));
    EXPECT_EQ(section.tools->first().dropDownValues->first().value, QStringLiteral("a"));
    const Json written = section.toJson();
    EXPECT_EQ(written["sectionID"], "");
    EXPECT_EQ(written["isMainSection"], false);
    EXPECT_EQ(written["sectionTable"], "");
    EXPECT_EQ(written.size(), 8u);

    const auto copy = section.clone();
    EXPECT_EQ(copy.tools->first().dropDownDefaultValue->value, QStringLiteral("a"));
    EXPECT_FALSE((*copy.tools)[1].tableValues);
    EXPECT_EQ(copy.tools->first().keyName, QStringLiteral("d"));

    // "sections" wins over "Sections" unless it is null.
    EXPECT_TRUE(
        ThemingSectionEntity::fromJson(j(R"({"sections": [], "Sections": [{}]})")).sections->isEmpty());
    for (const char* bad : {R"({"sectionID": 3})", R"({"isMainSection": "true"})", R"({"tools": [1]})",
                            R"({"styleID": 2.0})", R"({"tools": {}})"})
        EXPECT_THROW((void)ThemingSectionEntity::fromJson(j(bad)), ConversionError) << bad;
    // Through the registry the failure fails the list, and so the style.
    EXPECT_THROW((void)ThemingStyleWithSectionsEntity::fromJson(j(R"({"sections": [{"sectionID": 3}]})")),
                 ConversionError);
}

TEST(ThemingSections, InstructionsAsToolsOrSections) {
    ThemingEntity style;
    EXPECT_TRUE(style.instructionParametersConverted().isEmpty());
    EXPECT_TRUE(style.instructionParametersAsSections().isEmpty());

    style.instructionParameters = QStringLiteral("not json");
    EXPECT_THROW((void)style.instructionParametersConverted(), ConversionError);
    velmora::test::LogCapture log("velmora.theming");
    const auto fallback = style.instructionParametersAsSections();
    ASSERT_EQ(fallback.size(), 1);
    EXPECT_EQ(fallback.first().sectionID, QString());
    EXPECT_TRUE(fallback.first().tools->isEmpty());
    EXPECT_TRUE(log.anyStartsWith("ERROR parsing section-based JSON: "));

    style.instructionParameters =
        QStringLiteral(R"([{"typeID": 6, "keyName": "u", "urlValue": "https://x"}])");
    style.styleID = 3;
    style.styleName = QStringLiteral("Wide");
    const auto model = ThemingModel::fromEntity(style);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->tools.first().urlValue, QStringLiteral("https://x"));
    EXPECT_EQ(model->displayName(), QStringLiteral("Wide (3)"));
}

TEST(ThemingSections, MerchantSavedSectionReadsEitherCase) {
    const auto saved = MerchantSectionThemeEntity::fromJson(j(
        R"({"SectionID": 3, "Tools": {"a": {"en": "x"}}, "sectionName": null, "Sections": [{"IsMainSection": true}]})"));
    EXPECT_EQ(saved.sectionID, QStringLiteral("3"));
    EXPECT_EQ(saved.tools->dump(), R"({"a":{"en":"x"}})");
    EXPECT_EQ(saved.sections->first().isMainSection, true);
    EXPECT_EQ(
        saved.toJson().dump(),
        R"({"sectionID":"3","sectionName":null,"isMainSection":null,"sectionTable":null,"styleID":null,)"
        R"("tools":{"a":{"en":"x"}},"sections":[{"sectionName":null,"isMainSection":true,"sectionTable":null,)"
        R"("styleID":null,"tools":null}]})");
    EXPECT_THROW((void)MerchantSectionThemeEntity::fromJson(j(R"({"tools": [1]})")), ConversionError);
}

TEST(MerchantTheme, EmptyRecordAndBlockLists) {
    const Json written = MerchantThemeEntity::fromJson(Json::object()).toJson();
    for (const auto& [key, value] : written.items())
        EXPECT_TRUE(value.is_null()) << key;

    MerchantThemeEntity theme;
    theme.carouselStyles = QList<ThemingUpdateEntityStyle>{ThemingUpdateEntityStyle{7, 2}};
    theme.carouselCustomParameters =
        QList<ThemingUpdateEntityParameter>{ThemingUpdateEntityParameter{7, QStringLiteral("[]")}};
    const Json out = theme.toJson();
    EXPECT_EQ(out["carouselStyles"].dump(), R"([{"EntityID":7,"StyleID":2}])");
    EXPECT_EQ(out["carouselCustomParameters"].dump(), R"([{"EntityID":7,"CustomParameters":"[]"}])");
    EXPECT_TRUE(out["advertiseStyles"].is_null());
}

TEST(Homepage, RecordsAndChoiceLists) {
    const Json navbar = NavbarElementEntity::fromJson(Json::object()).toJson();
    EXPECT_EQ(navbar["displayOrder"], 0);
    EXPECT_EQ(NavbarElementEntity::fromJson(j(R"({"displayOrder": "x"})")).displayOrder, 0);
    const auto tree =
        NavbarElementEntity::fromJson(j(R"({"id": -1, "subElements": [{"id": -2, "displayOrder": 3}]})"));
    EXPECT_EQ(tree.subElements->first().displayOrder, 3);

    HomepageEntity homepage;
    homepage.components = QList<HomepageComponentEntity>{HomepageComponentEntity()};
    const Json body = homepage.toJson();
    EXPECT_TRUE(body["components"][0]["menuList"].is_null());
    EXPECT_TRUE(body["components"][0]["sections"].is_null());

    const auto types = AdvertiseTypeModel::getAdvertiseTypes();
    ASSERT_EQ(types.size(), 7);
    EXPECT_EQ(types.first().typeID, 4);
    EXPECT_EQ(types.last().typeID, 10);
    EXPECT_EQ(types[1].pictureCount, 1);
    const auto sources = MenuListSourceModel::getMenuListSources();
    ASSERT_EQ(sources.size(), 3);
    EXPECT_EQ(sources.last().id, 3);

    const auto sorts = ProductsSortModel::getProductsSorts();
    ASSERT_EQ(sorts.size(), 6);
    EXPECT_EQ(ProductsSortModel::shownFor(sorts, 7).nameEn, QStringLiteral("Store Default"));
    EXPECT_EQ(ProductsSortModel::shownFor(sorts, 5).nameEn, QStringLiteral("Top Sellers"));
    EXPECT_FALSE(ProductsSortModel::shownFor(sorts, std::nullopt).id);
}

TEST(Homepage, NamesFollowTheStoredLanguage) {
    const auto advertise =
        AdvertiseEntity::fromJson(j(R"({"advertiseNameEn": "  ", "advertiseNameAr": "عرض"})"));
    SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(advertise.localizedName(), QStringLiteral("عرض"));
    EXPECT_EQ(ProductsSortModel::getProductsSorts().first().localizedName(), QStringLiteral("Store Default"));
    SessionFacts::setCurrentLanguageCode(QStringLiteral("EN"));
    EXPECT_EQ(AdvertiseTypeModel::getAdvertiseTypes().first().localizedName(),
              QStringLiteral("شريط صور متحرك"));
    SessionFacts::reset();
    EXPECT_EQ(MenuListSourceModel::getMenuListSources().first().localizedName(),
              QStringLiteral("منتجات أختارها"));
}
