#include "features/entry/login_checks.h"

#include "l10n/s.h"
#include "ui/app_theme.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace velmora::entry {

std::optional<QString> signInProblem(const QString& email, const QString& password) {
    if (email.isEmpty()) return S::current().LOGINVIEW_usernameIsRequired();
    if (password.isEmpty()) return S::current().LOGINVIEW_passwordIsRequired();
    return std::nullopt;
}

std::optional<QString> signUpProblem(const QString& email, const QString& password,
                                     const QString& confirmation) {
    // A password that passed with a blank at its end would be sent without it and never match again.
    const QString sent = password.trimmed();
    const QString confirmed = confirmation.trimmed();
    // ASCII letters and digits only: an Arabic letter does not count as a letter here.
    static const QRegularExpression letterAndDigit(QStringLiteral("^(?=.*[A-Za-z])(?=.*[0-9]).+$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
    const S s = S::current();
    if (email.isEmpty()) return s.LOGINVIEW_emailIsRequiredToCreateANewAccount();
    if (sent.isEmpty()) return s.LOGINVIEW_passwordIsRequiredToCreateANewAccount();
    if (sent.size() < 10) return s.LOGIN_PAGE_passwordMustContainAtLeast10Characters();
    if (!letterAndDigit.match(sent).hasMatch())
        return s.LOGIN_PAGE_passwordMustContainAtLeastOneNumberOneLetter();
    if (confirmed.isEmpty()) return s.LOGINVIEW_confirmPasswordIsRequiredToCreateANewAccount();
    if (confirmed != sent) return s.LOGINVIEW_passwordsNotMatching();
    return std::nullopt;
}

QString inviteErrorText(std::optional<qint64> errorCode, const QString& message) {
    const S s = S::current();
    if (errorCode == 1460) return s.LOGINVIEW_inviteNotValid();
    if (errorCode == 1461) return s.LOGINVIEW_inviteCancelled();
    if (errorCode == 1462) return s.LOGINVIEW_inviteExpired();
    return message.isEmpty() ? s.LOGINVIEW_inviteNotValid() : message;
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
