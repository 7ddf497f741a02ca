#include "features/welcome/setup_wizard.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "api/session_endpoints.h"
#include "core/session_facts.h"
#include "features/media/country_city_chooser.h"
#include "features/welcome/dash_welcome_screen.h"
#include "l10n/s.h"
#include "session/dashboard_slots.h"
#include "session/enabled_services.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/country_flag.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/number_formatters.h"
#include "ui/question.h"
#include "ui/section_header.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoroTask>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::welcome {

namespace setup_wizard {

constexpr IconGlyph kWizardIcon = solidIcon(0xF0D0);   // magic wand
constexpr IconGlyph kRegionIcon = solidIcon(0xF0AC);   // globe
constexpr IconGlyph kPhoneIcon = solidIcon(0xF095);    // phone
constexpr IconGlyph kDomainIcon = solidIcon(0xF0C1);   // link
constexpr IconGlyph kLanguageIcon = solidIcon(0xF1AB); // language
constexpr IconGlyph kPaymentIcon = solidIcon(0xF09D);  // credit card
constexpr IconGlyph kDeliveryIcon = solidIcon(0xF0D1); // truck
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);  // warning sign

SetupWizard* g_current = nullptr;

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

// The settings are needed before the dashboard can be used: the merchant answers, no Escape or click
// outside puts the question away. "Yes" closes the wizard and goes back to the login screen.
QCoro::Task<> askToLeave(QPointer<DashWelcomeScreen> screen, QPointer<AlertDialog> wizard) {
    const QuestionAnswer answer =
        co_await ask(screen, {.icon = kWizardIcon,
                              .title = [] { return S::current().WIZARD_startingWizard(); },
                              .text =
                                  [] {
                                      const S s = S::current();
                                      return s.WIZARD_theseSettingsMustBeSpecifiedBeforeYouCanUseThe() +
                                             QLatin1Char('\n') + s.WIZARD_doYouWantToGoBackToLoginScreen();
                                  },
                              .name = QStringLiteral("leaveQuestion"),
                              .dismissible = false});
    if (!answer.yes) co_return;
    if (wizard) wizard->closeDialog(); // deletes the wizard
    co_await session::exitToLoginScreen();
}

// A line of the explanation panel: an icon and a text in one colour.
QWidget* noteRow(IconGlyph icon, const QString& text, const QColor& color) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new IconView(icon, look::fieldIconSize, color, row), 0, Qt::AlignTop);
    line->addWidget(textLabel(text, look::tooltipDescriptionFont(), color, row), 1);
    return row;
}

QWidget* explanation(QList<QWidget*> parts) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts)
        column->addWidget(part);
    return panel;
}

QWidget* explanation(const QString& text) {
    return explanation({textLabel(text, look::tooltipDescriptionFont(), look::white)});
}

// A left-to-right framed address line of the sub-domain explanation.
QWidget* addressLine(const QString& text) {
    auto* box = new Panel({.fill = Qt::transparent,
                           .border = look::wizardAddressLine,
                           .radius = 0,
                           .padding = look::wizardAddressPadding,
                           .gap = 0});
    box->setLayoutDirection(Qt::LeftToRight);
    auto* line = textLabel(text, look::tooltipDescriptionFont(), look::wizardAddressLine);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->body()->addWidget(line);
    return box;
}

Header* section(const QString& title, IconGlyph icon, QWidget* description) {
    Header::Options options;
    options.tooltipTitle = title;
    options.tooltipDescription = description;
    return new Header(title, icon, options);
}

QFrame* divider(Qt::Orientation orientation) {
    auto* line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
    return line;
}

// Keeps the letters a to z, A to Z and the digits; every other typed character is dropped.
class SubDomainFormatter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString kept;
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
                kept.append(c);
                if (i < pos) ++keptBeforeCursor;
            }
        }
        input = kept;
        pos = keptBeforeCursor;
        return Acceptable;
    }
};

