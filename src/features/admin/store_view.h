#pragma once

// The store settings page: the store profile that the website, the invoices and the dashboard show
// (identity and contacts, registration, descriptions, logo, favicon and dashboard colour, how customers
// sign in, the store's second language, the merchant's notifications language, the store-wide options
// and the switch that pauses the website). It loads the profile once, keeps every edit on the page and
// sends the whole profile with one Submit; a save refreshes the store facts the other screens read.
// Opened by "/my-store", or pushed with a back arrow by the delivery price policy page.

#include "features/admin/store_settings_rules.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QCheckBox;
class QFrame;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class CustomTextField;
class StoreLanguagesField;
class SubmitButton;
class TitleWidget;

namespace media {
class ImagePDFPickerController;
}

namespace admin {

class StoreView : public QWidget {
    Q_OBJECT
public:
    explicit StoreView(bool showBackButton = false, QWidget* parent = nullptr);

    // Loads the profile and fills the form (at opening and after each save).
    QCoro::Task<> getCompanyProfile();
    // Submit.
    QCoro::Task<> updateCompanyProfile();
    // The store languages box was clicked: the question, and the change only when it is confirmed.
    QCoro::Task<> confirmSecondLanguageChange(bool on);

    [[nodiscard]] bool loading() const { return !m_answered; }
    [[nodiscard]] const StoreEntries& entries() const { return m_entries; }
    [[nodiscard]] const std::optional<CompanyEntity>& profile() const { return m_profile; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] CustomSwitch* websiteSwitch() const { return m_website; }
    [[nodiscard]] StoreLanguagesField* languagesField() const { return m_languages; }
    [[nodiscard]] media::ImagePDFPickerController& logoPicker() const { return *m_logo; }
    [[nodiscard]] media::ImagePDFPickerController& faviconPicker() const { return *m_favicon; }
    // The form's widgets by name: the text fields as their entries are named ("name", "boxLength", …),
    // the option boxes ("vat", "dimensions", …).
    [[nodiscard]] CustomTextField* field(const QString& name) const;
    [[nodiscard]] QCheckBox* option(const QString& name) const;

private:
    void fill(const std::optional<CompanyEntity>& profile);
    // The form again from the entries: after a load and a change of language.
    void rebuild();
    [[nodiscard]] QWidget* generalInfo();
    [[nodiscard]] QWidget* brandingAndLogin();
    [[nodiscard]] QWidget* otherSettings();
    [[nodiscard]] QWidget* colourBox();
    [[nodiscard]] CustomTextField* textField(const QString& label, QString StoreEntries::*entry,
                                             const char* name, bool leftToRight = false,
                                             QWidget* tooltip = nullptr);
    [[nodiscard]] QWidget* optionRow(const QString& label, bool StoreEntries::*entry, const char* name,
                                     QWidget* tooltip, std::function<void(bool)> changed = {});
    void setDimensions(bool on);
    void edited();
    [[nodiscard]] StoreEntries current() const;

    bool m_showBack;
    bool m_answered = false;
    std::optional<CompanyEntity> m_profile;
    StoreEntries m_entries;
    EditorPage<StoreEntries, CompanyEntity>* m_page = nullptr;
    media::ImagePDFPickerController* m_logo;
    media::ImagePDFPickerController* m_favicon;

    TitleWidget* m_frame = nullptr;
    SubmitButton* m_submit = nullptr;
    CustomSwitch* m_website = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_form = nullptr;
    QWidget* m_colourHolder = nullptr;
    QWidget* m_defaultBox = nullptr;
    StoreLanguagesField* m_languages = nullptr;
};

// One default box size: an outlined field for a decimal number without a sign; read-only ones are filled
// light grey.
[[nodiscard]] CustomTextField* boxField(const QString& text, const QString& label, bool readOnly,
                                        std::function<void(const QString&)> changed);

} // namespace admin
} // namespace velmora
