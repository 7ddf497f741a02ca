#include "features/inbox/inbox_screens.h"
#include "features/inbox/sales_stages.h"
#include "features/inbox/whatsapp_sales_stages_view.h"
#include "inbox_routes.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/page_access.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace velmora::test {
namespace sales_stages_view_test {

using namespace inbox;
using Routes = testbackend::InboxRoutes;
const QString kSave = QString::fromLatin1(Routes::kSaveStagePath);
const QString kDelete = QString::fromLatin1(Routes::kDeleteStagePath);
const QString kReorder = QString::fromLatin1(Routes::kReorderStagesPath);
const QString kSetup = QString::fromLatin1(Routes::kSetupStagesPath);
const QString kTry = QString::fromLatin1(Routes::kTestStageAiPath);
const QString kAi = QString::fromLatin1(Routes::kStageAiPath);

SalesStageEntity stageOf(qint64 id, bool lost) {
    SalesStageEntity s;
    s.id = id;
    s.name = QStringLiteral("S%1").arg(id);
    if (lost) s.isLost = true;
    return s;
}

TEST(SalesStageRules, AGroupsNewOrderKeepsThePathBeforeTheReasons) {
    // Path 1, 2, 3 and reasons 4, 5, interleaved in the list as the server may send them.
    const QList<SalesStageEntity> stages{stageOf(1, false), stageOf(4, true), stageOf(2, false),
                                         stageOf(3, false), stageOf(5, true)};
    struct Case {
        bool lost;
        int from;
        int to;
        std::optional<QList<qint64>> order;
    };
    const Case cases[] = {
        {false, 1, 0, QList<qint64>{2, 1, 3, 4, 5}}, // the second path stage to the top
        {false, 0, 3, QList<qint64>{2, 3, 1, 4, 5}}, // the first below the last
        {true, 1, 0, QList<qint64>{1, 2, 3, 5, 4}},  // the reasons after every path stage
        {false, 1, 1, std::nullopt},                 // dropped on its own place
        {false, 1, 2, std::nullopt},                 // the gap right below itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(salesStagesOrder(stages, c.lost, c.from, c.to), c.order) << c.from << "→" << c.to;

    const QList<SalesStageEntity> targets = salesStageMoveTargets(stages, stages[2]);
    ASSERT_EQ(targets.size(), 4);
    for (const SalesStageEntity& s : targets)
        EXPECT_NE(s.id, 2);

    EXPECT_EQ(stageEntries(std::nullopt, false).color, "#42A5F5");
    EXPECT_EQ(stageEntries(std::nullopt, true).color, "#90A4AE");
    SalesStageEntity held = stageOf(7, false);
    held.color = QStringLiteral("#123456"); // none of the swatches: kept until one is tapped
    held.description = QStringLiteral("Paid");
    held.metaEventName = QStringLiteral("Purchase");
    held.metaEventValue = 25.0;
    StageEntries entries = stageEntries(held, false);
    EXPECT_EQ(entries.color, "#123456");
    entries.name = QStringLiteral("  Won ");
    const api::SalesStageRequest request = stageRequest(held, false, entries);
    EXPECT_EQ(request.id, 7);
    EXPECT_EQ(request.name, "Won");
    EXPECT_EQ(request.description, "Paid");
    EXPECT_EQ(request.color, "#123456");
    EXPECT_EQ(request.metaEventName, "Purchase");
    EXPECT_EQ(request.metaEventValue, 25.0);

    const QList<SalesStageEntity> onlyLost{stageOf(4, true)};
    EXPECT_EQ(salesStagesNote(onlyLost),
              "Change a chat's stage from the chat header in the inbox. Drag ⋮⋮ to reorder.");
    EXPECT_TRUE(salesStagesNote(stages).startsWith("Every new chat starts in \"S1\". "));
}

class SalesStagesViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        inbox::registerInboxScreens();
        app->resize(1300, 850);
        signInAsOwner(QStringLiteral("whatsapp"));
        SalesStagesCache::resetForTests();
    }
    WhatsappSalesStagesView* openStages() {
        auto* view = open<WhatsappSalesStagesView>(QStringLiteral("/whatsapp/sales-stages"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(waitFor([&] { return !view->loading(); }));
        }
        return view;
    }
    [[nodiscard]] AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    void press(const char* name) {
        ASSERT_TRUE(
            waitFor([&] { return dialog() && dialog()->findChild<QPushButton*>(QLatin1String(name)); }));
        dialog()->findChild<QPushButton*>(QLatin1String(name))->click();
    }
    QList<QAbstractButton*> swatches() const {
        QList<QAbstractButton*> out;
        for (auto* b : dialog()->findChildren<QAbstractButton*>(QStringLiteral("stageSwatch")))
            out << b;
        return out;
    }

    Routes routes{backend};
};

TEST_F(SalesStagesViewTest, AnEditedStageIsSavedAndItsAnswerReplacesTheSharedList) {
    auto* view = openStages();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->stages().size(), 6);
    EXPECT_EQ(SalesStagesCache::current().size(), 6);
    EXPECT_TRUE(view->addButton()->isVisibleTo(view));
    // The badge on the first path stage only; a stage's count of chats.
    const auto badges = view->findChildren<QLabel*>(QStringLiteral("stageDefault"));
    ASSERT_EQ(badges.size(), 1);
    EXPECT_EQ(badges[0]->parentWidget()->objectName(), "stage-1");
    auto* note = view->findChild<QLabel*>(QStringLiteral("stagesNote"));
    EXPECT_TRUE(note->text().startsWith("Every new chat starts in \"New lead\"."));

