#pragma once

// Choosing an approved template to send and filling in its body's placeholders. The flow only chooses
// and collects; the caller sends the template's id with the values.

#include "models/messaging/template_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace velmora::inbox {

// The sheet offers its search field from this many templates on.
inline constexpr int kTemplateSearchFrom = 6;

struct PickedWhatsAppTemplate {
    WhatsappTemplateEntity template_;      // its id is never absent
    std::optional<QStringList> parameters; // the values of {{1}}..{{n}}; absent when the body has none
};

// Nothing when the person cancelled, no approved template exists or `context` closed meanwhile.
[[nodiscard]] QCoro::Task<std::optional<PickedWhatsAppTemplate>> pickWhatsAppTemplateToSend(QWidget* context);

} // namespace velmora::inbox
