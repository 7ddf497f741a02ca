#include "features/shipping/delivery_price_policy_view.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/session_endpoints.h"
#include "api/shipping_endpoints.h"
#include "core/clock.h"
#include "core/clock_wait.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/media/country_city_chooser.h"
#include "features/shipping/shipping_look.h"
#include "features/shipping/shipping_rule_dialog.h"
#include "features/shipping/shipping_widgets.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/page_result.h"
#include "navigation/router.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/country_flag.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/row_drag_handle.h"
#include "ui/section_header.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::shipping {

namespace price_policy {

constexpr IconGlyph cityIcon = solidIcon(0xF64F);   // city
constexpr IconGlyph trashIcon = solidIcon(0xF1F8);  // trash
constexpr IconGlyph copyIcon = solidIcon(0xF0C5);   // copy
constexpr IconGlyph editIcon = solidIcon(0xF044);   // pen-to-square
constexpr IconGlyph pasteIcon = solidIcon(0xF0EA);  // paste
constexpr IconGlyph ruleIcon = solidIcon(0xF0AE);   // list-check
constexpr IconGlyph moneyIcon = solidIcon(0xF0D6);  // money-bill
constexpr IconGlyph globeIcon = solidIcon(0xF0AC);  // globe
constexpr IconGlyph phoneIcon = solidIcon(0xF095);  // phone
constexpr IconGlyph scaleIcon = solidIcon(0xF24E);  // scale-balanced
constexpr IconGlyph rulerIcon = solidIcon(0xF545);  // ruler
constexpr IconGlyph boxIcon = solidIcon(0xF466);    // box
constexpr IconGlyph starIcon = solidIcon(0xF005);   // star
constexpr IconGlyph pinIcon = solidIcon(0xF3C5);    // location-dot
constexpr IconGlyph cartIcon = solidIcon(0xF07A);   // cart-shopping
constexpr IconGlyph calcIcon = solidIcon(0xF1EC);   // calculator
constexpr IconGlyph doneIcon = solidIcon(0xF058);   // circle-check
constexpr IconGlyph failedIcon = solidIcon(0xF057); // circle-xmark
constexpr IconGlyph vanIcon = solidIcon(0xF48B);    // truck-fast

QLabel* wrapped(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

QLabel* iconLabel(IconGlyph icon, int size, const QColor& color, QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

WidgetTooltip* tip(const QString& title, const QString& text, int width = look::shipTooltipWidth) {
    return new WidgetTooltip(wrapped(text, look::shipBodyFont(), look::white), title, {.width = width});
}

Panel* box(const QColor& border, const QColor& fill, const char* name) {
    auto* frame = new Panel({.fill = fill, .border = border, .radius = look::shipCardRadius});
    frame->setObjectName(QLatin1String(name));
    frame->setContentsMargins(look::shipCardLine, look::shipCardLine, look::shipCardLine, look::shipCardLine);
    return frame;
}

// A note box: an icon beside justified text.
QWidget* callout(IconGlyph icon, const QColor& tone, const QColor& fill, const QString& text) {
    Panel* frame = box(tone, fill, "callout");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(look::shipGap, look::shipGap, look::shipGap, look::shipGap);
    row->addWidget(iconLabel(icon, look::shipReadinessIcon, tone, frame), 0, Qt::AlignTop);
    QLabel* label = wrapped(text, look::shipNoteFont(), tone, frame);
    label->setAlignment(Qt::AlignJustify);
    row->addWidget(label, 1);
    return frame;
}

struct Tone {
    QColor line;
    QColor fill;
};

Tone chipTone(ChipTone tone) {
    switch (tone) {
    case ChipTone::city:
        return {look::shipCityChip, look::shipCityChipFill};
    case ChipTone::cart:
        return {look::shipCartChip, look::shipCartChipFill};
    case ChipTone::weight:
        return {look::shipWeightChip, look::shipWeightChipFill};
    case ChipTone::classification:
        return {look::shipAmberChip, look::shipAmberChipFill};
    case ChipTone::plain:
        break;
    }
    return {look::shipGreyChip, look::shipGreyChipFill};
}

Tone cardTone(CardTone tone) {
    switch (tone) {
    case CardTone::green:
        return {look::shipGreen, look::shipGreenFill};
    case CardTone::red:
        return {look::shipRed, look::shipRedFill};
    case CardTone::blueGrey:
        return {look::shipBlueGrey, look::shipBlueGreyFill};
    case CardTone::blue:
        break;
    }
    return {look::shipBlue, look::shipBlueFill};
}

QWidget* chip(const RuleChip& chip) {
    const Tone tone = chipTone(chip.tone);
    Panel* frame = box(tone.line, tone.fill, "ruleChip");
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(look::shipSmallGap, 2, look::shipSmallGap, 2);
    column->setSpacing(0);
    if (!chip.typeLabel.isEmpty()) {
        QLabel* type = wrapped(chip.typeLabel, look::shipChipTypeFont(), tone.line, frame);
        type->setWordWrap(false);
        column->addWidget(type);
    }
    QLabel* value = wrapped(chip.text, look::shipChipFont(), tone.line.darker(120), frame);
    value->setWordWrap(false);
    value->setObjectName(QStringLiteral("chipText"));
    column->addWidget(value);
    return frame;
}

QWidget* starChip(bool blocked) {
    const S s = S::current();
    Panel* frame = box(look::shipStarChip, look::shipStarChipFill, "starChip");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(look::shipSmallGap, 2, look::shipSmallGap, 2);
    row->setSpacing(3);
    row->addWidget(iconLabel(starIcon, look::shipStarSize, look::shipStarChip, frame));
    QLabel* text = wrapped(s.DPP_freeShippingProgressChip(), look::shipChipFont(), look::shipStarChip, frame);
    text->setWordWrap(false);
    row->addWidget(text);
    if (blocked) {
        auto* warning =
            new WidgetTooltip(wrapped(s.DPP_progressInterferenceHint(), look::shipBodyFont(), look::white),
                              s.DPP_freeShippingProgressChip(),
                              {.width = look::shipTooltipWidth, .warning = true, .autoPlay = true});
        warning->setObjectName(QStringLiteral("progressBlocked"));
        row->addWidget(warning);
    }
    return frame;
}

class WideContent : public QWidget {
public:
    using QWidget::QWidget;
    [[nodiscard]] QSize sizeHint() const override {
        return {QWIDGETSIZE_MAX / 1024, QWidget::sizeHint().height()};
    }
};

QString phonePolicyLabel(qint64 value) {
    const S s = S::current();
    if (value == 0) return s.DPP_digitalPhoneHidden();
    if (value == 1) return s.DPP_digitalPhoneOptional();
    return s.DPP_digitalPhoneRequired();
}

// A country of the policy as the tester's destination.
CountryEntity testCountry(const ShippingCountryEntity& country) {
    CountryEntity entity;
    entity.countryCode = country.countryCode;
    entity.countryNameEn = country.countryNameEn;
    entity.countryNameAr = country.countryNameAr;
    return entity;
}

QString localized(const std::optional<QString>& english, const std::optional<QString>& arabic) {
    return (SessionFacts::currentLocale() == QStringLiteral("en") ? english : arabic).value_or(QString());
}

} // namespace price_policy

using namespace price_policy;

DeliveryPricePolicyView::DeliveryPricePolicyView(bool showBackButton, QWidget* parent)
    : QWidget(parent)
    , m_showBack(showBackButton) {
    setObjectName(QStringLiteral("deliveryPricePolicy"));
    m_testItems.append(newTestItem({}));

    m_tabBox = new QWidget(this);
    m_tabBox->setObjectName(QStringLiteral("tabBox"));
    auto* tabRow = new QHBoxLayout(m_tabBox);
    tabRow->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new TabStrip({.indicator = 0,
                               .chosenFill = ThemeColor(&DashboardPalette::color1).withAlpha(64),
                               .chosenText = look::black,
                               .radius = look::shipTabBarRadius,
                               .paddingX = look::shipGap,
                               .paddingY = 0,
                               .height = look::shipTabBarHeight,
                               .tabHeight = look::shipTabBarHeight - 2,
                               .ground = look::shipTabBarFill,
                               .groundBorder = look::shipTabBarBorder,
                               .font = look::shipTabFont(),
                               .expanding = true},
                              m_tabBox);
    tabs->setTabCount(2);
    m_tabs = tabs;
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) { selectTab(index); });
    tabRow->addWidget(m_tabs, 1);
    tabRow->addWidget(tip(S::current().DPP_testerTab(), S::current().DPP_testerHelp()));
    m_tabBox->setFixedWidth(look::shipTabBarWidth + look::tooltipWidgetSize + look::shipGap);

