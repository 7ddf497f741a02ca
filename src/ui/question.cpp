#include "ui/question.h"

#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/theming_question.h"
#include "ui/toasts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <coroutine>
#include <memory>

namespace velmora {

namespace look {
#include "ui/look_declare.h"
// The table after the macros it is written with.
#include "ui/question_look.def"
} // namespace look

namespace question_parts {

QString yesWord(const ConfirmWords& words) {
    return words.yes.isEmpty() ? S::current().yes() : words.yes.text();
}

QString noWord(const ConfirmWords& words) {
    return words.no.isEmpty() ? S::current().no() : words.no.text();
}

bool isPlain(const ConfirmWords& words) {
    return !words.yesColour.isValid() && !words.yesFill.isValid() && !words.noColour.isValid();
}

// The filled "yes": the kit's look button, so an icon stays beside its word in Arabic too.
QPushButton* raisedYes(const ConfirmWords& words) {
    ButtonLook filled = filledButtonLook(words.yesFill);
    filled.radius = look::confirmYesRadius;
    filled.paddingX = look::questionFilledPaddingX;
    filled.paddingY = look::questionFilledPaddingY;
    filled.disabledFill = look::confirmYesDisabled;
    filled.disabledText = look::confirmYesDisabledText;
    filled.focusBorder = look::dialogTextButtonFocusRing;
    filled.focusBorderWidth = look::dialogTextButtonFocusWidth;
    filled.font = look::confirmYesFont();
    return lookButton(yesWord(words), filled);
}

// The typed word's box: its border red once the word matches, blue while it does not.
void styleWordBox(QLineEdit* box, bool matches) {
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: %2px solid %3; border-radius: %4px; "
                       "padding: %5px; } QLineEdit:focus { border: %6px solid %7; }")
            .arg(look::css(look::confirmFieldFill))
            .arg(look::dividerThickness)
            .arg(look::css(look::confirmFieldBorder))
            .arg(look::confirmFieldRadius)
            .arg(look::confirmFieldPadding)
            .arg(look::confirmFieldFocusWidth)
            .arg(look::css(matches ? look::dangerText : look::infoText)));
}

// The question's text: wrapped, its height measured at the width it is given at most (a layout asks it
// for the height at the whole width of a wider sheet).
class QuestionText final : public QLabel {
public:
    using QLabel::QLabel;
    [[nodiscard]] int heightForWidth(int width) const override {
        return QLabel::heightForWidth(std::min(width, maximumWidth()));
    }
};

// What the question holds: as wide as its text is given where the sheet has that room, narrower in a
// narrow window's sheet (the text wraps onto more lines there instead of being cut at the window's edge).
class QuestionContent final : public QWidget {
public:
    using QWidget::QWidget;
    void setPreferredWidth(int width) {
        m_width = width;
        setMaximumWidth(width);
        updateGeometry();
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QSize natural = QWidget::sizeHint();
        return m_width > 0 ? QSize(m_width, natural.height()) : natural;
    }

private:
    int m_width = 0;
};

// The field's widget and how to read it.
struct Field {
    QWidget* widget = nullptr;
    QWidget* focus = nullptr;
    std::function<QString()> read;
    std::function<void()> retranslate;
};

Field buildField(const QuestionField& field, QPushButton* yes, QWidget* parent) {
    Field built;
    if (field.matches) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("confirmField"));
        box->setPlaceholderText(field.hint.text());
        box->setAlignment(Qt::AlignCenter);
        box->setFont(look::dialogBodyFont());
        styleWordBox(box, false);
        const bool waits = field.mismatchText.isEmpty();
        if (waits) yes->setEnabled(false);
        QObject::connect(box, &QLineEdit::textChanged, box, [box, yes, waits, matches = field.matches] {
            const bool now = matches(box->text());
            if (waits) yes->setEnabled(now);
            styleWordBox(box, now);
        });
        QObject::connect(box, &QLineEdit::returnPressed, yes, [yes] {
            if (yes->isEnabled()) yes->click();
        });
        built = {box, box, [box] { return box->text(); },
                 [box, hint = field.hint] { box->setPlaceholderText(hint.text()); }};
    } else if (field.lines) {
        auto* box = new QPlainTextEdit(parent);
        box->setObjectName(QStringLiteral("confirmField"));
        // Tab leaves for the answers, as in every other field (a keyboard user is not trapped).
        box->setTabChangesFocus(true);
        box->setPlaceholderText(field.hint.text());
        box->setMinimumHeight(box->fontMetrics().lineSpacing() * look::questionCommentLines +
                              look::questionCommentPadding);
        box->setStyleSheet(QStringLiteral("QPlainTextEdit { border: %1px solid %2; border-radius: %3px; }")
                               .arg(look::dividerThickness)
                               .arg(look::css(look::greyText))
                               .arg(look::confirmFieldRadius));
        if (field.maxLength > 0)
            QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit = field.maxLength] {
                if (box->toPlainText().size() > limit) box->setPlainText(box->toPlainText().left(limit));
            });
        built = {box, box, [box] { return box->toPlainText(); },
                 [box, hint = field.hint] { box->setPlaceholderText(hint.text()); }};
    } else {
        auto* box = new CustomTextField({.label = field.label.text(), .hint = field.hint.text()}, parent);
        box->setObjectName(QStringLiteral("confirmField"));
        if (field.maxLength > 0) box->input()->setMaxLength(field.maxLength);
        QObject::connect(box->input(), &QLineEdit::returnPressed, yes, [yes] {
            if (yes->isEnabled()) yes->click();
        });
        built = {box, box->input(), [box] { return box->text(); },
                 [box, label = field.label, hint = field.hint] {
                     box->setLabel(label.text());
                     if (!hint.isEmpty()) box->input()->setPlaceholderText(hint.text());
                 }};
    }
    return built;
}

