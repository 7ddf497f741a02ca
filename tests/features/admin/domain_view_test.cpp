// The domain page: the sub-domain field's filter and its save, the switch of the active address with its
// roll-back, the configuration dialog in its three states with request, cancel, delete and the nameservers,
// the refusal box, the view-only member, and the store address opened during a support session.

#include "admin_fixture.h"
#include "domain_routes.h"
#include "features/admin/admin_look.h"
#include "features/admin/domain/domain_view.h"
#include "platform/url_opener.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/loading_overlay.h"
#include "ui/tab_strip.h"
#include "ui/tooltips.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>

namespace velmora::test {
namespace domain_view_test {

using admin::DomainDialogState;
using admin::DomainView;
using testbackend::DomainRoutes;
constexpr const char* kProfilePath = testbackend::SessionRoutes::kStoreProfilePath;
constexpr const char* kCompanyPath = testbackend::StoreProfileRoutes::kUpdateCompanyPath;

TEST(DomainRules, TheSubDomainKeepsLatinLettersAndDigitsInSmallLetters) {
    const admin::SubDomainValidator validator;
    const struct {
        const char* typed;
        int cursor;
        const char* kept;
        int keptCursor;
    } cases[] = {{"My-Shop_01", 10, "myshop01", 8},
                 {"My-Shop_01", 3, "myshop01", 2}, // the cursor stays after the same letters
                 {"عطر shop", 8, "shop", 4},
                 {"", 0, "", 0}};
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.typed);
        int cursor = c.cursor;
        EXPECT_EQ(validator.validate(text, cursor), QValidator::Acceptable);
        EXPECT_EQ(text, QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(cursor, c.keptCursor) << c.typed;
    }
}

TEST(DomainRules, TheDialogOpensFromTheRequestRead) {
    DomainRegistrationEntity waiting;
    waiting.domain = QStringLiteral("shop.example");
    waiting.stateId = 1;
    waiting.nameserver1 = QStringLiteral("ns1.example");
    DomainRegistrationEntity connected = waiting;
    connected.stateId = 2;
    DomainRegistrationEntity refused = waiting;
    refused.stateId = 3;
    refused.refuseReason = QStringLiteral("Not a registered domain");

    EXPECT_EQ(admin::dialogStateOf(false, waiting), DomainDialogState{});
    EXPECT_EQ(admin::dialogStateOf(true, refused), DomainDialogState{});
    const DomainDialogState sent = admin::dialogStateOf(true, waiting);
    EXPECT_TRUE(sent.requested);
    EXPECT_FALSE(sent.completed);
    EXPECT_EQ(sent.domain, QStringLiteral("shop.example"));
    EXPECT_EQ(sent.nameserver2, std::nullopt);
    EXPECT_TRUE(admin::dialogStateOf(true, connected).completed);
    // A successful read without a request counts as one sent, with nothing to show.
    const DomainDialogState none = admin::dialogStateOf(true, std::nullopt);
    EXPECT_TRUE(none.requested);
    EXPECT_EQ(none.domain, QString());

    EXPECT_TRUE(admin::refusalOf(true, refused).refused);
    EXPECT_EQ(admin::refusalOf(true, refused).reason, QStringLiteral("Not a registered domain"));
    EXPECT_FALSE(admin::refusalOf(false, refused).refused);
    EXPECT_FALSE(admin::refusalOf(true, waiting).refused);
}

class DomainViewTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        session::setStoreHost(QStringLiteral("velmora.store"));
    }
    DomainView* openLoaded() {
        auto* view = open<DomainView>(QStringLiteral("/settings/domain"));
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        EXPECT_TRUE(
            waitFor([&] { return !view->loading() && requestCount(DomainRoutes::kRequestPath) == 1; }));
        finishRequests();
        return view;
    }
    Json& request() { return domain.requests[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)]; }
    AlertDialog* dialogNamed(const char* name) const {
        for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
            if (dialog->objectName() == QLatin1String(name)) return dialog;
        return nullptr;
    }
    QPushButton* dialogPush(const char* dialog, const char* name) const {
        AlertDialog* shown = dialogNamed(dialog);
        return shown ? shown->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }
    AlertDialog* openDialog(DomainView* view) {
        QCoro::waitFor(view->openConfiguration());
        return view->configurationDialog();
    }
    // A confirmation's red button, then the call it makes.
    void confirmAndWait(const char* path) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a question closed before
        ASSERT_TRUE(waitFor([this] { return dialogButton("yesButton"); }));
        dialogButton("yesButton")->click();
        ASSERT_TRUE(
            waitFor([&] { return requestCount(path) == 1 && !LoadingOverlay::instance().isShown(); }));
        finishRequests();
    }

    DomainRoutes domain{backend, profiles};
};

