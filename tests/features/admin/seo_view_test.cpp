// The SEO page: the store settings it loads and sends (the server's codes replace the pasted tags), the
// verification file, the coverage header, the Submit that only the store tab has; and the three lists: one
// search per pause in typing, the filter from the first page, the count line, only the newest answer shown,
// and the SEO dialog's save that replaces the row and reloads the coverage.

#include "admin_fixture.h"
#include "catalog_routes.h"
#include "core/clock.h"
#include "core/session_facts.h"
#include "features/admin/seo/seo_view.h"
#include "features/storefront/seo/seo_editor_dialog.h"
#include "navigation/screen_catalog.h"
#include "seo_routes.h"
#include "storefront_routes.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/tab_strip.h"
#include "ui/text_area.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

namespace velmora::test {
namespace seo_view_test {

using admin::SeoEntityList;
using admin::SeoView;
using testbackend::SeoRoutes;

SeoItemEntity item(qint64 id, std::optional<bool> custom) {
    SeoItemEntity i;
    i.id = id;
    i.entityType = 1;
    i.nameEn = QStringLiteral("Royal Oud");
    i.hasCustomSeo = custom;
    return i;
}

TEST(SeoRules, TheRowLineTheCountsAndTheFile) {
    const QString locale = SessionFacts::currentLocale();
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    SeoItemEntity i = item(1, true);
    i.seoTitleAr = QStringLiteral("  عود ملكي ");
    i.seoDescriptionEn = QStringLiteral("Aged oud");
    EXPECT_EQ(admin::seoRowSubtitle(i), QStringLiteral("عود ملكي")); // a title in either language first
    i.seoTitleEn = QStringLiteral(" Royal ");
    EXPECT_EQ(admin::seoRowSubtitle(i), QStringLiteral("Royal"));
    i.seoTitleEn = i.seoTitleAr = QStringLiteral("   ");
    EXPECT_EQ(admin::seoRowSubtitle(i), QStringLiteral("Aged oud"));
    i.seoDescriptionEn.reset();
    EXPECT_EQ(admin::seoRowSubtitle(i), QString()); // custom, with every text blank
    EXPECT_EQ(admin::seoRowSubtitle(item(1, std::nullopt)), S::current().SEO_automatic());

    SeoItemListEntity counts;
    counts.overallCount = 10;
    counts.missingCount = 4;
    EXPECT_EQ(admin::seoCountLine(counts), QStringLiteral("6 of 10 have custom SEO"));
    EXPECT_EQ(admin::seoCountLine({}), QStringLiteral("0 of 0 have custom SEO"));

    EXPECT_EQ(admin::verificationFileAddress(QStringLiteral("abc")), QStringLiteral("/abc.txt"));
    EXPECT_EQ(admin::verificationFileAddress(QString()), QString());
    EXPECT_EQ(admin::verificationFileAddress(std::nullopt), QString());

    EXPECT_EQ(SeoRoutes::verificationCode(QStringLiteral("<meta name=\"google-site-verification\" "
                                                         "content=\"Ab12_x\" />")),
              QStringLiteral("Ab12_x"));
    EXPECT_EQ(SeoRoutes::verificationCode(QStringLiteral(" Ab12 ")), QStringLiteral("Ab12"));
    SessionFacts::setCurrentLocale(locale);
}

class SeoViewTest : public AdminTest {
protected:
    // The SEO dialog as the test answers it: the item it was opened with, and what it "saved".
    SeoView* openLoaded() {
        ScreenCatalog::registerScreen(QStringLiteral("SeoView"), [this](const ScreenRequest&) -> QWidget* {
            return new SeoView(
                [this](QWidget*, SeoItemEntity opened) -> QCoro::Task<std::optional<SeoItemEntity>> {
                    editorOpened = opened;
                    co_return saveAnswer;
                });
        });
        auto* view = open<SeoView>(QStringLiteral("/seo"));
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        EXPECT_TRUE(waitFor([&] { return !view->loading() && view->health(); }));
        finishRequests();
        return view;
    }
    SeoEntityList* showTab(SeoView* view, int index) {
        view->tabs()->setCurrentIndex(index);
        SeoEntityList* list = view->shownList();
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        EXPECT_TRUE(waitFor([list] { return list->query().answered() && !list->query().busy(); }));
        finishRequests();
        return list;
    }
    Json lastListBody() const {
        return backend.lastRequestTo(QLatin1String(SeoRoutes::kEntitiesPath))->json();
    }

