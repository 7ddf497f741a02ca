#include "session/signed_in_session.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/session_endpoints.h"
#include "api/subscription_endpoints.h"
#include "core/clock.h"
#include "core/color.h"
#include "core/date_time.h"
#include "core/session_facts.h"
#include "net/layer_hooks.h"
#include "net/session_state.h"
#include "net/user_feedback.h"
#include "session/app_configuration.h"
#include "session/dashboard_slots.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "ui/app_theme.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QDesktopServices>
#include <QLoggingCategory>

#include <cmath>
#include <coroutine>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcSession, "velmora.session")

namespace velmora::session {

namespace {

constexpr auto kPlatformColour = "FD7201";

ShellSeams defaultSeams() {
    ShellSeams seams;
    seams.setPermissions = [](const std::optional<MyPermissionsEntity>&) {};
    seams.updateTabs = [] {};
    seams.clearTabs = [] {};
    seams.ensureModulesAndRoutesReady = []() -> QCoro::Task<void> { co_return; };
    seams.ecommerceActive = [] { return AppConfiguration::hasEcommerce(); };
    seams.whatsappModuleReady = [] { return AppConfiguration::hasWhatsapp(); };
    seams.canOpenPage = [](const QString&) { return true; };
    seams.takePendingRoute = [] { return std::optional<QString>(); };
    seams.clearPendingRoute = [] {};
    seams.setOpeningPageId = [](const QString&) {};
    seams.openDeepLink = [](const QString& route) { net::Navigator::current().replaceAll(route); };
    seams.replaceStack = [](const QString& route, bool) { net::Navigator::current().replaceAll(route); };
    seams.openFirstPermittedPage = [] { return false; };
    seams.resetShellSession = [] {};
    seams.startTermsWatching = [] {};
    seams.launchExternal = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    seams.launchDefault = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    return seams;
}

// A bundle part counts only with ok true, a value that is not null and that converts.
template <class T> std::optional<T> startPart(const std::optional<DashboardStartPartEntity>& part) {
    if (!part || part->ok != true || !part->value || part->value->is_null()) return std::nullopt;
    try {
        return T::fromJson(*part->value);
    } catch (const std::exception& error) {
        qCDebug(lcSession) << "start bundle part not usable:" << error.what();
        return std::nullopt;
    }
}

std::optional<int> startUnreadCount(const std::optional<DashboardStartPartEntity>& part) {
    if (!part || part->ok != true || !part->value || !part->value->is_number()) return std::nullopt;
    return int(std::trunc(part->value->get<double>()));
}

// The one checklist load in flight, kept by the coroutine that runs it from its start to its end, however
// it ends; later callers wait for that end instead of asking again. Their wake-up is queued on the
// application: one queued on an object of the load's own would be lost when that object went first (a
// deferred deletion run on its own drops it).
struct ChecklistLoad;
ChecklistLoad* g_checklistLoad = nullptr;

struct ChecklistLoad {
    std::vector<std::coroutine_handle<>> waiting;

