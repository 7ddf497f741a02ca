#pragma once

// "/settings/delivery-policies": the store's whole shipping configuration edited in memory (the countries,
// each with its delivery option and the option's price rules, and the two settings of digital-only
// carts), the readiness of the catalog's weights and dimensions, one save of the whole tree, and a
// tester that prices a made-up cart against the tree as it stands on screen.

#include "features/shipping/shipping_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class AlertDialog;
class Header;
class HowToUseTooltip;
class SubmitButton;
class TabStrip;
class TitleWidget;

namespace media {
class CountryCityChooser;
}

namespace shipping {

class DeliveryPricePolicyView : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryPricePolicyView(bool showBackButton, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QList<ShippingCountryEntity>& countries() { return m_countries; }
    [[nodiscard]] const QHash<QString, QList<CityEntity>>& citiesByCountry() const { return m_cities; }
    [[nodiscard]] const std::optional<ShippingOverrideEntity>& copiedRule() const { return m_copied; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    void selectTab(int index);
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] QAbstractButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] QWidget* pricingContent() const { return m_pricing; }
    [[nodiscard]] QWidget* testerContent() const { return m_tester; }
    [[nodiscard]] QWidget* readinessContent() const { return m_readiness; }

    // What the controls run.
    QCoro::Task<> loadAll();
    void ensureCities(const QString& countryCode);
    bool refuseIfCountriesNotLoaded();
    QCoro::Task<> save();
    AlertDialog* showAddCountryDialog();
    void addCountry(const CountryEntity& country);
    void moveCountry(int from, int to);
    void moveRule(int country, int from, int to);
    void copyRule(int country, int rule);
    QCoro::Task<> pasteRule(int country);
    QCoro::Task<> addOrEditRule(int country, std::optional<int> rule);
    void deleteRule(int country, int rule);
    QCoro::Task<std::optional<QStringList>> pickCitiesForCountry(QString countryCode);
    void openCities(int country);
    void openProducts();
    QCoro::Task<> openDimensionsSettings();

    // The tester.
    [[nodiscard]] QString testCountryCode() const;
    [[nodiscard]] std::optional<QString> testCityCode() const; // none: any city
    [[nodiscard]] QList<ShippingCartItemEntity>& testItems() { return m_testItems; }
    [[nodiscard]] const std::optional<ShippingPriceResultEntity>& testResult() const { return m_testResult; }
    [[nodiscard]] bool testRunning() const { return m_testRunning; }
    void chooseTestCountry(const QString& code);
    void addTestItem();
    void removeTestItem(int index);
    QCoro::Task<> runTest();

    // Builds the tabs again from the state (what every choice, switch and button does after its change).
    void redraw();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> loadReadiness();
    QCoro::Task<> loadCities(QString countryCode);
    // The cities the policy holds for the country, asked for when it has none yet.
    QCoro::Task<QList<CityEntity>> policyCities(QString countryCode);
    QCoro::Task<> confirmRemoveCountry(int index);
    void retranslate();
    void placeTabBar();
    QWidget* buildPricing();
    QWidget* buildCountryCard(int index);
    QWidget* buildOptionEditor(int index);
    QWidget* buildRules(int index);
    QWidget* buildDigitalRows();
    QWidget* buildReadiness();
    QWidget* buildTester();
    QWidget* buildTestItem(int index);
    QWidget* buildTestResult();
    QWidget* localDeliverySwitch(int index);
    [[nodiscard]] bool wide() const;

    bool m_showBack;
    int m_tabIndex = 0;
    bool m_loading = true;
    bool m_countriesLoadFailed = false;
    QList<ShippingCountryEntity> m_countries;
    QList<CountryEntity> m_systemCountries;
    QList<MerchantDeliveryCompanyEntity> m_companies;
    QList<ClassificationEntity> m_classifications;
    QHash<QString, QList<CityEntity>> m_cities;
    bool m_digitalLoaded = false;
    bool m_digitalAll = false;
    qint64 m_digitalPhone = 2;
    std::optional<ProductDimensionReadinessEntity> m_readinessCounts;
    std::optional<ShippingOverrideEntity> m_copied;
    QString m_copiedFrom;
    QList<ShippingCartItemEntity> m_testItems;
    std::optional<ShippingPriceResultEntity> m_testResult;
    bool m_testRunning = false;
    QHash<QString, bool> m_expanded;
    bool m_wasWide = true;

    TitleWidget* m_frame = nullptr;
    TabStrip* m_tabs = nullptr;
    QWidget* m_tabBox = nullptr;
    QBoxLayout* m_top = nullptr;
    QBoxLayout* m_bodyTop = nullptr;
    QList<QWidget*> m_cardWidgets;
    QHash<int, QList<QWidget*>> m_ruleWidgets;
    HowToUseTooltip* m_howTo = nullptr;
    QVBoxLayout* m_readinessHolder = nullptr;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_pricingScroll = nullptr;
    QScrollArea* m_testerScroll = nullptr;
    QWidget* m_pricing = nullptr;
    QWidget* m_tester = nullptr;
    // The tester's destination among the policy's countries (built once) over the rest of the tester.
    media::CountryCityChooser* m_testPlace = nullptr;
    Header* m_testDestination = nullptr; // its header
    QVBoxLayout* m_testerBodyHolder = nullptr;
    QWidget* m_testerBody = nullptr;
    QWidget* m_readiness = nullptr;
    QWidget* m_bottom = nullptr;
    SubmitButton* m_submit = nullptr;
    QAbstractButton* m_calculate = nullptr;
};

} // namespace shipping
} // namespace velmora
