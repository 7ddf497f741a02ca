#include "features/shipping/aramex_price_calculator_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "features/shipping/shipping_look.h"
#include "features/shipping/shipping_rules.h"
#include "features/shipping/shipping_widgets.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/country_flag.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/section_header.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::shipping {

namespace aramex_calculator {

constexpr IconGlyph lockGlyph = solidIcon(0xF023);
constexpr IconGlyph accountGlyph = solidIcon(0xF2BB);     // address-card
constexpr IconGlyph destinationGlyph = solidIcon(0xF57D); // earth-asia

QLabel* paragraph(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

// A measure that must be a number above zero.
bool positive(const QString& text) {
    const std::optional<double> value = parseNumber(text);
    return value && *value > 0;
}

} // namespace aramex_calculator

using namespace aramex_calculator;

Checked<api::AramexPriceRequest> checkCalculator(const CalculatorEntries& entries) {
    const S s = S::current();
    if (!entries.account) return FieldProblem{QString(), s.ARAMEXCALC_pleaseSelectAramexAccount()};
    if (entries.domestic) {
        if (!entries.fromCity) return FieldProblem{QString(), s.ARAMEXCALC_pleaseSelectFromCity()};
        if (!entries.toCity) return FieldProblem{QString(), s.ARAMEXCALC_pleaseSelectToCity()};
    } else if (!entries.destination) {
        return FieldProblem{QString(), s.ARAMEXCALC_pleaseSelectDestinationCountry()};
    }
    if (entries.weight.trimmed().isEmpty())
        return FieldProblem{QString(), s.ARAMEXCALC_pleaseEnterWeightInKg()};
    if (!positive(entries.weight)) return FieldProblem{QString(), s.ARAMEXCALC_pleaseEnterValidWeight()};
    if (entries.dimensions) {
        for (const QString& measure : {entries.length, entries.width, entries.height})
            if (measure.trimmed().isEmpty())
                return FieldProblem{QString(), s.ARAMEXCALC_pleaseEnterAllDimensions()};
        for (const QString& measure : {entries.length, entries.width, entries.height})
            if (!positive(measure)) return FieldProblem{QString(), s.ARAMEXCALC_pleaseEnterValidDimensions()};
    }
    if (!entries.account->id)
        return FieldProblem{QString(),
                            s.ARAMEXCALC_pleaseSelectAramexAccount()}; // an entry that cannot be sent
    api::AramexPriceRequest request{.accountId = *entries.account->id,
                                    .kgs = *parseNumber(entries.weight),
                                    .containsDangerousGoods = entries.dangerousGoods};
    if (entries.domestic) {
        request.sourceCityCode = entries.fromCity;
        request.destinationCityCode = entries.toCity;
    } else {
        request.sourceCountryCode = entries.account->countryCode;
        request.destinationCountryCode = entries.destination;
    }
    if (entries.dimensions) {
        request.length = parseNumber(entries.length);
        request.width = parseNumber(entries.width);
        request.height = parseNumber(entries.height);
    }
    return request;
}

QString accountLabel(const AramexAvailableAccountEntity& account) {
    const QString label = account.displayLabel.value_or(QString());
    if (label == u"My Account") return S::current().ARAMEXCALC_myAccount();
    if (label == u"Platform Account") return S::current().ARAMEXCALC_platformAccount();
    return label;
}

QString calculatedPriceText(const AramexPriceCalculateEntity& price) {
    return QString::number(price.value.value_or(0), 'f', 3) + u' ' + price.currencyCode.value_or(QString());
}

AramexPriceCalculatorView::AramexPriceCalculatorView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("aramexCalculator"));
    const S s = S::current();
    auto* body = new QWidget;
    m_holder = new QVBoxLayout(body);
    m_holder->setContentsMargins(0, 0, 0, 0);
    m_submit = new SubmitButton(
        s.ARAMEXCALC_calculatePrice(), [this] { QCoro::connect(calculatePrice(), this, [] {}); }, true,
        &DashboardPalette::color1);
    m_frame = new TitleWidget(body, true, s.ARAMEXCALC_aramexPriceCalculator(),
                              {.botChild = m_submit, .loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] {
        const S now = S::current();
        m_frame->titleLabel()->setText(now.ARAMEXCALC_aramexPriceCalculator());
        m_submit->setText(now.ARAMEXCALC_calculatePrice());
        m_submit->label()->setText(now.ARAMEXCALC_calculatePrice());
        redraw();
    });
    redraw();
    QCoro::connect(loadAccounts(), this, [] {});
    QCoro::connect(loadCountries(), this, [] {});
}