// A grey text inside the field's box before the typed text.
QLabel* addPrefix(CustomTextField* field, const QString& text) {
    QWidget* box = field->input()->parentWidget();
    auto* row = qobject_cast<QBoxLayout*>(box->layout());
    auto* prefix = textLabel(text, look::fieldTextFont(), look::greyText, box);
    prefix->setWordWrap(false);
    if (row) row->insertWidget(row->indexOf(field->input()), prefix);
    return prefix;
}

template <class T> QList<T> listOf(const net::Result<QList<T>>& answer) {
    return !answer.failed() && answer.entity() ? *answer.entity() : QList<T>();
}

// A country's row: whether the store can sell there, only message, or not yet.
DropdownItem countryItem(const CountryEntity& country) {
    const S s = S::current();
    DropdownItem item;
    item.text = bothLanguagesText(country.countryNameEn, country.countryNameAr);
    const QString code = country.countryCode.value_or(QString()).toUpper();
    if (isFlagCode(code)) {
        item.icon = QIcon(countryFlag(code));
        item.iconSize = {look::countryFlagWidth, look::countryFlagHeight};
    }
    if (country.isComingSoon.value_or(false) && !country.isEnabled.value_or(false)) {
        item.choosable = false;
        item.badge = s.WIZARD_comingSoon();
        item.badgeColor = look::greyText;
        item.badgeStar = true;
    } else if (country.isEnabled.value_or(false)) {
        item.badge = s.WIZARD_messagingAndStore();
        item.badgeColor = look::wizardStoreBadge;
        item.badgeStar = true;
    } else {
        item.badge = s.WIZARD_messagingOnly();
        item.badgeColor = look::wizardMessagingOnlyBadge;
    }
    return item;
}

} // namespace setup_wizard

using namespace setup_wizard;

SetupWizard* SetupWizard::current() {
    return g_current;
}

SetupWizard::SetupWizard(DashWelcomeScreen* screen, WizardNeeds needs, bool ecommerce)
    : m_screen(screen)
    , m_needs(needs)
    , m_ecommerce(ecommerce) {
    const auto& company = session::signedIn().currentCompany;
    m_countryLocked = company && company->countryCode && !company->countryCode->isEmpty();
    m_entries.hasStoredPhone = company && company->phoneNo && !company->phoneNo->isEmpty();
    if (m_entries.hasStoredPhone) m_entries.phone = *company->phoneNo;
    build();
}

SetupWizard::~SetupWizard() {
    if (g_current == this) g_current = nullptr;
}

QCoro::Task<void> SetupWizard::open(DashWelcomeScreen* screen) {
    QPointer<DashWelcomeScreen> watched(screen);
    if (!watched) co_return;
    session::dashboardSlots().setWebsiteURLLoading(false);
    const WizardNeeds needs{screen->needs(QStringLiteral("city")),
                            screen->needs(QStringLiteral("baseCurrency")),
                            screen->needs(QStringLiteral("domain"))};
    QPointer<SetupWizard> wizard(
        new SetupWizard(screen, needs, session::EnabledServices::instance().hasEcommerce()));
    co_await wizard->loadInitial();
    if (!wizard) co_return;
    if (!watched || !watched->isVisible()) {
        delete wizard.data();
        co_return;
    }
    watched->stopLoading();
    watched->unblockTapsAfterDialog();
    QWidget* window = watched->window();
    AlertDialogOptions options;
    options.width = look::wizardWidth;
    options.maxHeight = int(window->height() * look::wizardMaxHeightFraction);
    // The form's columns share the dialog's width; its own texts align themselves.
    options.cross = CrossAlignment::stretch;
    options.canBeDismissed = false;
    options.insetPadding = QMargins(look::dialogInsetSide, 0, look::dialogInsetSide, 0);
    options.scrollable = true;
    SetupWizard* raw = wizard.data();
    options.onXClicked = [wizard] {
        if (wizard) wizard->leave();
    };
    raw->m_dialog =
        customAlertDialog({raw}, watched, kWizardIcon, S::current().WIZARD_startingWizard(), options);
    if (!raw->m_dialog) co_return;
    QObject::connect(raw->m_dialog, &AlertDialog::closed, raw, [raw] { raw->m_dialog = nullptr; });
    g_current = raw;
}