    testbackend::CatalogRoutes catalog{backend};
    testbackend::StorefrontRoutes storefront{backend};
    SeoRoutes seo{backend, catalog, storefront};
    std::optional<SeoItemEntity> editorOpened;
    std::optional<SeoItemEntity> saveAnswer;
};

TEST_F(SeoViewTest, SubmitSendsTheSettingsAndShowsTheCodesTheServerKept) {
    seo.settings["indexNowKey"] = "abc";
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->verificationFile()->text(), QStringLiteral("/abc.txt"));
    EXPECT_TRUE(view->verificationFile()->isVisibleTo(view));
    EXPECT_EQ(view->codeField(QStringLiteral("bingSiteVerification"))->text(),
              QStringLiteral("8F2D41C7A9B05E36"));
    const QString coverage = view->coverageText();
    EXPECT_TRUE(coverage.startsWith(S::current().SEO_coverage() + QStringLiteral(": ")))
        << coverage.toStdString();

    view->descriptionBox(QStringLiteral("metaDescriptionEn"))
        ->setPlainText(QStringLiteral(" Oud from Muscat "));
    view->codeField(QStringLiteral("googleSiteVerification"))
        ->input()
        ->setText(QStringLiteral("<meta name=\"google-site-verification\" content=\"G00gle-Code\" />"));
    view->submitButton()->click();
    ASSERT_TRUE(waitFor([&] {
        return requestCount(SeoRoutes::kUpdateSettingsPath) == 1 && !LoadingOverlay::instance().isShown();
    }));
    finishRequests();
    const Json sent = backend.lastRequestTo(QLatin1String(SeoRoutes::kUpdateSettingsPath))->json();
    QStringList keys;
    for (const auto& [key, value] : sent.items())
        keys << QString::fromStdString(key);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"bingSiteVerification", "googleSiteVerification", "id", "indexNowKey",
                                 "metaDescriptionAr", "metaDescriptionEn"}));
    EXPECT_EQ(sent["id"], 41);
    EXPECT_EQ(sent["metaDescriptionEn"], " Oud from Muscat "); // as typed
    EXPECT_EQ(sent["indexNowKey"], "abc");
    EXPECT_EQ(toastText(), S::current().savedSuccessfully());
    EXPECT_EQ(view->codeField(QStringLiteral("googleSiteVerification"))->text(),
              QStringLiteral("G00gle-Code"));
    EXPECT_EQ(view->descriptionBox(QStringLiteral("metaDescriptionEn"))->toPlainText(),
              QStringLiteral(" Oud from Muscat "));
    EXPECT_EQ(requestCount(SeoRoutes::kHealthPath), 1); // the store settings do not move the coverage
    EXPECT_FALSE(view->hasChanges()); // what was saved, the server's code included, is no typed work

    // A refused save keeps what was typed and says nothing of its own.
    backend.once(QStringLiteral("POST"), QLatin1String(SeoRoutes::kUpdateSettingsPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Try again later")));
    view->codeField(QStringLiteral("bingSiteVerification"))->input()->setText(QStringLiteral("typed"));
    view->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return requestCount(SeoRoutes::kUpdateSettingsPath) == 2; }));
    finishRequests();
    EXPECT_EQ(feedback.errorTexts().last(), QStringLiteral("Try again later"));
    EXPECT_EQ(view->codeField(QStringLiteral("bingSiteVerification"))->text(), QStringLiteral("typed"));
    EXPECT_TRUE(view->hasChanges());
}

