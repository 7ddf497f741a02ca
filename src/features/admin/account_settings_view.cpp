#include "features/admin/account_settings_view.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "api/session_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "core/store_country.h"
#include "features/admin/admin_look.h"
#include "features/admin/admin_widgets.h"
#include "features/media/image_pdf_picker.h"
#include "frame/tab_catalogue.h"
#include "frame/tab_selection.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/section_header.h"
#include "ui/store_language_fields.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/wrap_layout.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::admin {

namespace account_settings {

constexpr IconGlyph kInfoIcon = solidIcon(0xF05A);      // circle-info
constexpr IconGlyph kBadgeIcon = solidIcon(0xF2C2);     // id-badge
constexpr IconGlyph kPhoneIcon = solidIcon(0xF095);     // phone
constexpr IconGlyph kWhatsappIcon = brandsIcon(0xF232); // whatsapp
constexpr IconGlyph kPaletteIcon = solidIcon(0xF53F);   // palette

template <class T> QList<T> listOf(const net::Result<QList<T>>& answer) {
    return !answer.failed() && answer.entity() ? *answer.entity() : QList<T>();
}

} // namespace account_settings

AccountSettingsView::AccountSettingsView(QWidget* parent)
    : QWidget(parent)
    , m_entries(accountEntriesOf(std::nullopt))
    , m_logo(new media::ImagePDFPickerController(this)) {
    m_page = new EditorPage<AccountEntries, api::MerchantAccountRequest>(
        this, m_entries, [this] { return m_entries; },
        [this](const AccountEntries& entries) -> Checked<api::MerchantAccountRequest> {
            return accountRequest(entries, logoEditable(), m_logo->isChanged(), m_logo->pickedBytes());
        });
    m_page->leaveWithoutAsking(); // unsaved edits are dropped as the page is left
    const S s = S::current();
    m_scroll = transparentScroll();
    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_submit->hide();
    m_frame = new TitleWidget(m_scroll, false, s.ACCOUNT_SETTINGS_title(),
                              {.botChild = m_submit, .loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    // Without a loaded account there is nothing to save: blanks would overwrite the stored one.
    m_page->setSubmitButton(m_submit, [this] { return m_profile.has_value(); });
    l10n::onLanguageChanged(this, [this] {
        const S s = S::current();
        m_frame->titleLabel()->setText(s.ACCOUNT_SETTINGS_title());
        m_submit->setText(s.submit());
        m_submit->label()->setText(s.submit());
        if (!m_loading) rebuild();
    });
    QCoro::connect(load(), this, [] {});
}

bool AccountSettingsView::logoEditable() {
    return !session::AppConfiguration::hasEcommerce();
}

CustomTextField* AccountSettingsView::field(const QString& name) const {
    return m_form ? m_form->findChild<CustomTextField*>(name) : nullptr;
}

QCoro::Task<> AccountSettingsView::load() {
    QPointer<AccountSettingsView> self(this);
    api::APICaller& caller = api::APICaller::instance();
    auto profileCall = caller.session().getCoreMerchantProfile();
    auto countriesCall = caller.session().getSystemCountries(CountryTier::all);
    auto currenciesCall = caller.payments().getSystemSupportedCurrencies();
    const auto profile = co_await std::move(profileCall);
    const auto countries = co_await std::move(countriesCall);
    const auto currencies = co_await std::move(currenciesCall);
    if (!self) co_return;
    m_countries = account_settings::listOf(countries);
    m_currencies = account_settings::listOf(currencies);
    const CompanyEntity* record = profile.failed() ? nullptr : profile.entity();
    m_loading = false;
    m_frame->setLoading(false);
    m_submit->show();
    fill(record ? std::optional<CompanyEntity>(*record) : std::nullopt);
}

void AccountSettingsView::fill(const std::optional<CompanyEntity>& profile) {
    m_profile = profile;
    m_entries = accountEntriesOf(profile);
    m_logo->setExistingImageOrPDF(profile ? profile->photoURL : std::nullopt);
    rebuild();
    m_page->setLoaded(m_entries);
}

CustomTextField* AccountSettingsView::fieldWithTooltip(const QString& label, QString AccountEntries::*entry,
                                                       const char* name, IconGlyph icon,
                                                       const QString& help) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = icon;
    options.forceLtr = true;
    options.tooltip = new WidgetTooltip(wrappedText(help), label, {});
    options.text = m_entries.*entry;
    options.onChanged = [this, entry](const QString& text) {
        m_entries.*entry = text;
        m_page->refreshSubmit();
    };
    auto* widget = new CustomTextField(options);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void AccountSettingsView::rebuild() {
    const S s = S::current();
    QWidget* old = m_scroll->takeWidget();
    if (old) old->deleteLater();
    m_form = new QWidget;
    m_form->setMaximumWidth(look::adminFormMaxWidth);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminFormGap);
    column->addWidget(
        new Header(s.ACCOUNT_SETTINGS_generalInfo(), account_settings::kInfoIcon,
                   {.tooltipTitle = s.ACCOUNT_SETTINGS_generalInfo(),
                    .tooltipDescription = wrappedText(s.ACCOUNT_SETTINGS_generalInfoTooltip())}));

    CustomTextField::Options nameOptions;
    nameOptions.label = s.ACCOUNT_SETTINGS_businessName();
    nameOptions.icon = account_settings::kBadgeIcon;
    nameOptions.text = m_entries.name;
    nameOptions.onChanged = [this](const QString& text) {
        m_entries.name = text;
        m_page->refreshSubmit();
    };
    auto* name = new CustomTextField(nameOptions);
    name->setObjectName(QStringLiteral("name"));
    const std::optional<QString> countryCode = m_profile ? m_profile->countryCode : std::nullopt;
    const std::optional<QString> currencyCode = m_profile ? m_profile->currencyCode : std::nullopt;
    auto* identity = new OrientRowColumn(
        {name,
         displayField(s.ACCOUNT_SETTINGS_country(), countryName(countryCode, m_countries), countryCode,
                      "country"),
         displayField(s.ACCOUNT_SETTINGS_currency(), currencyName(currencyCode, m_currencies), std::nullopt,
                      "currency")});
    identity->box()->setSpacing(look::adminFormGap);
    identity->box()->setStretch(0, 2);
    identity->box()->setStretch(1, 1);
    identity->box()->setStretch(2, 1);
    column->addWidget(identity);
    column->addWidget(narrowDivider());

    auto* numbers = new OrientRowColumn(
        {fieldWithTooltip(s.ACCOUNT_SETTINGS_phoneNumber(), &AccountEntries::phoneNo, "phoneNo",
                          account_settings::kPhoneIcon, s.ACCOUNT_SETTINGS_phoneNumberTooltip()),
         fieldWithTooltip(s.ACCOUNT_SETTINGS_whatsappNumber(), &AccountEntries::whatsappNo, "whatsappNo",
                          account_settings::kWhatsappIcon, s.ACCOUNT_SETTINGS_whatsappNumberTooltip())});
    numbers->box()->setSpacing(look::adminFormGap);
    numbers->box()->setStretch(0, 1);
    numbers->box()->setStretch(1, 1);
    column->addWidget(numbers);
    column->addWidget(narrowDivider());
    column->addWidget(new NotificationsLanguageField(
        [this](const QString& code) {
            m_entries.notificationsLanguage = code;
            m_page->refreshSubmit();
        },
        m_entries.notificationsLanguage));
    column->addWidget(new Header(s.ACCOUNT_SETTINGS_branding(), account_settings::kPaletteIcon));
    column->addWidget(brandingRow());
    column->addStretch(1);
    m_form->setEnabled(!PageAccess::currentPageIsReadOnly());
    // The form on a white card of its own.
    auto* card = new Card;
    card->body()->addWidget(m_form);
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(card);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
}

QWidget* AccountSettingsView::brandingRow() {
    const S s = S::current();
    auto* row = new QWidget;
    auto* wrap = new WrapLayout(row, look::adminBrandingGap, look::adminBrandingLineGap);
    wrap->addWidget(pickerWithHelp(s.ACCOUNT_SETTINGS_logo(), s.ACCOUNT_SETTINGS_logoTooltip(), *m_logo,
                                   [this] { m_page->refreshSubmit(); }));
    wrap->addWidget(new ColourBox(s.ACCOUNT_SETTINGS_dashColor(), s.ACCOUNT_SETTINGS_dashColor(),
                                  s.ACCOUNT_SETTINGS_dashColorTooltip(), m_entries.dashColour,
                                  [this](Argb colour) {
                                      m_entries.dashColour = colour;
                                      m_page->refreshSubmit();
                                  }));
    return row;
}

QCoro::Task<> AccountSettingsView::save() {
    QPointer<AccountSettingsView> self(this);
    if (!m_profile || PageAccess::currentPageIsReadOnly()) co_return;
    const S s = S::current();
    const auto reply = co_await m_page->saveInPlace(
        [](const api::MerchantAccountRequest& request) {
            return api::APICaller::instance().storeAdmin().updateMerchantAccount(request);
        },
        s.ACCOUNT_SETTINGS_saved(), {.refusedText = s.ACCOUNT_SETTINGS_saveFailed()});
    if (!self || !reply) co_return;
    if (const CompanyEntity* saved = reply->entity()) {
        session::SignedInState& state = session::signedIn();
        state.currentCompany = companyAfterAccountSave(state.currentCompany, *saved);
        MainPageSlots::instance().noteCompanyChanged(); // the menus show the new logo and name
        m_logo->reset();
        fill(*saved);
    }
    // The dashboard takes the colour the page now shows.
    AppTheme::updateTheme(m_entries.dashColour);
    updateTabs();
}

} // namespace velmora::admin

#include "moc_account_settings_view.cpp"
