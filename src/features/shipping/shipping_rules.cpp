#include "features/shipping/shipping_rules.h"

#include "core/session_facts.h"
#include "core/store_languages.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velmora::shipping {

namespace shipping_rules {

bool englishInterface() {
    return SessionFacts::currentLocale() == QStringLiteral("en");
}

qint64 typeOf(const std::optional<qint64>& type) {
    return type.value_or(kSpecificPrice);
}

const ShippingOptionEntity* firstOption(const ShippingCountryEntity& country) {
    return country.options && !country.options->isEmpty() ? &country.options->first() : nullptr;
}

bool optionUsesCourier(const ShippingOptionEntity& option) {
    if (typeOf(option.pricingTypeId) == kCompanyPrice) return true;
    for (const ShippingOverrideEntity& rule : option.overrides.value_or(QList<ShippingOverrideEntity>{}))
        if (rule.outcomeTypeId == kCompanyPrice) return true;
    return false;
}

bool optionHasWeightRule(const ShippingOptionEntity& option) {
    for (const ShippingOverrideEntity& rule : option.overrides.value_or(QList<ShippingOverrideEntity>{}))
        for (const ShippingConditionEntity& condition :
             rule.conditions.value_or(QList<ShippingConditionEntity>{}))
            if (condition.conditionTypeId == kWeightCondition) return true;
    return false;
}

// Up to three names joined, then " +" and the number of the others.
QString namesText(const QStringList& names) {
    if (names.size() <= 3) return names.join(QStringLiteral(", "));
    return names.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(" +") +
           QString::number(names.size() - 3);
}

const ShippingConditionEntity* firstOfType(const ShippingOverrideEntity& rule, qint64 type) {
    if (!rule.conditions) return nullptr;
    for (const ShippingConditionEntity& condition : *rule.conditions)
        if (condition.conditionTypeId == type) return &condition;
    return nullptr;
}

} // namespace shipping_rules

using namespace shipping_rules;

// ---- Numbers

QString amountText(std::optional<double> value) {
    // Inside an Arabic line the amount keeps its figure before its currency.
    const QString text = moneyFieldText(value.value_or(0)) + u' ' + SessionFacts::storeCurrencyCode();
    return l10n::arabicInterface() ? l10n::isolate(text, Qt::LeftToRight) : text;
}

QString moneyFieldText(std::optional<double> value) {
    if (!value) return {};
    return QString::number(*value, 'f', SessionFacts::storeCurrencyDecimals());
}

QString boundText(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (text.contains(u'e')) text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) text += QStringLiteral(".0");
    return text;
}

QString boundFieldText(std::optional<double> value) {
    return value ? boundText(*value) : QString();
}

std::optional<double> parseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    for (QChar c : trimmed)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+') return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<qint64> parseWhole(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString rangeText(std::optional<double> min, std::optional<double> max, bool currency) {
    const auto number = [currency](double value) {
        return currency ? moneyFieldText(value) : boundText(value);
    };
    const S s = S::current();
    if (!min && !max) return {};
    if (!min) return s.DPP_lessThan() + u' ' + number(*max);
    if (!max) return s.DPP_greaterThan() + u' ' + number(*min);
    return number(*min) + QChar(0x2013) + number(*max);
}

// ---- The tree

ShippingOptionEntity standardOption() {
    return ShippingOptionEntity{.nameEn = QStringLiteral("Standard"),
                                .nameAr = QStringLiteral("قياسي"),
                                .pricingTypeId = kSpecificPrice,
                                .basePrice = 0.0,
                                .displayOrder = 0,
                                .isActive = true,
                                .overrides = QList<ShippingOverrideEntity>{}};
}

ShippingOptionEntity& optionOf(ShippingCountryEntity& country) {
    if (!country.options) country.options = QList<ShippingOptionEntity>{};
    if (country.options->isEmpty()) country.options->append(standardOption());
    return country.options->first();
}