// The verification codes start at the page's side, the empty one's hint with them, and a code runs left
// to right on either page.
TEST_F(SeoViewTest, TheVerificationCodesStartAtThePagesSide) {
    for (const Qt::LayoutDirection page : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(page);
        SeoView* view = openLoaded();
        ASSERT_TRUE(view);
        settleEvents();
        const Qt::Alignment start = page == Qt::LeftToRight ? Qt::AlignLeft : Qt::AlignRight;
        for (const char* name : {"googleSiteVerification", "bingSiteVerification"}) {
            const QLineEdit* input = view->codeField(QLatin1String(name))->input();
            EXPECT_EQ(input->alignment() & Qt::AlignHorizontal_Mask, start | Qt::AlignAbsolute)
                << name << " on page " << int(page);
        }
        EXPECT_EQ(view->codeField(QStringLiteral("bingSiteVerification"))->input()->layoutDirection(),
                  Qt::LeftToRight)
            << "on page " << int(page);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(SeoViewTest, WithoutSettingsSubmitIsShutAndTheListTabsHaveNone) {
    backend.once(QStringLiteral("GET"), QLatin1String(SeoRoutes::kSettingsPath),
                 testbackend::Answer::envelope(nullptr));
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->settingsMissing());
    EXPECT_TRUE(view->submitButton()->isVisibleTo(view));
    EXPECT_FALSE(view->submitButton()->isEnabled());
    EXPECT_FALSE(view->verificationFile()->isVisibleTo(view));
    QCoro::waitFor(view->updateSeoSettings());
    EXPECT_EQ(requestCount(SeoRoutes::kUpdateSettingsPath), 0);

    for (int tab : {1, 2, 3}) {
        ASSERT_TRUE(showTab(view, tab));
        EXPECT_FALSE(view->submitButton()->isVisibleTo(view)) << tab;
        EXPECT_EQ(lastListBody()["entityType"], tab);
    }
    view->tabs()->setCurrentIndex(0);
    EXPECT_TRUE(view->submitButton()->isVisibleTo(view));
    EXPECT_FALSE(view->shownList());
}

TEST_F(SeoViewTest, TypingSearchesOnceAfterThePauseAndTheFilterGoesToTheFirstPage) {
    ScopedClockScale fast(0.01);
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    SeoEntityList* list = showTab(view, 1);
    ASSERT_TRUE(list);
    EXPECT_EQ(lastListBody(), (Json{{"entityType", 1},
                                    {"pageIndex", 0},
                                    {"pageSize", 20},
                                    {"searchString", nullptr},
                                    {"onlyMissing", false}}));
    EXPECT_EQ(list->rows().size(), 20);
    EXPECT_TRUE(list->countLine()->isVisibleTo(view));

    const qsizetype before = requestCount(SeoRoutes::kEntitiesPath);
    QTest::keyClicks(list->searchField()->input(), QStringLiteral("abc"));
    EXPECT_EQ(requestCount(SeoRoutes::kEntitiesPath), before);
    ASSERT_TRUE(waitFor([&] { return requestCount(SeoRoutes::kEntitiesPath) == before + 1; }));
    passProgramTime(1000);
    finishRequests();
    EXPECT_EQ(requestCount(SeoRoutes::kEntitiesPath), before + 1);
    EXPECT_EQ(lastListBody(), (Json{{"entityType", 1},
                                    {"pageIndex", 0},
                                    {"pageSize", 20},
                                    {"searchString", "abc"},
                                    {"onlyMissing", false}}));
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_EQ(list->statePanel()->state(), ListState::empty);
    EXPECT_EQ(list->statePanel()->textLabel()->text(), S::current().SEO_nothingToShowHere());

    // Blanks are no search; the filter goes back to the first page at once.
    list->searchField()->input()->setText(QStringLiteral("   "));
    ASSERT_TRUE(waitFor([&] { return requestCount(SeoRoutes::kEntitiesPath) == before + 2; }));
    finishRequests();
    EXPECT_EQ(lastListBody()["searchString"], nullptr);
    list->query().paging.pageIndex = 2;
    QTest::mouseClick(list->missingSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return requestCount(SeoRoutes::kEntitiesPath) == before + 3; }));
    finishRequests();
    EXPECT_EQ(lastListBody()["pageIndex"], 0);
    EXPECT_EQ(lastListBody()["onlyMissing"], true);
}

