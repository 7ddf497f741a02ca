#pragma once

// The messaging contact editor: a new contact, or the details of an existing one (whose number stays),
// and for a contact without a conversation the template that starts one. The contacts screen opens it,
// and so does a conversation's "Edit contact".

#include "models/messaging/contact_records.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace velmora::broadcasts {

// The saved contact, or nothing when the editor was cancelled, closed from outside, or closed after a
// template was sent.
[[nodiscard]] QCoro::Task<std::optional<ContactRowEntity>>
showContactEditor(QWidget* context, std::optional<ContactRowEntity> contact);

// The dialog's width in a window that wide.
[[nodiscard]] int contactEditorWidth(int windowWidth);

} // namespace velmora::broadcasts
