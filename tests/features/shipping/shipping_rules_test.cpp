// The delivery price policy page's decisions without pixels: the rule summaries and range texts, the
// free-shipping-bar blocker, moving cards and rules, the numbering a save sends, the pasted copy, the rule
// dialog's result and refusals, the readiness cards and the tester's step lines.

#include "core/session_facts.h"
#include "features/shipping/shipping_rules.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace shipping_rules_test {

using namespace velmora::shipping;

class ShippingRules : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        SessionFacts::reset();
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
        SessionFacts::setStoreCurrencyDecimals(3);
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    }
    void TearDown() override { SessionFacts::reset(); }
};

ShippingConditionEntity range(qint64 type, std::optional<double> min, std::optional<double> max) {
    return {.conditionTypeId = type, .minValue = min, .maxValue = max};
}

ShippingConditionEntity cityCondition(const QStringList& codes) {
    QList<ShippingConditionValueEntity> values;
    for (const QString& code : codes)
        values.append({.cityCode = code});
    return {.conditionTypeId = kCityCondition, .values = values};
}

ShippingOverrideEntity rule(std::optional<double> price, QList<ShippingConditionEntity> conditions = {},
                            qint64 outcome = kSpecificPrice, bool progress = false) {
    return {.outcomeTypeId = outcome,
            .outcomePrice = price,
            .showFreeShippingProgressInCart = progress,
            .conditions = conditions};
}

QStringList chipTexts(const RuleSummary& summary) {
    QStringList texts;
    for (const RuleChip& chip : summary.chips)
        texts << chip.text;
    return texts;
}

TEST_F(ShippingRules, SummariesReadThePriceAndEveryCondition) {
    QList<CityEntity> cities;
    for (const auto& [code, name] : QList<std::pair<QString, QString>>{
             {"MCT", "Muscat"}, {"SLL", "Salalah"}, {"SOH", "Sohar"}, {"NZW", "Nizwa"}, {"SUR", "Sur"}})
        cities.append({.cityCode = code, .cityNameEn = name});
    const QList<ClassificationEntity> classes{{.id = 7, .classificationNameEn = QStringLiteral("Perfume")}};
    const QStringList five{"MCT", "SLL", "SOH", "NZW", "SUR"};
    struct Case {
        const char* name;
        ShippingOverrideEntity rule;
        QList<CityEntity> cities;
        QString price;
        QStringList chips;
    };
    const QList<Case> cases{
        {"free for all orders", rule(0.0), {}, "Free shipping", {"All orders"}},
        {"a price", rule(5.0), {}, "5.000 OMR", {"All orders"}},
        {"no price is not free", rule(std::nullopt), {}, "0.000 OMR", {"All orders"}},
        {"cart range", rule(1.0, {range(kCartCondition, 10, 20)}), {}, "1.000 OMR", {"10.000–20.000 OMR"}},
        {"cart minimum",
         rule(1.0, {range(kCartCondition, 10, std::nullopt)}),
         {},
         "1.000 OMR",
         {"greater than or equal to 10.000 OMR"}},
        {"weight maximum",
         rule(1.0, {range(kWeightCondition, std::nullopt, 2.5)}),
         {},
         "1.000 OMR",
         {"less than or equal to 2.5 kg"}},
        {"whole weight",
         rule(1.0, {range(kWeightCondition, 5, std::nullopt)}),
         {},
         "1.000 OMR",
         {"greater than or equal to 5.0 kg"}},
        {"five cities", rule(1.0, {cityCondition(five)}), cities, "1.000 OMR", {"Muscat, Salalah, Sohar +2"}},
        {"cities not loaded yet", rule(1.0, {cityCondition(five)}), {}, "1.000 OMR", {"(5)"}},
        {"unknown city shows its code",
         rule(1.0, {cityCondition({"MCT", "XYZ"})}),
         cities,
         "1.000 OMR",
         {"Muscat, XYZ"}},
        {"classifications by name or number",
         rule(1.0, {{.conditionTypeId = kClassificationCondition,
                     .values = QList<ShippingConditionValueEntity>{{.classificationId = 7},
                                                                   {.classificationId = 9}}}}),
         {},
         "1.000 OMR",
         {"Perfume, 9"}},
    };
    for (const Case& c : cases) {
        const RuleSummary summary = ruleSummary({c.rule}, 0, c.cities, classes);
        EXPECT_EQ(summary.price, c.price) << c.name;
        EXPECT_EQ(chipTexts(summary), c.chips) << c.name;
    }
    ShippingOverrideEntity flagged = rule(1.0, {{.conditionTypeId = kClassificationCondition}});
    flagged.isStackable = true;
    flagged.isSplit = true;
    EXPECT_EQ(chipTexts(ruleSummary({flagged}, 0, {}, classes)),
              (QStringList{"(0)", "Multiply by quantity", "Separate price from the rest"}));
}

