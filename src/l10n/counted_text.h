#pragma once

// A text written beside the screen that shows it, as l10n::InlineText, whose words depend on a number:
// its general text and a form for each plural category that reads differently (l10n/plural_rules.h;
// Arabic: zero, one, two, few 3–10, many 11–99; English: one). "%1" stands for the count, in Western
// digits; a form may leave it out ("محادثتان"). Further values are "%2", "%3", put in by the caller:
//
//     constexpr l10n::CountedText stageChats{
//         .en = {.text = "%1 chats are in this stage.", .one = "%1 chat is in this stage."},
//         .ar = {.text = "في هذه المرحلة %1 محادثة.", .one = "في هذه المرحلة محادثة واحدة.",
//                .two = "في هذه المرحلة محادثتان.", .few = "في هذه المرحلة %1 محادثات."}};
//     label->setText(stageChats.text(count));
//
// A screen whose texts are in the catalogs uses the catalog's counted texts instead (docs/texts.md).

#include <QString>
#include <QtGlobal>

namespace velmora::l10n {

struct CountedForms {
    const char* text = ""; // also the form of every category left empty
    const char* zero = nullptr;
    const char* one = nullptr;
    const char* two = nullptr;
    const char* few = nullptr;
    const char* many = nullptr;
};

struct CountedText {
    CountedForms en;
    CountedForms ar;

    // The form `count` needs in the interface language, with the count put in for "%1".
    [[nodiscard]] QString text(qint64 count) const;
};

} // namespace velmora::l10n