void ensureOptions(QList<ShippingCountryEntity>& countries) {
    for (ShippingCountryEntity& country : countries)
        (void)optionOf(country);
}

bool isActive(const ShippingCountryEntity& country) {
    return country.isActive.value_or(true);
}

bool countryUsesCourier(const ShippingCountryEntity& country) {
    if (!country.options) return false;
    return std::ranges::any_of(*country.options, optionUsesCourier);
}

bool anyCourierInUse(const QList<ShippingCountryEntity>& countries) {
    return std::ranges::any_of(countries, [](const ShippingCountryEntity& country) {
        const ShippingOptionEntity* option = firstOption(country);
        return isActive(country) && option && optionUsesCourier(*option);
    });
}

bool anyWeightRuleInUse(const QList<ShippingCountryEntity>& countries) {
    return std::ranges::any_of(countries, [](const ShippingCountryEntity& country) {
        const ShippingOptionEntity* option = firstOption(country);
        return isActive(country) && option && optionHasWeightRule(*option);
    });
}

bool hasActiveCountry(const QList<ShippingCountryEntity>& countries) {
    return std::ranges::any_of(countries, isActive);
}

void renumberForSave(QList<ShippingCountryEntity>& countries) {
    for (qsizetype c = 0; c < countries.size(); ++c) {
        ShippingCountryEntity& country = countries[c];
        country.displayOrder = c;
        if (countryUsesCourier(country)) country.isLocal = false;
        if (!country.options) continue;
        for (qsizetype o = 0; o < country.options->size(); ++o) {
            ShippingOptionEntity& option = (*country.options)[o];
            option.displayOrder = o;
            if (!option.overrides) continue;
            for (qsizetype r = 0; r < option.overrides->size(); ++r)
                (*option.overrides)[r].priority = r;
        }
    }
}

bool isStoreCountry(const ShippingCountryEntity& country) {
    return country.countryCode.value_or(QString()).toUpper() ==
           SessionFacts::storeCountryCode().value_or(QStringLiteral("OM")).toUpper();
}

bool isLocalOn(const ShippingCountryEntity& country) {
    return country.isLocal.value_or(false) && !countryUsesCourier(country);
}

bool isInternational(const ShippingCountryEntity& country) {
    return !isStoreCountry(country) && !isLocalOn(country);
}

QString countryName(const ShippingCountryEntity& country) {
    return country.getLocalizedCountryName().value_or(country.countryCode.value_or(QString()));
}

ShippingCountryEntity newShippingCountry(const CountryEntity& country, int count) {
    ShippingCountryEntity added{.countryCode = country.countryCode,
                                .countryNameEn = country.countryNameEn,
                                .countryNameAr = country.countryNameAr,
                                .isActive = true,
                                .displayOrder = count};
    (void)optionOf(added);
    return added;
}

QList<CountryEntity> addableCountries(const QList<CountryEntity>& system,
                                      const QList<ShippingCountryEntity>& countries) {
    QList<CountryEntity> out;
    for (const CountryEntity& country : system) {
        const bool present = std::ranges::any_of(countries, [&country](const ShippingCountryEntity& c) {
            return c.countryCode.value_or(QString()) == country.countryCode.value_or(QString());
        });
        if (!present) out.append(country);
    }
    return out;
}

QList<MerchantDeliveryCompanyEntity> offeredCompanies(const QList<MerchantDeliveryCompanyEntity>& companies) {
    QList<MerchantDeliveryCompanyEntity> out;
    for (const MerchantDeliveryCompanyEntity& company : companies) {
        if (!company.merchantDeliveryCompanyID) continue;
        const std::optional<qint64> id = company.deliveryCompany ? company.deliveryCompany->id : std::nullopt;
        if (id == kOwnDeliveryCompany) continue;
        out.append(company);
    }
    return out;
}

