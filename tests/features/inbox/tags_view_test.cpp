#include "features/inbox/inbox_screens.h"
#include "features/inbox/whatsapp_tags_view.h"
#include "inbox_routes.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora::test {
namespace tags_view_test {

using namespace inbox;
using Routes = testbackend::InboxRoutes;
const QString kCreate = QString::fromLatin1(Routes::kCreateTagPath);
const QString kUpdate = QString::fromLatin1(Routes::kUpdateTagPath);

TEST(TagRules, EntriesChecksAndTheAiLine) {
    const TagEntries fresh = tagEntries(std::nullopt);
    EXPECT_EQ(fresh.color, QColor(0x25, 0xD3, 0x66));
    struct Case {
        const char* name;
        const char* description;
        bool autoApply;
        const char* refusal;
    };
    const Case refused[] = {{"   ", "", false, "Name is required"},
                            {"VIP", "  ", true, "Add a description so the AI knows when to apply this tag"}};
    for (const Case& c : refused) {
        TagEntries e = fresh;
        e.name = QString::fromLatin1(c.name);
        e.description = QString::fromLatin1(c.description);
        e.autoApply = c.autoApply;
        const auto checked = checkTag(e);
        ASSERT_FALSE(checked.ok()) << c.name;
        EXPECT_EQ(checked.error(), c.refusal);
    }
    TagEntries e = fresh;
    e.name = QStringLiteral("  Happy client ");
    e.mayRemove = true; // without auto-apply it cannot hold
    const auto sent = checkTag(e).request();
    EXPECT_EQ(sent.name, "Happy client");
    EXPECT_EQ(sent.color, "#25d366ff");
    EXPECT_FALSE(sent.aiCanRemove);

    // A six-digit colour without "#" is read and written back with it and the alpha.
    InboxTagEntity stored;
    stored.name = QStringLiteral("Wholesale");
    stored.color = QStringLiteral("26A69A");
    EXPECT_EQ(checkTag(tagEntries(stored))->color, "#26a69aff");
    stored.color = QStringLiteral("teal");
    EXPECT_EQ(tagEntries(stored).color, QColor(0x60, 0x7D, 0x8B)); // blue-grey

    EXPECT_EQ(tagAiLine(stored), "");
    stored.aiAutoApply = true;
    EXPECT_EQ(tagAiLine(stored), "AI applies");
    stored.aiCanRemove = true;
    EXPECT_EQ(tagAiLine(stored), "AI applies & removes");
}

class TagsViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        inbox::registerInboxScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    WhatsappTagsView* openTags() {
        auto* view = open<WhatsappTagsView>(QStringLiteral("/whatsapp/tags"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(waitFor([&] { return view->loaded(); }));
        }
        return view;
    }
    [[nodiscard]] AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    void press(const char* name) {
        ASSERT_TRUE(
            waitFor([&] { return dialog() && dialog()->findChild<QPushButton*>(QLatin1String(name)); }));
        dialog()->findChild<QPushButton*>(QLatin1String(name))->click();
    }

    Routes routes{backend};
};

TEST_F(TagsViewTest, ANewTagIsSavedWithTheGreenAndNoAiSignals) {
    auto* view = openTags();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tags().size(), 4);
    EXPECT_FALSE(view->frame()->backArrow() && view->frame()->backArrow()->isVisibleTo(view));
    view->showEditor(std::nullopt);
    ASSERT_TRUE(dialog());
    press("saveTag");
    EXPECT_EQ(toastText(), "Name is required");
    EXPECT_TRUE(dialog());
    dialog()
        ->findChild<CustomTextField*>(QStringLiteral("tagNameField"))
        ->input()
        ->setText(QStringLiteral("Follow up"));
    press("saveTag");
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kCreate).isEmpty(); }));
    const Json body = backend.lastRequestTo(kCreate)->json();
    EXPECT_EQ(body["Name"], "Follow up");
    EXPECT_EQ(body["Color"], "#25d366ff");
    EXPECT_EQ(body["AiSignalFirstConversation"], false);
    EXPECT_EQ(body["AiSignalReturning"], false);
    EXPECT_EQ(body["AiAutoApply"], false);
    EXPECT_TRUE(waitFor([&] { return view->loaded() && view->tags().size() == 5; }));
    EXPECT_EQ(toastText(), "Saved");
    expectNoStaleTexts(view, {QStringLiteral("Follow up")});
    expectNoLatinText(view, {QStringLiteral("VIP Wholesale Returning Complaint Follow up")});
}

