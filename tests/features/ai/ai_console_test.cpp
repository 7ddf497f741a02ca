#include "ai_routes.h"
#include "auth_routes.h"
#include "event_stream.h"
#include "features/ai/ai_auto_reply_schedule_card.h"
#include "features/ai/ai_chat.h"
#include "features/ai/ai_console_chat_tab.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_console_view.h"
#include "features/ai/ai_screens.h"
#include "net/layer_hooks.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/switch_knob.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimeEdit>

namespace velmora::test {
namespace {

using ai::ChatBubble;
using ai::ChatConversation;
using testbackend::AiRoutes;
using testbackend::Answer;

constexpr qint64 kMerchant = 1001;
const QString kStreamPath = QStringLiteral("/api/VelmoraAi/SendStream");

AiChatEventEntity event(const Json& json) {
    return *net::decodeAs<AiChatEventEntity>(json);
}

QByteArray frame(const Json& event) {
    return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n";
}

// ---- the rules without widgets

TEST(AiConsoleTexts, ErrorCodesAndMoney) {
    S::load("en");
    EXPECT_EQ(ai::aiErrorText(QStringLiteral("session_expired")),
              "Your session expired. Please sign in again.");
    EXPECT_EQ(ai::aiErrorText(QStringLiteral("not_permitted")), "You are not allowed to do that.");
    EXPECT_EQ(ai::aiErrorText(QStringLiteral("insufficient_balance")),
              "Your wallet balance is not enough to run the AI. Please top up.");
    for (const std::optional<QString>& code : {std::optional<QString>(), std::optional<QString>(QString()),
                                               std::optional<QString>(QStringLiteral("Unavailable")),
                                               std::optional<QString>(QStringLiteral("teapot"))})
        EXPECT_EQ(ai::aiErrorText(code), "Something went wrong.");
    S::load("ar");
    EXPECT_EQ(ai::aiErrorText(std::nullopt), "حدث خطأ ما.");
    S::load("en");

    struct Case {
        std::optional<qint64> decimals;
        std::optional<QString> currency;
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {3, QStringLiteral("OMR"), 0.0123, "0.0123 OMR"},
        {6, QStringLiteral("OMR"), 1.5, "1.500000 OMR"},
        {std::nullopt, std::nullopt, 0.25, "0.2500"},
        {2, QStringLiteral("USD"), 3.0, "3.0000 USD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ai::aiMoney(c.decimals, c.currency, c.amount), QString::fromUtf8(c.text));
    EXPECT_EQ(formDialogBoxWidth(620, 500), 452); // the console's forms are form dialogs
    EXPECT_EQ(formDialogBoxWidth(560, 1400), 560);
    EXPECT_EQ(ai::pricingHelpWidth(400), 352);
    EXPECT_EQ(ai::pricingHelpWidth(508), 460);
    EXPECT_EQ(ai::pricingHelpWidth(1400), 460);
}

TEST(AiConsoleTexts, DirectionFollowsTheShareOfWords) {
    EXPECT_FALSE(ai::textReadsRightToLeft(QStringLiteral("Hello there")));
    EXPECT_TRUE(ai::textReadsRightToLeft(QStringLiteral("مرحبا بك")));
    // One Arabic word of three is a third: under the share that turns a text.
    EXPECT_FALSE(ai::textReadsRightToLeft(QStringLiteral("Oud Royale عطر")));
    EXPECT_TRUE(ai::textReadsRightToLeft(QStringLiteral("عطر Oud عود")));
    EXPECT_FALSE(ai::textReadsRightToLeft(QStringLiteral("123 456")));
}

TEST(AiChatConversation, SendsTheConversationWithoutFailedAnswers) {
    ChatConversation chat;
    EXPECT_FALSE(chat.send(QStringLiteral("   ")));
    EXPECT_TRUE(chat.bubbles().isEmpty());
    const std::optional<Json> first = chat.send(QStringLiteral("  hi  "));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dump(), R"([{"role":"user","content":"hi"}])");
    EXPECT_TRUE(chat.running());
    EXPECT_FALSE(chat.send(QStringLiteral("again"))); // one answer at a time
    chat.apply(event({{"type", "token"}, {"text", "Oops"}}));
    chat.apply(event({{"type", "error"}, {"code", "unavailable"}}));
    EXPECT_FALSE(chat.running());
    EXPECT_TRUE(chat.bubbles()[1].failed());
    // The failed answer stays out; the question before it does not.
    const std::optional<Json> second = chat.send(QStringLiteral("second"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->dump(), R"([{"role":"user","content":"hi"},{"role":"user","content":"second"}])");
    chat.apply(event({{"type", "token"}, {"text", "Sure "}}));
    chat.done();
    const std::optional<Json> third = chat.send(QStringLiteral("third"));
    ASSERT_TRUE(third);
    EXPECT_EQ((*third)[2].dump(), R"({"role":"assistant","content":"Sure "})");
}

TEST(AiChatConversation, EventsChangeTheRunningAnswer) {
    S::load("en");
    ChatConversation chat;
    ASSERT_TRUE(chat.send(QStringLiteral("price?")));
    EXPECT_EQ(chat.status()->text(), "Thinking…");
    chat.apply(event({{"type", "tool_start"}}));
    EXPECT_EQ(chat.status()->text(), "Checking a tool…");
    chat.apply(event({{"type", "tool_start"}, {"name", "stock"}}));
    EXPECT_EQ(chat.status()->text(), "Checking stock…");
    EXPECT_EQ(chat.apply(event({{"type", "status"}, {"message", ""}})), ChatConversation::Change::none);
    chat.apply(event({{"type", "token"}, {"text", "Hel"}}));
    chat.apply(event({{"type", "token"}, {"text", "lo"}}));
    EXPECT_FALSE(chat.status());
    EXPECT_EQ(chat.bubbles().last().text, "Hello");
    chat.apply(event({{"type", "tool_result"},
                      {"images", Json::array({Json{{"title", "none"}}, Json{{"imageUrl", "https://x/a.png"},
                                                                            {"thumbnailUrl", ""}}})}}));
    ASSERT_EQ(chat.bubbles().last().images.size(), 1);
    chat.apply(event({{"type", "usage"}, {"totalIn", 1200}, {"totalOut", 300}}));
    const ChatBubble& answer = chat.bubbles().last();
    EXPECT_EQ(ai::costHeadline(answer), "1,500 tokens");
    EXPECT_EQ(ai::costDetails(answer), QStringList({"Tokens in: 1,200", "Tokens out: 300"}));
    // A cost without counts keeps those of the usage; the headline becomes the money.
    chat.apply(event({{"type", "cost"}, {"amount", 0.0123}, {"currencyCode", "OMR"}, {"decimals", 3}}));
    EXPECT_EQ(answer.tokensIn, 1200);
    EXPECT_EQ(ai::costHeadline(answer), "0.0123 OMR");
    EXPECT_EQ(ai::costDetails(answer).last(), "Cost: 0.0123 OMR");
    chat.apply(event({{"type", "mystery"}}));
    chat.done();
    EXPECT_FALSE(answer.failed());

    // Only a status and a tool: the answer fails at the end, and the status line goes.
    ASSERT_TRUE(chat.send(QStringLiteral("more")));
    chat.apply(event({{"type", "status"}, {"message", "Looking"}}));
    EXPECT_EQ(chat.status()->text(), "Looking");
    chat.done();
    EXPECT_FALSE(chat.status());
    EXPECT_EQ(chat.bubbles().last().shownText(), "The AI is unavailable right now. Please try again.");
    // An error without a code shows the server's words.
    ASSERT_TRUE(chat.send(QStringLiteral("once more")));
    chat.apply(event({{"type", "error"}, {"message", "Busy, try later"}}));
    EXPECT_EQ(chat.bubbles().last().shownText(), "Busy, try later");
}

TEST(AiSchedule, WindowsAndSummary) {
    S::load("en");
    ai::ScheduleEntries entries;
    EXPECT_EQ(ai::scheduleSummary(entries, true), "…");
    EXPECT_EQ(ai::scheduleSummary(entries, false), "Always");
    ai::chooseScheduleMode(entries, 1);
    ASSERT_EQ(entries.windows.size(), 1);
    EXPECT_EQ(entries.windows[0].dayOfWeek, 0);
    EXPECT_EQ(ai::scheduleTime(entries.windows[0].startMinute), "21:00");
    EXPECT_EQ(ai::scheduleTime(entries.windows[0].endMinute), "08:00");
    EXPECT_TRUE(ai::runsOvernight(entries.windows[0]));
    entries.windows[0].dayOfWeek = 6;
    ai::addScheduleWindow(entries); // after Saturday: Sunday, same times
    EXPECT_EQ(entries.windows[1].dayOfWeek, 0);
    EXPECT_EQ(entries.windows[1].startMinute, 1260);
    entries.windows[1].dayOfWeek.reset();
    ai::addScheduleWindow(entries); // after a window without a day: Monday
    EXPECT_EQ(entries.windows[2].dayOfWeek, 1);
    entries.quietMinutes = 45;
    EXPECT_EQ(ai::scheduleSummary(entries, false),
              "Only at set times · 3 windows · quiet 45 min after an employee replies");
    ai::sameTimeEveryDay(entries);
    ASSERT_EQ(entries.windows.size(), 7);
    for (qint64 day = 0; day < 7; ++day)
        EXPECT_EQ(entries.windows[day].dayOfWeek, day);

    EXPECT_EQ(ai::pickedMinute(QTime(0, 0), true), 1440);
    EXPECT_EQ(ai::pickedMinute(QTime(0, 0), false), 0);
    EXPECT_EQ(ai::scheduleTime(1440), "00:00");
    AutoReplyHoursEntity night;
    night.startMinute = 1260;
    night.endMinute = 1440;
    EXPECT_FALSE(ai::runsOvernight(night));
    night.startMinute = 0;
    EXPECT_FALSE(ai::runsOvernight(night));
    night.startMinute = night.endMinute = 540;
    EXPECT_TRUE(ai::runsOvernight(night));

    EXPECT_EQ(ai::scheduleTimeZones(QStringLiteral("Asia/Muscat")).size(), 12);
    EXPECT_EQ(ai::scheduleTimeZones(QStringLiteral("Europe/Paris")).last(), "Europe/Paris");
    AutoReplyScheduleEntity stored;
    stored.timeZoneId = QString();
    EXPECT_EQ(ai::scheduleEntries(stored).timeZone, "Asia/Muscat");
    ai::ScheduleEntries timed;
    timed.mode = 1;
    EXPECT_EQ(ai::checkSchedule(timed).problem(),
              (FieldProblem{"aiAddWindow", "Add at least one time, or choose \"Always\"."}));
    EXPECT_TRUE(ai::checkSchedule(ai::ScheduleEntries{}));
}

// ---- the screens

class AiConsoleTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(testbackend::AuthRoutes::makeJwt(Json::object({{"MerchantID", "1001"}})));
        net::layerHooks().currentMerchantId = [] { return std::optional<qint64>(kMerchant); };
        ai::registerAiScreens();
        app->resize(1100, 760);
        signInAsOwner();
    }

    ai::AiConsoleView* openConsole() {
        auto* view = open<ai::AiConsoleView>(QStringLiteral("/whatsapp/ai"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(
                waitFor([&] { return view->autoReply() != ai::AiConsoleView::AutoReply::notLoaded; }));
        }
        return view;
    }
    static void type(ai::AiConsoleChatTab* chat, const QString& text) {
        chat->composer()->setPlainText(text);
        QTest::keyClick(chat->composer(), Qt::Key_Return);
    }
    static bool idle(ai::AiConsoleChatTab* chat) { return !chat->conversation().running(); }
    void stream(const QList<QPair<QByteArray, int>>& pieces, int status = 200) {
        backend.setAnswer(QStringLiteral("POST"), kStreamPath, testbackend::eventStream(pieces, status));
    }

    AiRoutes routes{backend};
};

TEST_F(AiConsoleTest, TheTestChatStreamsAnAnswer) {
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    ai::AiConsoleChatTab* chat = view->chatTab();
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->welcome()->isVisible());
    stream({{frame({{"type", "token"}, {"text", "Hel"}}), 0},
            {frame({{"type", "token"}, {"text", "lo"}}), 20},
            {frame({{"type", "usage"}, {"totalIn", 1200}, {"totalOut", 300}}), 20}});
    type(chat, QStringLiteral("  hi  "));
    EXPECT_FALSE(chat->sendButton()->isEnabled());
    EXPECT_EQ(chat->statusText(), "Thinking…");
    EXPECT_TRUE(chat->composer()->toPlainText().isEmpty());
    ASSERT_TRUE(waitFor([&] { return idle(chat); }));
    const auto sent = backend.lastRequestTo(kStreamPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(QString::fromUtf8(sent->body),
              R"({"messages":[{"role":"user","content":"hi"}],"maxTokens":1024,"temperature":0.3})");
    ASSERT_EQ(chat->conversation().bubbles().size(), 2);
    EXPECT_EQ(chat->conversation().bubbles()[1].text, "Hello");
    EXPECT_EQ(ai::costHeadline(chat->conversation().bubbles()[1]), "1,500 tokens");
    EXPECT_FALSE(chat->welcome()->isVisible());
    EXPECT_FALSE(chat->statusLine()->isVisible());
    EXPECT_TRUE(chat->sendButton()->isEnabled());
    EXPECT_EQ(chat->model()->rowCount(), 2);
    // Space on the answer opens its cost details.
    chat->list()->setCurrentIndex(chat->model()->index(1));
    QTest::keyClick(chat->list(), Qt::Key_Space);
    EXPECT_TRUE(chat->conversation().bubbles()[1].expanded);
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

TEST_F(AiConsoleTest, RefusedStreamsEndInTheirRedBubble) {
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    const std::pair<int, const char*> cases[] = {{401, "Your session expired. Please sign in again."},
                                                 {403, "You are not allowed to do that."},
                                                 {500, "The AI is unavailable right now. Please try again."}};
    for (const auto& [status, text] : cases) {
        SCOPED_TRACE(status);
        ai::AiConsoleChatTab* chat = view->chatTab();
        backend.setAnswer(QStringLiteral("POST"), kStreamPath, Answer::withStatus(status));
        type(chat, QStringLiteral("hello"));
        ASSERT_TRUE(waitFor([&] { return idle(chat); }));
        const ChatBubble& answer = chat->conversation().bubbles().last();
        EXPECT_TRUE(answer.failed());
        EXPECT_EQ(answer.shownText(), QString::fromUtf8(text));
        EXPECT_TRUE(toastText().isEmpty());
    }
    // Every failed answer stays out of the next request; the questions do not.
    stream({{frame({{"type", "token"}, {"text", "ok"}}), 0}});
    type(view->chatTab(), QStringLiteral("last"));
    ASSERT_TRUE(waitFor([&] { return idle(view->chatTab()); }));
    const Json body = backend.lastRequestTo(kStreamPath)->json();
    EXPECT_EQ(body["messages"].size(), 4u);
    for (const Json& message : body["messages"])
        EXPECT_EQ(message["role"], "user");
}

TEST_F(AiConsoleTest, AFailedTurnsLateEventsNeverReachTheNextAnswer) {
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    ai::AiConsoleChatTab* chat = view->chatTab();
    // The first turn fails at once, but its stream would still tell its tokens and cost later.
    backend.once(
        QStringLiteral("POST"), kStreamPath,
        testbackend::eventStream({{frame({{"type", "error"}, {"code", "insufficient_balance"}}), 0},
                                  {frame({{"type", "usage"}, {"totalIn", 99}, {"totalOut", 1}}), 300},
                                  {frame({{"type", "token"}, {"text", "late"}}), 0}}));
    stream({{frame({{"type", "token"}, {"text", "Fresh"}}), 600}});
    type(chat, QStringLiteral("first"));
    ASSERT_TRUE(waitFor([&] { return idle(chat); }));
    EXPECT_EQ(chat->conversation().bubbles()[1].shownText(),
              "Your wallet balance is not enough to run the AI. Please top up.");
    type(chat, QStringLiteral("second"));
    ASSERT_TRUE(waitFor([&] { return idle(chat); }));
    const ChatBubble& second = chat->conversation().bubbles()[3];
    EXPECT_EQ(second.text, "Fresh");
    EXPECT_FALSE(second.tokensIn);
    EXPECT_FALSE(second.hasCost());
}

TEST_F(AiConsoleTest, ClearChatAndTabsStartAfresh) {
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->clearChatButton()->isVisible());
    ai::AiConsoleChatTab* chat = view->chatTab();
    stream(
        {{frame({{"type", "token"}, {"text", "a"}}), 0}, {frame({{"type", "token"}, {"text", "b"}}), 2000}});
    type(chat, QStringLiteral("slow"));
    ASSERT_TRUE(waitFor([&] {
        return chat->conversation().bubbles().size() == 2 && chat->conversation().bubbles()[1].text == "a";
    }));
    QTest::mouseClick(view->clearChatButton(), Qt::LeftButton);
    EXPECT_TRUE(chat->conversation().bubbles().isEmpty());
    EXPECT_TRUE(chat->welcome()->isVisible());
    EXPECT_TRUE(chat->sendButton()->isEnabled());
    EXPECT_FALSE(chat->streaming());

    type(chat, QStringLiteral("kept?"));
    view->selectTab(2);
    EXPECT_FALSE(view->clearChatButton()->isVisible());
    EXPECT_FALSE(view->chatTab());
    // Right moves to the next tab; Chat again shows an empty chat.
    view->tabButtons()[2]->setFocus();
    QTest::keyClick(view->tabButtons()[2], Qt::Key_Right);
    EXPECT_EQ(view->selectedTab(), 3);
    view->tabButtons()[0]->click();
    ASSERT_TRUE(view->chatTab());
    EXPECT_TRUE(view->clearChatButton()->isVisible());
    EXPECT_TRUE(view->chatTab()->conversation().bubbles().isEmpty());
}

TEST_F(AiConsoleTest, ANarrowTabBarScrollsToTheChosenTabInEitherDirection) {
    app->resize(420, 760);
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        ai::AiConsoleView* view = openConsole();
        ASSERT_TRUE(view);
        for (const int index : {5, 0}) {
            view->selectTab(index);
            QAbstractButton* tab = view->tabButtons()[index];
            QWidget* room = tab->parentWidget()->parentWidget(); // the bar's viewport
            EXPECT_TRUE(waitFor([&] {
                return room->rect().contains(QRect(tab->mapTo(room, QPoint(0, 0)), tab->size()));
            })) << arabic
                << " " << index;
        }
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(AiConsoleTest, TheSwitchShowsAtOnceAndGoesBackWhenRefused) {
    // While the first load runs, a spinner stands where the switch will be.
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.once(QStringLiteral("GET"), QString::fromLatin1(AiRoutes::kGetAutoReplyPath), [&gate] {
        Answer a = Answer::envelope(false);
        a.gate = gate;
        return a;
    }());
    auto* view = open<ai::AiConsoleView>(QStringLiteral("/whatsapp/ai"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->bannerSpinner()->isVisible());
    EXPECT_FALSE(view->autoReplySwitch()->isVisible());
    EXPECT_FALSE(view->scheduleCard());
    gate->release();
    ASSERT_TRUE(waitFor([&] { return view->autoReply() == ai::AiConsoleView::AutoReply::off; }));
    EXPECT_TRUE(view->autoReplySwitch()->isVisible());

    // A refusal turns the switch back off and hides the card again.
    backend.once(QStringLiteral("POST"), QString::fromLatin1(AiRoutes::kSetAutoReplyPath),
                 Answer::envelope(nullptr, false, QStringLiteral("Not now")));
    view->autoReplySwitch()->setFocus();
    QTest::keyClick(view->autoReplySwitch(), Qt::Key_Space);
    EXPECT_EQ(view->autoReply(), ai::AiConsoleView::AutoReply::on);
    EXPECT_TRUE(view->scheduleCard());
    EXPECT_FALSE(view->autoReplySwitch()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !view->saving(); }));
    EXPECT_EQ(view->autoReply(), ai::AiConsoleView::AutoReply::off);
    EXPECT_FALSE(view->autoReplySwitch()->isChecked());
    EXPECT_FALSE(view->scheduleCard());

    QTest::keyClick(view->autoReplySwitch(), Qt::Key_Space);
    EXPECT_TRUE(view->scheduleCard());
    ASSERT_TRUE(waitFor([&] { return !view->saving(); }));
    const auto set = backend.lastRequestTo(QString::fromLatin1(AiRoutes::kSetAutoReplyPath));
    ASSERT_TRUE(set);
    EXPECT_EQ(QString::fromUtf8(set->body), R"({"Enabled":true})");
    EXPECT_EQ(toastText(), "Auto-reply is on. Your AI will answer new customer messages.");
    EXPECT_EQ(view->autoReply(), ai::AiConsoleView::AutoReply::on);
    EXPECT_TRUE(view->scheduleCard());
}

TEST_F(AiConsoleTest, PricingHelpFitsTheWindowAndLeadsToThePlans) {
    app->resize(400, 700);
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    QTest::mouseClick(view->helpButton(), Qt::LeftButton);
    auto* dialog = app->findChild<AlertDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->panel()->width(), 352);
    QAbstractButton* plans = nullptr;
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->text() == "View plans") plans = button;
    ASSERT_TRUE(plans);
    plans->click();
    EXPECT_TRUE(waitFor([&] { return router().routeNames() == QStringList{"/whatsapp/subscription"}; }));
}

TEST_F(AiConsoleTest, TheScheduleCardSavesWhatWasChosen) {
    routes.autoReply = true;
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    ai::AiAutoReplyScheduleCard* card = view->scheduleCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return card->loadState() == ai::AiAutoReplyScheduleCard::Load::loaded; }));
    EXPECT_EQ(card->summary()->text(), "Always");
    card->header()->click();
    ASSERT_TRUE(card->editor());
    EXPECT_FALSE(card->saveButton()->isEnabled());

    // Mode 1 with no window refuses to save.
    card->change([](ai::ScheduleEntries& e) { e.mode = 1; });
    backend.clearRequests();
    QCoro::waitFor(card->save());
    EXPECT_EQ(toastText(), "Add at least one time, or choose \"Always\".");
    EXPECT_TRUE(backend.requestsTo(QString::fromLatin1(AiRoutes::kSaveSchedulePath)).isEmpty());

    card->change([](ai::ScheduleEntries& e) { e.mode = 0; });
    card->editor()->findChild<QAbstractButton*>(QStringLiteral("aiModeTimed"))->click();
    ASSERT_EQ(card->entries().windows.size(), 1);
    EXPECT_TRUE(card->editor()->findChild<QWidget*>(QStringLiteral("aiWindowOvernight0")));
    EXPECT_EQ(card->editor()->findChild<QAbstractButton*>(QStringLiteral("aiWindowStart0"))->text(), "21:00");
    EXPECT_TRUE(card->saveButton()->isEnabled());
    card->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return !card->saving() && !card->changed(); }));
    const auto saved = backend.lastRequestTo(QString::fromLatin1(AiRoutes::kSaveSchedulePath));
    ASSERT_TRUE(saved);
    EXPECT_EQ(
        QString::fromUtf8(saved->body),
        R"({"ScheduleMode":1,"TimeZoneId":"Asia/Muscat","HumanPauseMinutes":0,"AdChatsAlwaysReply":false,)"
        R"("Hours":[{"DayOfWeek":0,"StartMinute":1260,"EndMinute":480}]})");
    EXPECT_EQ(toastText(), "Saved");
    EXPECT_EQ(card->summary()->text(), "Only at set times · 1 window");
    expectNoStaleTexts(view);
    expectNoLatinText(view, {"Asia/Muscat"}); // the store's time zone, by its name
}