const MerchantDeliveryCompanyEntity* companyById(const QList<MerchantDeliveryCompanyEntity>& companies,
                                                 std::optional<qint64> merchantCompanyId) {
    if (!merchantCompanyId) return nullptr;
    for (const MerchantDeliveryCompanyEntity& company : companies)
        if (company.merchantDeliveryCompanyID == merchantCompanyId) return &company;
    return nullptr;
}

QString companyName(const MerchantDeliveryCompanyEntity& company) {
    if (!company.deliveryCompany) return {};
    return (englishInterface() ? company.deliveryCompany->companyNameEn
                               : company.deliveryCompany->companyNameAr)
        .value_or(QString());
}

void choosePricingType(ShippingOptionEntity& option, qint64 type) {
    option.pricingTypeId = type;
    if (type == kCompanyPrice && !option.fallbackPrice) option.fallbackPrice = option.basePrice;
}

// ---- Rules

namespace shipping_rules {

RuleChip cityChip(const ShippingConditionEntity& condition, const QList<CityEntity>& cities) {
    QStringList codes;
    for (const ShippingConditionValueEntity& value :
         condition.values.value_or(QList<ShippingConditionValueEntity>{}))
        if (value.cityCode) codes.append(*value.cityCode);
    QString text;
    if (!cities.isEmpty() && !codes.isEmpty()) {
        QStringList names;
        for (const QString& code : codes) {
            QString name = code;
            for (const CityEntity& city : cities)
                if (city.cityCode == code) {
                    name = (englishInterface() ? city.cityNameEn : city.cityNameAr).value_or(code);
                    break;
                }
            names.append(name);
        }
        text = namesText(names);
    } else {
        text = u'(' + QString::number(codes.size()) + u')';
    }
    return {text, S::current().DPP_conditionCity(), ChipTone::city};
}

RuleChip classificationChip(const ShippingConditionEntity& condition,
                            const QList<ClassificationEntity>& classifications) {
    QStringList names;
    for (const ShippingConditionValueEntity& value :
         condition.values.value_or(QList<ShippingConditionValueEntity>{})) {
        if (!value.classificationId) continue;
        QString name = QString::number(*value.classificationId);
        for (const ClassificationEntity& c : classifications)
            if (c.id == value.classificationId) {
                name = StoreLanguages::pick(c.classificationNameEn, c.classificationNameAr,
                                            englishInterface() ? QStringLiteral("en") : QStringLiteral("ar"));
                break;
            }
        names.append(name);
    }
    const QString text = names.isEmpty() ? QStringLiteral("(0)") : namesText(names);
    return {text, S::current().DPP_conditionClassification(), ChipTone::classification};
}

} // namespace shipping_rules

RuleSummary ruleSummary(const QList<ShippingOverrideEntity>& rules, int index,
                        const QList<CityEntity>& cities, const QList<ClassificationEntity>& classifications) {
    RuleSummary summary;
    if (index < 0 || index >= rules.size()) return summary;
    const ShippingOverrideEntity& rule = rules[index];
    const S s = S::current();
    const QList<ShippingConditionEntity> conditions =
        rule.conditions.value_or(QList<ShippingConditionEntity>{});
    for (const ShippingConditionEntity& condition : conditions) {
        switch (condition.conditionTypeId.value_or(0)) {
        case kCityCondition:
            summary.chips.append(cityChip(condition, cities));
            break;
        case kCartCondition:
            summary.chips.append({rangeText(condition.minValue, condition.maxValue, true) + u' ' +
                                      SessionFacts::storeCurrencyCode(),
                                  s.DPP_conditionCartPrice(), ChipTone::cart});
            break;
        case kWeightCondition:
            summary.chips.append(
                {rangeText(condition.minValue, condition.maxValue, false) + u' ' + s.DPP_kg(),
                 s.DPP_conditionWeight(), ChipTone::weight});
            break;
        case kClassificationCondition:
            summary.chips.append(classificationChip(condition, classifications));
            if (rule.isStackable.value_or(false))
                summary.chips.append(
                    {s.DPP_stackable(), s.DPP_conditionClassification(), ChipTone::classification});
            if (rule.isSplit.value_or(false))
                summary.chips.append(
                    {s.DPP_split(), s.DPP_conditionClassification(), ChipTone::classification});
            break;
        default:
            break;
        }
    }
    if (conditions.isEmpty())
        summary.chips.append({s.DPP_ruleSummaryAllOrders(), QString(), ChipTone::plain});
    summary.progressChip = rule.showFreeShippingProgressInCart.value_or(false);
    summary.progressBlocked = summary.progressChip && progressHasBlockerAbove(rules, index);
    summary.free = rule.outcomePrice && *rule.outcomePrice == 0;
    summary.price = summary.free ? s.DPP_freeShipping() : amountText(rule.outcomePrice);
    return summary;
}

