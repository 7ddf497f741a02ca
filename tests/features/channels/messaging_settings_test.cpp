#include "auth_routes.h"
#include "channel_routes.h"
#include "channels/channels_latin.h"
#include "contact_routes.h"
#include "features/channels/api_keys_rules.h"
#include "features/channels/channels_look.h"
#include "features/channels/channels_screens.h"
#include "features/channels/optout_rules.h"
#include "features/channels/whatsapp_api_keys_view.h"
#include "features/channels/whatsapp_optout_view.h"
#include "inbox_routes.h"
#include "support/label_ink.h"
#include "support/leave_questions.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"
#include "ui/responsive_table.h"
#include "ui/tab_strip.h"
#include "ui/wizard_dropdown.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace velmora::test {
namespace messaging_settings_test {

using channels::OptedOutList;
using channels::WhatsappApiKeysView;
using channels::WhatsappOptOutView;
using Routes = testbackend::ChannelRoutes;

TEST(SampleRequest, TheCommandCountsPlaceholdersAndKeepsTextsQuoted) {
    WhatsappTemplateEntity t;
    t.id = 9;
    t.templateName = QStringLiteral("order_update");
    t.language = QStringLiteral("en");
    t.bodyContent = QStringLiteral("Hi {{1}}, see {{ 3 }}");
    const QString command = channels::sampleCurl(t, QStringLiteral("https://api.example.com"));
    const QStringList lines = command.split(u'\n');
    EXPECT_EQ(lines.first(),
              "curl -X POST \"https://api.example.com/api/v1/Messaging/PublicWhatsApp/SendTemplate\" \\");
    EXPECT_EQ(lines[1], "  -H \"X-Api-Key: YOUR_API_KEY\" \\");
    EXPECT_EQ(lines[3], "  -d '{");
    EXPECT_TRUE(lines.contains("  \"category\": 2,"));
    EXPECT_TRUE(lines.contains("  \"parameters\": [\"value1\", \"value2\", \"value3\"]"));
    EXPECT_FALSE(command.contains("headerImageUrl"));
    EXPECT_EQ(lines.last(), "# category: 1 = authentication, 2 = utility, 3 = marketing");
    EXPECT_FALSE(command.endsWith(u'\n'));

    // A name that would leave the JSON or the shell's quotes stays inside both.
    t.templateName = QStringLiteral("it's \"new\"");
    t.headerType = QStringLiteral("image");
    t.categoryId = 3;
    t.bodyContent.reset();
    const QString quoted = channels::sampleCurl(t, QStringLiteral("https://api.example.com"));
    EXPECT_TRUE(quoted.contains(QStringLiteral("  \"templateName\": \"it'\\''s \\\"new\\\"\",")));
    EXPECT_TRUE(quoted.contains("\"headerImageUrl\": \"https://"));
    EXPECT_TRUE(quoted.contains("\"category\": 3,"));
    EXPECT_TRUE(quoted.contains("\"parameters\": []"));

    // The count is capped and tolerates blanks; the preview shows the digits as written.
    EXPECT_EQ(channels::sampleParameterCount(QStringLiteral("{{02}}")), 2);
    EXPECT_EQ(channels::sampleParameterCount(QStringLiteral("{{99999999}}")), 0);
    const QString html = channels::sampleBodyHtml(QStringLiteral("a <b> {{ 2 }}"));
    EXPECT_TRUE(html.startsWith("a &lt;b&gt; <b style=")) << html.toStdString();
    EXPECT_TRUE(html.endsWith(">value2</b>")) << html.toStdString();
    EXPECT_EQ(channels::sampleBodyHtml(std::nullopt), "—");
}

TEST(SampleRequest, DatesKeysSecretsAndTheChosenTemplate) {
    EXPECT_EQ(channels::keyDate(std::nullopt), "—");
    EXPECT_EQ(channels::keyDate(QStringLiteral("last week")), "last week");
    const QDateTime utc(QDate(2024, 5, 1), QTime(10, 30), Qt::UTC);
    EXPECT_EQ(channels::keyDate(QStringLiteral("2024-05-01T10:30:00")),
              utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    WhatsappApiKeyEntity key;
    key.keyPrefix = QStringLiteral("vk_live_8Hq2");
    EXPECT_EQ(channels::maskedKey(key), QStringLiteral("\u2066vk_live_8Hq2\u2069••••••"));
    EXPECT_EQ(channels::maskedSecret(QStringLiteral("whsec_0123456789abcdef")),
              QStringLiteral("••••••••••••cdef"));
    EXPECT_FALSE(channels::maskedSecret(QStringLiteral("whsec_0123456789abcdef")).contains("0123"));

    WhatsAppWebhookConfigEntity config;
    EXPECT_EQ(channels::lastDeliveryLine(config), std::nullopt);
    config.lastDeliveryAt = QStringLiteral("2024-05-01T10:30:00");
    EXPECT_TRUE(
        channels::lastDeliveryLine(config)->startsWith(QStringLiteral("Last delivery: \u2066—\u2069  ·  ")));

    WhatsappTemplateEntity a;
    a.id = 1;
    WhatsappTemplateEntity noId;
    const QList<WhatsappTemplateEntity> all{noId, a};
    EXPECT_EQ(channels::sampleCandidates(all).size(), 1);
    EXPECT_EQ(channels::chosenSample(all, 1)->id, 1);
    EXPECT_EQ(channels::chosenSample(all, 2), std::nullopt);
    a.templateName = QStringLiteral("order_update");
    a.language = QStringLiteral("en");
    EXPECT_EQ(channels::sampleLabel(a), QStringLiteral("\u2066order_update  (en)\u2069"));
}

TEST(OptOutRules, WordsACardAcceptsAndRefuses) {
    MarketingOptoutSettingsEntity settings;
    settings.coreOptOutWords = QStringList{"STOP", "توقف"};
    settings.coreOptInWords = QStringList{"START"};
    settings.buttonLabels = QStringList{"Stop promotions"};
    const channels::OptOutLimits limits = channels::optOutLimits(settings);
    EXPECT_EQ(limits.maxWords, 10);
    EXPECT_EQ(limits.maxWordLength, 40);
    EXPECT_EQ(limits.maxConfirmLength, 500);
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("word%1").arg(i);
    struct Case {
        QStringList card;
        const char* typed;
        const char* word;    // accepted as
        const char* refusal; // or refused with
    };
    const Case cases[] = {
        {{}, "   ", nullptr, nullptr},
        {{}, "stop", nullptr, "This word always works already."},
        {{}, "start", nullptr, "This word always works already."},
        {{}, "STOP PROMOTIONS", nullptr, "This word always works already."},
        {{}, " no ", "no", nullptr},
        {{}, "x", nullptr, "A word must be 2–40 characters."},
        {{"Help"}, "help", nullptr, "This word is already in the list."},
        {ten, "eleven", nullptr, "Up to 10 words per language."},
        {ten, "قف", "قف", nullptr},
        {ten, "okقف", "okقف", nullptr},
    };
    for (const Case& c : cases) {
        const Checked<QString> check =
            channels::checkNewWord(c.card, QString::fromUtf8(c.typed), settings, limits);
        EXPECT_EQ(check ? std::optional(check.request()) : std::nullopt,
                  c.word ? std::optional(QString::fromUtf8(c.word)) : std::nullopt)
            << c.typed;
        EXPECT_EQ(check.error(), QString::fromUtf8(c.refusal ? c.refusal : "")) << c.typed;
    }
    settings.maxWordLength = 12;
    EXPECT_EQ(
        channels::checkNewWord({}, QStringLiteral("x"), settings, channels::optOutLimits(settings)).error(),
        "A word must be 2–12 characters.");
}

TEST(OptOutRules, ThePreviewTheSaveAndTheOptedOutRows) {
    MarketingOptoutSettingsEntity settings;
    settings.coreOptOutWords = QStringList{"توقف", "stop"};
    settings.coreOptInWords = QStringList{"ابدأ"};
    settings.businessName = QStringLiteral("  ");
    EXPECT_EQ(channels::renderedConfirmation(QStringLiteral("No more offers from {business}. Send {start}."),
                                             false, settings),
              "No more offers. Send ابدأ.");
    settings.businessName = QStringLiteral("Muscat Perfumes");
    EXPECT_EQ(channels::renderedConfirmation(QStringLiteral("From {business}: send {stop}"), false, settings),
              "From Muscat Perfumes: send STOP");
    EXPECT_EQ(channels::renderedConfirmation(QStringLiteral("أرسل {stop}"), true, settings), "أرسل توقف");
    settings.coreOptInWords.reset();
    EXPECT_EQ(channels::renderedConfirmation(QStringLiteral("Send {start} "), false, settings), "Send");
    EXPECT_EQ(channels::renderedConfirmation(QStringLiteral("  "), false, settings), std::nullopt);

    const MarketingOptoutSettingsEntity record =
        channels::optOutSaveRecord({.outWords = {"halt", "قف", "end"},
                                    .confirmOutAr = QStringLiteral("   "),
                                    .confirmInEn = QStringLiteral(" Hi ")});
    EXPECT_EQ(record.optOutWordsAr, QStringList{"قف"});
    EXPECT_EQ(record.optOutWordsEn, QStringList({"halt", "end"}));
    EXPECT_EQ(record.confirmOptOutAr, std::nullopt);
    EXPECT_EQ(record.confirmOptInEn, "Hi");
    EXPECT_EQ(channels::optOutEdits(record).outWords, QStringList({"قف", "halt", "end"}));

    OptedOutContactEntity row;
    row.phone = QStringLiteral("96891234567");
    EXPECT_EQ(channels::optedOutInitial(row), "#");
    row.source = QStringLiteral("keyword");
    EXPECT_EQ(channels::optedOutSource(row), "Typed a stop word");
    row.word = QStringLiteral("STOP");
    EXPECT_EQ(channels::optedOutSource(row), "Typed \"STOP\"");
    row.source = QStringLiteral("Keyword");
    EXPECT_EQ(channels::optedOutSource(row), "Unknown");

    const QDate today(2026, 3, 12);
    const auto at = [](const QDateTime& local) { return local.toUTC().toString(Qt::ISODate); };
    EXPECT_EQ(channels::optedOutSince(at(QDateTime(today.addDays(-1), QTime(23, 59))), today), "Yesterday");
    EXPECT_EQ(channels::optedOutSince(at(QDateTime(today, QTime(0, 1))), today), "Today");
    EXPECT_EQ(channels::optedOutSince(at(QDateTime(today.addDays(-5), QTime(12, 0))), today), "5 days ago");
    EXPECT_EQ(channels::optedOutSince(at(QDateTime(today.addDays(-30), QTime(12, 0))), today), "10 Feb 2026");
    EXPECT_EQ(channels::optedOutSince(QStringLiteral("?"), today), "");
}

class MessagingSettingsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        routes.contactsOf = [this](const testbackend::RecordedRequest& r) -> Json& {
            return contacts.contactsOf(r);
        };
        channels::registerChannelScreens();
        signIn();
        app->resize(1280, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    // A view-only member of the store: the client's rights, the page's read-only rule and a token the
    // backend reads.
    void signInAsViewer(const char* area) {
        const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
        backend.addViewOnlyMember(viewer);
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
        signInAsMember({{QString::fromLatin1(area), qint64(PermissionLevel::view)}},
                       QStringLiteral("whatsapp"));
        PageAccess::setReadOnlyProvider([] { return true; });
    }
    WhatsappApiKeysView* openKeys() {
        auto* view = open<WhatsappApiKeysView>(QStringLiteral("/whatsapp/api-keys"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(waitFor([&] { return view && !view->loading(); }));
        return view;
    }
    WhatsappOptOutView* openOptOut() {
        auto* view = open<WhatsappOptOutView>(QStringLiteral("/whatsapp/opt-out"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(waitFor([&] { return view && view->settings(); }));
        return view;
    }
    template <class W> W* part(const char* name) const {
        return app->findChild<W*>(QString::fromLatin1(name));
    }
    // The answer of the question on screen (one that was just answered may not be gone yet).
    QPushButton* answer(const char* name) const {
        QPushButton* button = nullptr;
        EXPECT_TRUE(waitFor([&] {
            for (QPushButton* b : app->findChildren<QPushButton*>(QString::fromLatin1(name)))
                if (b->isVisible()) button = b;
            return button != nullptr;
        }));
        return button;
    }
    int requests(const char* path) const { return int(backend.requestsTo(QString::fromLatin1(path)).size()); }

    // Makes the first `count` contacts the customers who stopped promotions, one in three from WhatsApp
    // itself (only they can undo it), the others by a team member.
    void stopPromotions(qsizetype count) {
        for (qsizetype i = 0; i < qsizetype(contacts.demo.size()); ++i) {
            Json& contact = contacts.demo[size_t(i)];
            contact["marketingOptOut"] = i < count;
            contact["optOut"] = Json{{"source", i % 3 == 0 ? "whatsapp" : "staff"}};
        }
    }

    testbackend::InboxRoutes inbox{backend, {.servesNumbers = false}}; // the approved templates
    testbackend::ContactRoutes contacts{backend, inbox};               // those who stopped promotions
    Routes routes{backend};
};

TEST_F(MessagingSettingsTest, ANewKeyShowsOnceAfterTheListHoldsIt) {
    WhatsappApiKeysView* view = openKeys();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->keys().size(), 3);
    auto creating = view->promptCreate();
    ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("newKeyName") != nullptr; }));
    part<QLineEdit>("newKeyName")->setText(QStringLiteral("  Till app  "));
    part<QPushButton>("newKeyCreate")->click();
    QPushButton* done = answer("newKeyDone");
    ASSERT_TRUE(done);
    // The list reloaded before the key showed: it holds the new key, by its prefix.
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kCreateKeyPath))->json()["Name"], "Till app");
    EXPECT_EQ(requests(Routes::kKeysPath), 2);
    EXPECT_EQ(view->keys().first().name, "Till app");
    const QString whole = part<QLabel>("newKeyValue")->text();
    EXPECT_TRUE(whole.startsWith("vk_live_"));
    // The whole key shows on its line: none of its letters is cut by its box's edge.
    const QLabel* value = part<QLabel>("newKeyValue");
    EXPECT_GE(value->contentsRect().width() - value->indent(), value->fontMetrics().horizontalAdvance(whole))
        << value->contentsRect().width();
    bool listedWhole = false;
    for (const QLabel* label : view->findChildren<QLabel*>())
        listedWhole = listedWhole || label->text().contains(whole);
    EXPECT_FALSE(listedWhole);
    // A click outside leaves it open; Copy works more than once.
    QTest::mouseClick(app->findChild<AlertDialog*>(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(part<QPushButton>("newKeyCopy"));
    part<QPushButton>("newKeyCopy")->click();
    part<QPushButton>("newKeyCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
    EXPECT_EQ(toastText(), "Key copied to clipboard.");
    part<QPushButton>("newKeyDone")->click();
    QCoro::waitFor(std::move(creating));
    EXPECT_FALSE(part<QPushButton>("newKeyDone"));

    // A blank name sends nothing.
    auto blank = view->promptCreate();
    ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("newKeyName") != nullptr; }));
    part<QLineEdit>("newKeyName")->setText(QStringLiteral("   "));
    part<QPushButton>("newKeyCreate")->click();
    QCoro::waitFor(std::move(blank));
    EXPECT_EQ(requests(Routes::kCreateKeyPath), 1);
    expectNoStaleTexts(view);
    // The new key's prefix and the webhook's secret are made up afresh by the demo store.
    QSet<QString> shown = kChannelsLatin + QSet<QString>{channels::maskedKey(view->keys().first())};
    if (auto* secret = view->findChild<QLabel*>(QStringLiteral("signingSecret"))) shown << secret->text();
    expectNoLatinText(view, shown);
}

