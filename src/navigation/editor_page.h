#pragma once

// An editor page, composed by the editor: the entries it loaded, the entries the person has typed (read by
// one function), the one check that turns them into the request or the first problem, and the save flow.
//
//     // customer_form_rules.h: the check, a free function the tests call without widgets
//     Checked<api::CustomerForm> checkCustomer(const CustomerEntries& entries, std::optional<qint64> id);
//
//     // the editor
//     m_page = new EditorPage<CustomerEntries, api::CustomerForm>(
//         this, m_entries, [this] { return m_entries; },
//         [this](const CustomerEntries& e) { return checkCustomer(e, m_customer.id); });
//     m_page->setSubmitButton(m_submit);
//     ...
//     QCoro::Task<> AddEditCustomer::submit() {
//         co_await m_page->submit([](const api::CustomerForm& form) { return calls().createCustomer(form); },
//                                 S::current().ADDEDITCUSTOMER_customerCreatedSuccessfully());
//     }
//
// When the page shows, the keyboard is in its first field that takes typing (see startInFirstField).
// The page is dirty while the current entries differ from the loaded ones, and its leave guard says so:
// the back arrow, a menu entry and the window's close ask the discard question first. `submit` checks;
// a problem puts the focus in its field and shows its text as the error toast. Otherwise it holds the
// loading overlay while `send` runs; a refusal (its call has shown why) keeps everything typed, a
// success leaves the page with `back(true)` and shows `doneText`. `saveInPlace` is the same save for a
// page that stays (a settings page): what was sent counts as unchanged and `doneText` shows. Both hand
// back the reply; a send whose answer may say no gives `SaveOptions::refusedText`.

#include "core/checked.h"
#include "navigation/leave_guard.h"
#include "ui/loading_overlay.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmora {

class SubmitButton;

namespace editor_pages {
// Once the page shows, the keyboard goes to its first field that takes typing (the first control is often
// the title bar's back arrow, where Enter would leave), unless it already stands in a field of the page.
void startInFirstField(QWidget* screen);
// The same for a page whose fields take no typing (drop-downs, a list, read-only details): the keyboard goes
// to the first control of its body, passing over the title bar's back arrow, unless it already stands there.
void startInFirstControl(QWidget* screen, QWidget* body);
// showFieldProblem (ui/form_dialog.h), kept out of this header.
void showProblem(QWidget* screen, const FieldProblem& problem);
// The saved page closes with true and the success toast shows.
void leaveSaved(const QString& doneText);
// The success toast of a page saved in place.
void showSaved(const QString& doneText);
// A refused answer's error toast: the server's message, or `fallback`.
void showRefusal(const QString& message, const QString& fallback);
} // namespace editor_pages

// Who shows the loading overlay while the request is sent: the page, or the send itself (one that may
// open a dialog between its calls, which the page's overlay would cover).
enum class SaveOverlay { page, bySend };

// How a save goes beyond its call: who shows the overlay, and the refusal of an answer that says no:
// with `refusedText` an answer that is not success true is refused (its message, or that text, is the
// error toast), as a failed call is.
struct SaveOptions {
    SaveOverlay overlay = SaveOverlay::page;
    QString refusedText;
};

// What awaiting the reply of `send(request)` gives.
template <class Send, class Request>
using SendReply = std::decay_t<
    decltype(std::declval<std::invoke_result_t<Send&, const Request&>>().operator co_await().await_resume())>;

// The answer of a send made of several calls (a record, then what hangs on it): failed() unless every
// call was taken.
struct SaveAnswer {
    bool refused = true;
    [[nodiscard]] bool failed() const { return refused; }
};

