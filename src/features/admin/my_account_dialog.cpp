#include "features/admin/my_account_dialog.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "features/admin/admin_look.h"
#include "features/admin/admin_widgets.h"
#include "l10n/s.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace velmora::admin {

namespace my_account {

constexpr IconGlyph kAccountIcon = solidIcon(0xF2BD);  // circle-user
constexpr IconGlyph kBadgeIcon = solidIcon(0xF2C2);    // id-badge
constexpr IconGlyph kPhoneIcon = solidIcon(0xF095);    // phone
constexpr IconGlyph kEmailIcon = regularIcon(0xF0E0);  // envelope
constexpr IconGlyph kLockIcon = solidIcon(0xF023);     // lock
constexpr IconGlyph kLockOpenIcon = solidIcon(0xF3C1); // lock-open
constexpr IconGlyph kResetIcon = solidIcon(0xF2F9);    // rotate-right

struct FieldOptions {
    bool phone = false;
    bool obscure = false;
    bool readOnly = false;
};

} // namespace my_account

OrderMailSettings orderMailSettings(const Json* answer) {
    OrderMailSettings settings;
    if (!answer || !answer->is_object()) return settings;
    settings.maySeeOrders = answer->value("canSeeOrders", Json()) == Json(true);
    settings.orderEmails = answer->value("orderEmails", Json()) != Json(false);
    return settings;
}

Checked<MyAccountEntries> checkMyAccount(const MyAccountEntries& entries) {
    MyAccountEntries sent = entries;
    sent.firstName = entries.firstName.trimmed();
    sent.lastName = entries.lastName.trimmed();
    sent.phoneNo = entries.phoneNo.trimmed();
    if (sent.firstName.isEmpty())
        return FieldProblem{QStringLiteral("firstName"), S::current().ADD_EDIT_ADMIN_pleaseFillFirstName()};
    return sent;
}

Checked<PasswordEntries> checkPassword(const PasswordEntries& entries) {
    PasswordEntries sent = entries;
    sent.fresh = entries.fresh.trimmed();
    sent.confirmation = entries.confirmation.trimmed();
    if (sent.fresh.size() < 10)
        return FieldProblem{QStringLiteral("newPassword"), S::current().MYACCOUNT_passwordMinLength()};
    if (sent.fresh != sent.confirmation)
        return FieldProblem{QStringLiteral("confirmPassword"), S::current().LOGINVIEW_passwordsNotMatching()};
    return sent;
}

namespace my_account {

// One field of the dialogs: a label, an icon, one line.
CustomTextField* field(const QString& label, const QString& text, IconGlyph icon, const char* name,
                       FieldOptions options = {}) {
    CustomTextField::Options o;
    o.label = label;
    o.icon = icon;
    o.text = text;
    o.obscure = options.obscure;
    o.readOnly = options.readOnly;
    o.forceLtr = options.phone;
    auto* widget = new CustomTextField(o);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setMaximumWidth(look::adminAccountFieldWidth);
    return widget;
}

QCoro::Task<std::optional<MyAccountEntries>> askAccount(QWidget* context, MyAccountEntries entries,
                                                        bool maySeeOrders) {
    const auto build = [entries, maySeeOrders, context](FormDialog& form) -> FormCheck<MyAccountEntries> {
        const S s = S::current();
        CustomTextField* first =
            field(s.ADD_EDIT_ADMIN_firstName(), entries.firstName, kBadgeIcon, "firstName");
        CustomTextField* last = field(s.ADD_EDIT_ADMIN_lastName(), entries.lastName, kBadgeIcon, "lastName");
        CustomTextField* mobile =
            field(s.ADMINSVIEW_mobile(), entries.phoneNo, kPhoneIcon, "phoneNo", {.phone = true});
        CustomTextField* email =
            field(s.ADD_EDIT_ADMIN_email(), entries.email, kEmailIcon, "email", {.readOnly = true});
        for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(last),
                                static_cast<QWidget*>(mobile), static_cast<QWidget*>(email)})
            form.addWidget(widget);
        form.addWidget(helpText(s.MYACCOUNT_emailUsedToSignIn()));
        auto* password = new QPushButton(optionIcon(kResetIcon), s.MYACCOUNT_changePassword());
        password->setObjectName(QStringLiteral("changePassword"));
        password->setFlat(true);
        QObject::connect(password, &QPushButton::clicked, password,
                         [password] { QCoro::connect(showChangePasswordDialog(password), password, [] {}); });
        form.addWidget(password);
        form.column()->setAlignment(password, Qt::AlignLeading);
        auto orderEmails = std::make_shared<bool>(entries.orderEmails);
        if (maySeeOrders) {
            auto* mails = new CustomSwitch([orderEmails](bool on) { *orderEmails = on; }, entries.orderEmails,
                                           {.title = s.MYACCOUNT_orderEmails()});
            mails->setObjectName(QStringLiteral("orderEmails"));
            form.addWidget(mails);
            form.addWidget(helpText(s.MYACCOUNT_orderEmailsHint()));
        }
        Q_UNUSED(context);
        return [first, last, mobile, email, orderEmails] {
            return checkMyAccount({.firstName = first->text(),
                                   .lastName = last->text(),
                                   .phoneNo = mobile->text(),
                                   .email = email->text(),
                                   .orderEmails = *orderEmails});
        };
    };
    co_return co_await showFormDialog<MyAccountEntries>(
        context, [] { return S::current().MYACCOUNT_title(); }, build,
        {.icon = kAccountIcon,
         .width = look::adminAccountDialogWidth,
         .maxHeight = look::adminAccountDialogHeight,
         .saveText = [] { return S::current().ADMINSVIEW_save(); },
         .saveName = QStringLiteral("save"),
         .cancelName = QStringLiteral("cancel")});
}