bool progressHasBlockerAbove(const QList<ShippingOverrideEntity>& rules, int index) {
    if (index < 0 || index >= rules.size()) return false;
    const ShippingOverrideEntity& rule = rules[index];
    if (!rule.showFreeShippingProgressInCart.value_or(false)) return false;
    const ShippingConditionEntity* cart = firstOfType(rule, kCartCondition);
    if (!cart || !cart->minValue) return false;
    const double threshold = *cart->minValue;
    for (int k = 0; k < index; ++k) {
        const ShippingOverrideEntity& above = rules[k];
        if (above.showFreeShippingProgressInCart.value_or(false)) continue;
        if (above.outcomeTypeId != kCompanyPrice && !(above.outcomePrice.value_or(0) > 0)) continue;
        const ShippingConditionEntity* aboveCart = firstOfType(above, kCartCondition);
        if (!aboveCart || !aboveCart->maxValue || *aboveCart->maxValue >= threshold) return true;
    }
    return false;
}

ShippingOverrideEntity pastedRule(const ShippingOverrideEntity& copied) {
    ShippingOverrideEntity copy = copied;
    copy.id.reset();
    copy.merchantShippingOptionId.reset();
    if (copy.conditions)
        for (ShippingConditionEntity& condition : *copy.conditions) {
            condition.id.reset();
            condition.merchantShippingOverrideId.reset();
            if (condition.values)
                for (ShippingConditionValueEntity& value : *condition.values) {
                    value.id.reset();
                    value.merchantShippingConditionId.reset();
                }
        }
    return copy;
}

bool pasteNeedsCities(const ShippingOverrideEntity& copied, const QString& fromCountry,
                      const QString& toCountry) {
    return firstOfType(copied, kCityCondition) && fromCountry != toCountry;
}

void replaceCityValues(ShippingOverrideEntity& rule, const QStringList& cityCodes) {
    if (!rule.conditions) return;
    for (ShippingConditionEntity& condition : *rule.conditions) {
        if (condition.conditionTypeId != kCityCondition) continue;
        QList<ShippingConditionValueEntity> values;
        for (const QString& code : cityCodes)
            values.append(ShippingConditionValueEntity{.cityCode = code});
        condition.values = values;
        return;
    }
}

// ---- The rule dialog

int rangeModeOf(std::optional<double> min, std::optional<double> max) {
    if (min && max) return 2;
    if (max) return 1;
    return 0;
}

void chooseRangeMode(int mode, int& current, std::optional<double>& min, std::optional<double>& max) {
    current = mode;
    if (mode == 0) max.reset();
    if (mode == 1) min.reset();
}

