#include "broadcast_routes.h"
#include "contact_routes.h"
#include "features/broadcasts/broadcast_rules.h"
#include "features/broadcasts/broadcasts_screens.h"
#include "features/broadcasts/single_send_rules.h"
#include "features/broadcasts/whatsapp_broadcast_compose_view.h"
#include "features/broadcasts/whatsapp_broadcast_detail_view.h"
#include "features/broadcasts/whatsapp_broadcast_view.h"
#include "features/broadcasts/whatsapp_message_history_view.h"
#include "features/broadcasts/whatsapp_send_message_view.h"
#include "inbox_routes.h"
#include "l10n/isolate.h"
#include "location_routes.h"
#include "navigation/list_page.h"
#include "platform/file_dialogs.h"
#include "support/button_ink.h"
#include "support/label_ink.h"
#include "support/leave_questions.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"
#include "workbook.h"

#include <QCheckBox>
#include <QFrame>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <cstdlib>
#include <utility>

namespace velmora::test {
namespace broadcasts_test {

// The demo store's broadcasts, tags and template bodies, written in English by the merchant.
const QSet<QString> kBroadcastDemoData = {
    QStringLiteral("Eid Weekend sale VIP Wholesale Returning Complaint"),
    QStringLiteral("Hi! Our Eid offer is here: use code EID20 for 20% off everything until Friday."),
    QStringLiteral("eid_offer en"), // the chosen template's name and language
};

using namespace broadcasts;
using Routes = testbackend::BroadcastRoutes;

WhatsappTemplateEntity templateOf(qint64 id, const char* name, std::optional<qint64> category,
                                  const char* body) {
    WhatsappTemplateEntity t;
    t.id = id;
    t.templateName = QString::fromUtf8(name);
    t.language = QStringLiteral("en");
    t.categoryId = category;
    t.bodyContent = QString::fromUtf8(body);
    return t;
}

// ---- Decisions without widgets

TEST(BroadcastRules, CardPillsCountTheHandledRecipientsAndShowOnlyCountsAboveZero) {
    BroadcastSummaryEntity b;
    b.status = 2;
    b.statusText = QStringLiteral("Sending");
    b.totalRecipients = 10;
    b.sentCount = 3;
    b.deliveredCount = 2;
    b.readCount = 1;
    b.failedCount = 1;
    b.skippedCount = 1;
    b.pendingCount = 2;
    QStringList texts;
    for (const BroadcastPill& pill : broadcastCardPills(b))
        texts << pill.text;
    EXPECT_EQ(texts, QStringList({"Sending", "8 / 10 sent", "2 delivered", "1 read", "1 failed"}));

    const QList<BroadcastPill> bare = broadcastCardPills(BroadcastSummaryEntity{});
    ASSERT_EQ(bare.size(), 2);
    EXPECT_EQ(bare[0].text, "");
    EXPECT_EQ(bare[1].text, "0 / 0 sent");

    // The detail always shows total to replied; failed, skipped and pending only above 0.
    b.failedCount = 0;
    texts.clear();
    for (const BroadcastPill& pill : broadcastSummaryPills(b))
        texts << pill.text;
    EXPECT_EQ(texts, QStringList({"Sending", "10 total", "3 sent", "2 delivered", "1 read", "0 replied",
                                  "1 skipped", "2 pending"}));

    const std::pair<std::optional<qint64>, BroadcastActions> actions[] = {
        {1, {.pause = true, .cancel = true}},
        {2, {.pause = true, .cancel = true}},
        {5, {.resume = true, .cancel = true}},
        {0, {}},
        {3, {}},
        {6, {}},
        {std::nullopt, {}}};
    for (const auto& [status, expected] : actions)
        EXPECT_EQ(broadcastActions(status), expected) << status.value_or(-1);
}

TEST(BroadcastRules, ACancelledBroadcastsCardCountsOnlyTheRecipientsItTried) {
    // The store skips a cancelled broadcast's unreached recipients; on any other broadcast a skipped
    // recipient (opted out, blocked) is one the send has handled.
    struct Case {
        qint64 status, sent, failed, skipped;
        const char* progress;
    };
    const Case cases[] = {
        {6, 0, 0, 204, "0 / 204 sent"},
        {6, 3, 1, 200, "4 / 204 sent"},
        {3, 200, 1, 3, "204 / 204 sent"},
        {2, 3, 1, 2, "6 / 204 sent"},
    };
    for (const Case& c : cases) {
        BroadcastSummaryEntity b;
        b.status = c.status;
        b.totalRecipients = 204;
        b.sentCount = c.sent;
        b.failedCount = c.failed;
        b.skippedCount = c.skipped;
        EXPECT_EQ(broadcastCardPills(b).value(1).text, QString::fromLatin1(c.progress))
            << c.status << " " << c.skipped;
        // The detail keeps telling the skipped ones apart.
        QStringList detail;
        for (const BroadcastPill& pill : broadcastSummaryPills(b))
            detail << pill.text;
        EXPECT_TRUE(detail.contains(QString::number(c.skipped) + QStringLiteral(" skipped")))
            << detail.join(u'|').toStdString();
    }
}

TEST(BroadcastRules, DatesWithoutAZoneAreUtcAndTheStartLineSaysWhetherSendingBegan) {
    const QDateTime utc(QDate(2025, 3, 7), QTime(14, 5), Qt::UTC);
    const QString expected = QStringLiteral("%1 Mar 2025, %2")
                                 .arg(utc.toLocalTime().date().day())
                                 .arg(utc.toLocalTime().time().toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(formatBroadcastDate(QStringLiteral("2025-03-07T14:05:00")), expected);
    EXPECT_EQ(formatBroadcastDate(QStringLiteral("2025-03-07T14:05:00Z")), expected);
    EXPECT_EQ(formatBroadcastDate(QStringLiteral("2025-03-07T17:05:00+03:00")), expected);
    EXPECT_EQ(formatBroadcastDate(QStringLiteral("2025-03-07T17:05:00+0300")), expected);
    EXPECT_EQ(formatBroadcastDate(QStringLiteral("soon")), "");
    EXPECT_EQ(formatBroadcastDate(std::nullopt), "");

    BroadcastSummaryEntity b;
    b.createdAt = QStringLiteral("2025-03-07T14:05:00");
    EXPECT_EQ(broadcastStartLine(b), "Created: " + expected + "  ·  not started yet");
    b.startedAt = QStringLiteral("2025-03-07T14:05:00");
    EXPECT_EQ(broadcastStartLine(b), "Started: " + expected);

    BroadcastRecipientEntity r;
    r.phoneNumber = QStringLiteral("96891234567");
    EXPECT_EQ(l10n::withoutIsolates(recipientTitle(r)), "96891234567");
    r.name = QStringLiteral("Sara");
    EXPECT_EQ(l10n::withoutIsolates(recipientTitle(r)), "Sara  ·  96891234567");
    r.sentAt = r.deliveredAt = r.repliedAt = QStringLiteral("x");
    EXPECT_EQ(recipientMilestones(r), "replied · delivered");
    EXPECT_EQ(resumeQuestion(std::nullopt).left(6), "The 0 ");
}

// A recipient's line reads name, then phone, from the line's start, whichever language the name and the
// page are in; a phone's plus stays at its front.
TEST(BroadcastRules, ARecipientsLineReadsNameThenPhoneInEitherLanguage) {
    // The left edge of the glyph of the letter at `at` of `text`, laid out on one line in `direction`.
    const auto xOf = [](const QString& text, qsizetype at, Qt::LayoutDirection direction) {
        QTextLayout layout(text, QApplication::font());
        QTextOption option;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        layout.endLayout();
        const QList<QGlyphRun> glyphs = line.glyphRuns(int(at), 1);
        EXPECT_FALSE(glyphs.isEmpty() || glyphs.first().positions().isEmpty()) << at;
        return glyphs.isEmpty() || glyphs.first().positions().isEmpty()
                   ? -1.0
                   : glyphs.first().positions().first().x();
    };
    const struct {
        const char* name;
        const char* phone;
    } cases[] = {{"هدى التجربة", "96899887766"}, {"Noura Al Harthy", "96892007919"}, {"هدى", "+96899887766"}};
    for (const auto& c : cases)
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            BroadcastRecipientEntity r;
            r.name = QString::fromUtf8(c.name);
            r.phoneNumber = QString::fromUtf8(c.phone);
            const QString line = recipientTitle(r);
            SCOPED_TRACE(l10n::withoutIsolates(line).toStdString() +
                         (direction == Qt::RightToLeft ? " from the right" : " from the left"));
            const qsizetype phoneAt = line.indexOf(*r.phoneNumber);
            const qreal name = xOf(line, line.indexOf(*r.name), direction);
            const qreal dot = xOf(line, line.indexOf(u'·'), direction);
            const qreal first = xOf(line, phoneAt, direction);
            const qreal last = xOf(line, phoneAt + r.phoneNumber->size() - 1, direction);
            if (direction == Qt::LeftToRight) {
                EXPECT_LT(name, dot);
                EXPECT_LT(dot, first);
            } else {
                EXPECT_GT(name, dot);
                EXPECT_GT(dot, last);
            }
            EXPECT_LT(first, last); // the number itself reads from the left, its plus first
        }
}

TEST(BroadcastRules, TheRequestTrimsTheNameAndSendsOnlyRowsWithAPhone) {
    BroadcastEntries e;
    EXPECT_EQ(checkBroadcast(e).error(), "Pick a template.");
    chooseTemplate(e, templateOf(5, "promo", std::nullopt, "Hi {{1}}, use {{ 3 }}"));
    EXPECT_EQ(e.parameters.size(), 3); // {{2}} is never used but still has a slot
    e.name = QStringLiteral("   ");
    e.rows = {{
                  QStringLiteral(" Sara "),
                  QStringLiteral(" 968 9123 "),
              },
              {QStringLiteral("Blank"), QStringLiteral("  ")},
              {QString(), QStringLiteral("+966501")}};
    const api::BroadcastFields fields = broadcastFields(e);
    EXPECT_EQ(fields.name, std::nullopt);
    EXPECT_EQ(fields.category, 3);
    EXPECT_EQ(fields.templateName, "promo");
    EXPECT_EQ(fields.parameters, QStringList({"", "", ""}));
    ASSERT_TRUE(fields.importedRecipients);
    EXPECT_EQ(fields.importedRecipients->dump(),
              R"([{"Name":"Sara","Phone":"968 9123"},{"Name":"","Phone":"+966501"}])");

    // Only blank rows are no recipients.
    e.rows = {{QStringLiteral("A"), QStringLiteral(" ")}, {}};
    EXPECT_EQ(importedRecipients(e.rows), std::nullopt);
    EXPECT_EQ(checkBroadcast(e).error(), "Choose recipients: a tag, all contacts, or paste/import numbers.");
    e.tagIds = {-1};
    EXPECT_TRUE(checkBroadcast(e));
}

TEST(BroadcastRules, ThePreviewFillsSlotsLiterallyAndNamesTheNameSlot) {
    BroadcastEntries e;
    chooseTemplate(e, templateOf(5, "promo", 3, "Hi {{1}}, code {{ 2 }}, {{3}} and {{0}}"));
    e.parameters = {QStringLiteral("  Sara "), QStringLiteral("$1\\1"), QString()};
    EXPECT_EQ(renderedBody(e), "Hi Sara, code $1\\1, {{3}} and {{0}}");
    e.nameParamIndex = 1;
    EXPECT_EQ(renderedBody(e), "Hi ‹customer name›, code $1\\1, {{3}} and {{0}}");

    // The utility switch drops a template that leaves the drop-down, with its slots, name slot and image.
    e.headerImageUrl = QStringLiteral("https://x.test/a.jpg");
    setShowUtility(e, true);
    EXPECT_FALSE(e.chosen);
    EXPECT_TRUE(e.parameters.isEmpty());
    EXPECT_EQ(e.nameParamIndex, std::nullopt);
    EXPECT_EQ(e.headerImageUrl, std::nullopt);
}

TEST(BroadcastRules, ADraftRefillsFromKeysInAnyCase) {
    const QList<WhatsappTemplateEntity> templates{templateOf(1, "promo", 3, "Hi {{1}}"),
                                                  templateOf(2, "ready", 2, "Order {{1}} at {{2}}")};
    BroadcastEntries e;
    prefillFromSource(e, QStringLiteral(R"({"NAME":"Eid","templateName":"ready","LanguageCode":"en",
        "parameters":["A",null,"surplus"],"NameParamIndex":5,"tagIds":[3,"x",4.0],"allcontacts":true,
        "HeaderImageUrl":"","importedRecipients":[{"NAME":"Sara","phone":"968"},7,{"Phone":null}]})"),
                      templates);
    EXPECT_EQ(e.name, "Eid");
    ASSERT_TRUE(e.chosen);
    EXPECT_EQ(e.chosen->id, 2);
    EXPECT_TRUE(e.showUtility);
    EXPECT_EQ(e.parameters, QStringList({"A", ""}));
    EXPECT_EQ(e.nameParamIndex, 5); // kept although the template has two slots
    EXPECT_EQ(e.tagIds, QList<qint64>({3, 4}));
    EXPECT_TRUE(e.allContacts);
    EXPECT_EQ(e.headerImageUrl, std::nullopt);
    EXPECT_EQ(e.rows, QList<RecipientRow>({{"Sara", "968"}, {"", ""}}));

