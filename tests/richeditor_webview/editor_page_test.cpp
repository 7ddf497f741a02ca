// The editor page in the browser engine that ships with the dashboard: what it answers for the HTML,
// what its commands do to the document, its queue before the host bridge exists, and one round trip
// through the editor widget, and the kept web view that the next editor reuses.
#include "editor_page_fixture.h"

#include "features/richeditor/html_editor_pane.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/rich_editor_toolbar.h"
#include "features/richeditor/web_surface.h"
#include "l10n/s.h"

#include <QApplication>
#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::richeditor::test {
namespace {

class EditorPageHtmlTest : public EditorPageTest {};

TEST_F(EditorPageHtmlTest, AnswersTheGivenHtmlUntilEditedAndEmptyForBlankDocuments) {
    init(QStringLiteral("<p>Hello   <i>world</i></p>"));
    EXPECT_EQ(getHtml(), QStringLiteral("<p>Hello   <i>world</i></p>")); // the bytes given, untouched

    send(Json::parse(R"({"cmd":"setHtml","html":"<p>   </p><p>\u00a0</p>"})"));
    EXPECT_EQ(getHtml(), QString());
    send(Json::parse(R"({"cmd":"setHtml","html":"<p><hr></p>"})"));
    EXPECT_TRUE(getHtml().contains(QStringLiteral("<hr>"))); // a rule alone is content

    // A new "init" starts again: fresh document, no history.
    init(QStringLiteral("<p>Second</p>"));
    EXPECT_EQ(getHtml(), QStringLiteral("<p>Second</p>"));
    EXPECT_FALSE(run(QStringLiteral("document.querySelector('.jodit-wysiwyg').innerHTML"))
                     .toString()
                     .contains(QStringLiteral("Hello")));
}

TEST_F(EditorPageHtmlTest, AReloadedPageAnswersEmptyBeforeInit) {
    s_read = s_messages.size();
    s_surface->load();
    ASSERT_FALSE(waitForMessage("loaded").is_null());
    EXPECT_EQ(getHtml(), QString());
    exec("toggleBold"); // no editor: nothing
    EXPECT_EQ(getHtml(), QString());
}

TEST_F(EditorPageHtmlTest, MessagesWaitForTheHostBridgeAndGoOutInOrder) {
    init(QStringLiteral("<p>Q</p>"));
    run(QStringLiteral("window.__host = window.velmoraHost; window.velmoraHost = undefined; 0"));
    send(Json::parse(R"({"cmd":"getHtml","id":1})"));
    send(Json::parse(R"({"cmd":"getHtml","id":2})"));
    // Still queued after the page had time for several retries.
    EXPECT_EQ(run(QStringLiteral("window.__got ? window.__got.length : -1")).toInt(), -1);
    run(QStringLiteral("window.__got = []; window.velmoraHost = {callHandler: function (name, text) {"
                       "window.__got.push(name + ' ' + text); }}; 0"));
    ASSERT_TRUE(QTest::qWaitFor([] { return run(QStringLiteral("window.__got.length")).toInt() == 2; },
                                kWaitBoundMs));
    EXPECT_EQ(run(QStringLiteral("window.__got.join('|')")).toString(),
              QStringLiteral(R"(velmoraEditor {"type":"html","id":1,"html":"<p>Q</p>"}|)"
                             R"(velmoraEditor {"type":"html","id":2,"html":"<p>Q</p>"})"));
    run(QStringLiteral("window.velmoraHost = window.__host; 0"));
}

TEST_F(EditorPageHtmlTest, ReportsTheFormattingAtTheCaret) {
    init(QStringLiteral("<h2 style=\"text-align: center;\"><a href=\"https://a.example\"><b>Bold</b></a></h2>"
                        "<h5>Five</h5>"));
    s_read = s_messages.size();
    select(QStringLiteral("b"));
    Json state;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const Json message = waitForMessage("state");
            if (message.is_null()) return true;
            state = message["state"];
            return state.value("bold", false);
        },
        kWaitBoundMs));
    EXPECT_EQ(state["heading"], 2);
    EXPECT_EQ(state["align"], "center");
    EXPECT_EQ(state["link"], "https://a.example");
    EXPECT_EQ(state["table"], false);
    select(QStringLiteral("h5"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const Json message = waitForMessage("state");
            if (message.is_null()) return true;
            state = message["state"];
            return !state.value("bold", true);
        },
        kWaitBoundMs));
    EXPECT_EQ(state["heading"], 0); // levels 4 to 6 read as none
    EXPECT_TRUE(state["link"].is_null());
}