TEST_F(MessagingSettingsTest, RevokingAKeyReloadsTheList) {
    WhatsappApiKeysView* view = openKeys();
    ASSERT_TRUE(view);
    auto revoking = view->promptRevoke(view->keys().first());
    QPushButton* yes = answer("yesButton");
    ASSERT_TRUE(yes);
    EXPECT_EQ(part<QLabel>("questionText")->text(),
              "The key \"Order system\" will stop working immediately. This cannot be undone.");
    // The question gets the height its wrapped lines need at the width it is shown: no line is cut.
    settleEvents();
    const QLabel* text = part<QLabel>("questionText");
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    yes->click();
    QCoro::waitFor(std::move(revoking));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kRevokeKeyPath))->json()["Id"], 1);
    EXPECT_EQ(view->keys().first().isActive, false);
    // Without an id nothing is asked and nothing goes.
    WhatsappApiKeyEntity nameless;
    auto nothing = view->promptRevoke(nameless);
    EXPECT_TRUE(nothing.isReady());
    EXPECT_EQ(requests(Routes::kRevokeKeyPath), 1);
}

TEST_F(MessagingSettingsTest, TheWebhookSavesTheTrimmedAddressAndRegeneratesItsSecret) {
    WhatsappApiKeysView* view = openKeys();
    ASSERT_TRUE(view);
    QLineEdit* url = view->webhookField();
    EXPECT_EQ(url->text(), "https://orders.muscat-perfumes.example/velmora/webhook");
    const QString secret = view->webhook()->signingSecret.value_or(QString());
    // The secret shows masked, the last four visible.
    EXPECT_EQ(part<QLabel>("signingSecret")->text(), channels::maskedSecret(secret));
    part<QPushButton>("copySecret")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), secret);

    url->setText(QStringLiteral("   "));
    QCoro::waitFor(view->saveWebhook());
    EXPECT_EQ(toastText(), "Enter a webhook URL first.");
    EXPECT_EQ(requests(Routes::kSaveWebhookPath), 0);
    view->webhookField()->setText(QStringLiteral("  https://shop.example/velmora/webhook "));
    QTest::keyClick(view->webhookSwitch(), Qt::Key_Space);
    EXPECT_FALSE(view->webhookActive());
    EXPECT_TRUE(view->hasChanges()); // leaving now asks first
    // An address the server refuses says why and stays a change.
    backend.once(
        "POST", Routes::kSaveWebhookPath,
        testbackend::Answer::envelope(nullptr, false, QStringLiteral("The address does not answer")));
    QCoro::waitFor(view->saveWebhook());
    EXPECT_EQ(feedback.errorTexts().last(), "The address does not answer");
    EXPECT_TRUE(view->hasChanges());
    QCoro::waitFor(view->saveWebhook());
    EXPECT_FALSE(view->hasChanges());
    const Json sent = backend.lastRequestTo(QString::fromLatin1(Routes::kSaveWebhookPath))->json();
    EXPECT_EQ(sent["CallbackUrl"], "https://shop.example/velmora/webhook");
    EXPECT_EQ(sent["IsActive"], false);
    EXPECT_EQ(toastText(), "Webhook saved.");
    EXPECT_EQ(view->webhookField()->text(), "  https://shop.example/velmora/webhook ");

    auto regenerating = view->regenerateWebhookSecret();
    ASSERT_TRUE(answer("yesButton"));
    answer("yesButton")->click();
    QCoro::waitFor(std::move(regenerating));
    EXPECT_EQ(toastText(), "New secret generated.");
    EXPECT_NE(view->webhook()->signingSecret, secret);
    EXPECT_EQ(part<QLabel>("signingSecret")->text(), channels::maskedSecret(view->webhook()->signingSecret));
}

