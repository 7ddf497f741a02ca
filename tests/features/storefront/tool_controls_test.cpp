#include "features/storefront/tool_controls.h"

#include "core/color.h"
#include "core/session_facts.h"
#include "l10n/s.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/color_picker.h"
#include "ui/wizard_dropdown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::storefront::NestedToolInputs;
using velmora::storefront::ToolControlContext;
using velmora::storefront::ToolControls;

namespace {

ThemingToolModel toolOf(qint64 type, const char* key, const char* options = nullptr) {
    ThemingToolModel tool;
    tool.typeID = type;
    tool.keyName = QString::fromUtf8(key);
    tool.nameEn = QString::fromUtf8(key);
    tool.nameAr = QString::fromUtf8(key);
    if (options) tool.options = QString::fromUtf8(options);
    return tool;
}

class ToolControlsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        context.window = host.get();
        context.onChanged = [this] { ++changes; };
        context.onRedraw = [this] { ++redraws; };
        context.nestedInputs = &nested;
    }
    void TearDown() override {
        host.reset();
        ScreenTest::TearDown();
    }

    // Draws the tool at `index` into the host and returns its controls.
    QList<QWidget*> draw(ThemingToolList& list, qsizetype index) {
        QList<QWidget*> controls = ToolControls::convertedParameter(context, list, index);
        for (QWidget* control : controls)
            control->setParent(host.get());
        host->show();
        return controls;
    }

    std::unique_ptr<QWidget> host;
    ToolControlContext context;
    NestedToolInputs nested;
    int changes = 0;
    int redraws = 0;
};

TEST_F(ToolControlsTest, UnknownAndRemovedToolsYieldOneEmptyBox) {
    ThemingToolList list({toolOf(9, "Nine"), toolOf(1, "Faq", "d_FaqEditor"), toolOf(1, "Hidden", "hidden")});
    for (qsizetype i = 0; i < list.tools.size(); ++i) {
        const auto controls = draw(list, i);
        ASSERT_EQ(controls.size(), 1) << i;
        EXPECT_EQ(controls[0]->size(), QSize(0, 0)) << i;
        EXPECT_EQ(controls[0]->maximumSize(), QSize(0, 0)) << i;
    }
}