// A name another tag has is refused by the store, for a new tag and a renamed one: the dialog stays open
// with the name typed and says why, and nothing is added; a free name then saves and closes it.
TEST_F(TagsViewTest, ANameAnotherTagHasKeepsTheDialogOpenWithWhatWasTyped) {
    auto* view = openTags();
    ASSERT_TRUE(view);
    const auto names = [view] {
        QStringList out;
        for (const InboxTagEntity& t : view->tags())
            out << t.name.value_or(QString());
        return out;
    };
    const struct {
        std::optional<InboxTagEntity> tag;
        const char* taken;
        const char* free;
    } cases[] = {{std::nullopt, "vip ", "VIP gold"}, {view->tags()[1], "Complaint", "Trade"}};
    for (const auto& c : cases) {
        view->showEditor(c.tag);
        ASSERT_TRUE(dialog()) << c.taken;
        auto* name = dialog()->findChild<CustomTextField*>(QStringLiteral("tagNameField"));
        name->input()->setText(QString::fromLatin1(c.taken));
        const qsizetype before = feedback.errors.size();
        press("saveTag");
        ASSERT_TRUE(waitFor([&] { return feedback.errors.size() > before; })) << c.taken;
        EXPECT_EQ(feedback.errors.last().text, "A tag with this name already exists") << c.taken;
        ASSERT_TRUE(waitFor([&] {
            return dialog() && dialog()->findChild<QPushButton*>(QStringLiteral("saveTag"))->isEnabled();
        })) << c.taken;
        EXPECT_EQ(name->input()->text(), c.taken);

        name->input()->setText(QString::fromLatin1(c.free));
        press("saveTag");
        EXPECT_TRUE(waitFor([&] { return !dialog(); })) << c.free;
        EXPECT_EQ(toastText(), "Saved");
        EXPECT_TRUE(waitFor([&] { return view->loaded() && names().contains(c.free); })) << c.free;
    }
    EXPECT_EQ(names(), (QStringList{"VIP", "Trade", "Returning", "Complaint", "VIP gold"}));
}

// An Arabic tag name on an English page stands beside its dot, as the English names do.
TEST_F(TagsViewTest, AnArabicNameStandsBesideItsDot) {
    const QString name = QString::fromUtf8("عميل يطلب الشحن السريع دائما");
    routes.tags[0]["name"] = name.toStdString();
    auto* view = openTags();
    ASSERT_TRUE(view);
    settleEvents();
    QLabel* shown = nullptr;
    for (auto* label : view->findChildren<QLabel*>(QStringLiteral("tagName")))
        if (label->text() == name) shown = label;
    ASSERT_TRUE(shown);
    const std::optional<int> gap = test::inkGapAfterRowDot(shown);
    ASSERT_TRUE(gap); // its row has a dot
    EXPECT_LT(*gap, 24);
}

TEST_F(TagsViewTest, SwitchingTheAiOffTakesItsRemovalAlongAndAReadOnlyPageEditsNothing) {
    routes.tags[0]["aiAutoApply"] = true;
    routes.tags[0]["aiCanRemove"] = true;
    routes.tags[0]["aiDescription"] = "Big spenders";
    auto* view = openTags();
    ASSERT_TRUE(view);
    view->showEditor(view->tags()[0]);
    ASSERT_TRUE(dialog());
    auto* apply = dialog()->findChild<CustomSwitch*>(QStringLiteral("aiApplySwitch"));
    auto* remove = dialog()->findChild<CustomSwitch*>(QStringLiteral("aiRemoveSwitch"));
    ASSERT_TRUE(apply && remove);
    QTest::mouseClick(apply, Qt::LeftButton); // off
    QTest::mouseClick(apply, Qt::LeftButton); // on again
    EXPECT_FALSE(remove->value());
    press("saveTag");
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kUpdate).isEmpty(); }));
    const Json body = backend.lastRequestTo(kUpdate)->json();
    EXPECT_EQ(body["Id"], 1);
    EXPECT_EQ(body["AiAutoApply"], true);
    EXPECT_EQ(body["AiCanRemove"], false);
    EXPECT_EQ(body["AiDescription"], "Big spenders");
    EXPECT_EQ(body["Color"], "#ffc107ff");
    finishRequests();

    signInAsMember({{QStringLiteral("messaging.inbox"), 1}}, QStringLiteral("whatsapp"));
    PageAccess::setReadOnlyProvider([] { return true; });
    auto* readOnly = openTags();
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(readOnly->addButton()->isEnabled());
    for (auto* button : readOnly->findChildren<ActionButton*>())
        EXPECT_FALSE(button->isActive()) << button->objectName().toStdString();
    readOnly->showEditor(std::nullopt);
    EXPECT_FALSE(dialog());
    QCoro::waitFor(readOnly->confirmDelete(readOnly->tags()[0]));
    EXPECT_FALSE(dialog());
}

