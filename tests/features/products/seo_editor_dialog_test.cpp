// The SEO dialog's link rules: the slug of a name and the storefront address its preview shows.
#include "core/session_facts.h"
#include "features/storefront/seo/seo_editor_dialog.h"
#include "session/signed_in_session.h"

#include <gtest/gtest.h>

namespace velmora::seo {
namespace {

TEST(SeoLinkTest, SlugifyKeepsLettersAndDigitsOfEveryScript) {
    struct Case {
        const char* text;
        const char* slug;
    };
    for (const Case& c :
         {Case{"  Hello, World!  ", "hello-world"}, Case{"--a--b--", "a-b"}, Case{"Café 2024", "café-2024"},
          Case{"!!! ### ***", ""}, Case{"عُطُور فاخرة", "عطور-فاخرة"}, Case{"مـسـك", "مسك"},
          Case{"ÉCOLE \u0663\u0664", "école-٣٤"}, Case{"a\u200db", "ab"}})
        EXPECT_EQ(slugify(QString::fromUtf8(c.text)), QString::fromUtf8(c.slug)) << c.text;
}

TEST(SeoLinkTest, ThePreviewNamesTheLanguageOnlyOutsideThePrimaryOne) {
    SessionFacts::setStoreLanguages(QStringLiteral("ar"), QStringLiteral("en"));
    CompanyEntity company;
    company.fullDomain = QStringLiteral("shop.example");
    session::signedIn().currentCompany = company;
    SeoItemEntity product;
    product.id = 42;
    product.entityType = 1;
    product.nameEn = QStringLiteral("Blue Shirt");
    EXPECT_EQ(slugPreview(product, QStringLiteral("en"), QString()),
              QStringLiteral("https://shop.example/en/product/blue-shirt-42"));
    EXPECT_EQ(slugPreview(product, QStringLiteral("ar"), QStringLiteral("  ")),
              QStringLiteral("https://shop.example/product/42")); // no Arabic name, nothing typed
    product.entityType = 2;
    EXPECT_EQ(slugPreview(product, QStringLiteral("en"), QStringLiteral("Summer!")),
              QStringLiteral("https://shop.example/en/category/summer-42"));
    company.fullDomain = std::nullopt;
    company.trailingDomain = QStringLiteral("rose");
    session::signedIn().currentCompany = company;
    EXPECT_TRUE(storeOrigin().startsWith(QStringLiteral("https://rose.")));
    session::signedIn().currentCompany = std::nullopt;
    EXPECT_EQ(storeOrigin(), QString());
    SessionFacts::reset();
}

} // namespace
} // namespace velmora::seo