TEST_F(ToolControlsTest, ToggleBoxFlipsOnAClickAnywhereAndReportsOnce) {
    ThemingToolList list({toolOf(1, "Sticky")});
    const auto controls = draw(list, 0);
    auto* box = controls[0]->findChild<QWidget*>(QStringLiteral("toolBox"));
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(list.tools[0].toggleDefaultValue, true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(redraws, 1);
    // The check box shows the value but does not take clicks of its own.
    EXPECT_TRUE(box->findChild<QCheckBox*>()->testAttribute(Qt::WA_TransparentForMouseEvents));

    context.readOnly = true;
    const auto locked = draw(list, 0);
    QTest::mouseClick(locked[0]->findChild<QWidget*>(QStringLiteral("toolBox")), Qt::LeftButton, {},
                      QPoint(2, 2));
    EXPECT_EQ(list.tools[0].toggleDefaultValue, true);
    EXPECT_EQ(changes, 1);
}

TEST_F(ToolControlsTest, WholeNumberTakesAMinusOnlyWhereItsOptionsAllowIt) {
    struct Case {
        const char* options;
        bool combined;
        const char* expected;
    };
    const Case cases[] = {
        {"negative", false, "-12"},
        {"negative ", false, "-12"}, // blanks around the options are ignored
        {nullptr, false, "12"},
        {"c_1_1 negative", true, "-12"},
    };
    for (const Case& c : cases) {
        ThemingToolList list({toolOf(2, "Offset", c.options)});
        if (c.combined) list = ThemingToolList({toolOf(2, "Offset", c.options), toolOf(1, "Other", "c_1_2")});
        const auto controls = draw(list, 0);
        auto* field = controls[0]->findChild<QLineEdit*>(QStringLiteral("toolNumber"));
        ASSERT_TRUE(field) << c.options;
        QTest::keyClicks(field, QStringLiteral("-12"));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << (c.options ? c.options : "none");
        EXPECT_EQ(list.tools[0].numberDefaultValue, QString::fromUtf8(c.expected).toLongLong())
            << (c.options ? c.options : "none");
    }
    // An emptied field leaves the value unset.
    ThemingToolList list({toolOf(2, "Count")});
    list.tools[0].numberDefaultValue = 7;
    list.inputs[0].fill(list.tools[0]);
    auto* field = draw(list, 0)[0]->findChild<QLineEdit*>(QStringLiteral("toolNumber"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(list.tools[0].numberDefaultValue, std::nullopt);
}

// The drop-down tool is the kit's compact box, its choice shown in full; a row clicked in its list writes
// the choice, and the redraw it asks for, which deletes the controls and the open list, comes after the
// list's own click has finished.
TEST_F(ToolControlsTest, DropDownChoiceIsWrittenAndItsRedrawDeletesTheOpenListSafely) {
    ThemingToolModel layout = toolOf(4, "Layout");
    layout.dropDownValues = QList<DropDownThemingToolModel>{
        {.value = QStringLiteral("grid"), .nameEn = QStringLiteral("Grid"), .nameAr = QStringLiteral("شبكة")},
        {.value = QStringLiteral("two"),
         .nameEn = QStringLiteral("Two columns side by side"),
         .nameAr = QStringLiteral("عمودان")}};
    layout.dropDownDefaultValue = layout.dropDownValues->at(0);
    ThemingToolList list({layout});
    QList<QWidget*> controls;
    context.onRedraw = [&] {
        ++redraws;
        qDeleteAll(controls);
        controls.clear();
    };
    controls = draw(list, 0);
    auto* box = controls[0]->findChild<WizardDropdown*>(QStringLiteral("toolDropDown"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->shownText(), "Grid");
    EXPECT_LE(box->height(), storefront::toolMeasures(true).boxHeight);
    box->setSelectedIndex(1); // the longest choice reads whole in the box's fixed width
    for (auto* label : box->findChildren<QLabel*>())
        if (label->text() == box->shownText()) EXPECT_GE(label->width(), label->sizeHint().width());
    box->setSelectedIndex(0);

    box->openMenu();
    ASSERT_TRUE(box->menuList());
    QListWidget* rows = box->menuList();
    const QRect second = rows->visualItemRect(rows->item(1));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_TRUE(waitFor([&] { return redraws == 1; }));
    EXPECT_TRUE(controls.isEmpty());
    ASSERT_TRUE(list.tools[0].dropDownDefaultValue);
    EXPECT_EQ(list.tools[0].dropDownDefaultValue->value, "two");
    EXPECT_EQ(changes, 1);
}

TEST_F(ToolControlsTest, LinkFieldGrowsWithItsTextUpTo600) {
    ThemingToolList list({toolOf(6, "Link")});
    auto* field = draw(list, 0)[0]->findChild<QPlainTextEdit*>(QStringLiteral("toolUrl"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->width(), 40);
    QTest::keyClicks(field, QStringLiteral("https://shop"));
    EXPECT_GT(field->width(), 40);
    EXPECT_EQ(list.tools[0].urlValue, QStringLiteral("https://shop"));
    QTest::keyClicks(field, QString(200, u'w'));
    EXPECT_EQ(field->width(), 600);
}

TEST_F(ToolControlsTest, BilingualFieldsFollowTheStoreLanguagesAndTheLimit) {
    SessionFacts::setStoreLanguages(QStringLiteral("en"), QStringLiteral("ar"));
    ThemingToolList list({toolOf(8, "Title", "max_5"), toolOf(8, "Body")});
    auto fields = draw(list, 0)[0]->findChildren<QLineEdit*>(QStringLiteral("toolText"));
    ASSERT_EQ(fields.size(), 2);
    QTest::keyClicks(fields[0], QStringLiteral("abcdefgh"));
    EXPECT_EQ(list.tools[0].textValueEn, QStringLiteral("abcde"));
    EXPECT_EQ(fields[1]->maxLength(), 5);
    EXPECT_EQ(draw(list, 1)[0]->findChild<QLineEdit*>(QStringLiteral("toolText"))->maxLength(), 50);
    // Drawn again (a redraw, a page opened on saved texts), a text longer than its field shows its start.
    const QString longer = QStringLiteral("Free delivery on every order over 20 OMR");
    QTest::keyClicks(draw(list, 1)[0]->findChild<QLineEdit*>(QStringLiteral("toolText")), longer);
    const QLineEdit* body = draw(list, 1)[0]->findChild<QLineEdit*>(QStringLiteral("toolText"));
    EXPECT_EQ(body->text(), longer);
    EXPECT_EQ(body->cursorPosition(), 0);

    S::load("ar");
    SessionFacts::setStoreLanguages(QStringLiteral("ar"), std::nullopt);
    host->resize(460, 700); // narrow: the column form
    const auto arabicOnly = draw(list, 0);
    fields = arabicOnly[0]->findChildren<QLineEdit*>(QStringLiteral("toolText"));
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0]->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(arabicOnly[0]->findChild<QLabel*>(QStringLiteral("toolTextLabel"))->text(),
              QStringLiteral("عربي"));
    S::load("en");
}

// A confirmed colour is written into the tool and shown on its swatch at once: colour tools draw no list
// again after a choice, so the swatch must not wait for the next drawing.
TEST_F(ToolControlsTest, ConfirmedColourIsWrittenAndShownOnTheSwatchWithoutADrawing) {
    ThemingToolList list({toolOf(3, "Main")});
    list.tools[0].colorDefaultValue = QStringLiteral("#8b2e5b");
    const auto controls = draw(list, 0);
    auto* swatch = controls[0]->findChild<CustomColorPicker*>();
    ASSERT_TRUE(swatch);
    ASSERT_TRUE(waitFor([&] { return changes == 1; })); // the starting colour's report
    AlertDialog* dialog = swatch->openDialog();
    ASSERT_TRUE(dialog);
    QLineEdit* hex = dialog->findChild<ColorPanel*>()->hexField();
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("#2244aa"));
    dialog->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
    EXPECT_EQ(HexColor::fromHexNullable(list.tools[0].colorDefaultValue.value_or(QString())),
              std::optional<Argb>(0xFF2244AA));
    EXPECT_EQ(swatch->shownColor(), QColor(0x22, 0x44, 0xaa));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(redraws, 0);
}

TEST_F(ToolControlsTest, CombinedRowShowsEachFurtherMemberWithItsNameAsTooltip) {
    ThemingToolList list(
        {toolOf(2, "Width", "c_4_1"), toolOf(3, "Colour", "c_4_3"), toolOf(1, "Bold", "c_4_2")});
    list.tools[1].colorDefaultValue = QStringLiteral("not a colour");
    const auto row = draw(list, 0);
    ASSERT_EQ(row.size(), 1);
    auto* number = row[0]->findChild<QLineEdit*>(QStringLiteral("toolNumber"));
    auto* check = row[0]->findChild<QCheckBox*>(QStringLiteral("toolCheck"));
    auto* swatch = row[0]->findChild<CustomColorPicker*>();
    ASSERT_TRUE(number && check && swatch);
    EXPECT_TRUE(number->toolTip().isEmpty());
    EXPECT_EQ(check->toolTip(), QStringLiteral("Bold"));
    EXPECT_EQ(swatch->toolTip(), QStringLiteral("Colour"));
    // The swatch of unreadable text starts transparent.
    EXPECT_EQ(swatch->shownColor().alpha(), 0);
    // The other members draw nothing by themselves.
    EXPECT_EQ(draw(list, 1)[0]->maximumSize(), QSize(0, 0));
    EXPECT_EQ(draw(list, 2)[0]->maximumSize(), QSize(0, 0));
    // In the row the check box takes the click itself.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(list.tools[2].toggleDefaultValue, true);
}

TEST_F(ToolControlsTest, ReferenceStylesNestAndAChainBackToAnOpenStyleIsCut) {
    // Style 5 of "Cards" holds a number and a reference back to "Cards" style 5.
    ThemingToolModel reference = toolOf(7, "Card");
    reference.tableNameDefaultValue = QStringLiteral("Cards");
    reference.tableDefaultStyleID = 5;
    ThemingEntity style;
    style.styleID = 5;
    style.tableName = QStringLiteral("Cards");
    style.styleName = QStringLiteral("Tile");
    style.instructionParameters =
        QString::fromStdString(Json::array({toolOf(2, "Gap").toJson(), reference.toJson()}).dump());
    context.styles = {style};

    ThemingToolList list({reference});
    const auto controls = draw(list, 0);
    // The chooser, the nested number, the nested reference's chooser; that one does not open style 5 again.
    ASSERT_EQ(controls.size(), 3);
    EXPECT_TRUE(controls[1]->findChild<QLineEdit*>(QStringLiteral("toolNumber")));
    QTest::keyClicks(controls[1]->findChild<QLineEdit*>(QStringLiteral("toolNumber")), QStringLiteral("8"));
    EXPECT_EQ(list.tools[0].tableValues->customParametersUnconverted->at(0).numberDefaultValue, 8);
    EXPECT_EQ(changes, 1);

    // A table without offered styles: the placeholder and no nested controls.
    context.styles.clear();
    ThemingToolList empty({reference});
    EXPECT_EQ(draw(empty, 0).size(), 1);
}

} // namespace
