#pragma once

// A modal form: the title, the rows of fields (label beside the field in a wide window, above it in a
// narrow one), and the catalog's "Cancel" and "Save" under them. "Save" runs the form's check: a problem
// puts the focus in its field and shows its text as the error toast, the dialog staying open with
// everything typed; the request closes the dialog and is what the wait returns. "Cancel", the cross, a
// click outside and Escape return nothing. The title, the labels and the buttons follow a change of
// language. Enter in a one-line field saves as the button does.
//
// A form that saves before it closes passes a send step: "Save" checks, then runs the send with the
// request while the dialog stays open, "Save" turning a ring in place of its text (neither button nor a
// dismissal acts meanwhile). A send that gives its value closes the dialog, and the wait returns that value;
// one that gives nothing (a refusal, already shown as its toast) leaves the dialog open with everything
// typed.
//
//     const auto build = [](FormDialog& form) -> FormCheck<api::InboxTagRequest> {
//         auto* name = new QLineEdit;
//         name->setObjectName(QStringLiteral("tagName"));
//         form.addRow([] { return S::current().TAGS_name(); }, name);
//         return [name] { return checkTag(name->text()); }; // FieldProblem{"tagName", …} or the request
//     };
//     const std::optional<api::InboxTagRequest> tag =
//         co_await showFormDialog<api::InboxTagRequest>(this, [] { return S::current().TAGS_newTag(); },
//         build);
//     if (!self || !tag) co_return;
//
//     const FormSend<api::InboxTagRequest, InboxTagEntity> send =
//         [](api::InboxTagRequest request) -> QCoro::Task<std::optional<InboxTagEntity>> {
//         const auto answer = co_await api::APICaller::instance().inbox().createConversationTag(request);
//         if (answer.failed() || !answer.entity()) co_return std::nullopt; // the refusal's toast is shown
//         co_return *answer.entity();
//     };
//     const std::optional<InboxTagEntity> saved =
//         co_await showFormDialog<api::InboxTagRequest, InboxTagEntity>(this, title, build, send);

#include "core/checked.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_font.h"
#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QColor;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velmora {

// The problem's field (the child of `within` with its object name) takes the keyboard and is scrolled
// into view; the text is the error toast (none when empty).
void showFieldProblem(QWidget* within, const FieldProblem& problem);

// Where a form's keyboard starts.
enum class FocusStart {
    // The first input that takes the keyboard, whatever it is.
    anyInput,
    // The first input that takes typing (a line, a text box, a number box, none of them read-only): the
    // buttons, switches and drop-downs before it are passed over, and nothing past a list counts (a field
    // under a list stands out of the way).
    typedInput,
};

namespace form_dialogs {
// An input a person types in (a line, a text box, a number box), not read-only.
[[nodiscard]] bool takesTyping(const QWidget* widget);
// The widget that takes the keyboard for a field or a form: the field itself when it takes it, or the
// first input inside it that does (a disabled or hidden one is passed over); the field itself when none.
[[nodiscard]] QWidget* focusTarget(QWidget* field, FocusStart start = FocusStart::anyInput);
} // namespace form_dialogs

// The box width: `width`, at most the window's width less the form dialog's margin (never below 0).
[[nodiscard]] int formDialogBoxWidth(int width, int windowWidth);

struct FormDialogOptions {
    IconGlyph icon = icons::circleInfo;
    // The box width (at most the window's width less its margin).
    int width = look::formDialogWidth;
    // The box's greatest height (the window's height when none), past which the form scrolls.
    std::optional<int> maxHeight;
    // The save button's text when it is not the catalog's "Save" (re-read on a change of language).
    std::function<QString()> saveText;
    // The buttons' object names (tests and styles find them by these).
    QString saveName = QStringLiteral("formSave");
    QString cancelName = QStringLiteral("formCancel");
    // The dialog's object name, when it has one.
    QString dialogName;
    // False: Escape, a click outside and the cross leave it open; only "Cancel" closes it without saving.
    bool dismissable = true;
};

