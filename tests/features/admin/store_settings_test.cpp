// The store settings page: what a loaded profile fills and what Submit sends, the default box, the second
// language's question, the store facts a save refreshes (and a failed one leaves), and the view-only member.

#include "admin_fixture.h"
#include "core/session_facts.h"
#include "features/admin/store_settings_rules.h"
#include "features/admin/store_view.h"
#include "features/media/image_pdf_picker.h"
#include "media_routes.h"
#include "navigation/screen_catalog.h"
#include "session/signed_in_session.h"
#include "support/leave_questions.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/loading_overlay.h"
#include "ui/store_language_fields.h"
#include "ui/title_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmora::test {
namespace store_settings_test {

using admin::StoreEntries;
using admin::StoreView;
using testbackend::StoreProfileRoutes;
constexpr const char* kSavePath = StoreProfileRoutes::kUpdateCompanyPath;
constexpr const char* kProfilePath = testbackend::SessionRoutes::kStoreProfilePath;

CompanyEntity profileOf(const char* primary, std::optional<const char*> secondary) {
    CompanyEntity p;
    p.primaryLanguage = QString::fromLatin1(primary);
    if (secondary) p.secondaryLanguage = QString::fromLatin1(*secondary);
    return p;
}

TEST(StoreSettingsRules, TheSecondLanguageReadsAndGoesBack) {
    const struct {
        const char* primary;
        std::optional<const char*> secondary;
        bool on;
    } reads[] = {{"ar", "en", true},  {"en", "ar", true},          {"ar", "", false},
                 {"ar", "ar", false}, {"ar", std::nullopt, false}, {"ar", "none", false}};
    for (const auto& c : reads)
        EXPECT_EQ(admin::storeEntriesOf(profileOf(c.primary, c.secondary)).secondLanguage, c.on)
            << c.primary << " " << c.secondary.value_or("(none)");

    const struct {
        const char* primary;
        bool on;
        const char* sent;
    } sends[] = {{"ar", true, "en"}, {"ar", false, "none"}, {"en", true, "ar"}, {"en", false, "none"}};
    for (const auto& c : sends) {
        StoreEntries e = admin::storeEntriesOf(profileOf(c.primary, std::nullopt));
        e.secondLanguage = c.on;
        const Checked<CompanyEntity> sent = admin::checkStore(e, profileOf(c.primary, std::nullopt));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->secondaryLanguage, QString::fromLatin1(c.sent));
    }
    // Without a main language the stored second language goes back as it was loaded.
    CompanyEntity noPrimary;
    noPrimary.secondaryLanguage = QStringLiteral("en");
    StoreEntries e = admin::storeEntriesOf(noPrimary);
    e.secondLanguage = false;
    EXPECT_EQ(admin::checkStore(e, noPrimary)->secondaryLanguage, QStringLiteral("en"));
}

TEST(StoreSettingsRules, TheDefaultBoxAndTheColour) {
    CompanyEntity loaded;
    loaded.defaultBoxLength = 12;
    loaded.defaultBoxWidth = 7.5;
    StoreEntries e = admin::storeEntriesOf(loaded);
    EXPECT_EQ(e.boxLength, QStringLiteral("12.0"));
    EXPECT_EQ(e.boxWidth, QStringLiteral("7.5"));
    EXPECT_EQ(e.boxHeight, QString());
    admin::turnDimensions(e, true); // only blank fields get 0
    EXPECT_EQ(e.boxLength, QStringLiteral("12.0"));
    EXPECT_EQ(e.boxHeight, QStringLiteral("0"));

    e.boxWidth = QStringLiteral(" ");
    Checked<CompanyEntity> sent = admin::checkStore(e, loaded);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->defaultBoxLength, 12.0);
    EXPECT_EQ(sent->defaultBoxWidth, std::nullopt); // cleared by the merchant
    EXPECT_EQ(sent->defaultBoxHeight, 0.0);
    // A profile without a colour sends the platform's, alpha last; an unreadable one the same.
    EXPECT_EQ(sent->dashColor, QStringLiteral("#fd7201ff"));
    loaded.dashColor = QStringLiteral("#12345G");
    EXPECT_EQ(admin::checkStore(admin::storeEntriesOf(loaded), loaded)->dashColor,
              QStringLiteral("#fd7201ff"));
    loaded.dashColor = QStringLiteral("1E88E5");
    EXPECT_EQ(admin::checkStore(admin::storeEntriesOf(loaded), loaded)->dashColor,
              QStringLiteral("#1e88e5ff"));

    admin::turnDimensions(e, false); // the texts stay, nothing goes out
    EXPECT_EQ(e.boxLength, QStringLiteral("12.0"));
    sent = admin::checkStore(e, loaded);
    EXPECT_EQ(sent->defaultBoxLength, std::nullopt);
    EXPECT_EQ(sent->defaultBoxHeight, std::nullopt);

    e.dimensions = true;
    e.boxHeight = QStringLiteral(".");
    EXPECT_EQ(admin::checkStore(e, loaded).problem(),
              (FieldProblem{QStringLiteral("boxHeight"), S::current().STORE_VIEW_defaultBoxInvalid()}));
}

