#pragma once

// The demo store's messaging contacts: 214 seeded contacts with names, numbers, companies, cities and
// the conversation tags, served page by page with the search and tag filters; saving (a new contact's
// number refused unless it is 8 to 15 digits with the usual separators, any contact's email unless it
// reads as an address), the workbook import (sheet "Contacts" with the columns "Name" and "Phone", and
// optionally "Email", "Company", "City", "Country" and "Social profiles", in English or Arabic: a new
// number is added, a known one takes every text its row brings otherwise, a row without a usable number
// counted as invalid) and export (those columns and "Tags", or a status 500 while `failExport` is set),
// and starting a conversation with a template (the inbox's conversation, which then holds the sent
// template; a contact with a conversation is refused). Each merchant has
// contacts of its own, chosen by the bearer token's "MerchantID" claim (the demo merchant, and a call
// without a readable token, get the seeded ones; any other merchant starts with none). Contacts belong
// to no permission area: every member may change them.
// Every ninth seeded contact stopped promotions, keeping how and since when ("optOut": {"at", "source",
// "word"}); the channels' list of the customers who stopped reads them, and a resubscribe changes them.
// Kept in the store file: every merchant's contacts.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>

namespace velmora::testbackend {

class InboxRoutes;
class TestBackend;
struct RecordedRequest;

class ContactRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kListPath = "/api/v1/Messaging/WhatsAppContacts/GetContacts";
    static constexpr const char* kSavePath = "/api/v1/Messaging/WhatsAppContacts/SaveContact";
    static constexpr const char* kImportPath = "/api/v1/Messaging/WhatsAppContacts/ImportContacts";
    static constexpr const char* kExportPath = "/api/v1/Messaging/WhatsAppContacts/ExportContacts";
    static constexpr const char* kStartPath = "/api/v1/Messaging/WhatsApp/StartConversationWithTemplate";

    // The contacts are seeded with the inbox's conversation tags, and a conversation started with a
    // contact is the inbox's.
    ContactRoutes(TestBackend& backend, InboxRoutes& inbox);

    // The seeded contacts, their typed texts still in both languages.
    [[nodiscard]] static Json demoContacts(const Json& tags);
    [[nodiscard]] Json& contactsOf(const RecordedRequest& request);
    // The first five contacts without a conversation that the search finds, in the request's language (the
    // inbox search's contact hits).
    [[nodiscard]] Json withoutChat(const RecordedRequest& request, const QString& search);

    Json demo;
    QHash<qint64, Json> others; // every other merchant's, by merchant id
    // The conversation tags as they are now, whose names and colours the contacts' tags show; none: as
    // the contacts carry them.
    const Json* tagRecords = nullptr;
    bool failExport = false;

private:
    InboxRoutes& m_inbox;
    qint64 m_lastId = 0;
};

} // namespace velmora::testbackend
