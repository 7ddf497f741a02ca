#pragma once

// What the delivery price policy page decides without pixels: the amount and range texts, the facts read
// from the unsaved shipping tree (courier use, weight rules, active countries), the renumbering a save
// and the tester send, the rule summaries and the free-shipping-bar blocker, the pasted copy of a rule,
// the rule dialog's working state and its result, the readiness cards and the tester's step lines.

#include "core/checked.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/shipping_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::shipping {

// ---- Numbers

// The amount with the store's decimals, a space and the store currency (absent reads 0): "2.500 OMR".
[[nodiscard]] QString amountText(std::optional<double> value);
// The amount with the store's decimals alone, empty when absent (the money fields).
[[nodiscard]] QString moneyFieldText(std::optional<double> value);
// The shortest text that reads back to the number, whole numbers with one zero: 5 -> "5.0", 2.5 -> "2.5".
[[nodiscard]] QString boundText(double value);
[[nodiscard]] QString boundFieldText(std::optional<double> value);
// A typed number: nothing for an empty text or anything that is not a plain decimal (a comma included).
[[nodiscard]] std::optional<double> parseNumber(const QString& text);
[[nodiscard]] std::optional<qint64> parseWhole(const QString& text);
// "10.000–20.000", "less than or equal to 2.5", "greater than or equal to 10.000", or empty.
[[nodiscard]] QString rangeText(std::optional<double> min, std::optional<double> max, bool currency);

// ---- The tree

constexpr qint64 kSpecificPrice = 1;
constexpr qint64 kCompanyPrice = 2;
constexpr qint64 kCityCondition = 1;
constexpr qint64 kCartCondition = 2;
constexpr qint64 kWeightCondition = 3;
constexpr qint64 kClassificationCondition = 4;
constexpr qint64 kOwnDeliveryCompany = 1;

// The "Standard" option a country without options is given.
[[nodiscard]] ShippingOptionEntity standardOption();
// The country's first option, created first when it has none.
ShippingOptionEntity& optionOf(ShippingCountryEntity& country);
// Every country given its option (what the page does before it reads or sends the tree).
void ensureOptions(QList<ShippingCountryEntity>& countries);
[[nodiscard]] bool isActive(const ShippingCountryEntity& country);
[[nodiscard]] bool countryUsesCourier(const ShippingCountryEntity& country);
[[nodiscard]] bool anyCourierInUse(const QList<ShippingCountryEntity>& countries);
[[nodiscard]] bool anyWeightRuleInUse(const QList<ShippingCountryEntity>& countries);
[[nodiscard]] bool hasActiveCountry(const QList<ShippingCountryEntity>& countries);
// Positions written as 0-based display orders and priorities, and no local delivery for a country priced
// by a delivery company.
void renumberForSave(QList<ShippingCountryEntity>& countries);
[[nodiscard]] bool isStoreCountry(const ShippingCountryEntity& country);
[[nodiscard]] bool isLocalOn(const ShippingCountryEntity& country);
[[nodiscard]] bool isInternational(const ShippingCountryEntity& country);
[[nodiscard]] QString countryName(const ShippingCountryEntity& country); // the code without a name

// A dragged card or rule: taken from `from` and dropped into the gap `to` (0 to the count).
template <class T> void moveInList(QList<T>& list, int from, int to) {
    if (from < 0 || from >= list.size() || to < 0 || to > list.size()) return;
    if (from < to) --to;
    if (from == to) return;
    T item = list.takeAt(from);
    list.insert(to, std::move(item));
}

// A platform country added at the end of a list of `count` countries.
[[nodiscard]] ShippingCountryEntity newShippingCountry(const CountryEntity& country, int count);
// The platform countries not yet in the list, in their order.
[[nodiscard]] QList<CountryEntity> addableCountries(const QList<CountryEntity>& system,
                                                    const QList<ShippingCountryEntity>& countries);
// The store's delivery companies a price may come from: not its own delivery, and only those with an id.
[[nodiscard]] QList<MerchantDeliveryCompanyEntity>
offeredCompanies(const QList<MerchantDeliveryCompanyEntity>& companies);
[[nodiscard]] const MerchantDeliveryCompanyEntity*
companyById(const QList<MerchantDeliveryCompanyEntity>& companies, std::optional<qint64> merchantCompanyId);
[[nodiscard]] QString companyName(const MerchantDeliveryCompanyEntity& company);
// Choosing a pricing type: the fallback starts from the base price when it has none.
void choosePricingType(ShippingOptionEntity& option, qint64 type);