// The empty document's hint, in the dashboard's language whatever the document's: it reads in its own
// direction, its ellipsis at its end, and stands at the document's start.
struct HintCase {
    const char* name;
    const char* dir;
    const char* hint;
    bool hintLeftToRight;
};

class EditorPageHintTest : public EditorPageTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(EditorPageHintTest, ReadsInItsOwnDirectionAtTheDocumentsStart) {
    const HintCase& c = GetParam();
    init(QString(), c.dir, QString::fromUtf8(c.hint));
    // Where the hint's first letter and its ellipsis are drawn, and how far its text stands from the
    // hint's start edge.
    const QString measure = QStringLiteral(
        "(function(){var p=document.querySelector('.jodit-placeholder');"
        "if(!p||getComputedStyle(p).display==='none'||!p.firstChild)return null;"
        "var t=p.firstChild,s=t.data,at=function(i){var r=document.createRange();r.setStart(t,i);"
        "r.setEnd(t,i+1);return r.getBoundingClientRect();};"
        "var first=at(s.search(/[^\u2066-\u2069]/)),dots=at(s.indexOf('\u2026'));"
        "var all=document.createRange();all.selectNodeContents(t);var ink=all.getBoundingClientRect();"
        "var box=p.getBoundingClientRect(),pad=parseFloat(getComputedStyle(p).paddingLeft);"
        "return {dotsAfter:dots.left>first.left,"
        "fromStart:document.documentElement.dir==='rtl'?box.right-pad-ink.right:ink.left-box.left-pad};})()");
    const QVariantMap drawn = measured(measure);
    ASSERT_FALSE(drawn.isEmpty()) << "no hint shown";
    EXPECT_EQ(drawn.value(QStringLiteral("dotsAfter")).toBool(), c.hintLeftToRight);
    EXPECT_LE(std::abs(drawn.value(QStringLiteral("fromStart")).toDouble()), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Hints, EditorPageHintTest,
                         ::testing::Values(HintCase{"englishInEnglish", "ltr", "Write here…", true},
                                           HintCase{"englishInArabic", "rtl", "Write here…", true},
                                           HintCase{"arabicInArabic", "rtl", "اكتب هنا…", false},
                                           HintCase{"arabicInEnglish", "ltr", "اكتب هنا…", false}),
                         [](const ::testing::TestParamInfo<HintCase>& info) {
                             return std::string(info.param.name);
                         });

// One command on a document with a selection, and what the document holds afterwards.
struct ExecCase {
    const char* name;
    const char* html;
    const char* selector; // the selection: around this element, or at its end when collapsed
    bool collapsed;
    const char* command;
    const char* args;
    const char* expected;         // the document's HTML contains it
    const char* absent = nullptr; // and does not contain this
};

class EditorPageExecTest : public EditorPageTest, public ::testing::WithParamInterface<ExecCase> {};

TEST_P(EditorPageExecTest, ChangesTheDocument) {
    const ExecCase& c = GetParam();
    init(QString::fromUtf8(c.html));
    select(QString::fromUtf8(c.selector), c.collapsed);
    exec(c.command, Json::parse(c.args));
    const QString html = getHtml();
    EXPECT_TRUE(html.contains(QString::fromUtf8(c.expected))) << html.toStdString();
    if (c.absent) EXPECT_FALSE(html.contains(QString::fromUtf8(c.absent))) << html.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EditorPageExecTest,
    ::testing::Values(
        ExecCase{"insertTableDefault", "<p>A</p>", "p", true, "insertTable", "[]",
                 R"(<table style="border-collapse: collapse; width: 100%;"><tbody><tr><th )"
                 R"(style="border: 1px solid #c8c8c8; padding: 6px 8px;"><br></th><th )"
                 R"(style="border: 1px solid #c8c8c8; padding: 6px 8px;"><br></th><th )"
                 R"(style="border: 1px solid #c8c8c8; padding: 6px 8px;"><br></th></tr><tr><td )"
                 R"(style="border: 1px solid #c8c8c8; padding: 6px 8px;"><br></td>)"},
        ExecCase{"insertTableEndsWithAParagraph", "<p>A</p>", "p", true, "insertTable", "[]",
                 "</td></tr></tbody></table><p><br></p>",
                 "<tr><td><br></td></tr><tr><td><br></td></tr><tr><td"},
        ExecCase{"insertTableWithoutHeader", "<p>A</p>", "p", true, "insertTable",
                 R"([{"rows":1,"cols":2,"withHeaderRow":false}])",
                 "<tbody><tr><td style=\"border: 1px solid #c8c8c8; padding: 6px 8px;\"><br></td><td", "<th"},
        ExecCase{"newLinkOpensApart", "<p>Hello</p>", "p", false, "setLink",
                 R"(["  https://shop.example/a  "])",
                 R"(<a href="https://shop.example/a" target="_blank" rel="noopener noreferrer">Hello</a>)"},
        ExecCase{
            "linkAtTheCaret", "<p>Hi </p>", "p", true, "setLink", R"(["mailto:a@b.example"])",
            R"(<a href="mailto:a@b.example" target="_blank" rel="noopener noreferrer">mailto:a@b.example</a>)"},
        ExecCase{"scriptLinkChangesNothing", "<p>Hello</p>", "p", false, "setLink",
                 R"x(["javascript:alert(1)"])x", "<p>Hello</p>", "javascript"},
        ExecCase{"blankLinkRemovesIt", R"(<p><a href="https://x.example">Go</a> on</p>)", "a", false,
                 "setLink", R"(["   "])", "<p>Go on</p>", "<a"},
        ExecCase{"directionOtherThanRtlIsLtr", "<p>A</p>", "p", true, "setTextDirection", R"(["x"])",
                 R"(<p dir="ltr">A</p>)"},
        ExecCase{"directionRtl", "<p>A</p>", "p", true, "setTextDirection", R"(["rtl"])",
                 R"(<p dir="rtl">A</p>)"},
        ExecCase{"headingWithoutLevelIsH2", "<p>A</p>", "p", true, "setHeading", "[]", "<h2>A</h2>"},
        ExecCase{"bold", "<p>Word</p>", "p", false, "toggleBold", "[]", "<strong>Word</strong>"},
        ExecCase{"unknownAlignmentChangesNothing", "<p>A</p>", "p", true, "setTextAlign", R"(["middle"])",
                 "<p>A</p>", "text-align"},
        ExecCase{"unsetTextAlignDropsTheEmptyStyle", R"(<p style="text-align: right;">A</p>)", "p", true,
                 "unsetTextAlign", "[]", "<p>A</p>", "style"},
        ExecCase{"image", "<p>A</p>", "p", true, "setImage", R"([{"src":"https://cdn.example/a.png"}])",
                 R"(<img src="https://cdn.example/a.png")"},
        ExecCase{"dataPicture", "<p>A</p>", "p", true, "setImage",
                 R"([{"src":"data:image/png;base64,iVBORw0KGgo="}])",
                 R"(<img src="data:image/png;base64,iVBORw0KGgo=")"},
        ExecCase{"dataDrawingChangesNothing", "<p>A</p>", "p", true, "setImage",
                 R"([{"src":"data:image/svg+xml;base64,PHN2Zz4="}])", "<p>A</p>", "<img"},
        ExecCase{"scriptImageChangesNothing", "<p>A</p>", "p", true, "setImage",
                 R"([{"src":"javascript:x"}])", "<p>A</p>", "<img"},
        ExecCase{"emptyImageChangesNothing", "<p>A</p>", "p", true, "setImage", R"([{"src":""}])", "<p>A</p>",
                 "<img"},
        ExecCase{"headerRowOn",
                 "<table><tbody><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></tbody></table>",
                 "td", true, "toggleHeaderRow", "[]", "<tr><th>a</th><th>b</th></tr><tr><td>c</td>"},
        ExecCase{"headerRowOff",
                 "<table><tbody><tr><th>a</th><th>b</th></tr><tr><td>c</td><td>d</td></tr></tbody></table>",
                 "td", true, "toggleHeaderRow", "[]", "<tr><td>a</td><td>b</td></tr><tr><td>c</td>", "<th"},
        ExecCase{"deleteRow", "<table><tbody><tr><td>a</td></tr><tr><td>c</td></tr></tbody></table>", "td",
                 true, "deleteRow", "[]", "<tr><td>c</td></tr>", ">a<"}),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

// A table goes in with the caret in its first cell: what is typed next fills it, and Tab moves on to the
// next cell instead of out of the editor.
TEST_F(EditorPageHtmlTest, TypingAfterInsertingATableFillsItsCells) {
    init(QStringLiteral("<p>Intro</p>"));
    select(QStringLiteral("p"), true);
    exec("insertTable");
    ASSERT_TRUE(getHtml().contains(u"<table"));
    run(QStringLiteral("document.execCommand('insertText', false, 'Oud'); 0"));
    run(QStringLiteral("document.querySelector('.jodit-wysiwyg').dispatchEvent(new KeyboardEvent('keydown',"
                       "{key:'Tab',code:'Tab',keyCode:9,which:9,bubbles:true,cancelable:true})); 0"));
    run(QStringLiteral("document.execCommand('insertText', false, 'Musk'); 0"));
    const QVariantList cells =
        run(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.jodit-wysiwyg th'),"
                           "function (c) { return c.textContent; })"))
            .toList();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].toString(), QStringLiteral("Oud"));
    EXPECT_EQ(cells[1].toString(), QStringLiteral("Musk"));
    EXPECT_EQ(
        run(QStringLiteral("document.querySelector('.jodit-wysiwyg table').nextElementSibling.textContent"))
            .toString(),
        QString()); // the paragraph after the table stays empty
}

// A small styled table as the editor inserts it: a header row and one data row, two cells each.
constexpr const char* kCell = R"( style="border: 1px solid #c8c8c8; padding: 6px 8px;")";

QString styledTable(const QStringList& header, const QStringList& data) {
    QString html = QStringLiteral(R"(<table style="border-collapse: collapse; width: 100%;"><tbody><tr>)");
    for (const QString& text : header)
        html += QStringLiteral("<th%1>%2</th>").arg(QLatin1String(kCell), text);
    html += QStringLiteral("</tr><tr>");
    for (const QString& text : data)
        html += QStringLiteral("<td%1>%2</td>").arg(QLatin1String(kCell), text);
    return html + QStringLiteral("</tr></tbody></table>");
}

class EditorPageTableTest : public EditorPageTest {
protected:
    // The table's rows in the HTML handed back: each cell's kind, "+" when it carries the first cell's
    // style.
    static QString tableShape() {
        const QString html = getHtml();
        return run(QStringLiteral(
                       "(function(h){var b=document.implementation.createHTMLDocument('').body;b.innerHTML=h;"
                       "var t=b.querySelector('table'),s=t.rows[0].cells[0].getAttribute('style');"
                       "return Array.prototype.map.call(t.rows,function(r){return "
                       "Array.prototype.map.call(r.cells,"
                       "function(c){return "
                       "c.tagName.toLowerCase()+(c.getAttribute('style')===s?'+':'');}).join(' ');"
                       "}).join(' | ');})(%1)")
                       .arg(jsonText(Json(html))))
            .toString();
    }

    static void pressTab(bool back = false) {
        run(QStringLiteral(
                "document.querySelector('.jodit-wysiwyg').dispatchEvent(new KeyboardEvent('keydown',"
                "{key:'Tab',code:'Tab',keyCode:9,which:9,shiftKey:%1,bubbles:true,cancelable:true}));"
                " 0")
                .arg(back ? QStringLiteral("true") : QStringLiteral("false")));
    }
};

// Rows and columns added later are saved as the first ones: the same cell style, header cells in the
// header row only.
struct AddedCellsCase {
    const char* name;
    const char* from;    // the cell the caret is in
    const char* command; // nullptr: Tab
    const char* shape;
};

class EditorPageAddedCellsTest : public EditorPageTableTest,
                                 public ::testing::WithParamInterface<AddedCellsCase> {};

TEST_P(EditorPageAddedCellsTest, CarryTheTablesCellStyle) {
    const AddedCellsCase& c = GetParam();
    init(styledTable({QStringLiteral("Item"), QStringLiteral("Price")},
                     {QStringLiteral("Oud"), QStringLiteral("25 OMR")}));
    select(QString::fromUtf8(c.from), true);
    if (c.command)
        exec(c.command);
    else
        pressTab();
    EXPECT_EQ(tableShape(), QString::fromUtf8(c.shape));
}

INSTANTIATE_TEST_SUITE_P(
    Additions, EditorPageAddedCellsTest,
    ::testing::Values(AddedCellsCase{"tabInTheLastCell", "tr:last-child td:last-child", nullptr,
                                     "th+ th+ | td+ td+ | td+ td+"},
                      AddedCellsCase{"rowBelowTheHeader", "th", "addRowAfter", "th+ th+ | td+ td+ | td+ td+"},
                      AddedCellsCase{"rowBelowTheLast", "td", "addRowAfter", "th+ th+ | td+ td+ | td+ td+"},
                      AddedCellsCase{"rowAbove", "td", "addRowBefore", "th+ th+ | td+ td+ | td+ td+"},
                      AddedCellsCase{"columnAfter", "td", "addColumnAfter", "th+ th+ th+ | td+ td+ td+"},
                      AddedCellsCase{"columnBefore", "th", "addColumnBefore", "th+ th+ th+ | td+ td+ td+"}),
    [](const ::testing::TestParamInfo<AddedCellsCase>& info) { return std::string(info.param.name); });

// Tab and Shift+Tab into a filled cell leave the caret at the end of its text: the next key adds to it.
TEST_F(EditorPageTableTest, TabIntoAFilledCellPutsTheCaretAtItsEnd) {
    init(styledTable({QStringLiteral("Item"), QStringLiteral("Price")},
                     {QStringLiteral("Oud"), QStringLiteral("25 OMR")}));
    select(QStringLiteral("td"), true);
    pressTab();
    run(QStringLiteral("document.execCommand('insertText', false, ' each'); 0"));
    pressTab(true);
    run(QStringLiteral("document.execCommand('insertText', false, ' oil'); 0"));
    EXPECT_TRUE(getHtml().contains(
        QStringLiteral("<tr><td%1>Oud oil</td><td%1>25 OMR each</td></tr>").arg(QLatin1String(kCell))))
        << getHtml().toStdString();
    // Out of the first cell backwards: into the header's last one, whole.
    select(QStringLiteral("td"), true);
    pressTab(true);
    run(QStringLiteral("document.execCommand('insertText', false, '!'); 0"));
    EXPECT_TRUE(getHtml().contains(QStringLiteral("<th%1>Price!</th></tr>").arg(QLatin1String(kCell))))
        << getHtml().toStdString();
}

// The paste question in a wide and a narrow view, either way round: a box in the middle of the view, its
// title and cross on one line, every answer inside it, and no tooltip of the editor's anywhere.
struct PasteQuestionCase {
    const char* name;
    int width;
    const char* dir;
};

// Answers an open paste question with its last choice (Cancel) at the end of the test.
class PasteQuestionTest : public EditorPageTest {
protected:
    void TearDown() override {
        run(QStringLiteral("(function(){var b=document.querySelectorAll('.jodit-dialog_active_true "
                           ".jodit-dialog__footer button');if(b.length)b[b.length-1].click();})(); 0"));
        s_surface->resize(800, 600);
        velmora::test::settleEvents();
    }
};

class EditorPagePasteTest : public PasteQuestionTest,
                            public ::testing::WithParamInterface<PasteQuestionCase> {};

TEST_P(EditorPagePasteTest, AsksInABoxInTheMiddleOfTheView) {
    const PasteQuestionCase& c = GetParam();
    s_surface->resize(c.width, 600);
    velmora::test::settleEvents();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return run(QStringLiteral("innerWidth")).toInt() == c.width; }, kWaitBoundMs));
    init(QStringLiteral("<p>Oud</p>"), c.dir);
    select(QStringLiteral("p"), true);
    paste(QStringLiteral("<p><b>Musk</b> oil</p>"), QStringLiteral("Musk oil"));
    const QString measure = QStringLiteral(
        "(function(){var p=document.querySelector('.jodit-dialog_active_true .jodit-dialog__panel');"
        "if(!p||!p.querySelector('.jodit-dialog__footer button'))return null;"
        "var r=p.getBoundingClientRect(),box=function(s){return p.querySelector(s).getBoundingClientRect();};"
        "var title=box('.jodit-dialog__header-title'),cross=box('.jodit-dialog__header-toolbar');"
        "var inside=Array.prototype.every.call(p.querySelectorAll('.jodit-dialog__footer "
        "button'),function(b){"
        "var q=b.getBoundingClientRect();return q.left>=r.left&&q.right<=r.right&&q.bottom<=r.bottom;});"
        "return {left:r.left,right:innerWidth-r.right,top:r.top,bottom:innerHeight-r.bottom,"
        "oneLine:Math.abs(title.top-cross.top)<2,inside:inside,"
        "tooltips:Array.prototype.filter.call(document.querySelectorAll('.jodit-ui-tooltip'),function(t){"
        "return "
        "getComputedStyle(t).display!=='none'&&t.className.indexOf('visible_true')>=0;}).length};})()");
    ASSERT_FALSE(measured(measure).isEmpty()) << "no paste question";
    // The pointer over the question as it opens, and the editor's tooltip delay gone by.
    run(QStringLiteral("document.querySelector('.jodit-dialog_active_true').dispatchEvent("
                       "new MouseEvent('mouseenter',{bubbles:false})); 0"));
    QTest::qWait(400);
    const QVariantMap drawn = measured(measure);
    const auto at = [&](const char* key) { return drawn.value(QString::fromLatin1(key)).toDouble(); };
    EXPECT_GT(at("left"), 0);
    EXPECT_GT(at("top"), 0);
    EXPECT_LE(std::abs(at("left") - at("right")), 2) << "left " << at("left") << " right " << at("right");
    EXPECT_LE(std::abs(at("top") - at("bottom")), 2) << "top " << at("top") << " bottom " << at("bottom");
    EXPECT_TRUE(drawn.value(QStringLiteral("oneLine")).toBool());
    EXPECT_TRUE(drawn.value(QStringLiteral("inside")).toBool());
    EXPECT_EQ(drawn.value(QStringLiteral("tooltips")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, EditorPagePasteTest,
                         ::testing::Values(PasteQuestionCase{"wideEnglish", 800, "ltr"},
                                           PasteQuestionCase{"narrowEnglish", 460, "ltr"},
                                           PasteQuestionCase{"narrowArabic", 460, "rtl"}),
                         [](const ::testing::TestParamInfo<PasteQuestionCase>& info) {
                             return std::string(info.param.name);
                         });

// The question belongs to the dashboard: it reads in the dashboard's direction over content of either
// direction, its sentence ending with its question mark and its answers in reading order.
struct PasteDirectionCase {
    const char* name;
    const char* contentDir;
    const char* dashboardDir;
};

class EditorPagePasteDirectionTest : public PasteQuestionTest,
                                     public ::testing::WithParamInterface<PasteDirectionCase> {};

TEST_P(EditorPagePasteDirectionTest, ReadsInTheDashboardsDirection) {
    const PasteDirectionCase& c = GetParam();
    Json labels = Json::object();
    labels["dir"] = c.dashboardDir;
    init(QStringLiteral("<p>Oud</p>"), c.contentDir, {}, labels);
    select(QStringLiteral("p"), true);
    paste(QStringLiteral("<p><b>Musk</b> oil</p>"), QStringLiteral("Musk oil"));
    const QVariantMap drawn = measured(QStringLiteral(
        "(function(){var p=document.querySelector('.jodit-dialog_active_true .jodit-dialog__panel');"
        "var b=p?p.querySelectorAll('.jodit-dialog__footer button'):[];if(b.length<2)return null;"
        "var x=function(e){var r=e.getBoundingClientRect();return r.left+r.width/2;};"
        "return {dir:getComputedStyle(p.querySelector('.jodit-dialog__content')).direction,"
        "firstX:x(b[0]),lastX:x(b[b.length-1]),"
        "titleX:x(p.querySelector('.jodit-dialog__header-title')),"
        "crossX:x(p.querySelector('.jodit-dialog__header-toolbar'))};})()"));
    ASSERT_FALSE(drawn.isEmpty()) << "no paste question";
    const bool rtl = QLatin1String(c.dashboardDir) == QLatin1String("rtl");
    const auto at = [&](const char* key) { return drawn.value(QString::fromLatin1(key)).toDouble(); };
    EXPECT_EQ(drawn.value(QStringLiteral("dir")).toString(), QString::fromLatin1(c.dashboardDir));
    EXPECT_EQ(at("firstX") < at("lastX"), !rtl) << "the answers run against the reading order";
    EXPECT_EQ(at("titleX") < at("crossX"), !rtl) << "the title stands at the wrong side";
    // The editor's own content keeps its direction.
    EXPECT_EQ(run(QStringLiteral("getComputedStyle(document.querySelector('.jodit-wysiwyg')).direction"))
                  .toString(),
              QString::fromLatin1(c.contentDir));
}

INSTANTIATE_TEST_SUITE_P(Directions, EditorPagePasteDirectionTest,
                         ::testing::Values(PasteDirectionCase{"englishDashboardArabicContent", "rtl", "ltr"},
                                           PasteDirectionCase{"arabicDashboardEnglishContent", "ltr", "rtl"},
                                           PasteDirectionCase{"arabicDashboardArabicContent", "rtl", "rtl"}),
                         [](const ::testing::TestParamInfo<PasteDirectionCase>& info) {
                             return std::string(info.param.name);
                         });

// Plug-ins (object, embed) are taken out wherever HTML comes in, never made frames, while a frame written
// beside them stays as written.
TEST_F(EditorPageHtmlTest, TakesOutPluginsWhereverHtmlComesIn) {
    const QString frame =
        QStringLiteral(R"(<iframe src="https://velmora.test/v" allowfullscreen=""></iframe>)");
    const QString plugins = QStringLiteral(R"(<object data="x.swf"></object><embed src="menu.pdf">)");
    const auto shown = [] {
        return run(QStringLiteral("document.querySelector('.jodit-wysiwyg').innerHTML")).toString();
    };
    const auto expectNoPlugin = [](const QString& html, const char* where) {
        for (const char* trace : {"<object", "<embed", "x.swf", "menu.pdf"})
            EXPECT_FALSE(html.contains(QLatin1String(trace))) << where << ": " << html.toStdString();
    };

    // Loaded: what is shown, and the HTML handed back while untouched and once edited.
    init(QStringLiteral("<p>Menu</p>") + plugins + frame);
    expectNoPlugin(shown(), "loaded, shown");
    EXPECT_EQ(getHtml(), QStringLiteral("<p>Menu</p>") + frame);
    select(QStringLiteral("p"));
    exec("toggleBold");
    EXPECT_EQ(getHtml(), QStringLiteral("<p><strong>Menu</strong></p>") + frame);

    // Set from the code dialog.
    Json set = Json::object();
    set["cmd"] = "setHtml";
    set["html"] = QStringLiteral("<p>Watch:</p>") + frame + plugins;
    send(set);
    expectNoPlugin(shown(), "set, shown");
    EXPECT_EQ(getHtml(), QStringLiteral("<p>Watch:</p>") + frame);

    // Pasted, keeping its formatting.
    init(QStringLiteral("<p>Oud</p>"));
    select(QStringLiteral("p"), true);
    paste(QStringLiteral("<p><b>Musk</b></p>") + plugins, QStringLiteral("Musk"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return run(QStringLiteral(
                           "(function(){var b=document.querySelector('.jodit-dialog_active_true "
                           ".jodit-dialog__footer button');if(!b)return false;b.click();return true;})()"))
                .toBool();
        },
        kWaitBoundMs))
        << "no paste question";
    ASSERT_TRUE(QTest::qWaitFor([] { return getHtml().contains(u"Musk"); }, kWaitBoundMs));
    expectNoPlugin(shown(), "pasted, shown");
    expectNoPlugin(getHtml(), "pasted, handed back");
    EXPECT_FALSE(shown().contains(u"<iframe"));
}

// An embedded frame is sandboxed while the editor shows it, and handed back as its author wrote it: in
// the answer to "getHtml" and in the "change" report, whether it came with "init" or "setHtml".
struct FrameCase {
    const char* name;
    const char* frame;         // as written
    bool sandboxedInTheEditor; // a frame from a known video site plays in the editor
};

class EditorPageFrameTest : public EditorPageTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    static bool editorSandboxes() {
        return run(QStringLiteral("document.querySelector('.jodit-wysiwyg iframe').hasAttribute('sandbox')"))
            .toBool();
    }
};

