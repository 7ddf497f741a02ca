#include "navigation/editor_page.h"

#include "navigation/router.h"
#include "ui/buttons.h"
#include "ui/form_dialog.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmora::editor_pages {

namespace editor_page {

// Unless the keyboard already stands in a field of the page.
void focusFirstField(QWidget* screen) {
    if (!screen->isVisible()) return;
    const QWidget* focused = QApplication::focusWidget();
    if (focused && screen->isAncestorOf(focused) && form_dialogs::takesTyping(focused)) return;
    QWidget* field = form_dialogs::focusTarget(screen, FocusStart::typedInput);
    if (field != screen) field->setFocus(Qt::OtherFocusReason);
}

// Unless the keyboard already stands in the body.
void focusFirstControl(QWidget* screen, QWidget* body) {
    if (!screen->isVisible() || !body->isVisible()) return;
    const QWidget* focused = QApplication::focusWidget();
    if (focused && body->isAncestorOf(focused)) return;
    QWidget* control = form_dialogs::focusTarget(body, FocusStart::anyInput);
    if (control != body) control->setFocus(Qt::OtherFocusReason);
}

// `focus` once the page has been shown: the page it was opened from passes its focus on as it hides, to
// whatever comes next in the window (this page's back arrow). A page that is not shown (a tab behind
// another) is left alone; one that waits for its record gets it once its fields show.
void onceShown(QWidget* screen, std::function<void()> focus) {
    QTimer::singleShot(0, screen, [screen, focus = std::move(focus)] {
        auto* frame = qobject_cast<TitleWidget*>(screen);
        if (!frame) frame = screen->findChild<TitleWidget*>();
        if (!frame || !frame->loading()) {
            focus();
            return;
        }
        auto shown = std::make_shared<QMetaObject::Connection>();
        *shown = QObject::connect(frame, &TitleWidget::loadingChanged, screen, [focus, shown](bool loading) {
            if (loading) return;
            QObject::disconnect(*shown);
            focus();
        });
    });
}

} // namespace editor_page

void startInFirstField(QWidget* screen) {
    editor_page::onceShown(screen, [screen] { editor_page::focusFirstField(screen); });
}

void startInFirstControl(QWidget* screen, QWidget* body) {
    editor_page::onceShown(screen, [screen, body] { editor_page::focusFirstControl(screen, body); });
}

void showProblem(QWidget* screen, const FieldProblem& problem) {
    showFieldProblem(screen, problem);
}

void leaveSaved(const QString& doneText) {
    if (Router* router = Router::root()) router->back(true);
    toastSuccessShow(doneText);
}

void showSaved(const QString& doneText) {
    if (!doneText.isEmpty()) toastSuccessShow(doneText);
}

void showRefusal(const QString& message, const QString& fallback) {
    toastErrorShow(message.isEmpty() ? fallback : message);
}

void setSubmitEnabled(SubmitButton* button, bool enabled) {
    button->setActionEnabled(enabled);
}

} // namespace velmora::editor_pages
