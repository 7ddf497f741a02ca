#pragma once

// The one "ask, then call, then say it is done" of a page: the yes/no question (ui/question.h), the call
// under the loading overlay, then the success toast. A row's delete, enable or disable, a reset:
//
//     const bool done = co_await confirmedCall(this, kBrandIcon, s.BRANDSVIEW_deleteThisBrand(),
//                                              s.BRANDSVIEW_brands(), remove, s.deletedSuccessfully());
//     if (self && done) m_page->reload();

#include "ui/alert_dialogs.h"
#include "ui/icon_glyph.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"
#include "ui/toasts.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <type_traits>
#include <utility>

namespace velmora {

// What awaiting the reply of `Call` gives.
template <class Call>
using ConfirmedResult =
    std::decay_t<decltype(std::declval<std::invoke_result_t<Call&>>().operator co_await().await_resume())>;

// The reply of the call when the person said yes and it went through; "No", a closed page, a failed call
// (which has shown its own error) or a refused one give nothing. `call` returns the reply of the call;
// `doneText` (when not empty) is toasted once it went through.
template <class Call>
QCoro::Task<std::optional<ConfirmedResult<Call>>>
confirmedReply(QWidget* page, IconGlyph icon, QString question, QString title, Call call,
               QString doneText = {}, ConfirmWords words = {}) {
    QPointer<QWidget> self(page);
    const QString refusedText = words.refusedText;
    const bool yes = co_await confirm(page, icon, std::move(question), std::move(title), std::move(words));
    if (!self || !yes) co_return std::nullopt;
    LoadingHold hold(page);
    auto response = co_await call();
    if (!self) co_return std::nullopt;
    hold.release();
    if (response.failed()) co_return std::nullopt;
    if (!refusedText.isEmpty() && response.success() != true) {
        toastErrorShow(response.message().isEmpty() ? refusedText : response.message());
        co_return std::nullopt;
    }
    if (!doneText.isEmpty()) toastSuccessShow(doneText);
    co_return std::move(response);
}

// True when the person said yes and the call went through (as `confirmedReply`).
template <class Call>
QCoro::Task<bool> confirmedCall(QWidget* page, IconGlyph icon, QString question, QString title, Call call,
                                QString doneText = {}, ConfirmWords words = {}) {
    const auto reply = co_await confirmedReply(page, icon, std::move(question), std::move(title),
                                               std::move(call), std::move(doneText), std::move(words));
    co_return reply.has_value();
}

} // namespace velmora
