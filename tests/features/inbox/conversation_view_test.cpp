#include "features/conversation_fixture.h"
#include "features/inbox/chat_background.h"
#include "features/inbox/chat_box_visitor_bar.h"
#include "features/inbox/conversation_tags_bar.h"
#include "features/inbox/emoji_picker.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/sales_stages.h"
#include "l10n/isolate.h"
#include "support/label_ink.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/chip.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace velmora::test {
namespace {

using inbox::WhatsappConversationView;
using Routes = testbackend::InboxRoutes;

const QString kMessages = QString::fromLatin1(Routes::kMessagesPath);
const QString kReply = QString::fromLatin1(Routes::kReplyPath);
const QString kSetStage = QString::fromLatin1(Routes::kSetStagePath);

int messageRows(const WhatsappConversationView& screen) {
    int n = 0;
    for (const inbox::ThreadRow& row : screen.threadView()->threadModel().rows())
        n += row.kind == inbox::ThreadRow::Kind::Message;
    return n;
}

// The status of a shown message; -1 when it is not shown.
qint64 statusOf(const WhatsappConversationView& screen, qint64 id) {
    const InboxMessageEntity* m = screen.thread().find(id);
    return m ? m->status.value_or(0) : -1;
}

// The reply request never gets an answer (the connection drops, also when the client tries again).
void dropReplies(testbackend::TestBackend& backend) {
    backend.setHandler("POST", kReply,
                       [](const testbackend::RecordedRequest&) { return testbackend::Answer::dropped(); });
}

void typeAndSend(WhatsappConversationView& screen, const QString& text) {
    screen.composer()->setFocus();
    screen.composer()->setPlainText(text);
    QTest::keyClick(screen.composer(), Qt::Key_Return);
}

// The menu a coroutine of the screen opened, once it shows.
QMenu* shownMenu(const QString& name) {
    QMenu* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(w);
                    menu && menu->isVisible() && menu->objectName() == name)
                    found = menu;
            return found != nullptr;
        },
        kWaitBoundMs);
    return found;
}

bool shownMenuOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(w) && w->isVisible()) return true;
    return false;
}

void choose(QMenu* menu, const std::function<bool(QAction*)>& which) {
    for (QAction* action : menu->actions())
        if (which(action)) {
            action->trigger();
            break;
        }
    menu->hide();
}

TEST_F(ConversationTest, OpeningLoadsTheThreadOnceAndMarksItRead) {
    Json thread = routes.threads["77"];
    thread.push_back(thread[0]); // the server repeats a message
    routes.threads["77"] = thread;
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    const auto load = backend.lastRequestTo(kMessages);
    ASSERT_TRUE(load);
    EXPECT_EQ(load->query, "conversationId=77&afterId=0&limit=50");
    EXPECT_TRUE(waitFor(
        [&] { return backend.lastRequestTo(QString::fromLatin1(Routes::kMarkReadPath)).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kMarkReadPath))->query, "conversationId=77");
    EXPECT_EQ(messageRows(*screen), int(thread.size()) - 1);
    EXPECT_EQ(screen->titleLabel()->text(), "Sara Haddad");
    // The phone reads left to right in an Arabic interface too.
    EXPECT_EQ(screen->phoneLabel()->text(), QChar(0x202A) + QStringLiteral("+962791234567") + QChar(0x202C));
    // Names and bodies are never read as markup.
    EXPECT_EQ(screen->titleLabel()->textFormat(), Qt::PlainText);
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, {QStringLiteral("Sara Haddad Negotiating VIP Returning"),
                               QStringLiteral("Emoji")}); // the emoji button reads "Emoji" on both pages
}

TEST_F(ConversationTest, ASentTextWaitsUnderAClockUntilItsEchoReplacesIt) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    backend.hub().clearAttempts();
    // Held back, so the optimistic message can be looked at.
    backend.once("POST", kReply, testbackend::Answer::envelope(true));
    typeAndSend(*screen, QStringLiteral("  hello  "));
    const InboxMessageEntity& optimistic = screen->thread().messages().back();
    EXPECT_EQ(optimistic.id, -1);
    EXPECT_FALSE(optimistic.status); // the clock mark
    EXPECT_EQ(optimistic.body, "hello");
    EXPECT_TRUE(screen->composer()->toPlainText().isEmpty());
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(kReply).has_value(); }));
    const auto sent = backend.lastRequestTo(kReply);
    EXPECT_EQ(sent->query, "conversationId=77");
    EXPECT_EQ(sent->json(), (Json{{"Text", "hello"}, {"ReplyToMessageId", nullptr}}));
    ASSERT_TRUE(waitFor([&] { return statusOf(*screen, -1) == 1; }));

    push("MessageAdded",
         Json{{"id", 901}, {"conversationId", 77}, {"direction", 1}, {"messageType", 0}, {"body", "hello"}});
    ASSERT_TRUE(waitFor([&] { return screen->thread().contains(901); }));
    EXPECT_EQ(bodies(*screen).count("hello"), 1);
    EXPECT_FALSE(screen->thread().find(-1));

    // Blanks alone send nothing and stay typed; the next message takes the next temporary id.
    screen->composer()->setPlainText(QStringLiteral("  \n "));
    screen->sendFreeForm();
    EXPECT_EQ(screen->composer()->toPlainText(), "  \n ");
    typeAndSend(*screen, QStringLiteral("again"));
    EXPECT_EQ(screen->thread().messages().back().id, -2);
}