    const S s = S::current();
    auto* top = new QWidget;
    m_top = new QHBoxLayout(top);
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->addStretch(1);
    m_howTo = new HowToUseTooltip(QString(), true, {}, std::nullopt, look::shipHowToWidth, top);
    m_top->addWidget(m_howTo);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bodyTop = new QVBoxLayout;
    column->addLayout(m_bodyTop);
    m_readinessHolder = new QVBoxLayout;
    column->addLayout(m_readinessHolder);
    column->addSpacing(5);
    m_pages = new QStackedWidget(body);
    m_pricingScroll = new QScrollArea(m_pages);
    m_testerScroll = new QScrollArea(m_pages);
    m_testPlace = new media::CountryCityChooser(
        {.countryLabel = [] { return S::current().DPP_selectCountry(); },
         .cityLabel = [] { return S::current().DPP_testerCity(); },
         .searchableCountry = false,
         .countryItem =
             [](const CountryEntity& c) {
                 const QString name = localized(c.countryNameEn, c.countryNameAr);
                 return DropdownItem{name.isEmpty() ? c.countryCode.value_or(QString()) : name};
             },
         .cityItem = [](const CityEntity& c) { return DropdownItem{localized(c.cityNameEn, c.cityNameAr)}; },
         .citiesOf = [this](QString code) { return policyCities(std::move(code)); },
         .anyCityText = [] { return S::current().DPP_testerAnyCity(); }},
        this);
    m_testPlace->countryBox()->setObjectName(QStringLiteral("testCountry"));
    m_testPlace->cityBox()->setObjectName(QStringLiteral("testCity"));
    connect(m_testPlace, &media::CountryCityChooser::countryPicked, this, [this] { redraw(); });
    // The tester: the destination stays; what is below it is built again at each redraw.
    m_tester = new QWidget;
    m_tester->setObjectName(QStringLiteral("tester"));
    m_tester->setAutoFillBackground(false); // the tab lies on the page's own ground
    auto* testerColumn = new QVBoxLayout(m_tester);
    testerColumn->setContentsMargins(0, 0, look::shipSmallGap, look::shipPad);
    testerColumn->setSpacing(look::shipGap);
    m_testDestination = new Header(s.DPP_testerDestination(), pinIcon, m_tester);
    testerColumn->addWidget(m_testDestination);
    testerColumn->addWidget(new OrientRowColumn({m_testPlace->countryBox(), m_testPlace->cityBox()},
                                                {.gap = look::shipGap, .equalShares = true}));
    m_testerBodyHolder = new QVBoxLayout;
    testerColumn->addLayout(m_testerBodyHolder, 1);
    m_testerScroll->setWidget(m_tester);
    for (QScrollArea* scroll : {m_pricingScroll, m_testerScroll}) {
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        m_pages->addWidget(scroll);
    }
    column->addWidget(m_pages, 1);

    // The bottom bar holds Submit on the pricing tab and the tester's button on the other.
    m_bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(m_bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    bottomRow->addWidget(m_submit);
    auto* calculate = regularButton(s.DPP_testerRun());
    calculate->setIcon(QIcon(iconPixmap(calcIcon, look::fieldIconSize, look::white)));
    connect(calculate, &QPushButton::clicked, this, [this] { QCoro::connect(runTest(), this, [] {}); });
    m_calculate = calculate;
    bottomRow->addWidget(calculate);
    bottomRow->addStretch(1);

    m_frame = new TitleWidget(body, m_showBack, s.DPP_title(),
                              {.botChild = m_bottom, .loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_wasWide = wide();
    placeTabBar();
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    QCoro::connect(loadAll(), this, [] {});
}

bool DeliveryPricePolicyView::wide() const {
    return isLandscape(this);
}

void DeliveryPricePolicyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (wide() == m_wasWide) return;
    m_wasWide = wide();
    placeTabBar();
    redraw();
}

void DeliveryPricePolicyView::placeTabBar() {
    if (m_wasWide) {
        m_top->insertWidget(0, m_tabBox);
    } else {
        m_bodyTop->insertWidget(0, m_tabBox);
    }
    m_tabBox->setMaximumWidth(m_wasWide ? look::shipTabBarWidth + look::tooltipWidgetSize + look::shipGap
                                        : QWIDGETSIZE_MAX);
    m_tabBox->setMinimumWidth(m_wasWide ? look::shipTabBarWidth : 0);
    m_bodyTop->setContentsMargins(0, 0, 0, m_wasWide ? 0 : look::shipGap);
}

void DeliveryPricePolicyView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.DPP_title());
    m_tabs->setTabText(0, s.DPP_pricingTab());
    m_tabs->setTabText(1, s.DPP_testerTab());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    // The explanation is built with its text: a new one in the new language.
    QWidget* note =
        callout(icons::circleExclamation, look::shipNoteIcon, look::shipNoteFill, s.DPP_howToUseOrderNote());
    auto* howTo = new HowToUseTooltip(s.DPP_howToUse(), true, {note}, std::nullopt, look::shipHowToWidth);
    delete m_top->replaceWidget(m_howTo, howTo);
    m_howTo->deleteLater();
    m_howTo = howTo;
    static_cast<QPushButton*>(m_calculate)->setText(s.DPP_testerRun());
    m_testDestination->title()->setText(s.DPP_testerDestination());
}

void DeliveryPricePolicyView::selectTab(int index) {
    if (index < 0 || index > 1) return;
    m_tabIndex = index;
    if (m_tabs->currentIndex() != index) m_tabs->setCurrentIndex(index);
    redraw();
}

