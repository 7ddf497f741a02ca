#pragma once

// The dashboard's multi-line input, CustomTextField's sibling for text of several lines (answers, rules,
// JSON): the caption above, the same white rounded box with its soft shadow (grey while disabled)
// holding the text, the hint inside while it is empty, and an optional grey help text under the box.
// Tab leaves the box instead of typing a tab. The typed text takes the direction of its own first
// strong letter, as in CustomTextField, unless `forceLtr` keeps it left to right (an address, JSON).

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace velmora {

class FitTextLabel;

class TextArea : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString hint;
        QString help;
        QString text;
        int lines = 3;
        bool enabled = true;
        bool forceLtr = false;
        // The help text's font (the caption's when none is given) and its most lines.
        std::optional<QFont> helpFont;
        int helpLines = 3;
    };

    explicit TextArea(Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QPlainTextEdit* input() const { return m_input; }
    [[nodiscard]] QLabel* help() const { return m_help; }
    // New texts after a language change.
    void setTexts(const QString& label, const QString& hint, const QString& help);

private:
    Options m_options;
    FitTextLabel* m_caption;
    QPlainTextEdit* m_input;
    QLabel* m_help = nullptr;
};

// A field's grey help text under it (at most `lines` lines), as TextArea writes it; for a CustomTextField
// that needs one.
[[nodiscard]] QLabel* fieldHelpText(const QString& text, const QFont& font, int lines, QWidget* parent);

} // namespace velmora