TEST_F(ConversationTest, OnlyTheServersRefusalClosesTheWindow) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    // A request that never gets an answer: failed, and the window stays as it was.
    dropReplies(backend);
    typeAndSend(*screen, QStringLiteral("lost"));
    ASSERT_TRUE(waitFor([&] { return statusOf(*screen, -1) == 4; }));
    EXPECT_TRUE(screen->windowOpen());
    EXPECT_TRUE(screen->composerRow()->isVisible());

    backend.once("POST", kReply,
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Outside window")));
    typeAndSend(*screen, QStringLiteral("refused"));
    ASSERT_TRUE(waitFor([&] { return statusOf(*screen, -2) == 4; }));
    EXPECT_EQ(toastText(), "Outside window");
    EXPECT_EQ(currentToast()->kind(), ToastKind::error);
    EXPECT_FALSE(screen->windowOpen());
    EXPECT_TRUE(screen->closedWindowStrip()->isVisible());
    EXPECT_FALSE(screen->composerRow()->isVisible());
    EXPECT_EQ(screen->closedWindowStrip()->findChild<QLabel*>("closedWindowText")->text(),
              "The 24-hour reply window has expired. Send an approved template.");
    EXPECT_TRUE(screen->sendTemplateButton()->isVisible());

    // The window opens again with the conversation's next update.
    push("ConversationUpserted", Json{{"id", 77}, {"windowOpen", true}});
    ASSERT_TRUE(waitFor([&] { return screen->windowOpen(); }));
    push("ConversationUpserted", Json{{"id", 77}});
    ASSERT_TRUE(waitFor([&] { return !screen->windowOpen(); }));

    // On the website chat box the strip offers no template.
    routes.conversations[2]["windowOpen"] = false;
    WhatsappConversationView* chatBox = open(79);
    ASSERT_TRUE(chatBox);
    EXPECT_TRUE(chatBox->closedWindowStrip()->isVisible());
    EXPECT_FALSE(chatBox->sendTemplateButton()->isVisible());
}

TEST_F(ConversationTest, AReconnectRetriesOnTheForeverDelaysAndReloadsTheThread) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    dropReplies(backend);
    typeAndSend(*screen, QStringLiteral("not on the server"));
    ASSERT_TRUE(waitFor([&] { return statusOf(*screen, -1) == 4; }));
    routes.threads["77"].push_back(Json{{"id", 950},
                                        {"conversationId", 77},
                                        {"direction", 0},
                                        {"body", "missed"},
                                        {"messageTimestamp", "2030-01-01T00:00:00"}});
    const qsizetype loadsBefore = backend.requestsTo(kMessages).size();

    ScopedClockScale fast{0.05};
    backend.hub().clearAttempts();
    backend.hub().refuseNegotiation(6);
    backend.hub().drop();
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kMessages).size() > loadsBefore; }));
    // On a loaded machine a shortened server time-out may lose the new connection again: only the
    // first seven attempts are the ones asked for here.
    const auto attempts = backend.hub().attempts();
    ASSERT_GE(attempts.size(), 7);
    const int delays[] = {0, 2000, 5000, 10000, 15000, 30000, 30000};
    for (qsizetype i = 1; i < 7; ++i) {
        const qint64 gap = attempts[i].atMs - attempts[i - 1].atMs;
        EXPECT_GE(gap, delays[i] * 97 / 100) << "attempt " << i;
        EXPECT_LT(gap, delays[i] + 20000) << "attempt " << i;
    }
    ASSERT_TRUE(waitFor([&] { return screen->thread().contains(950); }));
    EXPECT_EQ(screen->thread().messages().back().body, "not on the server");
}

TEST_F(ConversationTest, AFailedFirstStartIsNotTriedAgain) {
    backend.hub().refuseNegotiation();
    auto* screen = new WhatsappConversationView(conversationRecord(77));
    router().pushBuilt(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->hub() && !backend.hub().attempts().isEmpty(); }));
    ScopedClockScale fast{0.02};
    passProgramTime(15000);
    EXPECT_EQ(backend.hub().attempts().size(), 1);
    EXPECT_FALSE(screen->loading());
}