// ---- Rules

enum class ChipTone { city, cart, weight, classification, plain };
struct RuleChip {
    QString text;
    QString typeLabel; // empty: a plain chip
    ChipTone tone = ChipTone::plain;
    friend bool operator==(const RuleChip&, const RuleChip&) = default;
};
struct RuleSummary {
    QString price;
    bool free = false;
    QList<RuleChip> chips;
    bool progressChip = false;
    bool progressBlocked = false;
};
// The summary of the rule at `index` of the option's rules; `cities` are the country's cached cities.
[[nodiscard]] RuleSummary ruleSummary(const QList<ShippingOverrideEntity>& rules, int index,
                                      const QList<CityEntity>& cities,
                                      const QList<ClassificationEntity>& classifications);
[[nodiscard]] bool progressHasBlockerAbove(const QList<ShippingOverrideEntity>& rules, int index);
// A copy to paste: no ids of its own and no owner, so it never shares stored rows with its source.
[[nodiscard]] ShippingOverrideEntity pastedRule(const ShippingOverrideEntity& copied);
// Whether pasting into `countryCode` needs the city re-pick, and its result applied.
[[nodiscard]] bool pasteNeedsCities(const ShippingOverrideEntity& copied, const QString& fromCountry,
                                    const QString& toCountry);
void replaceCityValues(ShippingOverrideEntity& rule, const QStringList& cityCodes);

// ---- The rule dialog

struct RuleDraft {
    qint64 outcomeType = kSpecificPrice;
    std::optional<double> price;
    std::optional<qint64> companyId;
    bool cityOn = false;
    bool cartOn = false;
    bool weightOn = false;
    bool classificationOn = false;
    QStringList cityCodes;
    std::optional<double> cartMin, cartMax, weightMin, weightMax;
    int cartMode = 0;
    int weightMode = 0;
    QList<qint64> classificationIds;
    bool stackable = false;
    bool split = false;
    bool showProgress = false;

    [[nodiscard]] static RuleDraft from(const std::optional<ShippingOverrideEntity>& rule);
    [[nodiscard]] bool progressAllowed() const;
    [[nodiscard]] bool progressOn() const { return showProgress && progressAllowed(); }
};
// The mode of stored bounds: both 2, only a maximum 1, else 0.
[[nodiscard]] int rangeModeOf(std::optional<double> min, std::optional<double> max);
// A chosen mode and the bound it clears.
void chooseRangeMode(int mode, int& current, std::optional<double>& min, std::optional<double>& max);
// The new rule, or the text of the first refusal.
[[nodiscard]] Checked<ShippingOverrideEntity> buildRule(const RuleDraft& draft,
                                                        const std::optional<ShippingOverrideEntity>& edited);

// ---- Readiness

enum class CardTone { green, red, blueGrey, blue };
struct ReadinessCard {
    bool weight = true; // else the dimensions card
    CardTone tone = CardTone::green;
    QString message;
    QString tooltipTitle;
    QString tooltipText;
    bool notes = false;         // the two note boxes as the tooltip's content
    bool opensSettings = false; // "Enable dimensions" instead of "Edit Products"
    bool bold = false;
};
struct ReadinessBlock {
    bool shown = false;
    bool waiting = false;
    std::optional<ReadinessCard> weight;
    std::optional<ReadinessCard> dimensions;
};
[[nodiscard]] ReadinessBlock readinessBlock(const QList<ShippingCountryEntity>& countries,
                                            const std::optional<ProductDimensionReadinessEntity>& readiness,
                                            bool dimensionsEnabled);

// ---- The tester

[[nodiscard]] ShippingCartItemEntity newTestItem(const QList<ClassificationEntity>& classifications);
enum class TraceMark { done, failed, neutral };
struct TraceLine {
    QString text;
    TraceMark mark = TraceMark::neutral;
    bool total = false;
    friend bool operator==(const TraceLine&, const TraceLine&) = default;
};
// The step lines; skipped-rule steps are paired with the destination's rules by priority ascending.
[[nodiscard]] QList<TraceLine> traceLines(const ShippingPriceResultEntity& result,
                                          const QList<ShippingCountryEntity>& countries,
                                          const QString& countryCode);

} // namespace velmora::shipping
