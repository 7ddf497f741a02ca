#include "features/storefront/custom_css_view.h"

#include "api/storefront_endpoints.h"
#include "auth_routes.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/storefront_screens.h"
#include "features/storefront_fixture.h"
#include "navigation/permissions.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "ui/alert_dialogs.h"
#include "ui/color_picker.h"
#include "ui/title_widget.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace velmora;
using velmora::storefront::ColorToken;
using velmora::storefront::CssHighlighter;
using velmora::storefront::CustomCssView;
using velmora::testbackend::StorefrontRoutes;

namespace {

using storefront::colorTokenLines;

struct TokenCase {
    const char* text;
    std::optional<QColor> color; // of the first token; none: the text has no token
};

TEST(CssHighlighting, EachPartOfARuleTakesItsColour) {
    const QString line = QStringLiteral("@media div .card { margin: 4px !important; } /* x */");
    QTextDocument document;
    CssHighlighter highlighter(&document);
    document.setPlainText(line);
    highlighter.rehighlight();
    const QList<QTextLayout::FormatRange> ranges = document.firstBlock().layout()->formats();
    const struct {
        const char* piece;
        QColor colour;
    } cases[] = {{"@media", look::cssTag},      {"div", look::cssTag},    {".card", look::cssSelectorClass},
                 {"margin", look::cssProperty}, {"4px", look::cssNumber}, {"!important", look::cssComment},
                 {"/* x */", look::cssComment}};
    for (const auto& c : cases) {
        const QString piece = QString::fromLatin1(c.piece);
        const qsizetype at = line.indexOf(piece);
        const auto range = std::find_if(ranges.begin(), ranges.end(),
                                        [&](const QTextLayout::FormatRange& r) { return r.start == at; });
        ASSERT_NE(range, ranges.end()) << c.piece;
        EXPECT_EQ(range->length, piece.size()) << c.piece;
        EXPECT_EQ(range->format.foreground().color(), c.colour) << c.piece;
    }
}

TEST(CssColorTokens, ReadEveryNotationAndSkipWhatIsNoColour) {
    const TokenCase cases[] = {
        {"#0f08", QColor(0, 255, 0, 136)},
        {"#FFF", QColor(255, 255, 255)},
        {"#fade", QColor(255, 170, 221, 238)},
        {"#bad", QColor(187, 170, 221)},
        {"rgb(255 0 0 / 50%)", QColor(255, 0, 0, 128)},
        {"rgba(300, -5, 12.6)", QColor(255, 0, 13)},
        {"rgb(50%, 0, 0)", QColor(128, 0, 0)},
        {"RGBA(1,2,3,0.5)", QColor(1, 2, 3, 128)},
        {"hsl(-120deg 100% 50%)", QColor(0, 0, 255)},
        {"hsl(120, 50, 50)", QColor(64, 191, 64)},
        {"hsl(120, 50%, 50%)", QColor(64, 191, 64)},
        {"hsla(400 100% 50% / 0.5)", QColor(255, 170, 0, 128)},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"hsl(0.5turn, 50%, 50%)", std::nullopt},
        {"rgb(1, 2)", std::nullopt},
        {"rgb(a, b, c)", std::nullopt},
        {"color: red", std::nullopt},
    };
    for (const TokenCase& c : cases) {
        const auto lines = colorTokenLines(QString::fromLatin1(c.text));
        ASSERT_EQ(lines.size(), 1) << c.text;
        if (!c.color) {
            EXPECT_TRUE(lines[0].isEmpty()) << c.text;
            continue;
        }
        ASSERT_EQ(lines[0].size(), 1) << c.text;
        EXPECT_EQ(lines[0][0].color.rgba(), c.color->rgba())
            << c.text << " gave " << lines[0][0].color.name(QColor::HexArgb).toStdString();
    }
}

TEST(CssColorTokens, OffsetsCountTheWholeTextInCodeUnits) {
    auto lines = colorTokenLines(QStringLiteral("a\n#fff"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].isEmpty());
    ASSERT_EQ(lines[1].size(), 1);
    EXPECT_EQ(lines[1][0].start, 2);
    EXPECT_EQ(lines[1][0].end, 6);
    // A letter outside the basic plane counts two; the same colour twice is two tokens.
    lines = colorTokenLines(QStringLiteral("/* \U0001F600 */ a { color: #fff; border-color: #fff }"));
    ASSERT_EQ(lines[0].size(), 2);
    EXPECT_EQ(lines[0][0].start, 20);
    EXPECT_EQ(lines[0][1].start, 40);
    // The longest run of eight digits is the match.
    lines = colorTokenLines(QStringLiteral("#aabbccddee"));
    ASSERT_EQ(lines[0].size(), 1);
    EXPECT_EQ(lines[0][0].end, 9);
    EXPECT_EQ(colorTokenLines(QString()).size(), 1);
}

