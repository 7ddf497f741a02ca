#pragma once

// What the console's teaching tabs share: the list loads when the tab is made (a centred spinner
// meanwhile), every write goes through a form dialog, runs under the loading overlay, says so with a
// success toast and reloads the list. A tab is a thin layer over its list: how it loads, how it lays out
// what it loaded, and its own fields and rules.

#include "core/checked.h"
#include "features/ai/ai_console_shared.h"
#include "l10n/inline_text.h"
#include "navigation/list_query.h"
#include "net/result.h"
#include "ui/card.h"
#include "ui/loading_overlay.h"

#include <QCoroTask>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {
class CustomTextField;
class FitTextLabel;
class TextArea;
class WizardDropdown;
class SwitchKnob;
} // namespace velmora

namespace velmora::ai {

// Whether the console's writes may be sent: the merchant they are scoped to is known. Otherwise an
// error toast says that something went wrong and nothing is sent.
bool aiMerchantKnown();
// A form's check, or, while the merchant is not known (aiMerchantKnown has said so), a problem that shows
// nothing more: the dialog stays, with what was typed.
template <class T> Checked<T> aiKnownMerchant(Checked<T> checked) {
    if (checked && !aiMerchantKnown()) return FieldProblem{};
    return checked;
}

// ---- what the tabs and their dialogs build alike

// A wrapping plain-text label in the font and colour.
[[nodiscard]] QLabel* aiText(const QString& value, const QFont& font, const QColor& color,
                             QWidget* parent = nullptr);
// A text of at most `count` lines, cut with an ellipsis, never shrunk.
[[nodiscard]] FitTextLabel* aiLines(const QString& value, const QFont& font, const QColor& color, int count,
                                    QWidget* parent = nullptr);
// The monospaced font of tool names and addresses, `pixelSize` high.
[[nodiscard]] QFont aiMonoFont(int pixelSize);
// A form's field, named for finding it, added to the column with its help text under it; its texts
// follow a change of language. `lines` is the height of a multi-line one.
struct AiFieldTexts {
    l10n::InlineText label;
    std::optional<l10n::InlineText> hint;
    std::optional<l10n::InlineText> help;
    int lines = 2;
    bool enabled = true;
    // A multi-line input reads left to right in either language (JSON); a one-line one follows what is
    // typed, as every CustomTextField does.
    bool leftToRight = false;
    // A label that is the same in both languages (a language code), in place of `label`.
    QString fixedLabel;
};
CustomTextField* addAiLine(QVBoxLayout* column, const char* objectName, const QString& text,
                           AiFieldTexts texts);
TextArea* addAiText(QVBoxLayout* column, const char* objectName, const QString& text, AiFieldTexts texts);
// A form's switch row: the label (and a grey line under it) at the start, the switch at the end.
SwitchKnob* addAiSwitchRow(QVBoxLayout* column, const QString& label, bool checked,
                           std::optional<l10n::InlineText> line = std::nullopt);
// A form's drop-down with its caption: the choices' texts, each with the value it stands for; the one
// whose value is `current` is shown (the first when none is). Its texts follow a change of language.
struct AiChoice {
    l10n::InlineText text;
    QString value;
};
WizardDropdown* addAiDropDown(QVBoxLayout* column, const l10n::InlineText& label,
                              const QList<AiChoice>& choices, const QString& current);
// The value of the choice the drop-down shows (the first's when none is).
[[nodiscard]] QString aiChosenValue(const WizardDropdown* box, const QList<AiChoice>& choices);

// The card of a named tool: the name in the monospaced font (grey and struck through when switched off)
// with the platform chip after it, the description, the card's further lines, and Edit and Delete for
// the merchant's own.
struct AiNamedCard {
    QString name;
    bool active = true;
    bool platform = false;
    QString description;
    struct Line {
        QString text;
        QFont font;
        QColor color;
        bool oneLine = false; // cut with an ellipsis rather than wrapped
    };
    QList<Line> lines;
    std::function<void()> onEdit;
    std::function<void()> onDelete;
};
[[nodiscard]] QWidget* aiNamedCard(const AiNamedCard& card);

// The trimmed text, or nothing when it is blank.
[[nodiscard]] std::optional<QString> aiOrNull(const QString& text);
// Whether a trimmed, non-blank text is JSON (any value).
[[nodiscard]] bool aiIsJson(const QString& text);
// The delete question of a named entry: Delete "name"?
[[nodiscard]] QString aiDeleteNamedTitle(const QString& name);

// The bordered white card of the console's lists, without a shadow; its body holds the contents.
[[nodiscard]] CardStyle aiCardStyle();
[[nodiscard]] Card* aiCard(QWidget* parent = nullptr);

// A bordered card whose header (a button: a click, Space or Enter) opens and closes the body below it.
// It starts closed.
class AiCollapsible : public Card {
public:
    AiCollapsible(QWidget* header, QWidget* body, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] QAbstractButton* header() const { return m_header; }
    [[nodiscard]] QWidget* body() const { return m_body; }

private:
    QAbstractButton* m_header;
    QWidget* m_body;
    QWidget* m_chevron;
    bool m_expanded = false;
};

// True (after the success toast) unless the call failed, which the request layer has told.
bool aiWriteSucceeded(const net::ResultState& result, const QString& success);

// The frame of a console tab around its own entries, composed by the tab with its list: while the list
// loads (the first time and again after every write) the state panel's spinner stands alone in the middle
// of the tab; once it answered, the tab lays its column out afresh from the list's rows (and again on a
// change of language), with its footer under the scrolling column. A failed load is an empty list
// (the query clears on failure), so the tab's own empty state shows. Tests find it as the tab's child.
class AiTabBody : public QObject {
    Q_OBJECT
public:
    AiTabBody(QWidget* tab, ListQueryBase& query, std::function<void()> fill);