TEST_F(ConversationTest, HubEventsApplyToTheirOwnConversationOnly) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    const qsizetype shown = screen->thread().messages().size();
    backend.hub().push(QStringLiteral("MessageAdded"), Json::array({"not an object"}));
    push("MessageAdded", Json{{"id", 990}, {"conversationId", 78}, {"direction", 0}, {"body", "elsewhere"}});
    push("MessageAdded", Json{{"id", 4006}, {"conversationId", 77}, {"direction", 0}, {"body", "repeat"}});
    push("MessageAdded", Json{{"id", 991}, {"conversationId", 77}, {"direction", 0}, {"body", "new"}});
    ASSERT_TRUE(waitFor([&] { return screen->thread().contains(991); }));
    EXPECT_EQ(screen->thread().messages().size(), shown + 1);

    push("MessageStatusChanged",
         Json{{"conversationId", 77}, {"id", 4002}, {"status", 2}}); // it is read already
    push("MessageRevoked", Json{{"conversationId", 77}, {"messageId", 4003}});
    push("MessageReaction", Json{{"conversationId", 77}, {"messageId", 4005}, {"agentReaction", "🙏"}});
    push("MessageTranscribed", Json{{"conversationId", 77}, {"messageId", 4006}, {"transcript", "words"}});
    ASSERT_TRUE(waitFor([&] { return screen->thread().find(4006)->transcript == "words"; }));
    EXPECT_EQ(screen->thread().find(4002)->status, 3);
    EXPECT_EQ(screen->thread().find(4003)->isDeleted, true);
    EXPECT_FALSE(screen->thread().find(4005)->reaction); // removed: absent in the event
    EXPECT_EQ(screen->thread().find(4005)->agentReaction, "🙏");

    // An upsert with no tags keeps them; a tags event with none clears them (the shared record too).
    const auto record = conversationRecord(77);
    WhatsappConversationView* shared = open(record);
    ASSERT_TRUE(shared);
    push("ConversationUpserted", Json{{"id", 77}, {"windowOpen", true}, {"tags", Json::array()}});
    push("ConversationTagsChanged",
         Json{{"conversationId", 77}, {"tags", Json::array({Json{{"id", 4}, {"name", "Complaint"}}, 3})}});
    ASSERT_TRUE(waitFor([&] { return shared->tags().size() == 1; }));
    EXPECT_EQ(record->tags->front().name, "Complaint");
    push("ConversationTagsChanged", Json{{"conversationId", 77}});
    ASSERT_TRUE(waitFor([&] { return shared->tags().isEmpty(); }));
    EXPECT_TRUE(record->tags->isEmpty());
}

TEST_F(ConversationTest, TheStageChipMovesTheChatAndRecordsOneLinePerChange) {
    const auto record = conversationRecord(77);
    WhatsappConversationView* screen = open(record);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->stagesEnabled() && screen->stageChip()->isVisible(); }));
    EXPECT_EQ(screen->stageChip()->options().label, "Interested ▾");
    EXPECT_TRUE(screen->stageChip()->options().byAi);
    ASSERT_TRUE(waitFor([&] { return !screen->stageHistory().isEmpty(); }));

    const qsizetype lines = screen->stageHistory().size();
    QCoro::connect(screen->pickStage(), screen, [] {});
    QMenu* menu = shownMenu("salesStageMenu");
    ASSERT_TRUE(menu);
    backend.clearRequests();
    choose(menu, [](QAction* a) { return a->text() == "Interested"; }); // the current stage
    finishRequests();
    EXPECT_FALSE(backend.lastRequestTo(kSetStage));

    QCoro::connect(screen->pickStage(), screen, [] {});
    menu = shownMenu("salesStageMenu");
    ASSERT_TRUE(menu);
    choose(menu, [](QAction* a) { return a->objectName() == "removeStage"; });
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(kSetStage).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(kSetStage)->json(), (Json{{"ConversationId", 77}, {"StageId", nullptr}}));
    // The screen's own answer and the hub's report of the same change: one line.
    ASSERT_TRUE(waitFor([&] { return screen->salesStage() && !screen->salesStage()->stageId; }));
    finishRequests();
    settleEvents();
    EXPECT_EQ(screen->stageHistory().size(), lines + 1);
    EXPECT_FALSE(record->salesStage->stageId);
    EXPECT_EQ(screen->stageChip()->options().label, "Set stage ▾");
    EXPECT_EQ(screen->stageChip()->options().color, "#78909cff");
    EXPECT_EQ(inbox::salesStageColor(screen->stageChip()->options().color), QColor(0x78, 0x90, 0x9C));
    // Without a stage the next-stage chip offers the first stage.
    EXPECT_TRUE(screen->nextStageChip()->isVisible());
    EXPECT_TRUE(screen->nextStageChip()->text().contains("New lead"));
}

// A person closes a menu by choosing: with a click on the entry, or with the arrow keys and Enter. The
// menu is gone by the time the choice is read, and the choice still takes effect.
void clickEntry(QMenu* menu, QAction* entry) {
    const QPoint at = menu->actionGeometry(entry).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
}

void keyToEntry(QMenu* menu, QAction* entry) {
    for (int step = 0; step < menu->actions().size() && menu->activeAction() != entry; ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), entry);
    QTest::keyClick(menu, Qt::Key_Return);
}

QAction* entryOf(QMenu* menu, const std::function<bool(QAction*)>& which) {
    for (QAction* action : menu->actions())
        if (which(action)) return action;
    return nullptr;
}

