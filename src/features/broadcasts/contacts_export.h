#pragma once

// The contacts workbook: a POST that the contacts screen sends itself, outside the request layer (the
// answer is the file's bytes, without an envelope), with the stored login token. The token goes only to
// the API host, over an address the layer would reach too.

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace velmora::broadcasts {

inline constexpr auto kContactsExportPath = "/api/v1/Messaging/WhatsAppContacts/ExportContacts";
inline constexpr auto kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

struct ContactsExportAnswer {
    std::optional<int> status; // nothing when no answer arrived
    QByteArray body;
    QString error; // the client's reason when no answer arrived
};

// Sends the body to the export address on the API base address (APIManager's).
[[nodiscard]] QCoro::Task<ContactsExportAnswer> requestContactsExport(Json body, QString language);

// The text after "Export failed: " for an answer that brought no workbook; nothing when it did.
[[nodiscard]] std::optional<QString> exportFailure(const ContactsExportAnswer& answer);

} // namespace velmora::broadcasts
