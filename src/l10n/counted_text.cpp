#include "l10n/counted_text.h"

#include "l10n/inline_text.h"
#include "l10n/plural_rules.h"

namespace velmora::l10n {

QString CountedText::text(qint64 count) const {
    const bool arabic = arabicInterface();
    const CountedForms& forms = arabic ? ar : en;
    const char* form = nullptr;
    switch (pluralCategory(arabic ? QStringLiteral("ar") : QStringLiteral("en"), count)) {
    case PluralCategory::Zero:
        form = forms.zero;
        break;
    case PluralCategory::One:
        form = forms.one;
        break;
    case PluralCategory::Two:
        form = forms.two;
        break;
    case PluralCategory::Few:
        form = forms.few;
        break;
    case PluralCategory::Many:
        form = forms.many;
        break;
    case PluralCategory::Other:
        break;
    }
    // Replaced, not QString::arg: a form without the count keeps its "%2" for the caller.
    return QString::fromUtf8(form ? form : forms.text).replace(QStringLiteral("%1"), QString::number(count));
}

} // namespace velmora::l10n