class StoreViewTest : public AdminTest {
protected:
    StoreView* openLoaded(const QVariant& argument = {}) {
        auto* view = open<StoreView>(QStringLiteral("/my-store"), argument);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        EXPECT_TRUE(waitFor([view] { return !view->loading(); }));
        return view;
    }
    // Submit to its end: the save, the reload and what follows it.
    bool submitAndWait(StoreView* view, qsizetype profileLoads) {
        QCoro::waitFor(view->updateCompanyProfile());
        return requestCount(kProfilePath) == profileLoads && !LoadingOverlay::instance().isShown();
    }
};

TEST_F(StoreViewTest, SubmitSendsTheFormAndTheStoreFactsFollowTheReload) {
    store().erase("dashColor");
    store()["useVat"] = false;
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->field(QStringLiteral("name"))->text(), QStringLiteral("Muscat Perfumes"));
    EXPECT_EQ(view->field(QStringLiteral("country"))->text(), QStringLiteral("Oman"));
    EXPECT_TRUE(view->findChild<QLabel*>(QStringLiteral("countryFlag")));
    EXPECT_TRUE(view->websiteSwitch()->isVisibleTo(view));

    view->field(QStringLiteral("name"))->input()->setText(QStringLiteral(" Muscat Perfumes & Oud "));
    view->option(QStringLiteral("vat"))->click();
    EXPECT_TRUE(session::signedIn().storeUsesVat); // before any Submit
    view->option(QStringLiteral("orderCheck"))->click();
    view->option(QStringLiteral("orderCheck"))->click(); // twice: as loaded
    ASSERT_TRUE(submitAndWait(view, 2));

    EXPECT_EQ(sentField(kSavePath, "dashColor"), QStringLiteral("#fd7201ff"));
    EXPECT_EQ(sentField(kSavePath, "Name"), QStringLiteral(" Muscat Perfumes & Oud ")); // as typed
    EXPECT_EQ(sentField(kSavePath, "useVat"), QStringLiteral("true"));
    EXPECT_EQ(sentField(kSavePath, "useOrderCheckState"), QStringLiteral("false"));
    EXPECT_EQ(sentField(kSavePath, "ShouldUpdateCompanyPhoto"), QStringLiteral("false"));
    EXPECT_EQ(sentField(kSavePath, "CompanyPhoto"), std::nullopt);
    EXPECT_EQ(sentField(kSavePath, "SecondaryLanguage"), QStringLiteral("en"));
    EXPECT_EQ(toastText(), S::current().STOREVIEW_storeUpdatedSuccessfully());

    // What the server kept is the page's and the process's now.
    const std::optional<CompanyEntity>& company = session::signedIn().currentCompany;
    ASSERT_TRUE(company);
    EXPECT_EQ(company->name, QStringLiteral(" Muscat Perfumes & Oud "));
    EXPECT_EQ(company->dashColor, QStringLiteral("#fd7201ff"));
    EXPECT_TRUE(session::signedIn().storeUsesVat);
    EXPECT_EQ(SessionFacts::storeSecondaryLanguage(), QStringLiteral("en"));
    EXPECT_EQ(view->field(QStringLiteral("name"))->text(), QStringLiteral(" Muscat Perfumes & Oud "));
    EXPECT_TRUE(view->languagesField()->secondBox()->isChecked());
}

