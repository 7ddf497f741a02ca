// The editor's model against a recording sender and a page that the test speaks for: the protocol both
// ways, the HTML requests with their time-out, and the surface's filter of the page's calls.
#include "core/clock.h"
#include "core/json.h"
#include "features/richeditor/editor_page_protocol.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "l10n/s.h"
#include "platform/editor_surface.h"
#include "support/waits.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace velmora::richeditor {
namespace {

using test::kWaitBoundMs;

// A controller whose sender records every command as parsed JSON.
struct Recorded {
    explicit Recorded(QString html = QStringLiteral("<p>Start</p>"), bool rtl = false)
        : controller(std::move(html), rtl) {
        controller.setSender([this](const QString& text) { sent.push_back(parseJson(text.toUtf8())); });
    }
    void page(const char* message) { controller.onMessage(QString::fromUtf8(message)); }
    void makeReady() {
        page(R"({"type":"loaded"})");
        page(R"({"type":"ready"})");
        sent.clear();
    }
    RichEditorController controller;
    std::vector<Json> sent;
};

// Starts the request and keeps its answer when it comes.
struct Asked {
    explicit Asked(RichEditorController& controller) {
        QCoro::connect(controller.getHtml(), &context, [this](QString html) { answer = std::move(html); });
    }
    QObject context;
    std::optional<QString> answer;
};

TEST(RichEditorControllerTest, LoadedPostsInitWithTheTextsAndOnlyReadyAndStateTellTheListeners) {
    Recorded editor(QStringLiteral("<p>Hi</p>"));
    editor.controller.setPlaceholder(QStringLiteral("Write here…"));
    editor.controller.setLabels({{QStringLiteral("pasteTitle"), QStringLiteral("Paste")}});
    QSignalSpy told(&editor.controller, &RichEditorController::changed);

    editor.page(R"({"type":"loaded"})");
    ASSERT_EQ(editor.sent.size(), 1u);
    EXPECT_EQ(editor.sent[0], Json::parse(R"({"cmd":"init","html":"<p>Hi</p>","dir":"ltr",
        "placeholder":"Write here…","labels":{"pasteTitle":"Paste"}})"));
    EXPECT_EQ(editor.sent[0].begin().key(), "cmd");
    editor.page(R"({"type":"change","html":"<p>Edited</p>"})");
    editor.page(R"({"type":"html","id":5,"html":"x"})");
    EXPECT_EQ(told.count(), 0);
    EXPECT_EQ(editor.controller.html(), QStringLiteral("<p>Edited</p>"));

    editor.page(R"({"type":"ready"})");
    EXPECT_TRUE(editor.controller.ready());
    editor.page(
        R"({"type":"state","state":{"bold":true,"heading":2.9,"italic":1,"align":"center","link":""}})");
    EXPECT_EQ(told.count(), 2);
    EXPECT_TRUE(editor.controller.state().bold);
    EXPECT_FALSE(editor.controller.state().italic); // only the value true sets a flag
    EXPECT_EQ(editor.controller.state().heading, 2);
    EXPECT_EQ(editor.controller.state().align, QStringLiteral("center"));
    EXPECT_EQ(editor.controller.state().link, QString());
    EXPECT_FALSE(editor.controller.state().color.has_value());

    // A page loaded anew gets the HTML of the last change, in the controller's direction.
    editor.sent.clear();
    editor.page(R"({"type":"change"})");
    EXPECT_EQ(editor.controller.html(), QString());
    editor.page(R"({"type":"change","html":"<p>Kept</p>"})");
    editor.page(R"({"type":"loaded"})");
    ASSERT_EQ(editor.sent.size(), 1u);
    EXPECT_EQ(editor.sent[0]["html"], "<p>Kept</p>");
    EXPECT_TRUE(editor.controller.ready());
}

TEST(RichEditorControllerTest, BadMessagesAreIgnored) {
    Recorded editor;
    QSignalSpy told(&editor.controller, &RichEditorController::changed);
    for (const char* message : {"", "not json", "[1,2]", "\"ready\"", R"({"type":7})", R"({"type":"other"})",
                                R"({"kind":"ready"})", R"({"type":"state","state":"bold"})"}) {
        editor.page(message);
    }
    EXPECT_FALSE(editor.controller.ready());
    EXPECT_EQ(told.count(), 1); // the last: a report whose state is no object reads as the defaults
    EXPECT_EQ(editor.controller.state(), RichEditorFormat());
    EXPECT_TRUE(editor.sent.empty());
    EXPECT_EQ(editor.controller.html(), QStringLiteral("<p>Start</p>"));
}

TEST(RichEditorControllerTest, RightToLeftInitAndCommandsOnlyOnceReady) {
    Recorded editor(QString(), true);
    editor.controller.exec(QStringLiteral("toggleBold"));
    editor.controller.setHtml(QStringLiteral("<p>New</p>"));
    EXPECT_TRUE(editor.sent.empty()); // nothing sent, nothing kept for later
    EXPECT_EQ(editor.controller.html(), QStringLiteral("<p>New</p>"));

    editor.page(R"({"type":"loaded"})");
    editor.page(R"({"type":"ready"})");
    ASSERT_EQ(editor.sent.size(), 1u);
    EXPECT_EQ(editor.sent[0]["dir"], "rtl");
    EXPECT_EQ(editor.sent[0]["html"], "<p>New</p>");

    editor.sent.clear();
    editor.controller.exec(QStringLiteral("toggleBold"));
    editor.controller.exec(QStringLiteral("setColor"), Json::array({"#ffffff"}));
    editor.controller.setHtml(QStringLiteral("<p>Other</p>"));
    ASSERT_EQ(editor.sent.size(), 3u);
    EXPECT_EQ(editor.sent[0], Json::parse(R"({"cmd":"exec","name":"toggleBold","args":[]})"));
    EXPECT_EQ(editor.sent[1], Json::parse(R"({"cmd":"exec","name":"setColor","args":["#ffffff"]})"));
    EXPECT_EQ(editor.sent[2], Json::parse(R"({"cmd":"setHtml","html":"<p>Other</p>"})"));
}

TEST(RichEditorControllerTest, HtmlRequestsCarryTheirOwnIdsAndCompleteSeparately) {
    Recorded editor;
    {
        Asked early(editor.controller); // not ready: the constructor's HTML at once
        ASSERT_TRUE(early.answer.has_value());
        EXPECT_EQ(*early.answer, QStringLiteral("<p>Start</p>"));
    }
    editor.makeReady();
    Asked first(editor.controller);
    Asked second(editor.controller);
    ASSERT_EQ(editor.sent.size(), 2u);
    EXPECT_EQ(editor.sent[0], Json::parse(R"({"cmd":"getHtml","id":0})"));
    EXPECT_EQ(editor.sent[1], Json::parse(R"({"cmd":"getHtml","id":1})"));
    EXPECT_EQ(editor.controller.pendingRequests(), 2);

    editor.page(R"({"type":"html","id":1,"html":"<p>Second</p>"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.answer.has_value(); }, kWaitBoundMs));
    EXPECT_EQ(*second.answer, QStringLiteral("<p>Second</p>"));
    EXPECT_EQ(editor.controller.html(), QStringLiteral("<p>Second</p>"));
    EXPECT_FALSE(first.answer.has_value());
    editor.page(R"({"type":"html","id":1,"html":"<p>Again</p>"})"); // no longer open
    editor.page(R"({"type":"html","id":0.7})");                     // id 0, no html: ""
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.answer.has_value(); }, kWaitBoundMs));
    EXPECT_EQ(*first.answer, QString());
    EXPECT_EQ(editor.controller.pendingRequests(), 0);
}

TEST(RichEditorControllerTest, AnUnansweredRequestYieldsTheLastKnownHtmlAndALateReplyChangesNothing) {
    ScopedClockScale fast(0.01);
    Recorded editor;
    editor.makeReady();
    editor.page(R"({"type":"change","html":"<p>Oud</p>"})");
    Asked asked(editor.controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.answer.has_value(); }, kWaitBoundMs));
    EXPECT_EQ(*asked.answer, QStringLiteral("<p>Oud</p>"));
    EXPECT_EQ(editor.controller.pendingRequests(), 0);
    editor.page(R"({"type":"html","id":0,"html":"<p>Late</p>"})");
    EXPECT_EQ(editor.controller.html(), QStringLiteral("<p>Oud</p>"));
}

