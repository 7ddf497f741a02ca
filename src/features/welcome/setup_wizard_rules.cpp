#include "features/welcome/setup_wizard_rules.h"

#include "l10n/s.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::welcome {

namespace setup_wizard_rules {

int countryGroup(const CountryEntity& country) {
    if (country.isEnabled.value_or(false)) return 0;
    if (country.isComingSoon.value_or(false)) return 1;
    return 2;
}

bool present(const std::optional<QString>& text) {
    return text.has_value() && !text->isNull();
}

} // namespace setup_wizard_rules

using namespace setup_wizard_rules;

void sortCountries(QList<CountryEntity>& countries) {
    std::stable_sort(countries.begin(), countries.end(), [](const CountryEntity& a, const CountryEntity& b) {
        const int ga = countryGroup(a);
        const int gb = countryGroup(b);
        if (ga != gb) return ga < gb;
        return a.countryNameEn.value_or(QString()) < b.countryNameEn.value_or(QString());
    });
}

bool showsCityPicker(const WizardNeeds& needs, bool ecommerce) {
    return needs.city || ecommerce;
}

WizardCheck checkWizard(const WizardEntries& entries, const WizardNeeds& needs, bool ecommerce) {
    const S s = S::current();
    if (!entries.country) return {s.WIZARD_pleaseSelectACountry(), std::nullopt};
    if (needs.baseCurrency && !entries.currency) return {s.Wizard_pleaseSelectACurrency(), std::nullopt};
    if (showsCityPicker(needs, ecommerce) && !entries.city)
        return {s.WIZARD_pleaseSelectACity(), std::nullopt};
    if (ecommerce && entries.deliveryPrice.isEmpty())
        return {s.WIZARD_pleaseSpecifyAFixedDeliveryPrice(), std::nullopt};
    if (ecommerce && !entries.bankTransfer && !entries.cashOnDelivery)
        return {s.WIZARD_chooseAtLeastOnePaymentMethod(), std::nullopt};

    QString phone = entries.phone.trimmed();
    if (!entries.hasStoredPhone) {
        qsizetype zeros = 0;
        while (zeros < phone.size() && phone.at(zeros) == u'0')
            ++zeros;
        phone = phone.mid(zeros);
    }
    if (phone.isEmpty() || (!entries.hasStoredPhone && phone.size() < 6))
        return {s.WIZARD_pleaseFillPhoneNumber(), std::nullopt};
    if (!entries.hasStoredPhone) phone = entries.country->countryPhoneCode.value_or(QString()) + phone;

    if (needs.domain && entries.subDomain.isEmpty())
        return {s.WIZARD_pleaseFillATrailingDomainForYourWebsiteSoUsers(), std::nullopt};

    const QString failed = s.ADD_EDIT_DELIVERY_anErrorOccuredPleaseContactCustomerService();
    if (!present(entries.country->countryCode)) return {failed, std::nullopt};
    WizardSubmission submission;
    submission.countryCode = *entries.country->countryCode;
    submission.phone = phone;
    submission.trailingDomain = entries.subDomain;
    if (entries.currency) submission.currencyId = entries.currency->currencyID;
    if (ecommerce) {
        bool isNumber = false;
        const double price = entries.deliveryPrice.toDouble(&isNumber);
        if (!entries.city || !present(entries.city->cityCode) || !entries.currency ||
            !entries.currency->currencyID || !present(entries.currency->currencyCode) ||
            !entries.currency->decimalPlaces || !isNumber)
            return {failed, std::nullopt};
        submission.cityCode = *entries.city->cityCode;
        submission.deliveryPrice = price;
        submission.cashOnDelivery = entries.cashOnDelivery;
        submission.bankTransfer = entries.bankTransfer;
        const QString choice =
            entries.storeLanguages.isEmpty() ? QStringLiteral("ar") : entries.storeLanguages;
        const QString main = entries.mainLanguage.isEmpty() ? QStringLiteral("ar") : entries.mainLanguage;
        if (choice == u"both") {
            submission.primaryLanguage = main;
            submission.secondaryLanguage = main == u"ar" ? QStringLiteral("en") : QStringLiteral("ar");
        } else {
            submission.primaryLanguage = choice;
        }
    }
    return {QString(), submission};
}

QString exampleSubDomain(const QString& explanation) {
    static const QRegularExpression quoted(QStringLiteral("['\"‘’“”]([A-Za-z0-9]+)['\"‘’“”]"));
    const QRegularExpressionMatch match = quoted.match(explanation);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace velmora::welcome
