#include "ui/form_dialog.h"

#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/button_keys.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/orient_row_column.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace look {
#include "ui/look_declare.h"
// The table after the macros it is written with.
#include "ui/form_dialog_look.def"
} // namespace look

namespace form_dialogs {

bool takesTyping(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(widget)) return !number->isReadOnly();
    return false;
}

QWidget* focusTarget(QWidget* field, FocusStart start) {
    const auto takes = [field](const QWidget* widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabledTo(field) &&
               (widget == field || widget->isVisibleTo(field));
    };
    const bool typed = start == FocusStart::typedInput;
    if (takes(field) && field->isEnabled() && (!typed || takesTyping(field))) return field;
    for (QWidget* next = field->nextInFocusChain(); next && field->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if (!takes(next)) continue;
        if (!typed || takesTyping(next)) return next;
        if (qobject_cast<QAbstractItemView*>(next)) break;
    }
    return field;
}

QString saveText(const FormDialogOptions& options) {
    return options.saveText ? options.saveText() : S::current().save();
}

} // namespace form_dialogs

void showFieldProblem(QWidget* within, const FieldProblem& problem) {
    // The shown one of the widgets with the name (two kinds of a form may edit one entry).
    QWidget* field = nullptr;
    if (within && !problem.field.isEmpty())
        for (QWidget* candidate : within->findChildren<QWidget*>(problem.field))
            if (!field || (candidate->isVisibleTo(within) && !field->isVisibleTo(within))) field = candidate;
    if (field) {
        form_dialogs::focusTarget(field)->setFocus(Qt::OtherFocusReason);
        for (QWidget* up = field->parentWidget(); up && up != within; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(field);
                break;
            }
    }
    if (problem.text.isEmpty()) return;
    problem.wait ? toastInfoShow(problem.text) : toastErrorShow(problem.text);
}

int formDialogBoxWidth(int width, int windowWidth) {
    return std::max(0, std::min(width, windowWidth - look::formDialogWindowMargin));
}

void FormDialog::addRow(std::function<QString()> label, QWidget* field) {
    auto* caption = new QLabel(label());
    caption->setFont(look::formDialogLabelFont());
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::PlainText);
    caption->setMinimumWidth(look::formDialogLabelWidth);
    caption->setMaximumWidth(look::formDialogLabelWidth);
    caption->setBuddy(field);
    auto* row = new OrientRowColumn({caption, field});
    row->box()->setSpacing(look::formDialogRowGap);
    row->box()->setStretch(1, 1);
    // Narrow: the label above the field takes the whole width.
    onWindowResized(row, [row, caption] {
        caption->setMaximumWidth(row->isRow() ? look::formDialogLabelWidth : QWIDGETSIZE_MAX);
    });
    l10n::onLanguageChanged(caption, [caption, label = std::move(label)] { caption->setText(label()); });
    m_column->addWidget(row);
}

void FormDialog::addWidget(QWidget* widget) {
    m_column->addWidget(widget);
}

QPushButton* FormDialog::addAction(std::function<QString()> text, const QString& name, const QColor& color) {
    QPushButton* action = dialogTextButton(text(), color, look::formDialogButtonFont(), true);
    action->setObjectName(name);
    l10n::onLanguageChanged(action, [action, text = std::move(text)] { action->setText(text()); });
    m_actions.append(action);
    return action;
}