TEST_F(MessagingSettingsTest, TheSampleCardFollowsTheChosenTemplate) {
    WhatsappApiKeysView* view = openKeys();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->templateChoice());
    EXPECT_EQ(view->templateChoice()->selectedIndex(), -1);
    EXPECT_TRUE(view->sampleCommand().isEmpty());
    const qint64 first = view->templates().first().id.value_or(0);
    view->chooseTemplate(first);
    EXPECT_TRUE(view->sampleCommand().startsWith(
        QStringLiteral("curl -X POST \"%1/api/v1/Messaging/PublicWhatsApp/SendTemplate\" \\").arg(base())));
    // A choice that left the list shows as none.
    inbox.templates = Json::array();
    QCoro::waitFor(view->load());
    EXPECT_FALSE(view->templateChoice());
    EXPECT_TRUE(part<QLabel>("noTemplates"));
    EXPECT_TRUE(view->sampleCommand().isEmpty());
}

TEST_F(MessagingSettingsTest, AViewOnlyMemberChangesNoKeyNorTheWebhook) {
    signInAsViewer("messaging.api_keys");
    WhatsappApiKeysView* view = openKeys();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->newKeyButton()->isEnabled());
    for (const char* name : {"revokeKey", "saveWebhook", "regenerateSecret", "copySecret", "revealSecret"}) {
        ASSERT_TRUE(part<QPushButton>(name)) << name;
        EXPECT_FALSE(part<QPushButton>(name)->isEnabled()) << name;
    }
    QCoro::waitFor(view->saveWebhook());
    EXPECT_EQ(requests(Routes::kSaveWebhookPath), 0);
}

