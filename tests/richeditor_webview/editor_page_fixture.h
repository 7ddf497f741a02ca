#pragma once

// One shown offscreen web view with the editor page for a whole suite (a hidden view draws no frames,
// so its page sends no "state"): the test speaks the page's protocol, reads the page's messages and
// runs scripts in the page. Each test starts with a fresh "init".

#include "core/json.h"
#include "features/richeditor/webview/rich_editor_surface.h"
#include "support/waits.h"

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

namespace velmora::richeditor::test {

using velmora::test::kWaitBoundMs;

// As root the engine ends the process unless its sandbox is off; anyone else keeps it.
inline void allowEngineAsRoot() {
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

class EditorPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        allowEngineAsRoot();
        s_messages.clear();
        s_read = 0;
        s_surface = new RichEditorSurface;
        s_surface->setMessageHandler(
            [](const QString& text) { s_messages.push_back(parseJson(text.toUtf8())); });
        s_surface->resize(800, 600);
        s_surface->show();
        s_surface->load();
        ASSERT_FALSE(waitForMessage("loaded").is_null()) << "the editor page did not load";
    }
    static void TearDownTestSuite() {
        delete s_surface;
        s_surface = nullptr;
        s_messages.clear();
    }

    static void send(const Json& command) { s_surface->send(jsonText(command)); }

    // The first message of the type after those already read; none within the bound: a discarded value.
    static Json waitForMessage(const std::string& type) {
        Json found;
        (void)QTest::qWaitFor(
            [&] {
                while (s_read < s_messages.size()) {
                    const Json& message = s_messages[s_read++];
                    if (message.is_object() && message.value("type", "") == type) {
                        found = message;
                        return true;
                    }
                }
                return false;
            },
            kWaitBoundMs);
        return found;
    }

    // A fresh editor with this HTML, ready.
    static void init(const QString& html, const char* dir = "ltr", const QString& placeholder = {},
                     Json labels = Json::object()) {
        s_read = s_messages.size();
        Json command = Json::object();
        command["cmd"] = "init";
        command["html"] = html;
        command["dir"] = dir;
        command["placeholder"] = placeholder;
        command["labels"] = std::move(labels);
        send(command);
        ASSERT_FALSE(waitForMessage("ready").is_null()) << "no ready";
    }

    static QString getHtml() {
        Json command = Json::object();
        command["cmd"] = "getHtml";
        command["id"] = ++s_nextId;
        send(command);
        for (;;) {
            const Json reply = waitForMessage("html");
            if (reply.is_null()) return QStringLiteral("<no answer>");
            if (reply.value("id", -1) == s_nextId) return reply.value("html", Json()).get<QString>();
        }
    }

    static void exec(const char* name, Json args = Json::array()) {
        Json command = Json::object();
        command["cmd"] = "exec";
        command["name"] = name;
        command["args"] = std::move(args);
        send(command);
    }

    // Runs the script in the page and gives its result.
    static QVariant run(const QString& script) {
        QVariant result;
        bool done = false;
        s_surface->view()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        (void)QTest::qWaitFor([&] { return done; }, kWaitBoundMs);
        return result;
    }

    // What the script measures in the page once it has something to measure (it gives null until then);
    // empty when it never has within the bound.
    static QVariantMap measured(const QString& script) {
        QVariantMap drawn;
        (void)QTest::qWaitFor(
            [&] {
                drawn = run(script).toMap();
                return !drawn.isEmpty();
            },
            kWaitBoundMs);
        return drawn;
    }

    // Puts the selection around (or, collapsed, at the end of) the first element matching the selector
    // inside the editing area.
    static void select(const QString& selector, bool collapsed = false) {
        run(QStringLiteral(
                "(function(){var area=document.querySelector('.jodit-wysiwyg');area.focus();"
                "var el=area.querySelector('%1');var r=document.createRange();r.selectNodeContents(el);"
                "%2var s=document.getSelection();s.removeAllRanges();s.addRange(r);})()")
                .arg(selector, collapsed ? QStringLiteral("r.collapse(false);") : QString()));
    }

    // Pastes the HTML (with its text) at the selection, as a copy from another page would.
    static void paste(const QString& html, const QString& text) {
        Json data = Json::array();
        data.push_back(html);
        data.push_back(text);
        run(QStringLiteral(
                "(function(v){var d=new DataTransfer();d.setData('text/html',v[0]);"
                "d.setData('text/plain',v[1]);document.querySelector('.jodit-wysiwyg').dispatchEvent("
                "new ClipboardEvent('paste',{clipboardData:d,bubbles:true,cancelable:true}));})(%1); 0")
                .arg(jsonText(data)));
    }

    static inline RichEditorSurface* s_surface = nullptr;
    static inline std::vector<Json> s_messages;
    static inline size_t s_read = 0;
    static inline int s_nextId = 100;
};

} // namespace velmora::richeditor::test
