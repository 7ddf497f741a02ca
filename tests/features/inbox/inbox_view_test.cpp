#include "core/text_direction.h"
#include "features/conversation_fixture.h"
#include "features/inbox/inbox_rows.h"
#include "features/inbox/inbox_rules.h"
#include "features/inbox/inbox_screens.h"
#include "features/inbox/media_players.h"
#include "features/inbox/whatsapp_inbox_view.h"
#include "features/inbox/whatsapp_overview_view.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/wizard_dropdown.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTextLayout>
#include <QToolButton>

namespace velmora::test {
namespace inbox_view_test {

using inbox::InboxFilter;
using inbox::SharedConversation;
using inbox::WhatsappInboxView;
using Routes = testbackend::InboxRoutes;

const QString kSearch = QString::fromLatin1(Routes::kSearchPath);

// Runs the body in a zone four hours east of UTC.
template <class Body> void atPlusFour(Body body) {
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Asia/Dubai");
    tzset();
    body();
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

SharedConversation conversation(qint64 id, std::optional<QString> at) {
    auto c = std::make_shared<InboxConversationEntity>();
    c->id = id;
    c->lastMessageAt = std::move(at);
    return c;
}

QList<qint64> idsOf(const QList<SharedConversation>& rows) {
    QList<qint64> ids;
    for (const SharedConversation& c : rows)
        ids.append(c->id.value_or(0));
    return ids;
}

TEST(InboxRules, TheSearchBodyCarriesEveryFilterWithLocalDaysInUtc) {
    atPlusFour([] {
        InboxFilter filter;
        filter.tagIds = {4, 2};
        filter.dateFrom = QDate(2025, 5, 1);
        filter.dateTo = QDate(2025, 5, 3);
        filter.stageId = 3;
        const api::InboxSearchRequest r = inbox::inboxSearchRequest(filter, QStringLiteral("  sara "), 1, 20);
        EXPECT_EQ(r.dateFrom, "2025-04-30T20:00:00.000Z");
        EXPECT_EQ(r.dateTo, "2025-05-03T19:59:59.000Z");
        EXPECT_EQ(r.page, 2);
        EXPECT_EQ(r.tagIds, (QList<qint64>{4, 2}));
        EXPECT_EQ(r.salesStageId, 3);
    });
    EXPECT_FALSE(inbox::inboxFilterActive({}, QStringLiteral("   ")));
    EXPECT_TRUE(inbox::inboxFilterActive({}, QStringLiteral("a")));
    InboxFilter ad;
    ad.adId = 9;
    EXPECT_TRUE(inbox::inboxFilterActive(ad, {}));
}

TEST(InboxRules, LiveConversationsKeepWhatTheEventLeavesOutAndTheTimeOrder) {
    QList<SharedConversation> rows{conversation(1, QStringLiteral("2025-05-03T10:00:00")),
                                   conversation(2, QStringLiteral("2025-05-02T10:00:00")),
                                   conversation(3, std::nullopt)};
    InboxTagEntity vip;
    vip.id = 7;
    rows[1]->tags = QList<InboxTagEntity>{vip};
    rows[1]->adId = 90;
    const SharedConversation selected = rows[1];

    // A listed one comes back newer: it moves up, keeps its tags and ad, and the old record stays with
    // whoever holds it.
    InboxConversationEntity newer;
    newer.id = 2;
    newer.lastMessageAt = QStringLiteral("2025-05-04T08:00:00");
    newer.tags = QList<InboxTagEntity>{};
    ASSERT_TRUE(inbox::applyUpsertedConversation(rows, newer, false, 0));
    EXPECT_EQ(idsOf(rows), (QList<qint64>{2, 1, 3}));
    ASSERT_TRUE(rows[0]->tags && rows[0]->tags->size() == 1);
    EXPECT_EQ(rows[0]->adId, 90);
    EXPECT_NE(rows[0], selected);

    // An unlisted one goes in by its time, but only on an unfiltered first page; an undated one last.
    InboxConversationEntity fresh;
    fresh.id = 5;
    fresh.lastMessageAt = QStringLiteral("2025-05-03T12:00:00");
    EXPECT_FALSE(inbox::applyUpsertedConversation(rows, fresh, true, 0));
    EXPECT_FALSE(inbox::applyUpsertedConversation(rows, fresh, false, 1));
    ASSERT_TRUE(inbox::applyUpsertedConversation(rows, fresh, false, 0));
    EXPECT_EQ(idsOf(rows), (QList<qint64>{2, 5, 1, 3}));

    // Tags and stages change listed conversations only, in place.
    EXPECT_FALSE(inbox::applyConversationTags(rows, Json{{"conversationId", 99}, {"tags", Json::array()}}));
    ASSERT_TRUE(inbox::applyConversationTags(
        rows,
        Json{{"conversationId", 1}, {"tags", Json::array({Json{{"id", 4}, {"name", "VIP"}}, "junk"})}}));
    EXPECT_EQ(rows[2]->tags->size(), 1);
    ConversationSalesStageEntity cleared;
    cleared.conversationId = 2;
    ASSERT_TRUE(inbox::applyConversationStage(rows, cleared));
    EXPECT_FALSE(rows[0]->salesStage->stageId);
    EXPECT_EQ(idsOf(rows), (QList<qint64>{2, 5, 1, 3}));
}

TEST(InboxRules, WhatARowSays) {
    struct Case {
        std::optional<QString> name;
        std::optional<QString> phone;
        const char* lead;
        const char* afterPhone;
        const char* initial;
    };
    const Case cases[] = {
        {QStringLiteral("sara"), QStringLiteral(" +962 7 "), "+962 7", "sara", "S"},
        {QStringLiteral("   "), QStringLiteral("+9627"), "+9627", "", "+"},
        {std::nullopt, std::nullopt, "", "", "?"},
        {QStringLiteral("Omar"), std::nullopt, "Omar", "", "O"},
    };
    for (const Case& c : cases) {
        InboxConversationEntity row;
        row.contactName = c.name;
        row.contactPhone = c.phone;
        const inbox::InboxRowTitle title = inbox::conversationRowTitle(row);
        EXPECT_EQ(title.lead, QString::fromUtf8(c.lead)) << c.lead;
        EXPECT_EQ(title.name, QString::fromUtf8(c.afterPhone)) << c.lead;
        EXPECT_EQ(title.initial, QString::fromUtf8(c.initial)) << c.lead;
    }
    // A contact found by the search writes its number as a chat does, with its "+", whether it keeps it or
    // not.
    const Case contacts[] = {
        {QStringLiteral("Omar"), QStringLiteral(" 96891063352 "), "+96891063352", "Omar", "O"},
        {QStringLiteral("Sara"), QStringLiteral("+9627"), "+9627", "Sara", "S"},
        {std::nullopt, QStringLiteral("96891063352"), "+96891063352", "", "+"},
        {QStringLiteral("Omar"), QStringLiteral("  "), "Omar", "", "O"},
    };
    for (const Case& c : contacts) {
        InboxContactEntity hit;
        hit.displayName = c.name;
        hit.phoneNumber = c.phone;
        const inbox::InboxRowTitle title = inbox::contactRowTitle(hit);
        EXPECT_EQ(title.lead, QString::fromUtf8(c.lead)) << "contact " << c.lead;
        EXPECT_EQ(title.name, QString::fromUtf8(c.afterPhone)) << "contact " << c.lead;
        EXPECT_EQ(title.initial, QString::fromUtf8(c.initial)) << "contact " << c.lead;
    }
    InboxConversationEntity sent;
    sent.lastMessageDirection = 1;
    EXPECT_EQ(inbox::conversationPreview(sent), "You: ");
    sent.channel = 2;
    sent.businessNumber = QStringLiteral("+962 79 000 0001");
    EXPECT_FALSE(inbox::showsBusinessNumber(sent, 2));
    sent.channel.reset();
    EXPECT_FALSE(inbox::showsBusinessNumber(sent, 1));
    EXPECT_TRUE(inbox::showsBusinessNumber(sent, 2));

    const QDateTime now(QDate(2025, 5, 5), QTime(18, 0));
    const QString today = now.addSecs(-3600).toUTC().toString(Qt::ISODate).chopped(1);
    const QString yesterday = now.addDays(-1).toUTC().toString(Qt::ISODate).chopped(1);
    EXPECT_EQ(inbox::inboxTimeText(today, now), "5:00 PM");
    EXPECT_EQ(inbox::inboxTimeText(yesterday, now), "04/May\n6:00 PM");
    EXPECT_EQ(inbox::inboxTimeText(std::nullopt, now), "");
}

// The business's last message in the other language than "You:" keeps its own order in the row: its full
// stop, or the ellipsis where the row cuts it, stands past its last letter at its own end. The row lays the
// line out as the list draws it: in the direction of its first letter, cut at its end.
TEST(InboxRules, ASentMessageInTheOtherLanguageEndsAtItsOwnEnd) {
    const struct {
        const char* language;
        const char* message;
        Qt::LayoutDirection reads;
    } cases[] = {
        {"ar", "Hello Omar, your order 1077 is on its way.", Qt::LeftToRight},
        {"en", "شكراً، وصلت الطلبية إلى البيت.", Qt::RightToLeft},
    };
    for (const auto& c : cases) {
        S::load(c.language);
        InboxConversationEntity sent;
        sent.lastMessageDirection = 1;
        sent.lastMessagePreview = QString::fromUtf8(c.message);
        const QString whole = inbox::conversationPreview(sent).simplified();
        const QFontMetrics metrics{QFont()};
        for (const QString& line :
             {whole, metrics.elidedText(whole, Qt::ElideRight, metrics.horizontalAdvance(whole) * 2 / 3)}) {
            QTextLayout layout(line, QFont());
            QTextOption option;
            option.setTextDirection(directionOfText(line).value_or(Qt::LeftToRight));
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine laid = layout.createLine();
            layout.endLayout();
            const auto leftOf = [&](qsizetype i) {
                return laid.glyphRuns(int(i), 1).first().positions().first().x();
            };
            qsizetype end = line.size() - 1;
            while (end > 0 && l10n::withoutIsolates(line.mid(end, 1)).isEmpty())
                --end;
            qsizetype letter = end - 1;
            while (letter > 0 && !line.at(letter).isLetter())
                --letter;
            ASSERT_TRUE(line.at(end) == u'.' || line.at(end) == QChar(0x2026)) << line.toStdString();
            if (c.reads == Qt::LeftToRight)
                EXPECT_GT(leftOf(end), leftOf(letter)) << l10n::withoutIsolates(line).toStdString();
            else
                EXPECT_LT(leftOf(end), leftOf(letter)) << l10n::withoutIsolates(line).toStdString();
        }
    }
    S::load("en");
}

TEST(InboxRules, TheListPaneStaysBetweenItsLimits) {
    EXPECT_EQ(inbox::listPaneWidth(900, 1000), 580);
    EXPECT_EQ(inbox::listPaneWidth(400, 700), 300);
    EXPECT_EQ(inbox::listPaneWidth(400 + 500, 1400), 640);
    EXPECT_EQ(inbox::listPaneWidth(100, 1400), 300);
    EXPECT_TRUE(inbox::inboxTwoPanes(1100));
    EXPECT_FALSE(inbox::inboxTwoPanes(1099));
}

class InboxTest : public ConversationTest {
protected:
    void SetUp() override {
        ConversationTest::SetUp();
        inbox::registerInboxScreens();
    }
    WhatsappInboxView* openInbox(const QVariant& argument = {}) {
        auto* inbox = ScreenTest::open<WhatsappInboxView>(QStringLiteral("/whatsapp/inbox"), argument);
        EXPECT_TRUE(inbox);
        EXPECT_TRUE(waitFor([&] {
            return inbox && inbox->query().answered() && !inbox->query().busy() && inbox->hub() &&
                   inbox->hub()->state() == net::signalr::HubConnectionState::Connected &&
                   !inbox->numbers().isEmpty() && !inbox->allTags().isEmpty();
        }));
        return inbox;
    }
    qsizetype searches() const { return backend.requestsTo(kSearch).size(); }
    Json lastSearch() const { return backend.lastRequestTo(kSearch)->json(); }
};

TEST_F(InboxTest, OpeningAsksForTheFirstPageWithEveryKeyAndTheFreshStages) {
    routes.addCrowd();
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    const Json body = lastSearch();
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    EXPECT_EQ(keys, QStringList({"Search", "TagIds", "PhoneNumberRowId", "Channel", "DateFrom", "DateTo",
                                 "AdId", "SalesStageId", "Page", "PageSize"}));
    EXPECT_EQ(body["Page"], 1);
    EXPECT_EQ(body["PageSize"], 20);
    EXPECT_TRUE(body["Search"].is_null() && body["TagIds"].is_null() && body["AdId"].is_null());
    ASSERT_TRUE(backend.lastRequestTo(QString::fromLatin1(Routes::kStagesPath)));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kStagesPath))->query, "lang=en");
    EXPECT_EQ(inbox->conversations().size(), 20);
    EXPECT_EQ(inbox->conversations().front()->id, 77);
    // Two numbers: the filter shows, with "All" first.
    EXPECT_TRUE(inbox->numberFilter()->isVisibleTo(inbox));
    ASSERT_EQ(inbox->numberFilter()->items().size(), 3);
    EXPECT_EQ(inbox->numberFilter()->shownText(), "All");
    // A number's row asks again for that number's conversations, "All" for every number's.
    const qint64 second = inbox->numbers().at(1).id.value_or(0);
    inbox->numberFilter()->choose(2);
    EXPECT_TRUE(waitFor([&] { return lastSearch()["PhoneNumberRowId"] == second; }));
    inbox->numberFilter()->choose(0);
    EXPECT_TRUE(waitFor([&] { return lastSearch()["PhoneNumberRowId"].is_null(); }));
    EXPECT_EQ(inbox->numberFilter()->shownText(), "All");
    expectNoStaleTexts(inbox);
    expectNoLatinText(inbox);
}

