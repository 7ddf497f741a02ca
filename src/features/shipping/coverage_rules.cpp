#include "features/shipping/coverage_rules.h"

#include "l10n/s.h"

#include <algorithm>

namespace velmora::shipping {

namespace coverage_rules {

QString keyOf(const CityCoverageCityEntity& city) {
    return city.cityCode.value_or(QString());
}

bool included(const CityCoverageSourceEntity& source) {
    return source.isIncluded.value_or(true);
}

bool typed(const CityCoverageSourceEntity& source, const char* type) {
    return source.sourceType.value_or(QString()) == QLatin1String(type);
}

CityCoverageSourceEntity source(const char* type, const QString& value, bool include) {
    return CityCoverageSourceEntity{
        .sourceType = QLatin1String(type), .sourceValue = value, .isIncluded = include};
}

void addOnce(QStringList& list, const QString& value) {
    if (!list.contains(value)) list.append(value);
}

} // namespace coverage_rules

using namespace coverage_rules;

CoverageChoice adoptStoredRules(const QList<CityCoverageSourceEntity>& sources) {
    CoverageChoice choice;
    if (sources.isEmpty()) return choice;
    QList<CityCoverageSourceEntity> kept;
    for (const CityCoverageSourceEntity& s : sources)
        if (included(s)) kept.append(s);
    if (std::ranges::any_of(kept, [](const CityCoverageSourceEntity& s) { return typed(s, "AllCities"); }))
        return choice;
    for (const CityCoverageSourceEntity& s : kept) {
        if (!typed(s, "Carrier")) continue;
        bool ok = false;
        const qint64 id = s.sourceValue.value_or(QString()).toLongLong(&ok);
        if (ok && !choice.carriers.contains(id)) choice.carriers.append(id);
    }
    if (choice.carriers.isEmpty()) {
        choice.mode = CoverageMode::custom;
        for (const CityCoverageSourceEntity& s : kept)
            if (typed(s, "Custom") && !s.sourceValue.value_or(QString()).isEmpty())
                addOnce(choice.cities, *s.sourceValue);
        return choice;
    }
    choice.mode = CoverageMode::carrier;
    for (const CityCoverageSourceEntity& s : sources) {
        if (!typed(s, "Custom") || s.sourceValue.value_or(QString()).isEmpty()) continue;
        addOnce(included(s) ? choice.added : choice.removed, *s.sourceValue);
    }
    choice.adjust = !choice.added.isEmpty() || !choice.removed.isEmpty();
    return choice;
}

bool carrierReaches(const CoverageChoice& choice, const CityCoverageCityEntity& city) {
    const QList<qint64> reach = city.reachableBy.value_or(QList<qint64>{});
    return std::ranges::any_of(reach, [&choice](qint64 id) { return choice.carriers.contains(id); });
}

bool isCovered(const CoverageChoice& choice, const CityCoverageCityEntity& city) {
    const QString key = keyOf(city);
    switch (choice.mode) {
    case CoverageMode::custom:
        return choice.cities.contains(key);
    case CoverageMode::allCities:
        return true;
    case CoverageMode::carrier:
        break;
    }
    if (choice.removed.contains(key)) return false;
    return carrierReaches(choice, city) || choice.added.contains(key);
}

void setCovered(CoverageChoice& choice, const CityCoverageCityEntity& city, bool covered) {
    const QString key = keyOf(city);
    if (key.isEmpty()) return;
    if (choice.mode == CoverageMode::custom) {
        if (covered)
            addOnce(choice.cities, key);
        else
            choice.cities.removeAll(key);
        return;
    }
    choice.added.removeAll(key);
    choice.removed.removeAll(key);
    if (covered == carrierReaches(choice, city)) return;
    addOnce(covered ? choice.added : choice.removed, key);
}

int resolvedCount(const CoverageChoice& choice, const QList<CityCoverageCityEntity>& cities) {
    switch (choice.mode) {
    case CoverageMode::allCities:
        return int(cities.size());
    case CoverageMode::custom:
        return int(choice.cities.size());
    case CoverageMode::carrier:
        break;
    }
    if (choice.carriers.isEmpty()) return 0;
    return int(std::ranges::count_if(
        cities, [&choice](const CityCoverageCityEntity& c) { return isCovered(choice, c); }));
}

QList<CityCoverageCityEntity> visibleCities(const QList<CityCoverageCityEntity>& cities,
                                            const QString& search) {
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty()) return cities;
    QList<CityCoverageCityEntity> out;
    for (const CityCoverageCityEntity& city : cities)
        if (city.cityNameEn.value_or(QString()).toLower().contains(needle) ||
            city.cityNameAr.value_or(QString()).contains(needle) ||
            city.governorateEn.value_or(QString()).toLower().contains(needle) ||
            city.cityCode.value_or(QString()).toLower().contains(needle))
            out.append(city);
    return out;
}

QStringList coveredBySources(const QList<CityCoverageSourceEntity>& sources,
                             const QList<CityCoverageCityEntity>& cities) {
    const CoverageChoice choice = adoptStoredRules(sources);
    QStringList out;
    for (const CityCoverageCityEntity& city : cities)
        if (isCovered(choice, city)) out.append(keyOf(city));
    return out;
}

Checked<QList<CityCoverageSourceEntity>> sourcesToSave(const CoverageChoice& choice) {
    QList<CityCoverageSourceEntity> out;
    switch (choice.mode) {
    case CoverageMode::allCities:
        out.append(source("AllCities", QString(), true));
        return out;
    case CoverageMode::carrier:
        if (choice.carriers.isEmpty()) return FieldProblem{QString(), S::current().DC_pickCarrier()};
        for (qint64 id : choice.carriers)
            out.append(source("Carrier", QString::number(id), true));
        if (choice.adjust) {
            for (const QString& code : choice.added)
                out.append(source("Custom", code, true));
            for (const QString& code : choice.removed)
                out.append(source("Custom", code, false));
        }
        return out;
    case CoverageMode::custom:
        break;
    }
    if (choice.cities.isEmpty()) return FieldProblem{QString(), S::current().DC_pickCity()};
    for (const QString& code : choice.cities)
        out.append(source("Custom", code, true));
    return out;
}

} // namespace velmora::shipping