void SetupWizard::build() {
    const S s = S::current();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(look::wizardSectionGap);
    auto* welcome = textLabel(s.WIZARD_welcomeToTheDashboard(), look::wizardIntroFont(), look::black, this);
    welcome->setAlignment(Qt::AlignCenter);
    auto* steps = textLabel(m_ecommerce ? s.WIZARD_pleaseCompleteTheseStepsToFinishYourStoreSettings()
                                        : s.WIZARD_pleaseCompleteTheseStepsToFinishYourMessagingSetup(),
                            look::dialogBodyFont(), look::black, this);
    steps->setAlignment(Qt::AlignCenter);
    page->addWidget(welcome);
    page->addWidget(steps);

    // First column: region, phone, sub-domain.
    auto* first = new QWidget(this);
    auto* left = new QVBoxLayout(first);
    left->setContentsMargins(0, 0, 0, 0);
    m_messagingOnlyNote = noteRow(icons::circleInfo, s.WIZARD_ecommerceNotAvailableInThisCountry(),
                                  look::wizardMessagingOnlyNote);
    left->addWidget(section(
        s.WIZARD_region(), kRegionIcon,
        explanation({textLabel(s.WIZARD_selectYourStoreCountryAndCityThisHelpInCurrency(),
                               look::tooltipDescriptionFont(), look::wizardWarning),
                     noteRow(kWarningIcon, s.WIZARD_countryCannotBeChangedLater(), look::wizardWarning),
                     m_messagingOnlyNote})));
    m_place = new media::CountryCityChooser(
        {.countryLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCountry(); },
         .cityLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCity(); },
         .countryItem = [](const CountryEntity& country) { return countryItem(country); }},
        first);
    m_place->setCountryLocked(m_countryLocked);
    left->addWidget(m_place->countryBox());
    connect(m_place, &media::CountryCityChooser::countryPicked, this,
            [this](const CountryEntity& country) { chooseCountry(country); });
    // A chosen country's base currencies follow its cities (a locked one's load with the wizard).
    connect(m_place, &media::CountryCityChooser::citiesArrived, this, [this] {
        if (!m_countryLocked) QCoro::connect(loadCurrencies(m_countryRequest), this, [] {});
    });
    if (showsCityPicker(m_needs, m_ecommerce)) {
        m_cityPicker = m_place->cityBox();
        left->addWidget(m_cityPicker);
        // Only stored: the rest of the form does not depend on the city.
        connect(m_place, &media::CountryCityChooser::cityPicked, this,
                [this](const CityEntity& city) { m_entries.city = city; });
    } else {
        m_place->cityBox()->hide();
    }
    if (m_needs.baseCurrency) {
        m_currencyPicker = new WizardDropdown(s.Welcome_Dashboard_chooseCurrency(), false, first);
        left->addWidget(m_currencyPicker);
        connect(m_currencyPicker, &WizardDropdown::picked, this, [this](int index) {
            m_entries.currency = m_currencies.value(index);
            refresh();
        });
    }
    if (m_ecommerce) left->addWidget(divider(Qt::Horizontal));
    left->addWidget(section(s.WIZARD_phoneNumber(), kPhoneIcon,
                            explanation(s.WIZARD_phoneNumberIsForContactingYouNotForTheMessagingService())));
    CustomTextField::Options phone;
    phone.label = s.WIZARD_phoneNumber();
    phone.icon = std::nullopt;
    phone.forceLtr = true;
    phone.inputFormatter = Constants::intFormatter();
    phone.enabled = !m_entries.hasStoredPhone;
    phone.text = m_entries.phone;
    phone.hint = m_entries.hasStoredPhone ? QString() : QStringLiteral("512345678");
    phone.onChanged = [this](const QString& text) { m_entries.phone = text; };
    m_phone = new CustomTextField(phone, first);
    m_phone->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    if (!m_entries.hasStoredPhone) m_phonePrefix = addPrefix(m_phone, QString());
    left->addWidget(m_phone);
    if (m_needs.domain) {
        left->addWidget(divider(Qt::Horizontal));
        const QString scheme = QStringLiteral("https://");
        const QString host = QStringLiteral(".") + session::storeHost();
        const QString example = exampleSubDomain(s.STOREVIEW_soIfYouUseForExampleCoffeeshopItWillBe());
        left->addWidget(
            section(s.Wizard_subDomain(), kDomainIcon,
                    explanation({textLabel(s.STOREVIEW_trailingDomainIsTheDomainOfTheStoreInThis(),
                                           look::tooltipDescriptionFont(), look::white),
                                 addressLine(scheme + u'(' + s.Wizard_subDomain() + u')' + host),
                                 textLabel(s.STOREVIEW_soIfYouUseForExampleCoffeeshopItWillBe(),
                                           look::tooltipDescriptionFont(), look::white),
                                 addressLine(scheme + example + host)})));
        CustomTextField::Options domain;
        domain.label = s.Wizard_subDomain();
        domain.icon = std::nullopt;
        domain.forceLtr = true;
        domain.inputFormatter = new SubDomainFormatter(this);
        QLabel* hostSuffix = textLabel(host, look::fieldTextFont(), look::greyText);
        // One line: a wrapping label gives up part of the host in a narrow field.
        hostSuffix->setWordWrap(false);
        domain.suffix = hostSuffix;
        domain.onChanged = [this](const QString& text) { m_entries.subDomain = text; };
        m_subDomain = new CustomTextField(domain, first);
        addPrefix(m_subDomain, scheme);
        left->addWidget(m_subDomain);
    }
    left->addStretch();

    QWidget* columns = new QWidget(this);
    const bool landscape = isLandscape(m_screen ? m_screen->window() : this);
    QBoxLayout* row =
        landscape ? static_cast<QBoxLayout*>(new QHBoxLayout(columns)) : new QVBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::wizardColumnGap);
    row->addWidget(first, 1);

    if (m_ecommerce) {
        m_secondColumn = new QWidget(columns);
        auto* right = new QVBoxLayout(m_secondColumn);
        right->setContentsMargins(0, 0, 0, 0);
        right->addWidget(
            section(s.WIZARD_storeLanguages(), kLanguageIcon, explanation(s.WIZARD_storeLanguagesTooltip())));
        auto* languages = new QButtonGroup(m_secondColumn);
        auto* languageRow = new QHBoxLayout;
        const QList<QPair<QString, QString>> choices{{QStringLiteral("ar"), s.WIZARD_arabicOnly()},
                                                     {QStringLiteral("en"), s.WIZARD_englishOnly()},
                                                     {QStringLiteral("both"), s.WIZARD_arabicAndEnglish()}};
        for (const auto& [value, text] : choices) {
            auto* choice = new QRadioButton(text, m_secondColumn);
            choice->setObjectName(value);
            choice->setChecked(value == m_entries.storeLanguages);
            languages->addButton(choice);
            languageRow->addWidget(choice);
            m_languageChoices.append(choice);
            connect(choice, &QRadioButton::toggled, this, [this, value](bool on) {
                if (!on) return;
                m_entries.storeLanguages = value;
                refresh();
            });
        }
        languageRow->addStretch();
        right->addLayout(languageRow);
        m_mainLanguageRow = new QWidget(m_secondColumn);
        auto* mainRow = new QHBoxLayout(m_mainLanguageRow);
        mainRow->setContentsMargins(0, 0, 0, 0);
        mainRow->addWidget(textLabel(s.WIZARD_mainLanguage(), look::wizardMainLanguageFont(), look::black));
        auto* mains = new QButtonGroup(m_mainLanguageRow);
        const QList<QPair<QString, QString>> mainChoices{
            {QStringLiteral("ar"), s.NOTIFICATIONS_LANGUAGE_arabic()},
            {QStringLiteral("en"), s.NOTIFICATIONS_LANGUAGE_english()}};
        for (const auto& [value, text] : mainChoices) {
            auto* choice = new QRadioButton(text, m_mainLanguageRow);
            choice->setObjectName(value);
            choice->setChecked(value == m_entries.mainLanguage);
            mains->addButton(choice);
            mainRow->addWidget(choice);
            m_mainLanguageChoices.append(choice);
            connect(choice, &QRadioButton::toggled, this, [this, value](bool on) {
                if (on) m_entries.mainLanguage = value;
            });
        }
        mainRow->addStretch();
        right->addWidget(m_mainLanguageRow);
        right->addWidget(
            textLabel(s.WIZARD_mainLanguageCannotBeChanged(), look::wizardNoteFont(), look::greyText));

        right->addWidget(divider(Qt::Horizontal));
        right->addWidget(
            section(s.WIZARD_paymentMethods(), kPaymentIcon,
                    explanation(s.WIZARD_paymentMethodsAvailableForTheCustomersWhenTheyPlaceOrders())));
        m_bankTransfer = new QCheckBox(s.WIZARD_bankTransfer(), m_secondColumn);
        m_bankTransfer->setChecked(m_entries.bankTransfer);
        m_cashOnDelivery = new QCheckBox(s.WIZARD_cashOnDelivery(), m_secondColumn);
        m_cashOnDelivery->setChecked(m_entries.cashOnDelivery);
        connect(m_bankTransfer, &QCheckBox::toggled, this, [this](bool on) { m_entries.bankTransfer = on; });
        connect(m_cashOnDelivery, &QCheckBox::toggled, this,
                [this](bool on) { m_entries.cashOnDelivery = on; });
        QBoxLayout* methods = landscape ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
        methods->addWidget(m_bankTransfer);
        methods->addWidget(m_cashOnDelivery);
        methods->addStretch();
        right->addLayout(methods);

        right->addWidget(divider(Qt::Horizontal));
        right->addWidget(section(s.WIZARD_deliveryFixedPrice(), kDeliveryIcon,
                                 explanation(s.WIZARD_deliveryPriceForEachOrderYouCanChangeThisSetting())));
        CustomTextField::Options price;
        price.label = s.WIZARD_deliveryFixedPrice();
        price.icon = std::nullopt;
        price.forceLtr = true;
        price.inputFormatter = Constants::decimalFormatter();
        price.text = m_entries.deliveryPrice;
        m_priceSuffix = textLabel(QString(), look::fieldTextFont(), look::wizardPriceSuffix);
        QFont bold = look::fieldTextFont();
        bold.setBold(true);
        m_priceSuffix->setFont(bold);
        m_priceSuffix->setWordWrap(false);
        price.suffix = m_priceSuffix;
        price.onChanged = [this](const QString& text) { m_entries.deliveryPrice = text; };
        m_deliveryPrice = new CustomTextField(price, m_secondColumn);
        right->addWidget(m_deliveryPrice);
        right->addStretch();
        row->addWidget(divider(landscape ? Qt::Vertical : Qt::Horizontal));
        row->addWidget(m_secondColumn, 1);
    }
    page->addWidget(columns);

    if (m_ecommerce) {
        auto* note = new QWidget(this);
        auto* noteLine = new QHBoxLayout(note);
        noteLine->setContentsMargins(0, 0, 0, 0);
        auto* dot = new Panel({.fill = look::dangerText,
                               .border = QColor(),
                               .radius = look::wizardFooterDot / 2.0,
                               .padding = 0,
                               .gap = 0},
                              note);
        dot->setFixedSize(look::wizardFooterDot, look::wizardFooterDot);
        noteLine->addWidget(dot, 0, Qt::AlignVCenter);
        noteLine->addWidget(textLabel(s.WIZARD_allSettingsHereCanBeChangedLaterInTheStore(),
                                      look::dialogBodyFont(), look::dangerText, note),
                            1);
        page->addWidget(note);
    }
    ButtonLook finishLook = filledButtonLook(AppTheme::dashButtonsColor);
    finishLook.radius = look::wizardFinishRadius;
    finishLook.paddingX = look::dropdownPadding;
    finishLook.paddingY = look::dropdownPadding;
    finishLook.font = look::submitLabelFont();
    QPushButton* finish = lookButton(s.WIZARD_finish(), finishLook, this);
    if (!landscape) finish->setFixedHeight(look::wizardFinishPortraitHeight);
    m_finish = finish;
    connect(finish, &QPushButton::clicked, this, [this] { QCoro::connect(this->finish(), this, [] {}); });
    page->addWidget(finish, 0, landscape ? Qt::AlignHCenter : Qt::Alignment());
    refresh();
}

