#include "features/admin/store_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/admin/admin_look.h"
#include "features/admin/admin_widgets.h"
#include "features/media/image_pdf_picker.h"
#include "frame/tab_selection.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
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

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::admin {

namespace store_view {

constexpr IconGlyph kInfoIcon = solidIcon(0xF05A);       // circle-info
constexpr IconGlyph kPaletteIcon = solidIcon(0xF53F);    // palette
constexpr IconGlyph kSignInIcon = solidIcon(0xF2F6);     // right-to-bracket
constexpr IconGlyph kLanguageIcon = solidIcon(0xF1AB);   // language
constexpr IconGlyph kSettingsIcon = solidIcon(0xF013);   // gear
constexpr IconGlyph kEnvelopeIcon = regularIcon(0xF0E0); // envelope
constexpr IconGlyph kWhatsappIcon = brandsIcon(0xF232);  // whatsapp
constexpr IconGlyph kRulerIcon = solidIcon(0xF545);      // ruler
constexpr IconGlyph kBoxIcon = solidIcon(0xF466);        // box
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);    // triangle-exclamation

const QString kMaintenancePicture = QStringLiteral(":/assets/images/maintenance.png");

} // namespace store_view

CustomTextField* boxField(const QString& text, const QString& label, bool readOnly,
                          std::function<void(const QString&)> changed) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = std::nullopt;
    options.compact = true;
    options.forceLtr = true;
    options.readOnly = readOnly;
    if (readOnly) options.fillColor = look::adminBoxReadOnlyFill;
    options.text = text;
    options.onChanged = std::move(changed);
    // Digits with one decimal point; a sign cannot be typed.
    static const QRegularExpression decimal(QStringLiteral("[0-9]*\\.?[0-9]*"));
    auto* field = new CustomTextField(options);
    field->input()->setValidator(new QRegularExpressionValidator(decimal, field));
    field->setMaximumWidth(look::adminBoxFieldWidth);
    return field;
}

StoreView::StoreView(bool showBackButton, QWidget* parent)
    : QWidget(parent)
    , m_showBack(showBackButton)
    , m_entries(storeEntriesOf(std::nullopt))
    , m_logo(new media::ImagePDFPickerController(this))
    , m_favicon(new media::ImagePDFPickerController(this)) {
    m_page = new EditorPage<StoreEntries, CompanyEntity>(
        this, m_entries, [this] { return current(); },
        [this](const StoreEntries& entries) -> Checked<CompanyEntity> {
            if (!m_profile) return FieldProblem{};
            return checkStore(entries, *m_profile);
        });
    m_page->leaveWithoutAsking(); // unsaved edits are dropped as the page is left
    const S s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();

    m_scroll = transparentScroll();

    auto* websiteHelp = new QWidget;
    auto* helpColumn = new QVBoxLayout(websiteHelp);
    helpColumn->setContentsMargins(0, 0, 0, 0);
    auto* pauseText = wrappedText(s.STOREVIEW_thisButtonWillPauseTheFunctionalityOfTheWebsiteInforming());
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap(store_view::kMaintenancePicture)
                           .scaledToWidth(look::adminMaintenancePictureWidth, Qt::SmoothTransformation));
    auto* usefulText = wrappedText(s.STOREVIEW_thisIsEspeciallyUsefulIfYouWantToPreventUsers());
    helpColumn->addWidget(pauseText);
    helpColumn->addWidget(picture, 0, Qt::AlignHCenter);
    helpColumn->addWidget(usefulText);
    m_website = new CustomSwitch(
        [this](bool on) {
            m_entries.websiteActive = on;
            edited();
        },
        m_entries.websiteActive,
        {.title = s.STOREVIEW_pauseWebsite(),
         .enable = !readOnly,
         .tooltipTitle = s.STOREVIEW_pauseWebsite(),
         .tooltipDescription = websiteHelp,
         .tooltipWidth = look::adminWebsiteTooltipWidth});
    m_website->setObjectName(QStringLiteral("websiteActive"));
    m_website->setMaximumWidth(look::adminWebsiteSwitchWidth);
    m_website->hide();

    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(updateCompanyProfile(), this, [] {}); }, true);
    m_submit->hide();
    m_frame =
        new TitleWidget(m_scroll, m_showBack, s.STOREVIEW_myStore(),
                        {.botChild = m_submit, .loadingBoolToCheck = true, .topChild = m_website}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_page->setSubmitButton(m_submit, [this] { return m_profile.has_value(); });

    l10n::onLanguageChanged(this, [this, pauseText, usefulText] {
        const S s = S::current();
        m_frame->titleLabel()->setText(s.STOREVIEW_myStore());
        m_submit->setText(s.submit());
        m_submit->label()->setText(s.submit());
        m_website->title()->setText(s.STOREVIEW_pauseWebsite());
        if (m_website->tooltip()) m_website->tooltip()->setTitle(s.STOREVIEW_pauseWebsite());
        pauseText->setText(s.STOREVIEW_thisButtonWillPauseTheFunctionalityOfTheWebsiteInforming());
        usefulText->setText(s.STOREVIEW_thisIsEspeciallyUsefulIfYouWantToPreventUsers());
        if (m_answered) rebuild();
    });
    QCoro::connect(getCompanyProfile(), this, [] {});
}

