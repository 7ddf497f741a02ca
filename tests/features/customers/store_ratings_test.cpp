#include "auth_routes.h"
#include "features/customers/customers_screens.h"
#include "features/customers/ratings_picker.h"
#include "features/customers/store_ratings_view.h"
#include "net/requests_underway.h"
#include "rating_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/tab_strip.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

#include <functional>

namespace velmora::test {
namespace store_ratings_test {

using customers::StoreRatingsState;
using customers::StoreRatingsView;
const QString kListPath = QString::fromLatin1(testbackend::RatingRoutes::kListPath);
const QString kStatusPath = QString::fromLatin1(testbackend::RatingRoutes::kStatusPath);
const QString kManualPath = QString::fromLatin1(testbackend::RatingRoutes::kManualPath);

StoreRatingListEntity listFrom(const char* json) {
    return StoreRatingListEntity::fromJson(Json::parse(json));
}

QList<qint64> idsOf(const QList<StoreRatingEntity>& ratings) {
    QList<qint64> ids;
    for (const StoreRatingEntity& r : ratings)
        ids << r.id.value_or(0);
    return ids;
}

TEST(StoreRatingsState, PagesAppendWithoutRepeatsAndAResetStartsOver) {
    StoreRatingsState state;
    EXPECT_EQ(state.nextPage(1, false), 1);
    state.applyPage(1, listFrom(R"({"items": [{"id": 1}, {"id": 2}], "pendingCount": 45, "approvedCount": 3,
        "summary": {"average": 4.5, "count": 3}})"),
                    true);
    // A page that repeats a rating already shown adds only the new ones.
    state.applyPage(1, listFrom(R"({"items": [{"id": 2}, {"id": 3}, {"id": 3}], "pendingCount": 45})"),
                    false);
    EXPECT_EQ(idsOf(state.tab(1).items), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(state.tab(1).loaded);
    EXPECT_TRUE(state.offersMore(1));
    // Counts missing from an answer read as 0.
    EXPECT_EQ(state.tab(2).count, 0);
    EXPECT_EQ(state.approvedTotal, 0);

    for (int id = 4; id <= 20; ++id)
        state.tab(1).items << StoreRatingEntity{.id = id};
    EXPECT_EQ(state.nextPage(1, false), 2);
    EXPECT_EQ(state.nextPage(1, true), 1);
    state.applyPage(1, listFrom(R"({"items": [{"id": 9}], "pendingCount": 1})"), true);
    EXPECT_EQ(idsOf(state.tab(1).items), (QList<qint64>{9}));
    EXPECT_FALSE(state.offersMore(1));
}

TEST(StoreRatingsState, AStatusChangeMovesCountsNeverBelowZeroAndLeavesTheSelection) {
    StoreRatingsState state;
    state.tab(1).items = {StoreRatingEntity{.id = 1}, StoreRatingEntity{.id = 2}, StoreRatingEntity{.id = 3}};
    state.tab(1).count = 2; // the count the server gave is already behind
    state.tab(2).count = 5;
    state.tab(2).loaded = true;
    state.selected = {1, 3, 8};
    EXPECT_EQ(state.applyStatusChange(1, {1, 3, 7}, 2), 2);
    EXPECT_EQ(idsOf(state.tab(1).items), (QList<qint64>{2}));
    EXPECT_EQ(state.tab(1).count, 0);
    EXPECT_EQ(state.tab(2).count, 7);
    EXPECT_FALSE(state.tab(2).loaded);
    EXPECT_EQ(state.selected, (QSet<qint64>{8}));
}

TEST(StoreRatingsDecisions, OffersPerTabAverageTextAndStarFill) {
    struct Case {
        qint64 status;
        bool approve, hide, pin;
    };
    for (const Case& c :
         {Case{1, true, true, false}, Case{2, false, true, true}, Case{3, true, false, false}}) {
        const customers::RatingOffers offers = customers::ratingOffers(c.status);
        EXPECT_EQ(offers.approve, c.approve) << c.status;
        EXPECT_EQ(offers.hide, c.hide) << c.status;
        EXPECT_EQ(offers.pin, c.pin) << c.status;
    }
    EXPECT_EQ(customers::ratingsAverageText(4.25, 0), QStringLiteral("—"));
    EXPECT_EQ(customers::ratingsAverageText(3.46, 12), QStringLiteral("3.5"));
    EXPECT_DOUBLE_EQ(customers::starFill(3.5, 2), 1.0);
    EXPECT_DOUBLE_EQ(customers::starFill(3.5, 3), 0.5);
    EXPECT_DOUBLE_EQ(customers::starFill(3.5, 4), 0.0);
    // A date without a zone is UTC; an unreadable one shows nothing.
    EXPECT_EQ(customers::ratingDateText(QStringLiteral("2026-03-05T10:00:00")).isEmpty(), false);
    EXPECT_EQ(customers::ratingDateText(QStringLiteral("soon")), QString());
    EXPECT_EQ(customers::ratingDateText(std::nullopt), QString());
}

TEST(StoreRatingsDecisions, TheManualDialogStartsWithinBoundsAndSendsTheDateOnlyWhenChanged) {
    const QDate today(2026, 12, 16);
    struct Case {
        const char* json;
        int stars;
        QDate date;
    };
    for (const Case& c : {Case{R"({"stars": 0, "createdDate": "2026-05-01T10:00:00"})", 1, QDate(2026, 5, 1)},
                          Case{R"({"stars": 7, "createdDate": "2027-01-01T10:00:00"})", 5, today},
                          Case{R"({"createdDate": "later"})", 5, today}}) {
        const auto entries =
            customers::manualRatingStart(StoreRatingEntity::fromJson(Json::parse(c.json)), today);
        EXPECT_EQ(entries.stars, c.stars) << c.json;
        EXPECT_EQ(entries.date, c.date) << c.json;
        EXPECT_EQ(entries.initialDate, c.date) << c.json;
    }
    customers::ManualRatingEntries entries = customers::manualRatingStart(std::nullopt, today);
    EXPECT_EQ(entries.stars, 5);
    EXPECT_FALSE(customers::manualRatingRequest(entries, 0)); // no name yet
    entries.name = QStringLiteral("   ");
    EXPECT_FALSE(customers::manualRatingRequest(entries, 0));
    entries.name = QStringLiteral("  Huda ");
    entries.city = QStringLiteral(" Sur ");
    auto request = customers::manualRatingRequest(entries, 0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->toJson(), (Json{{"Id", 0},
                                       {"DisplayName", "Huda"},
                                       {"City", "Sur"},
                                       {"Stars", 5},
                                       {"Comment", ""},
                                       {"Date", nullptr}}));
    entries.date = QDate(2025, 2, 3);
    EXPECT_EQ(customers::manualRatingRequest(entries, 4)->toJson()["Date"], "2025-02-03");
}

TEST(StoreRatingsDecisions, HalfAStarFillsFromTheRightInRightToLeft) {
    const auto amberAt = [](Qt::LayoutDirection direction, int x) {
        customers::RatingStars stars(3.5, 40);
        stars.setLayoutDirection(direction);
        stars.resize(stars.sizeHint());
        QImage image(stars.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        stars.render(&image);
        const QColor c = image.pixelColor(x, 20);
        return c.red() > 200 && c.blue() < 120; // amber, not grey
    };
    // The fourth star: slot 3 from the left in left-to-right, slot 1 in right-to-left.
    EXPECT_TRUE(amberAt(Qt::LeftToRight, 3 * 40 + 13));
    EXPECT_FALSE(amberAt(Qt::LeftToRight, 3 * 40 + 27));
    EXPECT_TRUE(amberAt(Qt::RightToLeft, 1 * 40 + 27));
    EXPECT_FALSE(amberAt(Qt::RightToLeft, 1 * 40 + 13));
}

class StoreRatingsViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        customers::registerCustomersScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }

    StoreRatingsView* openPage() {
        auto* view = open<StoreRatingsView>(QStringLiteral("/ratings"));
        EXPECT_TRUE(view);
        if (view) settle(view);
        return view;
    }
    static void settle(StoreRatingsView* view) {
        // The local backend answers at once; a coroutine's next call starts as the previous one ends.
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(waitFor([&] {
                for (const auto& t : view->state().tabs)
                    if (t.loading) return false;
                return net::requestsUnderway() == 0;
            }));
            QCoreApplication::processEvents();
        }
    }
    static QWidget* row(StoreRatingsView* view, qint64 id) {
        // Rows are drawn again on every change; the ones they replaced go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view->findChild<QWidget*>(QStringLiteral("rating%1").arg(id));
    }
    template <class T> static T* inRow(StoreRatingsView* view, qint64 id, const char* name) {
        QWidget* r = row(view, id);
        return r ? r->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    static SubmitButton* bulkButton(StoreRatingsView* view, const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view->findChild<SubmitButton*>(QLatin1String(name));
    }
    static QUrlQuery lastQuery(testbackend::TestBackend& backend) {
        return QUrlQuery(backend.lastRequestTo(kListPath)->query);
    }

    testbackend::RatingRoutes routes{backend};
};

TEST_F(StoreRatingsViewTest, ApprovingThreeSelectedMovesTheirCountsAndTheApprovedTabReloads) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tabBar()->tabText(0), QStringLiteral("Waiting (24)"));
    EXPECT_EQ(view->tabBar()->tabText(1), QStringLiteral("Approved (30)"));
    EXPECT_EQ(view->tabBar()->tabText(2), QStringLiteral("Hidden (8)"));
    EXPECT_TRUE(view->collectSwitch()->value());
    for (qint64 id : {1, 2, 3})
        inRow<QCheckBox>(view, id, "select")->click();
    QWidget* bar = view->findChild<QWidget*>(QStringLiteral("bulkBar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisibleTo(view));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(), QStringLiteral("3 selected"));
    // The approved tab's list was loaded and goes stale with the change.
    auto* approve = bulkButton(view, "bulkApprove");
    ASSERT_TRUE(approve && bulkButton(view, "bulkHide"));
    approve->click();
    settle(view);
    const Json body = backend.lastRequestTo(kStatusPath)->json();
    EXPECT_EQ(body["StatusID"], 2);
    EXPECT_EQ(QSet<qint64>(
                  {body["IDs"][0].get<qint64>(), body["IDs"][1].get<qint64>(), body["IDs"][2].get<qint64>()}),
              (QSet<qint64>{1, 2, 3}));
    EXPECT_EQ(toastText(), S::current().RATINGS_approvedDone());
    EXPECT_EQ(view->tabBar()->tabText(0), QStringLiteral("Waiting (21)"));
    EXPECT_EQ(view->tabBar()->tabText(1), QStringLiteral("Approved (33)"));
    EXPECT_TRUE(view->state().selected.isEmpty());
    EXPECT_FALSE(bar->isVisibleTo(view));
    for (qint64 id : {1, 2, 3})
        EXPECT_FALSE(row(view, id));

    view->showTab(1);
    settle(view);
    EXPECT_EQ(lastQuery(backend).queryItemValue(QStringLiteral("statusID")), QStringLiteral("2"));
    EXPECT_EQ(lastQuery(backend).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_TRUE(row(view, 1));
    // The approved tab's bar offers Hide only, and its rows Pin or Unpin.
    inRow<QCheckBox>(view, 1, "select")->click();
    EXPECT_FALSE(bulkButton(view, "bulkApprove"));
    EXPECT_TRUE(bulkButton(view, "bulkHide"));
    EXPECT_TRUE(inRow<QToolButton>(view, 1, "pin"));
    EXPECT_TRUE(inRow<QToolButton>(view, 27, "unpin"));
    EXPECT_FALSE(inRow<QToolButton>(view, 27, "approve"));
    inRow<QToolButton>(view, 27, "unpin")->click();
    settle(view);
    EXPECT_TRUE(inRow<QToolButton>(view, 27, "pin"));

    view->showTab(2);
    settle(view);
    EXPECT_TRUE(view->state().selected.isEmpty()); // a tab change empties the selection
    inRow<QCheckBox>(view, 55, "select")->click();
    EXPECT_TRUE(bulkButton(view, "bulkApprove"));
    EXPECT_FALSE(bulkButton(view, "bulkHide"));
    EXPECT_FALSE(inRow<QToolButton>(view, 55, "pin"));
    expectNoStaleTexts(view);
    expectNoLatinText(
        view, {QStringLiteral("Noura K. Khalid M. Maryam S. Faisal H. Reem D. Hamad Q. Latifa B. Omar F."),
               QStringLiteral("Muscat Riyadh Dubai Instagram"),
               QStringLiteral("Fast delivery and the perfume smells exactly as described."),
               QStringLiteral("Lovely packaging, I will order again. Not what I expected."),
               QStringLiteral("The order arrived a day late but the quality is good.")});
}

TEST_F(StoreRatingsViewTest, ShowMoreAsksForTheNextPageAndAnEmptiedTabReloads) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state().tab(1).items.size(), 20);
    auto* more = view->findChild<QPushButton*>(QStringLiteral("showMore"));
    ASSERT_TRUE(more);
    more->click();
    settle(view);
    EXPECT_EQ(lastQuery(backend).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(view->state().tab(1).items.size(), 24);
    EXPECT_FALSE(view->findChild<QPushButton*>(QStringLiteral("showMore")));

    // Approving the last shown rating of a tab whose count is still above 0 loads it again from page 1.
    Json& ratings = routes.demo.ratings;
    const auto moveHidden = [&ratings](qint64 from, qint64 to) {
        for (Json& r : ratings)
            if (r["id"] != 55 && r["statusID"] == from) r["statusID"] = to;
    };
    for (Json& r : ratings)
        if (r["statusID"] == 1) r["statusID"] = 4; // parked out of the way
    moveHidden(3, 1);
    view->showTab(2);
    settle(view);
    EXPECT_EQ(view->state().tab(3).items.size(), 1);
    moveHidden(1, 3);
    for (Json& r : ratings)
        if (r["statusID"] == 4) r["statusID"] = 1;
    inRow<QToolButton>(view, 55, "approve")->click();
    settle(view);
    EXPECT_EQ(view->state().tab(3).count, 7);
    EXPECT_EQ(view->state().tab(3).items.size(), 7);
    EXPECT_EQ(lastQuery(backend).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
}

TEST_F(StoreRatingsViewTest, ANarrowRowKeepsToTheWindowWithItsCommentUnderTheBoxAndItems) {
    app->resize(460, 800);
    auto* view = openPage();
    ASSERT_TRUE(view);
    const qint64 id = view->state().tab(1).items.first().id.value_or(0);
    QWidget* r = row(view, id);
    ASSERT_TRUE(r);
    QCoreApplication::processEvents();
    auto* box = r->findChild<QCheckBox*>(QStringLiteral("select"));
    auto* items = r->findChild<QWidget*>(QStringLiteral("ratingItems"));
    auto* approve = r->findChild<QToolButton*>(QStringLiteral("approve"));
    ASSERT_TRUE(box && items && approve);
    // The box and the item line share the first line; the actions come under the item line, starting
    // under the box; the row wraps instead of running past the window.
    EXPECT_LT(box->geometry().top(), items->geometry().bottom());
    EXPECT_GT(approve->mapTo(r, QPoint()).y(), items->geometry().bottom());
    EXPECT_LE(approve->mapTo(r, QPoint()).x(), items->geometry().left());
    EXPECT_LE(r->width(), view->width());

    // Wide: the box beside a column of the items and the actions, which start under the items.
    app->resize(1200, 800);
    ASSERT_TRUE(waitFor([&] {
        QWidget* wide = row(view, id);
        auto* b = wide ? wide->findChild<QCheckBox*>(QStringLiteral("select")) : nullptr;
        auto* a = wide ? wide->findChild<QToolButton*>(QStringLiteral("approve")) : nullptr;
        return b && a && a->mapTo(wide, QPoint()).x() > b->geometry().right();
    }));
}

TEST_F(StoreRatingsViewTest, AManualRatingNeedsANameAndLandsOnTheApprovedTab) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->addButton()->click();
    auto* dialog = app->findChild<AlertDialog*>();
    ASSERT_TRUE(dialog);
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("save"));
    save->click();
    QCoreApplication::processEvents();
    auto* error = dialog->findChild<QLabel*>(QStringLiteral("nameError"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisibleTo(dialog));
    EXPECT_EQ(error->text(), QStringLiteral("Type the name"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("nameField"));
    QTest::keyClicks(name, QStringLiteral("Huda"));
    EXPECT_FALSE(error->isVisibleTo(dialog));
    dialog->findChild<QToolButton*>(QStringLiteral("star4"))->click();
    save->click();
    settle(view);
    const Json body = backend.lastRequestTo(kManualPath)->json();
    EXPECT_EQ(body["DisplayName"], "Huda");
    EXPECT_EQ(body["Stars"], 4);
    EXPECT_TRUE(body["Date"].is_null());
    EXPECT_EQ(toastText(), S::current().RATINGS_addedDone());
    EXPECT_EQ(view->currentStatus(), 2);
    EXPECT_EQ(lastQuery(backend).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(view->state().tab(2).items.first().displayName, QStringLiteral("Huda"));
    EXPECT_TRUE(inRow<QToolButton>(view, 63, "edit"));
}

TEST_F(StoreRatingsViewTest, ReplyingSendsTheTrimmedTextAndRemoveReplyAnEmptyOne) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->showTab(1);
    settle(view);
    inRow<QToolButton>(view, 28, "reply")->click(); // 28 carries a reply
    auto* dialog = app->findChild<AlertDialog*>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("removeReply"))->click();
    settle(view);
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(testbackend::RatingRoutes::kReplyPath))->json(),
              (Json{{"Id", 28}, {"ReplyText", ""}}));
    EXPECT_FALSE(inRow<QLabel>(view, 28, "reply"));

    inRow<QToolButton>(view, 28, "reply")->click();
    dialog = app->findChild<AlertDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("removeReply")));
    QTest::keyClicks(dialog->findChild<QWidget*>(QStringLiteral("replyField")),
                     QStringLiteral("  Thanks!  "));
    dialog->findChild<QPushButton*>(QStringLiteral("save"))->click();
    settle(view);
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(testbackend::RatingRoutes::kReplyPath))
                  ->json()["ReplyText"],
              "Thanks!");
    EXPECT_TRUE(inRow<QLabel>(view, 28, "reply"));
}

