// The app settings page: its tiles for the owner and for a member, the version line, the services and
// their activation, the two-step deletion and the links that leave the dashboard.

#include "admin_fixture.h"
#include "api/api_caller.h"
#include "features/admin/settings_view.h"
#include "l10n/isolate.h"
#include "platform/url_opener.h"
#include "session/signed_in_session.h"
#include "ui/fit_text_label.h"
#include "ui/settings_button.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora::test {
namespace settings_view_test {

using admin::SettingsView;
using testbackend::MyAccountRoutes;

TEST(SettingsRules, TheVersionLineTheDeletionWordAndTheChat) {
    EXPECT_EQ(admin::versionLine(QStringLiteral("Version :"), QStringLiteral("2.4.1"), 57, 1203),
              "Version : " + l10n::isolate("v2.4.1 (57) (1203)", Qt::LeftToRight));
    const struct {
        const char* typed;
        bool deletes;
    } words[] = {{"delete", true}, {"  delete  ", true}, {"Delete", false}, {"DELETE", false},
                 {"حذف", false},   {"del ete", false},   {"", false}};
    for (const auto& c : words)
        EXPECT_EQ(admin::deletionWordMatches(QString::fromUtf8(c.typed)), c.deletes) << c.typed;
    EXPECT_EQ(admin::supportChatAddress(QStringLiteral("+968 2211 2233")),
              QUrl(QStringLiteral("https://wa.me/96822112233")));
}

class SettingsViewTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        platform::UrlOpener::setCurrent(&opener);
        session::shellSeams().replaceStack = [this](const QString& route, bool) { replaced << route; };
        CompanyEntity company;
        company.id = 1203;
        session::signedIn().currentCompany = company;
    }
    void TearDown() override {
        platform::UrlOpener::setCurrent(nullptr);
        AdminTest::TearDown();
    }
    // The owner's login token for these services (the backend reads "sub", the page the services).
    void signInAsTheOwner(const char* services) {
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"sub", testbackend::AuthRoutes::kDemoEmail},
                 {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)},
                 {"services", services}}));
        signInAsOwner(QString::fromLatin1(services).toLower().remove(u' '));
    }
    SettingsView* openPage() { return open<SettingsView>(QStringLiteral("/settings")); }
    AlertDialog* dialogNamed(const char* name) const {
        for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
            if (dialog->objectName() == QLatin1String(name)) return dialog;
        return nullptr;
    }

    platform::FakeUrlOpener opener;
    QStringList replaced;
};

TEST_F(SettingsViewTest, TheOwnerDeletesWithTheExactWord) {
    SettingsView* page = openPage();
    ASSERT_TRUE(page);
    SettingsButton* remove = page->tile(S::current().PHONESETTINGS_deleteAccount());
    ASSERT_TRUE(remove);
    remove->click();
    ASSERT_TRUE(dialogNamed("deleteDialog"));
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([this] { return dialogNamed("deleteWordDialog"); }));
    auto* word = dialogNamed("deleteWordDialog")->findChild<QLineEdit*>(QStringLiteral("confirmField"));
    word->setText(QStringLiteral("Delete"));
    dialogNamed("deleteWordDialog")->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
    EXPECT_EQ(toastText(), S::current().PHONESETTINGS_pleaseWriteDeleteWordInTheFieldBelow());
    EXPECT_TRUE(backend.requestsTo(QLatin1String(MyAccountRoutes::kDeletePath)).isEmpty());
    EXPECT_EQ(word->text(), QStringLiteral("Delete")); // the dialog stays with what was typed

    word->setText(QStringLiteral("  delete  "));
    dialogNamed("deleteWordDialog")->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
    ASSERT_TRUE(waitFor([this] { return replaced.contains(QStringLiteral("/login")); }));
    EXPECT_EQ(backend.requestsTo(QLatin1String(MyAccountRoutes::kDeletePath)).size(), 1);
}

