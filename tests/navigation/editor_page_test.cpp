// An editor composed with EditorPage: dirty while its entries differ from the loaded ones (the leave guard
// asks then), a problem of the check focuses its field and is the toast, the save holds the overlay, a
// refusal keeps everything typed and a success leaves with true and the done text, or stays when saved in
// place.
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/shell_fixture.h"
#include "net/result.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <coroutine>
#include <utility>

namespace velmora::testing {
namespace editor_page_test {

struct NoteEntries {
    QString title;
    QString body;
    friend bool operator==(const NoteEntries&, const NoteEntries&) = default;
};

// A call that answers when the test says so.
struct Gate {
    std::coroutine_handle<> waiting;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { waiting = handle; }
    void await_resume() const noexcept {}
};

struct NoteRequest {
    QString title;
};

Checked<NoteRequest> checkNote(const NoteEntries& entries) {
    if (entries.title.isEmpty())
        return FieldProblem{QStringLiteral("noteTitle"), QStringLiteral("A title, please")};
    return NoteRequest{entries.title};
}

// Two fields over a submit button, the entries read from the fields.
class NoteEditor : public QWidget {
public:
    explicit NoteEditor(NoteEntries loaded) {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        title = new QLineEdit(loaded.title);
        title->setObjectName(QStringLiteral("noteTitle"));
        text = new QLineEdit(loaded.body);
        column->addWidget(title);
        column->addWidget(text);
        submit = new SubmitButton(
            QStringLiteral("Save"), [] {}, true);
        frame = new TitleWidget(body, true, QStringLiteral("Note"), {.botChild = submit}, this);
        (new QVBoxLayout(this))->addWidget(frame);
        page = new EditorPage<NoteEntries, NoteRequest>(
            this, loaded,
            [this] {
                return NoteEntries{title->text(), text->text()};
            },
            checkNote);
    }
    QLineEdit* title;
    QLineEdit* text;
    SubmitButton* submit;
    TitleWidget* frame;
    EditorPage<NoteEntries, NoteRequest>* page;
};

class EditorPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signIn();
        owner();
        router().replaceAll("/orders");
        editor = new NoteEditor({.title = QStringLiteral("Groceries"), .body = {}});
        pushBuiltForResult(editor, app.get(), [this] { ++changes; });
    }
    [[nodiscard]] QList<AlertDialog*> questions() const { return app->findChildren<AlertDialog*>(); }
    void answer(const char* button) {
        ASSERT_EQ(questions().size(), 1);
        QTest::mouseClick(questions().first()->findChild<QPushButton*>(button), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Saves with a call that answers on answerCall(): refused unless `accepted`; `inPlace`, the save that
    // stays on the page.
    void save(bool accepted, bool inPlace = false, SaveOptions options = {}) {
        auto send = [this, accepted](const NoteRequest& request) -> QCoro::Task<net::Result<Json>> {
            sent << request.title;
            co_await gate;
            co_return accepted ? net::Result<Json>::value(Json::object({{"id", 7}}), Json::object())
                               : net::Result<Json>::failure(QStringLiteral("refused"), true);
        };
        const auto took = [this](const std::optional<net::Result<Json>>& reply) {
            savedAnswers << reply.has_value();
            if (reply) replies << *reply;
        };
        if (inPlace) {
            QCoro::connect(editor->page->saveInPlace(send, QStringLiteral("Note saved"), std::move(options)),
                           app.get(), took);
            return;
        }
        QCoro::connect(editor->page->submit(send, QStringLiteral("Note saved"), std::move(options)),
                       app.get(), took);
    }
    void answerCall() { std::exchange(gate.waiting, {}).resume(); }

    QPointer<NoteEditor> editor;
    int changes = 0;
    Gate gate;
    QStringList sent;
    QList<net::Result<Json>> replies;
    QList<bool> savedAnswers;
};

TEST_F(EditorPageTest, DirtyWhileTheEntriesDifferAndTheLeaveGuardAsksThen) {
    EXPECT_FALSE(editor->page->dirty());
    editor->text->setText(QStringLiteral("milk"));
    EXPECT_TRUE(editor->page->dirty());
    QTest::mouseClick(editor->frame->backArrow(), Qt::LeftButton);
    answer("noButton");
    EXPECT_EQ(router().currentPage()->screen(), editor.data());
    EXPECT_EQ(editor->text->text(), "milk");

    // What the page counts as loaded moves with an automatic choice; typing back clears dirty too.
    editor->page->setLoaded(editor->page->current());
    EXPECT_FALSE(editor->page->dirty());
    QTest::mouseClick(editor->frame->backArrow(), Qt::LeftButton);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(stack(), QStringList{"/orders"});
    EXPECT_EQ(changes, 0);
}

TEST_F(EditorPageTest, AProblemFocusesItsFieldShowsItsTextAndSendsNothing) {
    editor->text->setFocus();
    editor->title->clear();
    save(true);
    EXPECT_EQ(savedAnswers, QList<bool>{false});
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(toastText(), "A title, please");
    EXPECT_TRUE(editor->title->hasFocus());
    EXPECT_FALSE(LoadingOverlay::instance().isShown());

    const Checked<NoteRequest> empty = checkNote({});
    EXPECT_FALSE(empty.ok());
    EXPECT_EQ(empty.problem(), (FieldProblem{"noteTitle", "A title, please"}));
    EXPECT_EQ(checkNote({.title = "Groceries", .body = {}})->title, "Groceries");
}

TEST_F(EditorPageTest, ARefusalKeepsWhatWasTypedAndASuccessLeavesWithTrue) {
    editor->title->setText(QStringLiteral("Groceries for Friday"));
    save(false);
    EXPECT_TRUE(LoadingOverlay::instance().isShown()); // while the call is on its way
    answerCall();
    ASSERT_TRUE(waitFor([this] { return !savedAnswers.isEmpty(); }));
    EXPECT_EQ(savedAnswers, QList<bool>{false});
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    EXPECT_EQ(router().currentPage()->screen(), editor.data());
    EXPECT_EQ(editor->title->text(), "Groceries for Friday");
    EXPECT_TRUE(editor->page->dirty());

    save(true);
    answerCall();
    ASSERT_TRUE(waitFor([this] { return savedAnswers.size() == 2; }));
    EXPECT_EQ(savedAnswers.last(), true);
    EXPECT_EQ(sent, (QStringList{"Groceries for Friday", "Groceries for Friday"}));
    EXPECT_TRUE(questions().isEmpty()); // a saved page leaves without the question
    EXPECT_EQ(stack(), QStringList{"/orders"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toastText(), "Note saved");
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

// The save that stays: checked and sent as the other; saved, the page stays with what was sent as
// unchanged, and what was typed while the call ran stays a change.
TEST_F(EditorPageTest, ASaveInPlaceStaysAndCountsWhatItSentAsUnchanged) {
    editor->title->clear();
    save(true, true);
    EXPECT_EQ(savedAnswers, QList<bool>{false});
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(toastText(), "A title, please");

    editor->title->setText(QStringLiteral("Groceries for Friday"));
    save(false, true);
    answerCall();
    ASSERT_TRUE(waitFor([this] { return savedAnswers.size() == 2; }));
    EXPECT_EQ(savedAnswers.last(), false);
    EXPECT_TRUE(editor->page->dirty());

    save(true, true);
    EXPECT_TRUE(LoadingOverlay::instance().isShown());
    editor->text->setText(QStringLiteral("milk")); // typed while the call runs
    answerCall();
    ASSERT_TRUE(waitFor([this] { return savedAnswers.size() == 3; }));
    EXPECT_EQ(savedAnswers.last(), true);
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    EXPECT_EQ(toastText(), "Note saved");
    EXPECT_EQ(router().currentPage()->screen(), editor.data());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(editor->page->loaded(), (NoteEntries{.title = "Groceries for Friday", .body = {}}));
    EXPECT_TRUE(editor->page->dirty());
    editor->text->clear();
    EXPECT_FALSE(editor->page->dirty());
}

// An answer that is no failure yet does not say success true is refused where the save says how: its
// message, or the save's text, and everything typed stays; a taken one is handed back.
TEST_F(EditorPageTest, AnAnswerWithoutSuccessIsRefusedWhereTheSaveAsksAndATakenOneIsHandedBack) {
    editor->title->setText(QStringLiteral("Groceries for Friday"));
    save(true, true, {.refusedText = QStringLiteral("Not saved")});
    answerCall();
    ASSERT_TRUE(waitFor([this] { return savedAnswers.size() == 1; }));
    EXPECT_EQ(savedAnswers.last(), false);
    EXPECT_EQ(toastText(), "Not saved");
    EXPECT_TRUE(editor->page->dirty());
    EXPECT_FALSE(LoadingOverlay::instance().isShown());

    save(true, true);
    answerCall();
    ASSERT_TRUE(waitFor([this] { return savedAnswers.size() == 2; }));
    EXPECT_EQ(savedAnswers.last(), true);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies.last().entity()->value("id", 0), 7);
    EXPECT_FALSE(editor->page->dirty());
}

TEST_F(EditorPageTest, TheSubmitButtonIsOnUnlessItsRuleSaysOtherwise) {
    editor->page->setSubmitButton(editor->submit);
    EXPECT_TRUE(editor->submit->isEnabled());
    editor->page->setSubmitButton(editor->submit, editor->page->whileDirty());
    EXPECT_FALSE(editor->submit->isEnabled());
    editor->title->setText(QStringLiteral("Other"));
    editor->page->refreshSubmit();
    EXPECT_TRUE(editor->submit->isEnabled());
}

} // namespace editor_page_test
} // namespace velmora::testing