// On the Arabic page, as a merchant does it: the stage chip opens the stage menu, and a bubble's menu
// forwards.
TEST_F(ConversationTest, TheStageAndMessageMenusActOnTheEntryChosenByMouseOrKeys) {
    S::load("ar");
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    SessionFacts::setCurrentLanguageCode(QStringLiteral("ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The row as the Arabic inbox hands it over.
    WhatsappConversationView* screen = open(std::make_shared<InboxConversationEntity>(
        InboxConversationEntity::fromJson(routes.conversation(77, true))));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] {
        return screen->stagesEnabled() && screen->stageChip()->isVisible() &&
               screen->stageChip()->options().label == "مهتم ▾";
    }));
    qsizetype index = -1;
    for (qsizetype i = 0; i < screen->thread().messages().size(); ++i)
        if (screen->thread().messages()[i].id == 4003) index = i;
    ASSERT_GE(index, 0);

    struct Way {
        const char* name;
        void (*choose)(QMenu*, QAction*);
        const char* stage;
        qint64 stageId;
    };
    // Each way moves the chat on from where the other left it, so that every choice is a change.
    const Way ways[] = {{"mouse", clickEntry, "تفاوض", 3}, {"keys", keyToEntry, "مهتم", 2}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        backend.clearRequests();
        QTest::mouseClick(screen->stageChip(), Qt::LeftButton);
        QMenu* menu = shownMenu("salesStageMenu");
        ASSERT_TRUE(menu);
        QAction* stage = entryOf(menu, [&](QAction* a) { return a->text() == QString::fromUtf8(way.stage); });
        ASSERT_TRUE(stage);
        way.choose(menu, stage);
        ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(kSetStage).has_value(); }));
        EXPECT_EQ(backend.lastRequestTo(kSetStage)->json(),
                  (Json{{"ConversationId", 77}, {"StageId", way.stageId}}));
        EXPECT_TRUE(waitFor(
            [&] { return screen->stageChip()->options().label == QString::fromUtf8(way.stage) + " ▾"; }));
        finishRequests();

        const QPoint at = screen->threadView()->mapToGlobal(screen->threadView()->rect().center());
        QCoro::connect(screen->showMessageMenu(index, at), screen, [] {});
        menu = shownMenu("messageMenu");
        ASSERT_TRUE(menu);
        QAction* forward = entryOf(menu, [](QAction* a) { return a->text() == "تحويل"; });
        ASSERT_TRUE(forward);
        way.choose(menu, forward);
        EXPECT_TRUE(waitFor([&] { return screen->selectionMode(); }));
        EXPECT_EQ(screen->selectionOrder(), QList<qint64>({4003}));
        EXPECT_TRUE(screen->forwardButton()->isVisible());
        screen->clearSelection();
    }
}

// The header reads from the page's side in both languages: the phone stands under the name, and the stage
// menu hangs under the chip from the chip's start edge, the current stage checked at its row's end in the
// theme's colour.
TEST_F(ConversationTest, TheHeaderReadsFromThePagesSideAndItsStageMenuHangsUnderTheChip) {
    app->resize(760, 600); // the menu opens within the screen without being pushed aside
    const struct {
        const char* language;
        Qt::LayoutDirection direction;
    } cases[] = {{"en", Qt::LeftToRight}, {"ar", Qt::RightToLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromLatin1(c.language);
        S::load(c.language);
        SessionFacts::setCurrentLocale(language);
        SessionFacts::setCurrentLanguageCode(language);
        QApplication::setLayoutDirection(c.direction);
        const bool rtl = c.direction == Qt::RightToLeft;
        WhatsappConversationView* screen = open(std::make_shared<InboxConversationEntity>(
            InboxConversationEntity::fromJson(routes.conversation(77, rtl))));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] {
            return screen->stagesEnabled() && screen->stageChip()->isVisible() && screen->salesStage();
        }));
        const std::optional<qint64> current = screen->salesStage()->stageId;
        ASSERT_TRUE(current);

        QWidget* header = screen->titleLabel()->parentWidget();
        EXPECT_NEAR(label_ink::inkEdge(screen->phoneLabel(), header, rtl),
                    label_ink::inkEdge(screen->titleLabel(), header, rtl), 6);

        QTest::mouseClick(screen->stageChip(), Qt::LeftButton);
        QMenu* menu = shownMenu("salesStageMenu");
        ASSERT_TRUE(menu);
        const QRect chip(screen->stageChip()->mapToGlobal(QPoint(0, 0)), screen->stageChip()->size());
        const QRect at = menu->geometry();
        EXPECT_EQ(at.top(), chip.bottom() + 1 + 4);
        if (rtl)
            EXPECT_EQ(at.right(), chip.right()) << at.x() << "," << at.width();
        else
            EXPECT_EQ(at.left(), chip.left()) << at.x() << "," << at.width();

        const QImage shown = menu->grab().toImage();
        const QColor theme = AppTheme::palette().color1;
        int stages = 0;
        for (QAction* entry : menu->actions()) {
            if (!entry->isEnabled() || entry->isSeparator() || entry->objectName() == "removeStage") continue;
            ++stages;
            // The row's last quarter, at its end side.
            QRect row = menu->actionGeometry(entry);
            row.setWidth(row.width() / 4);
            if (!rtl) row.moveRight(menu->actionGeometry(entry).right());
            int marked = 0;
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = row.left(); x <= row.right(); ++x)
                    marked += shown.pixelColor(x, y) == theme;
            EXPECT_EQ(marked > 0, entry->data().toLongLong() == *current) << entry->text().toStdString();
        }
        EXPECT_EQ(stages, 6);
        menu->hide();
        ASSERT_TRUE(waitFor([&] { return !shownMenuOpen(); }));
    }
}