TEST(RichEditorControllerTest, DisposeAnswersOpenRequestsAndSilencesTheController) {
    auto editor = std::make_unique<Recorded>();
    editor->makeReady();
    editor->page(R"({"type":"change","html":"<p>Last</p>"})");
    Asked asked(editor->controller);
    QSignalSpy told(&editor->controller, &RichEditorController::changed);
    editor->controller.dispose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.answer.has_value(); }, kWaitBoundMs));
    EXPECT_EQ(*asked.answer, QStringLiteral("<p>Last</p>"));
    editor->page(R"({"type":"state","state":{"bold":true}})");
    EXPECT_EQ(told.count(), 0);
    Asked afterwards(editor->controller);
    EXPECT_EQ(afterwards.answer, QStringLiteral("<p>Last</p>"));
    editor.reset(); // and the destructor's dispose is harmless
}

TEST(RichEditorControllerTest, WithPopupMarksTheMenuOpenAlsoWhenItFails) {
    Recorded editor;
    QSignalSpy changes(&editor.controller, &RichEditorController::popupOpenChanged);
    bool openInside = false;
    std::optional<int> value;
    bool threw = false;
    bool done = false;
    const auto run = [&]() -> QCoro::Task<> {
        value = co_await editor.controller.withPopup([&]() -> QCoro::Task<int> {
            openInside = editor.controller.popupOpen();
            co_return 7;
        });
        try {
            co_await editor.controller.withPopup([]() -> QCoro::Task<> {
                throw std::runtime_error("closed");
                co_return;
            });
        } catch (const std::runtime_error&) {
            threw = true;
        }
        done = true;
    };
    QObject context;
    QCoro::connect(run(), &context, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitBoundMs));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(openInside);
    EXPECT_TRUE(threw);
    EXPECT_FALSE(editor.controller.popupOpen());
    EXPECT_EQ(changes.count(), 4);
}

