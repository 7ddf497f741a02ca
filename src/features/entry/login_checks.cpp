#include "features/entry/login_checks.h"

#include "l10n/s.h"
#include "ui/app_theme.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace velmora::entry {

Checked<Credentials> checkSignIn(const QString& email, const QString& password) {
    if (email.isEmpty())
        return FieldProblem{QStringLiteral("signInEmail"), S::current().LOGINVIEW_usernameIsRequired()};
    if (password.isEmpty())
        return FieldProblem{QStringLiteral("signInPassword"), S::current().LOGINVIEW_passwordIsRequired()};
    return Credentials{email.trimmed(), password.trimmed()};
}

Checked<Credentials> checkSignUp(const QString& email, const QString& password, const QString& confirmation) {
    // A password that passed with a blank at its end would be sent without it and never match again.
    const QString sent = password.trimmed();
    const QString confirmed = confirmation.trimmed();
    // ASCII letters and digits only: an Arabic letter does not count as a letter here.
    static const QRegularExpression letterAndDigit(QStringLiteral("^(?=.*[A-Za-z])(?=.*[0-9]).+$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
    const S s = S::current();
    const auto onPassword = [](const QString& text) {
        return FieldProblem{QStringLiteral("signUpPassword"), text};
    };
    const auto onConfirmation = [](const QString& text) {
        return FieldProblem{QStringLiteral("confirmPassword"), text};
    };
    if (email.isEmpty())
        return FieldProblem{QStringLiteral("signUpEmail"), s.LOGINVIEW_emailIsRequiredToCreateANewAccount()};
    if (sent.isEmpty()) return onPassword(s.LOGINVIEW_passwordIsRequiredToCreateANewAccount());
    if (sent.size() < 10) return onPassword(s.LOGIN_PAGE_passwordMustContainAtLeast10Characters());
    if (!letterAndDigit.match(sent).hasMatch())
        return onPassword(s.LOGIN_PAGE_passwordMustContainAtLeastOneNumberOneLetter());
    if (confirmed.isEmpty())
        return onConfirmation(s.LOGINVIEW_confirmPasswordIsRequiredToCreateANewAccount());
    if (confirmed != sent) return onConfirmation(s.LOGINVIEW_passwordsNotMatching());
    return Credentials{email.trimmed(), sent};
}

QString inviteErrorText(std::optional<qint64> errorCode, const QString& message) {
    const S s = S::current();
    if (errorCode == 1460) return s.LOGINVIEW_inviteNotValid();
    if (errorCode == 1461) return s.LOGINVIEW_inviteCancelled();
    if (errorCode == 1462) return s.LOGINVIEW_inviteExpired();
    return message.isEmpty() ? s.LOGINVIEW_inviteNotValid() : message;
}

QUrl startAddressIn(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl address(arguments[i]);
        const bool whole = !address.scheme().isEmpty();
        const bool route =
            address.scheme().isEmpty() && address.host().isEmpty() && address.path().startsWith(u'/');
        if (address.isValid() && (whole || route) && address.hasQuery()) return address;
    }
    return {};
}

std::optional<QString> invitationRoute(const QUrl& startAddress) {
    if (startAddress.path() != QLatin1String("/invite")) return std::nullopt;
    return QStringLiteral("/invite?") + startAddress.query(QUrl::FullyEncoded);
}

std::optional<QString> signUpPreselection(const QUrl& startAddress) {
    const QString value = QUrlQuery(startAddress).queryItemValue(QStringLiteral("signup"));
    if (value == QLatin1String("messaging")) return QStringLiteral("whatsapp");
    if (value == QLatin1String("ecommerce")) return QStringLiteral("ecommerce");
    return std::nullopt;
}

ParticleRanges particleRangesFor(int windowWidth) {
    return differentScreenBreakpoints<ParticleRanges>(windowWidth, {20, 2, 20}, ParticleRanges{30, 4, 40},
                                                      ParticleRanges{40, 7, 60}, std::nullopt,
                                                      ParticleRanges{50, 10, 80});
}

} // namespace velmora::entry