TEST_F(AiConsoleTest, AWindowsTimesReadHoursFirstAndItsArrowPointsOnInEitherDirection) {
    routes.autoReply = true;
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        ai::AiConsoleView* view = openConsole();
        ASSERT_TRUE(view);
        ai::AiAutoReplyScheduleCard* card = view->scheduleCard();
        ASSERT_TRUE(card);
        ASSERT_TRUE(waitFor([&] { return card->loadState() == ai::AiAutoReplyScheduleCard::Load::loaded; }));
        card->header()->click();
        card->change([](ai::ScheduleEntries& e) { ai::chooseScheduleMode(e, 1); }); // Sunday 21:00 to 08:00
        // The row runs from the start to the end in the page's reading direction.
        auto* arrow = card->editor()->findChild<IconView*>(QStringLiteral("aiWindowArrow0"));
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->glyph(), arabic ? icons::arrowLeft : solidIcon(0xF061)) << arabic;

        // The picker shows the hours first, and what is typed goes into them.
        card->editor()->findChild<QAbstractButton*>(QStringLiteral("aiWindowStart0"))->click();
        QTimeEdit* field = nullptr;
        ASSERT_TRUE(waitFor([&] { return (field = app->findChild<QTimeEdit*>()) && field->isVisible(); }));
        EXPECT_EQ(field->text(), "21:00") << arabic;
        QTest::keyClicks(field, QStringLiteral("22"));
        EXPECT_EQ(field->text(), "22:00") << arabic;
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return card->entries().windows[0].startMinute == 22 * 60; }))
            << arabic << " " << card->entries().windows[0].startMinute.value_or(-1);
        EXPECT_EQ(card->editor()->findChild<QAbstractButton*>(QStringLiteral("aiWindowStart0"))->text(),
                  "22:00");
    }
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(AiConsoleTest, TheChatTabLeavesAnOpenScheduleWholeAndEachOfItsControlsReachable) {
    routes.autoReply = true;
    struct Case {
        bool arabic;
        QSize window;
    };
    for (const Case& c : {Case{false, {1400, 900}}, Case{true, {460, 800}}, Case{false, {460, 800}}}) {
        S::load(c.arabic ? "ar" : "en");
        QApplication::setLayoutDirection(c.arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.window);
        ai::AiConsoleView* view = openConsole();
        ASSERT_TRUE(view);
        ai::AiConsoleChatTab* chat = view->chatTab();
        ai::AiAutoReplyScheduleCard* card = view->scheduleCard();
        ASSERT_TRUE(chat && card);
        ASSERT_TRUE(waitFor([&] { return card->loadState() == ai::AiAutoReplyScheduleCard::Load::loaded; }));
        card->header()->click();
        card->change([](ai::ScheduleEntries& e) {
            ai::chooseScheduleMode(e, 1);
            ai::addScheduleWindow(e);
        });
        settleEvents(); // the layouts have placed the opened card
        // Neither the card nor the chat is given less room than it needs at its width: the page scrolls
        // instead.
        const auto whole = [](QWidget* w) { return w->height() >= w->heightForWidth(w->width()); };
        EXPECT_TRUE(whole(card) && whole(chat))
            << c.arabic << " card " << card->height() << "/" << card->heightForWidth(card->width())
            << " chat " << chat->height() << "/" << chat->heightForWidth(chat->width());
        // The card's last check box scrolls into view with its whole height.
        auto* ads = card->editor()->findChild<QWidget*>(QStringLiteral("aiAdsAlways"));
        ASSERT_TRUE(ads);
        for (QWidget* w = ads->parentWidget(); w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(ads, 0, 0);
        const auto shown = [ads] { return ads->visibleRegion().boundingRect(); };
        EXPECT_TRUE(waitFor([&] { return shown().top() == 0 && shown().height() == ads->height(); }))
            << c.arabic << " " << shown().top() << "+" << shown().height() << "/" << ads->height();
        // Its caption wraps inside the card, whole, and a click on it ticks the box.
        QLabel* caption = nullptr;
        for (auto* label : card->editor()->findChildren<QLabel*>())
            if (label->text() == ads->accessibleName()) caption = label;
        ASSERT_TRUE(caption);
        const QRect inCard(caption->mapTo(card, QPoint(0, 0)), caption->size());
        EXPECT_TRUE(card->rect().contains(inCard)) << c.arabic << " " << inCard.x() << "+" << inCard.width();
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << c.arabic;
        // No row widens the editor past its box: what it holds wraps in it, the scroll goes up and down only.
        QWidget* editor = card->editor();
        EXPECT_LE(editor->width(), editor->parentWidget()->width()) << c.arabic << " " << c.window.width();
        const bool before = card->entries().adsAlways;
        QTest::mouseClick(caption, Qt::LeftButton);
        EXPECT_NE(card->entries().adsAlways, before) << c.arabic;
    }
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(AiConsoleTest, AFailedScheduleLoadNeverSavesTheDefaults) {
    routes.autoReply = true;
    backend.once(QStringLiteral("GET"), QString::fromLatin1(AiRoutes::kGetSchedulePath),
                 Answer::withStatus(500));
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    ai::AiAutoReplyScheduleCard* card = view->scheduleCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return card->loadState() == ai::AiAutoReplyScheduleCard::Load::failed; }));
    card->header()->click();
    EXPECT_EQ(card->summary()->text(), "Something went wrong.");
    EXPECT_FALSE(card->saveButton()->isVisible());
    card->change([](ai::ScheduleEntries& e) { e.quietMinutes = 30; });
    EXPECT_FALSE(card->changed());
    QCoro::waitFor(card->save());
    EXPECT_TRUE(backend.requestsTo(QString::fromLatin1(AiRoutes::kSaveSchedulePath)).isEmpty());
    // The retry loads the stored schedule.
    card->statePanel()->retryButton()->click();
    ASSERT_TRUE(waitFor([&] { return card->loadState() == ai::AiAutoReplyScheduleCard::Load::loaded; }));
    EXPECT_TRUE(card->editor());
}