TEST_F(MessagingSettingsTest, WordsAreCheckedAddedAndSavedByScript) {
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tabs()->tabText(1), "Customers who stopped (23)");
    // The tab reads its ampersand as written, not as the mark of a shortcut letter.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(view->tabs());
    ASSERT_TRUE(tabs && tabs->child(0));
    EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Words & replies");
    EXPECT_EQ(view->outWords(), QStringList({"قف", "unsubscribe", "no more"}));
    // The demo answer carries no limits: ten English words a card.
    view->outChips()->addChip()->click();
    ASSERT_TRUE(view->outChips()->editing());
    QLineEdit* input = view->outChips()->input();
    input->setText(QStringLiteral("Stop"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(toastText(), "This word always works already.");
    EXPECT_EQ(input->text(), "Stop");
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(view->addWord(true, QStringLiteral("halt%1").arg(i)));
    EXPECT_FALSE(view->addWord(true, QStringLiteral("eleventh")));
    EXPECT_EQ(toastText(), "Up to 10 words per language.");
    EXPECT_TRUE(view->addWord(true, QStringLiteral("كفى")));
    view->removeWord(true, QStringLiteral("unsubscribe"));
    // The confirmation shows the default with the store's name as its hint; blanks go as null.
    EXPECT_TRUE(view->confirmationField(true)->placeholderText().contains("Muscat Perfumes"));
    view->chooseLanguage(false, true);
    view->confirmationField(false)->setPlainText(QStringLiteral("   "));
    QCoro::waitFor(view->save());
    const Json body = backend.lastRequestTo(QString::fromLatin1(Routes::kSaveOptOutPath))->json();
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"OptOutWordsAr", "OptOutWordsEn", "OptInWordsAr",
                                              "OptInWordsEn", "ConfirmOptOutAr", "ConfirmOptOutEn",
                                              "ConfirmOptInAr", "ConfirmOptInEn"}));
    EXPECT_EQ(body["OptOutWordsAr"], Json::array({"قف", "كفى"}));
    EXPECT_EQ(body["OptOutWordsEn"].size(), 9u);
    EXPECT_TRUE(body["ConfirmOptInAr"].is_null());
    EXPECT_EQ(body["ConfirmOptInEn"], "Welcome back to Muscat Perfumes offers!");
    EXPECT_EQ(toastText(), "Saved");
    EXPECT_EQ(view->outWords().first(), "قف");
    // The language segments read the same in both languages.
    expectNoStaleTexts(view, {QStringLiteral("English"), QStringLiteral("العربية")});
    expectNoLatinText(view, kChannelsLatin);
}