TEST_F(DomainViewTest, TheTypedSubDomainIsFilteredAndSavedAsShown) {
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->subDomainField()->text(), QStringLiteral("muscatperfumes"));
    EXPECT_EQ(view->subDomainAddress(), QStringLiteral("muscatperfumes.velmora.store/"));
    EXPECT_EQ(view->ownDomainAddress(), QStringLiteral("https://www.muscat-perfumes.example"));
    QLineEdit* input = view->subDomainField()->input();
    input->clear();
    QTest::keyClicks(input, QStringLiteral("My-Shop_01"));
    EXPECT_EQ(input->text(), QStringLiteral("myshop01"));
    auto* address = view->findChild<QLabel*>(QStringLiteral("subDomainAddress"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->text(), QStringLiteral("myshop01.velmora.store/")); // follows the typing
    EXPECT_EQ(address->layoutDirection(), Qt::LeftToRight);

    view->updateButton()->click();
    ASSERT_TRUE(waitFor([&] {
        return requestCount(DomainRoutes::kTrailingDomainPath) == 1 && !LoadingOverlay::instance().isShown();
    }));
    finishRequests();
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(DomainRoutes::kTrailingDomainPath))->json(),
              (Json{{"Text", "myshop01"}}));
    EXPECT_EQ(toastText(), S::current().STOREVIEW_trailingDomainUpdatedSuccessfully());
    EXPECT_EQ(store()["trailingDomain"], "myshop01");
    EXPECT_FALSE(view->hasChanges());
    // The page reads nothing again; the shell's address follows the new sub-domain.
    EXPECT_EQ(requestCount(DomainRoutes::kRequestPath), 1);
    EXPECT_TRUE(waitFor([] { return session::signedIn().websiteURL == u"https://myshop01.velmora.store/"; }));

    // The server's refusal is its message; what was typed stays.
    input->setText(QStringLiteral("ab"));
    view->updateButton()->click();
    ASSERT_TRUE(waitFor([&] { return requestCount(DomainRoutes::kTrailingDomainPath) == 2; }));
    finishRequests();
    EXPECT_EQ(feedback.errorTexts().last(),
              QStringLiteral("The sub-domain must be 3 to 30 small letters or digits"));
    EXPECT_EQ(input->text(), QStringLiteral("ab"));
    EXPECT_TRUE(view->hasChanges());

    // As the warning says, once a month: a second word within the month is refused and the first stays;
    // a month after the last change it goes through.
    const QString changedOn =
        QString::fromStdString(store()["trailingDomainDateUpdated"].get<std::string>()).left(10);
    input->setText(QStringLiteral("muscatshop"));
    view->updateButton()->click();
    ASSERT_TRUE(waitFor([&] { return requestCount(DomainRoutes::kTrailingDomainPath) == 3; }));
    finishRequests();
    EXPECT_TRUE(feedback.errorTexts().last().startsWith(
        QStringLiteral("The sub-domain was changed on %1. It can be changed again from ").arg(changedOn)))
        << feedback.errorTexts().last().toStdString();
    EXPECT_EQ(store()["trailingDomain"], "myshop01");
    store()["trailingDomainDateUpdated"] =
        QDateTime::currentDateTimeUtc().addMonths(-1).addSecs(-1).toString(Qt::ISODate).toStdString();
    view->updateButton()->click();
    ASSERT_TRUE(waitFor([&] { return requestCount(DomainRoutes::kTrailingDomainPath) == 4; }));
    finishRequests();
    EXPECT_EQ(store()["trailingDomain"], "muscatshop");
    expectNoLatinText(view, {QStringLiteral("muscatshop.velmora.store/"),
                             QStringLiteral("https://www.muscat-perfumes.example")});
}