TEST_F(AiConsoleTest, AViewOnlyMemberChangesNothing) {
    routes.autoReply = true;
    signInAsMember({{QStringLiteral("messaging.inbox"), qint64(PermissionLevel::view)}});
    installTeamRights();
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->autoReplySwitch()->isEnabled());
    ai::AiAutoReplyScheduleCard* card = view->scheduleCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return card->loadState() == ai::AiAutoReplyScheduleCard::Load::loaded; }));
    card->header()->click();
    for (auto* control : card->editor()->findChildren<QAbstractButton*>())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (auto* control : card->editor()->findChildren<WizardDropdown*>())
        EXPECT_FALSE(control->pickEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(card->saveButton()->isEnabled());
}

TEST_F(AiConsoleTest, TheDemoAssistantAnswersInTheLanguageAsked) {
    ai::AiConsoleView* view = openConsole();
    ASSERT_TRUE(view);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Do you have oud in stock?"), QStringLiteral("Hello!")},
        {QStringLiteral("هل العود متوفر؟"), QStringLiteral("أهلًا بك!")}};
    for (const auto& [question, opening] : cases) {
        ai::AiConsoleChatTab* chat = view->chatTab();
        chat->clearChat();
        type(chat, question);
        ASSERT_TRUE(waitFor([&] { return idle(chat); }));
        const ChatBubble& answer = chat->conversation().bubbles().last();
        EXPECT_FALSE(answer.failed());
        EXPECT_TRUE(answer.text.startsWith(opening)) << answer.text.toStdString();
        EXPECT_EQ(answer.images.size(), 2);
        EXPECT_TRUE(answer.amount);
        EXPECT_EQ(answer.currencyCode, "OMR");
        EXPECT_GT(answer.total(), 0);
    }
}

} // namespace
} // namespace velmora::test