    // A template that is gone leaves no choice; the rest still fills. Text that is no object changes nothing.
    BroadcastEntries other;
    prefillFromSource(other, QStringLiteral(R"({"templatename":"old","tagids":[9]})"), templates);
    EXPECT_FALSE(other.chosen);
    EXPECT_EQ(other.tagIds, QList<qint64>({9}));
    for (const char* text : {"not json", "[1,2]", ""}) {
        BroadcastEntries untouched;
        untouched.name = QStringLiteral("kept");
        prefillFromSource(untouched, QString::fromUtf8(text), templates);
        EXPECT_EQ(untouched.name, "kept") << text;
    }
}

TEST(BroadcastRules, AnImportSkipsNumbersWhoseDigitsAreAlreadyThere) {
    QList<RecipientRow> rows{{QStringLiteral("Typed"), QStringLiteral("+968 9123-4567")}, {}};
    const QList<Json> sheet{
        Json{{"name", "Sara"}, {"phone", "96891234567"}}, Json{{"name", "Yousef"}, {"phone", "96893334444"}},
        Json{{"name", nullptr}, {"phone", "968 9333 4444"}}, Json{{"name", "None"}, {"phone", "n/a"}},
        Json{{"name", nullptr}, {"phone", "966555000111"}}};
    const ImportCount count = mergeImportedRows(rows, sheet);
    EXPECT_EQ(count.imported, 2);
    EXPECT_EQ(count.skipped, 3);
    EXPECT_EQ(rows, QList<RecipientRow>(
                        {{"Typed", "+968 9123-4567"}, {}, {"Yousef", "96893334444"}, {"", "966555000111"}}));
    EXPECT_EQ(importToast(count), "2 imported · 3 duplicates skipped");
    // The same sheet again adds nothing.
    EXPECT_EQ(importToast(mergeImportedRows(rows, sheet)), "0 imported · 5 duplicates skipped");
    EXPECT_EQ(importToast({.imported = 12, .skipped = 0}), "12 numbers imported");
}

TEST(BroadcastRules, ThePriceDialogHasThreeCostForms) {
    BroadcastPreviewEntity p;
    p.resolvedCount = 12;
    p.duplicateCount = 2;
    p.invalidCount = 1;
    p.currencyCode = QStringLiteral("OMR");
    p.walletPaysMetaPrice = true;
    p.metaTotal = 0.1;
    p.metaPerMessage = 0.0083;
    p.walletTotal = 12.4;
    p.walletPerMessage = 0.0040;
    p.totalCost = 12.5;
    p.totalPerMessage = 0.0123;
    PricingContent c = pricingContent(p);
    EXPECT_EQ(c.headline, "Will send to 12 recipients");
    EXPECT_EQ(c.excluded, "Excluded: 2 duplicates · 1 invalid");
    ASSERT_EQ(c.cost.size(), 3);
    EXPECT_EQ(c.cost[0].amount, "0.100 OMR");
    EXPECT_EQ(c.cost[2].label, "Deducted from your wallet");
    EXPECT_EQ(c.cost[2].amount, "12.500 OMR");
    EXPECT_EQ(c.cost[2].sub, "0.0123 OMR each");
    EXPECT_TRUE(c.cost[2].bold);
    EXPECT_FALSE(c.metaNote);
    EXPECT_FALSE(c.balance);
    EXPECT_EQ(sendButtonText(p), "Send now to 12");
    EXPECT_TRUE(canSendPreview(p)); // canAfford absent

    // Meta bills the merchant's account (also when the flag is absent): two lines and the Meta note.
    p.walletPaysMetaPrice.reset();
    p.canAfford = false;
    p.availableBalance = 3;
    p.shortfall = 9.5;
    BroadcastPreviewCountryEntity om, sa;
    om.countryCode = QStringLiteral("OM");
    om.recipientCount = 10;
    om.metaPerMessage = 0.0045;
    om.totalPerMessage = 0.004;
    sa.recipientCount = 2;
    p.byCountry = QList<BroadcastPreviewCountryEntity>{om, sa};
    c = pricingContent(p);
    ASSERT_EQ(c.cost.size(), 2);
    EXPECT_EQ(c.cost[0].sub, "0.0083 OMR each · billed by Meta directly, not from your wallet");
    EXPECT_EQ(c.cost[1].label, "Deducted from your wallet (platform fee)");
    ASSERT_EQ(c.byCountry.size(), 2);
    EXPECT_EQ(c.byCountry[0].label, "OM × 10");
    EXPECT_EQ(c.byCountry[0].amount, "0.0040 OMR each from wallet");
    EXPECT_EQ(c.byCountry[0].sub, "Meta: 0.0045 OMR each");
    EXPECT_EQ(c.byCountry[1].label, "? × 2");
    ASSERT_TRUE(c.balance && c.topUp);
    EXPECT_EQ(c.balance->amount, "3.000 OMR");
    EXPECT_EQ(c.topUp->amount, "9.500 OMR");
    EXPECT_TRUE(c.metaNote);
    EXPECT_FALSE(canSendPreview(p));

    // No price: one red line, no breakdown and no top-up, the balance still shown.
    p.estimateUnavailable = true;
    p.estimateError = QStringLiteral("No rate for SA");
    p.currencyCode.reset();
    c = pricingContent(p);
    ASSERT_EQ(c.cost.size(), 1);
    EXPECT_EQ(c.cost[0].amount, "Unavailable");
    EXPECT_EQ(c.estimateError, "No rate for SA");
    EXPECT_TRUE(c.byCountry.isEmpty());
    EXPECT_FALSE(c.topUp);
    EXPECT_EQ(c.balance->amount, "3.000 ");
    p.canAfford.reset();
    EXPECT_FALSE(canSendPreview(p));
    p.estimateUnavailable.reset();
    p.resolvedCount = 0;
    EXPECT_FALSE(canSendPreview(p));
    EXPECT_EQ(sendButtonText(p), "Send now to 0");
}

TEST(SingleSendRules, ANewNumberGoesWithItsDiallingCodeAndAKnownOneAsTheCustomer) {
    CountryEntity oman;
    oman.countryCode = QStringLiteral("OM");
    oman.countryPhoneCode = QStringLiteral("+968");
    oman.countryNameEn = QStringLiteral("Oman");
    EXPECT_EQ(countrySearchText(oman), "+968 OM Oman");
    SingleSendEntries e;
    e.chosen = templateOf(11, "promo", 3, "Hello {{1}}, your order {{2}} is ready");
    e.country = oman;
    e.typed = QStringLiteral("9123 4567");
    e.parameters = {QStringLiteral("Sara"), QString()};
    EXPECT_EQ(singlePreview(e), "Hello Sara, your order {{2}} is ready");
    EXPECT_EQ(checkSingleSend(e, true).problem(),
              (FieldProblem{"sendParameter2", "Please fill in all template parameters"}));
    e.parameters[1] = QStringLiteral(" ");
    EXPECT_EQ(checkSingleSend(e, false).error(), "Cost calculation is still in progress");
    ASSERT_TRUE(checkSingleSend(e, true));
    EXPECT_EQ(checkSingleSend(e, true)->toJson(), singleSendRequest(e).toJson());
    EXPECT_EQ(
        singleSendRequest(e).toJson().dump(),
        R"({"templateId":11,"customerId":null,"templateParameters":["Sara"," "],"phoneNumberRowId":null,)"
        R"("recipientPhone":"96891234567","recipientCountryCode":"OM"})");
    EXPECT_EQ(recipientLabel(e), l10n::isolate("+96891234567", Qt::LeftToRight));

    WhatsappCustomerEntity stored, local;
    stored.userId = 7;
    stored.name = QStringLiteral("Sara");
    stored.phoneNumber = QStringLiteral("+968 9123 4567");
    local.userId = 8;
    local.phoneNumber = QStringLiteral("91234567");
    EXPECT_EQ(matchCustomer({local, stored}, QStringLiteral("968"), QStringLiteral("91234567"))->userId, 8);
    e.matched = stored;
    e.numberId = 2;
    EXPECT_EQ(singleSendRequest(e).toJson().dump(),
              R"({"templateId":11,"customerId":7,"templateParameters":["Sara"," "],"phoneNumberRowId":2,)"
              R"("recipientPhone":null,"recipientCountryCode":null})");
    EXPECT_EQ(l10n::withoutIsolates(recipientLabel(e)), "Sara (+96891234567)");
    EXPECT_EQ(matchCustomer({stored}, QStringLiteral("968"), QString()), std::nullopt);

    WhatsappMessageCostEntity cost;
    cost.costInMerchantCurrency = 0.05;
    cost.merchantCurrencyCode = QStringLiteral("OMR");
    EXPECT_EQ(messageCostText(cost), "0.0500 OMR");
    EXPECT_EQ(historyCost(0.0075), "0.0075");
    EXPECT_EQ(historyCost(2), "2.0000");
    EXPECT_EQ(historyCost(std::nullopt), "—");
    EXPECT_EQ(historyStatusLabel(0), "—");
    EXPECT_EQ(historySentDate(QStringLiteral("later")), "later");
}

// ---- The screens against the demo store's answers

class BroadcastScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerBroadcastScreens();
        platform::FileDialogs::setCurrent(&dialogs);
        signIn();
        app->resize(1280, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
        routes.contactsOf = [this](const testbackend::RecordedRequest& r) -> const Json& {
            return contacts.contactsOf(r);
        };
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        ScreenTest::TearDown();
    }
    static AlertDialog* dialog(QWidget* root) { return root->findChild<AlertDialog*>(); }
    QPushButton* dialogButton(const char* name) const {
        AlertDialog* d = dialog(app.get());
        return d ? d->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }
    static QString path(const char* p) { return QString::fromLatin1(p); }

