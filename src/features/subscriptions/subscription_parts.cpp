#include "features/subscriptions/subscription_parts.h"

#include "features/subscriptions/saved_cards.h"
#include "features/subscriptions/subscriptions_look.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace velmora::subscriptions {

void keepStoreSubscription(const MerchantSubscriptionEntity& subscription) {
    session::signedIn().currentStoreSubscription = subscription;
    session::dashboardSlots().bumpPlanBadge();
}

namespace subscription_parts {

struct DetailsEntry {
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
};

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
    const std::function<FormCheck<QStringList>(FormDialog&)> build =
        [&setup](FormDialog& form) -> FormCheck<QStringList> {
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
        form.addWidget(content);
        // Every blank field shows its error line; the first of them takes the keyboard.
        return [entries]() -> Checked<QStringList> {
            QStringList typed;
            QString firstBlank;
            for (const DetailsEntry& entry : entries) {
                const QString text = entry.edit->text().trimmed();
                entry.error->setVisible(text.isEmpty());
                if (text.isEmpty() && firstBlank.isEmpty()) firstBlank = entry.edit->objectName();
                typed.append(text);
            }
            if (!firstBlank.isEmpty()) return FieldProblem{firstBlank, {}};
            return typed;
        };
    };
    const FormSend<QStringList, bool> send =
        [send = std::move(setup.send)](QStringList entries) -> QCoro::Task<std::optional<bool>> {
        if (!co_await send(std::move(entries))) co_return std::nullopt;
        co_return true;
    };
    const std::optional<bool> kept = co_await showFormDialog<QStringList, bool>(
        context, [title = setup.title] { return title; }, build, send,
        {.icon = setup.icon,
         .width = look::checkoutDetailsWidth,
         .saveText = [save = setup.save] { return save; },
         .saveName = setup.saveName,
         .cancelName = setup.cancelName,
         .dismissable = false});
    co_return kept.value_or(false);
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