// Tab goes name, colour, AI switch, Cancel, Save, and each stop shows that it has the keyboard (a switch
// on its track, where the ring is drawn: its tile's grey is the dialog's own).
TEST_F(TagsViewTest, EveryTabStopOfTheTagDialogShowsItsFocus) {
    auto* view = openTags();
    ASSERT_TRUE(view);
    view->showEditor(std::nullopt);
    ASSERT_TRUE(dialog());
    auto* name = dialog()->findChild<CustomTextField*>(QStringLiteral("tagNameField"));
    ASSERT_TRUE(waitFor([&] { return name->input()->hasFocus(); }));
    const auto marked = [](QWidget* stop) -> QWidget* {
        if (!qobject_cast<CustomSwitch*>(stop)) return stop;
        for (QWidget* child : stop->findChildren<QWidget*>())
            if (child->size() == QSize(look::switchKnobWidth, look::switchKnobHeight)) return child;
        return nullptr;
    };
    QStringList stops;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(dialog()->focusWidget(), Qt::Key_Tab);
        QWidget* stop = dialog()->focusWidget();
        ASSERT_TRUE(stop && marked(stop));
        stops << stop->objectName();
        const QImage focused = marked(stop)->grab().toImage();
        name->input()->setFocus();
        ASSERT_TRUE(waitFor([&] { return !stop->hasFocus(); }));
        EXPECT_TRUE(marked(stop)->grab().toImage() != focused) << stop->objectName().toStdString();
        stop->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(stops, (QStringList{QStringLiteral("tagColor"), QStringLiteral("aiApplySwitch"),
                                  QStringLiteral("cancelTag"), QStringLiteral("saveTag")}));
}

// The AI part makes the dialog taller while it shows; switched off, the dialog is as tall as it opened,
// the switch's tile as tall as it was.
TEST_F(TagsViewTest, TheTagDialogShrinksBackWhenTheAiPartHides) {
    auto* view = openTags();
    ASSERT_TRUE(view);
    view->showEditor(std::nullopt);
    ASSERT_TRUE(dialog());
    QWidget* panel = dialog()->panel();
    auto* apply = dialog()->findChild<CustomSwitch*>(QStringLiteral("aiApplySwitch"));
    ASSERT_TRUE(apply);
    settleEvents();
    const int opened = panel->height();
    const int tile = apply->height();
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return panel->height() > opened + tile; }));
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return panel->height() == opened; })) << panel->height() << " after " << opened;
    EXPECT_EQ(apply->height(), tile);
}

// The last line of the form (the AI switch's hint) shows whole, a gap above the Cancel and Save bar, in a
// phone's width in Arabic as in a wide English window.
TEST_F(TagsViewTest, TheTagDialogsLastLineStandsWholeAboveItsButtons) {
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 460}, {"ar", 1400}, {"en", 460}, {"en", 1400}};
    for (const auto& c : cases) {
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        showIn(c.language, c.width);
        auto* view = openTags();
        ASSERT_TRUE(view) << when;
        view->showEditor(view->tags()[0]);
        ASSERT_TRUE(dialog()) << when;
        settleEvents();
        QScrollArea* scroll = dialog()->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll) << when;
        QLabel* last = nullptr;
        for (QLabel* label : dialog()->findChildren<QLabel*>())
            if (label->isVisible() && scroll->widget()->isAncestorOf(label) &&
                (!last || label->mapTo(scroll->widget(), QPoint(0, label->height())).y() >
                              last->mapTo(scroll->widget(), QPoint(0, last->height())).y()))
                last = label;
        ASSERT_TRUE(last) << when;
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << when;
        EXPECT_GE(last->height(), last->heightForWidth(last->width())) << when;
        EXPECT_LE(last->mapTo(scroll->viewport(), QPoint(0, last->height())).y() + look::formDialogRowGap,
                  scroll->viewport()->height())
            << when;
        press("cancelTag");
        ASSERT_TRUE(waitFor([&] { return !dialog(); })) << when;
    }
}

} // namespace tags_view_test
} // namespace velmora::test