// What is saved counts as unchanged; what is not is dropped as the page is left, asking nothing.
TEST_F(MessagingSettingsTest, UnsavedWordsAreDroppedWithoutAQuestionWhenAMenuEntryLeaves) {
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->hasChanges());
    ASSERT_TRUE(view->addWord(true, QStringLiteral("halt")));
    EXPECT_TRUE(view->hasChanges());
    QCoro::waitFor(view->save());
    EXPECT_FALSE(view->hasChanges());
    view->confirmationField(true)->setPlainText(QStringLiteral("Typed by hand"));
    EXPECT_TRUE(view->hasChanges());
    chooseMenuEntry(app.get(), QStringLiteral("/whatsapp/api-keys"));
    EXPECT_TRUE(waitFor([this] { return router().currentRouteName() == "/whatsapp/api-keys"; }));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

TEST_F(MessagingSettingsTest, RestoringTheDefaultsAsksFirst) {
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    auto no = view->reset();
    ASSERT_TRUE(answer("noButton"));
    answer("noButton")->click();
    QCoro::waitFor(std::move(no));
    EXPECT_EQ(requests(Routes::kResetOptOutPath), 0);
    auto yes = view->reset();
    ASSERT_TRUE(answer("yesButton"));
    answer("yesButton")->click();
    QCoro::waitFor(std::move(yes));
    EXPECT_EQ(toastText(), "Defaults restored");
    EXPECT_TRUE(view->outWords().isEmpty());
}

