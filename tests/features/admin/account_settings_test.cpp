// The account settings page: the names of the country and the currency, what Submit sends (trimmed, the
// logo only where this page keeps it), its answers, and no Submit before the account has loaded.

#include "admin_fixture.h"
#include "features/admin/account_settings_view.h"
#include "features/admin/store_settings_rules.h"
#include "features/media/image_pdf_picker.h"
#include "frame/frame_look.h"
#include "frame/side_menu.h"
#include "frame/user_details.h"
#include "media_routes.h"
#include "session/signed_in_session.h"
#include "support/leave_questions.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/loading_overlay.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::test {
namespace account_settings_test {

using admin::AccountSettingsView;
using testbackend::StoreProfileRoutes;
constexpr const char* kSavePath = StoreProfileRoutes::kUpdateAccountPath;
constexpr const char* kProfilePath = testbackend::SessionRoutes::kCoreProfilePath;

TEST(AccountSettingsRules, CountryAndCurrencyNames) {
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    CountryEntity oman;
    oman.countryCode = QStringLiteral("OM");
    oman.countryNameEn = QStringLiteral("Oman");
    oman.countryNameAr = QStringLiteral("عُمان");
    CountryEntity nameless;
    nameless.countryCode = QStringLiteral("QA");
    const QList<CountryEntity> countries{oman, nameless};
    const struct {
        std::optional<QString> code;
        QString shown;
    } countryCases[] = {{QStringLiteral("om"), QStringLiteral("Oman")},
                        {QStringLiteral("KW"), QStringLiteral("KW")},
                        {QStringLiteral("qa"), QStringLiteral("qa")},
                        {QString(), QString()},
                        {std::nullopt, QString()}};
    for (const auto& c : countryCases)
        EXPECT_EQ(admin::countryName(c.code, countries), c.shown)
            << c.code.value_or(QStringLiteral("(none)")).toStdString();

    CurrencyEntity rial;
    rial.currencyCode = QStringLiteral("OMR");
    rial.currencyNameEn = QStringLiteral("Omani Rial");
    rial.currencyNameAr = QStringLiteral("ريال عماني");
    CurrencyEntity riyal = rial;
    riyal.currencyCode = QStringLiteral("SAR");
    riyal.localizedCurrencyName = QStringLiteral("Saudi Riyal");
    EXPECT_EQ(admin::currencyName(QStringLiteral("omr"), {rial, riyal}), QStringLiteral("Omani Rial"));
    EXPECT_EQ(admin::currencyName(QStringLiteral("SAR"), {rial, riyal}), QStringLiteral("Saudi Riyal"));
    EXPECT_EQ(admin::currencyName(QStringLiteral("AED"), {rial, riyal}), QStringLiteral("AED"));
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    EXPECT_EQ(admin::currencyName(QStringLiteral("OMR"), {rial}), QStringLiteral("ريال عماني"));
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
}

TEST(AccountSettingsRules, TheRequestTrimsAndSendsTheLogoOnlyWhereItIsKept) {
    admin::AccountEntries e = admin::accountEntriesOf(std::nullopt);
    e.name = QStringLiteral(" Acme ");
    e.phoneNo = QStringLiteral(" +96890000001");
    e.whatsappNo = QStringLiteral("+96890000002 ");
    const QByteArray logo("picture");
    api::MerchantAccountRequest r = admin::accountRequest(e, true, true, logo);
    EXPECT_EQ(r.name, QStringLiteral("Acme"));
    EXPECT_EQ(r.phoneNo, QStringLiteral("+96890000001"));
    EXPECT_EQ(r.whatsappNo, QStringLiteral("+96890000002"));
    EXPECT_EQ(r.dashColor, QStringLiteral("#fd7201ff"));
    EXPECT_EQ(r.notificationsLanguage, QStringLiteral("ar"));
    EXPECT_TRUE(r.shouldUpdatePhoto);
    EXPECT_EQ(r.logoBytes, logo);
    for (const auto& [editable, changed] : {std::pair{false, true}, std::pair{true, false}}) {
        r = admin::accountRequest(e, editable, changed, logo);
        EXPECT_FALSE(r.shouldUpdatePhoto);
        EXPECT_FALSE(r.logoBytes);
    }
}

class AccountSettingsTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    AccountSettingsView* openLoaded() {
        auto* view = open<AccountSettingsView>(QStringLiteral("/account-settings"));
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        EXPECT_TRUE(waitFor([view] { return !view->loading(); }));
        return view;
    }
    // Submit to its end.
    bool submitAndWait(AccountSettingsView* view) {
        const qsizetype before = requestCount(kSavePath);
        QCoro::waitFor(view->save());
        return requestCount(kSavePath) == before + 1 && !LoadingOverlay::instance().isShown();
    }
};