TEST_P(EditorPageFrameTest, KeepsTheFrameAsWrittenWhileTheEditorSandboxesIt) {
    const FrameCase& c = GetParam();
    const QString frame = QString::fromUtf8(c.frame);
    // Set through the code dialog's command, then edited beside it.
    init(QStringLiteral("<p>Old</p>"));
    Json set = Json::object();
    set["cmd"] = "setHtml";
    set["html"] = QStringLiteral("<p>Watch</p>") + frame;
    send(set);
    EXPECT_EQ(getHtml(), QStringLiteral("<p>Watch</p>") + frame);
    EXPECT_EQ(editorSandboxes(), c.sandboxedInTheEditor);
    select(QStringLiteral("p"));
    exec("toggleBold");
    QString reported;
    while (!reported.contains(u"<strong>")) {
        const Json change = waitForMessage("change");
        ASSERT_FALSE(change.is_null()) << "no change report";
        reported = change["html"].get<QString>();
    }
    EXPECT_EQ(reported, QStringLiteral("<p><strong>Watch</strong></p>") + frame);
    EXPECT_EQ(getHtml(), QStringLiteral("<p><strong>Watch</strong></p>") + frame);

    // Loaded with "init" and edited.
    init(QStringLiteral("<p>Map</p>") + frame);
    EXPECT_EQ(editorSandboxes(), c.sandboxedInTheEditor);
    select(QStringLiteral("p"));
    exec("toggleBold");
    EXPECT_EQ(getHtml(), QStringLiteral("<p><strong>Map</strong></p>") + frame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EditorPageFrameTest,
    ::testing::Values(
        FrameCase{"withoutSandbox", R"(<iframe src="https://velmora.test/v"></iframe>)", true},
        FrameCase{"withItsOwnSandbox",
                  R"(<iframe src="https://maps.example/m" sandbox="allow-scripts"></iframe>)", true},
        FrameCase{"withAnEmptySandbox", R"(<iframe src="https://velmora.test/v" sandbox=""></iframe>)", true},
        FrameCase{"aKnownVideoSite", R"(<iframe src="https://www.youtube.com/embed/abc"></iframe>)", false}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The editor widget on the real page: loaded, init, ready, a command and the HTML asked back.
class RichEditorSmokeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { allowEngineAsRoot(); }
};

// From the field before the pane Tab goes on to the toolbar, and the page comes after it; focus given to
// the pane lands in the page.
TEST_F(RichEditorSmokeTest, TabFromTheFieldBeforeReachesTheToolbarThenThePage) {
    S::load("en");
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    column->addWidget(before);
    auto* pane = new HtmlEditorPane(QStringLiteral("<p>A</p>"), false, &window);
    column->addWidget(pane);
    auto* after = new QPushButton(QStringLiteral("Submit"), &window);
    column->addWidget(after);
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->controller()->ready(); }, kWaitBoundMs));
    const auto inPage = [&] { return pane->editor()->isAncestorOf(QApplication::focusWidget()); };

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first);
    EXPECT_TRUE(pane->toolbar()->isAncestorOf(first)) << first->metaObject()->className();
    EXPECT_EQ(first->objectName(), QStringLiteral("paragraphStyle")); // undo and redo are off
    // Back from the button after the pane: into the page, the toolbar before it.
    after->setFocus();
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor(inPage, kWaitBoundMs));

    before->setFocus();
    pane->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(inPage, kWaitBoundMs));
}