// A stage with a long name: the menu keeps every row within itself and itself within the window, the name
// whole where the window has the room and ended with "…" (its tip reading it whole) where it has not, and
// the current stage keeps its check.
TEST_F(ConversationTest, TheStageMenuFitsALongStageNameWithinTheWindow) {
    app->resize(760, 600);
    const QString english = QStringLiteral("Waiting for bank transfer confirmation from customer");
    const QString arabic = QStringLiteral("بانتظار تأكيد الدفع والتحويل البنكي من العميل");
    const struct {
        const char* language;
        QString name;
        bool shortened;
    } cases[] = {
        {"en", english, false},
        {"en", english + QStringLiteral(" ") + english + QStringLiteral(" ") + english, true},
        {"ar", arabic, false},
        {"ar", arabic + QStringLiteral(" ") + arabic + QStringLiteral(" ") + arabic, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.shortened ? " shortened" : " whole"));
        const QString language = QString::fromLatin1(c.language);
        const bool rtl = language == QLatin1String("ar");
        S::load(c.language);
        SessionFacts::setCurrentLocale(language);
        SessionFacts::setCurrentLanguageCode(language);
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        inbox::SalesStagesCache::resetForTests();
        WhatsappConversationView* screen = open(std::make_shared<InboxConversationEntity>(
            InboxConversationEntity::fromJson(routes.conversation(77, rtl))));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] {
            return screen->stagesEnabled() && screen->stageChip()->isVisible() && screen->salesStage() &&
                   !inbox::SalesStagesCache::current().isEmpty();
        }));
        const std::optional<qint64> current = screen->salesStage()->stageId;
        ASSERT_TRUE(current);
        QList<SalesStageEntity> stages = inbox::SalesStagesCache::current();
        SalesStageEntity added;
        added.id = 900;
        added.name = c.name;
        added.color = QStringLiteral("#42A5F5");
        stages.append(added);
        inbox::SalesStagesCache::set(stages);

        QTest::mouseClick(screen->stageChip(), Qt::LeftButton);
        QMenu* menu = shownMenu("salesStageMenu");
        ASSERT_TRUE(menu);
        const QRect window(app->mapToGlobal(QPoint(0, 0)), app->size());
        EXPECT_GE(menu->geometry().left(), window.left());
        EXPECT_LE(menu->geometry().right(), window.right());

        const QImage shown = menu->grab().toImage();
        const QColor theme = AppTheme::palette().color1;
        QAction* longStage = nullptr;
        for (QAction* entry : menu->actions()) {
            if (!entry->isEnabled() || entry->isSeparator()) continue;
            EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(entry))) << entry->text().toStdString();
            if (entry->data().toLongLong() == 900) longStage = entry;
            if (entry->data().toLongLong() != *current) continue;
            QRect end = menu->actionGeometry(entry);
            end.setWidth(end.width() / 4);
            if (!rtl) end.moveRight(menu->actionGeometry(entry).right());
            int marked = 0;
            for (int y = end.top(); y <= end.bottom(); ++y)
                for (int x = end.left(); x <= end.right(); ++x)
                    marked += shown.pixelColor(x, y) == theme;
            EXPECT_GT(marked, 0) << "the current stage's check";
        }
        ASSERT_TRUE(longStage);
        if (c.shortened) {
            EXPECT_TRUE(longStage->text().endsWith(QChar(0x2026))) << longStage->text().toStdString();
            EXPECT_EQ(longStage->toolTip(), c.name);
        } else {
            EXPECT_EQ(longStage->text(), c.name);
        }
        menu->hide();
        ASSERT_TRUE(waitFor([&] { return !shownMenuOpen(); }));
    }
}