QCoro::Task<> AramexPriceCalculatorView::loadAccounts() {
    QPointer<AramexPriceCalculatorView> self(this);
    const auto answer =
        co_await api::APICaller::instance().shipping().getAvailableAramexAccountsForCalculator();
    if (!self) co_return;
    m_accountsAnswered = true;
    m_accounts =
        !answer.failed() && answer.entity() ? *answer.entity() : QList<AramexAvailableAccountEntity>{};
    redraw();
}

QCoro::Task<> AramexPriceCalculatorView::loadCountries() {
    QPointer<AramexPriceCalculatorView> self(this);
    const auto answer =
        co_await api::APICaller::instance().session().getSystemCountries(CountryTier::targeting);
    if (!self) co_return;
    m_countriesAnswered = true;
    m_countries = !answer.failed() && answer.entity() ? *answer.entity() : QList<CountryEntity>{};
    redraw();
}

QCoro::Task<> AramexPriceCalculatorView::loadCities(QString countryCode) {
    QPointer<AramexPriceCalculatorView> self(this);
    const auto answer = co_await api::APICaller::instance().session().getCitiesofCountry(countryCode);
    if (!self) co_return;
    // An answer for an account that is no longer chosen is dropped.
    if (!m_entries.account || m_entries.account->countryCode != countryCode) co_return;
    m_cities = !answer.failed() && answer.entity() ? *answer.entity() : QList<CityEntity>{};
    redraw();
}

void AramexPriceCalculatorView::change(const std::function<void()>& edit) {
    edit();
    m_price.reset();
    redraw();
}

void AramexPriceCalculatorView::chooseAccount(int index) {
    if (index < 0 || index >= m_accounts.size()) return;
    change([this, index] {
        m_entries.account = m_accounts[index];
        m_entries.fromCity.reset();
        m_entries.toCity.reset();
        m_entries.destination.reset();
        m_cities.clear();
    });
    if (const std::optional<QString> code = m_entries.account->countryCode; code && !code->isEmpty())
        QCoro::connect(loadCities(*code), this, [] {});
}

void AramexPriceCalculatorView::chooseDomestic(bool domestic) {
    change([this, domestic] {
        m_entries.domestic = domestic;
        m_entries.toCity.reset();
        if (domestic) m_entries.destination.reset();
    });
}

QString AramexPriceCalculatorView::accountCountryName() const {
    if (!m_entries.account) return {};
    const QString code = m_entries.account->countryCode.value_or(QString());
    for (const CountryEntity& country : m_countries)
        if (country.countryCode == code) {
            if (country.localizedName && !country.localizedName->isEmpty()) return *country.localizedName;
            return country.getLocalizedName().value_or(code);
        }
    return code;
}

QCoro::Task<> AramexPriceCalculatorView::calculatePrice() {
    const Checked<api::AramexPriceRequest> checked = checkCalculator(m_entries);
    if (!checked) {
        toastErrorShow(checked.error());
        co_return;
    }
    QPointer<AramexPriceCalculatorView> self(this);
    const api::AramexPriceRequest request = *checked;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().shipping().calculateAramexShipmentPrice(request);
    if (!self) co_return;
    hold.release();
    m_price = !answer.failed() && answer.entity() ? std::optional(*answer.entity()) : std::nullopt;
    redraw();
    if (!answer.failed() && answer.success() == true)
        toastSuccessShow(S::current().ARAMEXCALC_priceCalculatedSuccessfully());
}

void AramexPriceCalculatorView::redraw() {
    m_frame->setLoading(!loaded());
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    const S s = S::current();
    if (m_accounts.isEmpty()) {
        auto* locked = new QWidget;
        locked->setObjectName(QStringLiteral("noAccounts"));
        auto* column = new QVBoxLayout(locked);
        column->addStretch(1);
        auto* lock = new QLabel(locked);
        lock->setPixmap(iconPixmap(lockGlyph, look::shipLockSize, look::greyText));
        column->addWidget(lock, 0, Qt::AlignHCenter);
        QLabel* text = paragraph(s.ARAMEXCALC_noAccountsAvailable(), look::shipBodyFont(), look::greyText);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch(1);
        m_content = locked;
    } else {
        auto* scroll = transparentScroll();
        QWidget* form = buildForm();
        scroll->setWidget(form);
        form->setAutoFillBackground(false);
        m_content = scroll;
    }
    m_holder->addWidget(m_content);
    m_submit->setVisible(!m_accounts.isEmpty());
}

