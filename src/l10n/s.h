#pragma once

// Every user-visible text of the dashboard is read through S: one accessor per message key, named as
// the key, carrying the key's English text. A getter returns the text of its key in the current
// interface locale; a method puts its values at {1}..{5} in parameter order. Whenever no catalog of
// the current locale holds the key, the English text is returned, so a text is always there.
// The accessor list is generated from l10n/message_keys.def; a key that is a C++ keyword ("delete")
// gets a trailing underscore.
//
//     S::current().cancel();
//     S::current().RATINGS_sentLine(sent, limit, dateText, channelText);

#include "l10n/locale.h"

#include <QString>
#include <QtGlobal>

#include <concepts>

namespace velmora {

// A value for an accessor that takes any value: an integer in decimal digits (no grouping), a
// floating-point number in its shortest exact decimal form, a text as it is.
class MessageValue {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) MessageValue(T value)
        : m_text(QString::number(value)) {} // NOLINT(google-explicit-constructor)
    MessageValue(double value);             // NOLINT(google-explicit-constructor)
    MessageValue(const QString& text)
        : m_text(text) {} // NOLINT(google-explicit-constructor)
    MessageValue(const char* text)
        : m_text(QString::fromUtf8(text)) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] const QString& text() const { return m_text; }

private:
    QString m_text;
};

class S {
public:
    // Loads the interface language: registers the locale's catalog with the lookup (a locale without
    // a catalog registers nothing and reads the English texts) and makes the locale's canonical name
    // the current locale name. Both have happened when the call returns.
    static S load(const l10n::Locale& locale);
    // The instance of the latest load. S holds no state, so every instance reads the same texts;
    // before the first load the texts are the English ones.
    [[nodiscard]] static S current();

#define VELMORA_TEXT(name, key, english) [[nodiscard]] QString name() const;
#define VELMORA_TEXT_WITH(name, key, english, params, args) [[nodiscard]] QString name params const;
#include "l10n/message_keys.def"
#undef VELMORA_TEXT
#undef VELMORA_TEXT_WITH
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
