#pragma once

// The one "ask, then call, then say it is done" of a page: the yes/no question, the call under the
// loading overlay, then the success toast. A row's delete, enable or disable, a reset:
//
//     const bool done = co_await confirmedCall(this, kBrandIcon, s.BRANDSVIEW_deleteThisBrand(),
//                                              s.BRANDSVIEW_brands(), remove, s.deletedSuccessfully());
//     if (self && done) m_page->reload();

#include "ui/alert_dialogs.h"
#include "ui/icon_glyph.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora {

// The answers of a question that names them ("Cancel" and "Delete"); an empty one is "Yes" or "No".
struct ConfirmWords {
    QString yes;
    QString no;
};

// The question with those answers: true for the red "yes"; false for the other, any other way of
// closing the dialog, or a context that is gone.
[[nodiscard]] QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, QString message, QString title,
                                        ConfirmWords words);

// True when the person said yes and the call went through; "No", a closed page or a failed call (which
// has shown its own error) give false. `call` returns the reply of the call; `doneText` (when not empty)
// is toasted once it went through.
template <class Call>
QCoro::Task<bool> confirmedCall(QWidget* page, IconGlyph icon, QString question, QString title, Call call,
                                QString doneText = {}, ConfirmWords words = {}) {
    QPointer<QWidget> self(page);
    const bool yes = co_await confirm(page, icon, std::move(question), std::move(title), std::move(words));
    if (!self || !yes) co_return false;
    LoadingHold hold(page);
    const auto response = co_await call();
    if (!self) co_return false;
    hold.release();
    if (response.failed()) co_return false;
    if (!doneText.isEmpty()) toastSuccessShow(doneText);
    co_return true;
}

} // namespace velmora