    WhatsappBroadcastView* openList() {
        auto* view = open<WhatsappBroadcastView>(QStringLiteral("/whatsapp/broadcast"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(waitFor([&] { return view && !view->cards().isEmpty(); }));
        return view;
    }
    WhatsappBroadcastComposeView* composer() const { return shownScreen<WhatsappBroadcastComposeView>(); }

    platform::FakeFileDialogs dialogs;
    testbackend::InboxRoutes inbox{backend};
    testbackend::ContactRoutes contacts{backend, inbox};
    testbackend::LocationRoutes locations{backend};
    Routes routes{backend, &inbox.templates};
};

TEST_F(BroadcastScreensTest, TheListShowsEveryBroadcastAndADraftOpensInTheComposer) {
    routes.broadcasts = Json::array({Json{{"id", 3},
                                          {"name", "Eid"},
                                          {"status", 2},
                                          {"statusText", "Sending"},
                                          {"totalRecipients", 10},
                                          {"sentCount", 3},
                                          {"deliveredCount", 2},
                                          {"readCount", 1},
                                          {"failedCount", 1},
                                          {"skippedCount", 1}},
                                     Json{{"id", 7}, {"status", 0}, {"statusText", "Draft"}}});
    WhatsappBroadcastView* view = openList();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->cards().size(), 2);
    QStringList pills;
    for (QLabel* pill : view->cards()[0]->pills()->findChildren<QLabel*>())
        pills << pill->text();
    EXPECT_EQ(pills, QStringList({"Sending", "8 / 10 sent", "2 delivered", "1 read", "1 failed"}));
    EXPECT_EQ(view->cards()[1]->titleLabel()->text(), "—");
    expectNoStaleTexts(view, {QStringLiteral("Draft"), QStringLiteral("Sending")}); // the server's words
    expectNoLatinText(view, kBroadcastDemoData);

    const qsizetype loads = backend.requestsTo(path(Routes::kListPath)).size();
    view->cards()[1]->click();
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kDetailPath))->query, "id=7&page=1&pageSize=50");
    router().back();
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(path(Routes::kListPath)).size() == loads + 1; }));

    // An empty answer after cards replaces them with the empty text.
    routes.broadcasts = Json::array();
    QCoro::waitFor(view->load());
    EXPECT_TRUE(view->cards().isEmpty());
    EXPECT_TRUE(view->emptyText()->isVisibleTo(view));
}

