#pragma once

// What Aramex would charge for one parcel: from one of the store's Aramex accounts, between two cities of
// the account's country or to another country, for a weight, optional dimensions and dangerous goods.
// The price is shown and forgotten when the page closes.

#include "api/shipping_endpoints.h"
#include "core/checked.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/delivery_records.h"

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace velmora {

class SubmitButton;
class TitleWidget;

namespace shipping {

// What the form holds when "Calculate Price" is pressed.
struct CalculatorEntries {
    std::optional<AramexAvailableAccountEntity> account;
    bool domestic = true;
    std::optional<QString> fromCity;
    std::optional<QString> toCity;
    std::optional<QString> destination;
    bool dimensions = false;
    bool dangerousGoods = false;
    QString weight, length, width, height;
};
// The first refusal in the order the form checks, or the request to send.
[[nodiscard]] Checked<api::AramexPriceRequest> checkCalculator(const CalculatorEntries& entries);
// "My Account" and "Platform Account" in the interface language; other labels as they are.
[[nodiscard]] QString accountLabel(const AramexAvailableAccountEntity& account);
// The price with three decimals, a space and its currency.
[[nodiscard]] QString calculatedPriceText(const AramexPriceCalculateEntity& price);

class AramexPriceCalculatorView : public QWidget {
    Q_OBJECT
public:
    explicit AramexPriceCalculatorView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loaded() const { return m_accountsAnswered && m_countriesAnswered; }
    [[nodiscard]] CalculatorEntries& entries() { return m_entries; }
    [[nodiscard]] const std::optional<AramexPriceCalculateEntity>& price() const { return m_price; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] const QList<AramexAvailableAccountEntity>& accounts() const { return m_accounts; }
    [[nodiscard]] const QList<CityEntity>& cities() const { return m_cities; }

    void chooseAccount(int index);
    void chooseDomestic(bool domestic);
    void change(const std::function<void()>& edit); // a choice that drops the shown price
    QCoro::Task<> calculatePrice();

private:
    QCoro::Task<> loadAccounts();
    QCoro::Task<> loadCountries();
    QCoro::Task<> loadCities(QString countryCode);
    void redraw();
    QWidget* buildForm();
    [[nodiscard]] QString accountCountryName() const;

    CalculatorEntries m_entries;
    bool m_accountsAnswered = false;
    bool m_countriesAnswered = false;
    QList<AramexAvailableAccountEntity> m_accounts;
    QList<CountryEntity> m_countries;
    QList<CityEntity> m_cities;
    std::optional<AramexPriceCalculateEntity> m_price;

    TitleWidget* m_frame = nullptr;
    QVBoxLayout* m_holder = nullptr;
    QWidget* m_content = nullptr;
    SubmitButton* m_submit = nullptr;
};

} // namespace shipping
} // namespace velmora
