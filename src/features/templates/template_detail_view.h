#pragma once

// One WhatsApp message template, read only: its name, category, language, status, rejection reason,
// header, body, footer and dates, and the phone preview. A draft or rejected template offers Edit.

#include "models/messaging/template_records.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace velmora {
class TitleWidget;
}

namespace velmora::templates {

// The labels of the template's buttons: a button's "text", else by its "otp_type" "Autofill",
// "Zero-Tap" or "Copy code" (in Arabic for a template in Arabic); JSON that is no list gives none.
[[nodiscard]] QStringList templateButtonLabels(const std::optional<QString>& buttonsJson,
                                               const std::optional<QString>& language);
// "English (en_US)", "Arabic (ar)" in the interface language, or the trimmed code alone.
[[nodiscard]] QString templateDetailLanguage(const std::optional<QString>& language);
// A choice of the editor's language list in the interface language, "English", "English (US)"; the
// server's name for a language the dashboard has no name of.
[[nodiscard]] QString templateLanguageChoice(const std::optional<QString>& code,
                                             const std::optional<QString>& serverName);
// "yyyy-MM-dd HH:mm" in local time; "—" for none; a text that is no date as it came.
[[nodiscard]] QString templateDateText(const std::optional<QString>& date);

class WhatsappTemplateDetailView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappTemplateDetailView(WhatsappTemplateEntity entity, QWidget* parent = nullptr);

    [[nodiscard]] const WhatsappTemplateEntity& entity() const { return m_entity; }
    [[nodiscard]] QPushButton* editButton() const { return m_edit; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }

    // Reads the template from the server again and shows it (after a saved edit).
    QCoro::Task<> reload();

private:
    void build();

    WhatsappTemplateEntity m_entity;
    QWidget* m_content = nullptr;
    QPushButton* m_edit = nullptr;
    TitleWidget* m_frame = nullptr;
};

} // namespace velmora::templates
