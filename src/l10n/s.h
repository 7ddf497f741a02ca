#pragma once

// Every user-visible text of the dashboard is read through S: one accessor per key of the English
// catalog (resources/l10n/en.json), named as the key and generated from it at build time (a key that
// is a C++ word gets a trailing underscore: delete_()). An accessor returns the text of its key in the
// current interface language; whenever no catalog of that language holds the key, the English text.
// A text that takes values takes them named, in the order of its markers (src/l10n/value_names.txt);
// a counted text comes out in the form its count needs:
//
//     S::current().cancel();
//     S::current().RATINGS_sentLine({.sent = sent, .limit = limit, .date = dateText, .channel =
//     channelText});
//
// A text read here keeps its language; a screen re-reads its texts when the language changes
// (l10n/language_change.h).

#include "l10n/locale.h"
#include "l10n/texts.h"

#include <QList>
#include <QString>

namespace velmora {

using l10n::MessageValue;

class S : public l10n::Texts {
public:
    // Loads the interface language: registers the locale's catalog with the lookup (a locale without
    // a catalog registers nothing and reads the English texts) and makes the locale's canonical name
    // the current locale name. Both have happened when the call returns; when the name changed, the
    // language-change signal has fired too.
    static S load(const l10n::Locale& locale);
    // The instance of the latest load. S holds no state, so every instance reads the same texts;
    // before the first load the texts are the English ones.
    [[nodiscard]] static S current();
};

// Decides which interface locales the root application offers: "en" and "ar", language codes only.
class AppLocalizationDelegate {
public:
    [[nodiscard]] static QList<l10n::Locale> supportedLocales();
    // True when the locale's language code is "en" or "ar"; script and country play no part.
    [[nodiscard]] bool isSupported(const l10n::Locale& locale) const;
    S load(const l10n::Locale& locale) const { return S::load(locale); }
    // A new delegate never causes a reload.
    [[nodiscard]] bool shouldReload(const AppLocalizationDelegate&) const { return false; }
};

namespace l10n {
// The current interface locale name: "ar" or "en" once a language is loaded (the request layer sends
// it as "Accept-Language"; language tests compare it exactly with "ar" or "en").
[[nodiscard]] QString currentLocaleName();

} // namespace l10n

} // namespace velmora