    // "Interested" opens with its rule and the default-text button; a swatch is chosen.
    view->findChild<QAbstractButton*>(QStringLiteral("stage-2"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    const QList<QAbstractButton*> colours = swatches();
    ASSERT_EQ(colours.size(), 9);
    EXPECT_TRUE(colours[4]->isChecked()); // "#FFA726"
    colours[6]->click();
    EXPECT_FALSE(colours[4]->isChecked());
    auto* rule = dialog()->findChild<QPlainTextEdit*>(QStringLiteral("stageRuleField"));
    ASSERT_TRUE(rule);
    rule->setPlainText(QStringLiteral("  Asks the price  "));
    dialog()
        ->findChild<CustomTextField*>(QStringLiteral("stageNameField"))
        ->input()
        ->setText(QStringLiteral(" Hot lead "));
    press("saveStage");
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kSave).isEmpty(); }));
    const Json body = backend.lastRequestTo(kSave)->json();
    EXPECT_EQ(body["Id"], 2);
    EXPECT_EQ(body["Name"], "Hot lead");
    EXPECT_EQ(body["Description"], "Asks the price");
    EXPECT_EQ(body["Color"], "#66BB6A");
    EXPECT_EQ(body["IsLost"], false);
    ASSERT_TRUE(waitFor([&] { return view->stages()[1].name == QStringLiteral("Hot lead"); }));
    EXPECT_EQ(toastText(), "Saved");
    EXPECT_EQ(SalesStagesCache::current()[1].name, "Hot lead");

    // The server refuses a blank name: its message shows, the list stays, and the dialog stays open
    // with the colour chosen until a name is given.
    view->findChild<QAbstractButton*>(QStringLiteral("addReason"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_TRUE(swatches()[0]->isChecked()); // a reason starts blue-grey
    swatches()[8]->click();
    press("saveStage");
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kSave).size() == 2; }));
    EXPECT_EQ(backend.lastRequestTo(kSave)->json()["IsLost"], true);
    EXPECT_TRUE(waitFor([&] { return toastText() == "The stage needs a name"; }));
    EXPECT_EQ(view->stages().size(), 6);
    ASSERT_TRUE(
        waitFor([&] { return dialog() && dialog()->findChild<QPushButton*>("saveStage")->isEnabled(); }));
    EXPECT_TRUE(swatches()[8]->isChecked());
    dialog()
        ->findChild<CustomTextField*>(QStringLiteral("stageNameField"))
        ->input()
        ->setText(QStringLiteral("No budget"));
    press("saveStage");
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    EXPECT_EQ(backend.lastRequestTo(kSave)->json()["Color"], "#EF5350");
    ASSERT_EQ(view->stages().size(), 7);
    expectNoStaleTexts(view);
    expectNoLatinText(
        view,
        {QStringLiteral("New lead Hot lead Interested Negotiating Won Too expensive No answer No budget"),
         QStringLiteral("Asks the price for a discount or a large quantity."),
         QStringLiteral(
             "Confirms the order or says the payment was made. Says the price is too high and stops.")});
}