// The next stage's chip cuts a long name inside the name, read in its own direction: an Arabic name on an
// English page, or an English one on an Arabic page, ends with its "…" after the last word shown.
TEST_F(ConversationTest, TheNextStageChipCutsALongNameInsideItsOwnRun) {
    const struct {
        const char* language;
        const char* name;
    } cases[] = {
        {"en", "بانتظار تأكيد الدفع والتحويل البنكي من العميل"},
        {"ar", "Waiting for bank transfer confirmation from customer"},
        {"en", "Waiting for bank transfer confirmation from customer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromLatin1(c.language);
        const bool rtl = language == QLatin1String("ar");
        S::load(c.language);
        SessionFacts::setCurrentLocale(language);
        SessionFacts::setCurrentLanguageCode(language);
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        inbox::SalesStagesCache::resetForTests();
        QList<SalesStageEntity> stages = QCoro::waitFor(inbox::SalesStagesCache::load());
        ASSERT_GE(stages.size(), 2);
        for (SalesStageEntity& stage : stages)
            stage.name = QString::fromUtf8(c.name);
        inbox::SalesStagesCache::set(stages);
        WhatsappConversationView* screen = open(std::make_shared<InboxConversationEntity>(
            InboxConversationEntity::fromJson(routes.conversation(77, rtl))));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return screen->nextStageChip()->isVisible(); }));
        const QString text = screen->nextStageChip()->text();
        const QString lead = rtl ? QStringLiteral("التالي: ") : QStringLiteral("Next: ");
        ASSERT_TRUE(text.startsWith(lead)) << text.toStdString();
        const QString run = text.mid(lead.size());
        EXPECT_EQ(run.front(), l10n::isolate(QStringLiteral("x"), Qt::LayoutDirectionAuto).front());
        EXPECT_TRUE(l10n::withoutIsolates(run).endsWith(QChar(0x2026))) << text.toStdString();
        // The part shown is the name's start (in Arabic the last letter kept joined before the "…").
        const QString shown = l10n::withoutIsolates(run).chopped(1).remove(QChar(0x200D));
        EXPECT_TRUE(!shown.isEmpty() && QString::fromUtf8(c.name).startsWith(shown)) << text.toStdString();
    }
    inbox::SalesStagesCache::resetForTests();
}

// The header's stage chip cuts a long name inside the name, read in its own direction, and keeps its "▾":
// an Arabic name on an English page ends with its "…" after the last word shown, and the chip still reads
// as the menu it opens. A chip that opens no menu (the try box's) has no mark to keep.
TEST(SalesStageChipText, ALongNameIsCutInsideItsOwnRunAndKeepsTheMenuMark) {
    const QFontMetrics fm(look::stageChipFont());
    const QString arabic = QString::fromUtf8("بانتظار تأكيد الدفع من العميل قبل الشحن");
    const QString english = QStringLiteral("Waiting for the bank transfer from the customer");
    const QString mark = QStringLiteral(" ▾");
    const struct {
        QString label;
        int room;
        bool cut;
    } cases[] = {
        {arabic + mark, 120, true},
        {english + mark, 120, true},
        {arabic, 120, true},
        {QStringLiteral("Set stage") + mark, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const QString text = inbox::salesStageChipText(c.label, fm, c.room);
        EXPECT_LE(fm.horizontalAdvance(text), c.room);
        const bool menu = c.label.endsWith(mark);
        EXPECT_EQ(text.endsWith(mark), menu);
        const QString run = menu ? text.chopped(mark.size()) : text;
        EXPECT_EQ(run.front(), l10n::isolate(QStringLiteral("x"), Qt::LayoutDirectionAuto).front());
        const QString name = menu ? c.label.chopped(mark.size()) : c.label;
        const QString shown = l10n::withoutIsolates(run);
        if (!c.cut) {
            EXPECT_EQ(shown, name);
            continue;
        }
        ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
        const QString start = shown.chopped(1).remove(QChar(0x200D));
        EXPECT_TRUE(!start.isEmpty() && name.startsWith(start)) << shown.toStdString();
    }
}

// A long contact name ends where the header's chips begin, its tip reading it whole; the chips keep their
// whole labels.
TEST_F(ConversationTest, ALongContactNameLeavesTheStageChipsWhole) {
    const QString name =
        QStringLiteral("نادية صابر عبد الله محمد الخالدي مديرة المشتريات في شركة العطور الشرقية الكبرى");
    const struct {
        const char* language;
        int width;
    } cases[] = {{"en", 1200}, {"ar", 1200}, {"ar", 760}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        const QString language = QString::fromLatin1(c.language);
        const bool rtl = language == QLatin1String("ar");
        S::load(c.language);
        SessionFacts::setCurrentLocale(language);
        SessionFacts::setCurrentLanguageCode(language);
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 600);
        auto record = std::make_shared<InboxConversationEntity>(
            InboxConversationEntity::fromJson(routes.conversation(77, rtl)));
        record->contactName = name;
        WhatsappConversationView* screen = open(record);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return screen->stagesEnabled() && screen->stageChip()->isVisible(); }));
        ASSERT_TRUE(waitFor([&] { return screen->stageChip()->width() > 0; }));
        EXPECT_EQ(screen->stageChip()->width(), screen->stageChip()->sizeHint().width());
        QWidget* header = screen->titleLabel()->parentWidget();
        const QRect title(screen->titleLabel()->mapTo(header, QPoint(0, 0)), screen->titleLabel()->size());
        const QRect chip(screen->stageChip()->mapTo(header, QPoint(0, 0)), screen->stageChip()->size());
        EXPECT_FALSE(title.intersects(chip));
        EXPECT_EQ(screen->titleLabel()->toolTip(), name);
    }
}

