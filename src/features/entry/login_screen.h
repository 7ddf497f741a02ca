#pragma once

// The screen of "/login" and "/invite": sign in, create an account for one of the two services, or
// accept a team invitation. One state for the three uses: the two forms share the password field,
// and an invitation turns the sign-up form into the invitation form until it is accepted or refused.

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

#include "models/store/account_records.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {
class CustomTextField;
class FitTextLabel;
class FitToWidthView;
} // namespace velmora

namespace velmora::entry {

class LoginTabBar;
class ParticleField;
class PillButton;
class RoundButton;
class ServiceCard;

// The start address of the command line (startAddressIn): its "signup" query preselects the sign-up tab,
// and an invitation in it is what the start screen opens for a signed-out user.
[[nodiscard]] QUrl startAddress();
void setStartAddress(const QUrl& address); // tests

// The public web site's address that holds "/site/terms" (setting "installation/publicSiteUrl").
[[nodiscard]] QUrl termsAddress();

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(std::optional<QString> inviteToken = std::nullopt, QWidget* parent = nullptr);
    ~LoginScreen() override;

    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] const QString& selectedService() const { return m_selectedService; }
    [[nodiscard]] bool effectsOn() const { return m_effectsOn; }
    [[nodiscard]] bool passwordHidden() const { return m_passwordHidden; }
    [[nodiscard]] bool inviteMode() const;
    [[nodiscard]] bool inviteLoading() const { return m_inviteLoading; }
    [[nodiscard]] const std::optional<InviteInfoEntity>& inviteInfo() const { return m_inviteInfo; }

    [[nodiscard]] CustomTextField* signInEmailField() const { return m_signInEmail; }
    [[nodiscard]] CustomTextField* signInPasswordField() const { return m_signInPassword; }
    [[nodiscard]] CustomTextField* signUpEmailField() const { return m_signUpEmail; }
    [[nodiscard]] CustomTextField* signUpPasswordField() const { return m_signUpPassword; }
    [[nodiscard]] CustomTextField* confirmPasswordField() const { return m_confirmPassword; }
    [[nodiscard]] CustomTextField* firstNameField() const { return m_firstName; }
    [[nodiscard]] CustomTextField* lastNameField() const { return m_lastName; }
    [[nodiscard]] ParticleField* particles() const { return m_particles; }
    [[nodiscard]] QList<RoundButton*> roundButtons() const;
    [[nodiscard]] QAbstractButton* loginButton() const;
    // The frame that draws the content, scaled down in a window narrower than the layout's least width.
    [[nodiscard]] FitToWidthView* contentView() const { return m_fit; }

    // What the buttons do.
    void selectTab(int index);
    void selectService(const QString& service);
    void toggleEffects();
    QCoro::Task<> signIn();
    QCoro::Task<> requestPasswordReset();
    QCoro::Task<> signUp();
    QCoro::Task<> acceptInvite();
    // The tray icon's menu: "show_window" shows the window, "exit_app" closes it.
    void onTrayMenuItemClick(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSignInForm();
    QWidget* buildSignUpForm();
    void retranslate();
    void applyMode();
    void placeCornerItems();
    void setPassword(const QString& text);
    [[nodiscard]] QString password() const;
    void jumpToTab(int index);
    void moveToSignIn(const QString& email);
    QCoro::Task<> loadInvite(QString token);
    void openUpdateScreen();

    std::optional<QString> m_inviteToken;
    std::optional<InviteInfoEntity> m_inviteInfo;
    bool m_inviteLoading = false;
    QString m_selectedService = QStringLiteral("ecommerce");
    bool m_effectsOn = true;
    bool m_passwordHidden = true;
    int m_tabIndex = 0;
    bool m_entered = false;
    bool m_signUpEntered = false;

    ParticleField* m_particles;
    QScrollArea* m_scroll;
    FitToWidthView* m_fit = nullptr;
    QWidget* m_header = nullptr;
    FitTextLabel* m_title = nullptr;
    LoginTabBar* m_tabs = nullptr;
    QStackedWidget* m_forms = nullptr;
    FitTextLabel* m_pleaseLogin = nullptr;
    CustomTextField* m_signInEmail = nullptr;
    CustomTextField* m_signInPassword = nullptr;
    QAbstractButton* m_eye = nullptr;
    QPushButton* m_forgot = nullptr;
    PillButton* m_login = nullptr;
    QWidget* m_signUpForm = nullptr;
    QList<QWidget*> m_signInItems;
    QList<QWidget*> m_signUpItems;
    QWidget* m_services = nullptr;
    ServiceCard* m_ecommerceCard = nullptr;
    ServiceCard* m_messagingCard = nullptr;
    QWidget* m_inviteHeader = nullptr;
    FitTextLabel* m_invitedToJoin = nullptr;
    FitTextLabel* m_storeName = nullptr;
    QWidget* m_inviteRing = nullptr;
    QWidget* m_serviceGap = nullptr;
    QWidget* m_emailGap = nullptr;
    CustomTextField* m_firstName = nullptr;
    CustomTextField* m_lastName = nullptr;
    CustomTextField* m_signUpEmail = nullptr;
    CustomTextField* m_signUpPassword = nullptr;
    CustomTextField* m_confirmPassword = nullptr;
    QLabel* m_passwordRules = nullptr;
    FitTextLabel* m_agree = nullptr;
    QPushButton* m_terms = nullptr;
    PillButton* m_create = nullptr;
    RoundButton* m_effectsButton = nullptr;
    RoundButton* m_languageButton = nullptr;
    RoundButton* m_updateButton = nullptr;
    QWidget* m_version = nullptr;
    QPointer<QWidget> m_updateView;
    QPixmap m_gradient; // the backdrop's gradient, drawn once for the screen's size
};

} // namespace velmora::entry
