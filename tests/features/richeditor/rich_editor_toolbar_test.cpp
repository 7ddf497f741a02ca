// The toolbar against a controller whose page the test speaks for: what each control sends, what its
// menus offer, the dialogs' answers, and the pane's HTML with its time-out.
#include "core/clock.h"
#include "core/json.h"
#include "features/richeditor/html_editor_pane.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/rich_editor_toolbar.h"
#include "l10n/s.h"
#include "platform/editor_surface.h"
#include "support/waits.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/overlay_host.h"
#include "ui/toast_log.h"
#include "ui/typed_direction.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace velmora::richeditor {
namespace {

using test::kWaitBoundMs;

// The task's value once it has finished (a task may finish before a nested loop would start).
QString valueOf(QCoro::Task<QString> task) {
    std::optional<QString> value;
    QObject context;
    QCoro::connect(std::move(task), &context, [&](QString v) { value = std::move(v); });
    (void)QTest::qWaitFor([&] { return value.has_value(); }, kWaitBoundMs);
    return value.value_or(QStringLiteral("<no value>"));
}

class RichEditorToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        window.resize(900, 600);
        controller = new RichEditorController(QStringLiteral("<p>A</p>"), false, &window);
        controller->setSender([this](const QString& text) { sent.push_back(parseJson(text.toUtf8())); });
        toolbar = new RichEditorToolbar(controller, &window);
        toolbar->setGeometry(0, 0, 900, 100);
        window.show();
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = widget->findChild<AlertDialog*>()) dialog->closeDialog();
        test::settleEvents();
    }

    void ready(const char* state = "{}") {
        controller->onMessage(QStringLiteral(R"({"type":"ready"})"));
        controller->onMessage(QStringLiteral(R"({"type":"state","state":%1})").arg(QString::fromUtf8(state)));
        sent.clear();
    }
    void click(const char* name) {
        QAbstractButton* control = toolbar->control(QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        control->click();
    }
    // The last exec sent, or null.
    [[nodiscard]] Json lastExec() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if ((*it)["cmd"] == "exec") return *it;
        return Json();
    }
    [[nodiscard]] bool waitForExec() const {
        return QTest::qWaitFor([this] { return !lastExec().is_null(); }, kWaitBoundMs);
    }
    // The open menu of the face, once it shows.
    QMenu* openedMenu(const char* name) {
        click(name);
        QMenu* menu = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                menu = toolbar->control(QString::fromLatin1(name))->findChild<QMenu*>();
                return menu && menu->isVisible();
            },
            kWaitBoundMs);
        return menu;
    }
    static QList<QPair<QString, QString>> itemsOf(QMenu* menu) {
        QList<QPair<QString, QString>> items;
        for (QAction* action : menu->actions())
            items.append({action->data().toString(), action->text()});
        return items;
    }
    static void choose(QMenu* menu, const QString& value) {
        for (QAction* action : menu->actions())
            if (action->data().toString() == value) return action->trigger();
        FAIL() << "no item " << value.toStdString();
    }
    AlertDialog* openedDialog() {
        AlertDialog* dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                dialog = window.findChild<AlertDialog*>();
                return dialog != nullptr;
            },
            kWaitBoundMs);
        return dialog;
    }

    QWidget window;
    RichEditorController* controller = nullptr;
    RichEditorToolbar* toolbar = nullptr;
    std::vector<Json> sent;
};

