// The member's own account dialog and its password dialog: what they refuse, what they send, and that the
// order mails go out only when the switch ended elsewhere than it started.

#include "admin_fixture.h"
#include "features/admin/my_account_dialog.h"
#include "features/admin/settings_view.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace velmora::test {
namespace my_account_test {

using admin::MyAccountEntries;
using admin::PasswordEntries;
using testbackend::MyAccountRoutes;

TEST(MyAccountRules, OrderMailsChecksAndPassword) {
    const struct {
        const char* answer;
        bool maySee;
        bool mails;
    } reads[] = {{R"({"canSeeOrders": true, "orderEmails": false})", true, false},
                 {R"({"canSeeOrders": true})", true, true},
                 {R"({"canSeeOrders": "true", "orderEmails": true})", false, true},
                 {R"({"orderEmails": false})", false, false},
                 {"null", false, true}};
    for (const auto& c : reads) {
        const Json answer = Json::parse(c.answer);
        const admin::OrderMailSettings read = admin::orderMailSettings(&answer);
        EXPECT_EQ(read.maySeeOrders, c.maySee) << c.answer;
        EXPECT_EQ(read.orderEmails, c.mails) << c.answer;
    }
    EXPECT_FALSE(admin::orderMailSettings(nullptr).maySeeOrders);

    const S s = S::current();
    EXPECT_EQ(admin::checkMyAccount({.firstName = QStringLiteral("   ")}).problem(),
              (FieldProblem{QStringLiteral("firstName"), s.ADD_EDIT_ADMIN_pleaseFillFirstName()}));
    const Checked<MyAccountEntries> account =
        admin::checkMyAccount({.firstName = QStringLiteral(" Salim "),
                               .lastName = QStringLiteral(" "),
                               .phoneNo = QStringLiteral(" +96899112233 ")});
    ASSERT_TRUE(account);
    EXPECT_EQ(account->firstName, QStringLiteral("Salim"));
    EXPECT_EQ(account->lastName, QString());
    EXPECT_EQ(account->phoneNo, QStringLiteral("+96899112233"));

    EXPECT_EQ(admin::checkPassword(
                  {QStringLiteral("old"), QStringLiteral("  123456789  "), QStringLiteral("123456789")})
                  .error(),
              s.MYACCOUNT_passwordMinLength());
    EXPECT_EQ(admin::checkPassword(
                  {QStringLiteral("old"), QStringLiteral("1234567890"), QStringLiteral("1234567899")})
                  .error(),
              s.LOGINVIEW_passwordsNotMatching());
    const Checked<PasswordEntries> change = admin::checkPassword(
        {QStringLiteral(" Demo123456 "), QStringLiteral(" 1234567890"), QStringLiteral("1234567890  ")});
    ASSERT_TRUE(change);
    EXPECT_EQ(change->current, QStringLiteral(" Demo123456 ")); // as typed
    EXPECT_EQ(change->fresh, QStringLiteral("1234567890"));
}

class MyAccountTest : public AdminTest {
protected:
    // Opens the dialog over a settings page and waits for it.
    void openDialog() {
        auto* page = open<admin::SettingsView>(QStringLiteral("/settings"));
        ASSERT_TRUE(page);
        QCoro::connect(admin::showMyAccountDialog(page), page, [] {});
        ASSERT_TRUE(waitFor([this] { return formField("firstName"); }));
    }
    CustomTextField* formField(const char* name) const {
        for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
            if (auto* field = dialog->findChild<CustomTextField*>(QLatin1String(name))) return field;
        return nullptr;
    }
    QAbstractButton* formButton(const char* name) const {
        for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
            if (auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name))) return button;
        return nullptr;
    }
};