QRadioButton* SetupWizard::languageChoice(const QString& choice) const {
    for (QRadioButton* button : m_languageChoices)
        if (button->objectName() == choice) return button;
    return nullptr;
}

const QList<CityEntity>& SetupWizard::cities() const {
    return m_place->cities();
}

WizardDropdown* SetupWizard::countryPicker() const {
    return m_place->countryBox();
}

QRadioButton* SetupWizard::mainLanguageChoice(const QString& choice) const {
    for (QRadioButton* button : m_mainLanguageChoices)
        if (button->objectName() == choice) return button;
    return nullptr;
}

void SetupWizard::fillCurrencyItems() {
    if (!m_currencyPicker) return;
    QList<DropdownItem> items;
    int selected = -1;
    for (const CurrencyEntity& currency : m_currencies) {
        if (m_entries.currency && currency.currencyCode == m_entries.currency->currencyCode)
            selected = int(items.size());
        items.append({bothLanguagesText(currency.currencyNameEn, currency.currencyNameAr)});
    }
    m_currencyPicker->setItems(items);
    m_currencyPicker->setSelectedIndex(selected);
}

void SetupWizard::refresh() {
    const bool offersNoStore = m_entries.country && !m_entries.country->isEnabled.value_or(false) &&
                               !m_entries.country->isComingSoon.value_or(false);
    m_messagingOnlyNote->setVisible(offersNoStore);
    if (m_currencyPicker) {
        fillCurrencyItems();
        const bool few = m_currencies.size() < 2;
        m_currencyPicker->setPickEnabled(m_currenciesDone && !m_countryLocked && !few);
        m_currencyPicker->setClosed(m_currenciesDone ? WizardDropdown::Closed::choice
                                                     : WizardDropdown::Closed::blank);
        auto* dim = qobject_cast<QGraphicsOpacityEffect*>(m_currencyPicker->graphicsEffect());
        if (!dim) {
            dim = new QGraphicsOpacityEffect(m_currencyPicker);
            m_currencyPicker->setGraphicsEffect(dim);
        }
        dim->setOpacity(few ? look::dropdownDimmedOpacity : 1.0);
    }
    if (m_phonePrefix)
        m_phonePrefix->setText(m_entries.country ? m_entries.country->countryPhoneCode.value_or(QString())
                                                 : QString());
    if (m_priceSuffix)
        m_priceSuffix->setText(m_entries.currency ? m_entries.currency->currencyCode.value_or(QString())
                                                  : QString());
    if (m_mainLanguageRow) m_mainLanguageRow->setVisible(m_entries.storeLanguages == u"both");
}

