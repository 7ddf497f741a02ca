#include "ui/text_area.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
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

TEST_F(TextAreaTest, AsManyLinesAsTheBoxIsForShowWholeWithoutAScrollBar) {
    auto* column = new QVBoxLayout(window.get());
    auto* two = new TextArea({.label = QStringLiteral("When should it be used?"), .lines = 2});
    auto* three = new TextArea({.label = QStringLiteral("Guidance"), .lines = 3});
    column->addWidget(two);
    column->addWidget(three);
    column->addStretch();
    const auto laidOutLines = [](const QPlainTextEdit* input) {
        int n = 0;
        for (QTextBlock block = input->document()->firstBlock(); block.isValid(); block = block.next())
            n += block.layout()->lineCount();
        return n;
    };
    const QString texts[] = {QStringLiteral("When the customer asks whether something is in stock."),
                             QStringLiteral("عندما يسأل العميل إن كان المنتج متوفرًا في المخزن اليوم.")};
    for (const QString& text : texts) {
        for (TextArea* field : {two, three}) {
            const int lines = field == two ? 2 : 3;
            bool filled = false;
            // Narrower windows wrap the sentence onto more lines, till more than the box holds.
            for (int width = 700; width >= 160; width -= 15) {
                resizeWindow(width);
                field->setText(text);
                QCoreApplication::processEvents();
                const int shown = laidOutLines(field->input());
                const QString at = QStringLiteral("%1 px, %2 of %3 lines").arg(width).arg(shown).arg(lines);
                EXPECT_FALSE(field->input()->horizontalScrollBar()->isVisible()) << at.toStdString();
                EXPECT_EQ(field->input()->verticalScrollBar()->isVisible(), shown > lines)
                    << at.toStdString();
                filled = filled || shown == lines;
            }
            EXPECT_TRUE(filled) << lines;
        }
    }
}

} // namespace
} // namespace velmora