TEST_F(MessagingSettingsTest, TheCardsStandSideBySideFromNineHundred) {
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->cardsSideBySide());
    app->resize(700, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->cardsSideBySide());
}

TEST_F(MessagingSettingsTest, OptedOutCustomersComeFiftyAtATimeAndAFailedPageIsAskedAgain) {
    stopPromotions(120);
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    view->showCustomers();
    OptedOutList* list = view->optedOutList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return !list->loading(); }));
    EXPECT_EQ(list->rows().size(), 50);
    EXPECT_EQ(list->total(), 120);
    ASSERT_TRUE(list->moreButton()->isVisibleTo(list));
    // A failed page leaves the count where it was: the next press asks for the same page.
    backend.once("GET", QString::fromLatin1(Routes::kOptedOutPath), testbackend::Answer::withStatus(500));
    QCoro::waitFor(list->showMore());
    EXPECT_EQ(list->page(), 1);
    EXPECT_EQ(list->rows().size(), 50);
    QCoro::waitFor(list->showMore());
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kOptedOutPath))->query, "page=2&pageSize=50");
    QCoro::waitFor(list->showMore());
    EXPECT_EQ(list->rows().size(), 120);
    EXPECT_FALSE(list->moreButton()->isVisibleTo(list));

    // A search on Enter only; a slower earlier answer does not replace it.
    testbackend::Answer slow =
        testbackend::Answer::envelope(Json{{"total", 1}, {"items", Json::array({Json{{"contactId", 1}}})}});
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    slow.gate = gate;
    backend.once("GET", QString::fromLatin1(Routes::kOptedOutPath), slow);
    list->searchField()->setText(QStringLiteral("zzz"));
    list->submitSearch();
    list->searchField()->setText(QStringLiteral("nobody-matches"));
    QTest::keyClick(list->searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !list->loading(); }));
    gate->release();
    finishRequests();
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_EQ(list->emptyText()->text(), "No match.");
}

