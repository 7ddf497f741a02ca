#include "ui/user_name.h"

#include <QStringList>

namespace velmora {

QString userDisplayName(const std::optional<QString>& firstName, const std::optional<QString>& lastName) {
    QStringList parts;
    if (firstName && !firstName->isEmpty()) parts.append(*firstName);
    if (lastName && !lastName->isEmpty()) parts.append(*lastName);
    return parts.join(QLatin1Char(' '));
}

} // namespace velmora