QWidget* AramexPriceCalculatorView::buildForm() {
    const S s = S::current();
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("calculatorForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, look::shipSmallGap, look::shipPad);
    column->setSpacing(look::shipGap);
    column->addWidget(new Header(s.ARAMEXCALC_aramexAccount(), accountGlyph, form));
    QStringList labels;
    int chosen = -1;
    for (int k = 0; k < m_accounts.size(); ++k) {
        labels.append(accountLabel(m_accounts[k]));
        if (m_entries.account && m_entries.account->id == m_accounts[k].id) chosen = k;
    }
    WizardDropdown* accounts = choiceDropdown(s.ARAMEXCALC_selectAramexAccount(), labels, chosen,
                                              [this](int k) { chooseAccount(k); });
    accounts->setObjectName(QStringLiteral("account"));
    column->addWidget(accounts);
    if (!m_entries.account) {
        auto* line = new QHBoxLayout;
        auto* info = new QLabel(form);
        info->setPixmap(iconPixmap(icons::circleInfo, look::shipTraceIcon, look::shipNoteIcon));
        line->addWidget(info);
        line->addWidget(
            paragraph(s.ARAMEXCALC_selectAramexAccountToCalculate(), look::shipBodyFont(), look::greyText),
            1);
        column->addLayout(line);
    }

    auto* rest = new QWidget(form);
    rest->setObjectName(QStringLiteral("calculatorRest"));
    auto* restColumn = new QVBoxLayout(rest);
    restColumn->setContentsMargins(0, 0, 0, 0);
    restColumn->setSpacing(look::shipGap);
    if (!m_entries.account) {
        auto* dim = new QGraphicsOpacityEffect(rest);
        dim->setOpacity(look::shipDimmedOpacity);
        rest->setGraphicsEffect(dim);
        rest->setEnabled(false);
    }
    auto* toggle = new QHBoxLayout;
    toggle->setSpacing(0);
    const QColor main = AppTheme::palette().color1;
    for (bool domestic : {true, false}) {
        auto* segment =
            new QPushButton(domestic ? s.ARAMEXCALC_domestic() : s.ARAMEXCALC_international(), rest);
        segment->setObjectName(domestic ? QStringLiteral("domestic") : QStringLiteral("international"));
        const bool on = m_entries.domestic == domestic;
        segment->setCursor(Qt::PointingHandCursor);
        ButtonLook segmentLook{
            .fill = on ? main : look::white, .text = on ? look::white : look::black, .border = main};
        segmentLook.paddingX = look::shipSmallGap;
        segmentLook.paddingY = look::shipSmallGap;
        segmentLook.focusBorder = main;
        QFont weight; // the inherited font, bold on the chosen side
        weight.setWeight(on ? QFont::Bold : QFont::Normal);
        segmentLook.font = weight;
        applyButtonLook(segment, segmentLook);
        connect(segment, &QPushButton::clicked, this, [this, domestic] { chooseDomestic(domestic); });
        toggle->addWidget(segment, 1);
    }
    restColumn->addLayout(toggle);

    const QString countryName = accountCountryName();
    const QString accountCode =
        m_entries.account ? m_entries.account->countryCode.value_or(QString()) : QString();
    auto* country =
        new CustomTextField({.label = m_entries.domestic ? s.DELIVERY_country() : s.ARAMEXCALC_fromCountry(),
                             .icon = std::nullopt,
                             .readOnly = true,
                             .text = countryName});
    if (m_entries.domestic) {
        QStringList cityNames;
        QStringList codes;
        int from = -1;
        int to = -1;
        for (const CityEntity& city : m_cities) {
            const QString code = city.cityCode.value_or(QString());
            if (m_entries.fromCity == code) from = int(codes.size());
            if (m_entries.toCity == code) to = int(codes.size());
            codes.append(code);
            cityNames.append(city.getLocalizedCityName().value_or(city.cityNameEn.value_or(QString())));
        }
        const auto cityPicker = [this, &cityNames, &codes](const QString& label, int chosenCity,
                                                           bool fromSide) {
            auto* picker = new WizardDropdown(label, true);
            QList<DropdownItem> items;
            for (const QString& name : cityNames)
                items.append({.text = name});
            picker->setItems(items);
            picker->setSelectedIndex(chosenCity);
            picker->setObjectName(fromSide ? QStringLiteral("fromCity") : QStringLiteral("toCity"));
            connect(picker, &WizardDropdown::picked, this, [this, codes, fromSide](int k) {
                if (k < 0 || k >= codes.size()) return;
                change([this, code = codes[k], fromSide] {
                    (fromSide ? m_entries.fromCity : m_entries.toCity) = code;
                });
            });
            return picker;
        };
        restColumn->addWidget(country);
        restColumn->addWidget(new OrientRowColumn(
            {cityPicker(s.ARAMEXCALC_fromCity(), from, true), cityPicker(s.ARAMEXCALC_toCity(), to, false)},
            {.gap = look::shipGap, .equalShares = true}));
    } else {
        QList<DropdownItem> items;
        QStringList codes;
        int chosenCountry = -1;
        for (const CountryEntity& c : m_countries) {
            const QString code = c.countryCode.value_or(QString());
            if (code == accountCode) continue; // the account's own country is no destination
            if (m_entries.destination == code) chosenCountry = int(codes.size());
            codes.append(code);
            items.append({.text = c.localizedName.value_or(c.countryNameEn.value_or(QString()))});
        }
        auto* destination = new WizardDropdown(s.ARAMEXCALC_selectDestinationCountry(), true);
        destination->setObjectName(QStringLiteral("destination"));
        destination->setItems(items);
        destination->setSelectedIndex(chosenCountry);
        connect(destination, &WizardDropdown::picked, this, [this, codes](int k) {
            if (k >= 0 && k < codes.size()) change([this, code = codes[k]] { m_entries.destination = code; });
        });
        auto* side = new QWidget;
        auto* sideColumn = new QVBoxLayout(side);
        sideColumn->setContentsMargins(0, 0, 0, 0);
        sideColumn->addWidget(new Header(s.ARAMEXCALC_destinationCountry(), destinationGlyph, side));
        sideColumn->addWidget(destination);
        restColumn->addWidget(
            new OrientRowColumn({country, side}, {.gap = look::shipGap, .equalShares = true}));
    }

    const auto tipText = [](const QString& text) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        return label;
    };
    auto* dimensions = new CustomSwitch(
        [this](bool on) { change([this, on] { m_entries.dimensions = on; }); }, m_entries.dimensions,
        {.title = s.DPP_enableDimensions(),
         .tooltipTitle = s.DPP_dimensionsTitle(),
         .tooltipDescription = tipText(s.PRODUCTDIMS_howToDimensions())});
    dimensions->setObjectName(QStringLiteral("dimensionsSwitch"));
    auto* dangerous = new CustomSwitch(
        [this](bool on) { change([this, on] { m_entries.dangerousGoods = on; }); }, m_entries.dangerousGoods,
        {.title = s.ARAMEXCALC_dangerousGoods(),
         .tooltipTitle = s.ARAMEXCALC_dangerousGoods(),
         .tooltipDescription = tipText(s.ARAMEXCALC_dangerousGoodsHint())});
    dangerous->setObjectName(QStringLiteral("dangerousSwitch"));
    restColumn->addWidget(new OrientRowColumn({dimensions, dangerous},
                                              {.gap = look::shipGap, .staysRow = true, .equalShares = true}));

    const auto measure = [this](const QString& label, QString CalculatorEntries::*member, bool enabled,
                                const char* name) {
        auto* field = new CustomTextField(
            {.label = label,
             .icon = std::nullopt,
             .enabled = enabled,
             // Enter in a measure calculates, as the bottom button does.
             .onSubmitted = [this](const QString&) { QCoro::connect(calculatePrice(), this, [] {}); },
             .onChanged = [this, member](const QString& text) { m_entries.*member = text; },
             .forceLtr = true,
             .text = m_entries.*member});
        field->setObjectName(QLatin1String(name));
        return field;
    };
    restColumn->addWidget(new OrientRowColumn(
        {measure(s.ARAMEXCALC_weightKg(), &CalculatorEntries::weight, true, "weight"),
         measure(s.ARAMEXCALC_lengthCm(), &CalculatorEntries::length, m_entries.dimensions, "length"),
         measure(s.ARAMEXCALC_widthCm(), &CalculatorEntries::width, m_entries.dimensions, "width"),
         measure(s.ARAMEXCALC_heightCm(), &CalculatorEntries::height, m_entries.dimensions, "height")},
        {.gap = look::shipGap, .equalShares = true}));
    if (m_price) {
        auto* card = new Panel({.border = look::shipCardBorder, .radius = look::shipCardRadius}, rest);
        card->setObjectName(QStringLiteral("priceCard"));
        card->setContentsMargins(look::shipCardLine, look::shipCardLine, look::shipCardLine,
                                 look::shipCardLine);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->addWidget(
            paragraph(s.ARAMEXCALC_calculatedPrice(), look::shipTitleFont(), look::greyText));
        QLabel* value = paragraph(calculatedPriceText(*m_price), look::shipCalculatedFont(), main);
        value->setObjectName(QStringLiteral("calculatedPrice"));
        cardColumn->addWidget(value);
        restColumn->addWidget(card);
    }
    column->addWidget(rest);
    column->addStretch(1);
    return form;
}

} // namespace velmora::shipping

#include "moc_aramex_price_calculator_view.cpp"
