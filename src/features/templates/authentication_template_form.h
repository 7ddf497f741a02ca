#pragma once

// The one-time-code part of the template editor: Meta fixes the body, so the merchant gives an example
// code, adds the security sentence and the expiry footer or not, and picks the code button; One-Tap and
// Zero-Tap also ask for the Android app's package name and signature hash. The values live in the
// editor's entries: the form shows them and reports each change the person makes.

#include "features/templates/template_editor_rules.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {
class CustomSwitch;
class CustomTextField;
} // namespace velmora

namespace velmora::templates {

// Accepted expiry minutes: 1 to 90; anything else typed leaves the last accepted value.
[[nodiscard]] std::optional<int> acceptedExpiryMinutes(const QString& typed);

class AuthenticationTemplateForm : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const QString&)> onExampleCode;
        std::function<void(bool)> onSecurityChanged;
        std::function<void(bool)> onExpirationChanged;
        std::function<void(int)> onMinutesChanged;
        std::function<void(const QString&)> onOtpTypeChanged;
        std::function<void(const QString&)> onPackageName;
        std::function<void(const QString&)> onSignatureHash;
    };
    AuthenticationTemplateForm(const TemplateEntries& entries, Callbacks callbacks,
                               QWidget* parent = nullptr);

    [[nodiscard]] CustomTextField* exampleCodeField() const { return m_code; }
    [[nodiscard]] CustomTextField* minutesField() const { return m_minutes; }
    [[nodiscard]] CustomTextField* packageNameField() const { return m_package; }
    [[nodiscard]] CustomTextField* signatureHashField() const { return m_signature; }
    [[nodiscard]] CustomSwitch* securitySwitch() const { return m_security; }
    [[nodiscard]] CustomSwitch* expirySwitch() const { return m_expiry; }
    [[nodiscard]] QWidget* appSection() const { return m_apps; }
    [[nodiscard]] QString bodyLine() const;
    void chooseOtpType(const QString& otpType);

private:
    void refresh();

    Callbacks m_callbacks;
    QString m_otpType;
    bool m_expiryOn = false;
    std::optional<QString> m_languageCode;
    CustomTextField* m_code = nullptr;
    QLabel* m_codeLine = nullptr;
    QLabel* m_suffixLine = nullptr;
    CustomSwitch* m_security = nullptr;
    CustomSwitch* m_expiry = nullptr;
    QWidget* m_minutesRow = nullptr;
    CustomTextField* m_minutes = nullptr;
    QList<QWidget*> m_otpCards;
    QWidget* m_apps = nullptr;
    QLabel* m_appsTitle = nullptr;
    CustomTextField* m_package = nullptr;
    CustomTextField* m_signature = nullptr;
};

} // namespace velmora::templates
