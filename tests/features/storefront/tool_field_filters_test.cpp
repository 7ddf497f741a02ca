#include "features/storefront/tool_field_filters.h"

#include <gtest/gtest.h>

using namespace velmora::storefront;

TEST(ToolFieldFilters, NegativeWholeNumbersKeepTheLeadingRun) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case c : {Case{"-12", "-12"}, Case{"12", "12"}, Case{"-12-3", "-12"}, Case{"a-5b", "-5"},
                         Case{"--4", "-"}, Case{"1 2", "12"}, Case{"x", ""}, Case{"4-", "4"}}) {
        EXPECT_EQ(negativeWholeNumberText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept))
            << c.typed;
        NegativeIntFormatter filter;
        QString input = QString::fromLatin1(c.typed);
        int pos = int(input.size());
        EXPECT_EQ(filter.validate(input, pos), QValidator::Acceptable);
        EXPECT_EQ(input, QString::fromLatin1(c.kept));
        EXPECT_LE(pos, input.size());
    }
}
