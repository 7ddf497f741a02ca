#pragma once

// The ad creator's calls as the demo store answers them: the store's Meta ads connection with two ad
// accounts and two Facebook Pages, the check of each account (one that can pay, one with an unpaid
// balance), Meta's audience estimate from the places and ages, the recent ad pictures (those of the ads,
// the last saved first, then the product shots), upcoming occasions, picture and video uploads (each
// answered with an address), the place search over the Gulf's
// countries, regions and cities (names in both languages), the AI's reading of a picture, and its
// instructions, copy versions and carousel words for an ad, and the launched ads with a draft and an
// active ad. Saving a draft without an id gives it one; every later save with that id
// changes it; creating the ad makes it active (published) or paused. Names of the occasions follow
// the language asked for. A test may hold any of these answers (`gates`, by path) to reorder them, or delay
// them (`delays`) where only a pause matters.
// The ads page's calls too: the ads that brought chats (by period, with their funnel over the store's
// sales stages), renaming them and their assistant settings, the results sent to Meta and the reporting
// state, the launched ads' actions (publish, pause, budget, copy, delete), disconnecting the ad
// account, the Facebook Page connections, and the backend's
// hand-off pages "connect_ads.html" and "page_connect.html".
// The ads pages have no permission area of their own, so no member is refused here.
// Kept in the store file: the ads with their drafts, the ads that brought chats, the page connections, the
// reporting settings, the connection, and the uploaded pictures and videos (media files).

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace velmora::testbackend {

class AnswerGate;
class TestBackend;
struct RecordedRequest;
struct Answer;

class AdRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kBase = "/api/v1/Messaging/WhatsAppAds/";
    static constexpr const char* kConnectionPath = "/api/v1/Messaging/WhatsAppAds/GetAdsConnection";
    static constexpr const char* kLaunchedAdPath = "/api/v1/Messaging/WhatsAppAds/GetLaunchedAd";
    static constexpr const char* kLaunchedAdsPath = "/api/v1/Messaging/WhatsAppAds/GetLaunchedAds";
    static constexpr const char* kSaveDraftPath = "/api/v1/Messaging/WhatsAppAds/SaveAdDraft";
    static constexpr const char* kCreatePath = "/api/v1/Messaging/WhatsAppAds/CreateLaunchedAd";
    static constexpr const char* kAccountCheckPath = "/api/v1/Messaging/WhatsAppAds/GetAdAccountCheck";
    static constexpr const char* kEstimatePath = "/api/v1/Messaging/WhatsAppAds/EstimateAdAudience";
    static constexpr const char* kRecentImagesPath = "/api/v1/Messaging/WhatsAppAds/GetRecentAdImages";
    static constexpr const char* kOccasionsPath = "/api/v1/Messaging/WhatsAppAds/GetAdOccasions";
    static constexpr const char* kUploadImagePath = "/api/v1/Messaging/WhatsAppAds/UploadAdImage";
    static constexpr const char* kUploadVideoPath = "/api/v1/Messaging/WhatsAppAds/UploadAdVideo";
    static constexpr const char* kSearchPath = "/api/v1/Messaging/WhatsAppAds/SearchAdLocations";
    static constexpr const char* kReadPicturePath = "/api/v1/Messaging/WhatsAppAds/ReadAdPicture";
    static constexpr const char* kInstructionsPath = "/api/v1/Messaging/WhatsAppAds/WriteAdInstructions";
    static constexpr const char* kCopyPath = "/api/v1/Messaging/WhatsAppAds/WriteAdCopy";
    static constexpr const char* kCarouselPath = "/api/v1/Messaging/WhatsAppAds/WriteAdCarousel";
    static constexpr qint64 kDraftId = 7101;  // the seeded draft
    static constexpr qint64 kActiveId = 7102; // an ad already created

    static constexpr const char* kAdsPath = "/api/v1/Messaging/WhatsAppAds/GetAds";
    static constexpr const char* kUpdateAdPath = "/api/v1/Messaging/WhatsAppAds/UpdateAd";
    static constexpr const char* kRecentResultsPath = "/api/v1/Messaging/WhatsAppAds/GetRecentMetaResults";
    static constexpr const char* kReportingPath = "/api/v1/Messaging/WhatsAppAds/GetMetaReportingStatus";
    static constexpr const char* kAutomaticPath = "/api/v1/Messaging/WhatsAppAds/SetReportAutomaticEvents";
    static constexpr const char* kDisconnectPath = "/api/v1/Messaging/WhatsAppAds/DisconnectAds";
    static constexpr const char* kPublishPath = "/api/v1/Messaging/WhatsAppAds/PublishLaunchedAd";
    static constexpr const char* kPausePath = "/api/v1/Messaging/WhatsAppAds/PauseLaunchedAd";
    static constexpr const char* kCopyAdPath = "/api/v1/Messaging/WhatsAppAds/CopyLaunchedAd";
    static constexpr const char* kDeletePath = "/api/v1/Messaging/WhatsAppAds/DeleteLaunchedAd";
    static constexpr const char* kBudgetPath = "/api/v1/Messaging/WhatsAppAds/UpdateLaunchedAdBudget";
    // Saving a stage's Meta event is the inbox's stage save (InboxRoutes), which keeps the whole stage.
    static constexpr const char* kSaveStagePath = "/api/v1/Messaging/SalesStages/SaveStage";
    static constexpr const char* kConnectionsPath = "/api/v1/Messaging/PageConnect/GetConnections";
    static constexpr const char* kTogglePath = "/api/v1/Messaging/PageConnect/ToggleChannel";
    static constexpr const char* kSetDefaultPath = "/api/v1/Messaging/PageConnect/SetDefault";
    static constexpr const char* kDeleteConnectionPath = "/api/v1/Messaging/PageConnect/DeleteConnection";
    static constexpr qint64 kPausedId = 7103; // an ad created paused on the account that cannot pay
    static constexpr qint64 kReviewId = 7104; // an ad in Meta's review that tests three versions

    explicit AdRoutes(TestBackend& backend);
    // With the store's sales stages (the inbox's list), which the funnels read.
    AdRoutes(TestBackend& backend, Json& salesStages);

    Json connection;             // what GetAdsConnection answers
    Json places;                 // what the place search looks through
    bool copyRunsOut = false;    // WriteAdCopy answers an empty list from its second version on
    Json ads;                    // the launched ads, drafts included (camel-case records)
    QHash<QString, Json> checks; // the account check by ad account id
    QHash<QString, int> delays;  // by path: wait this long before answering
    // By path: hold the answers until the test releases the gate (orders a late answer by the test's step).
    QHash<QString, std::shared_ptr<AnswerGate>> gates;
    Json chatAds;         // the ads that brought chats (GetAds), names and funnels in two languages
    Json recentResults;   // the results sent to Meta, newest first
    Json reporting;       // the reporting state
    Json pageConnections; // the Facebook Page connections
    // Keeps an uploaded picture or video and gives the address it is served at; without it the answer is
    // the address of a picture drawn for it.
    std::function<QUrl(const QString& name, const QByteArray& bytes, const QByteArray& type)> storeFile;

private:
    [[nodiscard]] Answer saveDraft(const RecordedRequest& request);
    [[nodiscard]] Answer createAd(const RecordedRequest& request);
    // The ad as every call answers it: whole file addresses, a name of its own (its headline when it has
    // none), the currency of its account, and its places and sale stage named in the language asked.
    [[nodiscard]] Json answered(const Json& ad, const RecordedRequest& request) const;
    [[nodiscard]] Answer delayed(const RecordedRequest& request, Answer answer) const;
    void installPageRoutes(TestBackend& backend);
    [[nodiscard]] Answer adAction(const RecordedRequest& request);

    Json m_ownStages;
    Json* m_stages = nullptr;

    LastIds& m_ids;
    int m_uploads = 0;
};

} // namespace velmora::testbackend