TEST_F(ConversationTest, TheTemplatePickerReopensAClosedWindow) {
    routes.conversations[1]["windowOpen"] = false;
    WhatsappConversationView* screen = open(78);
    ASSERT_TRUE(screen);
    QCoro::connect(screen->openTemplatePicker(), screen, [] {});
    QListWidget* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = app->findChild<QListWidget*>("templateList")) != nullptr; }));
    EXPECT_FALSE(app->findChild<QLineEdit*>("templateSearch")); // three templates: no search
    list->itemClicked(list->item(0));                           // "Hello {{1}}, your order {{2}} ..."
    QLineEdit* first = nullptr;
    ASSERT_TRUE(waitFor([&] { return (first = app->findChild<QLineEdit*>("templateValue1")) != nullptr; }));
    auto* send = app->findChild<QPushButton*>("templateSend");
    EXPECT_FALSE(send->isEnabled());
    first->setText(QStringLiteral(" Omar "));
    app->findChild<QLineEdit*>("templateValue2")->setText(QStringLiteral("1042"));
    EXPECT_EQ(app->findChild<QLabel*>("templatePreview")->text(),
              "Hello Omar, your order 1042 is on its way.");
    ASSERT_TRUE(send->isEnabled());
    send->click();
    const QString path = QString::fromLatin1(Routes::kTemplateReplyPath);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(path)->json(),
              (Json{{"TemplateId", 11}, {"Parameters", {"Omar", "1042"}}}));
    ASSERT_TRUE(waitFor([&] { return screen->windowOpen(); })); // through the hub's upsert
    // The hub's upsert may come before the send's own answer, which shows the toast.
    ASSERT_TRUE(waitFor([&] { return toastText() == "Template sent"; }));
    EXPECT_EQ(screen->thread().messages().back().templateName, "order_update");
}

TEST_F(ConversationTest, TagsChangeAtOnceAndComeBackWhenRefused) {
    const auto record = conversationRecord(77);
    WhatsappConversationView* screen = open(record);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->tagsBar()->chips().size(), 2);
    EXPECT_EQ(screen->tagsBar()->chips()[1]->text(), "Returning ×2");
    InboxTagEntity wholesale;
    wholesale.id = 2;
    wholesale.name = "Wholesale";
    backend.once("POST", QString::fromLatin1(Routes::kAddTagPath),
                 testbackend::Answer::envelope(nullptr, false, "No"));
    QCoro::connect(screen->toggleTag(wholesale, true), screen, [] {});
    EXPECT_EQ(screen->tags().size(), 3); // at once
    EXPECT_EQ(record->tags->size(), 3);
    ASSERT_TRUE(waitFor([&] { return screen->tags().size() == 2; }));
    EXPECT_EQ(record->tags->size(), 2);

    QCoro::waitFor(screen->reapplyTag(screen->tags()[0]));
    EXPECT_GE(screen->tags()[0].assignCount.value_or(0), 2); // the hub may report the count first
    EXPECT_EQ(toastText(), "Recorded a new booking for this contact");
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kAddTagPath))->query,
              "conversationId=77&tagId=1&reapply=true");
}

TEST_F(ConversationTest, AFailedReactionIsPutBack) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    QCoro::connect(screen->react(4003), screen, [] {}); // its reaction is 👍
    QToolButton* remove = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (remove = app->findChild<QToolButton*>("removeReaction")) != nullptr; }));
    EXPECT_TRUE(app->findChild<QToolButton*>("currentReaction"));
    testbackend::Answer refusal = testbackend::Answer::envelope(nullptr, false, QStringLiteral("Too late"));
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    refusal.gate = gate; // the reaction is looked at before the answer
    backend.once("POST", QString::fromLatin1(Routes::kReactionPath), refusal);
    remove->click();
    const QString path = QString::fromLatin1(Routes::kReactionPath);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_FALSE(screen->thread().find(4003)->agentReaction); // at once, before the answer
    gate->release();
    ASSERT_TRUE(waitFor([&] { return screen->thread().find(4003)->agentReaction == "👍"; }));
    EXPECT_EQ(toastText(), "Too late");
    EXPECT_EQ(backend.lastRequestTo(path)->query, "conversationId=77&messageId=4003&emoji=");
}

