#include "features/templates/template_editor_rules.h"
#include "features/templates/template_text.h"

#include "l10n/s.h"

#include <QRegularExpression>

namespace velmora::templates {

namespace template_editor_rules {

const QString kSecuritySentence = QStringLiteral("For your security, do not share this code");
const QString kExpiryStart = QStringLiteral("This code expires in");
const QString kOptOutArabic = QStringLiteral("إيقاف العروض");
const QString kOptOutEnglish = QStringLiteral("Stop promotions");

bool arabicCode(const std::optional<QString>& code) {
    return code.value_or(QString()).toLower().startsWith(QLatin1String("ar"));
}

QString keyText(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? QString() : jsonValueText(*it);
}

bool isOtpButton(const Json& button) {
    if (!button.is_object()) return false;
    const auto it = button.find("otp_type");
    return it != button.end() && !it->is_null();
}

} // namespace template_editor_rules

using namespace template_editor_rules;

QString jsonValueText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return jsonText(value);
}

bool validateTemplateName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

bool validateTemplateContent(const QString& text) {
    if (text.isEmpty()) return true;
    static const QRegularExpression start(QStringLiteral(R"(^\{\{\d+\}\})"));
    static const QRegularExpression end(QStringLiteral(R"(\{\{\d+\}\}$)"));
    const QString trimmed = text.trimmed();
    return !start.match(trimmed).hasMatch() && !end.match(trimmed).hasMatch();
}

Qt::LayoutDirection templateTextDirection(const QString& text, const std::optional<QString>& languageCode) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return Qt::LeftToRight;
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x08A0 && u <= 0x08FF))
            return Qt::RightToLeft;
    }
    return arabicCode(languageCode) ? Qt::RightToLeft : Qt::LeftToRight;
}

std::optional<QString> examplesJson(const QStringList& examples) {
    if (examples.isEmpty()) return std::nullopt;
    Json list = Json::array();
    for (qsizetype i = 0; i < examples.size(); ++i)
        list.push_back(
            (examples[i].isEmpty() ? QStringLiteral("Example%1").arg(i + 1) : examples[i]).toStdString());
    return jsonText(list);
}

std::optional<QStringList> examplesFromJson(const std::optional<QString>& json) {
    if (!json) return std::nullopt;
    const Json parsed = parseJson(json->toUtf8());
    if (!parsed.is_array()) return std::nullopt;
    QStringList texts;
    for (const Json& value : parsed)
        texts.append(jsonValueText(value));
    return texts;
}

WhatsappAuthCopy::WhatsappAuthCopy(const std::optional<QString>& languageCode)
    : isArabic(arabicCode(languageCode.value_or(QStringLiteral("en")))) {}

QString WhatsappAuthCopy::body(const QString& code, bool withSecurity) const {
    if (isArabic)
        return code + QStringLiteral(" هو رمز التحقق الخاص بك") +
               (withSecurity ? QStringLiteral(". للحفاظ على أمانك، لا تشارك هذا الرمز") : QString());
    return code + QStringLiteral(" is your verification code") +
           (withSecurity ? QStringLiteral(". ") + kSecuritySentence : QString());
}

QString WhatsappAuthCopy::footer(int minutes) const {
    return isArabic ? QStringLiteral("تنتهي صلاحية هذا الرمز خلال %1 دقيقة.").arg(minutes)
                    : QStringLiteral("This code expires in %1 minutes.").arg(minutes);
}

QString WhatsappAuthCopy::buttonLabel(const QString& otpType) const {
    if (otpType == QLatin1String("ONE_TAP"))
        return isArabic ? QStringLiteral("ملء تلقائي") : QStringLiteral("Autofill");
    if (otpType == QLatin1String("ZERO_TAP"))
        return isArabic ? QStringLiteral("ملء تلقائي بالكامل") : QStringLiteral("Zero-Tap");
    return isArabic ? QStringLiteral("نسخ الرمز") : QStringLiteral("Copy code");
}

QString optOutLabel(const std::optional<QString>& languageCode) {
    return arabicCode(languageCode) ? kOptOutArabic : kOptOutEnglish;
}

bool isOptOutButton(const Json& button) {
    if (!button.is_object()) return false;
    if (keyText(button, "type").toUpper() != QLatin1String("QUICK_REPLY")) return false;
    const QString text = keyText(button, "text").trimmed().toLower();
    return text == kOptOutArabic || text == kOptOutEnglish.toLower();
}

Json existingButtons(const std::optional<QString>& buttonsJson) {
    if (!buttonsJson || buttonsJson->isEmpty()) return Json::array();
    Json parsed = parseJson(buttonsJson->toUtf8());
    return parsed.is_array() ? parsed : Json::array();
}

bool TemplateEntries::isAuthentication() const {
    return category && category->name && category->name->toUpper() == QLatin1String("AUTHENTICATION");
}

