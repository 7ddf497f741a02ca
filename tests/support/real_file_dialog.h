#pragma once

// Answers Qt's own file dialog as a person does, while the code under test has it open. The fake of
// platform/file_dialogs.h returns at once and never runs the dialog's event loop; a test that must see what
// happens around that loop (a menu, a picker or a page that might go while the dialog is open) keeps the
// real dialogs and arms one of these before the click that opens the dialog:
//
//     RealFileDialog dialog(RealFileDialog::Cancel);          // or Escape, or Open with paths
//     menu->actions().at(1)->trigger();                       // the screen opens the dialog and waits in it
//     ASSERT_TRUE(dialog.waitAnswered());                     // also when the dialog opens a turn later
//
//     RealFileDialog open(RealFileDialog::Open, {pngPath});   // types the path(s) and presses Open (or Save)
//     open.watch(menu, "the menu");                           // fails where the menu goes under the dialog
//     ...
//     EXPECT_TRUE(open.destroyedWhileOpen().isEmpty());
//
// While it lives, it looks among the top-level widgets after every turn of the event loop (the dialog's
// own nested loop included) for a visible QFileDialog, and answers the first one it finds once that
// dialog's loop has run a few turns (what is queued meanwhile runs inside it, as it does while a person
// reads the dialog): Cancel presses the dialog's Cancel button, Escape presses the key in the dialog, Open
// types the path into the file name field (several paths as the dialog writes them, each in quotes) and
// presses the accept button. Each one answers one dialog; arm another for the next. A test that must look at
// the dialog before it is answered (its captions, its parent) passes `beforeAnswer`.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QFileDialog;
class QWidget;

namespace velmora::test {

class RealFileDialog {
public:
    enum Answer { Cancel, Escape, Open };

    explicit RealFileDialog(Answer answer, QStringList paths = {},
                            std::function<void(QFileDialog&)> beforeAnswer = {});
    RealFileDialog(const RealFileDialog&) = delete;
    RealFileDialog& operator=(const RealFileDialog&) = delete;

    // A dialog was found and answered.
    [[nodiscard]] bool answered() const { return answered_; }
    // Runs the event loop until a dialog has been answered and has closed (false: the wait's bound passed).
    [[nodiscard]] bool waitAnswered();
    // The window the answered dialog was shown over, as it was then (nullptr: none).
    [[nodiscard]] QWidget* shownOver() const { return shownOver_; }

    // Watches what the dialog was opened from (a menu, its button, the page): destroyedWhileOpen() names
    // each that went while a file dialog was on screen, when the code that opened it has yet to return
    // into it.
    void watch(QObject* object, const QString& what);
    [[nodiscard]] const QStringList& destroyedWhileOpen() const { return destroyedWhileOpen_; }

private:
    void lookForDialog();
    void answer(QFileDialog& dialog);

    Answer answer_;
    QStringList paths_;
    std::function<void(QFileDialog&)> beforeAnswer_;
    static constexpr int kTurnsBeforeAnswer = 5;
    QTimer look_;
    QPointer<QFileDialog> seen_;
    int turnsSeen_ = 0;
    bool answered_ = false;
    QPointer<QFileDialog> dialog_;
    QPointer<QWidget> shownOver_;
    QStringList destroyedWhileOpen_;
};

} // namespace velmora::test
