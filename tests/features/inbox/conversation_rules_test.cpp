#include "features/inbox/conversation_rules.h"
#include "features/inbox/sales_stages.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace velmora::inbox;

InboxMessageEntity msg(qint64 id, qint64 direction, const char* body, qint64 type = 0) {
    InboxMessageEntity m;
    m.id = id;
    m.conversationId = 77;
    m.direction = direction;
    m.messageType = type;
    m.body = QString::fromUtf8(body);
    return m;
}

QList<qint64> ids(const ConversationThread& thread) {
    QList<qint64> out;
    for (const InboxMessageEntity& m : thread.messages())
        out.append(m.id.value_or(0));
    return out;
}

TEST(ConversationThread, LoadsKeepTheFirstCopyAndWhatArrivedLiveMeanwhile) {
    ConversationThread thread;
    thread.beginLoad();
    // While the load is on its way: a customer message arrives live and the merchant sends one.
    EXPECT_TRUE(thread.addLive(msg(9, 0, "live")).added);
    thread.appendTemporary(msg(-1, 1, "typed"));
    InboxMessageEntity noId = msg(0, 0, "no id");
    noId.id.reset();
    thread.finishLoad(QList<InboxMessageEntity>{msg(5, 0, "a"), msg(5, 0, "copy"), noId, msg(6, 1, "b")});
    EXPECT_EQ(ids(thread), (QList<qint64>{5, 6, 9, -1}));
    EXPECT_EQ(thread.messages().front().body, "a");

    // A live message the answer already holds is not shown twice.
    ConversationThread again;
    again.beginLoad();
    again.addLive(msg(6, 1, "b"));
    again.finishLoad(QList<InboxMessageEntity>{msg(5, 0, "a"), msg(6, 1, "b")});
    EXPECT_EQ(ids(again), (QList<qint64>{5, 6}));
    EXPECT_FALSE(again.addLive(msg(6, 1, "b")).added);
}

TEST(ConversationThread, EchoesReplaceTheOldestMatchingOptimisticMessage) {
    ConversationThread thread;
    thread.finishLoad(QList<InboxMessageEntity>{msg(1, 0, "hi")});
    thread.appendTemporary(msg(-1, 1, "same"));
    thread.appendTemporary(msg(-2, 1, "same"));
    thread.appendTemporary(msg(-3, 1, "", 1)); // an image without caption
    const auto echo = thread.addLive(msg(901, 1, "same"));
    EXPECT_EQ(echo.replacedTemporaryId, -1);
    EXPECT_EQ(ids(thread), (QList<qint64>{1, -2, -3, 901}));
    // Another type with the same text, and an incoming copy, replace nothing.
    InboxMessageEntity image = msg(902, 1, "", 1);
    image.body.reset(); // an absent body equals an empty one
    EXPECT_EQ(thread.addLive(image).replacedTemporaryId, -3);
    EXPECT_FALSE(thread.addLive(msg(903, 0, "same")).replacedTemporaryId);
    EXPECT_EQ(ids(thread), (QList<qint64>{1, -2, 901, 902, 903}));
}

TEST(ConversationThread, ResyncKeepsOnlyOptimisticMessagesTheServerLacks) {
    ConversationThread thread;
    thread.finishLoad(QList<InboxMessageEntity>{msg(1, 0, "hi")});
    thread.appendTemporary(msg(-1, 1, "arrived"));
    thread.appendTemporary(msg(-2, 1, "still on its way"));
    thread.resync(QList<InboxMessageEntity>{msg(1, 0, "hi"), msg(2, 1, "arrived"), msg(2, 1, "dup")});
    EXPECT_EQ(ids(thread), (QList<qint64>{1, 2, -2}));
}

TEST(ConversationThread, StatusesOnlyMoveForward) {
    struct Case {
        std::optional<qint64> current;
        qint64 update;
        qint64 expected;
        bool moved;
    };
    const Case cases[] = {
        {3, 2, 3, false}, {3, 4, 4, true}, {std::nullopt, 1, 1, true}, {2, 2, 2, false}, {1, 3, 3, true}};
    for (const Case& c : cases) {
        ConversationThread thread;
        InboxMessageEntity m = msg(5, 1, "x");
        m.status = c.current;
        thread.finishLoad(QList<InboxMessageEntity>{m});
        EXPECT_EQ(thread.applyStatus(5, c.update), c.moved) << c.update;
        EXPECT_EQ(thread.find(5)->status, c.expected);
    }
    ConversationThread empty;
    EXPECT_FALSE(empty.applyStatus(5, 2));
}