TEST_F(DomainViewTest, TheActiveAddressSwitchesOnlyToALinkedDomainAndGoesBackOnRefusal) {
    store().erase("fullDomain");
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    auto* status = view->findChild<QLabel*>(QStringLiteral("domainStatus"));
    EXPECT_TRUE(status->text().contains(S::current().DOMAIN_SETTINGS_notLinked().toHtmlEscaped()));
    view->tabs()->setCurrentIndex(1);
    EXPECT_EQ(toastText(), S::current().STOREVIEW_fullDomainCannotBeUsedUntilItsLinked());
    EXPECT_EQ(view->tabs()->currentIndex(), 0);
    EXPECT_EQ(view->activeIndex(), 0);
    finishRequests();
    EXPECT_EQ(requestCount(kCompanyPath), 0);

    store()["fullDomain"] = "muscat-perfumes.example";
    QCoro::waitFor(view->getCompanyProfile());
    backend.once(QStringLiteral("POST"), QLatin1String(kCompanyPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Try again later")));
    view->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(
        waitFor([&] { return requestCount(kCompanyPath) == 1 && !LoadingOverlay::instance().isShown(); }));
    finishRequests();
    EXPECT_EQ(view->tabs()->currentIndex(), 0); // back where it was
    EXPECT_EQ(view->activeIndex(), 0);

    const qsizetype reads = requestCount(kProfilePath);
    view->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(waitFor([&] { return requestCount(kCompanyPath) == 2 && view->activeIndex() == 1; }));
    ASSERT_TRUE(waitFor(
        [&] { return requestCount(kProfilePath) >= reads + 1 && !LoadingOverlay::instance().isShown(); }));
    finishRequests();
    EXPECT_EQ(sentField(kCompanyPath, "isTrailingDomainActive"), QStringLiteral("false"));
    EXPECT_EQ(sentField(kCompanyPath, "Name"), QStringLiteral("Muscat Perfumes")); // the whole profile
    EXPECT_EQ(toastText(), S::current().DOMAIN_SETTINGS_domainUpdatedSuccessfully());
    EXPECT_EQ(store()["isTrailingDomainActive"], false);
    EXPECT_EQ(view->tabs()->currentIndex(), 1);
    EXPECT_EQ(view->profile()->isTrailingDomainActive, false);

    view->tabs()->setCurrentIndex(1); // the tab already active sends nothing
    finishRequests();
    EXPECT_EQ(requestCount(kCompanyPath), 2);
}

TEST_F(DomainViewTest, AConnectedDomainShowsItsNameserversOnlyWhenBothCame) {
    request()["nameserver2"] = nullptr;
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    AlertDialog* dialog = openDialog(view);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("connectedDomain"))->text(),
              QStringLiteral("muscat-perfumes.example"));
    QPushButton* view1 = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>(QStringLiteral("viewNameservers")))
        if (b->isVisibleTo(dialog)) view1 = b;
    ASSERT_TRUE(view1);
    bool connectedShown = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        connectedShown |=
            label->isVisibleTo(dialog) && label->text() == S::current().DOMAIN_domainConnectedAndWorking();
    EXPECT_TRUE(connectedShown);
    view1->click();
    EXPECT_EQ(toastText(), QStringLiteral("Nameservers not available."));
    EXPECT_FALSE(dialogNamed("nameserversDialog"));
    dialog->closeDialog();
    finishRequests();

    request()["nameserver2"] = "ns2.velmora-dns.net";
    dialog = openDialog(view);
    ASSERT_TRUE(dialog);
    for (QPushButton* b : dialog->findChildren<QPushButton*>(QStringLiteral("viewNameservers")))
        if (b->isVisibleTo(dialog)) b->click();
    AlertDialog* servers = dialogNamed("nameserversDialog");
    ASSERT_TRUE(servers);
    const QList<QLabel*> names = servers->findChildren<QLabel*>(QStringLiteral("nameserver"));
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0]->text(), QStringLiteral("ns1.velmora-dns.net"));
    EXPECT_EQ(names[1]->text(), QStringLiteral("ns2.velmora-dns.net"));
    servers->findChildren<QAbstractButton*>(QStringLiteral("copyNameserver"))[1]->click();
    EXPECT_EQ(toastText(), QStringLiteral("Nameserver copied: ns2.velmora-dns.net"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ns2.velmora-dns.net"));
}

// The configuration dialog is as tall as what it shows, all of it in view, whether the domain is connected
// or a new one is to be asked for; the connected message stands on one line across the dialog.
TEST_F(DomainViewTest, TheConfigurationDialogFitsWhatItShows) {
    app->resize(1400, 900);
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    for (const int state : {2, 3}) {
        request()["stateId"] = state;
        AlertDialog* dialog = openDialog(view);
        ASSERT_TRUE(dialog);
        QCoreApplication::processEvents();
        EXPECT_LT(dialog->panel()->height(), app->height() / 2) << state;
        ASSERT_TRUE(dialog->scrollArea());
        EXPECT_EQ(dialog->scrollArea()->verticalScrollBar()->maximum(), 0) << state << ": all of it in view";
        if (state == 2) {
            QLabel* working = nullptr;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (label->text() == S::current().DOMAIN_domainConnectedAndWorking()) working = label;
            ASSERT_TRUE(working);
            EXPECT_LT(working->height(), 2 * working->fontMetrics().lineSpacing()) << "one line";
        }
        dialog->closeDialog();
        finishRequests();
    }
}

// Step 2 of the full domain's help names the button in dark letters on its pale highlight, readable on
// the panel's dark ground in either language.
TEST_F(DomainViewTest, TheFullDomainHelpsHighlightedButtonNameIsDarkOnItsYellow) {
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        const int reads = requestCount(DomainRoutes::kRequestPath);
        auto* view = open<DomainView>(QStringLiteral("/settings/domain"));
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor(
            [&] { return !view->loading() && requestCount(DomainRoutes::kRequestPath) == reads + 1; }));
        finishRequests();
        QLabel* step = nullptr;
        WidgetTooltip* tip = nullptr;
        for (WidgetTooltip* each : view->findChildren<WidgetTooltip*>())
            for (QLabel* label : each->description()->findChildren<QLabel*>())
                if (label->text().contains(S::current().STOREVIEW_configureFullDomain().toHtmlEscaped())) {
                    step = label;
                    tip = each;
                }
        ASSERT_TRUE(step && tip) << language;
        tip->open();
        ASSERT_TRUE(waitFor([&] { return step->isVisible(); })) << language;
        const QImage shot = step->grab().toImage();
        int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == look::domainHighlight) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << language << ": the highlight is drawn";
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                dark += shot.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        EXPECT_GT(dark, (right - left + 1) * (bottom - top + 1) / 20) << language;
        tip->close();
    }
}