// The account, then the order mails when they changed from what was read; true when both went through.
QCoro::Task<bool> saveAccount(QWidget* context, MyAccountEntries sent, OrderMailSettings read) {
    QPointer<QWidget> page(context);
    LoadingHold hold(context);
    api::APICaller& caller = api::APICaller::instance();
    const auto account =
        co_await caller.storeAdmin().updateMyAccount(sent.firstName, sent.lastName, sent.phoneNo);
    if (!page) co_return false;
    bool mailsSaved = true;
    if (read.maySeeOrders && sent.orderEmails != read.orderEmails) {
        const auto mails = co_await caller.session().setMyOrderEmails(sent.orderEmails);
        if (!page) co_return false;
        mailsSaved = !mails.failed();
    }
    co_return !account.failed() && mailsSaved;
}

} // namespace my_account

QCoro::Task<> showMyAccountDialog(QWidget* context) {
    QPointer<QWidget> page(context);
    std::optional<MyAccountEntries> entries;
    OrderMailSettings read;
    {
        LoadingHold hold(context);
        api::APICaller& caller = api::APICaller::instance();
        auto accountCall = caller.storeAdmin().getMyAccount();
        auto mailsCall = caller.session().getMyOrderEmails();
        const auto account = co_await std::move(accountCall);
        const auto mails = co_await std::move(mailsCall);
        if (!page || account.failed() || !account.entity()) co_return;
        read = orderMailSettings(mails.failed() ? nullptr : mails.entity());
        const MyAccountEntity& a = *account.entity();
        entries = MyAccountEntries{.firstName = a.firstName.value_or(QString()),
                                   .lastName = a.lastName.value_or(QString()),
                                   .phoneNo = a.phoneNo.value_or(QString()),
                                   .email = a.email.value_or(QString()),
                                   .orderEmails = read.orderEmails};
    }
    // A refused save opens the form again with what the member typed.
    while (true) {
        const std::optional<MyAccountEntries> typed =
            co_await my_account::askAccount(page, *entries, read.maySeeOrders);
        if (!page || !typed) co_return;
        entries = typed;
        const bool saved = co_await my_account::saveAccount(page, *typed, read);
        if (!page) co_return;
        if (saved) {
            toastSuccessShow(S::current().savedSuccessfully());
            co_return;
        }
    }
}

QCoro::Task<> showChangePasswordDialog(QWidget* context) {
    using namespace my_account;
    QPointer<QWidget> page(context);
    PasswordEntries entries;
    while (true) {
        const auto build = [entries](FormDialog& form) -> FormCheck<PasswordEntries> {
            const S s = S::current();
            CustomTextField* current = field(s.MYACCOUNT_currentPassword(), entries.current, kLockOpenIcon,
                                             "currentPassword", {.obscure = true});
            CustomTextField* fresh =
                field(s.MYACCOUNT_newPassword(), entries.fresh, kLockIcon, "newPassword", {.obscure = true});
            CustomTextField* confirmation = field(s.LOGINVIEW_confirmPassword(), entries.confirmation,
                                                  kLockIcon, "confirmPassword", {.obscure = true});
            for (CustomTextField* widget : {current, fresh, confirmation})
                form.addWidget(widget);
            return [current, fresh, confirmation] {
                return checkPassword({current->text(), fresh->text(), confirmation->text()});
            };
        };
        const std::optional<PasswordEntries> typed = co_await showFormDialog<PasswordEntries>(
            page, [] { return S::current().MYACCOUNT_changePassword(); }, build,
            {.icon = kResetIcon,
             .width = look::adminAccountDialogWidth,
             .maxHeight = look::adminPasswordDialogHeight,
             .saveText = [] { return S::current().MYACCOUNT_changePassword(); },
             .saveName = QStringLiteral("changePasswordSave"),
             .cancelName = QStringLiteral("changePasswordCancel")});
        if (!page || !typed) co_return;
        entries = *typed;
        bool changed = false;
        {
            LoadingHold hold(page);
            const auto answer = co_await api::APICaller::instance().storeAdmin().changeMyPassword(
                typed->current, typed->fresh);
            if (!page) co_return;
            changed = !answer.failed();
        }
        if (changed) {
            toastSuccessShow(S::current().MYACCOUNT_passwordChanged());
            co_return;
        }
    }
}

} // namespace velmora::admin