bool TemplateEntries::isMarketing() const {
    return category && category->name && category->name->toUpper() == QLatin1String("MARKETING");
}

std::optional<QString> TemplateEntries::languageCode() const {
    return language ? language->code : std::nullopt;
}

void fitExamples(const QString& text, QStringList& examples) {
    const int wanted = countTemplateParameters(text);
    while (examples.size() > wanted)
        examples.removeLast();
    while (examples.size() < wanted)
        examples.append(QString());
}

TemplateEntries entriesFromTemplate(const WhatsappTemplateEntity& t) {
    TemplateEntries e;
    e.name = t.templateName.value_or(QString());
    e.header = t.headerContent.value_or(QString());
    e.body = t.bodyContent.value_or(QString());
    e.footer = t.footerContent.value_or(QString());
    e.headerType = t.headerType.value_or(QStringLiteral("NONE"));
    fitExamples(e.body, e.bodyExamples);
    if (e.headerType == QLatin1String("TEXT")) fitExamples(e.header, e.headerExamples);
    const auto fill = [](QStringList& fields, const std::optional<QString>& json) {
        const std::optional<QStringList> stored = examplesFromJson(json);
        if (!stored) return;
        for (qsizetype i = 0; i < fields.size() && i < stored->size(); ++i)
            fields[i] = (*stored)[i];
    };
    fill(e.bodyExamples, t.bodyExamplesJson);
    fill(e.headerExamples, t.headerExamplesJson);

    if (t.categoryId) {
        const Json buttons = existingButtons(t.buttonsJson);
        if (!buttons.empty() && buttons[0].is_object()) {
            const Json& first = buttons[0];
            const QString otp = keyText(first, "otp_type");
            e.otpType = otp.isEmpty() ? QStringLiteral("COPY_CODE") : otp;
            const auto apps = first.find("supported_apps");
            if (apps != first.end() && apps->is_array() && !apps->empty() && (*apps)[0].is_object()) {
                e.packageName = keyText((*apps)[0], "package_name");
                e.signatureHash = keyText((*apps)[0], "signature_hash");
            }
        }
        e.addSecurity = e.body.contains(kSecuritySentence);
        if (e.footer.contains(kExpiryStart)) {
            e.addExpiration = true;
            static const QRegularExpression minutes(QStringLiteral(R"((\d+)\s+minute)"));
            bool ok = false;
            const int parsed = minutes.match(e.footer).captured(1).toInt(&ok);
            e.expirationMinutes = ok ? parsed : 10;
        }
        const std::optional<QStringList> examples = examplesFromJson(t.bodyExamplesJson);
        if (examples && !examples->isEmpty()) e.exampleCode = examples->first();
    }
    const Json buttons = existingButtons(t.buttonsJson);
    e.addOptOut =
        std::any_of(buttons.begin(), buttons.end(), [](const Json& b) { return isOptOutButton(b); });
    return e;
}

PreviewTexts previewTexts(const TemplateEntries& e, const Json& existing) {
    PreviewTexts p;
    p.header = fillTemplatePreview(e.header, e.headerExamples);
    if (e.isAuthentication()) {
        const WhatsappAuthCopy copy(e.languageCode());
        const QString code = e.exampleCode.trimmed();
        p.body = copy.body(code.isEmpty() ? QStringLiteral("[CODE]") : code, e.addSecurity);
        if (e.addExpiration) p.footer = copy.footer(e.expirationMinutes);
        p.buttons = {copy.buttonLabel(e.otpType)};
        return p;
    }
    p.body = fillTemplatePreview(e.body, e.bodyExamples);
    p.footer = e.footer;
    for (const Json& button : existing) {
        if (!button.is_object() || isOptOutButton(button) || isOtpButton(button)) continue;
        const QString label = keyText(button, "text");
        if (!label.isEmpty()) p.buttons.append(label);
    }
    if (e.isMarketing() && e.addOptOut) p.buttons.append(optOutLabel(e.languageCode()));
    return p;
}

std::optional<QString> buttonsJsonForSave(const TemplateEntries& e, const Json& existing, AddEditMode mode) {
    Json kept = Json::array();
    for (const Json& button : existing)
        if (!isOptOutButton(button) && !isOtpButton(button)) kept.push_back(button);
    if (e.isMarketing() && e.addOptOut)
        kept.push_back(Json{{"type", "QUICK_REPLY"}, {"text", optOutLabel(e.languageCode()).toStdString()}});
    if (!kept.empty()) return jsonText(kept);
    if (mode == AddEditMode::add) return std::nullopt;
    return QStringLiteral("[]");
}

