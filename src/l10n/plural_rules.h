#pragma once

// The plural categories of the common locale data, for whole numbers. A counted text holds a form for
// each category of its language that does not read as its general text.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::l10n {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// Arabic ("ar", with or without a region): zero 0, one 1, two 2, few when n mod 100 is 3..10, many
// when n mod 100 is 11..99, other for the rest (100, 101, 102, 1000...). English and every other
// language: one 1, other for the rest. The sign plays no part.
[[nodiscard]] PluralCategory pluralCategory(const QString& localeName, qint64 n);

// "zero", "one", "two", "few", "many", "other" as the catalogs write them.
[[nodiscard]] std::optional<PluralCategory> pluralCategoryNamed(const QString& name);

} // namespace velmora::l10n
