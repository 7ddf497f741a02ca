#include "features/storefront/theming/recommended_image_sizes.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::j;

namespace {

QList<ThemingToolModel> tools(const char* json) {
    return velmora::test::recordsOf<ThemingToolModel>(j(json));
}

// The lines with the isolates around each size written as [ and ].
QStringList readable(QStringList lines) {
    for (auto& line : lines)
        line.replace(QChar(0x2066), QLatin1Char('[')).replace(QChar(0x2069), QLatin1Char(']'));
    return lines;
}

} // namespace

TEST(RecommendedImageSizes, OneLinePerRunOfNeighbours) {
    const char* block =
        R"([{"keyName": "maxWidth", "numberDefaultValue": 1200}, {"keyName": "maxHeight", "doubleDefaultValue": 400.0},
                            {"keyName": "gappingAmount", "numberDefaultValue": 20}])";
    struct Case {
        const char* tools;
        std::optional<qint64> typeId;
        QStringList lines;
    };
    const Case cases[] = {
        {block, 9, {"Images 1-4: [590×190] px  (export [1180×380])"}},
        {block,
         7,
         {"Images 1-2: [590×190] px  (export [1180×380])", "Image 3: [590×400] px  (export [1180×800])"}},
        {block,
         8,
         {"Image 1: [590×400] px  (export [1180×800])", "Images 2-3: [590×190] px  (export [1180×380])"}},
        {block, 10, {"Images 1-3: [387×400] px  (export [774×800])"}},
        {block, 5, {"Image 1: [1200×400] px  (export [2400×800])"}},
        // No gap: halves of the width; 500.5 rounds away from zero.
        {R"([{"keyName": "maxWidth", "numberDefaultValue": 1001}, {"keyName": "maxHeight", "numberDefaultValue": 300}])",
         6,
         {"Images 1-2: [501×300] px  (export [1002×600])"}},
        // The first tool of a key counts; a tool without a value counts 0.
        {R"([{"keyName": "maxWidth", "numberDefaultValue": 100}, {"keyName": "maxWidth", "numberDefaultValue": 900},
             {"keyName": "maxHeight", "numberDefaultValue": 50}, {"keyName": "gappingAmount"}])",
         5,
         {"Image 1: [100×50] px  (export [200×100])"}},
        {block, 4, {}},
        {block, std::nullopt, {}},
        {R"([{"keyName": "maxWidth", "numberDefaultValue": 1200}])", 5, {}},
        {R"([{"keyName": "maxWidth", "numberDefaultValue": 0}, {"keyName": "maxHeight", "numberDefaultValue": 10}])",
         5,
         {}},
        {R"([{"keyName": "maxWidth"}, {"keyName": "maxHeight", "numberDefaultValue": 10}])", 5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readable(recommendedImageLines(tools(c.tools), c.typeId, QStringLiteral("en"))), c.lines)
            << c.tools << " " << c.typeId.value_or(-1);

    EXPECT_EQ(recommendedImageLines(tools(block), 9, QStringLiteral("en")).first(),
              QStringLiteral("Images 1-4: \u2066590×190\u2069 px  (export \u20661180×380\u2069)"));
    EXPECT_EQ(readable(recommendedImageLines(tools(block), 7, QStringLiteral("ar"))),
              (QStringList{QStringLiteral("صور 1-2: [590×190] بكسل  (للتصدير [1180×380])"),
                           QStringLiteral("صورة 3: [590×400] بكسل  (للتصدير [1180×800])")}));
}
