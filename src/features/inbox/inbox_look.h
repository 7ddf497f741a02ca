#pragma once

// The messaging inbox's own values of the look (features/inbox/inbox_look.def) in `velmora::look`,
// beside the shared ones of ui/look.h. Only the inbox includes it.

#include "ui/button_look.h"
#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/inbox/inbox_look.def"

// A send of the inbox's dialogs (a template, an attachment, a forward): white on the green.
[[nodiscard]] ButtonLook inboxSendButton();

} // namespace velmora::look