TEST_F(SeoViewTest, OnlyTheNewestAnswerIsShownWithItsCounts) {
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    SeoEntityList* list = showTab(view, 1);
    ASSERT_TRUE(list);
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    seo.nextEntitiesGate = gate;
    list->query().searchNow(QStringLiteral("musk")); // its answer waits
    ASSERT_TRUE(waitFor([&] { return gate->waiting() == 1; }));
    backend.once(
        QStringLiteral("POST"), QLatin1String(SeoRoutes::kEntitiesPath),
        testbackend::Answer::envelope(Json{{"items", Json::array({Json{{"id", 7}, {"nameEn", "Black Oud"}}})},
                                           {"totalCount", 1},
                                           {"missingCount", 4},
                                           {"overallCount", 10}}));
    list->query().searchNow(QStringLiteral("oud"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 1; }));
    gate->release();
    finishRequests();
    ASSERT_EQ(list->rows().size(), 1);
    EXPECT_EQ(list->rows()[0]->text(), QStringLiteral("Black Oud"));
    EXPECT_EQ(list->countLine()->text(), QStringLiteral("6 of 10 have custom SEO"));
}

TEST_F(SeoViewTest, ASavedEditReplacesTheRowAndReloadsTheCoverageAndAClosedOneChangesNothing) {
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    SeoEntityList* list = showTab(view, 2);
    ASSERT_TRUE(list);
    const int row = 1;
    const SeoItemEntity before = list->query().rows()[row];
    ASSERT_NE(before.hasCustomSeo, true);
    const QString countLine = list->countLine()->text();
    const qsizetype loads = requestCount(SeoRoutes::kEntitiesPath);

    list->rows()[row]->click(); // closed without a save
    finishRequests();
    ASSERT_TRUE(editorOpened);
    EXPECT_EQ(editorOpened->id, before.id);
    EXPECT_EQ(list->query().rows()[row].toJson(), before.toJson());
    EXPECT_EQ(requestCount(SeoRoutes::kHealthPath), 1);

    SeoItemEntity saved = before;
    saved.seoTitleEn = QStringLiteral("Musk for every day");
    saved.hasCustomSeo = true;
    saveAnswer = saved;
    list->rows()[row]->findChild<QAbstractButton*>(QStringLiteral("editSeo"))->click();
    ASSERT_TRUE(waitFor([&] { return requestCount(SeoRoutes::kHealthPath) == 2; }));
    finishRequests();
    EXPECT_EQ(list->query().rows()[row].toJson(), saved.toJson());
    EXPECT_EQ(list->rows()[row]->findChild<QLabel*>(QStringLiteral("seoPill"))->text(),
              S::current().SEO_custom());
    // One more record has its own texts, counted without a reload.
    const QStringList figures = countLine.split(u' ');
    ASSERT_GE(figures.size(), 3);
    SeoItemListEntity counts;
    counts.overallCount = figures[2].toLongLong();
    counts.missingCount = figures[2].toLongLong() - figures[0].toLongLong() - 1;
    EXPECT_EQ(list->countLine()->text(), admin::seoCountLine(counts));
    EXPECT_EQ(requestCount(SeoRoutes::kEntitiesPath), loads);
}

// The dialog itself: "Cancel" sends nothing and closes with nothing; "Submit" sends what was typed, trimmed,
// and closes with what the server kept.
TEST_F(SeoViewTest, TheDialogSendsWhatWasTypedAndClosesWithWhatTheServerKept) {
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    SeoEntityList* list = showTab(view, 1);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->query().rows().isEmpty());
    const SeoItemEntity opened = list->query().rows()[0];
    for (const bool submit : {false, true}) {
        std::optional<std::optional<SeoItemEntity>> closed;
        QCoro::connect(seo::showSeoEditorDialog(view, opened), view,
                       [&](std::optional<SeoItemEntity> kept) { closed = std::move(kept); });
        AlertDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>("seoEditor")) != nullptr; }));
        auto* title = dialog->findChild<CustomTextField*>(QStringLiteral("seoTitleEn"));
        ASSERT_TRUE(title);
        title->setText(QStringLiteral("  Oud for every evening  "));
        const qsizetype sent = requestCount(SeoRoutes::kUpdateEntityPath);
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(submit ? QStringLiteral("seoSubmit")
                                                                     : QStringLiteral("seoCancel")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return closed.has_value(); })) << submit;
        EXPECT_EQ(requestCount(SeoRoutes::kUpdateEntityPath), sent + (submit ? 1 : 0));
        if (!submit) {
            EXPECT_FALSE(*closed);
            continue;
        }
        const Json body = backend.lastRequestTo(QLatin1String(SeoRoutes::kUpdateEntityPath))->json();
        EXPECT_EQ(body.value("id", Json()), Json(*opened.id));
        EXPECT_NE(body.dump().find("\"Oud for every evening\""), std::string::npos) << body.dump();
        ASSERT_TRUE(*closed);
        EXPECT_EQ((*closed)->id, opened.id);
        EXPECT_EQ((*closed)->seoTitleEn, QStringLiteral("Oud for every evening"));
        EXPECT_EQ(toastText(), QStringLiteral("Saved Successfully"));
    }
}