TEST_F(InboxTest, TypingWaitsForAPauseAndEnterSearchesAtOnce) {
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    ScopedClockScale fast{0.05};
    const qsizetype before = searches();
    QTest::keyClicks(inbox->searchField(), QStringLiteral("abc"));
    EXPECT_EQ(searches(), before);
    ASSERT_TRUE(waitFor([&] { return searches() == before + 1; }));
    EXPECT_EQ(lastSearch()["Search"], "abc");
    passProgramTime(4000); // no second request
    finishRequests();
    EXPECT_EQ(searches(), before + 1);

    QTest::keyClicks(inbox->searchField(), QStringLiteral("d"));
    QTest::keyClick(inbox->searchField(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return searches() == before + 2; }));
    EXPECT_EQ(lastSearch()["Search"], "abcd");
    passProgramTime(4000);
    finishRequests();
    EXPECT_EQ(searches(), before + 2);
}

TEST_F(InboxTest, TicksOfTagsReloadFromTheFirstPageAndClearingSendsOnce) {
    routes.addCrowd();
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    inbox->query().paging.pageIndex = 1;
    const qsizetype before = searches();
    inbox->tagPill()->findChild<QToolButton*>()->click();
    QMenu* menu = inbox->tagMenu();
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    QList<QList<qint64>> sent;
    for (int i = 0; i < 3; ++i) {
        QAction* tick = menu->actions()[i];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tick).center());
        ASSERT_TRUE(waitFor([&] { return searches() == before + i + 1; }));
        EXPECT_EQ(lastSearch()["Page"], 1);
        sent.append(lastSearch()["TagIds"].get<QList<qint64>>());
    }
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(sent, (QList<QList<qint64>>{{1}, {1, 2}, {1, 2, 3}}));
    EXPECT_EQ(static_cast<QToolButton*>(inbox->tagPill()->findChild<QToolButton*>())->text(), "Tags (3)");
    inbox->clearTags();
    ASSERT_TRUE(waitFor([&] { return searches() == before + 4; }));
    EXPECT_TRUE(lastSearch()["TagIds"].is_null());
}