RuleDraft RuleDraft::from(const std::optional<ShippingOverrideEntity>& rule) {
    RuleDraft draft;
    if (!rule) return draft;
    draft.outcomeType = rule->outcomeTypeId.value_or(kSpecificPrice);
    draft.price = rule->outcomePrice;
    draft.companyId = rule->outcomeMerchantDeliveryCompanyId;
    draft.stackable = rule->isStackable.value_or(false);
    draft.split = rule->isSplit.value_or(false);
    draft.showProgress = rule->showFreeShippingProgressInCart.value_or(false);
    for (const ShippingConditionEntity& condition :
         rule->conditions.value_or(QList<ShippingConditionEntity>{})) {
        const QList<ShippingConditionValueEntity> values =
            condition.values.value_or(QList<ShippingConditionValueEntity>{});
        switch (condition.conditionTypeId.value_or(0)) {
        case kCityCondition:
            draft.cityOn = true;
            draft.cityCodes.clear();
            for (const ShippingConditionValueEntity& value : values)
                if (value.cityCode) draft.cityCodes.append(*value.cityCode);
            break;
        case kCartCondition:
            draft.cartOn = true;
            draft.cartMin = condition.minValue;
            draft.cartMax = condition.maxValue;
            draft.cartMode = rangeModeOf(condition.minValue, condition.maxValue);
            break;
        case kWeightCondition:
            draft.weightOn = true;
            draft.weightMin = condition.minValue;
            draft.weightMax = condition.maxValue;
            draft.weightMode = rangeModeOf(condition.minValue, condition.maxValue);
            break;
        case kClassificationCondition:
            draft.classificationOn = true;
            draft.classificationIds.clear();
            for (const ShippingConditionValueEntity& value : values)
                if (value.classificationId) draft.classificationIds.append(*value.classificationId);
            break;
        default:
            break;
        }
    }
    return draft;
}

bool RuleDraft::progressAllowed() const {
    return cartOn && cartMode == 0 && !stackable && !split && outcomeType != kCompanyPrice;
}

Checked<ShippingOverrideEntity> buildRule(const RuleDraft& draft,
                                          const std::optional<ShippingOverrideEntity>& edited) {
    const S s = S::current();
    const std::optional<double> price = draft.progressOn() ? std::optional<double>(0.0) : draft.price;
    if (!price || *price < 0) return FieldProblem{QString(), s.DPP_priceRequired()};
    if (draft.outcomeType == kCompanyPrice && !draft.companyId)
        return FieldProblem{QString(), s.DPP_companyRequired()};
    QList<ShippingConditionEntity> conditions;
    if (draft.cityOn) {
        if (draft.cityCodes.isEmpty()) return FieldProblem{QString(), s.DPP_conditionEmpty()};
        QList<ShippingConditionValueEntity> values;
        for (const QString& code : draft.cityCodes)
            values.append(ShippingConditionValueEntity{.cityCode = code});
        conditions.append({.conditionTypeId = kCityCondition, .values = values});
    }
    if (draft.cartOn) {
        if (!draft.cartMin && !draft.cartMax) return FieldProblem{QString(), s.DPP_conditionEmpty()};
        conditions.append(
            {.conditionTypeId = kCartCondition, .minValue = draft.cartMin, .maxValue = draft.cartMax});
    }
    if (draft.weightOn) {
        if (!draft.weightMin && !draft.weightMax) return FieldProblem{QString(), s.DPP_conditionEmpty()};
        conditions.append(
            {.conditionTypeId = kWeightCondition, .minValue = draft.weightMin, .maxValue = draft.weightMax});
    }
    if (draft.classificationOn) {
        if (draft.classificationIds.isEmpty()) return FieldProblem{QString(), s.DPP_conditionEmpty()};
        QList<ShippingConditionValueEntity> values;
        for (qint64 id : draft.classificationIds)
            values.append(ShippingConditionValueEntity{.classificationId = id});
        conditions.append({.conditionTypeId = kClassificationCondition, .values = values});
    }
    ShippingOverrideEntity rule;
    if (edited) {
        rule.id = edited->id;
        rule.priority = edited->priority;
    }
    rule.outcomeTypeId = draft.outcomeType;
    rule.outcomePrice = price;
    if (draft.outcomeType == kCompanyPrice) rule.outcomeMerchantDeliveryCompanyId = draft.companyId;
    rule.isStackable = draft.classificationOn && draft.stackable;
    rule.isSplit = draft.classificationOn && draft.split;
    rule.showFreeShippingProgressInCart = draft.progressOn();
    rule.conditions = conditions;
    return rule;
}