NameCheck checkTemplateName(const QString& name, const std::optional<QString>& languageCode,
                            const QList<WhatsappTemplateEntity>& existing,
                            const QList<WhatsappReservedTemplateNameEntity>& reserved) {
    NameCheck check;
    const QString code = languageCode.value_or(QString());
    check.formatInvalid = !name.isEmpty() && !validateTemplateName(name);
    if (name.isEmpty()) return check;
    check.duplicate = std::any_of(existing.begin(), existing.end(), [&](const WhatsappTemplateEntity& t) {
        return t.templateName.value_or(QString()) == name && t.language.value_or(QString()) == code;
    });
    if (check.duplicate) return check;
    for (const WhatsappReservedTemplateNameEntity& r : reserved) {
        if (r.templateName != name) continue;
        if (!code.isEmpty() && r.language != code) continue;
        check.reservedDays = r.daysRemaining.value_or(0);
        break;
    }
    return check;
}

Checked<TemplateEntries> checkTemplate(const TemplateEntries& e, AddEditMode mode, bool duplicate,
                                       bool imagePicked) {
    const S& s = S::current();
    const auto at = [](const char* field, QString text) { return FieldProblem{QLatin1String(field), text}; };
    if (e.name.isEmpty()) return at("templateName", s.WTEMPLATE_errEnterName());
    if (!validateTemplateName(e.name)) return at("templateName", s.WTEMPLATE_errNameFormat());
    if (mode == AddEditMode::add && duplicate) return at("templateName", s.WTEMPLATE_duplicateNameError());
    if (!e.category) return at("categoryPicker", s.WTEMPLATE_errSelectCategory());
    if (!e.language) return at("languagePicker", s.WTEMPLATE_errSelectLanguage());
    if (e.isAuthentication()) {
        if (e.exampleCode.isEmpty()) return at("exampleCode", s.WTEMPLATE_errExampleCode());
        const bool oneTap = e.otpType == QLatin1String("ONE_TAP");
        if (oneTap || e.otpType == QLatin1String("ZERO_TAP")) {
            const QString kind = oneTap ? QStringLiteral("One-Tap") : QStringLiteral("Zero-Tap");
            if (e.packageName.isEmpty())
                return at("packageName", s.WTEMPLATE_errPackageName({.buttonType = kind}));
            if (e.signatureHash.isEmpty())
                return at("signatureHash", s.WTEMPLATE_errSignatureHash({.buttonType = kind}));
        }
        return e;
    }
    if (e.body.isEmpty()) return at("bodyContent", s.WTEMPLATE_errEnterBody());
    const bool pictureWaits = e.headerType == QLatin1String("IMAGE") && imagePicked;
    if (e.headerType != QLatin1String("NONE") && e.header.isEmpty() && !pictureWaits)
        return at("headerContent", s.WTEMPLATE_errEnterHeader());
    if (e.headerType == QLatin1String("TEXT") && !validateTemplateContent(e.header))
        return at("headerContent", s.WTEMPLATE_errHeaderVars());
    if (!validateTemplateContent(e.body)) return at("bodyContent", s.WTEMPLATE_errBodyVars());
    if (!e.footer.isEmpty() && !validateTemplateContent(e.footer))
        return at("footerContent", s.WTEMPLATE_errFooterVars());
    return e;
}

WhatsappTemplateEntity templateToSave(const TemplateEntries& e, AddEditMode mode, std::optional<qint64> id,
                                      const Json& existing) {
    WhatsappTemplateEntity t;
    if (mode != AddEditMode::add) t.id = id;
    t.templateName = e.name;
    if (e.category) t.categoryId = e.category->id;
    if (e.language) t.language = e.language->code;
    if (e.isAuthentication()) {
        // Meta fixes these texts; they are saved in English whatever the template's language.
        t.bodyContent =
            QStringLiteral("{{1}} is your verification code") +
            (e.addSecurity ? QStringLiteral(". ") + kSecuritySentence + QLatin1Char('.') : QString());
        t.bodyExamplesJson = jsonText(Json::array({e.exampleCode.toStdString()}));
        if (e.addExpiration)
            t.footerContent = QStringLiteral("This code expires in %1 minutes.").arg(e.expirationMinutes);
        Json button{{"type", "OTP"}, {"otp_type", e.otpType.toStdString()}};
        if (e.otpType == QLatin1String("ONE_TAP") || e.otpType == QLatin1String("ZERO_TAP"))
            button["supported_apps"] = Json::array({Json{{"package_name", e.packageName.toStdString()},
                                                         {"signature_hash", e.signatureHash.toStdString()}}});
        t.buttonsJson = jsonText(Json::array({button}));
        return t;
    }
    const bool header = e.headerType != QLatin1String("NONE");
    if (header) {
        t.headerType = e.headerType;
        t.headerContent = e.header;
    }
    t.headerExamplesJson = examplesJson(e.headerExamples);
    t.bodyContent = e.body;
    t.bodyExamplesJson = examplesJson(e.bodyExamples);
    if (!e.footer.isEmpty()) t.footerContent = e.footer;
    t.buttonsJson = buttonsJsonForSave(e, existing, mode);
    return t;
}

} // namespace velmora::templates
