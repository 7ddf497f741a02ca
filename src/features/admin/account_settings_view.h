#pragma once

// The account settings page of a merchant without the store service: the business name, the numbers at
// which the platform reaches the merchant, the notifications language, the dashboard logo and colour,
// and the account's country and currency, which cannot be changed here. Opened by "/account-settings".

#include "features/admin/store_settings_rules.h"
#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace velmora {

template <class Entries, class Request> class EditorPage;
class CustomTextField;
class SubmitButton;
class TitleWidget;

namespace media {
class ImagePDFPickerController;
}

namespace admin {

class AccountSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit AccountSettingsView(QWidget* parent = nullptr);

    // The profile, the countries and the currencies, asked at once.
    QCoro::Task<> load();
    // Submit.
    QCoro::Task<> save();
    // The logo is saved here only for a merchant without the store service, whose store settings keep it.
    [[nodiscard]] static bool logoEditable();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const AccountEntries& entries() const { return m_entries; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] media::ImagePDFPickerController& logoPicker() const { return *m_logo; }
    // "name", "phoneNo", "whatsappNo", "country", "currency".
    [[nodiscard]] CustomTextField* field(const QString& name) const;

private:
    void fill(const std::optional<CompanyEntity>& profile);
    void rebuild();
    [[nodiscard]] QWidget* brandingRow();
    [[nodiscard]] CustomTextField* fieldWithTooltip(const QString& label, QString AccountEntries::*entry,
                                                    const char* name, IconGlyph icon, const QString& help);

    bool m_loading = true;
    std::optional<CompanyEntity> m_profile;
    QList<CountryEntity> m_countries;
    QList<CurrencyEntity> m_currencies;
    AccountEntries m_entries;
    EditorPage<AccountEntries, api::MerchantAccountRequest>* m_page = nullptr;
    media::ImagePDFPickerController* m_logo;

    TitleWidget* m_frame = nullptr;
    SubmitButton* m_submit = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_form = nullptr;
};

} // namespace admin
} // namespace velmora