// ---- Readiness

ReadinessBlock readinessBlock(const QList<ShippingCountryEntity>& countries,
                              const std::optional<ProductDimensionReadinessEntity>& readiness,
                              bool dimensionsEnabled) {
    ReadinessBlock block;
    const bool courier = anyCourierInUse(countries);
    const bool weightRule = anyWeightRuleInUse(countries);
    if (!courier && !weightRule) return block;
    block.shown = true;
    if (!readiness) {
        block.waiting = true;
        return block;
    }
    const S s = S::current();
    const qint64 total = readiness->totalProducts;
    const qint64 missingWeight = readiness->productsMissingWeight;
    const qint64 missingDims = readiness->productsMissingDimensions;
    ReadinessCard weight{.weight = true};
    if (missingWeight <= 0) {
        weight.tone = CardTone::green;
        weight.message = s.DPP_cardWeightAllSet({.total = total});
    } else {
        weight.tone = CardTone::red;
        weight.message = s.DPP_cardWeightMissing({.missing = missingWeight, .total = total});
        weight.tooltipTitle = s.DPP_weightTitle();
        weight.tooltipText = s.DPP_weightWarning();
        weight.bold = true;
    }
    block.weight = weight;
    if (!courier) return block;
    ReadinessCard dims{.weight = false};
    if (!dimensionsEnabled) {
        dims.tone = CardTone::blue;
        dims.message = s.DPP_gateDimensionsOff();
        dims.tooltipTitle = s.DPP_dimensionsTitle();
        dims.notes = true;
        dims.opensSettings = true;
    } else if (missingDims <= 0) {
        dims.tone = CardTone::green;
        dims.message = s.DPP_cardDimsAllSet({.total = total});
    } else if (readiness->hasDefaultBox) {
        dims.tone = CardTone::blueGrey;
        dims.message = s.DPP_cardDimsDefaultBox({.missing = missingDims, .total = total});
        dims.tooltipTitle = s.DPP_dimensionsTitle();
        dims.tooltipText = s.DPP_cardDimsDefaultBoxHint();
    } else {
        dims.tone = CardTone::red;
        dims.message = s.DPP_cardDimsMissing({.missing = missingDims, .total = total});
        dims.tooltipTitle = s.DPP_dimensionsTitle();
        dims.tooltipText = s.DPP_cardDimsMissingHint();
        dims.bold = true;
    }
    block.dimensions = dims;
    return block;
}

// ---- The tester

ShippingCartItemEntity newTestItem(const QList<ClassificationEntity>& classifications) {
    return ShippingCartItemEntity{.classificationId =
                                      classifications.isEmpty() ? std::nullopt : classifications.first().id,
                                  .quantity = 1,
                                  .linePrice = 0.0,
                                  .isDigital = false};
}

