#include "features/storefront/tool_field_filters.h"

#include <algorithm>

namespace velmora::storefront {

QString negativeWholeNumberText(const QString& typed) {
    QString kept;
    for (const QChar ch : typed) {
        const bool digit = ch >= u'0' && ch <= u'9';
        if (!digit && ch != u'-') continue;
        // A minus only at the very start; anything after the leading run ends it.
        if (ch == u'-' && !kept.isEmpty()) break;
        kept.append(ch);
    }
    return kept;
}

QValidator::State NegativeIntFormatter::validate(QString& input, int& pos) const {
    const QString kept = negativeWholeNumberText(input);
    if (kept != input) {
        input = kept;
        pos = std::min(pos, int(kept.size()));
    }
    return Acceptable;
}

} // namespace velmora::storefront
