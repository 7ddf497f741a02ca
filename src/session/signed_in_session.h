#pragma once

// The process-wide signed-in state and the operations that bracket a signed-in stay: the post-login
// load, the sign-out, the landing choice and the store's web address. All of it lives on the UI thread.
//
// The shell (tab catalogue, router, team rights) sits above this layer; what the session needs of it
// goes through ShellSeams, which start-up points at the shell. The defaults let the session run alone
// (tests, and before the shell is wired).

#include "models/store/company_records.h"
#include "models/store/dashboard_start_records.h"
#include "models/store/messaging_plan_records.h"
#include "models/store/subscription_records.h"
#include "models/store/team_records.h"

#include <QString>

#include <functional>
#include <optional>

namespace QCoro {
template <class T> class Task;
}

namespace velmora::session {

struct AdminDetails {
    std::optional<qint64> userID;
    std::optional<QString> email;
};

// Whether the post-login load has finished is SessionReadiness::userDataLoaded, which the route guard
// reads.
struct SignedInState {
    std::optional<CompanyEntity> currentCompany;
    std::optional<MyPermissionsEntity> currentPermissions;
    std::optional<MerchantSubscriptionEntity> currentStoreSubscription;
    std::optional<WhatsAppMyPlanEntity> currentMessagingPlan;
    std::optional<SetupStatusEntity> prefetchedSetupStatus;
    std::optional<int> prefetchedUnreadCount;
    std::optional<AdminDetails> adminDetails;
    bool websiteAddressPrefetched = false;
    bool storeUsesVat = false;
    bool storeDimensionsEnabled = false;
    bool storeDangerousGoodsEnabled = false;
    bool brandsEnabled = true;
    bool branchesEditable = true;
    bool inventoriesEditable = true;
    QString websiteURL;
    int checklistGeneration = 0;
};
[[nodiscard]] SignedInState& signedIn();
// A fresh process's state (tests).
void resetSignedInState();

struct ShellSeams {
    // The team rights the shell filters by (SessionRights).
    std::function<void(const std::optional<MyPermissionsEntity>&)> setPermissions;
    // Rebuild the tab catalogue from the loaded modules and rights and publish it.
    std::function<void()> updateTabs;
    // Publish an empty catalogue (raises the catalogue's revision), drop the other-language titles and
    // the displayed pages, forget the current route's page id.
    std::function<void()> clearTabs;
    // Load the activated modules and their route prefixes; never fails.
    std::function<QCoro::Task<void>()> ensureModulesAndRoutesReady;
    std::function<bool()> ecommerceActive;
    std::function<bool()> whatsappModuleReady;
    std::function<bool(const QString& pageId)> canOpenPage;
    // The route the guard remembered, cleared as it is taken.
    std::function<std::optional<QString>()> takePendingRoute;
    std::function<void()> clearPendingRoute;
    std::function<void(const QString& route)> openDeepLink;
    // The page id of the page about to open, which its page frame takes (RouteState).
    std::function<void(const QString& pageId)> setOpeningPageId;
    // Replace the whole stack with the route; fadeIn is the "/overview" route's argument.
    std::function<void(const QString& route, bool fadeIn)> replaceStack;
    // Open the first page of the catalogue that the member may open, selecting its group; false when
    // no page qualifies.
    std::function<bool()> openFirstPermittedPage;
    // Sign-out's steps of the lower shell: update checks, terms watcher, global search.
    std::function<void()> resetShellSession;
    // The landing on the dashboard starts the terms watcher (its poll and its first refresh).
    std::function<void()> startTermsWatching;
    // Hands an address to the operating system; false when it could not be started.
    std::function<bool(const QUrl& address)> launchExternal;
    std::function<bool(const QUrl& address)> launchDefault;
};
[[nodiscard]] ShellSeams& shellSeams();
void resetShellSeams();

// Resets the store defaults: "OMR", 3 decimals, "OM", no VAT, no dimensions or dangerous goods, no
// unread count; the three feature switches on.
void applyOptionalFeatureDefaults();
// Reads the dashboard colour; an unreadable one gives the platform's "FD7201".
void applyDashboardColour(const std::optional<QString>& dashColor);

// Fills the signed-in state from the start bundle (single calls for what it lacks) or signs out.
[[nodiscard]] QCoro::Task<void> loadUserData();
// The post-login load under the loading overlay, which leaves the window usable and is gone when the
// load ends, however it ends.
[[nodiscard]] QCoro::Task<void> updateApp();
// The store's subscription runs past now.
[[nodiscard]] bool isSubscriptionValid();
// Puts the server's unread count on the notifications badge; a failed call changes nothing.
[[nodiscard]] QCoro::Task<void> updateNotifications();
// Loads the store checklist and the attention marks it raises; callers while a load is in flight wait
// for that same load. An answer that arrives after a sign-out is dropped.
[[nodiscard]] QCoro::Task<void> updateStoreChecklist();

[[nodiscard]] QCoro::Task<void> clearMerchantSession();
[[nodiscard]] QCoro::Task<void> exitToLoginScreen();
[[nodiscard]] QCoro::Task<void> goToLandingPage(bool fadeIn = false);
[[nodiscard]] QCoro::Task<void> goToStoreOverview(bool fadeIn);

// Points the request layer's sign-out and the support switch at this session.
void installSignedInSession();

// The store's address on the platform: "https://" + sub-domain + "." + store host + "/" when the
// sub-domain is active, else its own domain.
[[nodiscard]] QString storeHost();
void setStoreHost(const QString& host);
void applyWebsiteURL(const std::optional<CompanyEntity>& company);
[[nodiscard]] QCoro::Task<void> updateWebsiteURL();
// Opens the store's address; during a support session it carries the storefront preview token, and a
// failure then shows the message alone.
[[nodiscard]] QCoro::Task<void> openStoreWebsite();
// The address with the preview token added to its query as "adminPreview", percent-encoded.
[[nodiscard]] QString withPreviewToken(const QString& address, const QString& token);
[[nodiscard]] QCoro::Task<bool> openStoreEditor();
// Only http and https addresses are handed on; anything else fails with the message.
[[nodiscard]] QCoro::Task<bool> openInBrowser(QString address, bool showUrl = true);

} // namespace velmora::session
