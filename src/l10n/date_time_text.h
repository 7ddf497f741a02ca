#pragma once

// The one way the dashboard writes dates and times: a pattern of QDateTime::toString ("d MMM",
// "yyyy/MM/dd - HH:mm", "h:mm AP"), month and day names, the AM/PM marks and the comma in the interface
// language, and every digit Western (0-9) on both pages, as its numbers are (docs/texts.md):
//
//     l10n::formatDateTime(sentAt.toLocalTime(), QStringLiteral("d MMM"))   // "17 ديسمبر", "17 Dec"
//
// The toolkit's own date and time widgets take displayLocale(), and a calendar takes its first day of
// the week and its weekend from weekLocale(), the store's country.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

namespace velmora::l10n {

[[nodiscard]] QString formatDateTime(const QDateTime& value, const QString& pattern);
[[nodiscard]] QString formatDate(QDate value, const QString& pattern);
[[nodiscard]] QString formatTime(QTime value, const QString& pattern);
// A month's name (1-12) in the interface language, long or short.
[[nodiscard]] QString monthName(int month, QLocale::FormatType format = QLocale::LongFormat);

// The text with the Arabic-Indic and Extended Arabic-Indic digits written as Western digits.
[[nodiscard]] QString westernDigits(QString text);

// The locale of the interface language whose digits are Western: Arabic month names with 0-9, or English.
[[nodiscard]] QLocale displayLocale();
// The locale whose week is the store's country's (its first day and its working days); without a known
// country, displayLocale(). Only its week is meant to be read.
[[nodiscard]] QLocale weekLocale();

} // namespace velmora::l10n