TEST_F(SalesStagesViewTest, DeletingMovesTheChatsAndWithTheAiOffTheRuleStaysAsItWas) {
    auto* view = openStages();
    ASSERT_TRUE(view);
    // "Interested" holds conversations: the move-to list offers "No stage" first, never the stage itself.
    const SalesStageEntity interested = view->stages()[1];
    ASSERT_GT(interested.chats.value_or(0), 0);
    QCoro::connect(view->deleteStage(interested), view, [] {});
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    auto* moveTo = dialog()->findChild<WizardDropdown*>(QStringLiteral("stageMoveTo"));
    ASSERT_TRUE(moveTo);
    ASSERT_EQ(moveTo->items().size(), 6);
    EXPECT_EQ(moveTo->items()[0].text, "No stage");
    for (qsizetype k = 1; k < moveTo->items().size(); ++k)
        EXPECT_NE(moveTo->items()[k].text, interested.name.value_or(QString()));
    moveTo->choose(3); // "Won"
    press("yesButton");
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kDelete).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kDelete)->json(), (Json{{"Id", 2}, {"MoveToStageId", 4}}));
    ASSERT_TRUE(waitFor([&] { return view->stages().size() == 5; }));
    EXPECT_EQ(toastText(), "Deleted");

    // A stage without chats asks nothing about moving them.
    SalesStageEntity empty = view->stages()[2];
    empty.chats = 0;
    QCoro::connect(view->deleteStage(empty), view, [] {});
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_FALSE(dialog()->findChild<WizardDropdown*>());
    press("noButton");
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));

    // The AI switched off: the dialog has no rule field and the save sends the stored rule.
    auto* ai = view->findChild<CustomSwitch*>(QStringLiteral("stageAiSwitch"));
    QTest::mouseClick(ai, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kAi).isEmpty() && !view->aiEnabled(); }));
    EXPECT_EQ(backend.lastRequestTo(kAi)->json()["On"], false);
    const SalesStageEntity negotiating = view->stages()[1];
    QCoro::connect(view->editStage(negotiating, false), view, [] {});
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_FALSE(dialog()->findChild<QPlainTextEdit*>());
    press("saveStage");
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kSave).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kSave)->json()["Description"],
              negotiating.description.value().toStdString());
}

// The delete dialog counts the stage's chats in the count's plural form on the Arabic page.
TEST_F(SalesStagesViewTest, TheDeleteDialogCountsTheChatsInTheirArabicPluralForm) {
    S::load("ar");
    auto* view = openStages();
    ASSERT_TRUE(view);
    const struct {
        qint64 chats;
        const char* line;
    } cases[] = {
        {1, "في هذه المرحلة محادثة واحدة. انقلها إلى:"}, {2, "في هذه المرحلة محادثتان. انقلهما إلى:"},
        {4, "في هذه المرحلة 4 محادثات. انقلها إلى:"},    {11, "في هذه المرحلة 11 محادثة. انقلها إلى:"},
        {100, "في هذه المرحلة 100 محادثة. انقلها إلى:"},
    };
    for (const auto& c : cases) {
        SalesStageEntity stage = view->stages()[1];
        stage.chats = c.chats;
        QCoro::connect(view->deleteStage(stage), view, [] {});
        ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
        auto* line = dialog()->findChild<QLabel*>(QStringLiteral("stageDeleteCount"));
        ASSERT_TRUE(line) << c.chats;
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
        press("noButton");
        ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    }
    EXPECT_TRUE(backend.requestsTo(kDelete).isEmpty());
}

// A stage's name of the other language stands beside its dot, in its row and in the AI panel's rule rows;
// a long one is cut with "…" at a phone's width, where the page keeps within the window.
TEST_F(SalesStagesViewTest, AStageNameOfTheOtherLanguageStandsBesideItsDotAndFitsAPhonesWidth) {
    const struct {
        const char* language;
        int width;
        const char* name;
    } cases[] = {
        {"en", 1300, "بانتظار تأكيد الدفع من العميل قبل الشحن"},
        {"ar", 1300, "Waiting for the payment"},
        {"ar", 460, "بانتظار تأكيد الدفع من العميل قبل الشحن"},
        {"en", 460, "Waiting for the bank transfer from the customer before shipping"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        const bool rtl = QByteArray(c.language) == "ar";
        S::load(c.language);
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 800);
        routes.stages[3]["name"] = c.name;
        auto* view = openStages();
        ASSERT_TRUE(view);
        settleEvents();
        const QString name = QString::fromUtf8(c.name);
        int checked = 0;
        for (auto* label : view->findChildren<QLabel*>()) {
            if (label->text() != name || !label->isVisible()) continue;
            ++checked;
            EXPECT_EQ(label->toolTip(), name);
            // The dot is the widget just before the name on its line.
            QWidget* dot = nullptr;
            for (auto* w : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (dynamic_cast<ColourDot*>(w)) dot = w;
            ASSERT_TRUE(dot);
            const QRect d(dot->mapTo(view, QPoint(0, 0)), dot->size());
            const int gap =
                rtl ? d.left() - test::inkRightEdge(label, view) : test::inkLeftEdge(label, view) - d.right();
            EXPECT_LT(gap, 24) << label->objectName().toStdString();
        }
        EXPECT_EQ(checked, 2); // its row and its rule row
        auto* scroll = view->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll && scroll->widget());
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    }
}

