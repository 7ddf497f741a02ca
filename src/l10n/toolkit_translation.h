#pragma once

// The toolkit's own texts (the file dialog, the standard buttons, context menus) in the interface
// language: its Arabic catalog is installed while the interface reads Arabic and removed for English.
// S::load calls it, so the toolkit's texts change with the interface language.

#include <QString>

namespace velmora::l10n {

// Installs the toolkit's catalog for the locale name ("ar", "ar_OM", ...) or removes it ("en"); a
// missing catalog leaves the toolkit's English texts. Returns whether a catalog is installed after.
bool loadToolkitTranslation(const QString& localeName);

} // namespace velmora::l10n
