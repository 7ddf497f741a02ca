#pragma once

// What the template editor decides without drawing: the name and variable rules, the example values,
// the one-time-code texts, the buttons kept and added on saving, the checks in their order and the
// template sent. The editor and its tests call these; the widget only shows their results.

#include "core/checked.h"
#include "core/json.h"
#include "models/messaging/template_records.h"
#include "navigation/screen_catalog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::templates {

// A lower-case letter, then lower-case letters, digits and underscores; no length bound.
[[nodiscard]] bool validateTemplateName(const QString& name);
// False when the trimmed text begins or ends with a variable ("{{1}} off" or "Hi {{1}}"); empty is fine.
[[nodiscard]] bool validateTemplateContent(const QString& text);
// The direction of the text's first letter (Arabic right to left, Latin left to right); a text without
// one follows the template's language.
[[nodiscard]] Qt::LayoutDirection templateTextDirection(const QString& text,
                                                        const std::optional<QString>& languageCode);

// A JSON value as text: a string as it is, null as empty, anything else written out.
[[nodiscard]] QString jsonValueText(const Json& value);

// The examples as sent: each text as typed, an empty one as "Example" and its number; none for no field.
[[nodiscard]] std::optional<QString> examplesJson(const QStringList& examples);
// The texts of a stored JSON list; nothing for a text that is no list.
[[nodiscard]] std::optional<QStringList> examplesFromJson(const std::optional<QString>& json);

// The one-time-code texts a template is shown with, in Arabic for a language code beginning with "ar".
struct WhatsappAuthCopy {
    explicit WhatsappAuthCopy(const std::optional<QString>& languageCode);
    [[nodiscard]] QString body(const QString& code, bool withSecurity) const;
    [[nodiscard]] QString footer(int minutes) const;
    [[nodiscard]] QString buttonLabel(const QString& otpType) const;
    bool isArabic = false;
};

// The quick reply that lets a customer stop offers, labelled in the template's language.
[[nodiscard]] QString optOutLabel(const std::optional<QString>& languageCode);
[[nodiscard]] bool isOptOutButton(const Json& button);
// The stored buttons as a list; an empty list for none or for JSON that is no list.
[[nodiscard]] Json existingButtons(const std::optional<QString>& buttonsJson);

// What the person typed and chose. Both the regular and the one-time-code values stay while the other
// side shows.
struct TemplateEntries {
    QString name;
    std::optional<WhatsappTemplateCategoryEntity> category;
    std::optional<WhatsappTemplateLanguageEntity> language;
    QString headerType = QStringLiteral("NONE");
    QString header;
    QString body;
    QString footer;
    QStringList headerExamples;
    QStringList bodyExamples;
    bool addOptOut = true;
    // One-time-code templates.
    QString exampleCode;
    bool addSecurity = false;
    bool addExpiration = false;
    int expirationMinutes = 10;
    QString otpType = QStringLiteral("COPY_CODE");
    QString packageName;
    QString signatureHash;

    [[nodiscard]] bool isAuthentication() const;
    [[nodiscard]] bool isMarketing() const;
    [[nodiscard]] std::optional<QString> languageCode() const;
    bool operator==(const TemplateEntries&) const = default;
};

// An edited template's values read back into the entries (the category and language are chosen once
// their lists arrive). Example lists follow the highest variable of the header and body.
[[nodiscard]] TemplateEntries entriesFromTemplate(const WhatsappTemplateEntity& t);
// Resizes the examples to the text's highest variable, keeping the first ones' texts.
void fitExamples(const QString& text, QStringList& examples);

// The phone preview's body, footer and buttons for the entries.
struct PreviewTexts {
    QString header;
    QString body;
    std::optional<QString> footer;
    QStringList buttons;
};
[[nodiscard]] PreviewTexts previewTexts(const TemplateEntries& entries, const Json& existing);

// The buttons saved with a regular template: the stored ones without opt-out replies and one-time-code
// buttons, then the opt-out reply of a marketing template that keeps it. Empty: none when adding, "[]"
// when editing.
[[nodiscard]] std::optional<QString> buttonsJsonForSave(const TemplateEntries& entries, const Json& existing,
                                                        AddEditMode mode);

// The name line's findings while adding: the format, a template of the same name and language, or a
// name Meta still reserves (only when there is no duplicate).
struct NameCheck {
    bool formatInvalid = false;
    bool duplicate = false;
    std::optional<qint64> reservedDays;
    bool operator==(const NameCheck&) const = default;
};
[[nodiscard]] NameCheck checkTemplateName(const QString& name, const std::optional<QString>& languageCode,
                                          const QList<WhatsappTemplateEntity>& existing,
                                          const QList<WhatsappReservedTemplateNameEntity>& reserved);

// The entries when the template may go, or the first failed check's field and message. `duplicate` is
// the name check's finding (adding only); `imagePicked`: a header picture waits to be uploaded.
[[nodiscard]] Checked<TemplateEntries> checkTemplate(const TemplateEntries& entries, AddEditMode mode,
                                                     bool duplicate, bool imagePicked);
// The template sent: `id` when editing, the header text as it stands (an uploaded picture's handle).
[[nodiscard]] WhatsappTemplateEntity templateToSave(const TemplateEntries& entries, AddEditMode mode,
                                                    std::optional<qint64> id, const Json& existing);

} // namespace velmora::templates
