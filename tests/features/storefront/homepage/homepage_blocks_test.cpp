#include "features/storefront/homepage/homepage_blocks.h"
#include "features/storefront/homepage/structure_transfer.h"

#include "l10n/s.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::storefront::homepage;

namespace {

std::shared_ptr<HomepageBlock> blockOf(qint64 type, std::optional<qint64> id = std::nullopt) {
    auto block = std::make_shared<HomepageBlock>();
    block->entity.typeID = type;
    block->entity.id = id;
    return block;
}

ThemingSectionEntity mainSection(QList<ThemingToolModel> tools = {}) {
    ThemingSectionEntity section;
    section.sectionID = QStringLiteral("main");
    section.isMainSection = true;
    section.sectionTable = QStringLiteral("Themingfaq");
    section.tools = tools;
    return section;
}

} // namespace

TEST(HomepageBlocksTest, PaletteOffersElevenKindsInOrderWithoutTheSpecialBlock) {
    const QList<HomepageComponentType> kinds = paletteKinds();
    QList<qint64> ids;
    for (const auto kind : kinds)
        ids << typeIdOf(kind);
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 11, 12, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(droppableDepartments(),
              (QStringList{"Themingmenulist", "Themingclassification", "Themingcarousel", "Themingadvertise",
                           "Themingratings", "Themingfaq"}));
    EXPECT_EQ(departmentOf(3), QString());
    EXPECT_EQ(departmentOf(13), QString());
    EXPECT_FALSE(typeOfId(0));
    struct Case {
        int window;
        int width;
    };
    for (const Case c : {Case{1400, 150}, Case{1200, 150}, Case{1199, 140}, Case{992, 140}, Case{991, 150},
                         Case{700, 150}, Case{460, 518}})
        EXPECT_EQ(paletteItemWidth(c.window), c.width) << c.window;
}

TEST(HomepageBlocksTest, ReorderingMovesByTheGapAndRenumbers) {
    Blocks blocks{blockOf(1, 10), blockOf(2, 20), blockOf(4, 30)};
    moveBlock(blocks, 0, 3);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0]->entity.id, 20);
    EXPECT_EQ(blocks[1]->entity.id, 30);
    EXPECT_EQ(blocks[2]->entity.id, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blocks[i]->entity.index, i);
    moveBlock(blocks, 2, 0); // upwards: no correction
    EXPECT_EQ(blocks[0]->entity.id, 10);
}

TEST(HomepageBlocksTest, HolderToolsAreCreatedInTheMainSectionAndReadInOrder) {
    auto block = blockOf(2);
    // No main section: nothing is written.
    ThemingSectionEntity reference;
    reference.isMainSection = false;
    block->sections().append(reference);
    EXPECT_FALSE(setHolderIds(*block, ValueHolder::classification, {7}));
    EXPECT_FALSE(findHolderTool(*block, ValueHolder::classification));

    block->sections().append(mainSection());
    ASSERT_TRUE(setHolderIds(*block, ValueHolder::classification, {7, 3}));
    const ThemingToolModel* tool = findHolderTool(*block, ValueHolder::classification);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->keyName, QStringLiteral("selectedClassifications_Text"));
    EXPECT_EQ(tool->typeID, 8);
    EXPECT_EQ(tool->textValueEn, QStringLiteral("7,3"));
    EXPECT_EQ(holderIds(*block, ValueHolder::classification), (QList<qint64>{7, 3}));
    S::load("en");
    EXPECT_EQ(assignedName(*block), QStringLiteral("2 selected"));

    // A blank English text reads the Arabic one; parts that are no number are dropped.
    ThemingToolModel* held = findHolderTool(*block, ValueHolder::classification);
    held->textValueEn = QStringLiteral("  ");
    held->textValueAr = QStringLiteral(" 4, x ,9");
    EXPECT_EQ(holderIds(*block, ValueHolder::classification), (QList<qint64>{4, 9}));

    auto ratings = blockOf(11);
    ratings->sections().append(mainSection());
    ASSERT_TRUE(setHolderIds(*ratings, ValueHolder::ratings, {}));
    EXPECT_EQ(findHolderTool(*ratings, ValueHolder::ratings)->textValueEn, QString());
    EXPECT_EQ(assignedName(*ratings), QStringLiteral("Newest ratings"));
}

TEST(HomepageBlocksTest, QuestionsReadCountAndWriteAsCompactJson) {
    struct Case {
        const char* value;
        int count;
    };
    for (const Case c :
         {Case{"", 0}, Case{"   ", 0}, Case{"[]", 0}, Case{"{}", -1}, Case{"5", -1}, Case{"[\"a\"]", -1},
          Case{"not json", -1}, Case{R"([{"questionEn":"Q","answerEn":5},{"questionEn":"  "}])", 1}})
        EXPECT_EQ(countQuestions(QString::fromUtf8(c.value)), c.count) << c.value;
    const auto read = readQuestions(QStringLiteral(R"([{"questionEn":"Q","answerEn":5,"answerAr":null}])"));
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_EQ(read->first().answerEn, QStringLiteral("5"));
    EXPECT_EQ(read->first().answerAr, QString());
    EXPECT_EQ(writeQuestions({}), QString());
    EXPECT_EQ(writeQuestions(
                  {{QStringLiteral(" Q "), QStringLiteral("س"), QStringLiteral("A"), QStringLiteral("ج")}}),
              QString::fromUtf8(R"([{"questionEn":" Q ","questionAr":"س","answerEn":"A","answerAr":"ج"}])"));
}

