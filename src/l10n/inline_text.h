#pragma once

// A text written beside the screen that shows it, in both interface languages, for the screens whose
// texts are not in the catalogs. It is read where the catalog texts are read (a screen's retranslate), so
// it follows a change of language like them:
//
//     m_title->setText(l10n::InlineText{.en = "Conversation tags", .ar = "وسوم المحادثات"}.text());
//
// A table of such texts is a table of InlineText; catalog keys stay with S.

#include <QString>

namespace velmora::l10n {

struct InlineText {
    const char* en = "";
    const char* ar = "";

    // The Arabic text when the interface language is Arabic, the English one otherwise.
    [[nodiscard]] QString text() const;
};

// Whether the interface reads Arabic: the catalog's current locale is Arabic ("ar", "ar_SA", ...).
[[nodiscard]] bool arabicInterface();

} // namespace velmora::l10n