TEST_F(InboxTest, LiveChatsJoinTheUnfilteredFirstPageAndAReconnectReloadsThePage) {
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    Json fresh = routes.conversation(78, false);
    fresh["id"] = 300;
    fresh["lastMessageAt"] = "2000-01-01T00:00:00";
    push("ConversationUpserted", fresh);
    ASSERT_TRUE(waitFor([&] { return inbox->conversations().size() == 5; }));
    EXPECT_EQ(inbox->conversations().back()->id, 300);
    push("ConversationUpserted", Json::array({fresh}));
    routes.receive(78, Json("Still there?"));
    ASSERT_TRUE(waitFor([&] { return inbox->conversations().front()->id == 78; }));
    EXPECT_EQ(inbox->conversations().front()->lastMessagePreview, "Still there?");
    EXPECT_EQ(inbox->conversations().front()->unreadCount, 1);

    // With a search typed the page takes no newcomer.
    QTest::keyClicks(inbox->searchField(), QStringLiteral("Sara"));
    QTest::keyClick(inbox->searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return inbox->conversations().size() == 1 && !inbox->query().busy(); }));
    fresh["id"] = 301;
    push("ConversationUpserted", fresh);
    push("ConversationTagsChanged", Json{{"conversationId", 77}, {"tags", Json::array()}});
    ASSERT_TRUE(waitFor([&] { return inbox->conversations().front()->tags->isEmpty(); }));
    EXPECT_EQ(inbox->conversations().size(), 1);

    const qsizetype before = searches();
    ScopedClockScale fast{0.05};
    backend.hub().drop();
    ASSERT_TRUE(waitFor([&] { return searches() > before; }));
    EXPECT_EQ(lastSearch()["Search"], "Sara");
    EXPECT_EQ(lastSearch()["Page"], 1);
}