// A refusal shows its message; an answer without a success flag is no save either, and says nothing.
TEST_F(StoreViewTest, AFailedSaveChangesNoStoreFactAndKeepsTheEdits) {
    CompanyEntity before;
    before.name = QStringLiteral("Before");
    session::signedIn().currentCompany = before;
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    view->field(QStringLiteral("email"))->input()->setText(QStringLiteral("sales@muscat-perfumes.example"));
    const std::pair<testbackend::Answer, QString> answers[] = {
        {testbackend::Answer::envelope(nullptr, false, QStringLiteral("Try again later")),
         QStringLiteral("Try again later")},
        {testbackend::Answer::json(Json{{"returnedValue", nullptr}}), QString()}};
    qsizetype sent = 0;
    for (const auto& [answer, error] : answers) {
        const qsizetype errors = feedback.errorTexts().size();
        backend.once(QStringLiteral("POST"), QLatin1String(kSavePath), answer);
        view->submitButton()->click();
        ++sent;
        ASSERT_TRUE(waitFor(
            [&] { return requestCount(kSavePath) == sent && !LoadingOverlay::instance().isShown(); }));
        finishRequests();
        EXPECT_EQ(requestCount(kProfilePath), 1) << error.toStdString(); // no reload
        EXPECT_EQ(session::signedIn().currentCompany->name, QStringLiteral("Before"));
        EXPECT_EQ(view->profile()->email, QStringLiteral("hello@muscat-perfumes.example"));
        EXPECT_EQ(view->field(QStringLiteral("email"))->text(),
                  QStringLiteral("sales@muscat-perfumes.example"));
        if (error.isEmpty())
            EXPECT_EQ(feedback.errorTexts().size(), errors);
        else
            EXPECT_EQ(feedback.errorTexts().last(), error);
        EXPECT_NE(toastText(), S::current().STOREVIEW_storeUpdatedSuccessfully());
    }
}

TEST_F(StoreViewTest, WithoutALoadedProfileSubmitSendsNothing) {
    backend.once(QStringLiteral("GET"), QLatin1String(kProfilePath), testbackend::Answer::withStatus(500));
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->submitButton()->isEnabled());
    QCoro::waitFor(view->updateCompanyProfile());
    finishRequests();
    EXPECT_EQ(requestCount(kSavePath), 0);
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    EXPECT_FALSE(view->languagesField()); // no main language, no store languages section
}

TEST_F(StoreViewTest, TheDefaultBoxShowsWithDimensionsAndGoesEmptyWithout) {
    store()["dimensionsEnabled"] = false;
    store().erase("defaultBoxLength");
    store().erase("defaultBoxWidth");
    store().erase("defaultBoxHeight");
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    QWidget* box = view->findChild<QWidget*>(QStringLiteral("defaultBox"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isVisibleTo(view));
    view->option(QStringLiteral("dimensions"))->click();
    EXPECT_TRUE(box->isVisibleTo(view));
    for (const char* name : {"boxLength", "boxWidth", "boxHeight"})
        EXPECT_EQ(view->field(QString::fromLatin1(name))->text(), QStringLiteral("0")) << name;
    view->field(QStringLiteral("boxLength"))->input()->setText(QStringLiteral("35"));
    view->option(QStringLiteral("dimensions"))->click();
    EXPECT_FALSE(box->isVisibleTo(view));
    EXPECT_EQ(view->field(QStringLiteral("boxLength"))->text(), QStringLiteral("35"));
    ASSERT_TRUE(submitAndWait(view, 2));
    for (const char* name : {"DefaultBoxLength", "DefaultBoxWidth", "DefaultBoxHeight"})
        EXPECT_EQ(sentField(kSavePath, name), QString()) << name;
    EXPECT_EQ(sentField(kSavePath, "DimensionsEnabled"), QStringLiteral("false"));
}

TEST_F(StoreViewTest, TheSecondLanguageChangesOnlyAfterItsQuestion) {
    store()["primaryLanguage"] = "ar";
    store()["secondaryLanguage"] = "en";
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    QCheckBox* second = view->languagesField()->secondBox();
    EXPECT_EQ(second->text(), S::current().STORE_LANGUAGES_alsoInEnglish());
    ASSERT_TRUE(second->isChecked());

    second->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("noButton"); }));
    EXPECT_TRUE(second->isChecked()); // nothing changes while the question is open
    dialogButton("noButton")->click();
    ASSERT_TRUE(waitFor([this] { return !dialogButton("noButton"); }));
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(view->entries().secondLanguage);

    second->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("yesButton"); }));
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([view] { return !view->entries().secondLanguage; }));
    EXPECT_FALSE(second->isChecked());
    ASSERT_TRUE(submitAndWait(view, 2));
    EXPECT_EQ(sentField(kSavePath, "SecondaryLanguage"), QStringLiteral("none"));
    // Read back, the store shows one language.
    EXPECT_FALSE(view->languagesField()->secondBox()->isChecked());
}