// A card's title stands at the card's start, over its start line, whatever the language of the name: a Latin
// name on an Arabic page, an Arabic one on an English page, and an unnamed broadcast's dash alike.
TEST_F(BroadcastScreensTest, ACardsTitleStandsAtThePagesStartInEitherLanguage) {
    routes.broadcasts = Json::array({Json{{"id", 3}, {"name", "Recheck hold"}, {"status", 0}},
                                     Json{{"id", 4}, {"name", "عرض رأس السنة"}, {"status", 0}},
                                     Json{{"id", 7}, {"status", 0}}});
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        const bool arabic = language == std::string("ar");
        S::load(language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        WhatsappBroadcastView* view = openList();
        ASSERT_TRUE(view);
        ASSERT_EQ(view->cards().size(), 3);
        for (BroadcastCard* card : view->cards()) {
            SCOPED_TRACE(card->titleLabel()->text().toStdString());
            const auto edge = [&](QLabel* label) {
                return arabic ? inkRightEdge(label, card) : inkLeftEdge(label, card);
            };
            EXPECT_NEAR(edge(card->titleLabel()), edge(card->startLabel()), 3);
        }
    }
}

TEST_F(BroadcastScreensTest, ANewBroadcastIsPricedWithTheTwelveKeysAndSentFromTheDialog) {
    WhatsappBroadcastView* list = openList();
    ASSERT_TRUE(list);
    list->openNew();
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    WhatsappBroadcastComposeView* view = composer();
    EXPECT_FALSE(view->deleteButton());
    EXPECT_EQ(view->saveButton()->text(), "Save as draft");

    view->pricingButton()->click();
    EXPECT_EQ(toastText(), "Pick a template.");
    int eid = -1;
    for (int i = 0; i < view->templateBox()->items().size(); ++i)
        if (view->templateBox()->items()[i].text == "eid_offer  (en)") eid = i;
    ASSERT_GE(eid, 0);
    view->chooseVisibleTemplate(eid);
    ASSERT_EQ(view->slotFields().size(), 2);
    view->pricingButton()->click();
    EXPECT_EQ(toastText(), "Choose recipients: a tag, all contacts, or paste/import numbers.");
    EXPECT_TRUE(backend.requestsTo(path(Routes::kPreviewPath)).isEmpty());

    QTest::keyClicks(view->slotFields()[1], QStringLiteral("EID20 "));
    view->setNameSlot(1);
    view->nameField()->setText(QStringLiteral("  "));
    view->addRow();
    view->addRow();
    view->setRow(0, {QStringLiteral("Sara"), QStringLiteral(" 96891234567 ")});
    ASSERT_FALSE(view->tagChips().isEmpty());
    view->tagChips().first()->click();
    view->pricingButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialogButton("yesButton"); }));
    const Json body = backend.lastRequestTo(path(Routes::kPreviewPath))->json();
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({"Name", "TemplateName", "LanguageCode", "TemplateOwner", "Category",
                                 "Parameters", "HeaderImageUrl", "NameParamIndex", "TagIds", "AllContacts",
                                 "ImportedRecipients", "SaveAsDraft"}));
    EXPECT_EQ(body["Name"], nullptr);
    EXPECT_EQ(body["TemplateOwner"], 2);
    EXPECT_EQ(body["Parameters"], Json::array({"", "EID20 "}));
    EXPECT_EQ(body["NameParamIndex"], 1);
    EXPECT_EQ(body["ImportedRecipients"], Json::array({Json{{"Name", "Sara"}, {"Phone", "96891234567"}}}));
    EXPECT_EQ(body["SaveAsDraft"], false);
    EXPECT_EQ(dialogButton("yesButton")->text(), "Send now to 49"); // Sara and the tag's 48 contacts
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return !composer(); }));
    EXPECT_EQ(toastText(), "Broadcast queued — sending has started.");
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kCreatePath))->json()["SaveAsDraft"], false);
}

