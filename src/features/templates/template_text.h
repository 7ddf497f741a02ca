#pragma once

// The rules of a template's text: its placeholders ("{{1}}", "{{2}}", ...), the text with the values
// filled in, the search over names and bodies, and the labels of its category and language. Every screen that
// counts the placeholders of a template text uses countTemplateParameters.

#include "models/messaging/template_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::templates {

// Whether blanks may stand inside the braces ("{{ 1 }}"), as template texts typed by a person allow.
enum class PlaceholderSpacing { exact, blanksAllowed };

// Placeholder numbers above this are no placeholders: no template has that many values, and a text with
// "{{99999999}}" must not ask for millions of them.
inline constexpr int kMaxTemplateParameter = 100;

// "{{3}}" for 3.
[[nodiscard]] QString templatePlaceholder(int number);

// The highest placeholder number of the text ("{{1}}" and "{{3}}" ask for three values); 0 for none.
[[nodiscard]] int countTemplateParameters(const std::optional<QString>& text,
                                          PlaceholderSpacing spacing = PlaceholderSpacing::exact);

// The body with each "{{i}}" replaced by the i-th value, trimmed; a blank value keeps its placeholder.
[[nodiscard]] QString fillTemplatePreview(const std::optional<QString>& body, const QStringList& values);

// The templates that match a search, in the server's order: the query trimmed and lower-cased is found
// in the lower-cased name or body; an empty query matches all.
[[nodiscard]] QList<qsizetype> matchingTemplates(const QList<WhatsappTemplateEntity>& templates,
                                                 const QString& query);

// "Authentication", "Utility", "Marketing" (any case); another category as it came.
[[nodiscard]] QString templateCategoryLabel(const std::optional<QString>& category);
// "Arabic" for ar…, "English" for en…; another code as it came.
[[nodiscard]] QString templateLanguageLabel(const std::optional<QString>& language);

} // namespace velmora::templates
