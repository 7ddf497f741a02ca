#include "features/media/country_city_chooser.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "l10n/language_change.h"

#include <QPointer>

namespace velmora::media {

namespace country_city_chooser {

bool sameCode(const std::optional<QString>& a, const std::optional<QString>& b) {
    return a && b && a->compare(*b, Qt::CaseInsensitive) == 0;
}

} // namespace country_city_chooser

using namespace country_city_chooser;

CountryCityChooser::CountryCityChooser(CountryCityLook look, QWidget* parent)
    : QObject(parent)
    , m_look(std::move(look))
    , m_countryBox(new WizardDropdown(m_look.countryLabel(), m_look.searchableCountry, parent))
    , m_cityBox(new WizardDropdown(m_look.cityLabel(), true, parent)) {
    m_countryBox->setObjectName(QStringLiteral("country"));
    m_cityBox->setObjectName(QStringLiteral("city"));
    connect(m_countryBox, &WizardDropdown::picked, this, &CountryCityChooser::pickCountry);
    connect(m_cityBox, &WizardDropdown::picked, this, &CountryCityChooser::pickCity);
    l10n::onLanguageChanged(this, [this] {
        m_countryBox->setLabel(m_look.countryLabel());
        m_cityBox->setLabel(m_look.cityLabel());
        showCountries();
        showCities();
    });
    showCountries();
    showCities();
}

void CountryCityChooser::setCountries(QList<CountryEntity> countries) {
    m_countries = std::move(countries);
    m_countriesAnswered = true;
    showCountries();
}

QCoro::Task<> CountryCityChooser::setCountry(std::optional<CountryEntity> country) {
    const bool other = !sameCode(country ? country->countryCode : std::nullopt,
                                 m_country ? m_country->countryCode : std::nullopt);
    m_country = std::move(country);
    showCountries();
    if (!other) co_return;
    m_city.reset();
    m_cities.clear();
    m_citiesAnswered = false;
    const int request = ++m_request;
    m_citiesLoading = m_country && m_country->countryCode;
    showCities();
    if (!m_citiesLoading) co_return;
    QPointer<CountryCityChooser> self(this);
    QList<CityEntity> cities = co_await citiesOf(*m_country->countryCode);
    if (!self || request != m_request) co_return;
    m_cities = std::move(cities);
    m_citiesLoading = false;
    m_citiesAnswered = true;
    showCities();
    emit citiesArrived();
}

QCoro::Task<QList<CityEntity>> CountryCityChooser::citiesOf(QString countryCode) {
    if (m_look.citiesOf) co_return co_await m_look.citiesOf(std::move(countryCode));
    const auto answer = co_await api::APICaller::instance().session().getCitiesofCountry(countryCode);
    co_return !answer.failed() && answer.entity() ? *answer.entity() : QList<CityEntity>{};
}

void CountryCityChooser::setCity(const std::optional<QString>& cityCode) {
    m_city.reset();
    for (const CityEntity& city : m_cities)
        if (sameCode(city.cityCode, cityCode)) {
            m_city = city;
            break;
        }
    showCities();
}

void CountryCityChooser::setCountryLocked(bool locked) {
    m_countryLocked = locked;
    showCountries();
}

void CountryCityChooser::pickCountry(int index) {
    if (m_countryLocked || index < 0 || index >= m_countries.size()) return;
    const CountryEntity country = m_countries.at(index);
    QCoro::connect(setCountry(country), this, [] {});
    emit countryPicked(country);
}

void CountryCityChooser::pickCity(int index) {
    const int lead = m_look.anyCityText ? 1 : 0;
    if (index < 0 || index >= m_cities.size() + lead) return;
    if (index < lead) {
        m_city.reset();
        showCities();
        emit anyCityPicked();
        return;
    }
    m_city = m_cities.at(index - lead);
    showCities();
    emit cityPicked(*m_city);
}

void CountryCityChooser::showCountries() {
    QList<DropdownItem> items;
    int chosen = -1;
    for (const CountryEntity& country : m_countries) {
        if (m_country && sameCode(country.countryCode, m_country->countryCode)) chosen = int(items.size());
        items.append(m_look.countryItem
                         ? m_look.countryItem(country)
                         : DropdownItem{bothLanguagesText(country.countryNameEn, country.countryNameAr)});
    }
    if (m_country && chosen < 0) {
        chosen = int(items.size());
        items.append(m_look.countryItem ? m_look.countryItem(*m_country)
                                        : DropdownItem{bothLanguagesText(m_country->countryNameEn,
                                                                         m_country->countryNameAr)});
    }
    m_countryBox->setItems(items);
    m_countryBox->setSelectedIndex(chosen);
    m_countryBox->setClosed(m_countriesAnswered || m_country ? WizardDropdown::Closed::choice
                                                             : WizardDropdown::Closed::loading);
    m_countryBox->setPickEnabled(!m_countryLocked);
}

void CountryCityChooser::showCities() {
    QList<DropdownItem> items;
    int chosen = -1;
    if (m_look.anyCityText && m_country) {
        items.append({m_look.anyCityText()});
        if (!m_city) chosen = 0;
    }
    for (const CityEntity& city : m_cities) {
        if (m_city && sameCode(city.cityCode, m_city->cityCode)) chosen = int(items.size());
        items.append(m_look.cityItem ? m_look.cityItem(city)
                                     : DropdownItem{bothLanguagesText(city.cityNameEn, city.cityNameAr)});
    }
    m_cityBox->setItems(items);
    m_cityBox->setSelectedIndex(chosen);
    m_cityBox->setClosed(m_citiesLoading ? WizardDropdown::Closed::loading
                         : m_country     ? WizardDropdown::Closed::choice
                                         : WizardDropdown::Closed::blank);
    m_cityBox->setPickEnabled(m_citiesAnswered);
}

} // namespace velmora::media

#include "moc_country_city_chooser.cpp"
