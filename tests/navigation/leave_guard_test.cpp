// An editor with changed entries asks the one discard question before any way out leaves it; "No"
// keeps the page and what was typed, "Yes" leaves without asking again. A page pushed by its opener
// keeps the page id of the page under it, and a true result reaches the opener.
#include "navigation/leave_guard.h"
#include "navigation/push_for_result.h"
#include "navigation/shell_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/title_widget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::testing {
namespace {

// A full-window editor: a page frame over one field, changed while the field differs from its start.
class NoteEditor : public QWidget {
public:
    NoteEditor() {
        auto* column = new QVBoxLayout(this);
        field = new QLineEdit;
        frame = new TitleWidget(field, true, QStringLiteral("Note"), this);
        column->addWidget(frame);
        setLeaveGuard(this, [this] { return field->text() != QString(); });
    }
    QLineEdit* field;
    TitleWidget* frame;
};

class LeaveGuardTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signIn();
        owner();
        router().replaceAll("/orders");
        pageIdUnder = SessionRights::instance().currentRoutePageId();
        editor = new NoteEditor;
        router().pushBuilt(editor);
        editor->field->setText(QStringLiteral("typed"));
    }
    [[nodiscard]] QList<AlertDialog*> questions() const { return app->findChildren<AlertDialog*>(); }
    void answer(const char* button) {
        ASSERT_EQ(questions().size(), 1);
        QTest::mouseClick(questions().first()->findChild<QPushButton*>(button), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void pressBack() { QTest::mouseClick(editor->frame->backArrow(), Qt::LeftButton); }

    QPointer<NoteEditor> editor;
    std::optional<QString> pageIdUnder;
};

TEST_F(LeaveGuardTest, TheBackArrowAsksOnceAndNoKeepsWhatWasTyped) {
    // The built page takes the name and the page id of the page under it.
    EXPECT_EQ(stack(), (QStringList{"/orders", "/orders"}));
    ASSERT_TRUE(pageIdUnder);
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), pageIdUnder);
    pressBack();
    pressBack(); // a second press while the question is open asks nothing more
    EXPECT_EQ(questions().size(), 1);
    answer("noButton");
    EXPECT_EQ(router().currentPage()->screen(), editor.data());
    EXPECT_EQ(editor->field->text(), "typed");

    pressBack();
    answer("yesButton");
    EXPECT_EQ(stack(), QStringList{"/orders"});
}

TEST_F(LeaveGuardTest, AMenuEntryAndTheWindowsCloseAskToo) {
    QCoro::connect(leaveAllFor(QStringLiteral("/notifications")), app.get(), [] {});
    answer("noButton");
    EXPECT_EQ(stack(), (QStringList{"/orders", "/orders"}));
    EXPECT_EQ(editor->field->text(), "typed");

    app->close();
    answer("noButton");
    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(router().currentPage()->screen(), editor.data());

    app->close();
    answer("yesButton");
    EXPECT_FALSE(app->isVisible());
}

TEST_F(LeaveGuardTest, AnEditorClosedWithTrueTellsItsOpener) {
    int changes = 0;
    QObject opener;
    auto* second = new NoteEditor;
    pushBuiltForResult(second, &opener, [&] { ++changes; });
    second->frame->setBackButtonResult(true);
    QTest::mouseClick(second->frame->backArrow(), Qt::LeftButton); // nothing typed: no question
    EXPECT_EQ(changes, 1);
    pushForResult(QStringLiteral("/notifications"), {}, &opener, [&] { ++changes; });
    router().back(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(LeaveGuardTest, LeavingAPageWithoutChangesAsksNothing) {
    editor->field->clear();
    pressBack();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(stack(), QStringList{"/orders"});
}

} // namespace
} // namespace velmora::testing