StoreEntries StoreView::current() const {
    StoreEntries entries = m_entries;
    entries.logoChanged = m_logo->isChanged();
    entries.faviconChanged = m_favicon->isChanged();
    return entries;
}

void StoreView::edited() {
    m_page->refreshSubmit();
}

CustomTextField* StoreView::field(const QString& name) const {
    return m_form ? m_form->findChild<CustomTextField*>(name) : nullptr;
}

QCheckBox* StoreView::option(const QString& name) const {
    return m_form ? m_form->findChild<QCheckBox*>(name) : nullptr;
}

QCoro::Task<> StoreView::getCompanyProfile() {
    QPointer<StoreView> self(this);
    const auto response = co_await api::APICaller::instance().session().getMerchantCompanyProfile();
    if (!self) co_return;
    m_answered = true;
    const CompanyEntity* profile = response.failed() ? nullptr : response.entity();
    fill(profile ? std::optional<CompanyEntity>(*profile) : std::nullopt);
}

void StoreView::fill(const std::optional<CompanyEntity>& profile) {
    m_profile = profile;
    m_entries = storeEntriesOf(profile);
    m_logo->setExistingImageOrPDF(profile ? profile->photoURL : std::nullopt);
    m_favicon->setExistingImageOrPDF(profile ? profile->faviconURL : std::nullopt);
    m_frame->setLoading(false);
    m_website->setValue(m_entries.websiteActive);
    m_website->show();
    m_submit->show();
    rebuild();
    m_page->setLoaded(current());
}

void StoreView::rebuild() {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    QWidget* old = m_scroll->takeWidget();
    if (old) old->deleteLater();
    m_languages = nullptr;
    m_defaultBox = nullptr;
    m_colourHolder = nullptr;

    m_form = new QWidget;
    m_form->setAutoFillBackground(false);
    m_form->setMaximumWidth(look::adminFormMaxWidth);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminGroupGap);
    auto* general = new Card;
    general->body()->addWidget(generalInfo());
    column->addWidget(general);

    QWidget* first = brandingAndLogin();
    QWidget* second = otherSettings();
    column->addWidget(twoPartCard(first, second, QStringLiteral("settingsDivider")));
    column->addStretch(1);
    m_form->setEnabled(!readOnly);
    m_scroll->setWidget(m_form);
}