TEST_F(RichEditorToolbarTest, EveryControlWaitsForTheReadyPageAndUndoFollowsTheHistory) {
    ASSERT_EQ(toolbar->controls().size(), 31);
    int gaps = 0;
    for (QWidget* control : toolbar->controls()) {
        if (control->objectName() == u"gap") {
            ++gaps;
            continue;
        }
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_EQ(gaps, 6);
    EXPECT_EQ(toolbar->layoutDirection(), Qt::LeftToRight);
    ready(R"({"canUndo":false,"canRedo":true})");
    EXPECT_FALSE(toolbar->control(QStringLiteral("undo"))->isEnabled());
    EXPECT_TRUE(toolbar->control(QStringLiteral("redo"))->isEnabled());
    EXPECT_TRUE(toolbar->control(QStringLiteral("bold"))->isEnabled());
    controller->onMessage(QStringLiteral(R"({"type":"state","state":{"canUndo":true,"bold":true}})"));
    EXPECT_TRUE(toolbar->control(QStringLiteral("undo"))->isEnabled());
    EXPECT_TRUE(toolbar->control(QStringLiteral("bold"))->property("active").toBool());
}

// A button, the formatting at the caret, and the command it sends.
struct ButtonCase {
    const char* control;
    const char* state;
    const char* exec;
    const char* args;
};

class ToolbarButtonTest : public RichEditorToolbarTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ToolbarButtonTest, SendsItsCommand) {
    const ButtonCase& c = GetParam();
    ready(c.state);
    click(c.control);
    ASSERT_TRUE(waitForExec());
    EXPECT_EQ(lastExec()["name"], c.exec);
    EXPECT_EQ(lastExec()["args"], Json::parse(c.args));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolbarButtonTest,
    ::testing::Values(ButtonCase{"undo", R"({"canUndo":true})", "undo", "[]"},
                      ButtonCase{"bold", "{}", "toggleBold", "[]"},
                      ButtonCase{"strike", R"({"strike":true})", "toggleStrike", "[]"},
                      ButtonCase{"numberedList", "{}", "toggleOrderedList", "[]"},
                      ButtonCase{"alignCenter", R"({"align":"center"})", "unsetTextAlign", "[]"},
                      ButtonCase{"alignLeft", R"({"align":"center"})", "setTextAlign", R"(["left"])"},
                      ButtonCase{"rtl", R"({"dir":"rtl"})", "setTextDirection", R"(["rtl"])"},
                      ButtonCase{"ltr", "{}", "setTextDirection", R"(["ltr"])"},
                      ButtonCase{"horizontalRule", "{}", "setHorizontalRule", "[]"},
                      ButtonCase{"clearFormatting", "{}", "clearFormatting", "[]"}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) {
        return std::string(info.param.control) + "_" + std::to_string(info.index);
    });

TEST_F(RichEditorToolbarTest, MenusShowTheCaretsFormattingAndSendTheirChoice) {
    ready(R"({"heading":2,"fontSize":"18px"})");
    EXPECT_EQ(toolbar->control(QStringLiteral("paragraphStyle"))->text(), QStringLiteral("Heading 2"));
    EXPECT_EQ(toolbar->control(QStringLiteral("fontSize"))->text(), QStringLiteral("18px"));
    EXPECT_TRUE(toolbar->control(QStringLiteral("lineHeight"))->text().isEmpty());
    controller->onMessage(QStringLiteral(R"({"type":"state","state":{}})"));
    EXPECT_EQ(toolbar->control(QStringLiteral("paragraphStyle"))->text(), QStringLiteral("Normal text"));
    EXPECT_EQ(toolbar->control(QStringLiteral("fontSize"))->text(), QStringLiteral("Font size"));

    struct Choice {
        const char* menu;
        const char* value;
        const char* exec;
        const char* args;
    };
    for (const Choice& c :
         {Choice{"fontSize", "", "unsetFontSize", "[]"},
          Choice{"fontSize", "24px", "setFontSize", R"(["24px"])"},
          Choice{"lineHeight", "", "unsetLineHeight", "[]"},
          Choice{"lineHeight", "1.5", "setLineHeight", R"(["1.5"])"},
          Choice{"paragraphStyle", "0", "setParagraph", "[]"},
          Choice{"paragraphStyle", "3", "setHeading", R"([{"level":3}])"},
          Choice{"table", "insertTable", "insertTable", R"([{"rows":3,"cols":3,"withHeaderRow":true}])"}}) {
        sent.clear();
        QMenu* menu = openedMenu(c.menu);
        ASSERT_TRUE(menu) << c.menu;
        EXPECT_TRUE(controller->popupOpen());
        choose(menu, QString::fromLatin1(c.value));
        ASSERT_TRUE(waitForExec()) << c.menu << " " << c.value;
        EXPECT_FALSE(controller->popupOpen());
        EXPECT_EQ(lastExec()["name"], c.exec);
        EXPECT_EQ(lastExec()["args"], Json::parse(c.args));
    }

    // Outside a table only the insertion; inside, the ten operations and no insertion.
    EXPECT_EQ(toolbar->tableItems().size(), 1);
    controller->onMessage(QStringLiteral(R"({"type":"state","state":{"table":true}})"));
    const auto inside = toolbar->tableItems();
    ASSERT_EQ(inside.size(), 10);
    EXPECT_EQ(inside.first().first, QStringLiteral("addRowBefore"));
    EXPECT_EQ(inside.last().first, QStringLiteral("deleteTable"));

    // A menu dismissed sends nothing and closes the popup.
    sent.clear();
    QMenu* menu = openedMenu("fontSize");
    ASSERT_TRUE(menu);
    EXPECT_EQ(itemsOf(menu).first(), (QPair<QString, QString>{QString(), QStringLiteral("Default")}));
    menu->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->popupOpen(); }, kWaitBoundMs));
    EXPECT_TRUE(lastExec().is_null());
}