// A reload read before the last ticks arrived does not take them back; a failure it reports still applies.
TEST(ConversationThread, AReloadKeepsTheFurtherStatusShown) {
    struct Case {
        std::optional<qint64> shown;
        std::optional<qint64> loaded;
        std::optional<qint64> expected;
    };
    const Case cases[] = {{3, 1, 3}, {2, 3, 3}, {3, 4, 4}, {3, std::nullopt, 3}, {std::nullopt, 1, 1}};
    for (const Case& c : cases) {
        ConversationThread thread;
        InboxMessageEntity m = msg(5, 1, "x");
        m.status = c.shown;
        thread.finishLoad(QList<InboxMessageEntity>{m});
        m.status = c.loaded;
        thread.resync(QList<InboxMessageEntity>{m});
        EXPECT_EQ(thread.find(5)->status, c.expected) << c.shown.value_or(-1) << " " << c.loaded.value_or(-1);
        thread.beginLoad();
        thread.finishLoad(QList<InboxMessageEntity>{m});
        EXPECT_EQ(thread.find(5)->status, c.expected);
    }
}

TEST(ConversationRows, DaysAndStageLinesFallBetweenTheMessages) {
    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    const auto stamp = [](const QDateTime& local) { return local.toUTC().toString(Qt::ISODate); };
    InboxMessageEntity yesterday = msg(1, 0, "a");
    yesterday.messageTimestamp = stamp(QDateTime(QDate(2026, 3, 9), QTime(23, 59)));
    InboxMessageEntity today = msg(2, 1, "b");
    today.messageTimestamp = stamp(QDateTime(QDate(2026, 3, 10), QTime(0, 1)));
    InboxMessageEntity later = msg(3, 0, "c");
    later.messageTimestamp = stamp(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    InboxMessageEntity untimed = msg(4, 0, "d");

    SalesStageChangeEntity before, between, after;
    before.changedAt = stamp(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    between.changedAt = stamp(QDateTime(QDate(2026, 3, 10), QTime(7, 0)));
    after.changedAt = stamp(QDateTime(QDate(2026, 3, 10), QTime(8, 30)));

    using K = ThreadRow::Kind;
    const QList<ThreadRow> rows = threadRows({yesterday, today, later}, {before, between, after}, now);
    const QList<ThreadRow> expected{
        {K::Day, 0, -1, "Yesterday"}, {K::Stage, 0, 0, {}}, {K::Message, 0, -1, {}}, {K::Day, 1, -1, "Today"},
        {K::Message, 1, -1, {}},      {K::Stage, 2, 1, {}}, {K::Message, 2, -1, {}}, {K::Stage, 2, 2, {}},
    };
    EXPECT_EQ(rows, expected);

    // A message without a time gets no separator and no stage lines; a history without messages draws none.
    EXPECT_EQ(threadRows({untimed}, {before}, now), (QList<ThreadRow>{{K::Message, 0, -1, {}}}));
    EXPECT_TRUE(threadRows({}, {before}, now).isEmpty());
    // A later day than today (clock skew) shows its date.
    EXPECT_EQ(dayHeaderText(QDateTime(QDate(2026, 3, 12), QTime(10, 0)), now), "Thu, 12 Mar");
    EXPECT_EQ(dayHeaderText(QDateTime(QDate(2025, 3, 12), QTime(10, 0)), now), "Wed, 12 Mar 2025");
}

TEST(SalesStageChanges, TheThreadRecordsAChangeOnlyWhenTheStageIdMoves) {
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
    ConversationSalesStageEntity interested;
    interested.stageId = 2;
    interested.name = "Interested";
    interested.color = "#FFA726";
    interested.byAi = true;
    const auto first = stageChangeBetween(std::nullopt, interested, now);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->id);
    EXPECT_FALSE(first->fromStageId);
    EXPECT_EQ(first->toName, "Interested");
    EXPECT_EQ(first->byAi, true);
    EXPECT_EQ(first->changedAt, "2026-03-10T09:00:00.000Z"); // no setAt: now, in UTC

    // The same stage again (the screen's own move, then the hub's report of it): no second line.
    EXPECT_FALSE(stageChangeBetween(interested, interested, now));
    ConversationSalesStageEntity removed;
    removed.setAt = "2026-03-10T08:00:00";
    const auto gone = stageChangeBetween(interested, removed, now);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->fromStageId, 2);
    EXPECT_FALSE(gone->toStageId);
    EXPECT_EQ(gone->changedAt, "2026-03-10T08:00:00");

    SalesStageChangeEntity aiMove = *first;
    aiMove.changedAt = "2026-03-10T08:40:00";
    EXPECT_TRUE(stageMoveUndoable(aiMove, true, 2, now));
    EXPECT_FALSE(stageMoveUndoable(aiMove, false, 2, now));                 // no longer the last change
    EXPECT_FALSE(stageMoveUndoable(aiMove, true, 3, now));                  // moved elsewhere since
    EXPECT_FALSE(stageMoveUndoable(aiMove, true, 2, now.addSecs(20 * 60))); // 30 minutes passed
    aiMove.byAi = false;
    EXPECT_FALSE(stageMoveUndoable(aiMove, true, 2, now));
}

