#pragma once

// What every part of the AI console shares: its texts (English/Arabic pairs written beside the screen,
// no catalog key), the delete question, the form dialog, the write check, the test chat's error texts,
// and the small display components of its tabs. None of them keeps state or calls the backend.

#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_glyph.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::net {
class ResultState;
}

namespace velmora::ai {

// The console's texts: the Arabic one when the interface reads Arabic, the English one otherwise, read
// at each call. A text that takes a value is built in both languages first.
[[nodiscard]] QString aiT(const char* en, const char* ar);
[[nodiscard]] QString aiT(const QString& en, const QString& ar);
[[nodiscard]] inline QString aiT(const l10n::InlineText& text) {
    return text.text();
}

// The failed answer's text for an error code of the test chat; exact, case-sensitive codes, and
// "Something went wrong." for any other code or none.
[[nodiscard]] QString aiErrorText(const std::optional<QString>& code);

// The delete question: true for the red confirm button (`confirmLabel`, "Delete" by default); false for
// "Cancel", a click outside, Escape, or a context that is gone.
[[nodiscard]] QCoro::Task<bool> aiConfirm(QWidget* context, QString message, QString title,
                                          std::optional<QString> confirmLabel = std::nullopt);

// True (after a success toast with the message) unless the call failed, which the request layer has
// already reported.
bool aiSucceeded(const net::ResultState& response, const QString& message);

// The box width of a form dialog: the smaller of `width` and the window's width less the margin.
[[nodiscard]] int aiFormWidth(int width, int windowWidth);

// The frame of a form dialog as its content sees it: the dialog's own widget (the context of toasts and
// the loading overlay) and the way to close it, with a result or without.
template <class T> class AiFormDialog {
public:
    [[nodiscard]] QWidget* widget() const { return m_dialog; }
    void close(T result) {
        *m_result = std::move(result);
        if (m_dialog) m_dialog->closeDialog();
    }
    void dismiss() {
        if (m_dialog) m_dialog->closeDialog();
    }

private:
    template <class R>
    friend QCoro::Task<std::optional<R>> aiShowFormDialog(QWidget*, std::function<QWidget*(AiFormDialog<R>&)>,
                                                          QString, int);
    QPointer<AlertDialog> m_dialog;
    std::shared_ptr<std::optional<T>> m_result = std::make_shared<std::optional<T>>();
};

// Opens the modal form dialog: `build` gives the content (it ends with AiDialogActions), laid out in a
// box aiFormWidth(width, window width) wide, measured when the dialog opens, scrolling vertically.
AlertDialog* openAiFormDialog(QWidget* context, QWidget* content, const QString& title, int width);

// The form's result, or nothing when the dialog was closed otherwise (or the context is gone).
template <class T>
QCoro::Task<std::optional<T>> aiShowFormDialog(QWidget* context,
                                               std::function<QWidget*(AiFormDialog<T>&)> build, QString title,
                                               int width = 560) {
    if (!context) co_return std::nullopt;
    auto frame = std::make_shared<AiFormDialog<T>>();
    QWidget* content = build(*frame);
    AlertDialog* dialog = openAiFormDialog(context, content, title, width);
    if (!dialog) co_return std::nullopt;
    frame->m_dialog = dialog;
    const std::shared_ptr<std::optional<T>> result = frame->m_result;
    co_await untilClosed(dialog);
    co_return *result;
}

// ---- display components: they keep their texts in both languages and follow a change of language.

// A flat card at the top of a tab that explains it: the icon and the wrapping text, tinted with the colour.
class AiIntroCard : public QWidget {
public:
    AiIntroCard(IconGlyph icon, l10n::InlineText text, std::optional<QColor> color = std::nullopt,
                QWidget* parent = nullptr);
    [[nodiscard]] QLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QLabel* m_label;
};

// The empty-list message of a tab: a large grey icon above the text, centred.
class AiEmptyState : public QWidget {
public:
    AiEmptyState(IconGlyph icon, l10n::InlineText text, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};

// Edit (pencil) and delete (bin) icon buttons at the end of an entry.
class AiRowActions : public QWidget {
public:
    AiRowActions(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* editButton() const { return m_edit; }
    [[nodiscard]] QAbstractButton* deleteButton() const { return m_delete; }

private:
    QAbstractButton* m_edit;
    QAbstractButton* m_delete;
};

// A raised white-on-colour push button with an optional leading icon; the console's add, save and
// confirm buttons.
[[nodiscard]] QAbstractButton* aiRaisedButton(const QString& label, const QColor& fill,
                                              std::optional<IconGlyph> icon = std::nullopt,
                                              QWidget* parent = nullptr);

// The raised add button with a plus icon; a press runs the action.
class AiAddButton : public QWidget {
public:
    AiAddButton(l10n::InlineText label, std::function<void()> action, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* button() const { return m_button; }

private:
    QAbstractButton* m_button;
};

// The small blue-grey pill that marks an entry the platform supplies.
class AiPlatformChip : public QLabel {
public:
    explicit AiPlatformChip(QWidget* parent = nullptr);
};

// A dense outlined input with its label above, the hint inside and the help text under it (at most three
// lines); one line gives a single-line input, more a multi-line one that tall.
class AiField : public QWidget {
public:
    struct Options {
        l10n::InlineText label;
        std::optional<l10n::InlineText> hint;
        std::optional<l10n::InlineText> help;
        int lines = 1;
        bool enabled = true;
        // The input reads left to right in either language (an address, JSON).
        bool leftToRight = false;
    };
    AiField(QString text, Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    // A label that is the same in both languages (a language code).
    void setLabelText(const QString& label);
    // The input itself: a QLineEdit for one line, a QPlainTextEdit otherwise.
    [[nodiscard]] QWidget* input() const;
    [[nodiscard]] QLineEdit* lineEdit() const { return m_line; }
    [[nodiscard]] QPlainTextEdit* textEdit() const { return m_multi; }

private:
    void retranslate();

    Options m_options;
    std::optional<QString> m_fixedLabel;
    QLabel* m_label;
    QLabel* m_help = nullptr;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
};

// The action row that ends every console form: "Cancel" closes the dialog it stands in with no result, the
// raised save button runs the save action (which validates and closes the dialog itself).
class AiDialogActions : public QWidget {
public:
    AiDialogActions(std::function<void()> onSave, std::optional<l10n::InlineText> saveLabel = std::nullopt,
                    QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QAbstractButton* saveButton() const { return m_save; }

private:
    QAbstractButton* m_cancel;
    QAbstractButton* m_save;
};

} // namespace velmora::ai
