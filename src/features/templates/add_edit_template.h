#pragma once

// The editor of one WhatsApp message template: name (checked while adding against the merchant's
// templates and the names Meta still reserves), category and language, then either the one-time-code
// form or the header (text, picture, video or document), the body with its numbered variables and their
// example values, the footer and the opt-out reply of offers; a phone preview follows every keystroke.
// "Save as draft" checks the form in order, uploads a newly picked header picture first and creates or
// updates the template; in edit mode it opens with the template (the list's, or the route's load by id).

#include "features/templates/template_editor_rules.h"
#include "ui/card.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class CustomTextField;
class SubmitButton;
class TitleWidget;
class WizardDropdown;
namespace net {
template <class T> class Result;
}
} // namespace velmora

namespace velmora::templates {

class AuthenticationTemplateForm;
class TemplateTextEdit;
class WhatsappTemplatePreview;

class AddEditWhatsappTemplate : public QWidget {
    Q_OBJECT
public:
    AddEditWhatsappTemplate(AddEditMode mode, std::optional<WhatsappTemplateEntity> entity,
                            QWidget* parent = nullptr);

    [[nodiscard]] const TemplateEntries& entries() const { return m_entries; }
    // What was typed differs from what the editor opened with (the leave guard asks then).
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] const NameCheck& nameCheck() const { return m_nameCheck; }
    [[nodiscard]] bool listsLoaded() const { return m_listsLoaded; }
    [[nodiscard]] bool nameChecksLoaded() const { return m_nameChecksLoaded; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] SubmitButton* saveButton() const { return m_save; }
    [[nodiscard]] CustomTextField* idField() const { return m_idField; } // none while adding
    [[nodiscard]] CustomTextField* nameField() const { return m_name; }
    [[nodiscard]] QLabel* nameError() const { return m_nameError; }
    [[nodiscard]] QWidget* nameBanner() const { return m_banner; }
    [[nodiscard]] WizardDropdown* categoryPicker() const { return m_category; }
    [[nodiscard]] WizardDropdown* languagePicker() const { return m_language; }
    [[nodiscard]] WizardDropdown* headerTypePicker() const { return m_headerType; }
    [[nodiscard]] TemplateTextEdit* headerEdit() const { return m_header; }
    [[nodiscard]] TemplateTextEdit* bodyEdit() const { return m_body; }
    [[nodiscard]] CustomTextField* footerField() const { return m_footer; }
    [[nodiscard]] QLabel* bodyError() const { return m_bodyError; }
    [[nodiscard]] const QList<CustomTextField*>& bodyExampleFields() const { return m_bodyExampleFields; }
    [[nodiscard]] const QList<CustomTextField*>& headerExampleFields() const { return m_headerExampleFields; }
    [[nodiscard]] CustomSwitch* optOutSwitch() const { return m_optOutSwitch; }
    [[nodiscard]] QWidget* optOutBox() const { return m_optOut; }
    [[nodiscard]] QWidget* regularSections() const { return m_regular; }
    [[nodiscard]] AuthenticationTemplateForm* authenticationForm() const { return m_authForm; }
    [[nodiscard]] WhatsappTemplatePreview* preview() const { return m_preview; }

    void chooseCategory(int index);
    void chooseLanguage(int index);
    void chooseHeaderType(int index);
    void insertVariable();
    // A picture picked for the header (the file dialog, and tests).
    void pickHeaderImage(const QByteArray& bytes);
    QCoro::Task<> save();

private:
    void build();
    void retranslate();
    void refresh();
    void refreshPreview();
    void syncExampleFields(bool header);
    void runNameCheck();
    void onBodyChanged();
    void onHeaderChanged();
    void open();
    QCoro::Task<> loadCategoriesAndLanguages();
    QCoro::Task<> loadNameChecks();
    QCoro::Task<bool> ensureHeaderImageUploaded();
    // The picked header picture's upload, then the template's create or update.
    QCoro::Task<net::Result<WhatsappTemplateEntity>> send();
    void choosePickedImage();

    AddEditMode m_mode;
    std::optional<WhatsappTemplateEntity> m_entity;
    TemplateEntries m_entries;
    EditorPage<TemplateEntries, TemplateEntries>* m_page = nullptr;
    Json m_existingButtons = Json::array();
    QList<WhatsappTemplateCategoryEntity> m_categories;
    QList<WhatsappTemplateLanguageEntity> m_languages;
    QList<WhatsappTemplateEntity> m_existingTemplates;
    QList<WhatsappReservedTemplateNameEntity> m_reserved;
    NameCheck m_nameCheck;
    std::optional<QByteArray> m_imageBytes;
    bool m_listsLoaded = false;
    bool m_nameChecksLoaded = false;
    bool m_wasAuthentication = false;

    TitleWidget* m_frame = nullptr;
    SubmitButton* m_save = nullptr;
    QVBoxLayout* m_form = nullptr;
    CustomTextField* m_idField = nullptr;
    CustomTextField* m_name = nullptr;
    QLabel* m_nameHelper = nullptr;
    QLabel* m_nameError = nullptr;
    QWidget* m_banner = nullptr;
    QVBoxLayout* m_bannerHost = nullptr;
    WizardDropdown* m_category = nullptr;
    QLabel* m_categoryDescription = nullptr;
    WizardDropdown* m_language = nullptr;
    QVBoxLayout* m_authHost = nullptr;
    AuthenticationTemplateForm* m_authForm = nullptr;
    QWidget* m_regular = nullptr;
    WizardDropdown* m_headerType = nullptr;
    QWidget* m_headerContent = nullptr;
    QLabel* m_headerContentTitle = nullptr;
    TemplateTextEdit* m_header = nullptr;
    QWidget* m_headerImage = nullptr;
    QLabel* m_headerImageTitle = nullptr;
    QPushButton* m_headerImageButton = nullptr;
    QLabel* m_headerImageHint = nullptr;
    QWidget* m_headerExamples = nullptr;
    QLabel* m_headerExamplesTitle = nullptr;
    QVBoxLayout* m_headerExampleRows = nullptr;
    QList<CustomTextField*> m_headerExampleFields;
    QLabel* m_bodyTitle = nullptr;
    QPushButton* m_addVariable = nullptr;
    TemplateTextEdit* m_body = nullptr;
    QLabel* m_bodyHelper = nullptr;
    QLabel* m_bodyError = nullptr;
    QWidget* m_bodyExamples = nullptr;
    QLabel* m_bodyExamplesTitle = nullptr;
    QLabel* m_bodyExamplesHelper = nullptr;
    QVBoxLayout* m_bodyExampleRows = nullptr;
    QList<CustomTextField*> m_bodyExampleFields;
    CustomTextField* m_footer = nullptr;
    Panel* m_optOut = nullptr;
    CustomSwitch* m_optOutSwitch = nullptr;
    QLabel* m_optOutDescription = nullptr;
    QWidget* m_optOutWarning = nullptr;
    QLabel* m_previewTitle = nullptr;
    QVBoxLayout* m_previewHost = nullptr;
    WhatsappTemplatePreview* m_preview = nullptr;
    QVBoxLayout* m_notesHost = nullptr;
    QWidget* m_notes = nullptr;
};

} // namespace velmora::templates
