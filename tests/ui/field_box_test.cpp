#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {
namespace {

using FieldBoxTest = testing::UiFixture;

// A press on a field's box beside its input (its icon, its currency suffix) puts the keyboard in the
// input, also inside a scroll area, which would otherwise take the keyboard for itself.
TEST_F(FieldBoxTest, APressBesideTheInputPutsTheKeyboardInIt) {
    auto* scroll = new QScrollArea(window.get());
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* other = new CustomTextField({.label = QStringLiteral("Other")});
    auto* suffix = new QLabel(QStringLiteral("OMR"));
    auto* fee =
        new CustomTextField({.label = QStringLiteral("Fee"), .icon = solidIcon(0xF084), .suffix = suffix});
    column->addWidget(other);
    column->addWidget(fee);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->resize(400, 300);
    scroll->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* icon = fee->findChild<IconView*>();
    ASSERT_TRUE(icon);
    for (QWidget* pressed : {static_cast<QWidget*>(suffix), static_cast<QWidget*>(icon)}) {
        other->input()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return other->input()->hasFocus(); }));
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), fee->input()) << pressed->metaObject()->className();
    }
}

} // namespace
} // namespace velmora