TEST(CssColorTokens, ColoursAreWrittenAsLowerCaseHexWithTheAlphaOnlyWhenTranslucent) {
    EXPECT_EQ(storefront::colorToCss(QColor(0, 0, 255, 128)), QStringLiteral("#0000ff80"));
    EXPECT_EQ(storefront::colorToCss(QColor(255, 0, 0)), QStringLiteral("#ff0000"));
    EXPECT_EQ(storefront::colorToCss(QColor(10, 171, 205)), QStringLiteral("#0aabcd"));
}

class CustomCssTest : public test::StorefrontPageTest {
protected:
    CustomCssView* openPage() {
        auto* view = open<CustomCssView>(QStringLiteral("/theme/custom-css"));
        EXPECT_TRUE(view);
        if (view) EXPECT_TRUE(waitFor([&] { return !view->isLoading(); }));
        return view;
    }
    QString update(CustomCssView* view) {
        view->askToUpdate();
        auto* dialog = app->findChild<AlertDialog*>();
        if (!dialog) return {};
        QString question;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().endsWith(u'?')) question = label->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
        return question;
    }
    [[nodiscard]] qsizetype themeLoads() const {
        return backend.requestsTo(QLatin1String(StorefrontRoutes::kMerchantThemePath)).size();
    }
    StorefrontRoutes routes{backend};
};

TEST_F(CustomCssTest, TheRailShowsFourSwatchesALineAndFollowsTheText) {
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->editor()->toPlainText(),
              QString::fromStdString(routes.demo["customCss"].get<std::string>()));
    EXPECT_EQ(view->rail()->width(), 28); // the stored text has no colour
    EXPECT_TRUE(view->rail()->swatches().isEmpty());
    test::expectNoLatinText(view);

    view->editor()->setPlainText(
        QStringLiteral("a { color: #111 }\nb { background: #222 #333 #444 #555 #666 }"));
    ASSERT_EQ(view->tokenLines().size(), 2);
    EXPECT_EQ(view->tokenLines()[1].size(), 5);
    EXPECT_EQ(view->rail()->swatches().size(), 5); // one on the first line, four on the second
    EXPECT_EQ(view->rail()->width(), 76);
    // The second line's swatches stand below the first line's, one line height apart.
    ASSERT_TRUE(waitFor([&] { return view->measuredLineHeight().has_value(); }));
    const qreal h = *view->measuredLineHeight();
    EXPECT_GT(h, 8);
    EXPECT_NEAR(view->rail()->swatches()[1].rect.center().y() - view->rail()->swatches()[0].rect.center().y(),
                h, 0.01);
}

TEST_F(CustomCssTest, APickedColourReplacesItsTextAndCancelLeavesTheText) {
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    view->editor()->setPlainText(QStringLiteral("p { color: rgb(0, 0, 0); }"));
    const ColorToken token = view->tokenLines()[0][0];
    view->applyColor(token, Qt::white);
    EXPECT_EQ(view->editor()->toPlainText(), QStringLiteral("p { color: #ffffff; }"));
    EXPECT_EQ(view->editor()->textCursor().position(), 18);
    // A token that no longer fits the text changes nothing.
    view->applyColor({Qt::red, 15, 40}, Qt::red);
    EXPECT_EQ(view->editor()->toPlainText(), QStringLiteral("p { color: #ffffff; }"));

    // Through the dashboard's one colour dialog: moving the picker and cancelling changes nothing; its
    // confirm writes the choice, translucent or not.
    const auto pick = [&](const char* button) {
        AlertDialog* dialog = view->editColor(view->tokenLines()[0][0]);
        ASSERT_TRUE(dialog);
        auto* picker = dialog->findChild<ColorPanel*>();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->color(), QColor(Qt::white));
        picker->setColor(QColor(0, 0, 255, 128));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !app->findChild<AlertDialog*>(); }));
    };
    pick("cancel");
    EXPECT_EQ(view->editor()->toPlainText(), QStringLiteral("p { color: #ffffff; }"));
    pick("confirm");
    EXPECT_EQ(view->editor()->toPlainText(), QStringLiteral("p { color: #0000ff80; }"));
    EXPECT_EQ(view->rail()->swatches().value(0).token.color, QColor(0, 0, 255, 128));
}

TEST_F(CustomCssTest, UpdateAsksThenSendsTheTextAsTypedAndLoadsItAgain) {
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    view->editor()->setPlainText(QString());
    EXPECT_EQ(update(view), QStringLiteral("Are you sure you want to update your custom CSS?"));
    const QString path = QStringLiteral("/api/Theming/UpdateMerchantCustomCss");
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(path)->json(), Json({{"CustomCss", ""}}));
    ASSERT_TRUE(waitFor([&] { return themeLoads() == 2 && !view->isLoading(); }));
    EXPECT_EQ(toastText(), QStringLiteral("Updated Successfully"));
    EXPECT_EQ(routes.demo["customCss"], "");

    // Untrimmed and unchecked, as typed.
    backend.clearRequests();
    view->editor()->setPlainText(QStringLiteral("  body { color: #fff } </style>\n"));
    update(view);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(path)->json()["CustomCss"], "  body { color: #fff } </style>\n");
}

