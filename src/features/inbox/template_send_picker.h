#pragma once

// Choosing an approved template to send and filling in its body's placeholders. The flow only chooses
// and collects; the caller sends the template's id with the values. Every screen that counts the
// placeholders of a template text uses countTemplateParameters.

#include "models/messaging/template_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace velmora::inbox {

// Whether blanks may stand inside the braces ("{{ 1 }}"), as template texts typed by a person allow.
enum class PlaceholderSpacing { exact, blanksAllowed };

// Placeholder numbers above this are no placeholders: no template has that many values, and a text with
// "{{99999999}}" must not ask for millions of them.
inline constexpr int kMaxTemplateParameter = 100;

// The highest placeholder number of the text ("{{1}}" and "{{3}}" ask for three values); 0 for none.
[[nodiscard]] int countTemplateParameters(const std::optional<QString>& text,
                                          PlaceholderSpacing spacing = PlaceholderSpacing::exact);

// The body with each "{{i}}" replaced by the i-th value, trimmed; a blank value keeps its placeholder.
[[nodiscard]] QString fillTemplatePreview(const std::optional<QString>& body, const QStringList& values);

// The templates that match a search, in the server's order: the query trimmed and lower-cased is found
// in the lower-cased name or body; an empty query matches all.
[[nodiscard]] QList<qsizetype> matchingTemplates(const QList<WhatsappTemplateEntity>& templates,
                                                 const QString& query);

// The sheet offers its search field from this many templates on.
inline constexpr int kTemplateSearchFrom = 6;

struct PickedWhatsAppTemplate {
    WhatsappTemplateEntity template_;      // its id is never absent
    std::optional<QStringList> parameters; // the values of {{1}}..{{n}}; absent when the body has none
};

// Nothing when the person cancelled, no approved template exists or `context` closed meanwhile.
[[nodiscard]] QCoro::Task<std::optional<PickedWhatsAppTemplate>> pickWhatsAppTemplateToSend(QWidget* context);

} // namespace velmora::inbox