    ChecklistLoad() { g_checklistLoad = this; }
    ~ChecklistLoad() {
        if (g_checklistLoad == this) g_checklistLoad = nullptr;
        for (std::coroutine_handle<> waiter : std::exchange(waiting, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
    ChecklistLoad(const ChecklistLoad&) = delete;
    ChecklistLoad& operator=(const ChecklistLoad&) = delete;
};

struct ChecklistLoadEnd {
    ChecklistLoad* load;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const { load->waiting.push_back(waiter); }
    void await_resume() const noexcept {}
};

QCoro::Task<void> loadStoreChecklist() {
    DashboardSlots& frame = dashboardSlots();
    const ShellSeams& seams = shellSeams();
    // The overview page stands for the "ecommerce.overview" right.
    if (!seams.ecommerceActive() || !seams.canOpenPage(QStringLiteral("store_overview"))) {
        const StoreChecklistEntity empty;
        frame.setStoreChecklist(&empty);
        frame.setPagesNeedingAttention({});
        co_return;
    }
    const int generation = signedIn().checklistGeneration;
    const auto response = co_await api::APICaller::instance().session().getStoreChecklist();
    if (generation != signedIn().checklistGeneration) co_return; // signed out meanwhile
    if (response.success() != true || !response.entity()) co_return;
    const StoreChecklistEntity& checklist = *response.entity();
    frame.setStoreChecklist(&checklist);
    bool attention = false;
    for (const StoreChecklistItemEntity& item : checklist.items.value_or(QList<StoreChecklistItemEntity>())) {
        if (item.done == true) continue;
        // Past the first set-up only an ended subscription or a wallet below zero asks for attention.
        if (checklist.setup == true) {
            const QString key = item.key.value_or(QString());
            if (key != QLatin1String("subscription_ended") && key != QLatin1String("wallet_below_zero"))
                continue;
        }
        attention = true;
        break;
    }
    frame.setPagesNeedingAttention(attention ? QSet<QString>{QStringLiteral("store_overview")}
                                             : QSet<QString>());
}

bool accessRemoved() {
    return net::SessionState::instance().storeAccessRemoved();
}

template <class T> std::optional<T> returned(const net::Result<T>& response) {
    if (response.failed() || !response.entity()) return std::nullopt;
    return *response.entity();
}

} // namespace

SignedInState& signedIn() {
    static SignedInState state;
    return state;
}

void resetSignedInState() {
    signedIn() = SignedInState{};
    SessionReadiness::instance().setUserDataLoaded(false);
}

ShellSeams& shellSeams() {
    static ShellSeams seams = defaultSeams();
    return seams;
}

void resetShellSeams() {
    shellSeams() = defaultSeams();
}

void applyOptionalFeatureDefaults() {
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    SignedInState& state = signedIn();
    state.brandsEnabled = true;
    state.branchesEditable = true;
    state.inventoriesEditable = true;
    state.storeUsesVat = false;
    state.storeDimensionsEnabled = false;
    state.storeDangerousGoodsEnabled = false;
    state.prefetchedUnreadCount.reset();
}

void applyDashboardColour(const std::optional<QString>& dashColor) {
    // The settings pages store the colour with its alpha last ("#fd7201ff"), as the server keeps it.
    std::optional<Argb> colour = dashColor ? HexColor::fromHexNullable(*dashColor) : std::nullopt;
    if (!colour) {
        // A colour the dashboard cannot read is the merchant's typo, not a broken session.
        if (dashColor) qCDebug(lcSession) << "unreadable dashboard colour" << *dashColor;
        colour = HexColor::fromHex(QString::fromLatin1(kPlatformColour));
    }
    AppTheme::updateTheme(*colour);
}

QCoro::Task<void> loadUserData() {
    SignedInState& state = signedIn();
    bool signOut = false;
    try {
        AppConfiguration::loadEnabledServices();
        net::SessionState::instance().setStoreAccessRemoved(false);
        state.websiteAddressPrefetched = false;
        state.prefetchedSetupStatus.reset();
        state.prefetchedUnreadCount.reset();
        // One store's settings never carry into the next store's load.
        applyOptionalFeatureDefaults();

        api::APICaller& caller = api::APICaller::instance();
        auto bundleCall = caller.session().getDashboardStart();
        co_await shellSeams().ensureModulesAndRoutesReady();
        auto bundleResponse = co_await std::move(bundleCall);
        if (accessRemoved()) co_return;

        std::optional<DashboardStartEntity> bundle;
        std::optional<CompanyEntity> profile;
        std::optional<net::Reply<MyPermissionsEntity>> permissionsCall;
        if (!bundleResponse) {
            permissionsCall.emplace(caller.session().getMyPermissions());
            auto profileResponse = co_await caller.session().getCoreMerchantProfile();
            if (profileResponse.failed()) {
                signOut = true;
            } else if (accessRemoved()) {
                co_return;
            } else {
                profile = returned(profileResponse);
            }
        } else if (bundleResponse->failed()) {
            signOut = true;
        } else {
            bundle = returned(*bundleResponse);
            if (bundle) profile = bundle->profile;
        }
        if (!signOut && !profile) signOut = true;
        if (signOut) {
            co_await exitToLoginScreen();
            co_return;
        }

        state.currentCompany = profile;
        SessionFacts::setStoreLanguages(profile->primaryLanguage, profile->secondaryLanguage);

        std::optional<MyPermissionsEntity> permissions;
        if (bundle) permissions = startPart<MyPermissionsEntity>(bundle->permissions);
        if (!permissions) {
            if (!permissionsCall) permissionsCall.emplace(caller.session().getMyPermissions());
            auto permissionsResponse = co_await std::move(*permissionsCall);
            if (accessRemoved()) co_return;
            permissions = returned(permissionsResponse);
        }
        state.currentPermissions = permissions;
        shellSeams().setPermissions(permissions);

        state.adminDetails = AdminDetails{profile->userId, profile->email};

        if (AppConfiguration::applyServerServices(profile->activeServices))
            co_await shellSeams().ensureModulesAndRoutesReady();

        if (profile->currencyCode) SessionFacts::setStoreCurrencyCode(*profile->currencyCode);
        if (profile->currencyDecimals)
            SessionFacts::setStoreCurrencyDecimals(int(*profile->currencyDecimals));
        if (profile->countryCode) SessionFacts::setStoreCountryCode(profile->countryCode);
        applyDashboardColour(profile->dashColor);

        std::optional<CompanyEntity> storePart;
        std::optional<MerchantSubscriptionEntity> subscriptionPart;
        std::optional<WhatsAppMyPlanEntity> planPart;
        if (bundle) {
            storePart = startPart<CompanyEntity>(bundle->store);
            subscriptionPart = startPart<MerchantSubscriptionEntity>(bundle->subscription);
            planPart = startPart<WhatsAppMyPlanEntity>(bundle->messagingPlan);
        }

        const bool ecommerce = AppConfiguration::hasEcommerce();
        const bool whatsapp = AppConfiguration::hasWhatsapp();
        std::optional<net::Reply<CompanyEntity>> storeCall;
        std::optional<net::Reply<MerchantSubscriptionEntity>> subscriptionCall;
        std::optional<net::Reply<WhatsAppMyPlanEntity>> planCall;
        if (ecommerce && !storePart) storeCall.emplace(caller.session().getMerchantCompanyProfile());
        if (ecommerce && !subscriptionPart)
            subscriptionCall.emplace(caller.subscriptions().getMerchantSubscription());
        // A bundle without the plan key means the server has no plan to give.
        if (whatsapp && !planPart && (!bundle || bundle->messagingPlan))
            planCall.emplace(caller.channels().getMyWhatsAppPlan());

        if (ecommerce) {
            std::optional<CompanyEntity> store = storePart;
            if (storeCall) {
                auto storeResponse = co_await std::move(*storeCall);
                if (storeResponse.failed()) {
                    co_await exitToLoginScreen();
                    co_return;
                }
                store = returned(storeResponse);
            }
            if (store) {
                state.currentCompany = store;
                applyWebsiteURL(store);
                state.websiteAddressPrefetched = true;
                if (store->useVat) state.storeUsesVat = *store->useVat;
            }
            state.storeDimensionsEnabled = store && store->dimensionsEnabled.value_or(false);
            state.storeDangerousGoodsEnabled = store && store->dangerousGoodsEnabled.value_or(false);

            std::optional<MerchantSubscriptionEntity> subscription = subscriptionPart;
            if (subscriptionCall) {
                auto subscriptionResponse = co_await std::move(*subscriptionCall);
                if (subscriptionResponse.failed()) {
                    co_await exitToLoginScreen();
                    co_return;
                }
                subscription = returned(subscriptionResponse);
            }
            if (subscription) state.currentStoreSubscription = subscription;
        }

        if (whatsapp) {
            std::optional<WhatsAppMyPlanEntity> plan = planPart;
            if (!plan && planCall) {
                try {
                    plan = returned(co_await std::move(*planCall));
                } catch (...) {
                    plan.reset();
                }
            }
            state.currentMessagingPlan = plan;
        } else {
            state.currentMessagingPlan.reset();
        }

        if (bundle) {
            state.prefetchedSetupStatus = startPart<SetupStatusEntity>(bundle->setupStatus);
            state.prefetchedUnreadCount = startUnreadCount(bundle->unreadNotifications);
        }
        shellSeams().updateTabs();
        SessionReadiness::instance().setUserDataLoaded(true);
        co_return;
    } catch (const std::exception& error) {
        qCWarning(lcSession) << "post-login load failed:" << error.what();
    } catch (...) {
        qCWarning(lcSession) << "post-login load failed";
    }
    co_await exitToLoginScreen();
}

QCoro::Task<void> updateApp() {
    // The window stays usable under the overlay: with no request time-outs a server that keeps
    // refusing (each 503 waits before its one retry) must not hold the user behind it.
    net::UserFeedback::current().showLoading(true);
    applyOptionalFeatureDefaults();
    try {
        co_await loadUserData();
    } catch (...) {
        net::UserFeedback::current().hideLoading();
        throw;
    }
    net::UserFeedback::current().hideLoading();
}

bool isSubscriptionValid() {
    const auto& subscription = signedIn().currentStoreSubscription;
    if (!subscription) return false;
    // A server date without a zone is UTC, as the plan cards read it.
    const std::optional<QDateTime> end = parseServerDateToLocal(subscription->endDate);
    return end && end->toMSecsSinceEpoch() > QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<void> updateNotifications() {
    const auto response = co_await api::APICaller::instance().session().getAllMerchantNotifications();
    if (response.failed() || !response.entity() || !response.entity()->unreadCount) co_return;
    dashboardSlots().setNotificationCount(int(*response.entity()->unreadCount));
}

QCoro::Task<void> updateStoreChecklist() {
    if (g_checklistLoad) {
        const ChecklistLoadEnd end{g_checklistLoad};
        co_await end;
        co_return;
    }
    ChecklistLoad load; // the one in flight until this coroutine ends
    try {
        co_await loadStoreChecklist();
    } catch (const std::exception& error) {
        qCWarning(lcSession) << "store checklist load failed:" << error.what();
    }
}

QCoro::Task<void> clearMerchantSession() {
    SignedInState& state = signedIn();
    api::APICaller::loginToken().deleteToken();
    AppTheme::restoreDefaultDashboardTheme();
    SessionReadiness::instance().setUserDataLoaded(false);
    shellSeams().clearPendingRoute();
    state.currentCompany.reset();
    state.currentStoreSubscription.reset();
    state.currentMessagingPlan.reset();
    // An answer of the checklist still in flight belongs to the store that left.
    ++state.checklistGeneration;
    g_checklistLoad = nullptr;
    dashboardSlots().clearForSignOut();
    state.prefetchedSetupStatus.reset();
    state.prefetchedUnreadCount.reset();
    state.currentPermissions.reset();
    shellSeams().setPermissions(std::nullopt);
    SessionFacts::setStoreLanguages(std::nullopt, std::nullopt);
    SessionFacts::setStoreCountryCode(std::nullopt);
    shellSeams().clearTabs();
    shellSeams().resetShellSession();
    if (AppConfiguration* configuration = AppConfiguration::instance())
        configuration->stopSignalRConnection();
    AppConfiguration::setImpersonating(false);
    co_return;
}

QCoro::Task<void> exitToLoginScreen() {
    api::APICaller::appToken().deleteToken();
    co_await clearMerchantSession();
    shellSeams().replaceStack(QStringLiteral("/login"), false);
}

QCoro::Task<void> goToStoreOverview(bool fadeIn) {
    shellSeams().setOpeningPageId(QStringLiteral("store_overview"));
    co_await shellSeams().ensureModulesAndRoutesReady();
    if (shellSeams().ecommerceActive()) shellSeams().replaceStack(QStringLiteral("/overview"), fadeIn);
}

QCoro::Task<void> goToLandingPage(bool fadeIn) {
    if (accessRemoved()) co_return;
    ShellSeams& seams = shellSeams();
    seams.startTermsWatching();
    co_await seams.ensureModulesAndRoutesReady();
    if (const std::optional<QString> pending = seams.takePendingRoute()) {
        seams.openDeepLink(*pending);
        co_return;
    }
    if (seams.ecommerceActive() && seams.canOpenPage(QStringLiteral("store_overview"))) {
        co_await goToStoreOverview(fadeIn);
        co_return;
    }
    if (seams.whatsappModuleReady() && seams.canOpenPage(QStringLiteral("whatsapp_overview"))) {
        seams.setOpeningPageId(QStringLiteral("whatsapp_overview"));
        seams.replaceStack(QStringLiteral("/whatsapp/overview"), false);
        co_return;
    }
    (void)seams.openFirstPermittedPage();
}

void installSignedInSession() {
    // The request layer cannot wait; a started sign-out runs on to its end when its task is dropped.
    net::layerHooks().exitToLoginScreen = [] { (void)exitToLoginScreen(); };
    merchantSessionSteps().clearMerchantSession = [] { return clearMerchantSession(); };
    merchantSessionSteps().updateApp = [] { return updateApp(); };
}

} // namespace velmora::session