// Tab indents the code where it is typed, as in a code editor; Ctrl+Tab moves the keyboard on.
TEST_F(CustomCssTest, TabIndentsTheCodeAndCtrlTabLeavesIt) {
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    QPlainTextEdit* code = view->editor();
    code->setPlainText(QStringLiteral(".navbar {\n"));
    code->setFocus();
    code->moveCursor(QTextCursor::End);
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::keyClicks(code, QStringLiteral("color: red"));
    EXPECT_EQ(code->toPlainText(), QStringLiteral(".navbar {\n\tcolor: red"));
    // Four columns of the code's letters, not the text layout's own 80 pixels.
    EXPECT_NEAR(code->document()->defaultTextOption().tabStopDistance(),
                4 * QFontMetricsF(code->font()).horizontalAdvance(u' '), 0.5);
    EXPECT_TRUE(code->hasFocus());
    EXPECT_FALSE(app->findChild<AlertDialog*>());
    QTest::keyClick(code, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(code->hasFocus());
}

// Typed CSS asks the discard question once before a menu entry leaves the page; "No" keeps the text, "Yes"
// leaves. Saved CSS asks nothing.
TEST_F(CustomCssTest, TypedCssAsksOnceBeforeAMenuEntryLeavesAndSavedCssDoesNot) {
    const QString footer = QStringLiteral("/theme/footer-links");
    const auto left = [this] { return waitFor([this] { return shownScreen<CustomCssView>() == nullptr; }); };
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->hasChanges());
    const QString typed = QStringLiteral("a { color: #123 }");
    view->editor()->setPlainText(typed);
    ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), footer));
    EXPECT_EQ(view->editor()->toPlainText(), typed);

    update(view);
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
    EXPECT_FALSE(view->hasChanges());
    ASSERT_TRUE(waitFor([&] { return themeLoads() == 2 && !view->isLoading(); }));
    EXPECT_FALSE(view->hasChanges());
    test::chooseMenuEntry(app.get(), footer);
    ASSERT_TRUE(left());
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());

    view = openPage();
    ASSERT_TRUE(view);
    view->editor()->setPlainText(typed + typed);
    test::chooseMenuEntry(app.get(), footer);
    test::answerQuestion(app.get(), "yesButton");
    EXPECT_TRUE(left());
}

TEST_F(CustomCssTest, AfterAFailedLoadUpdateLoadsAgainKeepingTheTypedTextAndThenSaves) {
    backend.once(QStringLiteral("GET"), QLatin1String(StorefrontRoutes::kMerchantThemePath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Server busy")));
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->editor()->toPlainText().isEmpty());
    view->editor()->setPlainText(QStringLiteral(".price { color: #c00 }"));
    QCoro::waitFor(view->updateCustomCss());
    EXPECT_EQ(toastText(), QStringLiteral("Sorry, an error occurred, please try again later"));
    ASSERT_TRUE(waitFor([&] { return view->hasTheme(); })); // loaded again
    test::passProgramTime(0);
    EXPECT_EQ(view->editor()->toPlainText(), QStringLiteral(".price { color: #c00 }"));
    EXPECT_FALSE(backend.lastRequestTo(QStringLiteral("/api/Theming/UpdateMerchantCustomCss")));

    QCoro::waitFor(view->updateCustomCss());
    ASSERT_TRUE(waitFor([&] { return routes.demo["customCss"] == ".price { color: #c00 }"; }));
}

TEST_F(CustomCssTest, AViewOnlyMemberCannotTypeOrPickAndTheStoreRefusesTheSave) {
    const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
    backend.addViewOnlyMember(viewer);
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
    signInAsMember({{QStringLiteral("ecommerce.storefront"), qint64(PermissionLevel::view)},
                    {QStringLiteral("ecommerce.storefront.custom_css"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    CustomCssView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->editor()->isReadOnly());
    view->editor()->setPlainText(QStringLiteral("a { color: #fff }"));
    EXPECT_FALSE(view->editColor(view->tokenLines()[0][0]));
    const auto answer =
        QCoro::waitFor(api::APICaller::instance().storefront().updateMerchantCustomCss(QStringLiteral("x")));
    EXPECT_TRUE(answer.failed());
    const auto refused = backend.lastRequestTo(QStringLiteral("/api/Theming/UpdateMerchantCustomCss"));
    ASSERT_TRUE(refused);
    EXPECT_NE(routes.demo["customCss"], "x");
}

} // namespace