TEST_F(RichEditorToolbarTest, ThePaletteSendsTheSwatchTheDefaultOrNothing) {
    EXPECT_EQ(RichEditorToolbar::hex(QColor(255, 255, 255)), QStringLiteral("#ffffff"));
    EXPECT_EQ(RichEditorToolbar::hex(QColor(1, 2, 10)), QStringLiteral("#01020a"));
    ASSERT_EQ(RichEditorToolbar::paletteColors().size(), 16);
    ready();
    struct Pick {
        const char* control;
        const char* button; // a swatch or the dialog's buttons
        const char* exec;   // none: nothing is sent
        const char* args;
    };
    for (const Pick& p : {Pick{"textColor", "swatch#ffffff", "setColor", R"(["#ffffff"])"},
                          Pick{"highlight", "richColorDefault", "unsetBackgroundColor", "[]"},
                          Pick{"textColor", "richColorCancel", nullptr, nullptr}}) {
        sent.clear();
        click(p.control);
        AlertDialog* dialog = openedDialog();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(controller->popupOpen());
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(p.button));
        ASSERT_TRUE(button) << p.button;
        button->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->popupOpen(); }, kWaitBoundMs));
        if (!p.exec) {
            EXPECT_TRUE(lastExec().is_null());
            continue;
        }
        ASSERT_TRUE(waitForExec());
        EXPECT_EQ(lastExec()["name"], p.exec);
        EXPECT_EQ(lastExec()["args"], Json::parse(p.args));
    }
}