TEST_F(SettingsViewTest, ServicesShowActiveBadgesAndTheOwnerActivatesTheMissingOne) {
    signInAsTheOwner("Ecommerce, WhatsApp");
    SettingsView* page = openPage();
    ASSERT_TRUE(page);
    page->manageServicesDialog();
    AlertDialog* services = dialogNamed("servicesDialog");
    ASSERT_TRUE(services);
    EXPECT_EQ(services->findChildren<QLabel*>(QStringLiteral("activeBadge")).size(), 2);
    EXPECT_FALSE(services->findChild<QPushButton*>(QStringLiteral("activate")));
    services->closeDialog();
    ASSERT_TRUE(waitFor([this] { return !dialogNamed("servicesDialog"); }));

    signInAsTheOwner("WhatsApp");
    page = openPage();
    page->manageServicesDialog();
    services = dialogNamed("servicesDialog");
    ASSERT_TRUE(services);
    EXPECT_TRUE(services->findChild<QWidget*>(QStringLiteral("service_whatsapp"))
                    ->findChild<QLabel*>(QStringLiteral("activeBadge")));
    QPushButton* activate = services->findChild<QWidget*>(QStringLiteral("service_ecommerce"))
                                ->findChild<QPushButton*>(QStringLiteral("activate"));
    ASSERT_TRUE(activate);

    // A refused call keeps the token and the dialog.
    const QString before = api::APICaller::loginToken().getToken().value_or(QString());
    backend.once(QStringLiteral("POST"), QLatin1String(MyAccountRoutes::kActivatePath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Not now")));
    activate->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("yesButton"); }));
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor(
        [this] { return backend.requestsTo(QLatin1String(MyAccountRoutes::kActivatePath)).size() == 1; }));
    finishRequests();
    EXPECT_EQ(api::APICaller::loginToken().getToken().value_or(QString()), before);
    EXPECT_TRUE(dialogNamed("servicesDialog"));

    activate->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("yesButton"); }));
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().PHONESETTINGS_serviceActivated(); }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(MyAccountRoutes::kActivatePath))->json(),
              (Json{{"serviceType", "ecommerce"}}));
    EXPECT_NE(api::APICaller::loginToken().getToken().value_or(QString()), before);
    EXPECT_TRUE(router().routeNames().contains(QStringLiteral("/welcome")));
}

TEST_F(SettingsViewTest, AMemberWhoIsNotTheOwnerNeitherDeletesNorActivates) {
    signInAsViewer(QStringLiteral("whatsapp"));
    SettingsView* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->tile(S::current().PHONESETTINGS_deleteAccount()));
    EXPECT_TRUE(page->tile(S::current().MYACCOUNT_title()));
    page->manageServicesDialog();
    ASSERT_TRUE(dialogNamed("servicesDialog"));
    EXPECT_FALSE(dialogNamed("servicesDialog")->findChild<QPushButton*>(QStringLiteral("activate")));
    // And the server refuses both with that member's token.
    for (const char* path : {MyAccountRoutes::kActivatePath, MyAccountRoutes::kDeletePath})
        EXPECT_EQ(viewerSaveAnswer(path).value("errorCode", 0), 1403) << path;
}

TEST_F(SettingsViewTest, LinksOpenOnlyOnTheWebAndSayWhenTheyCannot) {
    SettingsView* page = openPage();
    ASSERT_TRUE(page);
    page->tile(S::current().PHONESETTINGS_termsConditions())->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.last(), admin::supportLinks().termsEnglish);
    page->contactDialog();
    dialogNamed("contactDialog")->findChild<QPushButton*>(QStringLiteral("chat"))->click();
    EXPECT_EQ(opener.opened.last(), admin::supportChatAddress(admin::supportLinks().phone));
    opener.succeeds = false;
    page->tile(S::current().PHONESETTINGS_youtubeTutorialVideos())->click();
    EXPECT_EQ(toastText(), S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
}

TEST_F(SettingsViewTest, BothLanguagesAndTheNarrowSeparator) {
    SettingsView* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->separator()->isVisibleTo(page));
    EXPECT_TRUE(l10n::withoutIsolates(page->versionText()->text()).endsWith(QStringLiteral("(1203)")));
    expectNoStaleTexts(page);
    expectNoLatinText(page, {"v"}); // the version is written "v2.4.1" in both languages
    app->resize(460, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->separator()->isVisibleTo(page));
}

} // namespace settings_view_test
} // namespace velmora::test