// An Arabic template's preview, its values filled in, keeps every line inside the bubble: each one starts
// at the bubble's right edge and none runs past its left one, on an English page as on an Arabic one.
TEST_F(BroadcastScreensTest, AnArabicPreviewKeepsEveryLineInsideItsBubble) {
    inbox.addMarketingTemplates(); // cart_reminder_ar among them
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        const bool arabic = QString::fromLatin1(language) == u"ar";
        S::load(language);
        SessionFacts::setCurrentLocale(QString::fromLatin1(language));
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        WhatsappBroadcastView* list = openList();
        ASSERT_TRUE(list);
        list->openNew();
        ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
        WhatsappBroadcastComposeView* view = composer();
        int cart = -1;
        for (int i = 0; i < view->templateBox()->items().size(); ++i)
            if (view->templateBox()->items()[i].text.startsWith(u"cart_reminder_ar")) cart = i;
        ASSERT_GE(cart, 0);
        view->chooseVisibleTemplate(cart);
        ASSERT_EQ(view->slotFields().size(), 3);
        view->setNameSlot(1);
        test::settleEvents();
        // Typed as an Arabic keyboard sends it: the key's text, no Latin key.
        for (const auto& [slot, value] :
             {std::pair{2, QStringLiteral("عطر العود")}, std::pair{3, QStringLiteral("عطور مسقط الفاخرة")}}) {
            auto* field = view->findChild<QLineEdit*>(QStringLiteral("broadcastSlot%1").arg(slot));
            ASSERT_TRUE(field) << slot;
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, value, Qt::NoModifier);
        }
        QLabel* body = nullptr;
        ASSERT_TRUE(waitFor([&] {
            body = view->preview() ? view->preview()->findChild<QLabel*>(QStringLiteral("previewBody"))
                                   : nullptr;
            return body && body->text().contains(u"عطور مسقط الفاخرة") && body->isVisible();
        }));
        QWidget* bubble = view->preview()->findChild<QWidget*>(QStringLiteral("previewBubble"));
        ASSERT_TRUE(bubble);
        test::settleEvents();

        // The label stands inside the bubble...
        const QRect place(body->mapTo(bubble, QPoint(0, 0)), body->size());
        EXPECT_TRUE(bubble->rect().contains(place));
        // ...and each of its lines starts at its right edge: a line drawn wider than its room stands in from
        // there by a space and loses its last letters at the left edge.
        const QImage shown = body->grab().toImage();
        const qreal scale = qreal(shown.width()) / body->width();
        const QRgb ground = shown.pixel(shown.width() - 1, shown.height() - 1);
        const int lineHeight = QFontMetrics(body->font()).lineSpacing();
        const int textHeight = body->heightForWidth(body->width());
        const int lines = (textHeight + lineHeight / 2) / lineHeight;
        ASSERT_GE(lines, 2) << body->text().toStdString();
        const int top = (body->height() - textHeight) / 2;
        for (int line = 0; line < lines; ++line) {
            SCOPED_TRACE(line);
            int right = -1;
            const int from = int((top + line * lineHeight) * scale);
            const int to = std::min(shown.height(), int((top + (line + 1) * lineHeight) * scale));
            for (int y = std::max(0, from); y < to; ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shown.pixel(x, y) != ground) right = std::max(right, x);
            EXPECT_GE(right, shown.width() - 1 - int(2 * scale)) << "starts in from the right edge";
        }
        list->close();
    }
    S::load("en");
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The composer's pricing button and the price dialog's send keep their icon beside their label in the
// middle of the button, in Arabic as in English, on a wide window and a narrow one.
TEST_F(BroadcastScreensTest, ThePricingAndSendButtonsKeepTheirIconBesideTheirLabel) {
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 1400}, {"ar", 460}, {"en", 1400}};
    for (const auto& c : cases) {
        const bool arabic = QString::fromLatin1(c.language) == u"ar";
        S::load(c.language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 800);
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        WhatsappBroadcastView* list = openList();
        ASSERT_TRUE(list) << when;
        list->openNew();
        ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); })) << when;
        WhatsappBroadcastComposeView* view = composer();
        int eid = -1;
        for (int i = 0; i < view->templateBox()->items().size(); ++i)
            if (view->templateBox()->items()[i].text.startsWith(QLatin1String("eid_offer"))) eid = i;
        ASSERT_GE(eid, 0) << when;
        view->chooseVisibleTemplate(eid);
        ASSERT_FALSE(view->tagChips().isEmpty()) << when;
        view->tagChips().first()->click();
        ASSERT_TRUE(waitFor([&] { return view->pricingButton()->isVisible(); })) << when;
        expectIconBesideLabel(view->pricingButton(), when + " pricing");

        view->pricingButton()->click();
        ASSERT_TRUE(waitFor([&] {
            return dialogButton("yesButton") && dialogButton("yesButton")->isVisible();
        })) << when;
        expectIconBesideLabel(dialogButton("yesButton"), when + " send");
        dialogButton("noButton")->click();
        ASSERT_TRUE(waitFor([&] { return !dialogButton("noButton"); })) << when;
        router().back();
        ASSERT_TRUE(waitFor([&] { return !composer(); })) << when;
    }
}

TEST_F(BroadcastScreensTest, AnEditedDraftIsUpdatedThenSentAndAFailedUpdateSendsNothing) {
    WhatsappBroadcastView* list = openList();
    ASSERT_TRUE(list);
    Json* draft = routes.find(7);
    ASSERT_TRUE(draft);
    list->open(BroadcastSummaryEntity::fromJson(*draft));
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    WhatsappBroadcastComposeView* view = composer();
    ASSERT_TRUE(view->deleteButton());
    EXPECT_EQ(view->nameField()->text(), "Eid offer (draft)");
    ASSERT_TRUE(view->entries().chosen);
    EXPECT_EQ(view->entries().parameters, QStringList({"", "EID20"}));
    EXPECT_EQ(view->entries().rows.size(), 2);
    EXPECT_TRUE(view->rowsOpen());
    expectNoStaleTexts(view);
    expectNoLatinText(view, kBroadcastDemoData);

    backend.once("POST", path(Routes::kUpdatePath), testbackend::Answer::envelope(nullptr, false, "Locked"));
    QCoro::waitFor(view->send());
    EXPECT_TRUE(backend.requestsTo(path(Routes::kSendPath)).isEmpty());
    EXPECT_EQ(composer(), view);
    EXPECT_FALSE(view->busy());

    backend.clearRequests();
    const qsizetype loads = backend.requestsTo(path(Routes::kListPath)).size();
    QCoro::waitFor(view->send());
    QStringList calls;
    for (const testbackend::RecordedRequest& r : backend.requests())
        if (r.path.contains(u"Broadcast/")) calls << r.target().section(u'/', -1);
    EXPECT_EQ(calls.mid(0, 2), QStringList({"UpdateBroadcast?id=7", "SendBroadcast?id=7"}));
    EXPECT_EQ(toastText(), "Broadcast queued — sending has started.");
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(path(Routes::kListPath)).size() > loads; }));
}

TEST_F(BroadcastScreensTest, ANewDraftIsKeptAndAnOpenedOneDeletedOnlyAfterYes) {
    WhatsappBroadcastView* list = openList();
    ASSERT_TRUE(list);
    list->openNew();
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    WhatsappBroadcastComposeView* view = composer();
    view->setUtility(true);
    ASSERT_EQ(view->templateBox()->items().size(), 1); // the utility template alone
    view->chooseVisibleTemplate(0);
    ASSERT_TRUE(view->headerButton());
    EXPECT_EQ(view->headerButton()->text(), "Set image");
    view->setAllContacts(true);
    QCoro::waitFor(view->saveDraft());
    const Json body = backend.lastRequestTo(path(Routes::kCreatePath))->json();
    EXPECT_EQ(body["SaveAsDraft"], true);
    EXPECT_EQ(body["Category"], 2);
    EXPECT_EQ(body["AllContacts"], true);
    EXPECT_EQ(body["ImportedRecipients"], nullptr);
    EXPECT_EQ(toastText(), "Draft saved.");
    ASSERT_TRUE(waitFor([&] { return !composer(); }));

    list->open(BroadcastSummaryEntity::fromJson(*routes.find(7)));
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    view = composer();
    view->deleteButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialogButton("noButton"); }));
    dialogButton("noButton")->click();
    finishRequests(); // every request on its way, a late one included, has ended
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(backend.requestsTo(path(Routes::kDeletePath)).isEmpty());
    view->deleteButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialogButton("yesButton"); }));
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return !composer(); }));
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kDeletePath))->query, "id=7");
    EXPECT_EQ(toastText(), "Draft deleted.");
    EXPECT_FALSE(routes.find(7));
}