TEST(HomepageBlocksTest, SavePayloadFillsOnlyTheGroupsThatHaveBlocks) {
    auto carousel = blockOf(4, 5);
    carousel->entity.styleID = 2;
    carousel->sections().append(mainSection({}));
    auto faq = blockOf(12, 6);
    auto fresh = blockOf(9);
    fresh->entity.index = 2;
    Blocks blocks{carousel, faq, fresh};
    const Json body = savePayload(blocks).toJson();
    ASSERT_EQ(body["components"].size(), 3u);
    const Json theming = body["theming"];
    ASSERT_EQ(theming["carouselStyles"].size(), 1u);
    EXPECT_EQ(theming["carouselStyles"][0], (Json{{"EntityID", 5}, {"StyleID", 2}}));
    ASSERT_EQ(theming["carouselCustomParameters"].size(), 1u);
    EXPECT_EQ(theming["carouselCustomParameters"][0]["EntityID"], 5);
    EXPECT_EQ(theming["carouselCustomParameters"][0]["CustomParameters"],
              body["components"][0]["styleParameters"]);
    EXPECT_NE(body["components"][0]["styleParameters"], "[]");
    // The new picture block: no id anywhere, no sections, in the advertise group.
    EXPECT_TRUE(body["components"][2]["id"].is_null());
    EXPECT_EQ(body["components"][2]["styleParameters"], "[]");
    EXPECT_EQ(body["components"][2]["index"], 2);
    EXPECT_TRUE(theming["advertiseStyles"][0]["EntityID"].is_null());
    EXPECT_EQ(theming["advertiseCustomParameters"][0]["CustomParameters"], "[]");
    // The FAQ block is in no group; groups without blocks and the rest of the theme stay null.
    for (const char* key : {"menuListStyles", "menuListCustomParameters", "classificationStyles",
                            "ratingsStyles", "navbarStyleID", "customCss"})
        EXPECT_TRUE(theming[key].is_null()) << key;
    for (const char* key : {"menuList", "advertise", "sections"})
        EXPECT_TRUE(body["components"][1][key].is_null()) << key;
    EXPECT_EQ(body["components"][1]["isActive"], true);
    EXPECT_EQ(body["components"][1]["index"], 0);
}

TEST(HomepageBlocksTest, ExportNamePadsOnlyTheMinute) {
    EXPECT_EQ(exportFileName(QDateTime(QDate(2026, 2, 3), QTime(9, 5))),
              QStringLiteral("HomePage_Export_3_2_2026_905"));
    EXPECT_EQ(exportFileName(QDateTime(QDate(2026, 12, 31), QTime(23, 59))),
              QStringLiteral("HomePage_Export_31_12_2026_2359"));
}

TEST(HomepageBlocksTest, TransferAnswersReadAsTheMerchantIsTold) {
    S::load("en");
    const auto answer = [](std::optional<int> status, QByteArray body, QString error = {}) {
        net::DirectAnswer out;
        out.status = status;
        out.body = std::move(body);
        out.error = std::move(error);
        return out;
    };
    EXPECT_TRUE(importOutcomeOf(answer(200, R"({"success":true})")).success);
    EXPECT_EQ(importOutcomeOf(answer(200, R"({"success":false})")).message, QStringLiteral("Import failed"));
    EXPECT_EQ(importOutcomeOf(answer(200, R"({"success":false,"message":"Bad file"})")).message,
              QStringLiteral("Bad file"));
    EXPECT_EQ(importOutcomeOf(answer(400, R"({"message":"Too big"})")).message,
              QStringLiteral("Import failed: Too big"));
    EXPECT_EQ(importOutcomeOf(answer(std::nullopt, {}, QStringLiteral("Connection refused"))).message,
              QStringLiteral("Import failed: Connection refused"));

    EXPECT_TRUE(exportOutcomeOf(answer(200, "PK\x03\x04rest")).bytes);
    EXPECT_EQ(exportOutcomeOf(answer(204, {})).message, QStringLiteral("Export failed: 204"));
    // Bytes that are no ZIP file are never offered for saving.
    EXPECT_FALSE(exportOutcomeOf(answer(200, "<html>")).bytes);
    EXPECT_EQ(exportOutcomeOf(answer(200, "<html>")).message, QStringLiteral("Export failed: 200"));
    EXPECT_EQ(exportOutcomeOf(answer(500, {})).message,
              QStringLiteral("Export failed: the server answered with status 500"));
}
