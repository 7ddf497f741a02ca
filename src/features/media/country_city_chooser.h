#pragma once

// One country and city pair: two drop-downs the screen lays out where it wants. A country chosen asks for
// its cities (the server's, or the screen's own source); the city box turns its ring until they are here,
// and an answer for a country no longer chosen is dropped. A failed answer leaves the list empty. The
// captions and rows are read again when the language changes.

#include "models/commerce/customer_records.h"
#include "ui/wizard_dropdown.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace velmora::media {

struct CountryCityLook {
    std::function<QString()> countryLabel;
    std::function<QString()> cityLabel;
    bool searchableCountry = true;
    // A country's row; empty: its names in both languages. A city's likewise.
    std::function<DropdownItem(const CountryEntity&)> countryItem;
    std::function<DropdownItem(const CityEntity&)> cityItem;
    // Where a country's cities come from; empty: the server's list of the country.
    std::function<QCoro::Task<QList<CityEntity>>(QString countryCode)> citiesOf;
    // The text of a first city entry that stands for no city in particular (none: no such entry); it is
    // the choice while city() is none and a country is chosen.
    std::function<QString()> anyCityText;
};

class CountryCityChooser : public QObject {
    Q_OBJECT
public:
    // The two boxes are children of `parent`.
    CountryCityChooser(CountryCityLook look, QWidget* parent);

    [[nodiscard]] WizardDropdown* countryBox() const { return m_countryBox; }
    [[nodiscard]] WizardDropdown* cityBox() const { return m_cityBox; }

    // The countries offered; until they come (and while no country is chosen) the country box turns its
    // ring.
    void setCountries(QList<CountryEntity> countries);
    [[nodiscard]] const QList<CountryEntity>& countries() const { return m_countries; }
    [[nodiscard]] bool countriesAnswered() const { return m_countriesAnswered; }
    // Chooses a country, shown even when the list does not hold it. Another country than the chosen one
    // drops the city and asks for its cities: the task ends once they are here (or the answer was dropped
    // for a later choice).
    QCoro::Task<> setCountry(std::optional<CountryEntity> country);
    // Chooses the city of this code among the country's cities; none or an unknown code: no city (the
    // "any city" entry where there is one).
    void setCity(const std::optional<QString>& cityCode);
    // A country that cannot be changed: its box shows it grey and does not open.
    void setCountryLocked(bool locked);

    [[nodiscard]] const std::optional<CountryEntity>& country() const { return m_country; }
    [[nodiscard]] const std::optional<CityEntity>& city() const { return m_city; }
    [[nodiscard]] const QList<CityEntity>& cities() const { return m_cities; }
    [[nodiscard]] bool citiesLoading() const { return m_citiesLoading; }
    // The chosen country's cities were answered (or the call failed).
    [[nodiscard]] bool citiesAnswered() const { return m_citiesAnswered; }

signals:
    // A choice in a box (not one made through setCountry or setCity).
    void countryPicked(const CountryEntity& country);
    void cityPicked(const CityEntity& city);
    // The "any city" entry was picked.
    void anyCityPicked();
    // The chosen country's cities are here (none when the call failed).
    void citiesArrived();

private:
    void pickCountry(int index);
    void pickCity(int index);
    void showCountries();
    void showCities();
    [[nodiscard]] QCoro::Task<QList<CityEntity>> citiesOf(QString countryCode);

    CountryCityLook m_look;
    WizardDropdown* m_countryBox;
    WizardDropdown* m_cityBox;
    QList<CountryEntity> m_countries;
    bool m_countriesAnswered = false;
    bool m_countryLocked = false;
    std::optional<CountryEntity> m_country;
    std::optional<CityEntity> m_city;
    QList<CityEntity> m_cities;
    bool m_citiesLoading = false;
    bool m_citiesAnswered = false;
    int m_request = 0; // the latest city call's number: an older one's answer is dropped
};

} // namespace velmora::media