CustomTextField* StoreView::textField(const QString& label, QString StoreEntries::*entry, const char* name,
                                      bool leftToRight, QWidget* tooltip) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = std::nullopt;
    options.forceLtr = leftToRight;
    options.tooltip = tooltip;
    options.text = m_entries.*entry;
    options.onChanged = [this, entry](const QString& text) {
        m_entries.*entry = text;
        edited();
    };
    auto* widget = new CustomTextField(options);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QWidget* StoreView::generalInfo() {
    const S s = S::current();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminFormGap);
    column->addWidget(new Header(s.STOREVIEW_generalInfo(), store_view::kInfoIcon,
                                 {.tooltipTitle = s.STORE_VIEW_generalInfo(),
                                  .tooltipDescription = wrappedText(
                                      s.STORE_VIEW_theseSettingsWillBeReflectedInTheWebsiteFooterAnd())}));

    CustomTextField* name = textField(s.STOREVIEW_storeName(), &StoreEntries::name, "name");
    const std::optional<CountryEntity> country = m_profile ? m_profile->country : std::nullopt;
    const std::optional<CurrencyEntity> currency = m_profile ? m_profile->currency : std::nullopt;
    QWidget* countryField = displayField(
        s.STOREVIEW_country(), country ? country->getLocalizedName().value_or(QString()) : QString(),
        country ? country->countryCode : std::nullopt, "country");
    QWidget* currencyField = displayField(
        s.STOREVIEW_currency(), currency ? currency->localizedCurrencyName.value_or(QString()) : QString(),
        std::nullopt, "currency");
    auto* identity = new OrientRowColumn({name, countryField, currencyField});
    identity->box()->setSpacing(look::adminFormGap);
    identity->box()->setStretch(0, 2);
    identity->box()->setStretch(1, 1);
    identity->box()->setStretch(2, 1);
    column->addWidget(identity);
    column->addWidget(narrowDivider());

    auto* whatsapp = new QWidget;
    auto* whatsappColumn = new QVBoxLayout(whatsapp);
    whatsappColumn->setContentsMargins(0, 0, 0, 0);
    whatsappColumn->setSpacing(0);
    whatsappColumn->addWidget(
        textField(s.STOREVIEW_whatsappForVelmoraTeam(), &StoreEntries::whatsappNo, "whatsappNo", true));
    whatsappColumn->addWidget(helpText(s.STOREVIEW_whatsappForVelmoraTeamHelp()));
    auto* contacts =
        new OrientRowColumn({textField(s.STOREVIEW_phoneNumber(), &StoreEntries::phoneNo, "phoneNo", true),
                             whatsapp, textField(s.STOREVIEW_email(), &StoreEntries::email, "email")});
    contacts->box()->setSpacing(look::adminFormGap);
    // The WhatsApp note hangs under its field; the three boxes stay on one line.
    for (int i = 0; i < 3; ++i) {
        contacts->box()->setStretch(i, 1);
        contacts->box()->itemAt(i)->setAlignment(Qt::AlignTop);
    }
    column->addWidget(contacts);
    column->addWidget(narrowDivider());
    column->addWidget(textField(s.STOREVIEW_address(), &StoreEntries::address, "address"));

    auto* taxHelp =
        new WidgetTooltip(wrappedText(s.STOREVIEW_thisIsRequiredToEnalbeVat()), s.STOREVIEW_taxNumber(), {});
    auto* registration = new OrientRowColumn(
        {textField(s.STOREVIEW_CRName(), &StoreEntries::crName, "crName"),
         textField(s.STOREVIEW_commercialRecordNumber(), &StoreEntries::cr, "cr"),
         textField(s.STOREVIEW_taxNumber(), &StoreEntries::taxNo, "taxNo", false, taxHelp)});
    registration->box()->setSpacing(look::adminFormGap);
    for (int i = 0; i < 3; ++i)
        registration->box()->setStretch(i, 1);
    column->addWidget(registration);

    // A description shows only for a language the store uses, in the order of the interface language.
    const auto description = [this](const QString& label, QString StoreEntries::*entry, const char* name,
                                    Qt::LayoutDirection direction) {
        return descriptionField(label, m_entries.*entry, name, direction, [this, entry](const QString& text) {
            m_entries.*entry = text;
            edited();
        });
    };
    QWidget* arabic = description(s.STORE_VIEW_storeDescriptionArabic(), &StoreEntries::descriptionAr,
                                  "descriptionAr", Qt::RightToLeft);
    QWidget* english = description(s.STORE_VIEW_storeDescriptionEnglish(), &StoreEntries::descriptionEn,
                                   "descriptionEn", Qt::LeftToRight);
    const QList<QWidget*> shown = localizedFieldOrder<QWidget*>(arabic, english);
    for (QWidget* unused : {arabic, english})
        if (!shown.contains(unused)) delete unused;
    auto* descriptions = new OrientRowColumn(shown);
    descriptions->box()->setSpacing(look::adminFormGap);
    column->addWidget(descriptions);
    return holder;
}