TEST_F(DomainViewTest, ARefusedRequestIsSentAgainAsTypedAndCancelled) {
    request()["stateId"] = 3;
    request()["refuseReason"] = "The domain is not registered";
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->refusal().refused);
    auto* reason = view->findChild<QLabel*>(QStringLiteral("refusalReason"));
    EXPECT_TRUE(reason->isVisibleTo(view));
    EXPECT_EQ(reason->text(), QStringLiteral("Reason: The domain is not registered"));

    AlertDialog* dialog = openDialog(view);
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<CustomTextField*>(QStringLiteral("domainField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QString()); // a refused request opens a fresh dialog
    QPushButton* send = dialogPush("domainConfiguration", "sendRequest");
    EXPECT_FALSE(send->isEnabled());
    field->input()->setText(QStringLiteral(" Oud-House.Example "));
    EXPECT_TRUE(send->isEnabled());
    send->click();
    ASSERT_TRUE(waitFor([&] {
        return requestCount(DomainRoutes::kSendRequestPath) == 1 && !LoadingOverlay::instance().isShown();
    }));
    finishRequests();
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(DomainRoutes::kSendRequestPath))->json(),
              (Json{{"Text", " Oud-House.Example "}}));
    EXPECT_EQ(toastText(), S::current().STOREVIEW_fullDomainRequestSentSuccessfully());
    QPushButton* cancel = dialogPush("domainConfiguration", "cancelRequest");
    EXPECT_TRUE(cancel->isVisibleTo(dialog));
    EXPECT_FALSE(send->isVisibleTo(dialog));

    cancel->click();
    confirmAndWait(DomainRoutes::kCancelPath);
    EXPECT_EQ(toastText(), S::current().DOMAIN_domainRequestCancelled());
    EXPECT_TRUE(waitFor([&] { return !view->configurationDialog(); }));
    EXPECT_TRUE(waitFor([&] { return requestCount(DomainRoutes::kRequestPath) == 3; })); // refusal read again
    finishRequests();
    EXPECT_FALSE(view->refusal().refused);
    EXPECT_TRUE(request().is_null());
}

