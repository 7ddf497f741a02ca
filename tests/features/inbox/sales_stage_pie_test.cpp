#include "features/inbox/inbox_screens.h"
#include "features/inbox/sales_stage_pie_card.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "features/inbox/whatsapp_overview_view.h"
#include "inbox_routes.h"
#include "l10n/isolate.h"
#include "navigation/router.h"
#include "net/signalr/hub_connection.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/chip.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

namespace velmora::test {
namespace sales_stage_pie_test {

using namespace inbox;
using Routes = testbackend::InboxRoutes;
const QString kPie = QString::fromLatin1(Routes::kStagePiePath);
const QString kChats = QString::fromLatin1(Routes::kStageChatsPath);

TEST(StagePieRules, SharesLabelsColoursAndRows) {
    struct Case {
        qint64 count;
        qint64 total;
        int percent;
        const char* label;
    };
    const Case cases[] = {
        {1, 8, 13, "13%"}, {7, 100, 7, ""}, {8, 100, 8, "8%"}, {1, 40, 3, ""}, // 2.5 rounds away from zero
        {0, 0, 0, ""},     {3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(piePercent(c.count, c.total), c.percent) << c.count << "/" << c.total;
        EXPECT_EQ(pieSliceLabel(c.count, c.total), QString::fromLatin1(c.label));
    }
    SalesStagePieSliceEntity lost;
    lost.color = QStringLiteral("#EF5350");
    EXPECT_EQ(pieSliceColor(lost), QColor(0xEF, 0x53, 0x50));
    lost.isLost = true;
    const QColor mixed = pieSliceColor(lost);
    EXPECT_NEAR(mixed.redF(), (0xEF + (0x9E - 0xEF) * 0.6) / 255.0, 0.01);
    EXPECT_NEAR(mixed.greenF(), (0x53 + (0x9E - 0x53) * 0.6) / 255.0, 0.01);

    SalesStagePieEntity pie;
    EXPECT_FALSE(pieShown(pie));
    pie.available = true;
    pie.slices = QList<SalesStagePieSliceEntity>{};
    EXPECT_FALSE(pieShown(pie));
    SalesStagePieSliceEntity none;
    none.count = 0;
    pie.slices = QList<SalesStagePieSliceEntity>{lost, none};
    lost.count = 2;
    pie.slices = QList<SalesStagePieSliceEntity>{lost, none};
    EXPECT_TRUE(pieShown(pie));
    EXPECT_EQ(pieDrawnSlices(pie).size(), 1);
    pie.available = false;
    EXPECT_FALSE(pieShown(pie));

    InboxConversationEntity c;
    c.contactName = QStringLiteral("  sara ");
    c.contactPhone = QStringLiteral("+962791234567");
    c.lastMessageAt = QStringLiteral("2025-05-03T10:00:00");
    StageChatRowText row = stageChatRowText(c);
    EXPECT_EQ(row.title, "sara");
    EXPECT_EQ(row.initial, "S");
    ASSERT_EQ(row.lines.size(), 3);
    EXPECT_TRUE(row.lines[0].contains(QStringLiteral("+962791234567")));
    EXPECT_EQ(row.lines[1], QStringLiteral("Entered stage: —"));
    EXPECT_TRUE(row.lines[2].startsWith(QStringLiteral("Last message: ")));
    c.contactName.reset();
    row = stageChatRowText(c);
    EXPECT_EQ(row.title, "+962791234567");
    ASSERT_EQ(row.lines.size(), 2);
    EXPECT_FALSE(row.lines.join(u' ').contains(QStringLiteral("+962")));
    c.contactPhone = QStringLiteral(" ");
    EXPECT_EQ(stageChatRowText(c).title, "—");
}

class StagePieTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        inbox::registerInboxScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
        routes.addCrowd();
    }
    [[nodiscard]] AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    Routes routes{backend};
};

TEST_F(StagePieTest, TheCardFollowsTheMonthAndItsSliceListsTheChatsByPages) {
    const QDate today = QDate::currentDate();
    auto* view = open<WhatsappOverviewView>(QStringLiteral("/whatsapp/overview"));
    ASSERT_TRUE(view);
    SalesStagePieCard* card = view->pieCard();
    // The first answer shown: the card is out of its load and drawn (before its load starts it is not
    // loading either).
    ASSERT_TRUE(waitFor([&] { return !card->loading() && card->isVisibleTo(view); }));
    ASSERT_EQ(backend.requestsTo(kPie).size(), 1);
    const QUrlQuery asked(backend.lastRequestTo(kPie)->query);
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("year")).toInt(), today.year());
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("month")).toInt(), today.month());
    ASSERT_TRUE(card->isVisibleTo(view));
    const qint64 total = card->pie()->total.value_or(0);
    ASSERT_GT(total, 0);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("salesStagePieTotal"))->text(), QString::number(total));
    expectNoLatinText(view,
                      {QStringLiteral("New lead Hot lead Interested Negotiating Won Too expensive No answer"),
                       QStringLiteral("VIP")}); // the stages as the English page loaded them, the tag chosen

    // A new label alone does not reload; the overview's refresh does, for the same month.
    card->setFields(today.year(), today.month(), QStringLiteral("This one"), view->reloadKey());
    finishRequests();
    EXPECT_EQ(backend.requestsTo(kPie).size(), 1);
    view->findChild<QAbstractButton*>(QStringLiteral("overviewRefresh"))->click();
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kPie).size() == 2 && !card->loading(); }));

    // Every chat of the store in one stage this month (more than 30): a page of 30, then the last 5.
    const std::string now = QDateTime::currentDateTimeUtc()
                                .addSecs(-60)
                                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                .toStdString();
    for (Json& c : routes.conversations)
        c["salesStage"] = Json{{"conversationId", c["id"]}, {"stageId", 2}, {"setAt", now}};
    ASSERT_GE(routes.conversations.size(), 35u);
    SalesStagePieSliceEntity slice;
    slice.stageId = 2;
    slice.name = QStringLiteral("Interested");
    slice.count = qint64(routes.conversations.size());
    card->openSlice(slice);
    ASSERT_TRUE(waitFor([&] { return dialog() && dialog()->findChild<StageChatsSheet*>(); }));
    auto* sheet = dialog()->findChild<StageChatsSheet*>();
    ASSERT_TRUE(waitFor([&] { return sheet->page() == 1 && !sheet->busy(); }));
    EXPECT_EQ(sheet->rows().size(), 30);
    EXPECT_EQ(QUrlQuery(backend.lastRequestTo(kChats)->query).queryItemValue(QStringLiteral("page")), "1");
    // Pages of 30 until a short one ends the list.
    const int pages = int((routes.conversations.size() + 29) / 30);
    for (int page = 2; page <= pages; ++page) {
        auto* more = sheet->findChild<QPushButton*>(QStringLiteral("stageChatsMore"));
        ASSERT_TRUE(more) << page;
        more->click();
        ASSERT_TRUE(waitFor([&] { return sheet->page() == page && !sheet->busy(); }));
    }
    EXPECT_TRUE(sheet->done());
    EXPECT_EQ(sheet->rows().size(), qsizetype(routes.conversations.size()));
    EXPECT_EQ(QUrlQuery(backend.lastRequestTo(kChats)->query).queryItemValue(QStringLiteral("page")),
              QString::number(pages));
    EXPECT_FALSE(sheet->findChild<QPushButton*>(QStringLiteral("stageChatsMore")));
    // A row closes the sheet and opens its conversation as a page.
    auto* row = sheet->findChild<QAbstractButton*>(QStringLiteral("stageChatRow"));
    ASSERT_TRUE(row);
    row->click();
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr && app->findChild<WhatsappConversationView*>(); }));
    Router::root()->back();
    ASSERT_TRUE(waitFor([&] { return !app->findChild<WhatsappConversationView*>(); }));

    // A failed page keeps what was shown and offers the same page again.
    backend.setHandler("GET", Routes::kStageChatsPath, [](const testbackend::RecordedRequest&) {
        return testbackend::Answer::envelope(nullptr, false, QStringLiteral("Busy, try later"));
    });
    card->openSlice(slice);
    ASSERT_TRUE(waitFor([&] { return dialog() && dialog()->findChild<StageChatsSheet*>(); }));
    sheet = dialog()->findChild<StageChatsSheet*>();
    ASSERT_TRUE(waitFor([&] { return sheet->error().has_value(); }));
    EXPECT_EQ(*sheet->error(), "Busy, try later");
    EXPECT_TRUE(sheet->findChild<QPushButton*>(QStringLiteral("stageChatsRetry")));
    EXPECT_EQ(sheet->page(), 0);
}

