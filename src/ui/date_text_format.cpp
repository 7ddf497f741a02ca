#include "ui/date_text_format.h"

#include "core/session_facts.h"

#include <QLocale>

namespace velmora {

QString DateTextFormat::format(const QDateTime& value) const {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value, m_pattern);
}

namespace Constants {

QString formatterPattern(bool arabicInterface) {
    return arabicInterface ? QStringLiteral("HH:mm - yyyy/MM/dd") : QStringLiteral("yyyy/MM/dd - HH:mm");
}

const DateTextFormat& formatter() {
    static const DateTextFormat format(
        formatterPattern(SessionFacts::currentLocale() == QLatin1String("ar")));
    return format;
}

const DateTextFormat& formatterWithLine() {
    static const DateTextFormat format(QStringLiteral("yyyy/MM/dd\nHH:mm"));
    return format;
}

} // namespace Constants

} // namespace velmora