AlertDialog* FormDialogFrame::open(QWidget* context, std::function<QString()> title,
                                   const std::function<std::function<bool()>(FormDialog&)>& build,
                                   const FormDialogOptions& options) {
    if (!context || !context->window()) return nullptr;
    FormDialog form;
    form.m_content = new QWidget;
    form.m_column = new QVBoxLayout(form.m_content);
    // The last row stands a row's gap above the buttons: a line flush with their bar lost the lowest
    // strokes of its letters (an Arabic hint's descenders) where the scroll area ends.
    form.m_column->setContentsMargins(look::formDialogContentPadding, 0, look::formDialogContentPadding,
                                      look::formDialogRowGap);
    form.m_column->setSpacing(look::formDialogRowGap);
    QPushButton* cancel =
        dialogTextButton(S::current().cancel(), look::greyText, look::formDialogButtonFont(), true);
    cancel->setObjectName(options.cancelName);
    QPushButton* saveButton =
        dialogTextButton(form_dialogs::saveText(options), look::infoText, look::formDialogButtonFont(), true);
    saveButton->setObjectName(options.saveName);
    saveButton->setAutoDefault(true);
    form.m_save = saveButton;
    form.m_cancel = cancel;
    std::function<bool()> save = build(form);

    QList<QWidget*> actions(form.m_actions.begin(), form.m_actions.end());
    actions << cancel << saveButton;
    QWidget* window = context->window();
    const int box = formDialogBoxWidth(options.width, window->width());
    form.m_content->setFixedWidth(box);
    AlertDialog* dialog =
        customAlertDialog({form.m_content}, context, options.icon, title(),
                          {.actions = actions,
                           .canBeDismissed = options.dismissable,
                           .cross = CrossAlignment::start,
                           .insetPadding = QMargins(look::formDialogWindowMargin / 2, look::dialogInsetTop,
                                                    look::formDialogWindowMargin / 2, look::dialogInsetTop),
                           .maxHeight = options.maxHeight.value_or(window->height()),
                           .padding = QMargins(0, look::formDialogContentPadding, 0, 0),
                           .width = box});
    if (!dialog) {
        delete form.m_content;
        qDeleteAll(actions);
        return nullptr;
    }
    if (!options.dialogName.isEmpty()) dialog->setObjectName(options.dialogName);
    for (QPushButton* action : form.m_actions)
        QObject::connect(action, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(saveButton, &QPushButton::clicked, dialog, [dialog, save = std::move(save)] {
        if (save()) dialog->closeDialog();
    });
    submitOnEnter(form.m_content, saveButton);
    l10n::onLanguageChanged(dialog, [dialog, cancel, saveButton, title = std::move(title), options] {
        if (auto* heading = dialog->findChild<FitTextLabel*>(QStringLiteral("dialogTitle")))
            heading->setText(title());
        cancel->setText(S::current().cancel());
        saveButton->setText(form_dialogs::saveText(options));
    });
    // The keyboard starts in the form's first input that takes it.
    form_dialogs::focusTarget(form.m_content)->setFocus();
    return dialog;
}

QCoro::Task<> FormDialogFrame::sendWhileOpen(QPointer<AlertDialog> dialog, QPointer<QAbstractButton> save,
                                             QPointer<QAbstractButton> cancel,
                                             std::function<QCoro::Task<bool>()> send) {
    if (!dialog || !save) co_return;
    // While it runs "Save" takes no second press and turns a ring in place of its text.
    ProgressRing* ring = attachBusyRing(
        save, {.side = look::formDialogSendingRing, .stroke = look::formDialogSendingRingStroke});
    const QString text = save->text();
    const bool dismissable = dialog->options().canBeDismissed;
    const auto sending = [&dialog, &save, &cancel, ring, text, dismissable](bool on) {
        if (dialog) dialog->setCanBeDismissed(dismissable && !on);
        if (cancel) cancel->setEnabled(!on);
        if (!save) return;
        save->setMinimumWidth(on ? save->width() : 0);
        save->setEnabled(!on);
        save->setText(on ? QString() : text);
        ring->setVisible(on);
    };
    // The field the keyboard was in gets it back after a refusal, with what it holds unselected: the
    // disabled buttons would send it to the form's first field, selected, where the next key replaces it.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    sending(true);
    const bool sent = co_await send();
    if (!dialog) co_return;
    if (sent) {
        dialog->closeDialog();
        co_return;
    }
    sending(false);
    delete ring;
    if (focused && dialog->isAncestorOf(focused) && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

} // namespace velmora