QCoro::Task<void> SetupWizard::loadInitial() {
    QPointer<SetupWizard> self(this);
    const auto answer =
        co_await api::APICaller::instance().session().getSystemCountries(api::CountryTier::all);
    if (!self) co_return;
    m_countries = listOf(answer);
    sortCountries(m_countries);
    m_place->setCountries(m_countries);
    if (m_countryLocked) {
        const QString code = *session::signedIn().currentCompany->countryCode;
        // A locked country's lists are here before the wizard opens.
        for (const CountryEntity& country : m_countries)
            if (country.countryCode == code) {
                chooseCountry(country);
                const int request = m_countryRequest;
                co_await m_place->setCountry(country);
                if (!self) co_return;
                co_await loadCurrencies(request);
                if (!self) co_return;
                break;
            }
    }
    refresh();
}

QCoro::Task<void> SetupWizard::loadCurrencies(int request) {
    QPointer<SetupWizard> self(this);
    if (!m_entries.country || !m_entries.country->countryCode) co_return;
    const auto currencies = co_await api::APICaller::instance().payments().getBaseCurrenciesForCountry(
        *m_entries.country->countryCode);
    // A later country choice asks for lists of its own: this answer is of no use any more.
    if (!self || request != m_countryRequest) co_return;
    m_currencies = listOf(currencies);
    m_currenciesDone = true;
    if (!m_currencies.isEmpty()) m_entries.currency = m_currencies.first();
    refresh();
}