QWidget* StoreView::colourBox() {
    const S s = S::current();
    return new ColourBox(s.STOREVIEW_dashColor(), s.STOREVIEW_dashboardThemeColor(),
                         s.STOREVIEW_thisWillChangeThemeColorOfOnlyTheDashboardWebsite() +
                             QStringLiteral("\n") +
                             s.STOREVIEW_darkerColorsAreRecommendedForBetterExperience(),
                         m_entries.dashColour, [this](Argb colour) {
                             m_entries.dashColour = colour;
                             edited();
                         });
}

QWidget* StoreView::brandingAndLogin() {
    const S s = S::current();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminFormGap);
    column->addWidget(new Header(s.STOREVIEW_logoDashboardColor(), store_view::kPaletteIcon));

    auto* branding = new QWidget;
    auto* wrap = new WrapLayout(branding, look::adminBrandingGap, look::adminBrandingLineGap);
    wrap->addWidget(pickerWithHelp(s.STOREVIEW_storeLogo(),
                                   s.STOREVIEW_thisWillChangeDashboardLogoAndWebsiteLogo(), *m_logo,
                                   [this] { edited(); }));
    wrap->addWidget(pickerWithHelp(s.STOREVIEW_favicon(), s.STOREVIEW_faviconTooltip(), *m_favicon,
                                   [this] { edited(); }));
    m_colourHolder = colourBox();
    wrap->addWidget(m_colourHolder);
    column->addWidget(branding);
    column->addWidget(horizontalDivider());

    column->addWidget(new Header(
        s.STORE_VIEW_loginMethods(), store_view::kSignInIcon,
        {.tooltipTitle = s.STORE_VIEW_loginMethods(),
         .tooltipDescription = wrappedText(s.STORE_VIEW_theseAreTheAvailableOptionsForUsersToLogIn())}));
    column->addWidget(optionRow(s.STORE_VIEW_email(), &StoreEntries::emailLogin, "emailLogin", nullptr));
    column->addWidget(
        optionRow(s.STORE_VIEW_whatsapp(), &StoreEntries::whatsappLogin, "whatsappLogin",
                  new WidgetTooltip(
                      wrappedText(s.STORE_VIEW_provideYouWithAMeanThatFacilitateObtainAuthenticatedPhone()),
                      s.STORE_VIEW_loginViaWhatsapp(), {})));
    for (QCheckBox* box : holder->findChildren<QCheckBox*>()) {
        if (box->objectName() == u"emailLogin") box->setIcon(optionIcon(store_view::kEnvelopeIcon));
        if (box->objectName() == u"whatsappLogin") box->setIcon(optionIcon(store_view::kWhatsappIcon));
    }

    if (m_entries.primaryLanguage) {
        column->addWidget(horizontalDivider());
        column->addWidget(new Header(s.STORE_LANGUAGES_title(), store_view::kLanguageIcon,
                                     {.tooltipTitle = s.STORE_LANGUAGES_title(),
                                      .tooltipDescription = wrappedText(s.STORE_LANGUAGES_tooltip())}));
        m_languages = new StoreLanguagesField(
            [this](bool on) { QCoro::connect(confirmSecondLanguageChange(on), this, [] {}); }, {},
            m_entries.primaryLanguage, m_entries.secondLanguage);
        column->addWidget(m_languages);
    }
    column->addStretch(1);
    return holder;
}

