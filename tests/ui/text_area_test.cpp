#include "ui/text_area.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora {
namespace {

using TextAreaTest = testing::UiFixture;

TEST_F(TextAreaTest, TabLeavesTheBoxAndTheLinesSetItsHeight) {
    auto* column = new QVBoxLayout(window.get());
    auto* rule = new TextArea(
        {.label = QStringLiteral("Rule"), .help = QStringLiteral("One instruction."), .lines = 4});
    auto* shortOne = new TextArea({.label = QStringLiteral("Note"), .lines = 2});
    auto* after = new QLineEdit;
    column->addWidget(rule);
    column->addWidget(shortOne);
    column->addWidget(after);
    QCoreApplication::processEvents();
    EXPECT_GT(rule->input()->height(), shortOne->input()->height());
    ASSERT_TRUE(rule->help());
    EXPECT_FALSE(shortOne->help());

    rule->input()->setFocus();
    QTest::keyClicks(rule->input(), QStringLiteral("Be brief."));
    QTest::keyClick(rule->input(), Qt::Key_Tab);
    EXPECT_EQ(rule->text(), "Be brief.");
    EXPECT_EQ(QApplication::focusWidget(), shortOne->input());
    QTest::keyClick(shortOne->input(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // A language change gives new texts and keeps what was typed.
    rule->setTexts(QStringLiteral("القاعدة"), QStringLiteral("مثال"), QStringLiteral("تعليمة واحدة."));
    EXPECT_EQ(rule->help()->text(), "تعليمة واحدة.");
    EXPECT_EQ(rule->input()->placeholderText(), "مثال");
    EXPECT_EQ(rule->text(), "Be brief.");
}

} // namespace
} // namespace velmora
