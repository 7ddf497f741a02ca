#pragma once

// The two date-and-time display formats of the pages.

#include <QDateTime>
#include <QString>

namespace velmora {

// A date-and-time display pattern with Latin digits and English separators in every interface language.
class DateTextFormat {
public:
    explicit DateTextFormat(QString pattern)
        : m_pattern(std::move(pattern)) {}
    [[nodiscard]] QString format(const QDateTime& value) const;
    [[nodiscard]] const QString& pattern() const { return m_pattern; }

private:
    QString m_pattern;
};

namespace Constants {
// "HH:mm - yyyy/MM/dd" when the interface language was Arabic at its first use, "yyyy/MM/dd - HH:mm"
// otherwise; chosen once per run.
[[nodiscard]] const DateTextFormat& formatter();
[[nodiscard]] QString formatterPattern(bool arabicInterface);
// Date above time, for the wallet's table.
[[nodiscard]] const DateTextFormat& formatterWithLine();
} // namespace Constants

} // namespace velmora