QList<TraceLine> traceLines(const ShippingPriceResultEntity& result,
                            const QList<ShippingCountryEntity>& countries, const QString& countryCode) {
    const S s = S::current();
    const QList<ShippingTraceEntryEntity> trace = result.trace.value_or(QList<ShippingTraceEntryEntity>{});
    const auto has = [&trace](const char* code) {
        return std::ranges::any_of(trace, [code](const ShippingTraceEntryEntity& step) {
            return step.stepCode == QLatin1String(code);
        });
    };
    const auto withAmount = [](const QString& label, std::optional<double> amount) {
        return label + QStringLiteral("  •  ") + amountText(amount);
    };
    const ShippingCountryEntity* country = nullptr;
    for (const ShippingCountryEntity& c : countries)
        if (c.countryCode == countryCode) {
            country = &c;
            break;
        }
    QList<TraceLine> lines;
    if (!has("DIGITAL_ONLY_FREE")) {
        const QString name = country ? country->getLocalizedCountryName().value_or(countryCode) : countryCode;
        if (has("COUNTRY_NOT_SUPPORTED"))
            lines.append({s.DPP_traceCountryNotSupported() + QStringLiteral(": ") + name, TraceMark::failed});
        else
            lines.append({s.DPP_traceCountry() + QStringLiteral(": ") + name, TraceMark::done});
    }
    // The rules in the order the backend tries them: priority ascending (none counts as 0), equal
    // priorities as listed. The list on screen keeps its own order.
    QList<ShippingOverrideEntity> rules;
    if (country && country->options && !country->options->isEmpty())
        rules = country->options->first().overrides.value_or(QList<ShippingOverrideEntity>{});
    std::ranges::stable_sort(rules, {},
                             [](const ShippingOverrideEntity& r) { return r.priority.value_or(0); });
    int cursor = 0;
    const auto skipped = [&](const QString& label) {
        QString text = label;
        if (cursor < rules.size()) {
            if (const std::optional<double> price = rules[cursor].outcomePrice)
                text += QStringLiteral(" (") + s.DPP_traceRulePrice() + QStringLiteral(": ") +
                        amountText(price) + u')';
            ++cursor;
        }
        lines.append({text, TraceMark::failed});
    };
    const bool split = has("OVERRIDE_APPLIED_SPLIT");
    for (const ShippingTraceEntryEntity& step : trace) {
        const QString code = step.stepCode.value_or(QString());
        if (code == QLatin1String("COUNTRY_NOT_SUPPORTED") || code == QLatin1String("BASE_SPECIFIC_PRICE") ||
            code == QLatin1String("BASE_COURIER_FALLBACK") || code == QLatin1String("BASE_BRANCH_PICKUP") ||
            code == QLatin1String("OVERRIDE_COURIER_FALLBACK"))
            continue;
        if (code == QLatin1String("DIGITAL_ONLY_FREE"))
            lines.append({s.DPP_traceDigitalFree(), TraceMark::done});
        else if (code == QLatin1String("NO_ACTIVE_OPTION"))
            lines.append({s.DPP_traceNoOption(), TraceMark::failed});
        else if (code == QLatin1String("ADDRESS_MISSING"))
            lines.append({s.DPP_traceAddressMissing(), TraceMark::failed});
        else if (code == QLatin1String("OVERRIDE_SKIPPED_CITY"))
            skipped(s.DPP_traceSkippedCity());
        else if (code == QLatin1String("OVERRIDE_SKIPPED_CART_PRICE"))
            skipped(s.DPP_traceSkippedPrice());
        else if (code == QLatin1String("OVERRIDE_SKIPPED_WEIGHT"))
            skipped(s.DPP_traceSkippedWeight());
        else if (code == QLatin1String("OVERRIDE_SKIPPED_NO_CLASSIFICATION_MATCH"))
            skipped(s.DPP_traceSkippedClass());
        else if (code == QLatin1String("OVERRIDE_APPLIED_SPLIT") ||
                 code == QLatin1String("OVERRIDE_APPLIED_WHOLE_ORDER")) {
            lines.append(
                {withAmount(code == QLatin1String("OVERRIDE_APPLIED_SPLIT") ? s.DPP_traceAppliedSplit()
                                                                            : s.DPP_traceAppliedWhole(),
                            step.amount),
                 TraceMark::done});
            if (cursor < rules.size()) ++cursor;
        } else if (code == QLatin1String("LEFTOVER_BASE_APPLIED"))
            lines.append({withAmount(split ? s.DPP_traceLeftoverBase() : s.DPP_traceBasePrice(), step.amount),
                          TraceMark::done});
        else if (code == QLatin1String("RESULT"))
            lines.append({withAmount(s.DPP_traceResult(), step.amount), TraceMark::neutral, true});
        else
            lines.append({code, TraceMark::neutral});
    }
    return lines;
}

} // namespace velmora::shipping
