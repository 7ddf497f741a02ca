#include "features/subscriptions/subscription_parts.h"

#include "features/subscriptions/saved_cards.h"
#include "features/subscriptions/subscriptions_look.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace velmora::subscriptions {

namespace subscription_parts {

struct DetailsEntry {
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
};

// Sends the entries and closes the dialog once they are kept; otherwise opens its buttons again. The
// sender stays alive in this frame until it has answered.
QCoro::Task<> sendDetails(std::shared_ptr<std::function<QCoro::Task<bool>(QStringList)>> send,
                          QStringList entries, QPointer<QWidget> context, QPointer<AlertDialog> box,
                          std::shared_ptr<bool> kept, QPointer<QPushButton> cancel,
                          QPointer<QPushButton> save) {
    const bool sent = co_await (*send)(std::move(entries));
    if (!context) co_return;
    if (sent) {
        *kept = true;
        if (box) box->closeDialog();
        co_return;
    }
    if (cancel) cancel->setEnabled(true);
    if (save) save->setEnabled(true);
}

} // namespace subscription_parts

QLabel* dialogText(const QString& shown, const QFont& font, const QColor& color, const QString& name) {
    auto* label = new QLabel(shown);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

QFrame* thinDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(look::dividerThickness);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::dividerLine)));
    return line;
}

QCoro::Task<bool> askForDetails(QWidget* context, DetailsDialogSetup setup) {
    using namespace subscription_parts;
    if (!context) co_return false;
    auto* content = new QWidget;
    content->setObjectName(setup.contentName);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::checkoutGap);
    column->addWidget(dialogText(setup.body, look::checkoutTextFont(), look::greyText));
    QList<DetailsEntry> entries;
    for (const DetailsField& field : setup.fields) {
        column->addWidget(dialogText(field.caption, look::checkoutBoldFont(), look::black));
        CustomTextField::Options options{.icon = std::nullopt};
        if (field.phone) {
            options.hint = QStringLiteral("+968 9xxxxxxx");
            options.textDirection = Qt::LeftToRight;
        }
        auto* box = new CustomTextField(std::move(options));
        QLineEdit* edit = box->input();
        edit->setObjectName(field.name);
        if (field.phone) edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        column->addWidget(box);
        QLabel* error = dialogText(setup.required, look::checkoutSmallFont(), look::dangerText,
                                   field.name + QStringLiteral("Error"));
        error->hide();
        column->addWidget(error);
        entries.append({edit, error});
    }
    auto* cancelButton = checkoutButton(setup.cancel, look::checkoutCancel, setup.cancelName);
    auto* saveButton = checkoutButton(setup.save, look::checkoutSubscribe, setup.saveName);
    AlertDialog* dialog = customAlertDialog({content}, context, setup.icon, setup.title,
                                            {.actions = {cancelButton, saveButton},
                                             .canBeDismissed = false,
                                             .cross = CrossAlignment::stretch,
                                             .width = look::checkoutDetailsWidth});
    if (!dialog) { // the content went with it
        delete cancelButton;
        delete saveButton;
        co_return false;
    }
    auto kept = std::make_shared<bool>(false);
    auto send = std::make_shared<std::function<QCoro::Task<bool>(QStringList)>>(std::move(setup.send));
    QPointer<QWidget> within(context);
    QPointer<AlertDialog> shown(dialog);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    const auto submit = [within, shown, entries, kept, send, cancelButton, saveButton] {
        bool valid = true;
        for (const DetailsEntry& entry : entries) {
            const bool blank = entry.edit->text().trimmed().isEmpty();
            entry.error->setVisible(blank);
            if (blank && valid) entry.edit->setFocus();
            valid = valid && !blank;
        }
        if (!valid || !saveButton->isEnabled()) return;
        // Busy: neither action until the answer.
        cancelButton->setEnabled(false);
        saveButton->setEnabled(false);
        QStringList typed;
        for (const DetailsEntry& entry : entries)
            typed.append(entry.edit->text().trimmed());
        QCoro::connect(sendDetails(send, typed, within, shown, kept, cancelButton, saveButton), within.data(),
                       [] {});
    };
    QObject::connect(saveButton, &QPushButton::clicked, context, submit);
    for (const DetailsEntry& entry : entries)
        QObject::connect(entry.edit, &QLineEdit::returnPressed, context, submit);
    if (!entries.isEmpty()) entries.first().edit->setFocus();
    co_await untilClosed(dialog);
    co_return *kept;
}

CustomSwitch* autoRenewSwitch(bool on, const QString& title, const QString& name,
                              std::function<void(bool)> change) {
    const bool readOnly = currentPageIsReadOnly();
    auto shown = std::make_shared<QPointer<CustomSwitch>>();
    auto* toggle = new CustomSwitch(
        [shown, change = std::move(change)](bool enabled) {
            if (*shown) (*shown)->setValue(!enabled);
            change(enabled);
        },
        on, {.title = title, .enable = !readOnly});
    *shown = toggle;
    toggle->setObjectName(name);
    if (readOnly) toggle->setToolTip(S::current().PERMISSION_denied());
    return toggle;
}

} // namespace velmora::subscriptions