// At 460 wide each chat row of a stage's sheet shows its phone and its two moments whole, a line each, and
// the next row starts below them.
TEST_F(StagePieTest, ANarrowSheetsRowsShowTheirLinesWhole) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    app->resize(460, 800);
    const std::string now = QDateTime::currentDateTimeUtc()
                                .addSecs(-3600)
                                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                .toStdString();
    for (Json& c : routes.conversations)
        c["salesStage"] = Json{{"conversationId", c["id"]}, {"stageId", 2}, {"setAt", now}};
    auto* view = open<WhatsappOverviewView>(QStringLiteral("/whatsapp/overview"));
    ASSERT_TRUE(view);
    SalesStagePieCard* card = view->pieCard();
    ASSERT_TRUE(waitFor([&] { return !card->loading(); }));
    SalesStagePieSliceEntity slice;
    slice.stageId = 2;
    slice.name = QStringLiteral("مهتم");
    slice.count = qint64(routes.conversations.size());
    card->openSlice(slice);
    StageChatsSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = dialog() ? dialog()->findChild<StageChatsSheet*>() : nullptr;
        return sheet && sheet->page() == 1 && !sheet->busy();
    }));
    // The rows once the open sheet has laid them out.
    QList<QAbstractButton*> rows;
    ASSERT_TRUE(waitFor([&] {
        rows = sheet->findChildren<QAbstractButton*>(QStringLiteral("stageChatRow"));
        for (QAbstractButton* row : rows)
            for (QLabel* line : row->findChildren<QLabel*>(QStringLiteral("stageChatSubtitle")))
                if (!row->isVisible() || line->height() == 0) return false;
        return rows.size() >= 2;
    }));
    // What the sheet's scroll area shows across (the sheet itself when it has none).
    QWidget* shown = sheet;
    for (QWidget* w = sheet->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            shown = area->viewport();
            break;
        }
    const QRect viewport(shown->mapTo(sheet->window(), QPoint(0, 0)), shown->size());
    for (int k = 0; k < rows.size(); ++k) {
        const QList<QLabel*> lines = rows[k]->findChildren<QLabel*>(QStringLiteral("stageChatSubtitle"));
        ASSERT_GE(lines.size(), 2) << k;
        for (QLabel* line : lines) {
            EXPECT_FALSE(line->text().contains(u'\n'));
            EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text())) << k;
            EXPECT_GE(line->height(), line->fontMetrics().height()) << k;
            const QRect inRow(line->mapTo(rows[k], QPoint(0, 0)), line->size());
            EXPECT_TRUE(rows[k]->rect().contains(inRow)) << k;
            const QRect inWindow(line->mapTo(sheet->window(), QPoint(0, 0)), line->size());
            EXPECT_GE(inWindow.left(), viewport.left()) << k;
            EXPECT_LE(inWindow.right(), viewport.right()) << k;
        }
        if (k + 1 < rows.size()) EXPECT_LE(rows[k]->geometry().bottom(), rows[k + 1]->geometry().top()) << k;
    }
}