// A child of the editor's widget: it ends with the editor, so the editor keeps a plain pointer to it.
template <class Entries, class Request> class EditorPage : public QObject {
public:
    using Read = std::function<Entries()>;
    using Check = std::function<Checked<Request>(const Entries&)>;

    EditorPage(QWidget* screen, Entries loaded, Read current, Check check)
        : QObject(screen)
        , m_screen(screen)
        , m_loaded(std::move(loaded))
        , m_current(std::move(current))
        , m_check(std::move(check)) {
        setLeaveGuard(screen, [this] { return dirty(); });
        editor_pages::startInFirstField(screen);
    }

    // For a page that says that leaving it drops what was typed: it is left without the discard question.
    void leaveWithoutAsking() { setLeaveGuard(m_screen, {}); }

    [[nodiscard]] const Entries& loaded() const { return m_loaded; }
    [[nodiscard]] Entries current() const { return m_current(); }
    [[nodiscard]] bool dirty() const { return !(m_current() == m_loaded); }
    [[nodiscard]] Checked<Request> check() const { return m_check(m_current()); }

    // What the page now counts as unchanged: the record once it has loaded, or an automatic choice made
    // while the person had changed nothing.
    void setLoaded(Entries loaded) {
        m_loaded = std::move(loaded);
        refreshSubmit();
    }

    // The submit button, on always, or while `enabled` says so (asked again by refreshSubmit(), which
    // the editor calls when its entries or its loads change). A read-only page keeps it off either way.
    void setSubmitButton(SubmitButton* button, std::function<bool()> enabled = {});
    void refreshSubmit();
    // For setSubmitButton: on while the entries differ from the loaded ones.
    [[nodiscard]] std::function<bool()> whileDirty() const {
        return [this] { return dirty(); };
    }

    using Overlay = SaveOverlay;

    // The save flow: the reply when the page was saved (and is being left), nothing otherwise.
    // `send(const Request&)` returns the call's reply (awaited: failed(), and with `refusedText` its
    // success() and message()).
    template <class Send>
    QCoro::Task<std::optional<SendReply<Send, Request>>> submit(Send send, QString doneText,
                                                                SaveOptions options = {}) {
        QPointer<QWidget> screen(m_screen);
        auto sent = co_await checkAndSend(std::move(send), std::move(options));
        if (!screen || !sent) co_return std::nullopt;
        m_loaded = m_current();
        editor_pages::leaveSaved(doneText);
        co_return std::move(sent->second);
    }

    // The save of a page that edits its record in place and stays: the same check, overlay and call; then
    // what was sent counts as unchanged (a change typed while the call ran stays a change) and `doneText`
    // shows (none when empty: the page says it from the reply). The reply when saved (the page may load
    // its record again, or show what the reply carries), nothing otherwise.
    template <class Send>
    QCoro::Task<std::optional<SendReply<Send, Request>>> saveInPlace(Send send, QString doneText,
                                                                     SaveOptions options = {}) {
        QPointer<QWidget> screen(m_screen);
        auto sent = co_await checkAndSend(std::move(send), std::move(options));
        if (!screen || !sent) co_return std::nullopt;
        setLoaded(sent->first);
        editor_pages::showSaved(doneText);
        co_return std::move(sent->second);
    }

private:
    // The check (a problem shows in its field), then `send` under the overlay: the entries sent and the
    // reply, or nothing for a problem, a failed call (it has shown why) or a refused answer (shown here);
    // everything typed stays.
    template <class Send>
    QCoro::Task<std::optional<std::pair<Entries, SendReply<Send, Request>>>>
    checkAndSend(Send send, SaveOptions options) {
        const Entries entries = m_current();
        const Checked<Request> checked = m_check(entries);
        if (!checked) {
            editor_pages::showProblem(m_screen, checked.problem());
            co_return std::nullopt;
        }
        QPointer<QWidget> screen(m_screen);
        std::optional<LoadingHold> hold;
        if (options.overlay == SaveOverlay::page) hold.emplace(m_screen);
        auto reply = send(checked.request());
        auto answer = co_await reply;
        if (!screen || answer.failed()) co_return std::nullopt;
        if constexpr (requires {
                          answer.success() != true;
                          answer.message();
                      }) {
            if (!options.refusedText.isEmpty() && answer.success() != true) {
                hold.reset();
                editor_pages::showRefusal(answer.message(), options.refusedText);
                co_return std::nullopt;
            }
        }
        co_return std::pair<Entries, SendReply<Send, Request>>(entries, std::move(answer));
    }

    QPointer<QWidget> m_screen;
    Entries m_loaded;
    Read m_current;
    Check m_check;
    QPointer<SubmitButton> m_submit;
    std::function<bool()> m_enabled;
};

namespace editor_pages {
void setSubmitEnabled(SubmitButton* button, bool enabled);
}

template <class Entries, class Request>
void EditorPage<Entries, Request>::setSubmitButton(SubmitButton* button, std::function<bool()> enabled) {
    m_submit = button;
    m_enabled = std::move(enabled);
    refreshSubmit();
}

template <class Entries, class Request> void EditorPage<Entries, Request>::refreshSubmit() {
    if (m_submit) editor_pages::setSubmitEnabled(m_submit, !m_enabled || m_enabled());
}

} // namespace velmora
