#include "l10n/locale.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace velmora::l10n {
namespace {

// Deprecated subtags of the IANA registry that still turn up in stored settings and platform locales.
QString currentLanguage(const QString& code) {
    static const QHash<QString, QString> replaced{{QStringLiteral("in"), QStringLiteral("id")},
                                                  {QStringLiteral("iw"), QStringLiteral("he")},
                                                  {QStringLiteral("ji"), QStringLiteral("yi")},
                                                  {QStringLiteral("jw"), QStringLiteral("jv")},
                                                  {QStringLiteral("mo"), QStringLiteral("ro")}};
    return replaced.value(code, code);
}

QString currentRegion(const QString& code) {
    static const QHash<QString, QString> replaced{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")}};
    return replaced.value(code, code);
}

} // namespace

Locale::Locale(QString languageCode, std::optional<QString> scriptCode, std::optional<QString> countryCode)
    : m_language(currentLanguage(languageCode))
    , m_script(std::move(scriptCode))
    , m_country(countryCode ? std::optional<QString>(currentRegion(*countryCode)) : std::nullopt) {}

Locale::Locale(const char* tag)
    : Locale(QString::fromUtf8(tag)) {}

Locale::Locale(const QString& tag) {
    QStringList parts = tag.split(QRegularExpression(QStringLiteral("[-_]")));
    m_language = currentLanguage(parts.value(0));
    int next = 1;
    if (parts.size() > next && parts.at(next).size() == 4) m_script = parts.at(next++);
    if (parts.size() > next) m_country = currentRegion(parts.at(next));
}

QString Locale::name() const {
    if (m_country && m_country->isEmpty()) return m_language;
    QString result = m_language;
    if (m_script && !m_script->isEmpty()) result += QLatin1Char('_') + *m_script;
    if (m_country) result += QLatin1Char('_') + *m_country;
    return result;
}

} // namespace velmora::l10n