// Tab leaves the reply and the customer's comment for the dialog's next button; it typed a tab into the
// text, and the keyboard never reached the date or Save.
TEST_F(StoreRatingsViewTest, TabLeavesTheReplyAndTheCommentForTheNextButton) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->showTab(1);
    settle(view);
    struct Case {
        const char* dialog;
        std::function<void()> open;
        const char* field;
        const char* next; // the control Tab reaches, when it is a named one
    };
    const Case cases[] = {
        {"reply", [&] { inRow<QToolButton>(view, 28, "reply")->click(); }, "replyField", "removeReply"},
        {"add rating", [&] { view->addButton()->click(); }, "commentField", "dateButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        c.open();
        AlertDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>()) != nullptr; }));
        auto* field = dialog->findChild<QPlainTextEdit*>(QLatin1String(c.field));
        ASSERT_TRUE(field);
        field->setPlainText(QStringLiteral("Thank you"));
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->toPlainText(), QStringLiteral("Thank you"));
        EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QWidget*>(QLatin1String(c.next)));
        dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !app->findChild<AlertDialog*>();
        }));
    }
}

TEST_F(StoreRatingsViewTest, AViewOnlyMemberSelectsAndRefreshesButChangesNothing) {
    const QString viewer = QStringLiteral("viewer@ratings.example");
    backend.addViewOnlyMember(viewer);
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
    signInAsMember({{QStringLiteral("ecommerce.ratings"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->addButton()->isEnabled());
    EXPECT_FALSE(view->collectSwitch()->isEnabled());
    EXPECT_TRUE(view->refreshButton()->isEnabled());
    EXPECT_FALSE(inRow<QToolButton>(view, 1, "approve")->isEnabled());
    EXPECT_FALSE(inRow<QToolButton>(view, 1, "reply")->isEnabled());
    inRow<QCheckBox>(view, 1, "select")->click();
    EXPECT_EQ(view->state().selected, (QSet<qint64>{1}));
    auto* bulk = bulkButton(view, "bulkApprove");
    ASSERT_TRUE(bulk);
    EXPECT_FALSE(bulk->isEnabled());
    view->refreshButton()->click();
    settle(view);
    EXPECT_TRUE(view->state().selected.isEmpty());
    // The backend refuses the member's change too.
    EXPECT_TRUE(QCoro::waitFor(api().customers().setStoreRatingsStatus({1}, 2)).failed());
}

// ---- the ratings picker

TEST(RatingsPickerState, KeepsTheChosenIdsThatAreStillApprovedAndMovesThemByDragging) {
    customers::RatingsPickerState state({7, 3, 9});
    EXPECT_EQ(state.tab, customers::RatingsPickerState::chosen);
    EXPECT_FALSE(state.doneEnabled());
    state.applyAnswer(listFrom(R"({"items": [{"id": 3}, {"id": 5}, {"id": 7}], "approvedCount": 12})"));
    EXPECT_EQ(state.ids, (QList<qint64>{7, 3}));
    EXPECT_EQ(state.approvedCount, 12);
    EXPECT_EQ(idsOf(state.notChosen()), (QList<qint64>{5}));
    state.add(5);
    state.move(0, 3); // the first dragged below the last
    EXPECT_EQ(state.ids, (QList<qint64>{3, 5, 7}));
    EXPECT_EQ(state.result(), (QList<qint64>{3, 5, 7}));

    // Nothing left of the choice: the newest ratings, whose Done answers an empty list.
    customers::RatingsPickerState gone({9});
    gone.applyAnswer(listFrom(R"({"items": [{"id": 3}]})"));
    EXPECT_EQ(gone.tab, customers::RatingsPickerState::newest);
    EXPECT_EQ(gone.approvedCount, 1);
    EXPECT_TRUE(gone.doneEnabled());
    EXPECT_EQ(gone.result(), QList<qint64>{});

    // A failed load keeps the ids as passed; only the newest ratings can be confirmed.
    customers::RatingsPickerState failed({4});
    failed.applyAnswer(std::nullopt);
    EXPECT_EQ(failed.ids, QList<qint64>{4});
    EXPECT_FALSE(failed.doneEnabled());
    failed.tab = customers::RatingsPickerState::newest;
    EXPECT_TRUE(failed.doneEnabled());

    // Thirty chosen is the most the Add buttons take.
    QList<qint64> thirty;
    for (qint64 id = 1; id <= 30; ++id)
        thirty << id;
    customers::RatingsPickerState full(thirty);
    EXPECT_FALSE(full.canAdd());
    full.add(31);
    EXPECT_EQ(full.ids.size(), 30);
    full.remove(0);
    EXPECT_TRUE(full.canAdd());

    EXPECT_EQ(customers::ratingStarsText(7), QStringLiteral("★★★★★"));
    EXPECT_EQ(customers::ratingStarsText(std::nullopt), QStringLiteral("☆☆☆☆☆"));
    EXPECT_EQ(customers::ratingStarsText(3), QStringLiteral("★★★☆☆"));
}

TEST_F(StoreRatingsViewTest, ThePickerAsksForTheApprovedRatingsWithTheChosenOnesAndAnswersOnDone) {
    // Ids 25 to 54 are approved; 60 is hidden.
    QWidget* host = openPage();
    ASSERT_TRUE(host);
    std::optional<std::optional<QList<qint64>>> answer;
    QCoro::connect(customers::showRatingsPicker(host, {30, 26, 60}), host,
                   [&](std::optional<QList<qint64>> ids) { answer = ids; });
    QTabBar* tabs = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (tabs = app->findChild<QTabBar*>(QStringLiteral("ratingsPickerTabs"))); }));
    auto* done = app->findChild<QPushButton*>(QStringLiteral("pickerDone"));
    ASSERT_TRUE(waitFor([&] { return done->isEnabled(); }));
    const QUrlQuery query = lastQuery(backend);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("statusID")), QStringLiteral("2"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("pageSize")), QStringLiteral("100"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("includeIds")), QStringLiteral("30,26,60"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Chosen ratings (2)"));
    EXPECT_EQ(app->findChild<QListWidget*>(QStringLiteral("chosenRatings"))->count(), 2);
    auto* others = app->findChild<QListWidget*>(QStringLiteral("otherRatings"));
    EXPECT_EQ(others->count(), 28);
    others->itemWidget(others->item(0))->findChild<ActionButton*>(QStringLiteral("addRating"))->click();
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Chosen ratings (3)"));
    done->click();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(answer->value().mid(0, 2), (QList<qint64>{30, 26}));
    EXPECT_EQ(answer->value().size(), 3);

    // Cancel answers nothing.
    answer.reset();
    QCoro::connect(customers::showRatingsPicker(host, {}), host,
                   [&](std::optional<QList<qint64>> ids) { answer = ids; });
    QPushButton* cancel = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (cancel = app->findChild<QPushButton*>(QStringLiteral("pickerCancel"))); }));
    EXPECT_EQ(app->findChild<QTabBar*>(QStringLiteral("ratingsPickerTabs"))->currentIndex(), 0);
    cancel->click();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