TEST_F(ShippingRules, AFreeShippingBarIsBlockedOnlyByAPricedRuleThatCanReachItsThreshold) {
    const ShippingOverrideEntity bar =
        rule(0.0, {range(kCartCondition, 50, std::nullopt)}, kSpecificPrice, true);
    struct Case {
        const char* name;
        ShippingOverrideEntity above;
        bool blocked;
    };
    const QList<Case> cases{
        {"priced, no cart condition", rule(2.0), true},
        {"priced up to 30", rule(2.0, {range(kCartCondition, std::nullopt, 30)}), false},
        {"priced up to 50", rule(2.0, {range(kCartCondition, std::nullopt, 50)}), true},
        {"priced from 10, open end", rule(2.0, {range(kCartCondition, 10, std::nullopt)}), true},
        {"free", rule(0.0), false},
        {"another bar", rule(2.0, {}, kSpecificPrice, true), false},
        {"courier without cart condition", rule(std::nullopt, {}, kCompanyPrice), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressHasBlockerAbove({c.above, bar}, 1), c.blocked) << c.name;
    EXPECT_FALSE(progressHasBlockerAbove({bar, rule(2.0)}, 0)); // nothing above
    EXPECT_TRUE(ruleSummary({rule(2.0), bar}, 1, {}, {}).progressBlocked);
}

TEST_F(ShippingRules, ADraggedItemLandsInTheGapItWasDroppedIn) {
    QList<int> list{1, 2, 3};
    moveInList(list, 0, 3);
    EXPECT_EQ(list, (QList<int>{2, 3, 1}));
    list = {1, 2, 3};
    moveInList(list, 2, 0);
    EXPECT_EQ(list, (QList<int>{3, 1, 2}));
    moveInList(list, 1, 2); // its own gap
    EXPECT_EQ(list, (QList<int>{3, 1, 2}));
}

TEST_F(ShippingRules, TheSaveNumbersFromZeroAndTakesLocalDeliveryFromCourierCountries) {
    ShippingCountryEntity courier{.countryCode = "SA", .isLocal = true, .displayOrder = 7};
    optionOf(courier).pricingTypeId = kCompanyPrice;
    ShippingCountryEntity courierRule{.countryCode = "AE", .isLocal = true};
    optionOf(courierRule).overrides = QList<ShippingOverrideEntity>{rule(1.0), rule(2.0, {}, kCompanyPrice)};
    ShippingCountryEntity own{.countryCode = "KW", .isLocal = true}; // no options: it gets the standard one
    QList<ShippingCountryEntity> tree{courier, courierRule, own};
    ensureOptions(tree);
    renumberForSave(tree);
    EXPECT_EQ(tree[0].displayOrder, 0);
    EXPECT_EQ(tree[2].displayOrder, 2);
    EXPECT_EQ(tree[0].isLocal, false);
    EXPECT_EQ(tree[1].isLocal, false);
    EXPECT_EQ(tree[2].isLocal, true);
    EXPECT_EQ((*tree[1].options)[0].overrides->at(0).priority, 0);
    EXPECT_EQ((*tree[1].options)[0].overrides->at(1).priority, 1);
    const ShippingOptionEntity& standard = tree[2].options->first();
    EXPECT_EQ(standard.nameEn, "Standard");
    EXPECT_EQ(standard.basePrice, 0.0);
    EXPECT_EQ(standard.displayOrder, 0);
}

TEST_F(ShippingRules, TheFactsCountActiveCountriesOnly) {
    ShippingCountryEntity weight{.countryCode = "AE", .isActive = false};
    optionOf(weight).overrides = QList<ShippingOverrideEntity>{rule(1.0, {range(kWeightCondition, 1, 2)})};
    EXPECT_FALSE(anyWeightRuleInUse({weight}));
    EXPECT_FALSE(readinessBlock({weight}, std::nullopt, false).shown);
    EXPECT_FALSE(hasActiveCountry({weight}));
    weight.isActive.reset(); // absent counts as active
    EXPECT_TRUE(anyWeightRuleInUse({weight}));
    EXPECT_TRUE(hasActiveCountry({weight}));
    EXPECT_FALSE(hasActiveCountry({}));
    const ReadinessBlock waiting = readinessBlock({weight}, std::nullopt, false);
    EXPECT_TRUE(waiting.shown && waiting.waiting);
}

TEST_F(ShippingRules, ReadinessCardsFollowTheCountsAndTheDimensionsSetting) {
    ShippingCountryEntity courier{.countryCode = "SA"};
    optionOf(courier).pricingTypeId = kCompanyPrice;
    const ReadinessBlock off = readinessBlock({courier}, ProductDimensionReadinessEntity{}, false);
    ASSERT_TRUE(off.weight && off.dimensions);
    EXPECT_EQ(off.weight->tone, CardTone::green); // none missing, even of none
    EXPECT_EQ(off.weight->message, "All 0 products have a weight set");
    EXPECT_TRUE(off.dimensions->opensSettings);
    EXPECT_EQ(off.dimensions->tone, CardTone::blue);
    const ProductDimensionReadinessEntity counts{
        .totalProducts = 24, .productsMissingWeight = 3, .productsMissingDimensions = 9};
    const ReadinessBlock on = readinessBlock({courier}, counts, true);
    EXPECT_EQ(on.weight->message, "3 of 24 products have no weight");
    EXPECT_TRUE(on.weight->bold);
    EXPECT_EQ(on.dimensions->tone, CardTone::red);
    EXPECT_EQ(on.dimensions->message, "9 of 24 products have no dimensions (0×0×0)");
    ProductDimensionReadinessEntity boxed = counts;
    boxed.hasDefaultBox = true;
    EXPECT_EQ(readinessBlock({courier}, boxed, true).dimensions->tone, CardTone::blueGrey);
}

TEST_F(ShippingRules, APastedRuleSharesNoStoredRowWithItsSource) {
    ShippingOverrideEntity source = rule(2.0, {cityCondition({"MCT"})});
    source.id = 9;
    source.merchantShippingOptionId = 4;
    source.priority = 3;
    (*source.conditions)[0].id = 21;
    (*source.conditions)[0].merchantShippingOverrideId = 9;
    (*(*source.conditions)[0].values)[0].id = 31;
    (*(*source.conditions)[0].values)[0].merchantShippingConditionId = 21;
    const ShippingOverrideEntity copy = pastedRule(source);
    EXPECT_FALSE(copy.id || copy.merchantShippingOptionId);
    const ShippingConditionEntity& condition = copy.conditions->first();
    EXPECT_FALSE(condition.id || condition.merchantShippingOverrideId);
    EXPECT_FALSE(condition.values->first().id || condition.values->first().merchantShippingConditionId);
    EXPECT_EQ(condition.values->first().cityCode, "MCT");
    EXPECT_EQ(copy.outcomePrice, 2.0);
    EXPECT_TRUE(pasteNeedsCities(copy, "OM", "SA"));
    EXPECT_FALSE(pasteNeedsCities(copy, "OM", "OM"));
    EXPECT_FALSE(pasteNeedsCities(rule(1.0), "OM", "SA"));
    ShippingOverrideEntity repicked = copy;
    replaceCityValues(repicked, {"RUH", "JED"});
    EXPECT_EQ(repicked.conditions->first().values->size(), 2);
    EXPECT_EQ(repicked.conditions->first().values->at(1).cityCode, "JED");
}

TEST_F(ShippingRules, TheRuleDialogRefusesInOrderAndBuildsAFreshRule) {
    RuleDraft draft;
    EXPECT_EQ(buildRule(draft, std::nullopt).error(), "Please enter a price");
    draft.outcomeType = kCompanyPrice;
    EXPECT_EQ(buildRule(draft, std::nullopt).error(), "Please enter a price");
    draft.price = 3.0;
    EXPECT_EQ(buildRule(draft, std::nullopt).error(), "Please select a delivery company");
    draft.companyId = 12;
    draft.cityOn = true;
    EXPECT_EQ(buildRule(draft, std::nullopt).error(), "Please complete the enabled conditions");
    draft.cityCodes = {"MCT"};
    draft.price = -1;
    EXPECT_EQ(buildRule(draft, std::nullopt).error(), "Please enter a price");
    draft.price = 3.0;

    ShippingOverrideEntity stored = rule(5.0, {cityCondition({"SLL"})});
    stored.id = 40;
    stored.priority = 2;
    (*stored.conditions)[0].id = 41;
    const auto built = *buildRule(draft, stored);
    EXPECT_EQ(built.id, 40);
    EXPECT_EQ(built.priority, 2);
    EXPECT_EQ(built.outcomeMerchantDeliveryCompanyId, 12);
    ASSERT_EQ(built.conditions->size(), 1);
    EXPECT_FALSE(built.conditions->first().id);
    EXPECT_EQ(built.conditions->first().values->first().cityCode, "MCT");
    EXPECT_FALSE(built.merchantShippingOptionId || built.requireCourierRate);

    // Back to a specific price: no company goes with it; the classification flags only with the condition.
    draft.outcomeType = kSpecificPrice;
    draft.cityOn = false;
    draft.split = true;
    const auto plain = *buildRule(draft, std::nullopt);
    EXPECT_FALSE(plain.outcomeMerchantDeliveryCompanyId);
    EXPECT_EQ(plain.isSplit, false);
    EXPECT_TRUE(plain.conditions->isEmpty());
    EXPECT_FALSE(plain.id);
}

TEST_F(ShippingRules, TheProgressBoxMakesTheRuleFreeOnlyWhileItQualifies) {
    RuleDraft draft = RuleDraft::from(rule(4.0, {range(kCartCondition, 50, std::nullopt)}));
    EXPECT_EQ(draft.cartMode, 0);
    draft.showProgress = true;
    auto built = *buildRule(draft, std::nullopt);
    EXPECT_EQ(built.outcomePrice, 0.0);
    EXPECT_EQ(built.showFreeShippingProgressInCart, true);
    draft.stackable = true; // counts while the classification condition is off
    EXPECT_FALSE(draft.progressAllowed());
    built = *buildRule(draft, std::nullopt);
    EXPECT_EQ(built.outcomePrice, 4.0);
    EXPECT_EQ(built.showFreeShippingProgressInCart, false);

    RuleDraft less = RuleDraft::from(rule(1.0, {range(kCartCondition, std::nullopt, 20)}));
    EXPECT_EQ(less.cartMode, 1);
    chooseRangeMode(0, less.cartMode, less.cartMin, less.cartMax);
    EXPECT_FALSE(less.cartMax);
    EXPECT_EQ(boundFieldText(20), "20.0");
}

TEST_F(ShippingRules, TraceLinesPairSkippedStepsWithTheRulesByPriority) {
    ShippingCountryEntity oman{.countryCode = "OM", .countryNameEn = "Oman"};
    // Listed with the later-tried rule first: the lines follow the priorities, not the list.
    ShippingOverrideEntity second = rule(2.0);
    second.priority = 5;
    ShippingOverrideEntity first = rule(1.0);
    first.priority = 1;
    optionOf(oman).overrides = QList<ShippingOverrideEntity>{second, first};
    const auto step = [](const char* code, std::optional<double> amount = std::nullopt) {
        return ShippingTraceEntryEntity{.stepCode = QString::fromLatin1(code), .amount = amount};
    };
    ShippingPriceResultEntity result{.trace = QList<ShippingTraceEntryEntity>{
                                         step("BASE_SPECIFIC_PRICE"), step("OVERRIDE_SKIPPED_WEIGHT"),
                                         step("OVERRIDE_SKIPPED_CITY"), step("OVERRIDE_SKIPPED_CART_PRICE"),
                                         step("LEFTOVER_BASE_APPLIED", 2.5), step("MYSTERY"),
                                         step("RESULT", 2.5)}};
    const QList<TraceLine> lines = traceLines(result, {oman}, "OM");
    const QList<TraceLine> expected{
        {"Destination country: Oman", TraceMark::done},
        {"Rule skipped — weight out of range (rule price: 1.000 OMR)", TraceMark::failed},
        {"Rule skipped — city doesn't match (rule price: 2.000 OMR)", TraceMark::failed},
        {"Rule skipped — cart price out of range", TraceMark::failed},
        {"Base price  •  2.500 OMR", TraceMark::done},
        {"MYSTERY", TraceMark::neutral},
        {"Total delivery price  •  2.500 OMR", TraceMark::neutral, true},
    };
    EXPECT_EQ(lines, expected);

    result.trace = {step("OVERRIDE_APPLIED_SPLIT", 1), step("LEFTOVER_BASE_APPLIED", 2)};
    EXPECT_EQ(traceLines(result, {oman}, "OM").at(2).text, "Base price for remaining items  •  2.000 OMR");
    result.trace = {step("DIGITAL_ONLY_FREE")};
    EXPECT_EQ(traceLines(result, {oman}, "OM"),
              (QList<TraceLine>{{"Digital-only cart — free delivery", TraceMark::done}}));
    result.trace = {step("COUNTRY_NOT_SUPPORTED")};
    EXPECT_EQ(traceLines(result, {}, "QA"),
              (QList<TraceLine>{{"Country not supported: QA", TraceMark::failed}}));
}

TEST_F(ShippingRules, NumbersParseOnlyAsPlainDecimals) {
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("2,5"));
    EXPECT_FALSE(parseNumber("abc"));
    EXPECT_EQ(parseWhole("3"), 3);
    EXPECT_FALSE(parseWhole(""));
    EXPECT_EQ(amountText(2.5), "2.500 OMR");
    EXPECT_EQ(moneyFieldText(std::nullopt), "");
}

} // namespace shipping_rules_test
} // namespace velmora::test