// The word under the total takes the count's plural form on the Arabic page.
// An Arabic stage name on an English page stands beside its dot in the legend, as the English names do.
TEST_F(StagePieTest, AnArabicNameInTheLegendStandsBesideItsDot) {
    const QString name = QString::fromUtf8("بانتظار تأكيد الدفع من العميل قبل الشحن");
    for (Json& stage : routes.stages)
        if (stage["id"] == 4) stage["name"] = name.toStdString();
    auto* view = open<WhatsappOverviewView>(QStringLiteral("/whatsapp/overview"));
    ASSERT_TRUE(view);
    SalesStagePieCard* card = view->pieCard();
    ASSERT_TRUE(waitFor([&] { return !card->loading() && card->isVisibleTo(view); }));
    settleEvents();
    QLabel* shown = nullptr;
    for (auto* label : card->findChildren<QLabel*>(QStringLiteral("salesStagePieName")))
        if (l10n::withoutIsolates(label->text()) == name) shown = label;
    ASSERT_TRUE(shown);
    const std::optional<int> gap = inkGapAfterRowDot(shown);
    ASSERT_TRUE(gap); // its row has a dot
    EXPECT_LT(*gap, 24);
}

TEST_F(StagePieTest, TheTotalsWordTakesItsArabicPluralForm) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const struct {
        qint64 total;
        const char* unit;
    } cases[] = {{1, "محادثة"}, {2, "محادثتان"}, {4, "محادثات"}, {11, "محادثة"}, {100, "محادثة"}};
    for (const auto& c : cases) {
        const Json slice{
            {"stageId", 1}, {"name", "جديد"}, {"color", "#4CAF50"}, {"isLost", false}, {"count", c.total}};
        backend.setAnswer("GET", kPie,
                          testbackend::Answer::envelope(Json{
                              {"available", true}, {"total", c.total}, {"slices", Json::array({slice})}}));
        auto* view = open<WhatsappOverviewView>(QStringLiteral("/whatsapp/overview"));
        ASSERT_TRUE(view);
        SalesStagePieCard* card = view->pieCard();
        ASSERT_TRUE(waitFor([&] { return !card->loading(); }));
        auto* unit = card->findChild<QLabel*>(QStringLiteral("salesStagePieUnit"));
        ASSERT_TRUE(unit) << c.total;
        EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("salesStagePieTotal"))->text(),
                  QString::number(c.total));
        EXPECT_EQ(unit->text(), QString::fromUtf8(c.unit)) << c.total;
    }
}

TEST_F(StagePieTest, AMonthWithoutStageChangesSaysSoAndAnUnavailablePieHidesTheCard) {
    auto* card = new SalesStagePieCard(2020, 1, QStringLiteral("January 2020"), 0);
    card->resize(700, 600);
    ASSERT_TRUE(waitFor([&] { return !card->loading(); }));
    EXPECT_FALSE(card->isHidden());
    ASSERT_TRUE(card->findChild<QLabel*>(QStringLiteral("salesStagePieNone")));
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("salesStagePieChart")));

    routes.stages = Json::array(); // the server answers "available": false
    card->setFields(2020, 1, QStringLiteral("January 2020"), 1);
    ASSERT_TRUE(waitFor([&] { return !card->loading(); }));
    EXPECT_TRUE(card->isHidden());
    delete card;
}

} // namespace sales_stage_pie_test
} // namespace velmora::test