TEST_F(InboxTest, TwoPanesFromElevenHundredAndTheConversationAloneBelow) {
    app->resize(1200, 800);
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->twoPanes());
    EXPECT_TRUE(inbox->pickAChat()->isVisibleTo(inbox));
    const int row = inbox->rowsView()->rows()->rowOf(77);
    inbox->openRow(row);
    ASSERT_TRUE(inbox->conversationView());
    EXPECT_EQ(inbox->selected()->unreadCount, 0);
    EXPECT_TRUE(inbox->conversationView()->isVisibleTo(inbox));
    EXPECT_FALSE(inbox->conversationView()
                     ->findChild<QWidget*>(QStringLiteral("conversationBack"))
                     ->isVisibleTo(inbox->conversationView()));
    QPointer<inbox::WhatsappConversationView> same = inbox->conversationView();

    // The divider follows the pointer, within the limits, and the width is kept when the drag ends.
    const int start = inbox->shownListWidth();
    QWidget* divider = inbox->divider();
    const QPoint from = divider->rect().center();
    QTest::mousePress(divider, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(500, 0)),
                     divider->mapToGlobal(QPointF(from + QPoint(500, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(divider, &move);
    QTest::mouseRelease(divider, Qt::LeftButton, {}, from + QPoint(500, 0));
    EXPECT_EQ(inbox->shownListWidth(), inbox::listPaneLimit(inbox->divider()->parentWidget()->width()));
    EXPECT_GT(inbox->shownListWidth(), start);
    EXPECT_EQ(Preferences::current().value(QStringLiteral("inbox_list_pane_width")).toInt(),
              inbox->shownListWidth());

    // Narrower: the same conversation alone, with its back arrow, which brings the list back.
    app->resize(1099, 800);
    ASSERT_TRUE(waitFor([&] { return !inbox->twoPanes(); }));
    EXPECT_EQ(inbox->conversationView(), same);
    EXPECT_FALSE(inbox->frame()->isVisibleTo(inbox));
    QWidget* back = inbox->conversationView()->findChild<QWidget*>(QStringLiteral("conversationBack"));
    ASSERT_TRUE(back->isVisibleTo(inbox));
    const qsizetype before = searches();
    static_cast<QAbstractButton*>(back)->click();
    EXPECT_FALSE(inbox->selected());
    EXPECT_TRUE(inbox->frame()->isVisibleTo(inbox));
    EXPECT_TRUE(waitFor([&] { return searches() > before; }));
    expectNoStaleTexts(inbox);
    expectNoLatinText(inbox);
}

// What stays of everything the program made: the inbox's objects, the windows and the application's.
struct OwnedObjects {
    qsizetype inbox = 0;
    qsizetype windows = 0;
    qsizetype application = 0;
    bool operator==(const OwnedObjects&) const = default;
};

OwnedObjects ownedObjects(WhatsappInboxView& inbox) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {inbox.findChildren<QObject*>().size(), QApplication::topLevelWidgets().size(),
            qApp->children().size()};
}

TEST_F(InboxTest, SwitchingConversationsLeavesNothingBehindAndTheOverviewOpensAfter) {
    app->resize(1400, 900);
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    const auto show = [&](qint64 id) {
        inbox->openRow(inbox->rowsView()->rows()->rowOf(id));
        return waitFor([&] {
            inbox::WhatsappConversationView* shown = inbox->conversationView();
            return shown && shown->conversationId() == id && !shown->loading() && shown->hub() &&
                   shown->hub()->state() == net::signalr::HubConnectionState::Connected;
        });
    };
    // The voice note plays when the merchant leaves the conversation.
    const auto playVoiceNote = [&] {
        inbox::InboxAudioBubble* note = nullptr;
        EXPECT_TRUE(waitFor([&] {
            note = inbox->conversationView()->findChild<inbox::InboxAudioBubble*>();
            return note && note->state() == inbox::PlayerState::Ready;
        }));
        if (!note) return;
        note->playButton()->click();
        ASSERT_FALSE(players.isEmpty());
        players.last()->finishLoading(5000);
        EXPECT_TRUE(note->playing());
    };
    ASSERT_TRUE(show(77));
    playVoiceNote();
    ASSERT_TRUE(show(78));
    const OwnedObjects first = ownedObjects(*inbox);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(show(77));
        playVoiceNote();
        ASSERT_TRUE(show(78));
        EXPECT_EQ(ownedObjects(*inbox), first) << "after switch " << i + 1;
    }
    // Every player went with its conversation, and nothing plays.
    for (const auto& player : players)
        EXPECT_FALSE(player);
    EXPECT_EQ(inbox::InboxMediaCoordinator::instance().active(), nullptr);

    // Then the overview opens and paints.
    router().replaceAll(QStringLiteral("/whatsapp/overview"));
    QPointer<inbox::WhatsappOverviewView> overview;
    ASSERT_TRUE(waitFor([&] {
        overview = shownScreen<inbox::WhatsappOverviewView>();
        return overview && overview->isVisible();
    }));
    EXPECT_FALSE(overview->grab().isNull());
}