TEST(SalesStages, NextStageFollowsThePathAndSkipsLostStages) {
    const auto stage = [](qint64 id, bool lost) {
        SalesStageEntity s;
        s.id = id;
        s.isLost = lost;
        return s;
    };
    const QList<SalesStageEntity> stages{stage(1, false), stage(5, true), stage(2, false), stage(3, false)};
    struct Case {
        std::optional<qint64> current;
        std::optional<qint64> next;
    };
    const Case cases[] = {{std::nullopt, 1}, {1, 2}, {2, 3}, {3, std::nullopt}, {5, std::nullopt},
                          {42, std::nullopt}};
    for (const Case& c : cases) {
        const auto next = nextSalesStageIn(stages, c.current);
        EXPECT_EQ(next ? next->id : std::nullopt, c.next) << c.current.value_or(-1);
    }
    EXPECT_FALSE(nextSalesStageIn({stage(5, true)}, std::nullopt));

    using Kind = SalesStageMenuEntry::Kind;
    QList<Kind> kinds;
    for (const SalesStageMenuEntry& e : salesStageMenuEntries(stages, 2))
        kinds.append(e.kind);
    EXPECT_EQ(kinds, (QList<Kind>{Kind::Heading, Kind::Stage, Kind::Stage, Kind::Stage, Kind::Divider,
                                  Kind::Heading, Kind::Stage, Kind::Divider, Kind::Remove}));
    EXPECT_EQ(salesStageMenuEntries(stages, std::nullopt).back().kind, Kind::Stage); // no remove entry

    for (const char* bad : {"#FFF", "", "nothex"})
        EXPECT_EQ(salesStageColor(QString::fromLatin1(bad)), QColor(0x60, 0x7D, 0x8B)) << bad;
    EXPECT_EQ(salesStageColor(std::nullopt), QColor(0x60, 0x7D, 0x8B));
    EXPECT_EQ(salesStageColor(QStringLiteral("#42A5F5")), QColor(0x42, 0xA5, 0xF5));
}

TEST(SalesStages, TheChangeLineReadsItsPieces) {
    using Content = SalesStageChangeLine::Content;
    const auto plain = [](const Content& c) { return l10n::withoutIsolates(SalesStageChangeLine::text(c)); };
    EXPECT_EQ(plain(Content{.fromName = "New", .toName = QStringLiteral("Won"), .time = "3:07 PM"}),
              "New → Won · 3:07 PM");
    EXPECT_EQ(plain(Content{.fromName = "", .toName = std::nullopt}), "Stage removed");
    EXPECT_EQ(plain(Content{.toName = QStringLiteral("Won"), .byAi = true, .undo = true}),
              "Won · ✨ Velmora AI · Undo");
}

