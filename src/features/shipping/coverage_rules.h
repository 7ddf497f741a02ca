#pragma once

// Which cities of a country the store delivers to: every city; the cities its chosen delivery companies
// reach, with cities added or removed by hand; or a hand-picked list. The stored form is a list of
// sources ("AllCities", "Carrier" with a company id, "Custom" with a city code, each included or
// excluded); these rules read it into the page's choice, tell which cities a choice covers, and write the
// choice back as sources.

#include "core/checked.h"
#include "models/commerce/delivery_records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::shipping {

enum class CoverageMode { allCities, carrier, custom };

struct CoverageChoice {
    CoverageMode mode = CoverageMode::allCities;
    QList<qint64> carriers; // in the order they were chosen
    QStringList cities;     // the hand-picked list
    bool adjust = false;    // the carriers' cities changed by hand
    QStringList added;
    QStringList removed;
    friend bool operator==(const CoverageChoice&, const CoverageChoice&) = default;
};

// The choice the stored sources describe (no sources: every city).
[[nodiscard]] CoverageChoice adoptStoredRules(const QList<CityCoverageSourceEntity>& sources);
[[nodiscard]] bool carrierReaches(const CoverageChoice& choice, const CityCoverageCityEntity& city);
[[nodiscard]] bool isCovered(const CoverageChoice& choice, const CityCoverageCityEntity& city);
// Ticks or unticks a city; with carriers only the exceptions to what they reach are kept.
void setCovered(CoverageChoice& choice, const CityCoverageCityEntity& city, bool covered);
// How many cities customers may choose.
[[nodiscard]] int resolvedCount(const CoverageChoice& choice, const QList<CityCoverageCityEntity>& cities);
// The cities whose English name, Arabic name, governorate or code holds the search (case ignored but for
// the Arabic name, which is matched as typed).
[[nodiscard]] QList<CityCoverageCityEntity> visibleCities(const QList<CityCoverageCityEntity>& cities,
                                                          const QString& search);
// The cities the stored sources cover.
[[nodiscard]] QStringList coveredBySources(const QList<CityCoverageSourceEntity>& sources,
                                           const QList<CityCoverageCityEntity>& cities);
// The sources a save sends, or the text of the refusal.
[[nodiscard]] Checked<QList<CityCoverageSourceEntity>> sourcesToSave(const CoverageChoice& choice);

} // namespace velmora::shipping