TEST_F(InboxTest, OpenedForAnAdTheInboxAsksForItsChatsUntilThePillIsClosed) {
    routes.addCrowd();
    WhatsappInboxView* inbox = openInbox(QVariantMap{
        {QStringLiteral("adId"), qint64(9002)}, {QStringLiteral("adTitle"), QStringLiteral("  Eid gifts ")}});
    ASSERT_TRUE(inbox);
    EXPECT_EQ(lastSearch()["AdId"], 9002);
    EXPECT_EQ(searches(), 1);
    EXPECT_TRUE(inbox->frame()->backArrow() && inbox->frame()->backArrow()->isVisibleTo(inbox));
    EXPECT_EQ(inbox->adPill()->findChild<QToolButton*>()->text(), "Eid gifts");
    for (const SharedConversation& c : inbox->conversations())
        EXPECT_EQ(c->adId, 9002);
    inbox->adPill()->findChild<QToolButton*>(QStringLiteral("inboxAdPillClose"))->click();
    ASSERT_TRUE(waitFor([&] { return searches() == 2; }));
    EXPECT_TRUE(lastSearch()["AdId"].is_null());
    EXPECT_FALSE(inbox->adPill()->isVisibleTo(inbox));
    EXPECT_TRUE(inbox->frame()->backArrow()->isVisibleTo(inbox));
}

