#pragma once

// The dashboard's one yes/no question. An icon, a title, the question, and the area's answers: with no
// colours of its own it is the plain question (the text centred over a red "Yes" and a blue "No"); with
// its area's colours the text stands at the start and the answers at the sheet's foot, "no" a text and
// "yes" a text or raised in its colour. It may show more under the text (lines, a price, a choice) and
// ask for a comment or a typed word. Awaiting it gives the answer; its texts follow a change of language
// when they are given as functions (or inline pairs).
//
//     const ConfirmWords words{.yes = s.DISPLAYCURRENCY_useThisRate(), .no = s.cancel(),
//                              .yesColour = look::accentRed, .noColour = look::greyText};
//     const bool yes = co_await confirm(this, warningIcon, text, title, words);
//
//     const QuestionAnswer answer = co_await ask(this, {.icon = kDeleteIcon, .title = title, .text = warning,
//                                                       .words = words, .field = QuestionField{.label = …}});
//     if (answer.yes) send(answer.typed.trimmed());

#include "l10n/inline_text.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QCoroTask>
#include <QString>

#include <concepts>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace velmora {

class AlertDialog;

// A text read again on a change of language: the function that gives it, an inline pair, or a fixed text
// (which stays as it was given).
class LiveText {
public:
    LiveText() = default;
    LiveText(QString text)
        : m_fixed(std::move(text)) {}
    LiveText(const l10n::InlineText& pair)
        : m_read([pair] { return pair.text(); }) {}
    template <class Read>
    requires std::is_invocable_r_v<QString, Read&> &&(!std::convertible_to<Read, QString>)LiveText(Read read)
        : m_read(std::move(read)) {}

    [[nodiscard]] QString text() const { return m_read ? m_read() : m_fixed; }
    [[nodiscard]] bool isEmpty() const { return !m_read && m_fixed.isEmpty(); }

private:
    QString m_fixed;
    std::function<QString()> m_read;
};

// The answers of a question: their words (empty: "Yes" and "No") and the area's colours.
struct ConfirmWords {
    LiveText yes;
    LiveText no;
    // "yes" as a text in this colour (red when none), or raised in `yesFill`; "no" a text in `noColour`
    // (blue when none). Any of them makes it the area's question, its text at the start.
    QColor yesColour;
    QColor yesFill;
    QColor noColour;
    // An icon before the "yes" word.
    std::optional<IconGlyph> yesIcon;
    int textWidth = 0; // the text's width (at most: a narrow window narrows it); 0: the sheet's
    // When not empty, a reply must say success true: one that does not (and has not shown a failure of
    // its own) is refused with its own message, or this text.
    QString refusedText;
};

// What the question asks to be typed before "yes": a comment (handed back with the answer) or a word.
struct QuestionField {
    LiveText label; // the caption over the field
    LiveText hint;  // the placeholder
    int maxLength = 0;
    bool lines = false; // a comment of several lines
    // A typed word: "yes" answers only once it matches; with `mismatchText` "yes" stays on and a
    // mismatch shows that text as the error toast, else "yes" is on only while it matches.
    std::function<bool(const QString&)> matches;
    LiveText mismatchText;
};

struct Question {
    IconGlyph icon;
    LiveText title;
    LiveText text; // may be empty when `body` says it all
    ConfirmWords words;
    // Shown under the text (the question owns it): lines, prices, a choice.
    QWidget* body = nullptr;
    std::optional<QuestionField> field;
    bool yesEnabled = true;
    int width = 0;                // the sheet's width; 0: a confirmation's
    std::optional<int> maxHeight; // past it the sheet scrolls
    QString name;                 // the dialog's object name
    // False: only its answers close it (no Escape, no click outside, no cross), for a question that
    // must be answered.
    bool dismissible = true;
};

struct QuestionAnswer {
    bool yes = false;
    QString typed; // the field's text when it said yes
};

// Opens the question; `answered` runs with the typed text once "yes" is accepted, just before the dialog
// closes. Nothing when the context is gone (the body is deleted).
AlertDialog* openQuestion(QWidget* context, Question question,
                          std::function<void(const QString& typed)> answered);

// The answer: yes once "yes" was pressed (and its typed word matched); no for "no", any other way of
// closing it, or a context that is gone.
[[nodiscard]] QCoro::Task<QuestionAnswer> ask(QWidget* context, Question question);

// A destructive question that waits for the word to be typed (its case and surrounding spaces aside):
// "yes" raised in red and on only while it matches, "no" grey.
[[nodiscard]] Question typedWordQuestion(const QString& word, const QString& label, const QString& message,
                                         const QString& title);

// The question with those answers: true for "yes".
[[nodiscard]] QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, LiveText message, LiveText title,
                                        ConfirmWords words);

} // namespace velmora