// A draft whose load fails never opens as an empty form that a save would write over it: the failure
// shows and the list is back; opened again, the draft comes with what it holds.
TEST_F(BroadcastScreensTest, ADraftWhoseLoadFailsShowsTheFailureNotAnEmptyForm) {
    WhatsappBroadcastView* list = openList();
    ASSERT_TRUE(list);
    const qsizetype loads = backend.requestsTo(path(Routes::kDetailPath)).size();
    backend.once(
        QStringLiteral("GET"), path(Routes::kDetailPath),
        testbackend::Answer::envelope(nullptr, false, QStringLiteral("The broadcast could not be read.")));
    list->open(BroadcastSummaryEntity::fromJson(*routes.find(7)));
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(path(Routes::kDetailPath)).size() == loads + 1; }));
    ASSERT_TRUE(waitFor([&] { return toastText() == "The broadcast could not be read."; }));
    ASSERT_TRUE(waitFor([&] { return shownScreen<WhatsappBroadcastView>() == list; }));
    EXPECT_FALSE(app->findChild<WhatsappBroadcastComposeView*>());

    list->open(BroadcastSummaryEntity::fromJson(*routes.find(7)));
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    EXPECT_EQ(composer()->nameField()->text(), "Eid offer (draft)");
    EXPECT_EQ(composer()->entries().rows.size(), 2);
    EXPECT_TRUE(composer()->deleteButton());
}

// The composer is left at any time, asking nothing, whatever was typed.
TEST_F(BroadcastScreensTest, TheComposerIsLeftWithoutAQuestionWhateverWasTyped) {
    WhatsappBroadcastView* list = openList();
    ASSERT_TRUE(list);
    list->openNew();
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    composer()->nameField()->setText(QStringLiteral("Typed by hand"));
    composer()->chooseVisibleTemplate(0);
    chooseMenuEntry(app.get(), QStringLiteral("/whatsapp/broadcast"));
    EXPECT_TRUE(waitFor([&] { return !composer(); }));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

TEST_F(BroadcastScreensTest, AnImportedSheetAddsOnlyNewNumbers) {
    WhatsappBroadcastView* list = openList();
    ASSERT_TRUE(list);
    list->openNew();
    ASSERT_TRUE(waitFor([&] { return composer() && !composer()->loading(); }));
    WhatsappBroadcastComposeView* view = composer();
    QTemporaryFile sheet(QDir::tempPath() + QStringLiteral("/XXXXXX.xlsx"));
    ASSERT_TRUE(sheet.open());
    const auto row = [](const QVariant& name, const QString& phone) { return QVariantList{name, phone}; };
    sheet.write(
        testbackend::writeWorkbook({{QStringLiteral("Numbers"),
                                     {{QStringLiteral("Name"), QStringLiteral("Phone")},
                                      row(QStringLiteral("Sara"), QStringLiteral("+968 9123-4567")),
                                      row(QStringLiteral("Yousef Al Hinai"), QStringLiteral("96893334444")),
                                      row(QStringLiteral("Aisha"), QStringLiteral("968 9333 4444")),
                                      row(QVariant(), QStringLiteral("966555000111")),
                                      row(QStringLiteral("No number"), QStringLiteral("n/a"))}}}));
    sheet.flush();
    dialogs.toOpen = {sheet.fileName()};
    view->addRow();
    view->setRow(0, {QStringLiteral("Typed"), QStringLiteral("+968 9123 4567")});
    QCoro::waitFor(view->importSheet());
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kImportPath))->formParts().first().name, "file");
    EXPECT_EQ(toastText(), "2 imported · 3 duplicates skipped");
    EXPECT_EQ(view->entries().rows.size(), 3);
    EXPECT_EQ(view->rowsHeader()->text(), "Phone list (3)");

    // A row's own remove button takes exactly that row; the rows below keep what they hold.
    QList<QToolButton*> removers = view->findChildren<QToolButton*>(QStringLiteral("broadcastRowRemove"));
    ASSERT_EQ(removers.size(), 3);
    removers.first()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->entries().rows,
              QList<RecipientRow>({{"Yousef Al Hinai", "96893334444"}, {"", "966555000111"}}));
    ASSERT_EQ(view->rowFields().size(), 4);
    EXPECT_EQ(view->rowFields()[0]->text(), "Yousef Al Hinai");
    EXPECT_EQ(view->rowsHeader()->text(), "Phone list (2)");

    // A sheet without a "Phone" column.
    sheet.resize(0);
    sheet.write(testbackend::writeWorkbook({{QStringLiteral("Numbers"), {{QStringLiteral("Mobile")}}}}));
    sheet.flush();
    QCoro::waitFor(view->importSheet());
    EXPECT_EQ(toastText(), "No numbers found (is there a \"Phone\" column?).");
    EXPECT_EQ(view->entries().rows.size(), 2);
}

TEST_F(BroadcastScreensTest, TheDetailFiltersByStatusAndShowsOnlyTheNewestAnswer) {
    auto* view = new WhatsappBroadcastDetailView(12);
    router().pushBuilt(view);
    ASSERT_TRUE(waitFor([&] { return view->detail().has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kDetailPath))->query, "id=12&page=1&pageSize=200");
    EXPECT_TRUE(view->pauseButton()->isVisibleTo(view));
    EXPECT_FALSE(view->resumeButton()->isVisibleTo(view));
    EXPECT_TRUE(view->cancelButton()->isVisibleTo(view));
    expectNoStaleTexts(view);
    expectNoLatinText(view, kBroadcastDemoData);

    // "Failed" answered late, then "Pending" at once: the pending recipients stay.
    testbackend::Answer late = testbackend::Answer::envelope(
        Json{{"broadcast", Json{{"id", 12}, {"status", 2}}},
             {"recipients", Json::array({Json{{"phoneNumber", "1"}, {"status", 4}}})}});
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    late.gate = gate;
    backend.once("GET", path(Routes::kDetailPath), late);
    view->filterChips()[4]->click(); // Failed
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(path(Routes::kDetailPath)).size() == 2; }));
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kDetailPath))->query, "id=12&page=1&pageSize=200&status=4");
    view->filterChips()[6]->click(); // Pending
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(path(Routes::kDetailPath)).size() == 3; }));
    ASSERT_TRUE(waitFor([&] { // the pending list has come
        const auto* shown =
            view->detail() && view->detail()->recipients ? &*view->detail()->recipients : nullptr;
        return shown && shown->size() == 40 &&
               std::all_of(shown->begin(), shown->end(), [](const auto& r) { return r.status == 0; });
    }));
    gate->release();
    finishRequests(); // every request on its way, a late one included, has ended
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->statusFilter(), 0);
    ASSERT_TRUE(view->detail() && view->detail()->recipients);
    for (const BroadcastRecipientEntity& r : *view->detail()->recipients)
        EXPECT_EQ(r.status, 0);
    EXPECT_EQ(view->detail()->recipients->size(), 40);

    // Pause asks nothing; resume asks and "Not now" calls nothing.
    QCoro::waitFor(view->pauseOrResume());
    EXPECT_EQ(toastText(), "Broadcast paused.");
    ASSERT_TRUE(waitFor([&] { return view->resumeButton()->isVisibleTo(view); }));
    view->resumeButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialogButton("noButton"); }));
    bool asked = false;
    for (QLabel* text : dialog(app.get())->findChildren<QLabel*>())
        asked = asked || text->text().startsWith(u"The 40 recipients not yet sent");
    EXPECT_TRUE(asked);
    dialogButton("noButton")->click();
    finishRequests(); // every request on its way, a late one included, has ended
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(backend.requestsTo(path(Routes::kSendPath)).isEmpty());
}