// In English, whose captions are the longer ones: each description box stands exactly under its title's
// box, and every caption is whole.
TEST_F(SeoViewTest, TheDialogsBoxesLineUpUnderWholeCaptions) {
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    SeoEntityList* list = showTab(view, 3);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->query().rows().isEmpty());
    QCoro::connect(seo::showSeoEditorDialog(view, list->query().rows()[0]), view,
                   [](std::optional<SeoItemEntity>) {});
    AlertDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>("seoEditor")) != nullptr; }));
    settleEvents();
    const auto edges = [](const QWidget* box) {
        const QRect r(box->mapToGlobal(QPoint(0, 0)), box->size());
        return std::pair{r.left(), r.right()};
    };
    QList<int> boxTops;
    for (const char* language : {"En", "Ar"}) {
        auto* title =
            dialog->findChild<CustomTextField*>(QStringLiteral("seoTitle") + QLatin1String(language));
        auto* description =
            dialog->findChild<TextArea*>(QStringLiteral("seoDescription") + QLatin1String(language));
        ASSERT_TRUE(title && description) << language;
        EXPECT_EQ(edges(description->input()->parentWidget()), edges(title->input()->parentWidget()))
            << language;
        boxTops << description->input()->parentWidget()->mapToGlobal(QPoint(0, 0)).y();
        for (const FitTextLabel* caption : {title->caption(), description->findChild<FitTextLabel*>()}) {
            ASSERT_TRUE(caption) << language;
            EXPECT_FALSE(caption->isElided()) << caption->text().toStdString();
        }
    }
    EXPECT_EQ(boxTops[0], boxTops[1]);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("seoCancel")), Qt::LeftButton);
}

TEST_F(SeoViewTest, AViewOnlyMemberCannotEditAndTheServerRefuses) {
    signInAsViewer();
    signInAsMember({{QStringLiteral("ecommerce.marketing"), qint64(PermissionLevel::view)}});
    backend.addViewOnlyMember(QStringLiteral("viewer@muscat-perfumes.example"));
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->submitButton()->isEnabled());
    EXPECT_TRUE(view->codeField(QStringLiteral("googleSiteVerification"))->input()->isReadOnly());
    SeoEntityList* list = showTab(view, 1);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->rows().isEmpty());
    EXPECT_FALSE(list->rows()[0]->isEnabled());
    QCoro::waitFor(list->openEditor(0));
    EXPECT_FALSE(editorOpened);
    EXPECT_EQ(viewerSaveAnswer(SeoRoutes::kUpdateSettingsPath).value("errorCode", Json()), 1403);
}

TEST_F(SeoViewTest, TheArabicPageKeepsNoEnglishText) {
    SeoView* view = openLoaded();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
    expectNoLatinText(view, {QStringLiteral("/b7e41c9a2f6d4e1b8c3a5d7f90e2b4c6.txt")}); // the store's file
    ASSERT_TRUE(showTab(view, 1));
    expectNoStaleTexts(view);
    expectNoLatinText(view, {QStringLiteral("/b7e41c9a2f6d4e1b8c3a5d7f90e2b4c6.txt")}); // the store's file
}

} // namespace seo_view_test
} // namespace velmora::test