// The form as its builder sees it, while `build` runs: the rows and the buttons.
class FormDialog {
public:
    // A labelled row: the label beside the field in a wide window, above it in a narrow one.
    void addRow(std::function<QString()> label, QWidget* field);
    // A row without a label (a switch with its own title, a note).
    void addWidget(QWidget* widget);
    // An action before "Cancel" (a removal) that closes the dialog without the check, so the wait returns
    // nothing: the form learns it was pressed from the button's clicked signal. Its text is re-read on a
    // change of language. For a form without a send step.
    QPushButton* addAction(std::function<QString()> text, const QString& name, const QColor& color);
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QAbstractButton* saveButton() const { return m_save; }
    [[nodiscard]] QAbstractButton* cancelButton() const { return m_cancel; }

private:
    FormDialog() = default;
    friend struct FormDialogFrame;

    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QList<QPushButton*> m_actions;
};

// What a form's "Save" asks: the check of what its widgets hold.
template <class T> using FormCheck = std::function<Checked<T>()>;

// What a form that saves before it closes sends its checked request with: the value the dialog closes
// with, or nothing when it was refused (the send shows why) and the dialog stays open.
template <class T, class R> using FormSend = std::function<QCoro::Task<std::optional<R>>(T)>;

// The non-template part of showFormDialog: builds the content (`build` returns what "Save" runs: true
// when the dialog may close), opens the dialog and ties the texts to a change of language.
struct FormDialogFrame {
    static AlertDialog* open(QWidget* context, std::function<QString()> title,
                             const std::function<std::function<bool()>(FormDialog&)>& build,
                             const FormDialogOptions& options);
    // Runs a checked form's send with the dialog open, a ring in "Save", the buttons and every way of
    // dismissing it idle meanwhile; closes the dialog when the send gives true (it has kept its
    // value), else leaves it open with everything typed.
    static QCoro::Task<> sendWhileOpen(QPointer<AlertDialog> dialog, QPointer<QAbstractButton> save,
                                       QPointer<QAbstractButton> cancel,
                                       std::function<QCoro::Task<bool>()> send);
};

// The form's request, or nothing when it was closed without one (or the context is gone). `build` adds
// the rows and returns the check that reads them.
template <class T>
QCoro::Task<std::optional<T>> showFormDialog(QWidget* context, std::function<QString()> title,
                                             std::function<FormCheck<T>(FormDialog&)> build,
                                             FormDialogOptions options = {}) {
    auto result = std::make_shared<std::optional<T>>();
    auto within = std::make_shared<QPointer<AlertDialog>>();
    AlertDialog* dialog = FormDialogFrame::open(
        context, std::move(title),
        [&build, result, within](FormDialog& form) -> std::function<bool()> {
            return [check = build(form), result, within] {
                const Checked<T> checked = check();
                if (!checked) {
                    showFieldProblem(*within, checked.problem());
                    return false;
                }
                *result = checked.request();
                return true;
            };
        },
        options);
    if (!dialog) co_return std::nullopt;
    *within = dialog;
    co_await untilClosed(dialog);
    co_return *result;
}

// The value the send closed the form with, or nothing when it was closed without one (or the context is
// gone). `build` adds the rows and returns the check; `send` runs with the checked request while the
// dialog stays open.
template <class T, class R>
QCoro::Task<std::optional<R>> showFormDialog(QWidget* context, std::function<QString()> title,
                                             std::function<FormCheck<T>(FormDialog&)> build,
                                             FormSend<T, R> send, FormDialogOptions options = {}) {
    auto result = std::make_shared<std::optional<R>>();
    auto within = std::make_shared<QPointer<AlertDialog>>();
    AlertDialog* dialog = FormDialogFrame::open(
        context, std::move(title),
        [&build, &send, result, within](FormDialog& form) -> std::function<bool()> {
            return [check = build(form), send = std::move(send), result, within,
                    save = QPointer<QAbstractButton>(form.saveButton()),
                    cancel = QPointer<QAbstractButton>(form.cancelButton())] {
                const Checked<T> checked = check();
                if (!checked) {
                    showFieldProblem(*within, checked.problem());
                    return false;
                }
                // A coroutine of its own that keeps the send and the request while it runs.
                std::function<QCoro::Task<bool>()> run = [send, request = checked.request(),
                                                          result]() -> QCoro::Task<bool> {
                    std::optional<R> answer = co_await send(request);
                    if (!answer) co_return false;
                    *result = std::move(answer);
                    co_return true;
                };
                AlertDialog* shown = within->data();
                QCoro::connect(FormDialogFrame::sendWhileOpen(shown, save, cancel, std::move(run)), shown,
                               [] {});
                return false; // the send closes it
            };
        },
        options);
    if (!dialog) co_return std::nullopt;
    *within = dialog;
    co_await untilClosed(dialog);
    co_return *result;
}

} // namespace velmora
