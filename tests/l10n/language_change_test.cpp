// A screen that keeps texts reads them again when the language changes, without a restart, and what
// was typed stays.
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/message_lookup.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace velmora;

namespace {

class CouponBox : public QWidget {
public:
    CouponBox() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(title);
        layout->addWidget(code);
        retranslate();
        l10n::onLanguageChanged(this, [this] { retranslate(); });
    }
    void retranslate() {
        title->setText(S::current().ORDER_DETAILS_couponCode());
        code->setPlaceholderText(S::current().cancel());
    }
    QLabel* title = new QLabel;
    QLineEdit* code = new QLineEdit;
};

class LanguageChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        l10n::MessageLookup::instance().resetForTests();
        S::load("en");
    }
    void TearDown() override { l10n::MessageLookup::instance().resetForTests(); }
};

} // namespace

TEST_F(LanguageChangeTest, ShownLabelsFollowTheLanguageAndTypedTextStays) {
    CouponBox box;
    box.show();
    box.code->setText("SUMMER10");
    EXPECT_EQ(box.title->text(), "Coupon Code ");

    S::load("ar");
    EXPECT_EQ(box.title->text(), QString::fromUtf8("رمز الكوبون "));
    EXPECT_EQ(box.code->placeholderText(), QString::fromUtf8("إلغاء"));
    EXPECT_EQ(box.code->text(), "SUMMER10");

    S::load("en");
    EXPECT_EQ(box.title->text(), "Coupon Code ");
}

TEST_F(LanguageChangeTest, FiresOnceAfterTheCatalogChangedAndNotForTheSameLanguage) {
    QStringList seen;
    QObject context;
    l10n::onLanguageChanged(&context,
                            [&seen] { seen << S::current().cancel() + "/" + l10n::currentLocaleName(); });
    S::load("en");
    EXPECT_TRUE(seen.isEmpty());
    S::load("ar");
    S::load("ar");
    EXPECT_EQ(seen, QStringList({QString::fromUtf8("إلغاء/ar")}));
    {
        // A screen that is gone is not called.
        QObject closed;
        l10n::onLanguageChanged(&closed, [] { FAIL() << "called after its screen closed"; });
    }
    S::load("en");
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(LanguageChangeTest, InlinePairsFollowTheInterfaceLanguage) {
    constexpr l10n::InlineText tags{.en = "Conversation tags", .ar = "وسوم المحادثات"};
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {{"en", "Conversation tags"},
                 {"ar", "وسوم المحادثات"},
                 {"ar_SA", "وسوم المحادثات"},
                 {"en_GB", "Conversation tags"},
                 {"fr", "Conversation tags"}};
    for (const auto& c : cases) {
        S::load(c.locale);
        EXPECT_EQ(tags.text(), QString::fromUtf8(c.shown)) << c.locale;
    }
}
