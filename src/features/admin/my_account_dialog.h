#pragma once

// The signed-in member's own account, in a dialog over the settings page: the names and the mobile
// number, the e-mail for every new order, and the password (a second dialog). The e-mail address the
// member signs in with is shown and stays. Nothing process-wide changes.

#include "core/checked.h"
#include "core/json.h"

#include <QCoroTask>
#include <QString>

class QWidget;

namespace velmora::admin {

// The order-mail settings as read: the switch is offered only when "canSeeOrders" is exactly true; it
// starts on unless "orderEmails" is exactly false. A failed read offers nothing.
struct OrderMailSettings {
    bool maySeeOrders = false;
    bool orderEmails = true;
};
[[nodiscard]] OrderMailSettings orderMailSettings(const Json* answer);

// What the account dialog holds.
struct MyAccountEntries {
    QString firstName;
    QString lastName;
    QString phoneNo;
    QString email;
    bool orderEmails = true;
    friend bool operator==(const MyAccountEntries&, const MyAccountEntries&) = default;
};
// The names and the mobile trimmed; a blank first name is refused ("firstName").
[[nodiscard]] Checked<MyAccountEntries> checkMyAccount(const MyAccountEntries& entries);

struct PasswordEntries {
    QString current;
    QString fresh;
    QString confirmation;
    friend bool operator==(const PasswordEntries&, const PasswordEntries&) = default;
};
// The new password trimmed, at least 10 characters and equal to the trimmed confirmation; the current
// password goes as typed.
[[nodiscard]] Checked<PasswordEntries> checkPassword(const PasswordEntries& entries);

// Reads the account and the order-mail settings and shows the dialog; ends when it closes (at once when
// the account cannot be read).
QCoro::Task<> showMyAccountDialog(QWidget* context);
// The password dialog over the account dialog; ends when it closes.
QCoro::Task<> showChangePasswordDialog(QWidget* context);

} // namespace velmora::admin