TEST_F(StoreViewTest, ANewLogoIsSentOnceAndThePickerForgetsItAfterTheSave) {
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    view->logoPicker().updateBytes(testbackend::MediaRoutes::makeLogo(QStringLiteral("New")),
                                   media::FileTypeExtension::image);
    ASSERT_TRUE(submitAndWait(view, 2));
    EXPECT_EQ(sentField(kSavePath, "ShouldUpdateCompanyPhoto"), QStringLiteral("true"));
    EXPECT_TRUE(sentField(kSavePath, "CompanyPhoto"));
    EXPECT_FALSE(view->logoPicker().isChanged());
    EXPECT_TRUE(view->logoPicker().existingUrl()->contains(QStringLiteral("/files/store/")));
    ASSERT_TRUE(submitAndWait(view, 3));
    EXPECT_EQ(sentField(kSavePath, "ShouldUpdateCompanyPhoto"), QStringLiteral("false"));
    EXPECT_EQ(sentField(kSavePath, "CompanyPhoto"), std::nullopt);
}

TEST_F(StoreViewTest, AViewOnlyMemberChangesNothingAndTheServerRefusesThem) {
    signInAsViewer();
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->submitButton()->isEnabled());
    EXPECT_EQ(view->submitButton()->toolTip(), S::current().PERMISSION_denied());
    EXPECT_FALSE(view->option(QStringLiteral("vat"))->isEnabled());
    EXPECT_FALSE(view->field(QStringLiteral("name"))->isEnabled());

    // The same token straight at the server.
    const Json refusal = viewerSaveAnswer(kSavePath);
    EXPECT_EQ(refusal.value("success", true), false);
    EXPECT_EQ(refusal.value("errorCode", 0), 1403);
}

TEST_F(StoreViewTest, TheBackArrowOnlyWhenPushedWithIt) {
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->frame()->backArrow() && view->frame()->backArrow()->isVisibleTo(view));
    // As the delivery price policy page pushes it.
    router().pushBuilt(ScreenCatalog::create(
        {.screen = QStringLiteral("StoreView"), .values = {{QStringLiteral("showBackButton"), true}}}));
    auto* pushed = shownScreen<StoreView>();
    ASSERT_TRUE(pushed && pushed != view);
    EXPECT_TRUE(pushed->frame()->backArrow() && pushed->frame()->backArrow()->isVisibleTo(pushed));
    ASSERT_TRUE(waitFor([pushed] { return !pushed->loading(); }));
}

// Unsaved edits are dropped as the page is left: a menu entry asks nothing.
TEST_F(StoreViewTest, TypedEditsAreDroppedWithoutAQuestionWhenAMenuEntryLeaves) {
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    view->field(QStringLiteral("name"))->input()->setText(QStringLiteral("Typed by hand"));
    chooseMenuEntry(app.get(), QStringLiteral("/orders"));
    EXPECT_TRUE(waitFor([this] { return router().currentRouteName() == "/orders"; }));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

// Each description is laid out in its own language's direction and from that language's side, on an
// English page as on an Arabic one: the Arabic one's full stop at its left end, the English one's at its
// right.
TEST_F(StoreViewTest, EachDescriptionKeepsItsLanguagesDirectionOnEitherPage) {
    for (const Qt::LayoutDirection page : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(page);
        StoreView* view = openLoaded();
        ASSERT_TRUE(view);
        settleEvents();
        const struct {
            const char* name;
            Qt::LayoutDirection own;
            Qt::Alignment side;
        } fields[] = {{"descriptionAr", Qt::RightToLeft, Qt::AlignRight},
                      {"descriptionEn", Qt::LeftToRight, Qt::AlignLeft}};
        for (const auto& field : fields) {
            auto* edit = view->findChild<QPlainTextEdit*>(QLatin1String(field.name));
            ASSERT_TRUE(edit) << field.name;
            const QTextOption option = edit->document()->defaultTextOption();
            EXPECT_EQ(option.textDirection(), field.own) << field.name << " on page " << int(page);
            EXPECT_EQ(option.alignment() & Qt::AlignHorizontal_Mask, field.side | Qt::AlignAbsolute)
                << field.name << " on page " << int(page);
        }
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(StoreViewTest, TheDashColourLabelStaysOnOneLine) {
    app->resize(1400, 900);
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    expectColourCaptionOnOneLine(view);
}

TEST_F(StoreViewTest, BothLanguagesAndTheNarrowWindow) {
    StoreView* view = openLoaded();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
    expectNoLatinText(
        view, {"Muscat Perfumes", "Sultan Qaboos Street, Al Khuwair, Muscat", "+96824001122",
               "hello@muscat-perfumes.example", "+96891234567", "Muscat Perfumes Trading LLC", "OM1100287364",
               "Oud, musk and attars blended in Muscat since 1998, with gift sets wrapped by hand."});
    app->resize(460, 800);
    QCoreApplication::processEvents();
    auto* divider = view->findChild<QFrame*>(QStringLiteral("settingsDivider"));
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->frameShape(), QFrame::HLine);
}

} // namespace store_settings_test
} // namespace velmora::test