// The customers who stopped, as the merchant reads them in either language, wide and narrow: "Show more"
// right under the last row (no empty stretch of the list before it), the grey note of a customer who
// stopped from WhatsApp whole inside its room, and a nameless customer's dash beside the avatar.
TEST_F(MessagingSettingsTest, TheStoppedCustomersEndAtShowMoreWithWholeNotesAndDashesBesideTheAvatar) {
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 1400}, {"ar", 460}, {"en", 1400}, {"en", 460}};
    stopPromotions(120);
    for (const auto& c : cases) {
        const bool arabic = QString::fromLatin1(c.language) == u"ar";
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        S::load(c.language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 800);
        WhatsappOptOutView* view = openOptOut();
        ASSERT_TRUE(view) << when;
        view->showCustomers();
        OptedOutList* list = view->optedOutList();
        ASSERT_TRUE(list) << when;
        ASSERT_TRUE(waitFor([&] { return !list->loading() && list->moreButton()->isVisible(); })) << when;
        test::settleEvents();
        auto* scroll = list->findChild<QScrollArea*>();
        auto* table = list->findChild<ResponsiveTable*>();
        ASSERT_TRUE(scroll && table) << when;
        QWidget* content = scroll->widget();
        if (list->showsTable()) {
            // The table scrolls its own rows: nothing below it but "Show more", in sight.
            EXPECT_LE(content->height(), scroll->viewport()->height()) << when;
        } else {
            QListView* cards = table->cards();
            const QModelIndex last = cards->model()->index(cards->model()->rowCount() - 1, 0);
            const int cardsEnd = cards->mapTo(content, cards->visualRect(last).bottomLeft()).y();
            EXPECT_LE(list->moreButton()->mapTo(content, QPoint(0, 0)).y() - cardsEnd,
                      2 * look::settingsRowGap)
                << when;
        }
        int notes = 0;
        for (QLabel* note : list->findChildren<QLabel*>(QStringLiteral("onlyCustomer")))
            if (note->isVisible() && ++notes <= 2) {
                EXPECT_GT(inkLeftEdge(note, note), 0) << when;
                EXPECT_LT(inkRightEdge(note, note), note->width() - 1) << when;
            }
        EXPECT_GT(notes, 0) << when;
        int dashes = 0;
        for (QLabel* name : list->findChildren<QLabel*>(QStringLiteral("optedOutName")))
            if (name->isVisible() && name->text() == QStringLiteral("—") && ++dashes <= 2) {
                QWidget* cell = name->parentWidget();
                const int middle = cell->width() / 2;
                if (arabic)
                    EXPECT_GT(inkRightEdge(name, cell), middle) << when;
                else
                    EXPECT_LT(inkLeftEdge(name, cell), middle) << when;
            }
        EXPECT_GT(dashes, 0) << when;
    }
}