TEST_F(BroadcastScreensTest, ASingleSendToANewNumberCarriesTheFullNumberAndCountry) {
    auto* view = open<WhatsappSendMessageView>(QStringLiteral("/whatsapp/send"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->templates().isEmpty() && view->entries().country; }));
    EXPECT_EQ(view->entries().country->countryCode, "OM");
    EXPECT_EQ(view->entries().numberId, 1);
    int eid = -1;
    for (int i = 0; i < view->templates().size(); ++i)
        if (view->templates()[i].id == 21) eid = i;
    ASSERT_GE(eid, 0);

    // A slow price for the first number must not stand for the second.
    view->chooseTemplate(eid);
    testbackend::Answer late =
        testbackend::Answer::envelope(Json{{"costInMerchantCurrency", 9.0}, {"merchantCurrencyCode", "OMR"}});
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    late.gate = gate;
    backend.once("POST", path(Routes::kCostPath), late);
    view->typeRecipient(QStringLiteral("9"));
    view->typeRecipient(QStringLiteral("9123 4567"));
    ASSERT_TRUE(waitFor([&] { return view->messageCost().has_value(); }));
    gate->release();
    finishRequests(); // every request on its way, a late one included, has ended
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->costText()->text(), "0.0500 OMR");
    EXPECT_EQ(view->matchLine()->text(), "New number — will send to this contact");
    EXPECT_FALSE(view->warning()->isHidden()); // medium quality
    expectNoStaleTexts(view);
    expectNoLatinText(view, kBroadcastDemoData);

    for (QLineEdit* field : view->parameterFields())
        QTest::keyClicks(field, QStringLiteral("x"));
    QCoro::connect(view->sendMessage(), view, [] {});
    ASSERT_TRUE(waitFor([&] { return dialogButton("yesButton"); }));
    EXPECT_EQ(dialog(app.get())->findChild<QLabel*>(QStringLiteral("confirmCost"))->text(), "0.0500 OMR");
    // The number keeps its plus in front on an Arabic line too: it stands in a left-to-right isolate.
    const auto* phone = dialog(app.get())->findChild<QLabel*>(QStringLiteral("confirmPhone"));
    ASSERT_TRUE(phone);
    EXPECT_TRUE(phone->text().contains(QStringLiteral("\u2066+96891234567\u2069")))
        << phone->text().toStdString();
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path(Routes::kSendMessagePath)).has_value(); }));
    const Json body = backend.lastRequestTo(path(Routes::kSendMessagePath))->json();
    EXPECT_EQ(body["customerId"], nullptr);
    EXPECT_EQ(body["recipientPhone"], "96891234567");
    EXPECT_EQ(body["recipientCountryCode"], "OM");
    ASSERT_TRUE(waitFor([&] { return toastText() == "Message sent successfully!"; }));
    EXPECT_TRUE(view->phoneField()->text().isEmpty());
    EXPECT_EQ(view->entries().country->countryCode, "OM");
}

// The estimated cost's amount stands under its caption, at the side where the page's lines start: at the
// right in Arabic, though the amount is written in Latin letters, as at the left in English.
TEST_F(BroadcastScreensTest, TheEstimatedCostStandsUnderItsCaptionInEitherLanguage) {
    for (const char* language : {"en", "ar"}) {
        const bool arabic = QString::fromLatin1(language) == u"ar";
        S::load(language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto* view = open<WhatsappSendMessageView>(QStringLiteral("/whatsapp/send"));
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor([&] { return !view->templates().isEmpty() && view->entries().country; }));
        view->chooseTemplate(0);
        view->typeRecipient(QStringLiteral("9123 4567"));
        ASSERT_TRUE(waitFor([&] { return view->messageCost().has_value() && view->costText()->isVisible(); }))
            << language;
        QCoreApplication::processEvents();
        QWidget* box = view->costText()->parentWidget();
        const int caption = label_ink::inkEdge(view->costHeading(), box, arabic);
        const int amount = label_ink::inkEdge(view->costText(), box, arabic);
        ASSERT_GE(caption, 0) << language;
        EXPECT_LE(std::abs(amount - caption), 4)
            << language << ": the amount's edge at " << amount << ", its caption's at " << caption << " of "
            << box->width();
    }
}

// The keyboard goes from the template through each of its fields to the send button, which shows that it
// has the keyboard and sends on Enter, at 460 and at 1400 wide.
TEST_F(BroadcastScreensTest, TabGoesFromTheLastFieldToTheSendButtonThatShowsItAndSendsOnEnter) {
    for (const int width : {460, 1130}) {
        app->resize(width, 800);
        auto* view = open<WhatsappSendMessageView>(QStringLiteral("/whatsapp/send"));
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor([&] { return !view->templates().isEmpty() && view->entries().country; }));
        app->activateWindow();
        QApplication::setActiveWindow(app.get());
        int eid = -1;
        for (int i = 0; i < view->templates().size(); ++i)
            if (view->templates()[i].id == 21) eid = i;
        ASSERT_GE(eid, 0);
        view->chooseTemplate(eid);
        view->typeRecipient(QStringLiteral("9123 4567"));
        const QList<QLineEdit*> fields = view->parameterFields();
        ASSERT_FALSE(fields.isEmpty());
        fields.first()->setFocus(Qt::MouseFocusReason);
        for (QLineEdit* field : fields) {
            ASSERT_TRUE(waitFor([&] { return field->hasFocus(); })) << width;
            QTest::keyClicks(field, QStringLiteral("x"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        SubmitButton* send = view->sendButton();
        ASSERT_TRUE(waitFor([&] { return send->hasFocus(); }))
            << width << ": "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        // The focused button is drawn otherwise than the same button without the keyboard.
        const QImage focused = send->grab().toImage();
        fields.last()->setFocus();
        ASSERT_TRUE(waitFor([&] { return !send->hasFocus(); }));
        EXPECT_NE(send->grab().toImage(), focused) << width;
        ASSERT_TRUE(waitFor([&] { return view->messageCost().has_value(); }));
        send->setFocus(Qt::TabFocusReason);
        QTest::keyClick(send, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return dialogButton("yesButton"); })) << width;
        dialogButton("noButton")->click();
        ASSERT_TRUE(waitFor([&] { return !dialogButton("noButton"); }));
    }
}

// The page may go while the country menu is open: the menu goes first, and its end finds the picker whole.
TEST_F(BroadcastScreensTest, TheCountryMenuPicksWhatItsSearchFindsAndThePageMayCloseWithItOpen) {
    auto* view = open<WhatsappSendMessageView>(QStringLiteral("/whatsapp/send"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->countries().isEmpty() && view->entries().country; }));
    CountryPicker* picker = view->countryPicker();
    picker->click();
    ASSERT_TRUE(picker->menu());
    QTest::keyClicks(picker->searchBox(), QStringLiteral("Saudi"));
    ASSERT_EQ(picker->shownIndexes().size(), 1);
    QTest::keyClick(picker->searchBox(), Qt::Key_Return);
    EXPECT_EQ(view->entries().country->countryCode, "SA");
    ASSERT_TRUE(waitFor([&] { return !picker->menu(); }));

    picker->openMenu();
    ASSERT_TRUE(picker->menu());
    EXPECT_TRUE(picker->menu()->isVisible());
}

