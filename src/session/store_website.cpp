#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "api/storefront_endpoints.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "l10n/s.h"
#include "net/user_feedback.h"
#include "session/app_configuration.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"

#include <QCoroTask>
#include <QUrl>

#include <exception>

namespace velmora::session {

namespace {

constexpr auto kStoreHostKey = "installation/storeHost";
constexpr auto kDefaultStoreHost = "velmora.store";

std::optional<QString>& storeHostOverride() {
    static std::optional<QString> host;
    return host;
}

} // namespace

QString storeHost() {
    if (storeHostOverride()) return *storeHostOverride();
    return Preferences::current()
        .value(QLatin1String(kStoreHostKey), QLatin1String(kDefaultStoreHost))
        .toString();
}

void setStoreHost(const QString& host) {
    storeHostOverride() = host;
}

void applyWebsiteURL(const std::optional<CompanyEntity>& company) {
    if (company && company->isTrailingDomainActive == true)
        signedIn().websiteURL = QStringLiteral("https://") + company->trailingDomain.value_or(QString()) +
                                u'.' + storeHost() + u'/';
    else
        signedIn().websiteURL = QStringLiteral("https://") +
                                (company ? company->fullDomain.value_or(QString()) : QString()) + u'/';
}

QCoro::Task<void> updateWebsiteURL() {
    if (!AppConfiguration::hasEcommerce()) {
        dashboardSlots().setWebsiteURLLoading(false);
        co_return;
    }
    dashboardSlots().setWebsiteURLLoading(true);
    auto response = co_await api::APICaller::instance().session().getMerchantCompanyProfile();
    dashboardSlots().setWebsiteURLLoading(false);
    // A failed call says nothing about the address: the last good one stays.
    if (!response.failed() && response.entity()) applyWebsiteURL(*response.entity());
}

QCoro::Task<void> openStoreWebsite() {
    if (!AppConfiguration::hasEcommerce()) co_return;
    SignedInState& state = signedIn();
    if (state.websiteURL.isEmpty()) co_await updateWebsiteURL();
    if (state.websiteURL.isEmpty()) {
        net::UserFeedback::current().showError(S::current().MAIN_PAGE_couldNotOpenLink());
        co_return;
    }
    QString address = state.websiteURL;
    bool tokened = false;
    if (AppConfiguration::isImpersonating()) {
        auto preview = co_await api::APICaller::instance().storeAdmin().getStorefrontPreviewToken();
        if (!preview.failed() && preview.entity() && !preview.entity()->isEmpty()) {
            address = withPreviewToken(address, *preview.entity());
            tokened = true;
        }
    }
    // The preview token is a secret of the support session: a failure names no address that holds it.
    (void)co_await openInBrowser(address, !tokened);
}

QString withPreviewToken(const QString& address, const QString& token) {
    QUrl url(address);
    // Every byte of the token outside the unreserved set is percent-encoded, "+", "&", "=" and "/"
    // included, so that the storefront reads the token as it was issued.
    const QString item =
        QStringLiteral("adminPreview=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    const QString query = url.query(QUrl::FullyEncoded);
    url.setQuery(query.isEmpty() ? item : query + u'&' + item, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QCoro::Task<bool> openStoreEditor() {
    const QString lang = SessionFacts::currentLocale().toLower().startsWith(QLatin1String("ar"))
                             ? QStringLiteral("ar")
                             : QStringLiteral("en");
    auto response = co_await api::APICaller::instance().storefront().getStorefrontEditorUrl(lang);
    if (response.failed() || !response.entity() || response.entity()->isEmpty()) co_return false;
    // The address carries the editor's token: it goes to the browser only as an absolute https address
    // (http only to this machine), and is never shown.
    const QUrl url(*response.entity());
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool loopback = host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) ||
                          host == QLatin1String("::1");
    if (!url.isValid() || url.isRelative() || host.isEmpty() ||
        !(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopback))) {
        net::UserFeedback::current().showError(S::current().MAIN_PAGE_couldNotOpenLink());
        co_return false;
    }
    co_return co_await openInBrowser(*response.entity(), false);
}

QCoro::Task<bool> openInBrowser(QString address, bool showUrl) {
    const QUrl url(address);
    std::optional<QString> lastError;
    // Anything but a web address (file:, custom schemes) could start a program; only the browser's own
    // two schemes are handed on.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        for (const auto& launch : {shellSeams().launchExternal, shellSeams().launchDefault}) {
            try {
                if (launch && launch(url)) co_return true;
            } catch (const std::exception& error) {
                lastError = QString::fromUtf8(error.what());
            }
        }
    }
    QStringList lines{S::current().MAIN_PAGE_couldNotOpenLink()};
    if (showUrl) lines.append(address);
    // A launcher's error may repeat the address.
    if (lastError && showUrl) lines.append(*lastError);
    net::UserFeedback::current().showError(lines.join(u'\n'));
    co_return false;
}

} // namespace velmora::session