TEST_F(RichEditorToolbarTest, TheAddressPromptsSendWhatWasTypedAndAnEmptyImageNothing) {
    ready(R"({"link":"https://old.example"})");
    // The link dialog offers removal when there is a link; Apply passes the address on as typed.
    click("link");
    AlertDialog* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("richPromptField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("https://old.example"));
    EXPECT_EQ(field->layoutDirection(), Qt::LeftToRight);
    field->setText(QStringLiteral("  https://new.example/a  "));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitForExec());
    EXPECT_EQ(lastExec()["args"], Json::parse(R"(["https://new.example/a"])"));
    sent.clear();
    click("link");
    dialog = openedDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("richPromptRemove")));
    dialog->findChild<QPushButton*>(QStringLiteral("richPromptRemove"))->click();
    ASSERT_TRUE(waitForExec());
    EXPECT_EQ(lastExec(), Json::parse(R"({"cmd":"exec","name":"setLink","args":[""]})"));

    // The image dialog: no removal, and Apply on an empty field sends nothing.
    sent.clear();
    click("image");
    dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("richPromptRemove")));
    dialog->findChild<QPushButton*>(QStringLiteral("richPromptApply"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->popupOpen(); }, kWaitBoundMs));
    EXPECT_TRUE(lastExec().is_null());
    click("image");
    dialog = openedDialog();
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("richPromptField"))
        ->setText(QStringLiteral(" https://cdn.example/a.png "));
    dialog->findChild<QPushButton*>(QStringLiteral("richPromptApply"))->click();
    ASSERT_TRUE(waitForExec());
    EXPECT_EQ(lastExec()["args"], Json::parse(R"([{"src":"https://cdn.example/a.png"}])"));
}

// An address typed into a prompt: passed on when the page takes it; otherwise the prompt stays open with
// it, saying why, and nothing is sent.
struct AddressCase {
    const char* name;
    const char* control; // "link" or "image"
    const char* typed;
    const char* sent; // the command's argument, or none: refused
};

class ToolbarAddressTest : public RichEditorToolbarTest, public ::testing::WithParamInterface<AddressCase> {
protected:
    void SetUp() override {
        RichEditorToolbarTest::SetUp();
        OverlayHost::setWindow(&window); // where the reason's toast shows
    }
    void TearDown() override {
        RichEditorToolbarTest::TearDown();
        OverlayHost::setWindow(nullptr);
    }
    ScopedToastLog toasts;
};

TEST_P(ToolbarAddressTest, IsSentOrRefusedWithTheReason) {
    const AddressCase& c = GetParam();
    ready();
    click(c.control);
    AlertDialog* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("richPromptField"));
    ASSERT_TRUE(field);
    field->setText(QString::fromUtf8(c.typed));
    dialog->findChild<QPushButton*>(QStringLiteral("richPromptApply"))->click();
    if (c.sent) {
        ASSERT_TRUE(waitForExec());
        EXPECT_EQ(lastExec()["args"], Json::parse(c.sent));
        EXPECT_TRUE(ScopedToastLog::messages().isEmpty())
            << ScopedToastLog::messages().join(u'|').toStdString();
        return;
    }
    const QString why = QString::fromLatin1(c.control) == u"link" ? S::current().RICHEDITOR_linkRefused()
                                                                  : S::current().RICHEDITOR_imageRefused();
    EXPECT_EQ(ScopedToastLog::messages(), QStringList{why});
    EXPECT_EQ(window.findChild<AlertDialog*>(), dialog);
    EXPECT_TRUE(controller->popupOpen());
    EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
    EXPECT_TRUE(lastExec().is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ToolbarAddressTest,
    ::testing::Values(AddressCase{"scriptLink", "link", " javascript:alert(1)", nullptr},
                      AddressCase{"scriptLinkWithABlankInside", "link", "java script:alert(1)", nullptr},
                      AddressCase{"dataPageLink", "link", "data:text/html,<b>x</b>", nullptr},
                      AddressCase{"phoneLink", "link", "tel:+966500000000", R"(["tel:+966500000000"])"},
                      AddressCase{"relativeLink", "link", "/pages/about", R"(["/pages/about"])"},
                      AddressCase{"dataPicture", "image", "data:image/png;base64,iVBORw0KGgo=",
                                  R"([{"src":"data:image/png;base64,iVBORw0KGgo="}])"},
                      AddressCase{"dataDrawing", "image", "data:image/svg+xml;base64,PHN2Zz4=", nullptr},
                      AddressCase{"dataPictureAsLink", "link", "data:image/png;base64,iVBORw0KGgo=", nullptr},
                      AddressCase{"scriptPicture", "image", "javascript:x", nullptr},
                      AddressCase{"relativePicture", "image", "/media/a.png", R"([{"src":"/media/a.png"}])"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

// Each dialog's main action stands out: "Apply" is filled in the dashboard's colour, "Cancel" is not; the
// image prompt has its own icon, not the link's.
TEST_F(RichEditorToolbarTest, ApplyIsFilledAndThePromptsCarryTheirOwnIcons) {
    ready();
    const QColor primary = AppTheme::palette().color1;
    const auto ground = [](QAbstractButton* button) {
        const QImage shot = button->grab().toImage();
        return shot.pixelColor(shot.width() / 2, int(3 * shot.devicePixelRatio()));
    };
    std::vector<IconGlyph> icons;
    for (const char* control : {"link", "image", "htmlCode"}) {
        click(control);
        if (QString::fromLatin1(control) == u"htmlCode") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !sent.empty() && sent.back()["cmd"] == "getHtml"; },
                                        kWaitBoundMs));
            controller->onMessage(QStringLiteral(R"({"type":"html","id":%1,"html":"<p>A</p>"})")
                                      .arg(sent.back()["id"].get<int>()));
        }
        AlertDialog* dialog = openedDialog();
        ASSERT_TRUE(dialog) << control;
        test::settleEvents();
        const bool code = QString::fromLatin1(control) == u"htmlCode";
        auto* apply = dialog->findChild<QPushButton*>(code ? QStringLiteral("richCodeApply")
                                                           : QStringLiteral("richPromptApply"));
        auto* cancel = dialog->findChild<QPushButton*>(code ? QStringLiteral("richCodeCancel")
                                                            : QStringLiteral("richPromptCancel"));
        ASSERT_TRUE(apply && cancel) << control;
        EXPECT_EQ(ground(apply).rgb(), primary.rgb()) << control;
        EXPECT_NE(ground(cancel).rgb(), primary.rgb()) << control;
        // The header's icon, beside the title.
        if (auto* title = dialog->findChild<QWidget*>(QStringLiteral("dialogTitle")))
            if (auto* icon = title->parentWidget()->findChild<IconView*>()) icons.push_back(icon->glyph());
        cancel->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->popupOpen(); }, kWaitBoundMs));
    }
    ASSERT_EQ(icons.size(), 3U);
    EXPECT_NE(icons[0], icons[1]); // link, image
}

