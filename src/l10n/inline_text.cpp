#include "l10n/inline_text.h"

#include "l10n/s.h"

namespace velmora::l10n {

bool arabicInterface() {
    // The name is canonical ("ar", "ar_SA"): the language code ends at the first "_".
    const QString name = currentLocaleName();
    return name.startsWith(QLatin1String("ar")) && (name.size() == 2 || name.at(2) == u'_');
}

QString InlineText::text() const {
    return QString::fromUtf8(arabicInterface() ? ar : en);
}

} // namespace velmora::l10n
