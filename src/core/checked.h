#pragma once

// What a check of typed entries gives: the request to send, or the first problem. An editor's check and a
// form dialog's save are free functions of this shape, called by the widget and by the tests:
//
//     Checked<api::InboxTagRequest> checkTag(const TagEntries& entries) {
//         if (entries.name.trimmed().isEmpty()) return FieldProblem{"tagNameField", tagNameRequired.text()};
//         return api::InboxTagRequest{...};
//     }

#include <QString>

#include <utility>
#include <variant>

namespace velmora {

// Why the entries cannot be sent: the object name of the widget that edits the entry at fault (it gets the
// focus; empty: no single field) and the message in the interface language. A problem with no text shows
// nothing (the form has already said why).
struct FieldProblem {
    QString field;
    QString text;
    // Something to wait for rather than a fault: the text shows as information.
    bool wait = false;
    friend bool operator==(const FieldProblem&, const FieldProblem&) = default;
};

// What a check gives: the request to send, or the first problem.
template <class Request> class Checked {
public:
    Checked(Request request) // NOLINT(google-explicit-constructor): a check returns either as it is
        : m_value(std::in_place_index<1>, std::move(request)) {}
    Checked(FieldProblem problem) // NOLINT(google-explicit-constructor)
        : m_value(std::in_place_index<0>, std::move(problem)) {}

    [[nodiscard]] bool ok() const { return m_value.index() == 1; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    [[nodiscard]] const Request& request() const { return std::get<1>(m_value); }
    [[nodiscard]] const Request& operator*() const { return request(); }
    [[nodiscard]] const Request* operator->() const { return &request(); }
    // Only when not ok().
    [[nodiscard]] const FieldProblem& problem() const { return std::get<0>(m_value); }
    // The problem's text; empty when ok().
    [[nodiscard]] QString error() const { return ok() ? QString() : problem().text; }

private:
    std::variant<FieldProblem, Request> m_value;
};

} // namespace velmora
