#include "navigation/editor_page.h"

#include "navigation/router.h"
#include "ui/buttons.h"
#include "ui/form_dialog.h"
#include "ui/toasts.h"

namespace velmora::editor_pages {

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