TEST_F(RichEditorToolbarTest, TheHtmlCodeDialogShowsThePagesHtmlAndAppliesItUnchanged) {
    ready();
    click("htmlCode");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sent.empty() && sent.back()["cmd"] == "getHtml"; }, kWaitBoundMs));
    controller->onMessage(
        QStringLiteral(R"({"type":"html","id":%1,"html":"<p>Page</p>"})").arg(sent.back()["id"].get<int>()));
    AlertDialog* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("richHtmlCode"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->toPlainText(), QStringLiteral("<p>Page</p>"));
    sent.clear();
    // Tab leaves the code for the buttons, as in the other text areas, and Apply is one of them.
    auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("richCodeApply"));
    code->setFocus();
    for (int presses = 0; presses < 4 && QApplication::focusWidget() != apply; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(code->toPlainText(), QStringLiteral("<p>Page</p>"));
    ASSERT_EQ(QApplication::focusWidget(), apply);
    QTest::keyClick(apply, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent.empty(); }, kWaitBoundMs));
    EXPECT_EQ(sent.back(), Json::parse(R"({"cmd":"setHtml","html":"<p>Page</p>"})"));
}

// The dialogs in a wide and a narrow window, either way round: every swatch whole and in reach, and the
// code written and laid out from the left, each line's end and the note inside the window.
struct DialogFitCase {
    const char* name;
    int width;
    int height;
    Qt::LayoutDirection direction;
};

class ToolbarDialogFitTest : public RichEditorToolbarTest,
                             public ::testing::WithParamInterface<DialogFitCase> {
protected:
    void SetUp() override {
        RichEditorToolbarTest::SetUp();
        before = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(GetParam().direction);
        followTypedDirection(); // as the dashboard's window has it
        window.resize(GetParam().width, GetParam().height);
        test::settleEvents();
        ready();
    }
    void TearDown() override {
        RichEditorToolbarTest::TearDown();
        QGuiApplication::setLayoutDirection(before);
    }
    // Drawn whole: inside the window and not cut by anything around it.
    void expectWhole(QWidget* widget) const {
        EXPECT_EQ(widget->visibleRegion().boundingRect(), widget->rect())
            << widget->objectName().toStdString();
        EXPECT_TRUE(window.rect().contains(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())))
            << widget->objectName().toStdString();
    }

    Qt::LayoutDirection before = Qt::LeftToRight;
};

TEST_P(ToolbarDialogFitTest, ThePaletteShowsAllItsSwatches) {
    click("textColor");
    AlertDialog* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    test::settleEvents();
    int swatches = 0;
    for (QAbstractButton* swatch : dialog->findChildren<QAbstractButton*>()) {
        if (!swatch->objectName().startsWith(u"swatch")) continue;
        ++swatches;
        ASSERT_TRUE(swatch->isVisible()) << swatch->objectName().toStdString();
        expectWhole(swatch);
    }
    EXPECT_EQ(swatches, 16);
}

