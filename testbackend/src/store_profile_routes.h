#pragma once

// The store profile and the core account of each merchant (chosen by the login token's "MerchantID"), as
// the store settings and account settings pages read and write them: the store profile's GET (through
// the session's routes, which also put it into the start bundle) and its multipart save, the core
// profile's GET and the account's multipart save, which answers the saved record. The demo merchant's
// store has its contacts, registration, both descriptions, a logo, country and currency, the options and
// a default box; a new merchant's starts from the session's unfinished store. Every field of a save is
// written into the record under its read key, and the dashboard colour into both records (the post-login
// load reads it from the core profile); the two pictures are kept as files (MediaRoutes) under
// "photoURL" and "faviconURL". A member whose role only views the area may read, and both
// saves are refused with error code 1403.
// Kept in the store file: the store profiles (with the stock's stores), the demo merchant's core account
// (another merchant's is its session bundle) and the uploaded pictures.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class MediaRoutes;
class SessionRoutes;
class TestBackend;
struct RecordedRequest;
struct Answer;

class StoreProfileRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kUpdateCompanyPath = "/api/Merchant/UpdateMerchantCompany";
    static constexpr const char* kUpdateAccountPath = "/api/Core/Merchant/UpdateMerchantAccount";
    static constexpr const char* kArea = "core.company";

    StoreProfileRoutes(TestBackend& backend, SessionRoutes& session, MediaRoutes* media = nullptr);

    // The demo merchant's store and core account as a new database has them.
    [[nodiscard]] static Json demoStoreProfile();
    [[nodiscard]] static Json demoAccount();

    // Where a merchant's store profile is kept (the demo store keeps it with the merchant's stock);
    // nullptr: `stores` for the demo merchant, the session's store part for any other.
    std::function<Json*(qint64 merchant)> storeOf;
    QHash<qint64, Json> stores;
    // The demo merchant's core account; any other merchant's is the session's profile part.
    QHash<qint64, Json> accounts;
    // The uploaded pictures, by file name: base64 text and content type, so that a kept store finds its
    // pictures again after a restart.
    Json uploads = Json::object();

    // The pictures kept in `uploads` handed to the file routes again (after a restore).
    void republishUploads();
    // The store profile of the request's merchant (the domain routes write its addresses).
    Json& storeFor(const RecordedRequest& request);

private:
    Json& accountFor(const RecordedRequest& request);
    // The record as the dashboard reads it: picture addresses on this server, the currency's name in the
    // language asked for.
    [[nodiscard]] Json shown(Json record, const RecordedRequest& request) const;
    // Keeps the picture and answers its address ("/files/…").
    QString keepPicture(const QString& name, const QByteArray& bytes, const QByteArray& type);
    Answer updateCompany(const RecordedRequest& request);
    Answer updateAccount(const RecordedRequest& request);

    SessionRoutes& m_session;
    MediaRoutes* m_media;
};

} // namespace velmora::testbackend
