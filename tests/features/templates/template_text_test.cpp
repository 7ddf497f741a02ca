#include "features/templates/template_text.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace velmora::templates;

TEST(TemplateParameters, TheHighestPlaceholderCounts) {
    struct Case {
        const char* text;
        PlaceholderSpacing spacing;
        int expected;
    };
    const Case cases[] = {
        {"", PlaceholderSpacing::exact, 0},
        {"Hello", PlaceholderSpacing::exact, 0},
        {"{{1}} and {{1}}", PlaceholderSpacing::exact, 1},
        {"{{1}} then {{3}}", PlaceholderSpacing::exact, 3},
        {"only {{2}}", PlaceholderSpacing::exact, 2},
        {"{{ 2 }}", PlaceholderSpacing::exact, 0},
        {"{{ 2 }} and {{1}}", PlaceholderSpacing::blanksAllowed, 2},
        {"{{99999999}}", PlaceholderSpacing::exact, 0},                   // no millions of fields
        {"{{99999999999999999999}} {{2}}", PlaceholderSpacing::exact, 2}, // overflows
        {"{{100}} {{101}}", PlaceholderSpacing::exact, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countTemplateParameters(QString::fromUtf8(c.text), c.spacing), c.expected) << c.text;
    EXPECT_EQ(countTemplateParameters(std::nullopt), 0);

    EXPECT_EQ(fillTemplatePreview(QStringLiteral("Hi {{1}}, {{1}} and {{2}}"),
                                  {QStringLiteral(" Sara "), QString()}),
              "Hi Sara, Sara and {{2}}");
    WhatsappTemplateEntity a, b;
    a.templateName = "order_update";
    b.templateName = "welcome";
    b.bodyContent = "Your ORDER is here";
    EXPECT_EQ(matchingTemplates({a, b}, QStringLiteral("  order ")), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(matchingTemplates({a, b}, QStringLiteral("WEL")), (QList<qsizetype>{1}));
    EXPECT_TRUE(matchingTemplates({a, b}, QStringLiteral("nothing")).isEmpty());
}

} // namespace
} // namespace velmora::test