void DeliveryPricePolicyView::redraw() {
    const auto replace = [](QWidget*& current, QWidget* next) {
        if (current) {
            current->hide();
            current->deleteLater();
        }
        current = next;
    };
    const int pricingScroll = m_pricingScroll->verticalScrollBar()->value();
    const int testerScroll = m_testerScroll->verticalScrollBar()->value();
    // The control that asked for the redraw may be inside what goes: it is deleted after its event.
    if (m_pricing) m_pricingScroll->takeWidget();
    replace(m_pricing, buildPricing());
    m_pricingScroll->setWidget(m_pricing);
    QWidget* testerBody = buildTester();
    if (m_testerBody) m_testerBody->setParent(nullptr); // out of the tester at once, deleted below
    replace(m_testerBody, testerBody);
    m_testerBodyHolder->addWidget(m_testerBody);
    replace(m_readiness, buildReadiness());
    m_readinessHolder->addWidget(m_readiness);
    // The tabs lie on the page's own ground.
    m_pricing->setAutoFillBackground(false);
    m_testerBody->setAutoFillBackground(false);
    m_pricingScroll->verticalScrollBar()->setValue(pricingScroll);
    m_testerScroll->verticalScrollBar()->setValue(testerScroll);
    m_pages->setCurrentIndex(m_tabIndex);
    m_submit->setVisible(m_tabIndex == 0);
    m_calculate->setVisible(m_tabIndex == 1);
    static_cast<QBoxLayout*>(m_bottom->layout())->setStretch(2, wide() ? 1 : 0);
    m_calculate->setEnabled(!m_testRunning);
    m_calculate->setMinimumHeight(wide() ? 0 : look::shipTesterButtonHeight);
    m_calculate->setSizePolicy(wide() ? QSizePolicy::Maximum : QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_howTo->setVisible(true);
}

// ---- Loading

QCoro::Task<> DeliveryPricePolicyView::loadAll() {
    QPointer<DeliveryPricePolicyView> self(this);
    m_loading = true;
    m_frame->setLoading(true);
    api::APICaller& calls = api::APICaller::instance();
    const auto countries = co_await calls.shipping().getShippingCountries();
    if (!self) co_return;
    const auto system = co_await calls.session().getSystemCountries(CountryTier::targeting);
    if (!self) co_return;
    const auto companies = co_await calls.shipping().getMerchantDeliveryCompanies();
    if (!self) co_return;
    const auto classifications = co_await calls.classifications().getClassifications();
    if (!self) co_return;
    const auto digital = co_await calls.shipping().getDigitalCountriesSetting();
    if (!self) co_return;
    if (!digital.failed() && digital.success() == true) {
        const DigitalCountriesSettingEntity setting =
            digital.entity() ? *digital.entity() : DigitalCountriesSettingEntity{};
        m_digitalAll = setting.allCountries.value_or(false);
        m_digitalPhone = setting.phonePolicy.value_or(2);
        m_digitalLoaded = true;
    }
    m_countries =
        !countries.failed() && countries.entity() ? *countries.entity() : QList<ShippingCountryEntity>{};
    ensureOptions(m_countries);
    m_systemCountries = !system.failed() && system.entity() ? *system.entity() : QList<CountryEntity>{};
    m_companies = !companies.failed() && companies.entity() ? *companies.entity()
                                                            : QList<MerchantDeliveryCompanyEntity>{};
    m_classifications = !classifications.failed() && classifications.entity() ? *classifications.entity()
                                                                              : QList<ClassificationEntity>{};
    m_countriesLoadFailed = countries.failed() || countries.success() != true;
    m_loading = false;
    // The first country's cities come through the tester, which asks for them before the others.
    if (!m_testPlace->country() && !m_countries.isEmpty())
        QCoro::connect(m_testPlace->setCountry(testCountry(m_countries.first())), this, [] {});
    for (ShippingCartItemEntity& item : m_testItems)
        if (!item.classificationId && !m_classifications.isEmpty())
            item.classificationId = m_classifications.first().id;
    m_frame->setLoading(false);
    redraw();
    for (const ShippingCountryEntity& country : m_countries)
        ensureCities(country.countryCode.value_or(QString()));
    QCoro::connect(loadReadiness(), this, [] {});
}

void DeliveryPricePolicyView::ensureCities(const QString& countryCode) {
    if (countryCode.isEmpty() || m_cities.contains(countryCode)) return;
    QCoro::connect(loadCities(countryCode), this, [] {});
}

QCoro::Task<> DeliveryPricePolicyView::loadCities(QString countryCode) {
    QPointer<DeliveryPricePolicyView> self(this);
    if (!m_cities.contains(countryCode)) m_cities.insert(countryCode, {}); // asked: ensureCities asks no more
    const auto answer = co_await api::APICaller::instance().session().getCitiesofCountry(countryCode);
    if (!self) co_return;
    m_cities.insert(countryCode,
                    !answer.failed() && answer.entity() ? *answer.entity() : QList<CityEntity>{});
    redraw();
}

QCoro::Task<QList<CityEntity>> DeliveryPricePolicyView::policyCities(QString countryCode) {
    if (m_cities.value(countryCode).isEmpty()) {
        QPointer<DeliveryPricePolicyView> self(this);
        co_await loadCities(countryCode);
        if (!self) co_return {};
    }
    co_return m_cities.value(countryCode);
}

QCoro::Task<> DeliveryPricePolicyView::loadReadiness() {
    QPointer<DeliveryPricePolicyView> self(this);
    const auto answer = co_await api::APICaller::instance().shipping().getProductDimensionReadiness();
    if (!self || answer.failed() || answer.success() != true || !answer.entity()) co_return;
    try {
        m_readinessCounts = ProductDimensionReadinessEntity::fromJson(*answer.entity());
    } catch (const std::exception&) {
        co_return; // an answer of the wrong shape keeps what was shown
    }
    redraw();
}

bool DeliveryPricePolicyView::refuseIfCountriesNotLoaded() {
    if (!m_countriesLoadFailed) return false;
    toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
    if (!m_loading) QCoro::connect(loadAll(), this, [] {});
    return true;
}

// ---- Saving

QCoro::Task<> DeliveryPricePolicyView::save() {
    if (refuseIfCountriesNotLoaded()) co_return;
    if (!hasActiveCountry(m_countries)) {
        toastErrorShow(S::current().DPP_atLeastOneActive());
        co_return;
    }
    QPointer<DeliveryPricePolicyView> self(this);
    ensureOptions(m_countries);
    renumberForSave(m_countries);
    api::ShippingConfigRequest config{.countries = m_countries};
    if (m_digitalLoaded) {
        config.digitalAllCountries = m_digitalAll;
        config.digitalPhonePolicy = m_digitalPhone;
    }
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().shipping().saveShippingConfig(config);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(S::current().DPP_savedSuccessfully());
    if (answer.entity()) {
        m_countries = *answer.entity();
        ensureOptions(m_countries);
    }
    redraw();
}

// ---- Countries

AlertDialog* DeliveryPricePolicyView::showAddCountryDialog() {
    if (refuseIfCountriesNotLoaded()) return nullptr;
    const S s = S::current();
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("addCountryList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QPushButton*> rows;
    for (const CountryEntity& country : addableCountries(m_systemCountries, m_countries)) {
        auto* row = new QPushButton(country.getLocalizedName().value_or(QString()), list);
        row->setObjectName(QStringLiteral("countryRow"));
        const QString code = country.countryCode.value_or(QString());
        if (isFlagCode(code)) row->setIcon(QIcon(countryFlag(code.toUpper())));
        row->setCursor(Qt::PointingHandCursor);
        ButtonLook rowLook{.paddingX = look::shipSmallGap,
                           .paddingY = look::shipSmallGap,
                           .hoverFill = look::shipDivider,
                           .focusFill = look::shipDivider,
                           .textAlign = Qt::AlignLeft};
        applyButtonLook(row, rowLook);
        column->addWidget(row);
        rows.append(row);
    }
    QPushButton* cancel = dialogTextButton(s.cancel(), look::accentRed, look::dialogNoFont(), true);
    cancel->setObjectName(QStringLiteral("cancel"));
    AlertDialogOptions options;
    options.actions = {cancel};
    options.width = look::shipCountryDialogWidth;
    options.scrollable = true;
    AlertDialog* dialog = customAlertDialog({list}, this, globeIcon, s.DPP_selectCountry(), options);
    if (!dialog) return nullptr;
    connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    const QList<CountryEntity> offered = addableCountries(m_systemCountries, m_countries);
    for (int k = 0; k < rows.size(); ++k)
        connect(rows[k], &QPushButton::clicked, dialog, [this, dialog, country = offered[k]] {
            dialog->closeDialog();
            addCountry(country);
        });
    return dialog;
}

void DeliveryPricePolicyView::addCountry(const CountryEntity& country) {
    m_countries.append(newShippingCountry(country, int(m_countries.size())));
    redraw();
    ensureCities(country.countryCode.value_or(QString()));
}

void DeliveryPricePolicyView::moveCountry(int from, int to) {
    moveInList(m_countries, from, to);
    redraw();
}

QCoro::Task<> DeliveryPricePolicyView::confirmRemoveCountry(int index) {
    QPointer<DeliveryPricePolicyView> self(this);
    if (index < 0 || index >= m_countries.size()) co_return;
    const QString code = m_countries[index].countryCode.value_or(QString());
    const S s = S::current();
    const bool yes =
        co_await confirm(this, trashIcon, s.DPP_deleteCountryMessage(), s.DPP_deleteCountryTitle());
    if (!self || !yes) co_return;
    // The list may have changed while the question was open: the country goes by its code.
    for (int k = 0; k < m_countries.size(); ++k)
        if (m_countries[k].countryCode.value_or(QString()) == code) {
            m_countries.removeAt(k);
            break;
        }
    redraw();
}

void DeliveryPricePolicyView::openCities(int index) {
    if (index < 0 || index >= m_countries.size()) return;
    const ShippingCountryEntity& country = m_countries[index];
    const QString code = country.countryCode.value_or(QString());
    if (code.isEmpty()) return;
    if (Router* router = Router::root())
        router->push(QStringLiteral("/settings/delivery-policies/cities"),
                     QVariantMap{{QStringLiteral("countryCode"), code},
                                 {QStringLiteral("countryName"), countryName(country)}});
}

QCoro::Task<std::optional<QStringList>> DeliveryPricePolicyView::pickCitiesForCountry(QString countryCode) {
    QPointer<DeliveryPricePolicyView> self(this);
    QList<CityEntity> cities = m_cities.value(countryCode);
    if (cities.isEmpty()) {
        LoadingHold hold(this);
        const auto answer = co_await api::APICaller::instance().session().getCitiesofCountry(countryCode);
        if (!self) co_return std::nullopt;
        hold.release();
        cities = !answer.failed() && answer.entity() ? *answer.entity() : QList<CityEntity>{};
        m_cities.insert(countryCode, cities);
    }
    const S s = S::current();
    auto* body = new QWidget;
    body->setFixedSize(look::shipCitiesDialogWidth - 2 * look::dialogPadding, look::shipCitiesDialogHeight);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* search = new QLineEdit(body);
    search->setObjectName(QStringLiteral("citySearch"));
    search->addAction(QIcon(iconPixmap(solidIcon(0xF002), look::fieldIconSize, look::greyText)),
                      QLineEdit::LeadingPosition);
    column->addWidget(search);
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    auto chosen = std::make_shared<QStringList>();
    QList<QCheckBox*> boxes;
    for (const CityEntity& city : cities) {
        auto* check = new QCheckBox(city.getLocalizedCityName().value_or(QString()), rows);
        check->setObjectName(QStringLiteral("cityRow"));
        const QString code = city.cityCode.value_or(QString());
        connect(check, &QCheckBox::toggled, check, [chosen, code](bool on) {
            if (on && !chosen->contains(code)) chosen->append(code);
            if (!on) chosen->removeAll(code);
        });
        rowColumn->addWidget(check);
        boxes.append(check);
    }
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    connect(search, &QLineEdit::textChanged, search, [boxes, cities](const QString& text) {
        const QString needle = text.toLower();
        for (int k = 0; k < boxes.size(); ++k)
            boxes[k]->setVisible(
                cities[k].getLocalizedCityName().value_or(QString()).toLower().contains(needle));
    });
    QPushButton* cancel = dialogTextButton(s.cancel(), look::greyText, look::dialogNoFont(), true);
    cancel->setObjectName(QStringLiteral("cancel"));
    QPushButton* confirmButton = regularButton(s.confirm());
    confirmButton->setObjectName(QStringLiteral("confirm"));
    AlertDialogOptions options;
    options.actions = {cancel, confirmButton};
    options.width = look::shipCitiesDialogWidth;
    AlertDialog* dialog = customAlertDialog({body}, this, cityIcon, s.DPP_conditionCity(), options);
    if (!dialog) co_return std::nullopt;
    auto result = std::make_shared<std::optional<QStringList>>();
    connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    connect(confirmButton, &QPushButton::clicked, dialog, [dialog, result, chosen] {
        *result = *chosen;
        dialog->closeDialog();
    });
    search->setFocus();
    co_await untilClosed(dialog);
    co_return *result;
}

// ---- Rules

void DeliveryPricePolicyView::moveRule(int country, int from, int to) {
    if (country < 0 || country >= m_countries.size()) return;
    ShippingOptionEntity& option = optionOf(m_countries[country]);
    if (!option.overrides) return;
    moveInList(*option.overrides, from, to);
    redraw();
}

void DeliveryPricePolicyView::copyRule(int country, int rule) {
    if (country < 0 || country >= m_countries.size()) return;
    const ShippingOptionEntity& option = optionOf(m_countries[country]);
    if (!option.overrides || rule < 0 || rule >= option.overrides->size()) return;
    m_copied = (*option.overrides)[rule];
    m_copiedFrom = m_countries[country].countryCode.value_or(QString());
    redraw();
    toastSuccessShow(S::current().DPP_ruleCopied());
}

QCoro::Task<> DeliveryPricePolicyView::pasteRule(int country) {
    if (!m_copied || country < 0 || country >= m_countries.size()) co_return;
    QPointer<DeliveryPricePolicyView> self(this);
    ShippingOverrideEntity copy = pastedRule(*m_copied);
    const QString code = m_countries[country].countryCode.value_or(QString());
    if (pasteNeedsCities(copy, m_copiedFrom, code)) {
        const std::optional<QStringList> cities = co_await pickCitiesForCountry(code);
        if (!self || !cities) co_return;
        replaceCityValues(copy, *cities);
    }
    // The card is found again by its code: the list may have moved while the picker was open.
    for (ShippingCountryEntity& target : m_countries)
        if (target.countryCode.value_or(QString()) == code) {
            ShippingOptionEntity& option = optionOf(target);
            if (!option.overrides) option.overrides = QList<ShippingOverrideEntity>{};
            option.overrides->append(copy);
            break;
        }
    redraw();
}

QCoro::Task<> DeliveryPricePolicyView::addOrEditRule(int country, std::optional<int> rule) {
    if (country < 0 || country >= m_countries.size()) co_return;
    QPointer<DeliveryPricePolicyView> self(this);
    ShippingCountryEntity& target = m_countries[country];
    const QString code = target.countryCode.value_or(QString());
    ShippingOptionEntity& option = optionOf(target);
    std::optional<ShippingOverrideEntity> edited;
    if (rule) {
        if (!option.overrides || *rule < 0 || *rule >= option.overrides->size()) co_return;
        edited = (*option.overrides)[*rule];
    }
    const std::optional<ShippingOverrideEntity> answer = co_await showEditShippingOverrideDialog(
        this, edited, code, m_cities.value(code), m_classifications, m_companies);
    if (!self || !answer) co_return;
    for (ShippingCountryEntity& c : m_countries) {
        if (c.countryCode.value_or(QString()) != code) continue;
        ShippingOptionEntity& o = optionOf(c);
        if (!o.overrides) o.overrides = QList<ShippingOverrideEntity>{};
        if (!rule) {
            o.overrides->append(*answer);
        } else if (*rule < o.overrides->size()) {
            (*o.overrides)[*rule] = *answer;
        }
        break;
    }
    QWidget* focused = QApplication::focusWidget();
    const bool hadKeyboard = !focused || isAncestorOf(focused);
    redraw();
    // The keyboard goes back to what opened the dialog, as the redraw has built it again: the rule's
    // pencil, or the country's add-rule button. The old one went with the redraw and left the keyboard on
    // the next control, the country's on/off switch, where a Space turned the country off.
    if (!hadKeyboard || country >= m_cardWidgets.size()) co_return;
    const QList<QWidget*> rows = m_ruleWidgets.value(country);
    QWidget* opener = rule && *rule < rows.size()
                          ? rows[*rule]->findChild<QWidget*>(QStringLiteral("editRule"))
                          : m_cardWidgets[country]->findChild<QWidget*>(QStringLiteral("addRule"));
    if (opener) opener->setFocus(Qt::OtherFocusReason);
}

void DeliveryPricePolicyView::deleteRule(int country, int rule) {
    if (country < 0 || country >= m_countries.size()) return;
    ShippingOptionEntity& option = optionOf(m_countries[country]);
    if (!option.overrides || rule < 0 || rule >= option.overrides->size()) return;
    option.overrides->removeAt(rule);
    redraw();
}

// ---- Readiness

void DeliveryPricePolicyView::openProducts() {
    Router* router = Router::root();
    if (!router) return;
    RoutePage* page = router->push(QStringLiteral("/settings/delivery-policies/product-dimensions"));
    if (page)
        connect(page, &RoutePage::closed, this, [this] { QCoro::connect(loadReadiness(), this, [] {}); });
}

QCoro::Task<> DeliveryPricePolicyView::openDimensionsSettings() {
    QPointer<DeliveryPricePolicyView> self(this);
    Router* router = Router::root();
    if (!router) co_return;
    RoutePage* page = router->push(QStringLiteral("/settings/delivery-policies/store"));
    if (!page) co_return;
    co_await closeResultOf(page);
    if (!self) co_return;
    co_await loadReadiness();
    if (self) redraw();
}

QWidget* DeliveryPricePolicyView::buildReadiness() {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("readiness"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    const ReadinessBlock block =
        readinessBlock(m_countries, m_readinessCounts, session::signedIn().storeDimensionsEnabled);
    if (m_tabIndex != 0 || m_loading || !block.shown) {
        holder->hide();
        return holder;
    }
    if (block.waiting) {
        holder->setFixedHeight(look::shipReadinessBand);
        column->addWidget(new MiniCustomLoading(holder), 0, Qt::AlignCenter);
        return holder;
    }
    const S s = S::current();
    const auto card = [this, &s](const ReadinessCard& c) -> QWidget* {
        const Tone tone = cardTone(c.tone);
        Panel* frame = box(tone.line, tone.fill, c.weight ? "weightCard" : "dimensionsCard");
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(look::shipGap, look::shipSmallGap, look::shipGap, look::shipSmallGap);
        auto* line = new QHBoxLayout;
        line->addWidget(
            iconLabel(c.weight ? scaleIcon : rulerIcon, look::shipReadinessIcon, tone.line, frame));
        QLabel* message = wrapped(
            c.message, c.bold ? look::shipReadinessBoldFont() : look::shipReadinessFont(), tone.line, frame);
        message->setObjectName(QStringLiteral("readinessMessage"));
        line->addWidget(message, 1);
        if (c.notes) {
            auto* notes = new QWidget;
            auto* noteColumn = new QVBoxLayout(notes);
            noteColumn->setContentsMargins(0, 0, 0, 0);
            noteColumn->addWidget(
                callout(rulerIcon, look::shipBlue, look::shipBlueFill, s.PRODUCTDIMS_howToDimensions()));
            noteColumn->addWidget(callout(boxIcon, look::shipTeal, look::shipTealFill,
                                          s.STORE_VIEW_dimensionsDefaultBoxNote()));
            line->addWidget(
                new WidgetTooltip(notes, c.tooltipTitle, {.width = look::shipReadinessTooltipWidth}));
        } else if (!c.tooltipText.isEmpty()) {
            line->addWidget(tip(c.tooltipTitle, c.tooltipText, look::shipReadinessTooltipWidth));
        }
        inner->addLayout(line);
        QPushButton* action =
            textButton(c.opensSettings ? rulerIcon : editIcon,
                       c.opensSettings ? s.DPP_enableDimensions() : s.DPP_editProducts(), tone.line);
        action->setObjectName(QStringLiteral("readinessAction"));
        if (c.opensSettings)
            connect(action, &QPushButton::clicked, this,
                    [this] { QCoro::connect(openDimensionsSettings(), this, [] {}); });
        else
            connect(action, &QPushButton::clicked, this, [this] { openProducts(); });
        inner->addWidget(action, 0, Qt::AlignTrailing);
        return frame;
    };
    QWidget* weight = block.weight ? card(*block.weight) : nullptr;
    QWidget* dims = block.dimensions ? card(*block.dimensions) : nullptr;
    if (wide()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(look::shipReadinessGap);
        row->addWidget(weight ? weight : new QWidget, 1);
        row->addWidget(dims ? dims : new QWidget, 1);
        column->addLayout(row);
    } else {
        column->setSpacing(look::shipReadinessGap);
        if (weight) column->addWidget(weight);
        if (dims) column->addWidget(dims);
    }
    return holder;
}

// ---- The pricing tab

QWidget* DeliveryPricePolicyView::buildPricing() {
    const S s = S::current();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pricing"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, look::shipSmallGap, look::shipPad);
    column->setSpacing(look::shipGap);
    m_cardWidgets.clear();
    m_ruleWidgets.clear();
    if (m_countries.isEmpty()) {
        QLabel* empty = wrapped(s.DPP_noCountries(), look::shipBodyFont(), look::greyText, content);
        empty->setObjectName(QStringLiteral("noCountries"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    }
    for (int k = 0; k < m_countries.size(); ++k) {
        QWidget* card = buildCountryCard(k);
        m_cardWidgets.append(card);
        column->addWidget(card);
    }
    QPushButton* add = textButton(icons::plus, s.DPP_addCountry(), look::accentRed);
    add->setObjectName(QStringLiteral("addCountry"));
    connect(add, &QPushButton::clicked, this, [this] { showAddCountryDialog(); });
    column->addWidget(add, 0, Qt::AlignHCenter);
    if (m_digitalLoaded) column->addWidget(buildDigitalRows());
    column->addStretch(1);
    return content;
}

QWidget* DeliveryPricePolicyView::buildCountryCard(int index) {
    const S s = S::current();
    ShippingCountryEntity& country = m_countries[index];
    const QString code = country.countryCode.value_or(QString());
    Panel* card = box(look::shipCardBorder, look::white, "countryCard");

    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::shipSmallGap);
    auto* handle = new RowDragHandle(
        index, [this](int from, QPoint at) { moveCountry(from, dropGap(m_cardWidgets, at)); }, title);
    row->addWidget(handle);
    if (isFlagCode(code)) {
        auto* flag = new QLabel(title);
        flag->setPixmap(
            countryFlag(code.toUpper(), {look::shipFlagWidth, look::shipFlagHeight}, devicePixelRatioF()));
        row->addWidget(flag);
    }
    auto* names = new QWidget(title);
    QBoxLayout* nameBox = wide() ? static_cast<QBoxLayout*>(new QHBoxLayout(names)) : new QVBoxLayout(names);
    nameBox->setContentsMargins(0, 0, 0, 0);
    nameBox->setSpacing(look::shipSmallGap);
    auto* name = new FitTextLabel(country.getLocalizedCountryName().value_or(code), names);
    name->setFont(look::shipCountryFont());
    name->setObjectName(QStringLiteral("countryName"));
    nameBox->addWidget(name);
    const bool international = isInternational(country);
    QLabel* scope = wrapped(international ? s.DPP_international() : s.DPP_domestic(), look::shipScopeFont(),
                            international ? look::shipIndigo : look::shipGreen, names);
    scope->setObjectName(QStringLiteral("countryScope"));
    nameBox->addWidget(scope);
    nameBox->addStretch(1);
    row->addWidget(names, 1);

    auto* controls = new QWidget;
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    auto* active = new CustomSwitch(
        [this, index](bool on) {
            if (index < m_countries.size()) m_countries[index].isActive = on;
            redraw();
        },
        isActive(country),
        {.title = s.DPP_active(), .background = look::transparent, .shadowEnabled = false});
    active->setObjectName(QStringLiteral("activeSwitch"));
    controlRow->addWidget(active);
    if (!wide()) controlRow->addStretch(1);
    auto* cities = new ActionButton(&DashboardPalette::color1, cityIcon, [this, index] { openCities(index); },
                                    {.title = s.DPP_coveredCities()});
    cities->setObjectName(QStringLiteral("coveredCities"));
    controlRow->addWidget(cities);
    auto* remove =
        new ActionButton(look::accentRed, trashIcon,
                         [this, index] { QCoro::connect(confirmRemoveCountry(index), this, [] {}); },
                         {.title = s.DPP_deleteCountryTitle()});
    remove->setObjectName(QStringLiteral("removeCountry"));
    controlRow->addWidget(remove);
    if (wide()) row->addWidget(controls);

    // The tile centres its content at the content's own width: this one asks for the card's whole width.
    auto* content = new WideContent;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    if (!wide()) contentColumn->addWidget(controls);
    contentColumn->addWidget(buildOptionEditor(index));
    const QList<QWidget*> children{content};
    const bool expanded = m_expanded.value(code, m_countries.size() == 1);
    auto* tile = new CustomExpansionTile(
        title, {.onExpansionChanged = [this, code](bool open) { m_expanded.insert(code, open); },
                .children = children,
                .initiallyExpanded = expanded});
    tile->setObjectName(QStringLiteral("countryTile"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(look::shipSmallGap, 0, look::shipSmallGap, 0);
    cardColumn->addWidget(tile);
    return card;
}

QWidget* DeliveryPricePolicyView::localDeliverySwitch(int index) {
    const S s = S::current();
    const ShippingCountryEntity& country = m_countries[index];
    const bool courier = countryUsesCourier(country);
    const QString text =
        courier ? s.DPP_localDeliveryCourierBlocked() + QStringLiteral("\n\n") + s.DPP_localDeliveryTooltip()
                : s.DPP_localDeliveryTooltip();
    auto* local = new CustomSwitch(
        [this, index](bool on) {
            if (index < m_countries.size()) m_countries[index].isLocal = on;
            redraw();
        },
        isLocalOn(country),
        {.title = s.DPP_localDelivery(),
         .enable = !courier,
         .tooltipTitle = s.DPP_localDelivery(),
         .tooltipDescription = wrapped(text, look::shipBodyFont(), look::white)});
    local->setObjectName(QStringLiteral("localDelivery"));
    return local;
}

QWidget* DeliveryPricePolicyView::buildOptionEditor(int index) {
    const S s = S::current();
    ShippingCountryEntity& country = m_countries[index];
    ShippingOptionEntity& option = optionOf(country);
    auto* editor = new QWidget;
    editor->setObjectName(QStringLiteral("optionEditor"));
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, look::shipPad);
    column->setSpacing(look::shipSmallGap);
    column->addWidget(new Header(s.DPP_basePrice(), moneyIcon, editor));

    const qint64 type =
        option.pricingTypeId.value_or(kSpecificPrice) == kCompanyPrice ? kCompanyPrice : kSpecificPrice;
    const auto optionAt = [this, index]() -> ShippingOptionEntity* {
        return index < m_countries.size() ? &optionOf(m_countries[index]) : nullptr;
    };
    WizardDropdown* pricing =
        choiceDropdown(QString(), {s.DPP_specificPrice(), s.DPP_deliveryCompany()},
                       type == kCompanyPrice ? 1 : 0, [this, optionAt](int chosen) {
                           if (ShippingOptionEntity* o = optionAt())
                               choosePricingType(*o, chosen == 1 ? kCompanyPrice : kSpecificPrice);
                           redraw();
                       });
    pricing->setObjectName(QStringLiteral("pricingType"));
    CustomTextField* price = type == kCompanyPrice ? moneyField(s.DPP_fallbackPrice(), option.fallbackPrice,
                                                                [optionAt](std::optional<double> v) {
                                                                    if (ShippingOptionEntity* o = optionAt())
                                                                        o->fallbackPrice = v;
                                                                })
                                                   : moneyField(s.DPP_basePrice(), option.basePrice,
                                                                [optionAt](std::optional<double> v) {
                                                                    if (ShippingOptionEntity* o = optionAt())
                                                                        o->basePrice = v;
                                                                });
    price->setObjectName(type == kCompanyPrice ? QStringLiteral("fallbackPrice")
                                               : QStringLiteral("basePrice"));
    column->addWidget(new OrientRowColumn({pricing, price}, {.gap = look::shipGap, .equalShares = true}));

    if (type == kCompanyPrice) {
        column->addSpacing(look::shipGap - look::shipSmallGap);
        WizardDropdown* companies = companyDropdown(m_companies, option.merchantDeliveryCompanyId,
                                                    [this, optionAt](std::optional<qint64> id) {
                                                        if (ShippingOptionEntity* o = optionAt())
                                                            o->merchantDeliveryCompanyId = id;
                                                        redraw();
                                                    });
        companies->setObjectName(QStringLiteral("deliveryCompany"));
        auto* require = new CustomSwitch(
            [this, optionAt](bool on) {
                if (ShippingOptionEntity* o = optionAt()) o->requireCourierRate = on;
                redraw();
            },
            option.requireCourierRate.value_or(false),
            {.title = s.DPP_requireCourierRate(),
             .tooltipTitle = s.DPP_fallbackPrice(),
             .tooltipDescription =
                 wrapped(s.DPP_fallbackPriceTooltip() + QStringLiteral("\n\n") + s.DPP_requireCourierRate() +
                             QStringLiteral(": ") + s.DPP_requireCourierRateHint(),
                         look::shipBodyFont(), look::white)});
        require->setObjectName(QStringLiteral("requireCourierRate"));
        auto* group = new QWidget;
        QBoxLayout* groupBox =
            wide() ? static_cast<QBoxLayout*>(new QHBoxLayout(group)) : new QVBoxLayout(group);
        groupBox->setContentsMargins(0, 0, 0, 0);
        groupBox->setSpacing(look::shipSmallGap);
        groupBox->addWidget(companies, 1);
        groupBox->addWidget(require);
        column->addWidget(group);
    }

    column->addSpacing(look::shipGap - look::shipSmallGap);
    QWidget* english = new CustomTextField(
        {.label = s.DPP_etaEn(),
         .hint = s.DPP_etaHintEn(),
         .icon = std::nullopt,
         .tooltip = tip(s.DPP_etaTooltipTitle(),
                        s.DPP_etaTooltipDesc() + QStringLiteral("\n\n") + s.DPP_etaHintEn()),
         .onChanged =
             [optionAt](const QString& text) {
                 if (ShippingOptionEntity* o = optionAt()) o->deliveryEtaEn = text;
             },
         .text = option.deliveryEtaEn.value_or(QString())});
    english->setObjectName(QStringLiteral("etaEn"));
    QWidget* arabic = new CustomTextField(
        {.label = s.DPP_etaAr(),
         .hint = s.DPP_etaHintAr(),
         .icon = std::nullopt,
         .tooltip = tip(s.DPP_etaTooltipTitle(),
                        s.DPP_etaTooltipDesc() + QStringLiteral("\n\n") + s.DPP_etaHintAr()),
         .onChanged =
             [optionAt](const QString& text) {
                 if (ShippingOptionEntity* o = optionAt()) o->deliveryEtaAr = text;
             },
         .text = option.deliveryEtaAr.value_or(QString())});
    arabic->setObjectName(QStringLiteral("etaAr"));
    const QList<QWidget*> fields = localizedFieldOrder(arabic, english);
    for (QWidget* field : {english, arabic})
        if (!fields.contains(field)) field->deleteLater();
    if (isStoreCountry(country)) {
        column->addWidget(new OrientRowColumn(fields, {.gap = look::shipGap, .equalShares = true}));
    } else if (wide()) {
        auto* row =
            new OrientRowColumn(fields, {.gap = look::shipGap, .staysRow = true, .equalShares = true});
        row->box()->addWidget(localDeliverySwitch(index));
        column->addWidget(row);
    } else {
        column->addWidget(new OrientRowColumn(fields, {.gap = look::shipGap, .equalShares = true}));
        column->addWidget(localDeliverySwitch(index), 0, Qt::AlignLeading);
    }

    column->addSpacing(look::shipSectionGap);
    auto* rulesRow = new QHBoxLayout;
    rulesRow->addWidget(new Header(s.DPP_rules(), ruleIcon,
                                   {.tooltipTitle = s.DPP_rules(),
                                    .tooltipDescription =
                                        wrapped(s.DPP_rulesTooltipDesc(), look::shipBodyFont(), look::white)},
                                   editor),
                        1);
    if (m_copied) {
        QPushButton* paste = textButton(pasteIcon, s.DPP_pasteRule(), AppTheme::palette().color1);
        paste->setObjectName(QStringLiteral("pasteRule"));
        connect(paste, &QPushButton::clicked, this,
                [this, index] { QCoro::connect(pasteRule(index), this, [] {}); });
        rulesRow->addWidget(paste);
    }
    QPushButton* add = textButton(icons::plus, s.DPP_addRule(), AppTheme::palette().color1);
    add->setObjectName(QStringLiteral("addRule"));
    connect(add, &QPushButton::clicked, this,
            [this, index] { QCoro::connect(addOrEditRule(index, std::nullopt), this, [] {}); });
    rulesRow->addWidget(add);
    column->addLayout(rulesRow);
    column->addWidget(buildRules(index));
    return editor;
}

QWidget* DeliveryPricePolicyView::buildRules(int index) {
    const S s = S::current();
    ShippingCountryEntity& country = m_countries[index];
    ShippingOptionEntity& option = optionOf(country);
    if (!option.overrides) option.overrides = QList<ShippingOverrideEntity>{};
    const QList<ShippingOverrideEntity>& rules = *option.overrides;
    if (rules.isEmpty()) {
        QLabel* none = wrapped(s.DPP_noRules(), look::shipSmallFont(), look::greyText);
        none->setObjectName(QStringLiteral("noRules"));
        return none;
    }
    const QList<CityEntity> cities = m_cities.value(country.countryCode.value_or(QString()));
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("rules"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget*>& rows = m_ruleWidgets[index];
    for (int k = 0; k < rules.size(); ++k) {
        const RuleSummary summary = ruleSummary(rules, k, cities, m_classifications);
        auto* item = new QWidget(list);
        item->setObjectName(QStringLiteral("ruleRow"));
        auto* itemColumn = new QVBoxLayout(item);
        itemColumn->setContentsMargins(0, look::shipSmallGap, 0, look::shipSmallGap);
        auto* line = new QHBoxLayout;
        auto* handle = new RowDragHandle(
            k,
            [this, index](int from, QPoint at) { moveRule(index, from, dropGap(m_ruleWidgets[index], at)); },
            item);
        line->addWidget(handle);
        auto* summaryBox = new QWidget(item);
        auto* flow = new WrapLayout(summaryBox, look::shipSmallGap, look::shipReadinessGap);
        // The amount keeps its own order; the line is the page's, so that on an Arabic page the colon
        // follows the amount as it follows "free shipping" (a line starting with Latin letters and digits
        // would otherwise be laid out left to right).
        const QString lead = summary.free ? summary.price : l10n::isolate(summary.price, Qt::LeftToRight);
        const QString mark = layoutDirection() == Qt::RightToLeft ? QString(QChar(0x200F)) : QString();
        auto* price = new QLabel(mark + lead + (wide() ? QStringLiteral(" :") : QString()), summaryBox);
        price->setObjectName(QStringLiteral("rulePrice"));
        price->setFont(summary.free ? look::shipFreeFont() : look::shipPriceFont());
        price->setStyleSheet(
            QStringLiteral("color: %1;").arg(look::css(summary.free ? look::shipGreen : look::black)));
        flow->addWidget(price);
        for (const RuleChip& c : summary.chips)
            flow->addWidget(chip(c));
        if (summary.progressChip) flow->addWidget(starChip(summary.progressBlocked));
        line->addWidget(summaryBox, 1);
        auto* buttons = new QHBoxLayout;
        auto* copy = new ActionButton(look::accentGreen, copyIcon, [this, index, k] { copyRule(index, k); },
                                      {.title = s.DPP_copyRule()});
        copy->setObjectName(QStringLiteral("copyRule"));
        auto* edit = new ActionButton(AppTheme::dashEditButtonColor, editIcon, [this, index, k] {
            QCoro::connect(addOrEditRule(index, k), this, [] {});
        });
        edit->setObjectName(QStringLiteral("editRule"));
        auto* remove =
            new ActionButton(look::accentRed, trashIcon, [this, index, k] { deleteRule(index, k); });
        remove->setObjectName(QStringLiteral("deleteRule"));
        buttons->addWidget(copy);
        buttons->addWidget(edit);
        buttons->addWidget(remove);
        if (wide()) {
            line->addLayout(buttons);
            itemColumn->addLayout(line);
        } else {
            itemColumn->addLayout(line);
            buttons->insertStretch(0, 1);
            itemColumn->addLayout(buttons);
        }
        if (k + 1 < rules.size()) {
            auto* divider = new QFrame(item);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::shipDivider)));
            itemColumn->addWidget(divider);
        }
        rows.append(item);
        column->addWidget(item);
    }
    return list;
}

QWidget* DeliveryPricePolicyView::buildDigitalRows() {
    const S s = S::current();
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    const auto texts = [](const QString& title, const QString& explain, QWidget* parent) {
        auto* holder = new QWidget(parent);
        auto* c = new QVBoxLayout(holder);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(wrapped(title, look::shipTitleFont(), look::black, holder));
        c->addWidget(wrapped(explain, look::shipSmallFont(), look::greyText, holder));
        return holder;
    };

    Panel* all = box(look::shipCardBorder, look::white, "digitalAll");
    auto* allRow = new QHBoxLayout(all);
    allRow->setContentsMargins(look::shipPad, look::shipGap, look::shipPad, look::shipGap);
    allRow->addWidget(iconLabel(globeIcon, look::shipWorldFlagHeight, look::accentBlue, all));
    allRow->addWidget(texts(s.DPP_digitalAllCountries(), s.DPP_digitalAllCountriesExplain(), all), 1);
    auto* allSwitch = new CustomSwitch(
        [this](bool on) {
            m_digitalAll = on;
            redraw();
        },
        m_digitalAll, {.background = look::transparent, .shadowEnabled = false});
    allSwitch->setObjectName(QStringLiteral("digitalAllSwitch"));
    allRow->addWidget(allSwitch);
    column->addWidget(all);

    Panel* phone = box(look::shipCardBorder, look::white, "digitalPhone");
    auto* phoneRow = new QHBoxLayout(phone);
    phoneRow->setContentsMargins(look::shipPad, look::shipGap, look::shipPad, look::shipGap);
    phoneRow->addWidget(iconLabel(phoneIcon, look::shipWorldFlagHeight, AppTheme::palette().color1, phone));
    auto* phoneTexts = new QWidget(phone);
    QBoxLayout* phoneBox =
        wide() ? static_cast<QBoxLayout*>(new QHBoxLayout(phoneTexts)) : new QVBoxLayout(phoneTexts);
    phoneBox->setContentsMargins(0, 0, 0, 0);
    phoneBox->addWidget(texts(s.DPP_digitalPhone(), s.DPP_digitalPhoneExplain(), phoneTexts), 1);
    WizardDropdown* policy = choiceDropdown(
        QString(), {phonePolicyLabel(0), phonePolicyLabel(1), phonePolicyLabel(2)},
        m_digitalPhone >= 0 && m_digitalPhone <= 2 ? int(m_digitalPhone) : 2, [this](int chosen) {
            m_digitalPhone = chosen < 0 ? 2 : chosen;
            redraw();
        });
    policy->setObjectName(QStringLiteral("digitalPhonePolicy"));
    policy->setFixedWidth(look::shipPhoneDropdownWidth);
    phoneBox->addWidget(policy);
    phoneRow->addWidget(phoneTexts, 1);
    column->addWidget(phone);
    return rows;
}

// ---- The tester

QString DeliveryPricePolicyView::testCountryCode() const {
    const std::optional<CountryEntity>& country = m_testPlace->country();
    return country ? country->countryCode.value_or(QString()) : QString();
}

std::optional<QString> DeliveryPricePolicyView::testCityCode() const {
    const std::optional<CityEntity>& city = m_testPlace->city();
    return city ? city->cityCode : std::nullopt;
}

void DeliveryPricePolicyView::chooseTestCountry(const QString& code) {
    CountryEntity chosen;
    chosen.countryCode = code;
    for (const ShippingCountryEntity& country : m_countries)
        if (country.countryCode == code) chosen = testCountry(country);
    QCoro::connect(m_testPlace->setCountry(chosen), this, [] {});
    redraw();
}

void DeliveryPricePolicyView::addTestItem() {
    m_testItems.append(newTestItem(m_classifications));
    redraw();
}

void DeliveryPricePolicyView::removeTestItem(int index) {
    if (m_testItems.size() < 2 || index < 0 || index >= m_testItems.size()) return;
    m_testItems.removeAt(index);
    redraw();
}

QCoro::Task<> DeliveryPricePolicyView::runTest() {
    if (testCountryCode().isEmpty()) {
        toastErrorShow(S::current().DPP_testerSelectCountry());
        co_return;
    }
    if (m_testRunning) co_return;
    QPointer<DeliveryPricePolicyView> self(this);
    m_testRunning = true;
    redraw();
    const qint64 started = Clock::nowMs();
    // The tree goes out numbered as a save would number it, so the engine reads the order on screen.
    QList<ShippingCountryEntity> tree = m_countries;
    ensureOptions(tree);
    renumberForSave(tree);
    api::ShippingPriceRequest cart{.countryCode = testCountryCode(),
                                   .cityCode = testCityCode(),
                                   .items = m_testItems,
                                   .countries = tree};
    const auto answer = co_await api::APICaller::instance().shipping().simulateShippingPrice(cart);
    if (!self) co_return;
    const qint64 left = look::shipTesterSpinnerMs - (Clock::nowMs() - started);
    if (left > 0) co_await waitProgramMs(int(left));
    if (!self) co_return;
    m_testRunning = false;
    if (answer.failed() || !answer.entity())
        m_testResult.reset();
    else
        m_testResult = *answer.entity();
    redraw();
}

QWidget* DeliveryPricePolicyView::buildTestItem(int index) {
    const S s = S::current();
    ShippingCartItemEntity& item = m_testItems[index];
    const auto itemAt = [this, index]() -> ShippingCartItemEntity* {
        return index < m_testItems.size() ? &m_testItems[index] : nullptr;
    };
    const bool dimensions = session::signedIn().storeDimensionsEnabled;
    const bool dangerous = session::signedIn().storeDangerousGoodsEnabled;

    QStringList classNames;
    QList<qint64> classIds;
    int chosen = -1;
    for (const ClassificationEntity& c : m_classifications) {
        if (!c.id) continue;
        if (c.id == item.classificationId) chosen = int(classIds.size());
        classNames.append(c.localizedClassificationName());
        classIds.append(*c.id);
    }
    WizardDropdown* classification =
        choiceDropdown(s.DPP_conditionClassification(), classNames, chosen, [this, itemAt, classIds](int k) {
            if (ShippingCartItemEntity* i = itemAt())
                i->classificationId =
                    k >= 0 && k < classIds.size() ? std::optional<qint64>(classIds[k]) : std::nullopt;
            redraw();
        });
    classification->setObjectName(QStringLiteral("testClassification"));
    auto* quantity =
        new CustomTextField({.label = s.DPP_testerQty(),
                             .icon = std::nullopt,
                             .onChanged =
                                 [itemAt](const QString& text) {
                                     if (ShippingCartItemEntity* i = itemAt()) i->quantity = parseWhole(text);
                                 },
                             .forceLtr = true,
                             .text = item.quantity ? QString::number(*item.quantity) : QString()});
    quantity->setObjectName(QStringLiteral("testQuantity"));
    CustomTextField* price = moneyField(s.DPP_price(), std::nullopt, [itemAt](std::optional<double> v) {
        if (ShippingCartItemEntity* i = itemAt()) i->linePrice = v.value_or(0.0);
    });
    price->setText(boundText(item.linePrice.value_or(0.0)));
    price->setObjectName(QStringLiteral("testPrice"));
    const auto decimalField = [itemAt](const QString& label,
                                       std::optional<double> ShippingCartItemEntity::*member,
                                       const char* name) {
        const std::optional<double> value = itemAt() ? (*itemAt()).*member : std::nullopt;
        CustomTextField* field =
            numberField(label, boundFieldText(value), QString(), [itemAt, member](const QString& t) {
                if (ShippingCartItemEntity* i = itemAt()) i->*member = parseNumber(t);
            });
        field->setObjectName(QLatin1String(name));
        return field;
    };
    QWidget* weight =
        decimalField(s.DPP_testerUnitWeight(), &ShippingCartItemEntity::unitWeight, "testWeight");
    const auto checkBox = [this, itemAt](const QString& label,
                                         std::optional<bool> ShippingCartItemEntity::*member,
                                         const char* name) {
        auto* box = new QCheckBox(label);
        box->setObjectName(QLatin1String(name));
        box->setChecked(itemAt() && ((*itemAt()).*member).value_or(false));
        connect(box, &QCheckBox::toggled, this, [this, itemAt, member](bool on) {
            if (ShippingCartItemEntity* i = itemAt()) i->*member = on;
            redraw();
        });
        return box;
    };
    QCheckBox* digital = checkBox(s.DPP_testerDigital(), &ShippingCartItemEntity::isDigital, "testDigital");
    QCheckBox* hazard = dangerous ? checkBox(s.ADDEDITPRODUCT_dangerousGoods(),
                                             &ShippingCartItemEntity::isDangerousGoods, "testDangerous")
                                  : nullptr;
    auto* remove = new ActionButton(look::accentRed, trashIcon, [this, index] { removeTestItem(index); },
                                    {.isEnabled = m_testItems.size() >= 2});
    remove->setObjectName(QStringLiteral("removeItem"));

    // Narrow, each item stands in a bordered box of its own.
    QWidget* row = wide() ? new QWidget
                          : new Panel({.fill = QColor(Qt::transparent),
                                       .border = look::shipCardBorder,
                                       .radius = look::shipCardRadius});
    row->setObjectName(QStringLiteral("testItem"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    QList<QWidget*> dims;
    if (dimensions)
        dims = {decimalField(s.ADDEDITPRODUCT_lengthCm(), &ShippingCartItemEntity::length, "testLength"),
                decimalField(s.ADDEDITPRODUCT_widthCm(), &ShippingCartItemEntity::width, "testWidth"),
                decimalField(s.ADDEDITPRODUCT_heightCm(), &ShippingCartItemEntity::height, "testHeight")};
    if (wide()) {
        auto* line = new QHBoxLayout;
        line->addWidget(classification, 3);
        line->addWidget(quantity, 2);
        line->addWidget(price, 2);
        if (!dimensions) line->addWidget(weight, 2);
        if (hazard) line->addWidget(hazard);
        line->addWidget(digital);
        line->addWidget(remove);
        column->addLayout(line);
        if (dimensions)
            column->addWidget(
                new OrientRowColumn(QList<QWidget*>{weight} + dims,
                                    {.gap = look::shipGap, .staysRow = true, .equalShares = true}));
    } else {
        column->setContentsMargins(look::shipSmallGap, look::shipSmallGap, look::shipSmallGap,
                                   look::shipSmallGap);
        auto* first = new QHBoxLayout;
        first->addWidget(classification, 1);
        first->addWidget(remove);
        column->addLayout(first);
        column->addWidget(new OrientRowColumn({quantity, price},
                                              {.gap = look::shipGap, .staysRow = true, .equalShares = true}));
        auto* third = new QHBoxLayout;
        if (!dimensions)
            third->addWidget(weight, 1);
        else
            third->addStretch(1);
        if (hazard) third->addWidget(hazard);
        third->addWidget(digital);
        column->addLayout(third);
        if (dimensions)
            column->addWidget(
                new OrientRowColumn(QList<QWidget*>{weight} + dims,
                                    {.gap = look::shipGap, .staysRow = true, .equalShares = true}));
    }
    return row;
}

QWidget* DeliveryPricePolicyView::buildTestResult() {
    const S s = S::current();
    const ShippingPriceResultEntity& result = *m_testResult;
    const bool error = result.errorCode.has_value();
    const QColor accent = AppTheme::palette().color1;
    Panel* frame = error ? box(look::shipRed, look::shipRedFill, "testResult")
                         : box(accent, QColor(accent.red(), accent.green(), accent.blue(), 20), "testResult");
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(look::shipPad, look::shipPad, look::shipPad, look::shipPad);
    if (error) {
        QLabel* message =
            wrapped(result.errorMessage.value_or(QString()), look::shipTitleFont(), look::shipRed, frame);
        message->setObjectName(QStringLiteral("testError"));
        column->addWidget(message);
    } else {
        auto* line = new QHBoxLayout;
        line->addWidget(
            wrapped(s.DPP_testerResult() + QStringLiteral(": "), look::shipTitleFont(), look::black, frame));
        QLabel* price =
            wrapped(amountText(result.deliveryPrice.value_or(0)), look::shipResultPriceFont(), accent, frame);
        price->setObjectName(QStringLiteral("testPriceResult"));
        line->addWidget(price);
        line->addStretch(1);
        column->addLayout(line);
        const QString eta = result.getLocalizedEta();
        if (!eta.isEmpty()) column->addWidget(wrapped(eta, look::shipSmallFont(), look::greyText, frame));
        if (result.courierFallbackUsed.value_or(false)) {
            auto* note = new QHBoxLayout;
            note->addWidget(iconLabel(icons::circleInfo, look::shipTraceIcon, look::shipNoteIcon, frame));
            note->addWidget(
                wrapped(s.DPP_testerFallbackNote(), look::shipSmallFont(), look::shipNoteIcon, frame), 1);
            column->addLayout(note);
        }
    }
    column->addWidget(wrapped(s.DPP_testerTrace(), look::shipTitleFont(), look::black, frame));
    for (const TraceLine& line : traceLines(result, m_countries, testCountryCode())) {
        auto* row = new QHBoxLayout;
        const IconGlyph icon = line.mark == TraceMark::done     ? doneIcon
                               : line.mark == TraceMark::failed ? failedIcon
                                                                : vanIcon;
        const QColor color = line.mark == TraceMark::done     ? look::shipGreen
                             : line.mark == TraceMark::failed ? look::shipRed
                                                              : accent;
        row->addWidget(iconLabel(icon, look::shipTraceIcon, color, frame), 0, Qt::AlignTop);
        QLabel* text = wrapped(line.text, line.total ? look::shipTraceTotalFont() : look::shipTraceFont(),
                               look::black, frame);
        text->setObjectName(QStringLiteral("traceLine"));
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return frame;
}

QWidget* DeliveryPricePolicyView::buildTester() {
    const S s = S::current();
    QList<CountryEntity> offered;
    for (const ShippingCountryEntity& country : m_countries)
        if (!country.countryCode.value_or(QString()).isEmpty()) offered.append(testCountry(country));
    m_testPlace->setCountries(offered);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::shipGap);

    column->addWidget(new Header(s.DPP_testerCart(), cartIcon, content));
    for (int k = 0; k < m_testItems.size(); ++k)
        column->addWidget(buildTestItem(k));
    QPushButton* add = textButton(icons::plus, s.DPP_testerAddItem(), AppTheme::palette().color1);
    add->setObjectName(QStringLiteral("addItem"));
    connect(add, &QPushButton::clicked, this, [this] { addTestItem(); });
    column->addWidget(add, 0, Qt::AlignHCenter);
    if (m_testRunning) {
        auto* spinner = new MiniCustomLoading(content);
        spinner->setObjectName(QStringLiteral("testSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (m_testResult) {
        column->addWidget(buildTestResult());
    }
    column->addStretch(1);
    return content;
}

} // namespace velmora::shipping

#include "moc_delivery_price_policy_view.cpp"