TEST_F(RichEditorSmokeTest, LoadsInitialisesRunsACommandAndAnswersTheHtml) {
    S::load("en");
    RichEditorController controller(QStringLiteral("<p>Smoke</p>"), true);
    RichEditor editor(&controller);
    editor.resize(600, 400);
    editor.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.ready(); }, kWaitBoundMs));
    EXPECT_TRUE(editor.cover()->isHidden());
    controller.exec(QStringLiteral("selectAllForTest")); // an unknown name does nothing
    controller.setHtml(QStringLiteral("<p>Changed</p>"));
    // The caret at the paragraph's end, as a click there leaves it.
    bool placed = false;
    static_cast<RichEditorSurface*>(editor.surface())
        ->view()
        ->page()
        ->runJavaScript(
            QStringLiteral("(function(){var a=document.querySelector('.jodit-wysiwyg');a.focus();"
                           "var r=document.createRange();r.selectNodeContents(a.querySelector('p'));"
                           "r.collapse(false);var s=document.getSelection();s.removeAllRanges();"
                           "s.addRange(r);return 1;})()"),
            [&](const QVariant&) { placed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return placed; }, kWaitBoundMs));
    controller.exec(QStringLiteral("setTextDirection"), Json::array({"ltr"}));
    std::optional<QString> answer;
    QObject context;
    QCoro::connect(controller.getHtml(), &context, [&](QString html) { answer = std::move(html); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kWaitBoundMs));
    const QString html = *answer;
    EXPECT_EQ(html, QStringLiteral("<p dir=\"ltr\">Changed</p>"));
    EXPECT_EQ(controller.html(), html);
}