TEST_F(BroadcastScreensTest, AViewOnlyMemberSeesTheSendButtonDisabled) {
    signInAsMember({{QStringLiteral("messaging.campaigns"), qint64(PermissionLevel::view)}});
    installTeamRights();
    auto* view = open<WhatsappSendMessageView>(QStringLiteral("/whatsapp/send"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->templates().isEmpty(); }));
    view->sendButton()->refresh();
    EXPECT_FALSE(view->sendButton()->isEnabled());
}

TEST_F(BroadcastScreensTest, TheHistoryFiltersOnThisSideAndExplainsFailures) {
    auto* view = open<WhatsappMessageHistoryView>(QStringLiteral("/whatsapp/history"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->history().isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(path(Routes::kHistoryPath))->query, "limit=200");
    EXPECT_EQ(view->model()->rowCount(), 6);
    expectNoStaleTexts(view);
    // The errors are Meta's own words.
    expectNoLatinText(view,
                      kBroadcastDemoData + QSet<QString>{QStringLiteral("Message was read after a retry")});
    view->setFilter(4);
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(view->model()->index(0, kHistoryStatus).data().toString(), "Failed");
    // The pill over the status cell tells the error: Meta's object as its text, no JSON quotes.
    QWidget* cell = view->page()->table()->table()->indexWidget(view->model()->index(0, kHistoryStatus));
    ASSERT_TRUE(cell);
    auto* pill = cell->findChild<QLabel*>(QStringLiteral("historyStatus"));
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->toolTip(), QStringLiteral("Error:\n{code: 131026, title: Recipient not on WhatsApp}"));
    QCoro::waitFor(view->load());
    EXPECT_EQ(view->statusFilter(), 4);
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(view->model()->index(0, kHistoryCost).data().toString(), "0.0123");
}

// A filter that leaves none of the loaded messages says so, and "All" shows them again.
TEST_F(BroadcastScreensTest, AHistoryFilterThatLeavesNoMessageShowsTheEmptyText) {
    routes.history = Json::array({routes.history[0]});
    auto* view = open<WhatsappMessageHistoryView>(QStringLiteral("/whatsapp/history"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->model()->rowCount() == 1; }));
    QLabel* empty = view->page()->statePanel()->textLabel();
    EXPECT_FALSE(empty->isVisible());
    view->setFilter(4);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), S::current().WHATSAPP_OVERVIEW_noMessages());
    EXPECT_FALSE(view->page()->table()->isVisible());
    view->setFilter(std::nullopt);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(view->page()->table()->isVisible());
}

// Wide, the history's table and a broadcast's recipients end their frame under their last row; a list
// longer than the window scrolls with its page down to that row.
TEST_F(BroadcastScreensTest, WideListsEndAtTheirLastRowAndLongOnesScrollWithThePage) {
    app->resize(1400, 900);
    const Json sixMessages = routes.history;
    Json manyMessages = Json::array();
    for (int copy = 0; copy < 6; ++copy)
        for (const Json& message : sixMessages)
            manyMessages.push_back(message);
    struct Shown {
        QWidget* frame = nullptr; // what draws the rows' frame and ground
        QAbstractItemView* rows = nullptr;
    };
    // The status filter keeps its rows on this side: the table follows it too.
    const auto history = [&](const Json& messages, std::optional<qint64> status = std::nullopt,
                             int count = 0) {
        return [&, messages, status, count]() -> Shown {
            routes.history = messages;
            auto* view = open<WhatsappMessageHistoryView>(QStringLiteral("/whatsapp/history"));
            if (!view || !waitFor([&] { return view->model()->rowCount() == int(messages.size()); }))
                return {};
            if (status) {
                view->setFilter(status);
                if (view->model()->rowCount() != count) return {};
            }
            return {view->page()->table(), view->page()->table()->table()};
        };
    };
    const auto recipients = [&](std::optional<qint64> status, int count) {
        return [&, status, count]() -> Shown {
            auto* view = new WhatsappBroadcastDetailView(12); // Weekend sale
            router().pushBuilt(view);
            if (!waitFor([&] { return view->detail().has_value(); })) return {};
            view->chooseFilter(status);
            QListView* list = view->recipientList();
            if (!waitFor([&] { return list->isVisible() && list->model()->rowCount() == count; })) return {};
            return {list, list};
        };
    };
    const struct {
        const char* name;
        std::function<Shown()> open;
        bool longerThanTheWindow;
    } cases[] = {
        {"history", history(sixMessages), false},
        {"long history", history(manyMessages), true},
        {"long history, failed", history(manyMessages, 4, 6), false},
        {"failed recipients", recipients(4, 6), false},
        {"all recipients", recipients(std::nullopt, 120), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = c.open();
        ASSERT_TRUE(shown.rows);
        const int count = shown.rows->model()->rowCount();
        const auto lastRowBottom = [&](QWidget* in) {
            const QRect last = shown.rows->visualRect(shown.rows->model()->index(count - 1, 0));
            return shown.rows->viewport()->mapTo(in, last.bottomLeft()).y();
        };
        const auto* framed = qobject_cast<QFrame*>(shown.rows);
        const int frameWidth = framed ? framed->frameWidth() : 0;
        EXPECT_TRUE(waitFor([&] {
            const int below = shown.frame->height() - lastRowBottom(shown.frame) - 1;
            return below >= 0 && below <= 2 * frameWidth;
        })) << shown.frame->height() - lastRowBottom(shown.frame) - 1;
        QScrollArea* page = nullptr;
        for (QWidget* up = shown.frame->parentWidget(); up && !page; up = up->parentWidget())
            page = qobject_cast<QScrollArea*>(up);
        ASSERT_TRUE(page);
        QScrollBar* bar = page->verticalScrollBar();
        EXPECT_TRUE(waitFor([&] { return (bar->maximum() > 0) == c.longerThanTheWindow; })) << bar->maximum();
        // Scrolled to its end, the page shows the last row whole.
        EXPECT_TRUE(waitFor([&] {
            bar->setValue(bar->maximum());
            const int bottom = lastRowBottom(page->viewport());
            return bottom > 0 && bottom < page->viewport()->height();
        })) << lastRowBottom(page->viewport())
            << " of " << page->viewport()->height();
    }
}

// At 460 the card of a failed message shows its state's pill, with the error, as the table does.
TEST_F(BroadcastScreensTest, ANarrowHistoryCardShowsTheStatusPill) {
    app->resize(460, 800);
    auto* view = open<WhatsappMessageHistoryView>(QStringLiteral("/whatsapp/history"));
    ASSERT_TRUE(view);
    ResponsiveTable* table = view->page()->table();
    ASSERT_TRUE(waitFor([&] { return table->showsCards() && view->model()->rowCount() == 6; }));
    QWidget* card = table->cards()->indexWidget(table->cards()->model()->index(3, 0));
    ASSERT_TRUE(card);
    auto* pill = card->findChild<QLabel*>(QStringLiteral("historyStatus"));
    ASSERT_TRUE(pill);
    EXPECT_FALSE(pill->pixmap().isNull());
    EXPECT_TRUE(pill->toolTip().startsWith(QStringLiteral("Error:\n")));
    // The English title is long: the filter gives up room, and the how-to stands whole inside the page.
    QWidget* howTo = view->page()->howTo();
    ASSERT_TRUE(howTo && howTo->isVisible());
    const QRect inView(howTo->mapTo(view, QPoint(0, 0)), howTo->size());
    EXPECT_TRUE(view->rect().contains(inView)) << inView.right() << " of " << view->width();
}

} // namespace broadcasts_test
} // namespace velmora::test
