#pragma once

// The fuzzy measures written the plain way, straight from the dynamic-programming tables: the fast
// path of core/fuzzy.h must give the same scores on every pair.

#include <QString>
#include <QStringView>

namespace velmora::test::plain {

[[nodiscard]] int ratio(QStringView a, QStringView b);
[[nodiscard]] int partialRatio(QStringView a, QStringView b);
[[nodiscard]] int tokenSetRatio(const QString& a, const QString& b);

} // namespace velmora::test::plain