TEST_F(MessagingSettingsTest, ResubscribingRemovesTheCustomerAndViewersSeeNoButton) {
    contacts.demo = Json::array({Json{{"id", 5},
                                      {"phoneNumber", "96890000005"},
                                      {"marketingOptOut", true},
                                      {"optOut", Json{{"source", "staff"}}}},
                                 Json{{"id", 6},
                                      {"displayName", "Reem"},
                                      {"marketingOptOut", true},
                                      {"optOut", Json{{"source", "whatsapp"}}}}});
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tabs()->tabText(1), "Customers who stopped (2)");
    ASSERT_TRUE(view->addWord(true, QStringLiteral("halt")));
    view->showCustomers();
    OptedOutList* list = view->optedOutList();
    ASSERT_TRUE(waitFor([&] { return !list->loading(); }));
    EXPECT_TRUE(list->showsTable());
    ASSERT_TRUE(qobject_cast<QPushButton*>(list->rowAction(0)));
    EXPECT_EQ(qobject_cast<QLabel*>(list->rowAction(1))->text(),
              "Can't be undone — only the customer can, from WhatsApp");
    auto resubscribing = list->resubscribe(0);
    QPushButton* yes = answer("yesButton");
    ASSERT_TRUE(yes);
    EXPECT_TRUE(part<QLabel>("questionText")->text().startsWith("Resubscribe 96890000005 only if"));
    yes->click();
    QCoro::waitFor(std::move(resubscribing));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kResubscribePath))->json()["ContactId"], 5);
    EXPECT_EQ(list->rows().size(), 1);
    EXPECT_EQ(list->total(), 1);
    EXPECT_EQ(toastText(), "Resubscribed");
    // The tab and the words tab's link count one customer less at once, what was typed there kept.
    EXPECT_EQ(view->tabs()->tabText(1), "Customers who stopped (1)");
    EXPECT_EQ(part<QPushButton>("customersLink")->text(), "Customers who stopped promotions (1) ›");
    EXPECT_TRUE(view->hasChanges());
}

// The resubscribe question is read whole before it is answered: its text keeps its width in a wide window
// and wraps inside a narrow one, in either language, none of its lines cut at the window's edge.
TEST_F(MessagingSettingsTest, TheResubscribeQuestionIsReadWholeInANarrowWindow) {
    contacts.demo = Json::array({Json{{"id", 5},
                                      {"displayName", "خالد آل سعيد"},
                                      {"phoneNumber", "96890000005"},
                                      {"marketingOptOut", true},
                                      {"optOut", Json{{"source", "staff"}}}}});
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 460}, {"en", 460}, {"ar", 1400}};
    for (const auto& c : cases) {
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        showIn(c.language, c.width);
        WhatsappOptOutView* view = openOptOut();
        ASSERT_TRUE(view) << when;
        view->showCustomers();
        OptedOutList* list = view->optedOutList();
        ASSERT_TRUE(list && waitFor([&] { return !list->loading(); })) << when;
        auto resubscribing = list->resubscribe(0);
        QPushButton* no = answer("noButton");
        ASSERT_TRUE(no) << when;
        settleEvents();
        auto* text = part<QLabel>("questionText");
        auto* dialog = app->findChild<AlertDialog*>();
        ASSERT_TRUE(text && dialog) << when;
        // Inside the sheet, which stands inside the window.
        QWidget* window = text->window();
        const QRect sheet(dialog->panel()->mapTo(window, QPoint(0, 0)), dialog->panel()->size());
        const QRect at(text->mapTo(window, QPoint(0, 0)), text->size());
        EXPECT_TRUE(window->rect().contains(sheet)) << when;
        EXPECT_TRUE(sheet.contains(at)) << when;
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << when;
        if (c.width > 1000) EXPECT_EQ(text->width(), look::settingsDialogWidth) << when;
        no->click();
        QCoro::waitFor(std::move(resubscribing));
        EXPECT_EQ(list->rows().size(), 1) << when;
    }
}

TEST_F(MessagingSettingsTest, AViewOnlyMemberCannotSaveWordsNorResubscribe) {
    signInAsViewer("messaging.campaigns");
    WhatsappOptOutView* view = openOptOut();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->saveButton()->isEnabled());
    EXPECT_FALSE(view->resetButton()->isEnabled());
    view->showCustomers();
    OptedOutList* list = view->optedOutList();
    ASSERT_TRUE(waitFor([&] { return !list->loading(); }));
    for (int row = 0; row < list->rows().size(); ++row)
        EXPECT_FALSE(qobject_cast<QPushButton*>(list->rowAction(row))) << row;
}

} // namespace messaging_settings_test
} // namespace velmora::test