TEST_F(AccountSettingsTest, SubmitSendsTheTrimmedAccountAndTheSavedRecordIsTheCompanysNow) {
    account()["countryCode"] = "om";
    CompanyEntity current;
    current.name = QStringLiteral("Old name");
    current.address = QStringLiteral("Kept address");
    session::signedIn().currentCompany = current;
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->field(QStringLiteral("country"))->text(), QStringLiteral("Oman"));
    EXPECT_EQ(view->field(QStringLiteral("currency"))->text(), QStringLiteral("Omani Rial"));
    EXPECT_TRUE(view->findChild<QLabel*>(QStringLiteral("countryFlag")));

    view->field(QStringLiteral("name"))->input()->setText(QStringLiteral(" Acme "));
    view->logoPicker().updateBytes(testbackend::MediaRoutes::makeLogo(QStringLiteral("Acme")),
                                   media::FileTypeExtension::image);
    ASSERT_TRUE(submitAndWait(view));
    EXPECT_EQ(sentField(kSavePath, "Name"), QStringLiteral("Acme"));
    EXPECT_EQ(sentField(kSavePath, "DashColor"), QStringLiteral("#fd7201ff"));
    // The store settings page shows the colour saved here (the demo store had "FD7201").
    EXPECT_EQ(store().value("dashColor", Json()), Json("#fd7201ff"));
    EXPECT_EQ(sentField(kSavePath, "ShouldUpdateCompanyPhoto"), QStringLiteral("true"));
    EXPECT_TRUE(sentField(kSavePath, "CompanyPhoto"));
    EXPECT_EQ(toastText(), S::current().ACCOUNT_SETTINGS_saved());
    const CompanyEntity& company = *session::signedIn().currentCompany;
    EXPECT_EQ(company.name, QStringLiteral("Acme"));
    EXPECT_EQ(company.address, QStringLiteral("Kept address")); // only the account's own keys change
    EXPECT_FALSE(view->logoPicker().isChanged());
    EXPECT_EQ(view->field(QStringLiteral("name"))->text(), QStringLiteral("Acme"));
}

// The logo saved here shows in the menu at once, and a square one keeps below the window's mark in the
// menu's corner.
TEST_F(AccountSettingsTest, ASavedLogoShowsInTheMenuAtOnceBelowTheWindowsMark) {
    session::signedIn().currentCompany = CompanyEntity{};
    QWidget menu;
    menu.resize(235, 400);
    auto* column = new QVBoxLayout(&menu);
    column->setContentsMargins(0, 0, 0, 0);
    addMenuHeader(column, false, &menu);
    column->addStretch(1);
    menu.show();
    EXPECT_TRUE(menu.findChild<QWidget*>(QStringLiteral("logoPlaceholder")));

    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    QImage square(QSize(120, 120), QImage::Format_ARGB32);
    square.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    view->logoPicker().updateBytes(bytes, media::FileTypeExtension::image);
    ASSERT_TRUE(submitAndWait(view));
    const std::optional<QString> address = session::signedIn().currentCompany->photoURL;
    ASSERT_TRUE(address && !address->isEmpty());
    testbackend::Answer picture;
    picture.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("image/png")}};
    picture.body = bytes;
    backend.setAnswer(QStringLiteral("GET"), QUrl(*address).path(), picture);

    StoreLogo* logo = nullptr;
    ASSERT_TRUE(waitFor([&] {
        logo = menu.findChild<StoreLogo*>();
        return logo && logo->loaded();
    }));
    EXPECT_FALSE(menu.findChild<QWidget*>(QStringLiteral("logoPlaceholder")));
    const QRect drawn(logo->mapTo(&menu, logo->pictureRect().topLeft()), logo->pictureRect().size());
    EXPECT_GE(drawn.top(), look::frameMarkInset + look::frameMarkHeight) << drawn.top();
    EXPECT_EQ(drawn.width(), drawn.height());
    EXPECT_TRUE(QRect(logo->mapTo(&menu, QPoint(0, 0)), logo->size()).contains(drawn));
}

