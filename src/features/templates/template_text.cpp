#include "features/templates/template_text.h"

#include "l10n/s.h"

#include <QRegularExpression>

namespace velmora::templates {

namespace template_text {

const QRegularExpression& placeholderPattern(PlaceholderSpacing spacing) {
    static const QRegularExpression exact(QStringLiteral(R"(\{\{(\d+)\}\})"));
    static const QRegularExpression spaced(QStringLiteral(R"(\{\{\s*(\d+)\s*\}\})"));
    return spacing == PlaceholderSpacing::exact ? exact : spaced;
}

} // namespace template_text

using namespace template_text;

QString templatePlaceholder(int number) {
    return QStringLiteral("{{%1}}").arg(number);
}

int countTemplateParameters(const std::optional<QString>& text, PlaceholderSpacing spacing) {
    if (!text || text->isEmpty()) return 0;
    int highest = 0;
    auto matches = placeholderPattern(spacing).globalMatch(*text);
    while (matches.hasNext()) {
        bool ok = false;
        const int number = matches.next().captured(1).toInt(&ok); // fails on overflow
        if (ok && number <= kMaxTemplateParameter) highest = qMax(highest, number);
    }
    return highest;
}

QString fillTemplatePreview(const std::optional<QString>& body, const QStringList& values) {
    QString text = body.value_or(QString());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString value = values[i].trimmed();
        if (!value.isEmpty()) text.replace(templatePlaceholder(int(i + 1)), value);
    }
    return text;
}

QList<qsizetype> matchingTemplates(const QList<WhatsappTemplateEntity>& templates, const QString& query) {
    const QString q = query.trimmed().toLower();
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < templates.size(); ++i) {
        const WhatsappTemplateEntity& t = templates[i];
        if (q.isEmpty() || t.templateName.value_or(QString()).toLower().contains(q) ||
            t.bodyContent.value_or(QString()).toLower().contains(q))
            shown.append(i);
    }
    return shown;
}

QString templateCategoryLabel(const std::optional<QString>& category) {
    const QString c = category.value_or(QString()).toUpper();
    const S& s = S::current();
    if (c == QLatin1String("AUTHENTICATION")) return s.WTEMPLATE_catAuthentication();
    if (c == QLatin1String("UTILITY")) return s.WTEMPLATE_catUtility();
    if (c == QLatin1String("MARKETING")) return s.WTEMPLATE_catMarketing();
    return category.value_or(QString());
}

QString templateLanguageLabel(const std::optional<QString>& language) {
    const QString l = language.value_or(QString()).toLower();
    if (l.startsWith(QLatin1String("ar"))) return S::current().WTEMPLATE_langArabic();
    if (l.startsWith(QLatin1String("en"))) return S::current().WTEMPLATE_langEnglish();
    return language.value_or(QString());
}

} // namespace velmora::templates
