#include "l10n/date_time_text.h"

#include "core/session_facts.h"

#include "l10n/inline_text.h"

namespace velmora::l10n {

namespace {

// The names come from the language alone; the digits are folded afterwards.
QLocale namesLocale() {
    return arabicInterface() ? QLocale(QLocale::Arabic, QLocale::Oman)
                             : QLocale(QLocale::English, QLocale::UnitedStates);
}

// An Arabic date takes the Arabic comma: "الأربعاء، 9 ديسمبر".
QString localPattern(const QString& pattern) {
    if (!arabicInterface()) return pattern;
    QString local = pattern;
    local.replace(u',', QChar(0x060C));
    return local;
}

} // namespace

QString westernDigits(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return text;
}

QString formatDateTime(const QDateTime& value, const QString& pattern) {
    return westernDigits(namesLocale().toString(value, localPattern(pattern)));
}

QString formatDate(QDate value, const QString& pattern) {
    return westernDigits(namesLocale().toString(value, localPattern(pattern)));
}

QString formatTime(QTime value, const QString& pattern) {
    return westernDigits(namesLocale().toString(value, localPattern(pattern)));
}

QString monthName(int month, QLocale::FormatType format) {
    return namesLocale().monthName(month, format);
}

QLocale displayLocale() {
    // The Emirates' Arabic writes Western digits with the Arabic month and day names of the Gulf.
    return arabicInterface() ? QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                             : QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale weekLocale() {
    const std::optional<QString> country = SessionFacts::storeCountryCode();
    if (country && country->size() == 2) {
        // The territory's own language: the toolkit keeps week data only for the locales it has.
        const QLocale::Territory territory = QLocale::codeToTerritory(country->toUpper());
        if (territory != QLocale::AnyTerritory) return QLocale(QLocale::AnyLanguage, territory);
    }
    return displayLocale();
}

} // namespace velmora::l10n