TEST_F(AccountSettingsTest, AStoreMerchantNeverSendsALogoFromHere) {
    signInAsOwner(QStringLiteral("ecommerce,whatsapp"));
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    view->logoPicker().updateBytes(testbackend::MediaRoutes::makeLogo(QStringLiteral("Acme")),
                                   media::FileTypeExtension::image);
    ASSERT_TRUE(submitAndWait(view));
    EXPECT_EQ(sentField(kSavePath, "ShouldUpdateCompanyPhoto"), QStringLiteral("false"));
    EXPECT_EQ(sentField(kSavePath, "CompanyPhoto"), std::nullopt);
    EXPECT_EQ(sentField(kSavePath, "Name"), QStringLiteral("Muscat Perfumes"));
}

TEST_F(AccountSettingsTest, AnAnswerWithoutSuccessIsNoSave) {
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    backend.once(QStringLiteral("POST"), QLatin1String(kSavePath),
                 testbackend::Answer::json(Json{{"returnedValue", nullptr}}));
    ASSERT_TRUE(submitAndWait(view));
    EXPECT_EQ(toastText(), S::current().ACCOUNT_SETTINGS_saveFailed());
    EXPECT_FALSE(session::signedIn().currentCompany);
}

TEST_F(AccountSettingsTest, NoSubmitBeforeTheAccountHasLoaded) {
    backend.once(QStringLiteral("GET"), QLatin1String(kProfilePath), testbackend::Answer::withStatus(500));
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->submitButton()->isEnabled());
    QCoro::waitFor(view->save());
    finishRequests();
    EXPECT_EQ(requestCount(kSavePath), 0); // blanks never overwrite the stored account
}

TEST_F(AccountSettingsTest, AViewOnlyMemberCannotSubmit) {
    signInAsViewer(QStringLiteral("whatsapp"));
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->submitButton()->isEnabled());
    EXPECT_FALSE(view->field(QStringLiteral("name"))->isEnabled());
    EXPECT_EQ(viewerSaveAnswer(kSavePath).value("errorCode", 0), 1403);
}

// Unsaved edits are dropped as the page is left: a menu entry asks nothing.
TEST_F(AccountSettingsTest, TypedEditsAreDroppedWithoutAQuestionWhenAMenuEntryLeaves) {
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    view->field(QStringLiteral("name"))->input()->setText(QStringLiteral("Typed by hand"));
    chooseMenuEntry(app.get(), QStringLiteral("/notifications"));
    EXPECT_TRUE(waitFor([this] { return router().currentRouteName() == "/notifications"; }));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

TEST_F(AccountSettingsTest, TheDashboardColourLabelStaysOnOneLine) {
    app->resize(1400, 900);
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    expectColourCaptionOnOneLine(view);
}

TEST_F(AccountSettingsTest, BothLanguages) {
    AccountSettingsView* view = openLoaded();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
    expectNoLatinText(view, {"Muscat Perfumes", "+96824001122", "+96891234567"});
}

} // namespace account_settings_test
} // namespace velmora::test