// Resumes the awaiting coroutine inside the dialog's one emission of `closed`, whichever way it closes
// (its deletion with the window included), so the answer is known when the click returns.
struct Closed {
    AlertDialog* dialog;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        QObject::connect(dialog, &AlertDialog::closed, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace question_parts

AlertDialog* openQuestion(QWidget* context, Question question, std::function<void(const QString&)> answered) {
    using namespace question_parts;
    if (!context) {
        delete question.body;
        return nullptr;
    }
    const ConfirmWords& words = question.words;
    const bool plain = isPlain(words);
    auto* content = new QuestionContent;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* text = nullptr;
    if (!question.text.isEmpty()) {
        text = new QuestionText(question.text.text(), content);
        text->setObjectName(QStringLiteral("questionText"));
        text->setWordWrap(true);
        text->setFont(plain ? look::dialogBodyFont() : look::questionFilledTextFont());
        if (plain) text->setAlignment(Qt::AlignCenter);
        if (words.textWidth > 0) text->setMaximumWidth(words.textWidth);
        column->addWidget(text);
    }
    const auto gap = [column, &text] {
        if (text || column->count() > 0) column->addSpacing(look::questionGap);
    };
    if (question.body) {
        gap();
        column->addWidget(question.body);
    }

    QPushButton* yes = nullptr;
    if (words.yesFill.isValid())
        yes = raisedYes(words);
    else
        yes = dialogTextButton(yesWord(words), words.yesColour.isValid() ? words.yesColour : look::dangerText,
                               plain ? look::dialogYesFont() : look::confirmYesFont(), true);
    yes->setObjectName(QStringLiteral("yesButton"));
    if (words.yesIcon) {
        const QColor ink = words.yesFill.isValid()     ? look::white
                           : words.yesColour.isValid() ? words.yesColour
                                                       : look::dangerText;
        yes->setIcon(QIcon(iconPixmap(*words.yesIcon, look::questionYesIcon, ink)));
    }
    auto* no = dialogTextButton(noWord(words), words.noColour.isValid() ? words.noColour : look::infoText,
                                plain ? look::dialogNoFont() : look::confirmNoFont(), true);
    no->setObjectName(QStringLiteral("noButton"));
    // Enter with no button focused answers "yes" (the question opens with "yes" focused, so that its
    // ring shows what Enter does).
    yes->setDefault(true);

    Field field;
    if (question.field) {
        if (!question.field->label.isEmpty() && question.field->matches) {
            gap();
            auto* caption = new QLabel(question.field->label.text(), content);
            caption->setObjectName(QStringLiteral("confirmCaption"));
            caption->setFont(look::confirmCaptionFont());
            caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
            column->addWidget(caption);
            column->addSpacing(look::confirmGapAfterCaption);
            field = buildField(*question.field, yes, content);
            field.retranslate = [caption, label = question.field->label, inner = field.retranslate] {
                caption->setText(label.text());
                inner();
            };
        } else {
            gap();
            field = buildField(*question.field, yes, content);
        }
        column->addWidget(field.widget);
    }
    if (!question.yesEnabled) yes->setEnabled(false);

    AlertDialogOptions options;
    // The text takes the sheet's whole width, the one its wrapped height is measured for.
    options.cross = CrossAlignment::stretch;
    if (plain) {
        column->addSpacing(look::dialogYesNoGap);
        auto* row = new QHBoxLayout;
        row->setSpacing(look::dialogYesNoGap);
        row->addStretch();
        row->addWidget(yes);
        row->addWidget(no);
        row->addStretch();
        column->addLayout(row);
    } else {
        options.actions = {no, yes};
        if (context->window()->width() >= look::confirmWidthFrom) options.width = look::confirmWidth;
    }
    if (question.width > 0)
        options.width = question.width;
    else if (words.textWidth > 0) {
        options.width = words.textWidth + options.padding.left() + options.padding.right();
        // What it holds stays as wide as its text, centred, where a long title widens the sheet.
        content->setPreferredWidth(words.textWidth);
        options.cross = CrossAlignment::center;
    }
    options.maxHeight = question.maxHeight;
    options.canBeDismissed = question.dismissible;
    AlertDialog* dialog =
        customAlertDialog({content}, context, question.icon, question.title.text(), std::move(options));
    if (!dialog) return nullptr;
    if (!question.name.isEmpty()) dialog->setObjectName(question.name);
    QObject::connect(no, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(yes, &QPushButton::clicked, dialog,
                     [dialog, read = field.read, spec = question.field, answered = std::move(answered)] {
                         const QString typed = read ? read() : QString();
                         if (spec && spec->matches && !spec->matches(typed)) {
                             if (!spec->mismatchText.isEmpty()) toastErrorShow(spec->mismatchText.text());
                             return;
                         }
                         if (answered) answered(typed);
                         dialog->closeDialog();
                     });
    l10n::onLanguageChanged(
        dialog, [dialog, text, yes, no, question = std::move(question), retranslate = field.retranslate] {
            if (auto* title = dialog->findChild<FitTextLabel*>(QStringLiteral("dialogTitle")))
                title->setText(question.title.text());
            if (text) text->setText(question.text.text());
            yes->setText(yesWord(question.words));
            no->setText(noWord(question.words));
            if (retranslate) retranslate();
        });
    // Tab from the typed field reaches the answer it was typed for first, then the other one.
    if (field.focus) QWidget::setTabOrder(field.focus, yes);
    QWidget::setTabOrder(yes, no);
    if (field.focus)
        field.focus->setFocus();
    else if (yes->isEnabled())
        yes->setFocus();
    return dialog;
}

QCoro::Task<QuestionAnswer> ask(QWidget* context, Question question) {
    auto answer = std::make_shared<QuestionAnswer>();
    AlertDialog* dialog = openQuestion(context, std::move(question), [answer](const QString& typed) {
        answer->yes = true;
        answer->typed = typed;
    });
    if (!dialog) co_return QuestionAnswer{};
    co_await question_parts::Closed{dialog};
    co_return *answer;
}

QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, LiveText message, LiveText title,
                          ConfirmWords words) {
    const QuestionAnswer answer = co_await ask(
        context,
        {.icon = icon, .title = std::move(title), .text = std::move(message), .words = std::move(words)});
    co_return answer.yes;
}

QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, QString message, QString title) {
    return confirm(context, icon, LiveText(std::move(message)), LiveText(std::move(title)), ConfirmWords{});
}

namespace question_parts {

// The question, with `onYes` run once it has closed on "yes".
AlertDialog* openYesNo(QWidget* context, Question question, std::function<void()> onYes) {
    auto said = std::make_shared<bool>(false);
    AlertDialog* dialog =
        openQuestion(context, std::move(question), [said](const QString&) { *said = true; });
    if (!dialog) return nullptr;
    // The dialog has closed (hidden) when its one `closed` is emitted: "yes" runs after that.
    QObject::connect(dialog, &AlertDialog::closed, dialog, [said, onYes = std::move(onYes)] {
        if (*said && onYes) onYes();
    });
    return dialog;
}

} // namespace question_parts

AlertDialog* customAlertDialogYesNo(QWidget* context, IconGlyph icon, const QString& message,
                                    std::function<void()> onYes, const QString& title) {
    return question_parts::openYesNo(context, {.icon = icon, .title = title, .text = message},
                                     std::move(onYes));
}

AlertDialog* themingQuestion(QWidget* context, IconGlyph icon, const QString& message, const QString& title,
                             std::function<void()> onYes) {
    return question_parts::openYesNo(
        context, {.icon = icon, .title = title, .text = message, .words = themingConfirmWords()},
        std::move(onYes));
}

ConfirmWords themingConfirmWords() {
    return {.yesColour = look::dangerText, .noColour = look::accentBlue};
}

Question typedWordQuestion(const QString& word, const QString& label, const QString& message,
                           const QString& title) {
    return {.icon = icons::linkSlash,
            .title = title,
            .text = message,
            .words = {.yesFill = look::dangerText, .noColour = look::greyText},
            .field = QuestionField{.label = label, .hint = word, .matches = [word](const QString& typed) {
                                       return confirmTextMatches(typed, word);
                                   }}};
}

AlertDialog* customAlertDialogConfirmText(const QString& confirmWord, QWidget* context, const QString& label,
                                          const QString& message, std::function<void()> onConfirm,
                                          const QString& title) {
    auto said = std::make_shared<bool>(false);
    AlertDialog* dialog = openQuestion(context, typedWordQuestion(confirmWord, label, message, title),
                                       [said](const QString&) { *said = true; });
    if (!dialog) return nullptr;
    QObject::connect(dialog, &AlertDialog::closed, dialog, [said, onConfirm = std::move(onConfirm)] {
        if (*said && onConfirm) onConfirm();
    });
    return dialog;
}

} // namespace velmora