QWidget* StoreView::optionRow(const QString& label, bool StoreEntries::*entry, const char* name,
                              QWidget* tooltip, std::function<void(bool)> changed) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::adminOptionGap);
    auto* box = new QCheckBox(label);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(look::adminOptionFont());
    box->setChecked(m_entries.*entry);
    connect(box, &QCheckBox::toggled, this, [this, entry, changed](bool on) {
        m_entries.*entry = on;
        if (changed) changed(on);
        edited();
    });
    line->addWidget(box);
    if (tooltip) line->addWidget(tooltip);
    line->addStretch(1);
    return row;
}

QWidget* StoreView::otherSettings() {
    const S s = S::current();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminFormGap);
    column->addWidget(new Header(s.STORE_VIEW_otherSettings(), store_view::kSettingsIcon));
    column->addWidget(new NotificationsLanguageField(
        [this](const QString& code) {
            m_entries.notificationsLanguage = code;
            edited();
        },
        m_entries.notificationsLanguage));
    const auto help = [](const QString& text, const QString& title) {
        return new WidgetTooltip(wrappedText(text), title, {});
    };
    column->addWidget(
        optionRow(s.STORE_VIEW_simpleInventorySystem(), &StoreEntries::simpleInventory, "simpleInventory",
                  help(s.STORE_VIEW_thisOptionEnablesSimpleInventoryManagementByAllowingQuantitiesOf(),
                       s.STORE_VIEW_simpleInventorySystem())));
    // The other screens' tax columns follow the box at once, before any Submit.
    column->addWidget(optionRow(s.STORE_VIEW_useVat(), &StoreEntries::vat, "vat",
                                help(s.STORE_VIEW_VatHelp(), s.STORE_VIEW_useVat()),
                                [](bool on) { session::signedIn().storeUsesVat = on; }));
    column->addWidget(
        optionRow(s.STORE_VIEW_addScanProductsBarcodeToOrderStates(), &StoreEntries::orderCheck, "orderCheck",
                  help(s.STORE_VIEW_AddBarcodeState(), s.STORE_VIEW_addScanProductsBarcodeToOrderStates())));

    auto* dimensionsHelp = new QWidget;
    auto* notes = new QVBoxLayout(dimensionsHelp);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->addWidget(noteBox(s.PRODUCTDIMS_howToDimensions(), store_view::kRulerIcon, look::adminNoteBlue,
                             look::adminNoteBlueIcon));
    notes->addWidget(noteBox(s.STORE_VIEW_dimensionsDefaultBoxNote(), store_view::kBoxIcon,
                             look::adminNoteTeal, look::adminNoteTealIcon));
    column->addWidget(optionRow(s.STORE_VIEW_dimensionsEnabled(), &StoreEntries::dimensions, "dimensions",
                                new WidgetTooltip(dimensionsHelp, s.STORE_VIEW_dimensionsEnabled(), {}),
                                [this](bool on) { setDimensions(on); }));

    m_defaultBox = new QWidget;
    m_defaultBox->setObjectName(QStringLiteral("defaultBox"));
    auto* boxColumn = new QVBoxLayout(m_defaultBox);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(new Header(s.STORE_VIEW_defaultBox(), store_view::kBoxIcon,
                                    {.tooltipTitle = s.STORE_VIEW_defaultBox(),
                                     .tooltipDescription = wrappedText(s.STORE_VIEW_defaultBoxHelp())}));
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(look::adminFormGap);
    const struct {
        QString label;
        QString StoreEntries::*entry;
        const char* name;
    } boxes[] = {{s.ADDEDITPRODUCT_lengthCm(), &StoreEntries::boxLength, "boxLength"},
                 {s.ADDEDITPRODUCT_widthCm(), &StoreEntries::boxWidth, "boxWidth"},
                 {s.ADDEDITPRODUCT_heightCm(), &StoreEntries::boxHeight, "boxHeight"}};
    for (const auto& b : boxes) {
        CustomTextField* size =
            boxField(m_entries.*b.entry, b.label, false, [this, entry = b.entry](const QString& text) {
                m_entries.*entry = text;
                edited();
            });
        size->setObjectName(QString::fromLatin1(b.name));
        sizes->addWidget(size);
    }
    sizes->addStretch(1);
    boxColumn->addLayout(sizes);
    m_defaultBox->setVisible(m_entries.dimensions);
    column->addWidget(m_defaultBox);

    auto* dangerousHelp = noteBox(s.PRODUCTDIMS_howToDangerous(), store_view::kWarningIcon,
                                  look::adminNoteOrange, look::adminNoteOrangeIcon);
    column->addWidget(optionRow(s.STORE_VIEW_dangerousGoodsEnabled(), &StoreEntries::dangerousGoods,
                                "dangerousGoods",
                                new WidgetTooltip(dangerousHelp, s.STORE_VIEW_dangerousGoodsEnabled(), {})));
    column->addStretch(1);
    return holder;
}