TEST_F(StoreRatingsViewTest, ThePickersChosenRatingsAndTheirHintStayInsideTheDialogsPadding) {
    QWidget* host = openPage();
    ASSERT_TRUE(host);
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        int width;
    };
    const Case cases[] = {{"wide, left to right", Qt::LeftToRight, 1200},
                          {"wide, right to left", Qt::RightToLeft, 1200},
                          {"narrow, right to left", Qt::RightToLeft, 460}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setLayoutDirection(c.direction);
        app->resize(c.width, 800);
        bool answered = false;
        QCoro::connect(customers::showRatingsPicker(host, {30, 26}), host,
                       [&](std::optional<QList<qint64>>) { answered = true; });
        AlertDialog* dialog = nullptr;
        QListWidget* chosen = nullptr;
        ASSERT_TRUE(waitFor([&] {
            dialog = app->findChild<AlertDialog*>(QStringLiteral("ratingsPickerDialog"));
            chosen = dialog ? dialog->findChild<QListWidget*>(QStringLiteral("chosenRatings")) : nullptr;
            return chosen && chosen->count() == 2;
        }));
        QCoreApplication::processEvents();
        QWidget* panel = dialog->panel();
        const QRect room = panel->rect().marginsRemoved(dialog->options().padding);
        for (const char* name : {"ratingsPicker", "chosenNote", "chosenRatings", "otherRatings"}) {
            auto* part = dialog->findChild<QWidget*>(QLatin1String(name));
            ASSERT_TRUE(part) << name;
            EXPECT_TRUE(room.contains(QRect(part->mapTo(panel, QPoint()), part->size()))) << name;
        }
        // The hint wraps within that width, every line of it shown.
        auto* hint = dialog->findChild<QLabel*>(QStringLiteral("chosenNote"));
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
        dialog->findChild<QPushButton*>(QStringLiteral("pickerCancel"))->click();
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return answered && !app->findChild<AlertDialog*>(QStringLiteral("ratingsPickerDialog"));
        }));
    }
}

} // namespace store_ratings_test
} // namespace velmora::test