// The sheet is seen, not only built: its reactions and "+" lie inside the open panel, and so does the
// palette "+" opens; the emoji picked there is the message's reaction and is sent.
TEST_F(ConversationTest, TheReactionSheetShowsItsReactionsAndThePalette) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    const auto shownInPanel = [](QWidget* w) {
        AlertDialog* dialog = nullptr;
        for (QWidget* up = w; up && !dialog; up = up->parentWidget())
            dialog = qobject_cast<AlertDialog*>(up);
        if (!dialog || !w->isVisible() || w->width() <= 0 || w->height() <= 0) return false;
        const QRect at(w->mapTo(dialog->panel(), QPoint()), w->size());
        return dialog->panel()->rect().contains(at);
    };
    QCoro::connect(screen->react(4005), screen, [] {});
    QToolButton* more = nullptr;
    ASSERT_TRUE(waitFor([&] {
        more = app->findChild<QToolButton*>("moreReactions");
        return more && shownInPanel(more);
    }));
    QWidget* row = app->findChild<QWidget*>("reactionRow");
    ASSERT_TRUE(row);
    int reactions = 0;
    for (QToolButton* b : row->findChildren<QToolButton*>())
        if (inbox::quickReactions().contains(b->text()) && shownInPanel(b)) ++reactions;
    EXPECT_EQ(reactions, 6);
    EXPECT_FALSE(app->findChild<QToolButton*>("removeReaction")); // no reaction of the business yet
    for (QWidget* up = row; up; up = up->parentWidget())
        if (auto* sheet = qobject_cast<AlertDialog*>(up)) // sized to its row, not the window
            EXPECT_LT(sheet->panel()->width(), sheet->width());

    more->click();
    inbox::EmojiGrid* grid = nullptr;
    // The composer has a palette of its own, hidden: the sheet's is the one shown in a dialog.
    ASSERT_TRUE(waitFor([&] {
        grid = nullptr;
        for (inbox::EmojiGrid* each : app->findChildren<inbox::EmojiGrid*>())
            if (shownInPanel(each)) grid = each;
        return grid != nullptr;
    }));
    QToolButton* heartEyes = nullptr;
    for (QToolButton* b : grid->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("😍")) heartEyes = b;
    ASSERT_TRUE(heartEyes && shownInPanel(heartEyes));
    heartEyes->click();
    const QString path = QString::fromLatin1(Routes::kReactionPath);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_EQ(screen->thread().find(4005)->agentReaction, QStringLiteral("😍"));
    EXPECT_TRUE(waitFor([&] {
        for (inbox::EmojiGrid* each : app->findChildren<inbox::EmojiGrid*>())
            if (shownInPanel(each)) return false;
        return true;
    }));
}

TEST_F(ConversationTest, ReadOnlyMembersCannotChangeTheChat) {
    PageAccess::setReadOnlyProvider([] { return true; });
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->stagesEnabled(); }));
    EXPECT_TRUE(screen->composer()->isReadOnly());
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    EXPECT_FALSE(screen->emojiButton()->isEnabled());
    EXPECT_FALSE(screen->stageChip()->isEnabled());
    EXPECT_FALSE(screen->tagsBar()->addChip()->isEnabled());
    screen->composer()->setPlainText(QStringLiteral("hi"));
    screen->sendFreeForm();
    EXPECT_FALSE(backend.lastRequestTo(kReply));
}

TEST_F(ConversationTest, ControlVIsSeenOnceAndStillPastesIntoTheComposer) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    QSignalSpy pasted(screen, &WhatsappConversationView::pasteRequested);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    screen->composer()->setFocus();
    QTest::keyClick(screen->composer(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted.size(), 1);
    EXPECT_EQ(screen->composer()->toPlainText(), "pasted");
}

TEST_F(ConversationTest, TheAdCardOpensOnlyWebAddresses) {
    routes.threads["77"][0]["ad"]["sourceUrl"] = "javascript:alert(1)";
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    screen->openAd(0);
    EXPECT_TRUE(opener.opened.isEmpty());
    routes.threads["77"][0]["ad"]["sourceUrl"] = "https://www.instagram.com/p/demo";
    WhatsappConversationView* again = open(77);
    again->openAd(0);
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl("https://www.instagram.com/p/demo")}));
}

TEST_F(ConversationTest, TheVisitorBarOfAChatBoxConversation) {
    WhatsappConversationView* screen = open(79);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->visitorBar());
    ASSERT_TRUE(waitFor([&] { return screen->visitorBar()->visitor().has_value(); }));
    const QStringList texts = screen->visitorBar()->texts();
    EXPECT_TRUE(texts.contains("Website chat"));
    EXPECT_TRUE(texts.contains("signed in on the website"));
    EXPECT_TRUE(texts.contains("not confirmed")); // the e-mail
    EXPECT_TRUE(texts.contains("demo-store.example/cart"));
    EXPECT_EQ(texts.last(), "Block");
    EXPECT_EQ(inbox::shortPageAddress("demo-store.example/cart"),
              "demo-store.example/cart"); // no scheme: as is
    EXPECT_EQ(inbox::shortPageAddress("https://shop.example/"), "shop.example");
    // A WhatsApp conversation has no such bar.
    EXPECT_FALSE(open(77)->visitorBar());
}

TEST(ConversationParts, ThePaletteTheReactionsAndTheWallpaper) {
    const auto& palette = inbox::emojiPalette();
    ASSERT_EQ(palette.size(), 4);
    EXPECT_EQ(palette[0].emojis.size(), 80);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(palette[i].emojis.size(), 40) << i;
    EXPECT_EQ(palette[1].emojis[20], "🤝");
    EXPECT_EQ(palette[1].emojis[35], "🤝");
    EXPECT_EQ(inbox::quickReactions(), (QStringList{"👍", "❤️", "😂", "😮", "😢", "🙏"}));

    const QList<inbox::DoodlePlace> places = inbox::doodlePlaces(QSizeF(300, 200));
    ASSERT_EQ(places.size(), 30); // rows at -78, 0, 78, 156, 234; six icons each
    EXPECT_EQ(places[0].at, QPointF(-78, -78));
    EXPECT_EQ(places[6].at, QPointF(-39, 0));
    EXPECT_EQ(places[18].at, QPointF(-39, 156));
    EXPECT_EQ(places[13].icon, 1); // the sequence runs on across rows
}

} // namespace
} // namespace velmora::test