TEST_F(MyAccountTest, ABlankFirstNameIsRefusedAndASwitchBackSendsOnlyTheAccount) {
    // Opened on the Arabic page, the dialog reads Arabic; the rest runs in English.
    S::load("ar");
    openDialog();
    ASSERT_FALSE(app->findChildren<AlertDialog*>().isEmpty());
    expectNoLatinText(
        app->findChildren<AlertDialog*>().first(),
        {QLatin1String(testbackend::AuthRoutes::kDemoEmail), QStringLiteral("Salim Al Harthy")});
    S::load("en");
    EXPECT_EQ(formField("email")->text(), QLatin1String(testbackend::AuthRoutes::kDemoEmail));
    EXPECT_TRUE(formField("email")->input()->isReadOnly());
    formField("firstName")->input()->setText(QStringLiteral("   "));
    formButton("save")->click();
    EXPECT_EQ(toastText(), S::current().ADD_EDIT_ADMIN_pleaseFillFirstName());
    ASSERT_TRUE(formField("firstName")); // the dialog stays

    formField("firstName")->input()->setText(QStringLiteral(" Salim "));
    formField("phoneNo")->input()->setText(QStringLiteral(" +96899000111 "));
    auto* mails = [this]() -> CustomSwitch* {
        for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
            if (auto* found = dialog->findChild<CustomSwitch*>(QStringLiteral("orderEmails"))) return found;
        return nullptr;
    }();
    ASSERT_TRUE(mails);
    QTest::mouseClick(mails, Qt::LeftButton);
    QTest::mouseClick(mails, Qt::LeftButton);
    formButton("save")->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().savedSuccessfully(); }));
    finishRequests();
    const auto update = backend.lastRequestTo(QLatin1String(MyAccountRoutes::kUpdateAccountPath));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->json(),
              (Json{{"firstName", "Salim"}, {"lastName", "Al Harthy"}, {"phoneNo", "+96899000111"}}));
    EXPECT_TRUE(backend.requestsTo(QLatin1String(MyAccountRoutes::kSetOrderEmailsPath)).isEmpty());
    EXPECT_FALSE(formField("firstName")); // closed after the save

    // Turned off for good, the setting goes out too.
    openDialog();
    for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
        if (auto* found = dialog->findChild<CustomSwitch*>(QStringLiteral("orderEmails")))
            QTest::mouseClick(found, Qt::LeftButton);
    formButton("save")->click();
    ASSERT_TRUE(waitFor([this] {
        return !backend.requestsTo(QLatin1String(MyAccountRoutes::kSetOrderEmailsPath)).isEmpty();
    }));
    finishRequests();
    EXPECT_EQ(myAccount.orderEmails.value(QLatin1String(testbackend::AuthRoutes::kDemoEmail), true), false);
}

TEST_F(MyAccountTest, ThePasswordChangesWithTheCurrentOneAsTyped) {
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", testbackend::AuthRoutes::kDemoEmail},
             {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
    openDialog();
    formButton("changePassword")->click();
    ASSERT_TRUE(waitFor([this] { return formField("newPassword"); }));
    formField("currentPassword")->input()->setText(QLatin1String(testbackend::AuthRoutes::kDemoPassword));
    formField("newPassword")->input()->setText(QStringLiteral("  123456789  "));
    formField("confirmPassword")->input()->setText(QStringLiteral("123456789"));
    formButton("changePasswordSave")->click();
    EXPECT_EQ(toastText(), S::current().MYACCOUNT_passwordMinLength());
    EXPECT_TRUE(backend.requestsTo(QLatin1String(MyAccountRoutes::kPasswordPath)).isEmpty());

    formField("newPassword")->input()->setText(QStringLiteral("  Oud-and-Musk-2026  "));
    formField("confirmPassword")->input()->setText(QStringLiteral("Oud-and-Musk-2026 "));
    formButton("changePasswordSave")->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().MYACCOUNT_passwordChanged(); }));
    const auto sent = backend.lastRequestTo(QLatin1String(MyAccountRoutes::kPasswordPath));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json(), (Json{{"currentPassword", testbackend::AuthRoutes::kDemoPassword},
                                  {"newPassword", "Oud-and-Musk-2026"}}));
    EXPECT_FALSE(formField("newPassword"));
    EXPECT_TRUE(formField("firstName")); // the account dialog stays under it

    // A wrong current password is refused by the server and the dialog comes back with what was typed.
    formButton("changePassword")->click();
    ASSERT_TRUE(waitFor([this] { return formField("newPassword"); }));
    formField("currentPassword")->input()->setText(QStringLiteral("not-it"));
    formField("newPassword")->input()->setText(QStringLiteral("Another-one-2026"));
    formField("confirmPassword")->input()->setText(QStringLiteral("Another-one-2026"));
    formButton("changePasswordSave")->click();
    ASSERT_TRUE(waitFor([this] {
        return backend.requestsTo(QLatin1String(MyAccountRoutes::kPasswordPath)).size() == 2 &&
               formField("newPassword");
    }));
    finishRequests();
    ASSERT_TRUE(waitFor([this] { return formField("newPassword"); }));
    EXPECT_EQ(formField("currentPassword")->text(), QStringLiteral("not-it"));
}

// From the keyboard alone: the password dialog opened with Space and left with Escape gives the keyboard
// back to the account dialog's button, and Escape then closes the account dialog.
TEST_F(MyAccountTest, EscapeFromThePasswordDialogGivesTheKeyboardBack) {
    openDialog();
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    QAbstractButton* change = formButton("changePassword");
    ASSERT_TRUE(change);
    change->setFocus(Qt::TabFocusReason);
    QTest::keyClick(change, Qt::Key_Space);
    ASSERT_TRUE(
        waitFor([this] { return formField("newPassword") && formField("newPassword")->isVisible(); }));
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !formField("newPassword"); }));
    EXPECT_EQ(QApplication::focusWidget(), change);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([this] { return !formField("firstName"); }));
}

} // namespace my_account_test
} // namespace velmora::test