TEST_F(SalesStagesViewTest, DraggingTheSecondStageToTheTopSendsTheWholeOrder) {
    auto* view = openStages();
    ASSERT_TRUE(view);
    QCoro::connect(view->reorder(false, 1, 0), view, [] {});
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kReorder).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kReorder)->json()["Ids"], Json::array({2, 1, 3, 4, 5, 6}));
    ASSERT_TRUE(waitFor([&] { return view->stages()[0].id == 2; }));
    const auto badges = view->findChildren<QLabel*>(QStringLiteral("stageDefault"));
    ASSERT_EQ(badges.size(), 1);
    EXPECT_EQ(badges[0]->parentWidget()->objectName(), "stage-2");
}

TEST_F(SalesStagesViewTest, TheTryBoxSendsOnlyAMessageAndShowsWhereItGoes) {
    auto* view = openStages();
    ASSERT_TRUE(view);
    view->tryField()->setText(QStringLiteral("   "));
    QTest::keyClick(view->tryField(), Qt::Key_Return);
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(kTry).isEmpty());
    view->tryField()->setText(QStringLiteral(" What is the price for 50 pieces? "));
    QTest::keyClick(view->tryField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return view->tryResult().has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(kTry)->json()["Message"], "What is the price for 50 pieces?");
    auto* chip = view->findChild<SalesStageChip*>(QStringLiteral("stageTryChip"));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->options().label, "Negotiating");

    view->tryField()->setText(QStringLiteral("Hello"));
    QTest::keyClick(view->tryField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return view->tryResult() && view->tryResult()->moved == false; }));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("stageTryResult"))->text(),
              "No stage fits — the chat stays where it is.");
}

TEST_F(SalesStagesViewTest, AnEmptyListOffersTheSetUpAndAReadOnlyPageChangesNothing) {
    routes.stages = Json::array();
    auto* view = openStages();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->addButton()->isVisibleTo(view));
    auto* setUp = view->findChild<QPushButton*>(QStringLiteral("setUpStages"));
    ASSERT_TRUE(setUp);
    setUp->click();
    ASSERT_TRUE(waitFor([&] { return view->stages().size() == 5; }));
    EXPECT_EQ(backend.lastRequestTo(kSetup)->json()["Lang"], "en");
    EXPECT_TRUE(view->addButton()->isVisibleTo(view));
    finishRequests();

    signInAsMember({{QStringLiteral("messaging.campaigns"), 1}}, QStringLiteral("whatsapp"));
    PageAccess::setReadOnlyProvider([] { return true; });
    auto* readOnly = openStages();
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(readOnly->addButton()->isEnabled());
    EXPECT_FALSE(readOnly->findChild<QAbstractButton*>(QStringLiteral("addReason"))->isEnabled());
    EXPECT_FALSE(readOnly->findChild<QAbstractButton*>(QStringLiteral("stage-1"))->isEnabled());
    EXPECT_FALSE(readOnly->findChild<QToolButton*>(QStringLiteral("stageMenu"))->isEnabled());
    EXPECT_FALSE(readOnly->findChild<QWidget*>(QStringLiteral("dragHandle"))->isEnabled());
    EXPECT_FALSE(readOnly->findChild<CustomSwitch*>(QStringLiteral("stageAiSwitch"))->isEnabled());
    EXPECT_FALSE(readOnly->tryField()->isEnabled());
    QCoro::connect(readOnly->reorder(false, 1, 0), readOnly, [] {});
    QCoro::connect(readOnly->editStage(std::nullopt, false), readOnly, [] {});
    finishRequests();
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(backend.requestsTo(kReorder).isEmpty());
}

} // namespace sales_stages_view_test
} // namespace velmora::test