void SetupWizard::chooseCountry(const CountryEntity& country) {
    m_entries.country = country;
    m_currencies.clear();
    m_entries.city.reset();
    m_entries.currency.reset();
    m_currenciesDone = false;
    ++m_countryRequest;
    refresh();
}

QCoro::Task<void> SetupWizard::finish() {
    QPointer<SetupWizard> self(this);
    const WizardCheck check = checkWizard(m_entries, m_needs, m_ecommerce);
    if (!check.submission) {
        toastErrorShow(check.error);
        co_return;
    }
    const WizardSubmission sent = *check.submission;
    const std::optional<CurrencyEntity> currency = m_entries.currency;
    const bool ecommerce = m_ecommerce;
    showMyLoading();
    api::SessionEndpoints& calls = api::APICaller::instance().session();
    api::MerchantStartRequest start;
    start.countryCode = sent.countryCode;
    start.cityCode = sent.cityCode;
    start.currencyId = sent.currencyId.value_or(0);
    start.fixedDeliveryPrice = sent.deliveryPrice;
    start.isCashOnDeliveryEnabled = sent.cashOnDelivery;
    start.isTransferEnabled = sent.bankTransfer;
    start.trailingDomain = sent.trailingDomain;
    start.phoneNumber = sent.phone;
    start.primaryLanguage = sent.primaryLanguage;
    start.secondaryLanguage = sent.secondaryLanguage;
    net::Result<Json> answer;
    if (ecommerce)
        answer = co_await calls.submitMerchantStartWizard(std::move(start));
    else
        answer = co_await calls.completeInitialSetup(sent.countryCode, sent.currencyId, sent.phone);
    if (answer.failed() || answer.success() != true) {
        // The request layer has shown the server's message; everything entered stays.
        LoadingOverlay::instance().dismiss();
        co_return;
    }
    if (ecommerce) {
        co_await session::updateWebsiteURL();
        if (auto& company = session::signedIn().currentCompany) {
            company->primaryLanguage = sent.primaryLanguage;
            company->secondaryLanguage = sent.secondaryLanguage;
        }
    }
    if (currency && currency->currencyCode && currency->decimalPlaces) {
        SessionFacts::setStoreCurrencyCode(*currency->currencyCode);
        SessionFacts::setStoreCurrencyDecimals(int(*currency->decimalPlaces));
    }
    SessionFacts::setStoreCountryCode(sent.countryCode);
    if (self && self->m_dialog) self->m_dialog->closeDialog();
    toastSuccessShow(S::current().WIZARD_storeSettingsHasBeenUpdatedSuccessfully());
    LoadingOverlay::instance().dismiss();
    co_await session::goToLandingPage(true);
}

void SetupWizard::leave() {
    // The question stands over the wizard, which stays as typed: "No" goes back to it as it was left.
    if (!m_screen) return;
    QCoro::connect(askToLeave(m_screen, m_dialog), QCoreApplication::instance(), [] {});
}

} // namespace velmora::welcome

#include "moc_setup_wizard.cpp"
