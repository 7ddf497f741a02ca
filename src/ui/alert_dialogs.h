#pragma once

// The dashboard's one dialog frame and the confirmations built on it. A dialog is drawn inside the
// calling page's window, over a dimming barrier that takes all input; it emits `closed` once, whichever
// way it was closed, and then deletes itself.

#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <coroutine>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class FitTextLabel;

enum class CrossAlignment { start, center, end, stretch };

struct AlertDialogOptions {
    QList<QWidget*> actions;
    bool canBeDismissed = true;
    CrossAlignment cross = CrossAlignment::center;
    std::optional<int> height;
    QMargins insetPadding{look::dialogInsetSide, look::dialogInsetTop, look::dialogInsetSide,
                          look::dialogInsetTop};
    std::optional<int> maxHeight;
    std::function<void()> onXClicked;
    QMargins padding{look::dialogPadding, look::dialogPadding, look::dialogPadding, look::dialogPadding};
    bool scrollable = false;
    std::optional<int> width;
};

class AlertDialog : public QWidget {
    Q_OBJECT
public:
    AlertDialog(QList<QWidget*> children, QWidget* window, IconGlyph icon, const QString& title,
                AlertDialogOptions options);
    // A dialog deleted with its window still emits closed, so that nobody waits for it forever.
    ~AlertDialog() override;

    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] QWidget* closeCross() const { return m_cross; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] const AlertDialogOptions& options() const { return m_options; }
    // Whether Escape, a click outside and the cross close the dialog, changed while it is open (a dialog
    // that must not close while its call runs); the cross is disabled while it may not.
    void setCanBeDismissed(bool dismissible);

public slots:
    // Closes the dialog (every closing path ends here).
    void closeDialog();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Centres the panel in the window; a change of the body alone keeps the shown panel's top edge.
    void place(bool bodyChanged = false);
    // The width a dialog of a given width takes so that its title is not cut (0: the given one does).
    [[nodiscard]] int widthForTitle() const;
    // Gives the dialog the keyboard when nothing has it (its focused child was deleted).
    void keepKeyboard();

    AlertDialogOptions m_options;
    QWidget* m_panel;
    QWidget* m_cross = nullptr;
    FitTextLabel* m_title = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body;
    // What had the keyboard when the dialog opened (a dialog under it, a page's button): it has it back
    // once the dialog closes.
    QPointer<QWidget> m_focusBefore;
    bool m_closing = false;
    // Shown and laid out: a body that changes from now on keeps the panel's top edge.
    bool m_settled = false;
};

// Shows the dialog over the context's window; nothing (nullptr) when the context is gone.
AlertDialog* customAlertDialog(QList<QWidget*> children, QWidget* context, IconGlyph icon,
                               const QString& title, AlertDialogOptions options = {});

// `co_await untilClosed(dialog)`: resumes the waiting coroutine from the event loop after the dialog's
// one emission of `closed`, whichever way it closes, its deletion with its window included. (A wait on the
// signal through QCoro is queued on the dialog itself, and that wake-up dies with a dialog deleted before
// it runs: the waiting coroutine would never end.)
struct DialogClosed {
    AlertDialog* dialog;
    [[nodiscard]] bool await_ready() const noexcept { return dialog == nullptr; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};
[[nodiscard]] inline DialogClosed untilClosed(AlertDialog* dialog) {
    return DialogClosed{dialog};
}

// A question with a red "Yes" and a blue "No". Yes closes the dialog first and then runs `onYes`.
AlertDialog* customAlertDialogYesNo(QWidget* context, IconGlyph icon, const QString& message,
                                    std::function<void()> onYes, const QString& title);

// The same question, awaited: true for "Yes"; false for "No", any other way of closing the dialog, or a
// context that is gone. A dialog that answers with a value returns QCoro::Task<std::optional<T>>,
// nothing when it was closed without one.
[[nodiscard]] QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, QString message, QString title);

// The storefront theming pages' confirmation of saving.
AlertDialog* themingAlertDialogYesNo(QWidget* context, const QString& message, std::function<void()> onYes);

// True when the typed text, without surrounding white space and in lower case, is the word (treated
// the same way).
[[nodiscard]] bool confirmTextMatches(const QString& typed, const QString& confirmWord);

// A destructive confirmation: "Yes" is enabled only while the typed text matches the word.
AlertDialog* customAlertDialogConfirmText(const QString& confirmWord, QWidget* context, const QString& label,
                                          const QString& message, std::function<void()> onConfirm,
                                          const QString& title);

} // namespace velmora