// A closed editor's view is kept and shows the next editor's page afresh: its own text, nothing of the
// last one's, and nothing the last controller sends reaches it.
TEST_F(RichEditorSmokeTest, TheNextEditorReusesTheClosedOnesViewWithItsOwnPage) {
    S::load("en");
    RichEditorController first(QStringLiteral("<p>First</p>"), true);
    platform::EditorSurface* surface = nullptr;
    {
        RichEditor editor(&first);
        editor.resize(600, 400);
        editor.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.ready(); }, kWaitBoundMs));
        surface = editor.surface();
    }
    first.setHtml(QStringLiteral("<p>Late</p>")); // goes nowhere

    RichEditorController second(QStringLiteral("<p>Second</p>"), true);
    RichEditor editor(&second);
    EXPECT_EQ(editor.surface(), surface);
    editor.resize(600, 400);
    editor.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.ready(); }, kWaitBoundMs));
    std::optional<QString> answer;
    QObject context;
    QCoro::connect(second.getHtml(), &context, [&](QString html) { answer = std::move(html); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kWaitBoundMs));
    EXPECT_EQ(*answer, QStringLiteral("<p>Second</p>"));
}

TEST(EditorHostBridgeTest, PassesOnOnlyTheEditorsTextMessages) {
    QStringList delivered;
    EditorHostBridge bridge([&](const QString& message) { delivered.append(message); });
    bridge.callHandler(QStringLiteral("velmoraEditor"), {});
    bridge.callHandler(QStringLiteral("velmoraEditor"), {true});
    bridge.callHandler(QStringLiteral("other"), {QStringLiteral("x")});
    bridge.callHandler(QStringLiteral("velmoraEditor"), {QStringLiteral("m")});
    EXPECT_EQ(delivered, QStringList{QStringLiteral("m")});
}

} // namespace
} // namespace velmora::richeditor::test