TEST(RichEditorSurfaceTest, OnlyATextFirstArgumentOfTheEditorsHandlerIsAMessage) {
    const QVariantList text{QStringLiteral("{\"type\":\"ready\"}"), 5};
    EXPECT_EQ(editorMessageOf(QStringLiteral("velmoraEditor"), text), text.first().toString());
    EXPECT_EQ(editorMessageOf(QStringLiteral("velmoraEditor"), {}), std::nullopt);
    EXPECT_EQ(editorMessageOf(QStringLiteral("velmoraEditor"), {42}), std::nullopt);
    EXPECT_EQ(editorMessageOf(QStringLiteral("velmoraEditor"), {QVariantMap{}}), std::nullopt);
    EXPECT_EQ(editorMessageOf(QStringLiteral("other"), text), std::nullopt);

    // The command travels as one JSON string literal, quotes, line breaks and scripts included.
    EXPECT_EQ(editorCommandScript(QStringLiteral("{\"cmd\":\"setHtml\",\"html\":\"a\\n</script>\"}")),
              QStringLiteral(R"(window.VelmoraEditor && window.VelmoraEditor.receive("{\"cmd\":\"setHtml\",)"
                             R"(\"html\":\"a\\n</script>\"}");)"));
}

TEST(RichEditorTest, WiresTheFakeSurfaceAndCoversItUntilReady) {
    platform::setEditorSurfaceFactory(platform::FakeEditorSurface::factory());
    S::load("en");
    RichEditorController controller(QStringLiteral("<p>A</p>"), false);
    {
        RichEditor editor(&controller);
        auto* surface = dynamic_cast<platform::FakeEditorSurface*>(editor.surface());
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->loads, 1);
        EXPECT_FALSE(editor.cover()->isHidden());
        surface->pageSays(QStringLiteral(R"({"type":"loaded"})"));
        ASSERT_EQ(surface->sent.size(), 1);
        const Json init = parseJson(surface->sent.first().toUtf8());
        EXPECT_EQ(init["placeholder"], "Write here…");
        EXPECT_EQ(init["labels"], Json::parse(R"({"cancel":"Cancel","clean":"Clean formatting","dir":"ltr",
            "keep":"Keep formatting","pasteQuestion":"The copied content has its own formatting. How do you want to paste it?",
            "pasteTitle":"Paste","textOnly":"Text only"})"));
        surface->pageSays(QStringLiteral(R"({"type":"ready"})"));
        EXPECT_TRUE(editor.cover()->isHidden());
    }
    // The surface is gone with the widget: the controller's commands go nowhere.
    controller.exec(QStringLiteral("toggleBold"));
    platform::setEditorSurfaceFactory({});
}

// The page's question reads in the dashboard's direction, whichever the content's: an English text on
// an Arabic dashboard, and an Arabic one on an English dashboard.
TEST(RichEditorTest, ThePagesTextsCarryTheDashboardsDirectionNotTheContents) {
    platform::setEditorSurfaceFactory(platform::FakeEditorSurface::factory());
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    for (const auto& [dashboard, contentRtl, dir] :
         {std::tuple{Qt::RightToLeft, false, "rtl"}, std::tuple{Qt::LeftToRight, true, "ltr"}}) {
        QGuiApplication::setLayoutDirection(dashboard);
        RichEditorController controller(QStringLiteral("<p>A</p>"), contentRtl);
        RichEditor editor(&controller);
        auto* surface = dynamic_cast<platform::FakeEditorSurface*>(editor.surface());
        ASSERT_NE(surface, nullptr);
        surface->pageSays(QStringLiteral(R"({"type":"loaded"})"));
        ASSERT_EQ(surface->sent.size(), 1);
        const Json init = parseJson(surface->sent.first().toUtf8());
        EXPECT_EQ(init["dir"], contentRtl ? "rtl" : "ltr");
        EXPECT_EQ(init["labels"]["dir"], dir);
    }
    QGuiApplication::setLayoutDirection(before);
    platform::setEditorSurfaceFactory({});
}

} // namespace
} // namespace velmora::richeditor