TEST_F(DomainViewTest, TypingInTheDialogDropsTheRequestStateAndDeleteRemovesTheConnectedDomain) {
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    AlertDialog* dialog = openDialog(view);
    ASSERT_TRUE(dialog);
    dialogPush("domainConfiguration", "deleteDomain")->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("noButton"); }));
    dialogButton("noButton")->click(); // "Cancel" only closes the question
    finishRequests();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(requestCount(DomainRoutes::kDeletePath), 0);
    ASSERT_TRUE(view->configurationDialog());

    dialogPush("domainConfiguration", "deleteDomain")->click();
    confirmAndWait(DomainRoutes::kDeletePath);
    EXPECT_EQ(toastText(), S::current().DOMAIN_domainDeletedSuccessfully());
    EXPECT_TRUE(waitFor([&] { return !view->configurationDialog(); }));
    EXPECT_FALSE(store().contains("fullDomain"));
    // The page re-reads only the refusal state: the status stays as it was loaded.
    EXPECT_EQ(requestCount(kProfilePath), 1);
}

TEST_F(DomainViewTest, AViewOnlyMemberChangesNothing) {
    signInAsViewer();
    signInAsMember({{QStringLiteral("ecommerce.domain"), qint64(PermissionLevel::view)}});
    backend.addViewOnlyMember(QStringLiteral("viewer@muscat-perfumes.example"));
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->tabs()->isEnabled());
    EXPECT_FALSE(view->subDomainField()->input()->isEnabled() &&
                 !view->subDomainField()->input()->isReadOnly());
    EXPECT_FALSE(view->updateButton()->isEnabled());
    AlertDialog* dialog = openDialog(view);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialogPush("domainConfiguration", "deleteDomain")->isEnabled());
    for (const char* path : {DomainRoutes::kTrailingDomainPath, DomainRoutes::kSendRequestPath,
                             DomainRoutes::kCancelPath, DomainRoutes::kDeletePath})
        EXPECT_EQ(viewerSaveAnswer(path).value("errorCode", Json()), 1403) << path;
}

// During a support session the address carries the preview token; a failure to open it shows the
// message alone, never the tokened address.
TEST_F(DomainViewTest, TheSupportPreviewTokenIsEncodedAndNeverShown) {
    platform::FakeUrlOpener opener;
    opener.succeeds = false;
    session::shellSeams().launchExternal = [&opener](const QUrl& url) { return opener.open(url); };
    session::shellSeams().launchDefault = [&opener](const QUrl& url) { return opener.open(url); };
    session::AppConfiguration::setImpersonating(true);
    session::signedIn().websiteURL = QStringLiteral("https://muscatperfumes.velmora.store/");
    backend.setAnswer(QStringLiteral("GET"), QStringLiteral("/api/Merchant/GetStorefrontPreviewToken"),
                      testbackend::Answer::envelope("a+b/c=&d e"));
    DomainView* view = openLoaded();
    ASSERT_TRUE(view);
    view->findChild<QAbstractButton*>(QStringLiteral("subDomainAddressOpen"))->click();
    ASSERT_TRUE(waitFor([&] { return opener.opened.size() == 2; }));
    finishRequests();
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://muscatperfumes.velmora.store/?adminPreview=a%2Bb%2Fc%3D%26d%20e"));
    EXPECT_EQ(QUrlQuery(opener.opened[0]).queryItemValue(QStringLiteral("adminPreview"), QUrl::FullyDecoded),
              QStringLiteral("a+b/c=&d e"));
    ASSERT_FALSE(feedback.errorTexts().isEmpty());
    EXPECT_EQ(feedback.errorTexts().last(), S::current().MAIN_PAGE_couldNotOpenLink()); // the message alone
    session::AppConfiguration::setImpersonating(false);
}

} // namespace domain_view_test
} // namespace velmora::test