TEST_F(InboxTest, AContactFoundWithoutAChatStartsOneWithATemplate) {
    routes.contactHits = [](const testbackend::RecordedRequest&, const QString&) {
        return Json::array({Json{{"id", 880}, {"displayName", "  "}, {"phoneNumber", "+962781110000"}}});
    };
    backend.setHandler("POST", "/api/v1/Messaging/WhatsApp/StartConversationWithTemplate",
                       [this](const testbackend::RecordedRequest&) {
                           Json started = routes.conversation(78, false);
                           started["id"] = 320;
                           return testbackend::Answer::envelope(started);
                       });
    WhatsappInboxView* inbox = openInbox();
    ASSERT_TRUE(inbox);
    QTest::keyClicks(inbox->searchField(), QStringLiteral("+96278"));
    QTest::keyClick(inbox->searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return inbox->contacts().size() == 1 && !inbox->query().busy(); }));
    const int row = int(inbox->conversations().size()) + 1;
    EXPECT_EQ(
        inbox->rowsView()->rows()->data(inbox->rowsView()->rows()->index(row), Qt::DisplayRole).toString(),
        "+962781110000\n\nNo chat yet · tap to send a template");
    inbox->openRow(row);
    // The template sheet: the template without placeholders goes at once.
    QListWidget* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = inbox->window()->findChild<QListWidget*>(QStringLiteral("templateList"));
        return sheet && sheet->count() == 3;
    }));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualItemRect(sheet->item(1)).center());
    ASSERT_TRUE(waitFor([&] { return inbox->selected() && inbox->selected()->id == 320; }));
    EXPECT_EQ(toastText(), "Template sent");
    EXPECT_TRUE(inbox->contacts().isEmpty());
    EXPECT_EQ(inbox->conversations().front()->id, 320);
}

} // namespace inbox_view_test
} // namespace velmora::test