TEST_P(ToolbarDialogFitTest, TheCodeReadsLeftToRightAndFitsTheWindow) {
    click("htmlCode");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sent.empty() && sent.back()["cmd"] == "getHtml"; }, kWaitBoundMs));
    const QString html =
        QStringLiteral("<h2>قصتنا</h2><p>دار عطور عائلية منذ ١٩٩٨ <a href=\"https://velmora.test/"
                       "stores\">متاجرنا</a> and a long English line that wraps somewhere</p>");
    Json reply = Json::object();
    reply["type"] = "html";
    reply["id"] = sent.back()["id"];
    reply["html"] = html;
    controller->onMessage(jsonText(reply));
    AlertDialog* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    test::settleEvents();
    auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("richHtmlCode"));
    ASSERT_TRUE(code);
    expectWhole(code);
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text() == S::current().RICHEDITOR_htmlCodeNote()) expectWhole(label);
    // Written left to right, every line (the last, short one too) from the field's left edge, and broken
    // inside the field.
    const QTextBlock block = code->document()->firstBlock();
    ASSERT_TRUE(block.layout());
    EXPECT_EQ(block.layout()->textOption().textDirection(), Qt::LeftToRight);
    EXPECT_GT(block.layout()->lineCount(), 1);
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QRectF line = block.layout()->lineAt(i).naturalTextRect();
        EXPECT_LT(line.left(), 8) << i;
        EXPECT_LE(line.right(), code->viewport()->width()) << i;
    }
}

TEST_P(ToolbarDialogFitTest, TheAddressFieldFitsTheWindow) {
    click("link");
    AlertDialog* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    test::settleEvents();
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("richPromptField"));
    ASSERT_TRUE(field);
    expectWhole(field);
}

INSTANTIATE_TEST_SUITE_P(Windows, ToolbarDialogFitTest,
                         ::testing::Values(DialogFitCase{"wideEnglish", 1400, 900, Qt::LeftToRight},
                                           DialogFitCase{"wideArabic", 1400, 900, Qt::RightToLeft},
                                           DialogFitCase{"narrowEnglish", 460, 800, Qt::LeftToRight},
                                           DialogFitCase{"narrowArabic", 460, 800, Qt::RightToLeft}),
                         [](const ::testing::TestParamInfo<DialogFitCase>& info) {
                             return std::string(info.param.name);
                         });

class HtmlEditorPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        platform::setEditorSurfaceFactory(platform::FakeEditorSurface::factory());
    }
    void TearDown() override { platform::setEditorSurfaceFactory({}); }
    static platform::FakeEditorSurface* pageOf(HtmlEditorPane& pane) {
        return dynamic_cast<platform::FakeEditorSurface*>(pane.editor()->surface());
    }
};

TEST_F(HtmlEditorPaneTest, AnUnansweredPaneGivesTheLastReportedHtmlAndAnUnreadyOneItsContent) {
    {
        HtmlEditorPane pane(QStringLiteral("<p>Start</p>"), false);
        EXPECT_EQ(valueOf(pane.getHtml()), QStringLiteral("<p>Start</p>")); // never ready
    }
    {
        HtmlEditorPane pane(QStringLiteral("<p><br></p>"), true);
        EXPECT_EQ(valueOf(pane.getHtml()), QString());
    }
    ScopedClockScale fast(0.01);
    HtmlEditorPane pane(QStringLiteral("<p>Start</p>"), false);
    platform::FakeEditorSurface* page = pageOf(pane);
    ASSERT_TRUE(page);
    page->pageSays(QStringLiteral(R"({"type":"loaded"})"));
    page->pageSays(QStringLiteral(R"({"type":"ready"})"));
    page->pageSays(QStringLiteral(R"({"type":"change","html":"<p>Oud</p>"})"));
    EXPECT_EQ(valueOf(pane.getHtml()), QStringLiteral("<p>Oud</p>"));
    EXPECT_TRUE(page->sent.last().contains(u"getHtml"));
    page->pageSays(QStringLiteral(R"({"type":"change","html":"<hr>"})"));
    EXPECT_EQ(valueOf(pane.getHtml()), QString()); // a rule alone is no content
}

} // namespace
} // namespace velmora::richeditor