void StoreView::setDimensions(bool on) {
    turnDimensions(m_entries, on);
    for (const char* name : {"boxLength", "boxWidth", "boxHeight"})
        if (CustomTextField* size = field(QString::fromLatin1(name))) {
            const QString StoreEntries::*entry =
                name == std::string_view("boxLength")  ? &StoreEntries::boxLength
                : name == std::string_view("boxWidth") ? &StoreEntries::boxWidth
                                                       : &StoreEntries::boxHeight;
            if (size->text() != m_entries.*entry) size->setText(m_entries.*entry);
        }
    if (m_defaultBox) m_defaultBox->setVisible(on);
}

QCoro::Task<> StoreView::confirmSecondLanguageChange(bool on) {
    QPointer<StoreView> self(this);
    const S s = S::current();
    const bool confirmed = co_await confirmWithButtons(
        this, store_view::kLanguageIcon,
        on ? s.STORE_LANGUAGES_addConfirmTitle() : s.STORE_LANGUAGES_removeConfirmTitle(),
        on ? s.STORE_LANGUAGES_addConfirmBody() : s.STORE_LANGUAGES_removeConfirmBody());
    if (!self || !confirmed) co_return;
    m_entries.secondLanguage = on;
    if (m_languages) m_languages->setHasSecond(on);
    edited();
}

QCoro::Task<> StoreView::updateCompanyProfile() {
    QPointer<StoreView> self(this);
    // Nothing goes out before a profile has loaded, or from a member who may only look.
    if (!m_profile || PageAccess::currentPageIsReadOnly()) co_return;
    // The form goes out in a copy: the loaded profile and the store facts change only with what the
    // server keeps, read again after the save. An answer without success says nothing of its own (a
    // refusal has shown its message).
    const auto send = [this](CompanyEntity request) -> QCoro::Task<SaveAnswer> {
        const auto answer = co_await api::APICaller::instance().storeAdmin().updateMerchantCompany(
            std::move(request), m_logo->pickedBytes(), m_favicon->pickedBytes());
        co_return SaveAnswer{.refused = answer.failed() || answer.success() != true};
    };
    const bool kept =
        (co_await m_page->saveInPlace(send, S::current().STOREVIEW_storeUpdatedSuccessfully())).has_value();
    if (!self || !kept) co_return;
    co_await getCompanyProfile();
    if (!self || !m_profile) co_return;
    const CompanyEntity& saved = *m_profile;
    session::SignedInState& state = session::signedIn();
    state.currentCompany = saved;
    MainPageSlots::instance().noteCompanyChanged(); // the menus show the new logo and name
    SessionFacts::setStoreLanguages(saved.primaryLanguage, saved.secondaryLanguage);
    if (saved.photoURL) m_logo->reset();
    if (saved.faviconURL) m_favicon->reset();
    if (saved.dashColor) AppTheme::updateTheme(dashColourOf(saved.dashColor));
    if (saved.useVat) state.storeUsesVat = *saved.useVat;
    state.storeDimensionsEnabled = saved.dimensionsEnabled.value_or(false);
    state.storeDangerousGoodsEnabled = saved.dangerousGoodsEnabled.value_or(false);
    // The store's languages may have changed which descriptions show.
    rebuild();
    m_page->setLoaded(current());
}

} // namespace velmora::admin

#include "moc_store_view.cpp"
