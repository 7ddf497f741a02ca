#pragma once

// Every accessor of S, generated beside the accessors themselves: the key it must read, a call with
// sample values, and the texts of those values.

#include "l10n/s.h"

#include <QStringList>

#include <vector>

namespace velmora::test {

struct AccessorCase {
    const char* key;
    QString (*call)(const S&);
    QStringList values;
};

[[nodiscard]] const std::vector<AccessorCase>& accessorCases();

} // namespace velmora::test