    // The column the tab lays itself out in (emptied before every fill).
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    // Nothing answered yet, or a load on its way.
    [[nodiscard]] bool loading() const { return !m_query.answered() || m_query.busy(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_panel; }
    // A bar under the scrolling column, hidden with it while the list loads.
    void setFooter(QWidget* footer);
    // Loads the list; the tab starts with it at the end of its constructor.
    void start();
    QCoro::Task<> reload() { return m_query.reload(); }

    // A write: the call is made only for a known merchant, under the loading overlay; true (after the
    // success toast) when it succeeded, and the list is loaded again.
    template <class T> QCoro::Task<bool> write(std::function<net::Reply<T>()> call, QString success) {
        if (!aiMerchantKnown()) co_return false;
        QPointer<AiTabBody> self(this);
        QPointer<QWidget> tab(m_tab);
        bool done = false;
        {
            LoadingHold hold(m_tab);
            const net::Result<T> result = co_await call();
            if (!self || !tab) co_return false;
            hold.release();
            done = aiWriteSucceeded(result, success);
        }
        if (!done) co_return false;
        co_await m_query.reload();
        co_return true;
    }

    // A change asked first (a delete): the question with the console's answers, the call under the
    // loading overlay and its toast (confirmedCall), then the list loaded again.
    template <class T>
    QCoro::Task<> confirmedWrite(QString question, QString title, std::function<net::Reply<T>()> call,
                                 QString success, std::optional<QString> confirmLabel = std::nullopt) {
        if (!aiMerchantKnown()) co_return;
        QPointer<AiTabBody> self(this);
        const bool done = co_await confirmedCall(m_tab, aiDeleteQuestionIcon(), std::move(question),
                                                 std::move(title), std::move(call), std::move(success),
                                                 aiDeleteWords(std::move(confirmLabel)));
        if (self && done) co_await m_query.reload();
    }

    // The delete of a named tool: the question (Delete "name"?), then the call.
    QCoro::Task<> removeNamedTool(QString name, std::function<net::Reply<Json>()> call);

signals:
    // The list answered and the tab is laid out with it.
    void reloaded();

private:
    void follow();
    void refill();

    QWidget* m_tab;
    ListQueryBase& m_query;
    std::function<void()> m_fill;
    QWidget* m_waiting;
    ListStatePanel* m_panel;
    QScrollArea* m_scroll;
    QWidget* m_footer = nullptr;
    QVBoxLayout* m_column = nullptr;
};

} // namespace velmora::ai