// The merchant names the stages in either language: laid out as the thread draws the line, the stage left,
// the stage taken and the time each stand whole, in the page's reading order, whatever language the names
// are in (an Arabic name on an English page took the time's digits into its run and left "PM" past it).
TEST(SalesStages, TheChangeLineKeepsEachNameAndTheTimeWhole) {
    const struct {
        const char* language;
        const char* from;
        const char* to;
        const char* time;
    } cases[] = {
        {"en", "Interested", "بانتظار تأكيد الدفع من العميل", "5:02 PM"},
        {"en", "مهتم", "بانتظار الدفع", "11:45 AM"},
        {"en", "مهتم", "Won", "5:02 PM"},
        {"ar", "مهتم", "Waiting for payment", "5:02 م"},
        {"ar", "New lead", "Won 2", "11:45 ص"},
        {"ar", "Interested", "بانتظار الدفع", "5:02 م"},
    };
    for (const auto& c : cases) {
        S::load(c.language);
        const bool rtl = l10n::arabicInterface();
        const QString from = QString::fromUtf8(c.from), to = QString::fromUtf8(c.to),
                      time = QString::fromUtf8(c.time);
        const QString line = SalesStageChangeLine::text({.fromName = from, .toName = to, .time = time});
        const std::string shown = l10n::withoutIsolates(line).toStdString();
        QTextLayout layout(line, QFont());
        QTextOption option;
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine laid = layout.createLine();
        layout.endLayout();
        // The span a piece's glyphs take on the line, from its leftmost to its rightmost.
        const auto span = [&](const QString& piece) {
            const qsizetype at = line.indexOf(piece);
            EXPECT_GE(at, 0) << shown;
            QRectF box;
            for (const QGlyphRun& run : laid.glyphRuns(int(at), int(piece.size())))
                box |= run.boundingRect();
            return box;
        };
        // In reading order: each piece ends before the next begins, none inside another.
        QList<QRectF> spans{span(from), span(to), span(time)};
        if (rtl) std::reverse(spans.begin(), spans.end());
        for (qsizetype i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].right(), spans[i].left()) << c.language << " " << shown;
    }
    S::load("en");
}

TEST(ConversationTexts, QuotesNoticesAndTheMessageMenu) {
    S::load("en");
    InboxConversationEntity conversation;
    conversation.contactName = "  ";
    conversation.contactPhone = "+962791234567";
    InboxMessageEntity notice = msg(3, 0, "new text", 9);
    notice.notice = "edited";
    EXPECT_EQ(noticeText(notice), "Edited a message to:");
    notice.notice = "something";
    EXPECT_TRUE(noticeText(notice).endsWith("Ask the sender to send it another way."));
    notice.direction = 1;
    EXPECT_FALSE(noticeText(notice).contains("Ask the sender"));

    EXPECT_EQ(quoteSender(msg(1, 0, "x"), conversation), "+962791234567");
    EXPECT_EQ(quoteSender(msg(1, 1, "x"), conversation), "You");
    InboxMessageEntity deleted = msg(1, 0, "gone");
    deleted.isDeleted = true;
    EXPECT_EQ(quoteLabel(deleted), "This message was deleted");
    EXPECT_EQ(quoteLabel(msg(1, 0, "", 1)), "📷 Image");

    EXPECT_EQ(adSourceLabel(QStringLiteral("https://www.instagram.com/p/1")), "From an Instagram ad");
    EXPECT_EQ(adSourceLabel(QStringLiteral("https://fb.me/x")), "From a Facebook ad");
    EXPECT_EQ(adSourceLabel(std::nullopt), "From an ad");

    using A = MessageAction;
    EXPECT_EQ(messageMenuEntries(msg(5, 0, "hi"), Channel::WhatsApp, false),
              (QList<A>{A::Reply, A::Copy, A::Forward, A::React}));
    EXPECT_EQ(messageMenuEntries(msg(5, 0, "hi"), Channel::ChatBox, false),
              (QList<A>{A::Reply, A::Copy, A::Forward}));
    EXPECT_EQ(messageMenuEntries(msg(-1, 1, "sending"), Channel::WhatsApp, false),
              (QList<A>{A::Reply, A::Copy}));
    EXPECT_EQ(messageMenuEntries(msg(5, 0, "  ", 1), Channel::WhatsApp, false),
              (QList<A>{A::Reply, A::Forward, A::React}));
    EXPECT_FALSE(opensMessageMenu(deleted));
    EXPECT_FALSE(opensMessageMenu(msg(3, 0, "", 9)));
}

TEST(HubPayloads, OnlyAnObjectFirstArgumentIsRead) {
    EXPECT_FALSE(hubPayload(Json::array()));
    EXPECT_FALSE(hubPayload(Json::array({"text"})));
    EXPECT_FALSE(hubPayload(Json::object()));
    ASSERT_TRUE(hubPayload(Json::array({Json{{"id", 1}}})));
    EXPECT_EQ(hubInteger(Json{{"id", 7.9}}, "id"), 7);
    EXPECT_FALSE(hubInteger(Json{{"id", "7"}}, "id"));
    EXPECT_FALSE(hubInteger(Json::object(), "id"));
    const QList<InboxTagEntity> tags =
        hubTags(Json{{"tags", Json::array({Json{{"id", 1}, {"name", "VIP"}}, 5, nullptr, Json{{"id", 2}}})}});
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags[1].id, 2);
    EXPECT_TRUE(hubTags(Json::object()).isEmpty());
}

} // namespace
} // namespace velmora::test
