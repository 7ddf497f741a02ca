#include "auth_routes.h"
#include "channel_routes.h"
#include "channels/channels_latin.h"
#include "features/channels/channels_screens.h"
#include "features/channels/channels_view.h"
#include "features/channels/chat_box_rules.h"
#include "features/channels/chat_box_settings_view.h"
#include "features/channels/numbers_rules.h"
#include "features/channels/whatsapp_numbers_view.h"
#include "features/channels/whatsapp_profile_view.h"
#include "features/media/foreground_return.h"
#include "navigation/list_page.h"
#include "navigation/placeholder_page.h"
#include "platform/file_dialogs.h"
#include "platform/url_opener.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QUrlQuery>

#include <tuple>

namespace velmora::test {
namespace channels_numbers_test {

using namespace channels;
using Routes = testbackend::ChannelRoutes;

WhatsappMetaBusinessEntity business(const char* status, const char* error = nullptr,
                                    const char* tier = nullptr) {
    WhatsappMetaBusinessEntity b;
    if (status) b.verificationStatus = QString::fromLatin1(status);
    if (error) b.error = QString::fromLatin1(error);
    if (tier) b.limitTier = QString::fromLatin1(tier);
    return b;
}

TEST(NumbersRules, HowMetaVerificationReads) {
    struct Case {
        const char* status;
        const char* error;
        Verification reading;
    };
    const Case cases[] = {
        {"verified", nullptr, Verification::verified},
        {"VERIFIED", nullptr, Verification::verified},
        {"verified_pending", nullptr, Verification::inReview},
        {"PENDING_REVIEW", nullptr, Verification::inReview},
        {"in_review", nullptr, Verification::inReview},
        {"REJECTED", nullptr, Verification::rejected},
        {"failed", nullptr, Verification::rejected},
        {"not_verified", nullptr, Verification::notVerified},
        {"", nullptr, Verification::notVerified},
        {nullptr, nullptr, Verification::notVerified},
        {"", "Meta timed out", Verification::unknown},
        {nullptr, "Meta timed out", Verification::unknown},
        {"unverified", "Meta timed out", Verification::notVerified},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verificationOf(business(c.status, c.error)), c.reading) << (c.status ? c.status : "(none)");
    EXPECT_EQ(verificationChip(business("", "x")).text, "Unknown");
    EXPECT_EQ(verificationChip(business("pending")).text, "Verification in review");

    // Missing lists are empty ones; a number Meta does not list has no record.
    WhatsappMetaStatusEntity status;
    EXPECT_TRUE(metaBusinesses(status).isEmpty());
    EXPECT_TRUE(metaNumbers(std::nullopt).isEmpty());
    MerchantWhatsappNumberEntity number;
    number.id = 4;
    EXPECT_EQ(metaFor(status, number), std::nullopt);
    WhatsappMetaNumberEntity meta;
    meta.id = 4;
    status.numbers = QList{meta};
    EXPECT_EQ(metaFor(status, number)->id, 4);
}

TEST(NumbersRules, TheLimitLadderAndTheExplanation) {
    using Mark = LadderStep::Mark;
    const auto marks = [](const QList<LadderStep>& steps) {
        QString out;
        for (const LadderStep& s : steps)
            out += s.mark == Mark::current ? u'C'
                   : s.mark == Mark::next  ? u'N'
                   : s.mark == Mark::later ? u'L'
                                           : u'-';
        return out;
    };
    const QList<LadderStep> low = limitLadder(QStringLiteral("TIER_250"), false);
    EXPECT_EQ(marks(low), "CNLLL");
    EXPECT_EQ(low[0].label, "250");
    EXPECT_EQ(low[0].second, "You are here");
    EXPECT_EQ(low[1].label, "2,000");
    EXPECT_EQ(low[1].second, "After verifying");
    EXPECT_EQ(low[4].second, "Automatic");
    const QList<LadderStep> thousand = limitLadder(QStringLiteral("tier_1k"), true);
    EXPECT_EQ(marks(thousand), "-CNLL");
    EXPECT_EQ(thousand[1].label, "1,000");
    EXPECT_EQ(thousand[2].second, "Automatic");
    EXPECT_EQ(limitLadder(QStringLiteral("TIER_2K"), true)[1].label, "2,000");
    EXPECT_EQ(marks(limitLadder(QStringLiteral("TIER_100K"), true)), "---CN");
    EXPECT_EQ(marks(limitLadder(QStringLiteral("TIER_UNLIMITED"), true)), "----C");
    EXPECT_EQ(limitLadder(QStringLiteral("TIER_UNLIMITED"), true)[4].label, "No limit");
    EXPECT_EQ(marks(limitLadder(std::nullopt, true)), "-----");
    EXPECT_TRUE(limitLadder(std::nullopt, true)[1].second.isEmpty());
    EXPECT_EQ(ladderStepOf(QStringLiteral("TIER_50")), 0);
    // Not verified but already past the first step: the next one comes by itself.
    EXPECT_EQ(limitLadder(QStringLiteral("TIER_1K"), false)[2].second, "Automatic");

    EXPECT_TRUE(businessExplanation(business("unverified", nullptr, "TIER_250"))
                    ->startsWith("That is why Meta limits sending"));
    EXPECT_TRUE(
        businessExplanation(business("unverified", nullptr, "TIER_1K"))->startsWith("Meta shows sending"));
    WhatsappMetaBusinessEntity held = business("verified", nullptr, "TIER_1K");
    EXPECT_EQ(businessExplanation(held), std::nullopt);
    held.canSend = QStringLiteral("limited");
    held.reason = QStringLiteral("Payment method missing");
    EXPECT_EQ(businessExplanation(held), "Meta's reason: Payment method missing");
    EXPECT_EQ(businessSectionNote(1), "(for all your numbers)");
    EXPECT_EQ(businessSectionNote(2), "(for all numbers in this account)");
}

TEST(NumbersRules, ChipsNameButtonsAndRowActions) {
    WhatsappMetaNumberEntity meta;
    meta.id = 4;
    meta.status = QStringLiteral("connected");
    EXPECT_EQ(metaStatusChip(meta).text, "Connected");
    meta.status = QStringLiteral("DELETED");
    EXPECT_EQ(metaStatusChip(meta).text, "Disconnected");
    meta.status = QStringLiteral("Migrating");
    EXPECT_EQ(metaStatusChip(meta).text, "Migrating");
    meta.error = QStringLiteral("token expired");
    EXPECT_EQ(metaStatusChip(meta).text, "Unknown now");
    EXPECT_EQ(metaStatusChip(meta).tooltip, "token expired");
    EXPECT_EQ(nameChip(meta), std::nullopt);

    MerchantWhatsappNumberEntity number;
    number.id = 4;
    number.verifiedName = QStringLiteral("Stored Name");
    EXPECT_EQ(nameAction(number, meta), NameAction::none); // Meta's error
    EXPECT_EQ(nameAction(number, std::nullopt), NameAction::none);
    meta.error.reset();
    meta.verifiedName = QString();
    EXPECT_EQ(displayNameOf(number, meta), "Stored Name");
    EXPECT_EQ(formCurrentName(number, meta), "");          // Meta has a name, an empty one
    EXPECT_EQ(nameAction(number, meta), NameAction::none); // canChangeName missing
    meta.canChangeName = true;
    EXPECT_EQ(nameAction(number, meta), NameAction::change);
    meta.newNameStatus = QStringLiteral("pending_review");
    meta.newDisplayName = QStringLiteral("Fresh");
    EXPECT_EQ(nameAction(number, meta), NameAction::none);
    EXPECT_EQ(nameChip(meta)->text, "In review: \"Fresh\"");
    meta.newNameStatus = QStringLiteral("APPROVED");
    EXPECT_EQ(nameAction(number, meta), NameAction::activate);
    EXPECT_EQ(nameChip(meta)->text, "New name approved");
    number.isCoexistence = true;
    EXPECT_EQ(nameAction(number, meta), NameAction::coexistenceInfo);
    meta.newNameStatus.reset();
    EXPECT_EQ(nameChip(meta)->text, "Not reviewed yet");

    // The hosting line follows Meta; Activate follows the number's own flag.
    meta.isCoexistence = false;
    EXPECT_FALSE(runsInCoexistence(number, meta));
    EXPECT_EQ(hostingLine(runsInCoexistence(number, meta)), "On Velmora only");
    EXPECT_FALSE(offersActivate(number));
    number.isCoexistence.reset();
    EXPECT_TRUE(offersActivate(number));
    number.isRegistered = true;
    EXPECT_FALSE(offersActivate(number));
    EXPECT_TRUE(offersSetDefault(number));
    number.isDefault = true;
    EXPECT_FALSE(offersSetDefault(number));

    EXPECT_FALSE(nameSendable(QStringLiteral(" ab "), QStringLiteral("Shop"), false));
    EXPECT_FALSE(nameSendable(QStringLiteral(" Shop "), QStringLiteral("Shop "), false));
    EXPECT_TRUE(nameSendable(QStringLiteral("shop"), QStringLiteral("Shop"), false));
    EXPECT_FALSE(nameSendable(QStringLiteral("New Name"), QStringLiteral("Shop"), true));

    EXPECT_EQ(
        signupAddress(QStringLiteral("https://api.example.com/"), QStringLiteral("a.b-c_d"), true).toString(),
        "https://api.example.com/api/v1/Messaging/assets/"
        "embedded_signup.html#token=a.b-c_d&mode=coexistence");
    const QUrl plain = signupAddress(QStringLiteral("https://api.example.com"), QStringLiteral("t0k"), false);
    EXPECT_TRUE(plain.query().isEmpty());
    EXPECT_EQ(plain.fragment(), "token=t0k");
}

TEST(ChatBoxRules, HostsTimesAndTheKey) {
    struct Case {
        const char* typed;
        const char* host;
    };
    const Case cases[] = {
        {"HTTPS://Shop.Example.com:8080/cart?x=1", "shop.example.com"},
        {"  www.My-Store.co.uk/  ", "www.my-store.co.uk"},
        {"store.example.com.", "store.example.com"},
        {"example.com#top", "example.com"},
        {"localhost", nullptr},
        {"192.168.1.10", nullptr},
        {"shop", nullptr},
        {"-bad.example.com", nullptr},
        {"مثال.com", nullptr},
        {"   ", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanHost(QString::fromUtf8(c.typed)),
                  c.host ? std::optional(QString::fromLatin1(c.host)) : std::nullopt)
            << c.typed;

    // A zone, written as "Z" or as an offset of either sign, is the text's own; only a bare date is UTC.
    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(serverTime(QStringLiteral("2026-03-01T12:00:00")), noon);
    EXPECT_EQ(serverTime(QStringLiteral("2026-03-01T12:00:00Z")), noon);
    EXPECT_EQ(serverTime(QStringLiteral("2026-03-01T17:00:00+05:00")), noon);
    EXPECT_EQ(serverTime(QStringLiteral("2026-03-01T07:00:00-05:00")), noon);
    EXPECT_EQ(serverTime(QStringLiteral("2026-03-01T12:00:00.250")), noon.addMSecs(250));
    EXPECT_EQ(serverTime(QStringLiteral("tomorrow")), std::nullopt);
    EXPECT_EQ(localTime(std::nullopt), std::nullopt);
    EXPECT_EQ(localTime(QStringLiteral("2026-03-01T07:00:00-05:00")),
              QLocale(QLocale::English).toString(noon.toLocalTime(), QStringLiteral("d MMM, HH:mm")));

    EXPECT_EQ(maskedChatBoxKey(QStringLiteral("k9Qe")),
              QStringLiteral("vcb_sec_") + QString(12, QChar(0x2022)) + "k9Qe");
    EXPECT_TRUE(maskedChatBoxKey(std::nullopt).endsWith(QChar(0x2022)));
    ChatBoxSettingsEntity settings;
    noteNewKey(settings, QStringLiteral("vcb_sec_0123456789abWXYZ"), noon);
    EXPECT_EQ(settings.secretKeyLast4, "WXYZ");
    EXPECT_EQ(settings.prevSecretKeyExpiresAt, std::nullopt); // the first key ever
    noteNewKey(settings, QStringLiteral("vcb_sec_98765"), noon);
    EXPECT_EQ(settings.secretKeyLast4, "8765");
    EXPECT_EQ(serverTime(settings.prevSecretKeyExpiresAt), noon.addDays(1));
    EXPECT_EQ(serverTime(settings.secretKeyCreatedAt), noon);
}

TEST(ChatBoxRules, TheSaveBodyAndTheCodeLines) {
    ChatBoxSettingsEntity settings;
    settings.showOnStore = true; // sent as kept even while the store is off
    settings.secretKeyLast4 = QStringLiteral("abcd");
    settings.scriptLine = QStringLiteral("<script>");
    const Json body = chatBoxSaveBody(settings, {.websites = {"a.example.com"},
                                                 .askAfterMessages = 7,
                                                 .aiRepliesPerVisitorPerDay = 0,
                                                 .greetingAr = QStringLiteral(" مرحبا "),
                                                 .greetingEn = QString()});
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, QStringList({"IsEnabled", "ShowOnStore", "AllowedWebsites", "AllowTestHosts", "AskFor",
                                 "AskAfterMessages", "ConfirmWithCode", "CodePhoneNumberId", "NameMode",
                                 "AiRepliesPerVisitorPerDay", "Color", "Position", "GreetingAr", "GreetingEn",
                                 "ShowWhatsAppButton"}));
    EXPECT_EQ(body["ShowOnStore"], true);
    EXPECT_EQ(body["NameMode"], 1);
    EXPECT_EQ(body["CodePhoneNumberId"], 0);
    EXPECT_EQ(body["Color"], "");
    EXPECT_EQ(body["GreetingAr"], " مرحبا ");
    EXPECT_EQ(body["ShowWhatsAppButton"], true);
    EXPECT_EQ(body["AskAfterMessages"], 7);

    EXPECT_EQ(boxNumber(QStringLiteral("007")), 7);
    EXPECT_EQ(boxNumber(QString()), std::nullopt);
    // The check stops at the first box without a number, which then takes the keyboard.
    const ChatBoxEntries typed{.websites = {"a.example.com"}, .askAfter = " 3 ", .aiLimit = "05"};
    const Checked<Json> checked = checkChatBox(settings, typed);
    ASSERT_TRUE(checked);
    EXPECT_EQ((*checked)["AskAfterMessages"], 3);
    EXPECT_EQ((*checked)["AiRepliesPerVisitorPerDay"], 5);
    EXPECT_EQ((*checked)["AllowedWebsites"].size(), 1u);
    for (const auto& [askAfter, aiLimit, field] :
         {std::tuple{"", "", "askAfterBox"}, {"2", "", "aiLimitBox"}}) {
        ChatBoxEntries blank = typed;
        blank.askAfter = QString::fromUtf8(askAfter);
        blank.aiLimit = QString::fromUtf8(aiLimit);
        EXPECT_EQ(checkChatBox(settings, blank).problem(),
                  (FieldProblem{QString::fromUtf8(field), "Please enter numbers only."}));
    }

    EXPECT_EQ(codeHint(settings)->text, "Connect a WhatsApp number to send codes.");
    ChatBoxPhoneOptionEntity phone;
    phone.id = 5;
    settings.phoneNumbers = QList{phone};
    EXPECT_EQ(codeHint(settings)->text, "Codes need \"Phone\" or \"Phone or email\".");
    chooseAskFor(settings, 1);
    settings.confirmWithCode = true;
    EXPECT_TRUE(codesPossible(settings));
    EXPECT_EQ(codeHint(settings), std::nullopt); // no state named yet
    settings.codeTemplateStatus = QStringLiteral("rejected");
    EXPECT_EQ(codeHint(settings)->text, "Meta rejected the code message.");
    settings.codeTemplateReason = QStringLiteral("Wrong category");
    EXPECT_EQ(codeHint(settings)->text, "Meta rejected the code message: Wrong category.");
    settings.codeTemplateStatus = QStringLiteral("pending");
    EXPECT_TRUE(codeHint(settings)->text.startsWith("Code message waiting"));
    chooseAskFor(settings, 2);
    EXPECT_EQ(settings.confirmWithCode, false);
    chooseAskFor(settings, 3);
    EXPECT_EQ(settings.confirmWithCode, false);
}

TEST(ProfileRules, CategoriesFileNamesAndThePicture) {
    EXPECT_EQ(verticalCodes().size(), 21);
    EXPECT_EQ(verticalLabel(QStringLiteral("UNDEFINED")), "Not set");
    EXPECT_EQ(verticalLabel(QStringLiteral("RETAIL")), "Shopping & Retail");
    EXPECT_EQ(verticalLabel(QStringLiteral("SPACE")), "SPACE");
    EXPECT_EQ(profilePictureName(QStringLiteral("C:\\Users\\me\\shop.png")), "shop.png");
    EXPECT_EQ(profilePictureName(QStringLiteral("/home/me/logo.jpg")), "logo.jpg");
    EXPECT_EQ(profilePictureName(QStringLiteral("/home/me/")), "profile.jpg");

    QImage wide(1000, 800, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    const QByteArray sent = profilePictureBytes(png);
    EXPECT_TRUE(sent.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(sent).size(), QSize(640, 512));
    EXPECT_TRUE(profilePictureBytes("not a picture").isEmpty());
}

class ChannelsScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        channels::registerChannelScreens();
        ScreenCatalog::unregisterScreen(QStringLiteral("PageConnectView"));
        platform::UrlOpener::setCurrent(&opener);
        platform::FileDialogs::setCurrent(&dialogs);
        signIn(QStringLiteral("tok.en-1"));
        app->resize(1280, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    void TearDown() override {
        platform::UrlOpener::setCurrent(nullptr);
        platform::FileDialogs::setCurrent(nullptr);
        ScreenTest::TearDown();
    }
    void signInAsViewer(const QStringList& areas) {
        const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
        backend.addViewOnlyMember(viewer);
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
        QMap<QString, qint64> levels;
        for (const QString& area : areas)
            levels.insert(area, qint64(PermissionLevel::view));
        signInAsMember(levels, QStringLiteral("whatsapp"));
        PageAccess::setReadOnlyProvider([] { return true; });
    }
    WhatsappNumbersView* openNumbers() {
        auto* view = open<WhatsappNumbersView>(QStringLiteral("/whatsapp/numbers"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(waitFor([&] { return view && !view->numbersPending() && !view->loadingMeta(); }));
        return view;
    }
    template <class W> W* part(const char* name) const {
        return app->findChild<W*>(QString::fromLatin1(name));
    }
    QPushButton* answer(const char* name) const {
        QPushButton* button = nullptr;
        EXPECT_TRUE(
            waitFor([&] { return (button = part<QPushButton>(name)) != nullptr && button->isVisible(); }));
        return button;
    }
    int requests(const char* path) const { return int(backend.requestsTo(QString::fromLatin1(path)).size()); }
    // The rows as the window shows them: the table from 700 wide, the cards below.
    static QWidget* shownRows(WhatsappNumbersView* view) {
        ResponsiveTable* table = view->page()->table();
        return table->showsCards() ? static_cast<QWidget*>(table->cards()) : table->table();
    }
    // The shown widgets of the rows named `name`: a row's cells made again leave the old ones hidden.
    template <class W> static QList<W*> inRows(WhatsappNumbersView* view, const char* name) {
        QWidget* rows = shownRows(view);
        QList<W*> shown;
        for (W* widget : rows->findChildren<W*>(QString::fromLatin1(name)))
            if (widget->isVisibleTo(rows)) shown << widget;
        return shown;
    }
    static QStringList texts(QWidget* root, const char* name) {
        QStringList out;
        for (const QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name)))
            out << label->text();
        return out;
    }
    // A fourth number, 4, whose business is not verified on the lowest tier.
    void addNumberFour() {
        routes.demo.numbers.push_back(Json{{"id", 4},
                                           {"displayPhoneNumber", "+968 7000 0004"},
                                           {"verifiedName", "Old Name"},
                                           {"isRegistered", true},
                                           {"isDefault", false}});
        routes.demo.metaNumbers.push_back(Json{{"id", 4},
                                               {"status", "CONNECTED"},
                                               {"verifiedName", "Old Name"},
                                               {"nameStatus", "APPROVED"},
                                               {"canChangeName", true}});
    }

    Routes routes{backend};
    platform::FakeUrlOpener opener;
    platform::FakeFileDialogs dialogs;
};

TEST_F(ChannelsScreensTest, ConnectingInTheBrowserReloadsOnceOnReturn) {
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->numbers().size(), 3);
    const int loads = requests(Routes::kNumbersPath);
    // Coming back without having left for the browser reloads nothing.
    media::ForegroundReturn::instance().notifyReturned();
    EXPECT_EQ(requests(Routes::kNumbersPath), loads);

    part<QPushButton>("connectExisting")->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toString(),
              base() + "/api/v1/Messaging/assets/embedded_signup.html#token=tok.en-1&mode=coexistence");
    EXPECT_EQ(toastText(),
              "Continue in your browser, then return — your numbers will refresh automatically.");
    EXPECT_TRUE(view->waitingForBrowser());
    media::ForegroundReturn::instance().notifyReturned();
    ASSERT_TRUE(
        waitFor([&] { return requests(Routes::kNumbersPath) == loads + 1 && !view->numbersPending(); }));
    media::ForegroundReturn::instance().notifyReturned();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests(Routes::kNumbersPath), loads + 1);

    // A browser that refuses arms nothing and says so.
    opener.succeeds = false;
    part<QPushButton>("connectWhatsApp")->click();
    EXPECT_EQ(opener.opened.last().fragment(), "token=tok.en-1");
    EXPECT_FALSE(view->waitingForBrowser());
    EXPECT_EQ(toastText(), "Could not start the connection. Please try again.");
    expectNoStaleTexts(view);
    expectNoLatinText(view, kChannelsLatin);
}

TEST_F(ChannelsScreensTest, TheBusinessCardsAndTheRowsShowMetaStatus) {
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("businessCard")).size(), 2);
    EXPECT_TRUE(texts(view, "businessName").contains("Velmora Demo"));
    // The unverified business on the lowest tier: its first card.
    QWidget* card = view->findChildren<QWidget*>(QStringLiteral("businessCard")).first();
    EXPECT_TRUE(texts(card, "verificationChip").contains("Business not verified"));
    EXPECT_TRUE(texts(card, "businessExplanation").first().startsWith("That is why Meta limits sending"));
    ASSERT_TRUE(card->findChild<QPushButton*>(QStringLiteral("verifyBusiness")));
    EXPECT_EQ(texts(card, "ladderLabel"), QStringList({"250", "2,000", "10,000", "100,000", "No limit"}));
    EXPECT_EQ(texts(card, "ladderSecond"),
              QStringList({"You are here", "After verifying", "Automatic", "Automatic", "Automatic"}));
    card->findChild<QPushButton*>(QStringLiteral("verifyBusiness"))->click();
    EXPECT_EQ(opener.opened.last().toString(), "https://business.facebook.com/settings/security");

    // Rows: number 1 is connected and default; number 2 waits for activation with a new name in review;
    // number 3 runs on the app too, so it offers how names are reviewed and no activation. The table and
    // the narrow cards show the same widgets and row buttons.
    const auto expectEveryCell = [&](const char* width) {
        SCOPED_TRACE(width);
        QStringList statuses;
        for (const QLabel* chip : inRows<QLabel>(view, "statusChip"))
            statuses << chip->text();
        EXPECT_EQ(statuses.size(), 3);
        EXPECT_TRUE(statuses.contains("Connected"));
        QStringList names;
        for (const QLabel* chip : inRows<QLabel>(view, "nameChip"))
            names << chip->text();
        EXPECT_TRUE(names.contains("In review: \"Velmora Sales\"")) << names.join(", ").toStdString();
        EXPECT_EQ(inRows<QLabel>(view, "phoneNumber").size(), 3);
        EXPECT_EQ(inRows<QWidget>(view, "defaultMark").size(), 1);
        EXPECT_EQ(inRows<QWidget>(view, "qualityPill").size() + inRows<QWidget>(view, "qualityDash").size(),
                  3);
        EXPECT_EQ(inRows<CustomSwitch>(view, "inboundSwitch").size(), 3);
        EXPECT_EQ(inRows<ActionButton>(view, "activateNumber").size(), 1);
        EXPECT_EQ(inRows<ActionButton>(view, "setDefaultNumber").size(), 2);
        EXPECT_EQ(inRows<ActionButton>(view, "deregisterNumber").size(), 3);
        EXPECT_EQ(inRows<QPushButton>(view, "nameInfo").size(), 1);
        EXPECT_EQ(inRows<QPushButton>(view, "changeName").size(), 1);
        EXPECT_TRUE(texts(shownRows(view), "hostingLine").contains("On the app + Velmora"));
    };
    expectEveryCell("wide");
    EXPECT_TRUE(view->page()->rowAction(1, QStringLiteral("activateNumber")));
    EXPECT_FALSE(view->page()->rowAction(0, QStringLiteral("activateNumber")));
    EXPECT_TRUE(texts(view, "dailyLimitLine").isEmpty()); // Meta answered

    // Meta cannot be read: a dash per row, the number's own limit, and a retry that asks afresh.
    backend.setAnswer("GET", Routes::kMetaStatusPath, testbackend::Answer::withStatus(500));
    part<QPushButton>("refreshNumbers")->click();
    ASSERT_TRUE(waitFor([&] { return view->metaFailed() && !view->loadingMeta(); }));
    EXPECT_EQ(inRows<QLabel>(view, "statusDash").size(), 3);
    EXPECT_TRUE(texts(shownRows(view), "dailyLimitLine").contains("Daily limit: 250"));
    backend.clearAnswers();
    Routes again{backend};
    view->findChild<QPushButton*>(QStringLiteral("metaRetry"))->click();
    ASSERT_TRUE(waitFor([&] { return view->metaStatus() && !view->loadingMeta(); }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kMetaStatusPath))->query, "refresh=true");

    // Narrow: one card per number, every column's widget and button on it.
    app->resize(650, 800);
    ASSERT_TRUE(waitFor([&] {
        return view->page()->table()->showsCards() && inRows<CustomSwitch>(view, "inboundSwitch").size() == 3;
    }));
    expectEveryCell("narrow");
    expectNoStaleTexts(view);
    expectNoLatinText(view, kChannelsLatin);
}

TEST_F(ChannelsScreensTest, DeregisteringNeedsTheWordAndReloads) {
    addNumberFour();
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    MerchantWhatsappNumberEntity four = view->numbers().last();
    ASSERT_EQ(four.id, 4);
    auto asking = view->confirmDeregister(four);
    QLineEdit* field = nullptr;
    ASSERT_TRUE(waitFor([&] { return (field = part<QLineEdit>("confirmField")) != nullptr; }));
    QPushButton* yes = part<QPushButton>("yesButton");
    for (const char* typed : {"Delete it", "delet", " delete x"}) {
        field->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(yes->isEnabled()) << typed;
    }
    field->setText(QStringLiteral(" dELETE "));
    EXPECT_TRUE(yes->isEnabled());
    const int loads = requests(Routes::kNumbersPath);
    yes->click();
    ASSERT_TRUE(
        waitFor([&] { return requests(Routes::kNumbersPath) == loads + 1 && !view->numbersPending(); }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kDeregisterPath))->target(),
              "/api/v1/Messaging/WhatsApp/DeregisterWhatsAppNumber?id=4");
    EXPECT_EQ(toastText(), "Number deregistered and removed.");
    EXPECT_EQ(view->numbers().size(), 3);

    // A number without an id asks nothing and sends nothing.
    MerchantWhatsappNumberEntity nameless;
    QCoro::waitFor(view->confirmDeregister(nameless));
    EXPECT_FALSE(part<QLineEdit>("confirmField"));
}

TEST_F(ChannelsScreensTest, ANewDisplayNameGoesToMetaForReview) {
    addNumberFour();
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    view->openChangeName(view->numbers().last());
    const auto field = [&] { return part<QLineEdit>("newNameField"); };
    const auto send = [&] { return part<QAbstractButton>("sendNewName"); };
    ASSERT_TRUE(field());
    field()->setText(QStringLiteral("ab"));
    EXPECT_FALSE(send()->isEnabled());
    field()->setText(QStringLiteral(" Old Name "));
    EXPECT_FALSE(send()->isEnabled());
    QTest::keyClick(field(), Qt::Key_Return); // does nothing either
    EXPECT_EQ(requests(Routes::kRequestNamePath), 0);
    field()->setText(QStringLiteral("  New Name "));
    ASSERT_TRUE(send()->isEnabled());
    const int metaLoads = requests(Routes::kMetaStatusPath);
    send()->click();
    ASSERT_TRUE(waitFor([&] { return !field(); }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kRequestNamePath))->json(),
              Json::parse(R"({"id":4,"name":"New Name"})"));
    EXPECT_EQ(toastText(), "Sent to Meta for review");
    ASSERT_TRUE(
        waitFor([&] { return requests(Routes::kMetaStatusPath) == metaLoads + 1 && !view->loadingMeta(); }));
    EXPECT_TRUE(texts(view, "nameChip").contains("In review: \"New Name\""));

    // A refused name keeps the form open with what was typed.
    view->openChangeName(view->numbers().first());
    ASSERT_TRUE(field());
    backend.once("POST", Routes::kRequestNamePath,
                 testbackend::Answer::envelope(false, false, QStringLiteral("Name not allowed")));
    field()->setText(QStringLiteral("Cheap Deals"));
    send()->click();
    ASSERT_TRUE(waitFor([&] { return !feedback.errorTexts().isEmpty() && send()->isEnabled(); }));
    EXPECT_EQ(field()->text(), "Cheap Deals");
    EXPECT_EQ(feedback.errorTexts().last(), "Name not allowed");
    part<QAbstractButton>("cancelNewName")->click();
    EXPECT_TRUE(waitFor([&] { return !field(); }));

    // Meta approved a name: the row offers to activate it, which reads Meta afresh.
    routes.demo.metaNumbers[0]["newNameStatus"] = "APPROVED";
    routes.demo.metaNumbers[0]["newDisplayName"] = "Velmora Store";
    QCoro::waitFor(view->getMeta(true));
    QPushButton* activate = view->findChild<QPushButton*>(QStringLiteral("activateName"));
    ASSERT_TRUE(activate);
    activate->click();
    ASSERT_TRUE(waitFor([&] { return toastText() == "The new name is active" && !view->loadingMeta(); }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kActivateNamePath))->query, "id=1");
    EXPECT_TRUE(texts(view, "displayName").contains("Velmora Store"));
}

// The coexistence number's "How is the name reviewed?" reads whole in either language: each paragraph as
// wide as the dialog's body and as tall as its text wraps there (the first one stood in a box of its own
// width, its top and last lines cut), its letters inside it.
TEST_F(ChannelsScreensTest, TheCoexistenceNameDialogShowsItsParagraphsWhole) {
    for (const char* language : {"ar", "en"}) {
        S::load(language);
        QApplication::setLayoutDirection(l10n::arabicInterface() ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        WhatsappNumbersView* view = openNumbers();
        ASSERT_TRUE(view) << language;
        const QList<QPushButton*> info = inRows<QPushButton>(view, "nameInfo");
        ASSERT_EQ(info.size(), 1) << language;
        info.first()->click();
        AlertDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>()) && dialog->isVisible(); }))
            << language;
        test::settleEvents();
        const QMargins padding = dialog->options().padding;
        const int body = dialog->panel()->width() - padding.left() - padding.right();
        const QList<QLabel*> paragraphs = dialog->findChildren<QLabel*>(QStringLiteral("coexistenceText"));
        ASSERT_EQ(paragraphs.size(), 2) << language;
        for (QLabel* paragraph : paragraphs) {
            EXPECT_EQ(paragraph->width(), body) << language;
            EXPECT_GE(paragraph->height(), paragraph->heightForWidth(paragraph->width())) << language;
            // Its letters stay off its sides, where the last one of an Arabic line was cut.
            EXPECT_GT(inkLeftEdge(paragraph, paragraph), 0) << language;
            EXPECT_LT(inkRightEdge(paragraph, paragraph), paragraph->width() - 1) << language;
            EXPECT_TRUE(dialog->panel()->rect().contains(
                QRect(paragraph->mapTo(dialog->panel(), QPoint(0, 0)), paragraph->size())))
                << language;
        }
        part<QPushButton>("coexistenceOk")->click();
        ASSERT_TRUE(waitFor([&] { return !app->findChild<AlertDialog*>(); })) << language;
    }
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(ChannelsScreensTest, TheCustomerMessagesSwitchAsksOnlyToTurnOff) {
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    const int loads = requests(Routes::kNumbersPath);
    auto switches = inRows<CustomSwitch>(view, "inboundSwitch");
    ASSERT_EQ(switches.size(), 3);
    // Number 2 is off: switching it on asks nothing.
    ASSERT_FALSE(switches[1]->value());
    switches[1]->setFocus();
    QTest::keyClick(switches[1], Qt::Key_Space);
    EXPECT_FALSE(switches[1]->value()); // stays until the server agrees
    ASSERT_TRUE(waitFor([&] { return view->numbers()[1].inboundEnabled == true; }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kInboundPath))->query, "id=2&enabled=true");
    EXPECT_EQ(toastText(), "Receiving customer messages");
    // Number 1 on: turning it off asks first; No sends nothing.
    switches = inRows<CustomSwitch>(view, "inboundSwitch");
    EXPECT_TRUE(switches[1]->value());
    auto off = view->onInboundSwitch(view->numbers()[0], false);
    ASSERT_TRUE(answer("noButton"));
    answer("noButton")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests(Routes::kInboundPath), 1);
    auto offAgain = view->onInboundSwitch(view->numbers()[0], false);
    ASSERT_TRUE(answer("yesButton"));
    answer("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return view->numbers()[0].inboundEnabled == false; }));
    EXPECT_EQ(toastText(), "Customer messages turned off");
    EXPECT_EQ(requests(Routes::kNumbersPath), loads); // changed in place

    // Activating reloads the list, and Meta again without a fresh read.
    auto activating = view->confirmActivate(view->numbers()[1]);
    ASSERT_TRUE(answer("yesButton"));
    answer("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return requests(Routes::kNumbersPath) == loads + 1 && !view->loadingMeta(); }));
    EXPECT_EQ(toastText(), "Number activated.");
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kMetaStatusPath))->query, "refresh=false");
}

TEST_F(ChannelsScreensTest, TheNewestLoadOfTheNumbersWins) {
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    testbackend::Answer slow = testbackend::Answer::envelope(Json::array({Json{{"id", 9}}}));
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    slow.gate = gate;
    backend.once("GET", Routes::kNumbersPath, slow);
    auto first = view->getNumbers();
    auto second = view->getNumbers();
    ASSERT_TRUE(waitFor([&] { return requests(Routes::kNumbersPath) >= 3 && !view->numbersPending(); }));
    EXPECT_EQ(view->numbers().size(), 3);
    gate->release();
    QCoro::waitFor(first);
    EXPECT_EQ(view->numbers().size(), 3); // the older, slower answer came last and changed nothing
}

TEST_F(ChannelsScreensTest, AViewerCannotChangeNumbersOrTheChatBox) {
    signInAsViewer({"messaging.channels", "messaging.profile"});
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    for (QWidget* part : {view->findChild<QWidget*>(QStringLiteral("numbersAbove")), shownRows(view)})
        for (const QPushButton* button : part->findChildren<QPushButton*>()) {
            const bool allowed = button->objectName() == QLatin1String("nameInfo") ||
                                 button->objectName() == QLatin1String("verifyBusiness");
            EXPECT_TRUE(allowed || !button->isEnabled()) << button->objectName().toStdString();
        }
    EXPECT_FALSE(part<QPushButton>("connectWhatsApp")->isEnabled());
    EXPECT_FALSE(part<QPushButton>("connectExisting")->isEnabled());
    EXPECT_TRUE(part<QPushButton>("refreshNumbers")->isEnabled());
    ASSERT_EQ(inRows<ActionButton>(view, "deregisterNumber").size(), 3);
    for (const ActionButton* button : shownRows(view)->findChildren<ActionButton*>())
        EXPECT_FALSE(button->isActive()) << button->objectName().toStdString();
    for (const CustomSwitch* toggle : inRows<CustomSwitch>(view, "inboundSwitch"))
        EXPECT_LT(toggle->tileOpacity(), 1.0);
    view->connectWhatsApp(false);
    EXPECT_TRUE(opener.opened.isEmpty());

    auto* channels = open<ChannelsView>(QStringLiteral("/whatsapp/channels"));
    ASSERT_TRUE(channels);
    channels->selectTab(2);
    auto* chatBox = qobject_cast<ChatBoxSettingsView*>(channels->tabScreen());
    ASSERT_TRUE(chatBox);
    ASSERT_TRUE(waitFor([&] { return !chatBox->loading(); }));
    EXPECT_FALSE(chatBox->findChild<QPushButton*>(QStringLiteral("chatBoxSave"))->isEnabled());
    EXPECT_FALSE(chatBox->findChild<QPushButton*>(QStringLiteral("createChatBoxKey"))->isEnabled());

    auto* profile = open<WhatsappProfileView>(QStringLiteral("/whatsapp/profile"));
    ASSERT_TRUE(profile);
    ASSERT_TRUE(waitFor([&] { return !profile->loading(); }));
    EXPECT_FALSE(profile->photoButton()->isEnabled());
    QCoro::waitFor(profile->save());
    EXPECT_EQ(requests(Routes::kUpdateProfilePath), 0);
}

TEST_F(ChannelsScreensTest, TheChannelsPageBuildsOnlyTheShownTab) {
    auto* view = open<ChannelsView>(QStringLiteral("/whatsapp/channels"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->currentTab(), 0);
    ASSERT_TRUE(qobject_cast<WhatsappNumbersView*>(view->tabScreen()));
    EXPECT_TRUE(qobject_cast<WhatsappNumbersView*>(view->tabScreen())->embedded());
    EXPECT_TRUE(view->howTo());
    ASSERT_TRUE(
        waitFor([&] { return !qobject_cast<WhatsappNumbersView*>(view->tabScreen())->numbersPending(); }));
    expectNoStaleTexts(view);
    expectNoLatinText(view, kChannelsLatin);

    view->tabButton(1)->click();
    auto* placeholder = qobject_cast<PlaceholderPage*>(view->tabScreen());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(view->findChildren<WhatsappNumbersView*>().size(), 0);
    EXPECT_FALSE(view->howTo());

    view->tabButton(2)->click();
    auto* chatBox = qobject_cast<ChatBoxSettingsView*>(view->tabScreen());
    ASSERT_TRUE(chatBox);
    ASSERT_TRUE(waitFor([&] { return !chatBox->loading(); }));
    // Unsaved changes go with the tab.
    chatBox->findChild<QPushButton*>(QStringLiteral("askFor0"))->click();
    view->tabButton(0)->click();
    view->tabButton(2)->click();
    chatBox = qobject_cast<ChatBoxSettingsView*>(view->tabScreen());
    ASSERT_TRUE(waitFor([&] { return !chatBox->loading(); }));
    EXPECT_EQ(chatBox->settings()->askFor, 1);
    EXPECT_EQ(requests(Routes::kChatBoxPath), 2);

    // Narrow: the tab bar heads the body, out of the title line.
    const QWidget* titleLine = view->tabBar()->parentWidget();
    app->resize(650, 800);
    ASSERT_TRUE(waitFor([&] { return view->tabBar()->parentWidget() != titleLine; }));
    expectNoStaleTexts(view);
    expectNoLatinText(view, kChannelsLatin);
}

TEST_F(ChannelsScreensTest, TheChatBoxWebsitesSaveAndKey) {
    auto* view = open<ChannelsView>(QStringLiteral("/whatsapp/channels"));
    ASSERT_TRUE(view);
    view->selectTab(2);
    auto* chatBox = qobject_cast<ChatBoxSettingsView*>(view->tabScreen());
    ASSERT_TRUE(chatBox);
    ASSERT_TRUE(waitFor([&] { return !chatBox->loading(); }));
    EXPECT_TRUE(chatBox->twoColumns());
    EXPECT_EQ(chatBox->websites().size(), 2);

    const auto add = [&](const QString& typed) {
        auto adding = chatBox->addWebsite();
        QLineEdit* field = nullptr;
        ASSERT_TRUE(waitFor([&] { return (field = part<QLineEdit>("websiteField")) != nullptr; }));
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCoro::waitFor(adding);
    };
    add(QStringLiteral("HTTPS://Shop.Example.com:8080/cart?x=1"));
    EXPECT_EQ(chatBox->websites().last(), "shop.example.com");
    add(QStringLiteral("shop.example.com/other"));
    EXPECT_EQ(chatBox->websites().size(), 3);
    {
        // No host name: the dialog stays with what was typed.
        auto adding = chatBox->addWebsite();
        QLineEdit* field = nullptr;
        ASSERT_TRUE(waitFor([&] { return (field = part<QLineEdit>("websiteField")) != nullptr; }));
        field->setText(QStringLiteral("localhost"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(toastText().startsWith("That is not a website address (example: "));
        ASSERT_EQ(part<QLineEdit>("websiteField"), field);
        EXPECT_EQ(field->text(), "localhost");
        EXPECT_TRUE(field->hasFocus());
        part<QPushButton>("websiteCancel")->click();
        QCoro::waitFor(adding);
        EXPECT_EQ(chatBox->websites().size(), 3);
    }

    // An emptied number box stops Save, even while it is hidden.
    chatBox->findChild<QPushButton*>(QStringLiteral("askFor0"))->click();
    chatBox->findChild<QLineEdit*>(QStringLiteral("aiLimitBox"))->setText(QString());
    chatBox->findChild<QPushButton*>(QStringLiteral("chatBoxSave"))->click();
    EXPECT_EQ(toastText(), "Please enter numbers only.");
    EXPECT_EQ(requests(Routes::kSaveChatBoxPath), 0);
    chatBox->findChild<QLineEdit*>(QStringLiteral("aiLimitBox"))->setText(QStringLiteral("05"));
    chatBox->findChild<QAbstractButton*>(QStringLiteral("swatch12805C"))->click();
    QCoro::waitFor(chatBox->save());
    const Json sent = backend.lastRequestTo(QString::fromLatin1(Routes::kSaveChatBoxPath))->json();
    EXPECT_EQ(sent.begin().key(), "IsEnabled");
    EXPECT_EQ(std::prev(sent.end()).key(), "ShowWhatsAppButton");
    EXPECT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent["AllowedWebsites"].size(), 3u);
    EXPECT_EQ(sent["AiRepliesPerVisitorPerDay"], 5);
    EXPECT_EQ(sent["AskFor"], 0);
    EXPECT_EQ(sent["ConfirmWithCode"], false);
    EXPECT_EQ(sent["Color"], "#12805C");
    EXPECT_EQ(toastText(), "Chat box saved.");
    EXPECT_EQ(chatBox->findChild<QLineEdit*>(QStringLiteral("aiLimitBox"))->text(), "5");

    // A new key replaces one that exists: asked first, shown once, then only its last four characters.
    auto renewing = chatBox->newKey();
    ASSERT_TRUE(answer("yesButton"));
    answer("yesButton")->click();
    QPushButton* done = answer("chatBoxKeyDone");
    ASSERT_TRUE(done);
    const QString key = part<QPlainTextEdit>("chatBoxKeyValue")->toPlainText();
    EXPECT_TRUE(key.startsWith("vcb_sec_"));
    QTest::mouseClick(app->findChild<AlertDialog*>(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(part<QPushButton>("chatBoxKeyCopy"));
    part<QPushButton>("chatBoxKeyCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), key);
    EXPECT_EQ(toastText(), "Key copied.");
    done->click();
    QCoro::waitFor(renewing);
    EXPECT_EQ(chatBox->findChild<QLabel*>(QStringLiteral("maskedKey"))->text(),
              maskedChatBoxKey(key.right(4)));
    EXPECT_TRUE(chatBox->findChild<QLabel*>(QStringLiteral("oldKeyUntil"))
                    ->text()
                    .startsWith("The old key still works until "));
    for (const QLabel* label : app->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(key));
    EXPECT_TRUE(waitFor([&] { return !part<QPlainTextEdit>("chatBoxKeyValue"); }));
    EXPECT_EQ(routes.demo.chatBox["secretKeyLast4"], key.right(4).toStdString());

    app->resize(650, 800);
    ASSERT_TRUE(waitFor([&] { return !chatBox->twoColumns(); }));
    expectNoStaleTexts(chatBox);
    expectNoLatinText(chatBox, kChannelsLatin + QSet<QString>{maskedChatBoxKey(key.right(4))});
}

TEST_F(ChannelsScreensTest, AChatBoxWithoutTheStoreOrTheFeatureStillSaves) {
    routes.demo.chatBox["featureEnabled"] = false;
    routes.demo.chatBox["ecommerceActivated"] = false;
    routes.demo.chatBox["isEnabled"] = true;
    routes.demo.chatBox["allowedWebsites"] = Json::array();
    auto* view = open<ChannelsView>(QStringLiteral("/whatsapp/channels"));
    ASSERT_TRUE(view);
    view->selectTab(2);
    auto* chatBox = qobject_cast<ChatBoxSettingsView*>(view->tabScreen());
    ASSERT_TRUE(waitFor([&] { return chatBox && !chatBox->loading(); }));
    EXPECT_TRUE(chatBox->findChild<QLabel*>(QStringLiteral("chatBoxNotice")));
    auto* store = chatBox->findChild<CustomSwitch*>(QStringLiteral("showOnStore"));
    EXPECT_FALSE(store->value()); // stored as on, shown off while the store is not active
    EXPECT_LT(store->tileOpacity(), 1.0);
    // On, but no website and not on the store: it shows nowhere, and says so.
    EXPECT_FALSE(chatBox->findChild<QLabel*>(QStringLiteral("showsNowhere")));
    routes.demo.chatBox["showOnStore"] = false;
    QCoro::waitFor(chatBox->load());
    EXPECT_TRUE(chatBox->findChild<QLabel*>(QStringLiteral("showsNowhere")));
    QCoro::waitFor(chatBox->save());
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kSaveChatBoxPath))->json()["ShowOnStore"],
              false);
    routes.demo.chatBox["showOnStore"] = true;
    QCoro::waitFor(chatBox->load());
    QCoro::waitFor(chatBox->save());
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kSaveChatBoxPath))->json()["ShowOnStore"],
              true);
}

TEST_F(ChannelsScreensTest, TheBusinessProfileSavesWhatWasTyped) {
    auto* view = open<WhatsappProfileView>(QStringLiteral("/whatsapp/profile"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->loading(); }));
    EXPECT_EQ(view->selectedNumberId(), 1); // the default number
    EXPECT_TRUE(view->numberSelector()->isVisible());
    EXPECT_EQ(view->website1Field()->text(), "https://velmora-demo.example");
    EXPECT_EQ(view->vertical(), "RETAIL");

    view->aboutField()->setPlainText(QString(150, u'a'));
    EXPECT_EQ(view->aboutField()->toPlainText().size(), 139);
    EXPECT_EQ(view->aboutCounter()->text(), QChar(0x2066) + QStringLiteral("139 / 139") + QChar(0x2069));
    view->website1Field()->clear();
    view->website2Field()->setText(QStringLiteral(" https://second.example "));
    view->verticalChoice()->choose(0);
    EXPECT_EQ(view->vertical(), "UNDEFINED");
    EXPECT_TRUE(view->hasChanges()); // leaving now asks first
    QCoro::waitFor(view->save());
    EXPECT_TRUE(
        waitFor([&] { return !view->loading() && !view->hasChanges(); })); // as saved and loaded again
    const Json body = backend.lastRequestTo(QString::fromLatin1(Routes::kUpdateProfilePath))->json();
    EXPECT_FALSE(body.contains("vertical"));
    EXPECT_EQ(body["numberId"], 1);
    EXPECT_EQ(body["websites"], Json::array({"https://second.example"}));
    EXPECT_EQ(body["about"].get<std::string>().size(), 139u);
    EXPECT_EQ(toastText(), "Business profile updated.");

    // A save the server refuses says why and keeps what was typed.
    view->website2Field()->setText(QStringLiteral("https://third.example"));
    backend.once("POST", Routes::kUpdateProfilePath,
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Meta refused the website")));
    QCoro::waitFor(view->save());
    EXPECT_EQ(feedback.errorTexts().last(), "Meta refused the website");
    EXPECT_TRUE(view->hasChanges());
    EXPECT_EQ(view->website2Field()->text(), "https://third.example");
    QCoro::waitFor(view->save());
    EXPECT_TRUE(waitFor([&] { return !view->loading() && !view->hasChanges(); }));

    // A picture goes scaled down as JPEG, for the chosen number.
    QImage big(900, 900, QImage::Format_RGB32);
    big.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(big.save(path));
    dialogs.toOpen = {path};
    QCoro::waitFor(view->pickAndUploadPhoto());
    const QList<testbackend::FormPart> form =
        backend.lastRequestTo(QString::fromLatin1(Routes::kProfilePicturePath))->formParts();
    ASSERT_EQ(form.size(), 2);
    EXPECT_EQ(form[0].fileName, "logo.png");
    EXPECT_EQ(QImage::fromData(form[0].body).size(), QSize(640, 640));
    EXPECT_EQ(form[1].body, "1");
    EXPECT_EQ(toastText(), "Profile picture updated.");

    // The shop's number runs on the app: read-only, no Save.
    view->selectNumber(3);
    ASSERT_TRUE(waitFor([&] { return !view->loading(); }));
    EXPECT_TRUE(view->coexistenceNotice()->isVisible());
    EXPECT_FALSE(view->saveButton()->isVisible());
    EXPECT_TRUE(view->aboutField()->isReadOnly());
    EXPECT_FALSE(view->verticalChoice()->pickEnabled());
    EXPECT_FALSE(view->photoButton()->isEnabled());

    // A profile that does not load shows the server's reason and a retry.
    backend.once("GET", Routes::kProfilePath,
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Meta is not answering")));
    view->selectNumber(2);
    ASSERT_TRUE(waitFor([&] { return view->profileFailed(); }));
    EXPECT_EQ(view->pages()->currentIndex(), 1);
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("profileError"))->text(), "Meta is not answering");
    expectNoStaleTexts(view);
    expectNoLatinText(view, kChannelsLatin);
}

// The pixels of the area (window coordinates) in the loading ring's colour, as the window was last
// painted rather than as its widgets would paint afresh.
int ringPixelsShown(QWidget* window, const QRect& area) {
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const int ringHue = AppTheme::palette().color1.hsvHue();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = shown.pixelColor(x, y);
            n += seen.hsvSaturation() > 60 && std::abs(seen.hsvHue() - ringHue) < 20;
        }
    return n;
}

// The boxes of a number run from the phone app stand faded over the page: once its profile has loaded,
// nothing of the loading ring that stood in their place shows through, nor on an editable number.
TEST_F(ChannelsScreensTest, TheProfilesLoadingRingGoesOnceTheProfileShows) {
    auto* view = open<WhatsappProfileView>(QStringLiteral("/whatsapp/profile"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->loading(); }));
    const QString path = QString::fromLatin1(Routes::kProfilePath);
    const testbackend::TestBackend::Handler profile = backend.handler("GET", path);
    ASSERT_TRUE(profile);
    const struct {
        qint64 number;
        bool faded;
    } cases[] = {{3, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const auto gate = std::make_shared<testbackend::AnswerGate>();
        backend.setHandler("GET", path, [profile, gate](const testbackend::RecordedRequest& request) {
            testbackend::Answer answer = profile(request);
            answer.gate = gate;
            return answer;
        });
        view->selectNumber(c.number);
        auto* ring = view->findChild<SpinningLines*>();
        ASSERT_TRUE(ring);
        const QRect ringArea(ring->mapTo(app.get(), QPoint(0, 0)), ring->size());
        ASSERT_TRUE(waitFor([&] { return ringPixelsShown(app.get(), ringArea) > 0; })); // painted while held
        gate->release();
        ASSERT_TRUE(waitFor([&] { return !view->loading(); }));
        EXPECT_EQ(view->aboutField()->isReadOnly(), c.faded);
        EXPECT_TRUE(waitFor([&] { return ringPixelsShown(app.get(), ringArea) == 0; }))
            << ringPixelsShown(app.get(), ringArea) << " pixels of the ring are left";
    }
}

TEST_F(ChannelsScreensTest, AStoreWithoutNumbersOffersToConnectOne) {
    routes.demo.numbers = Json::array();
    WhatsappNumbersView* view = openNumbers();
    ASSERT_TRUE(view);
    ListStatePanel* empty = view->page()->statePanel();
    EXPECT_EQ(empty->state(), ListState::empty);
    ASSERT_TRUE(empty->findChild<QPushButton*>(QStringLiteral("connectWhatsApp")));
    EXPECT_TRUE(empty->findChild<QPushButton*>(QStringLiteral("connectWhatsApp"))->isVisibleTo(view));
    EXPECT_FALSE(part<QPushButton>("refreshNumbers")->isVisibleTo(view));
    EXPECT_EQ(requests(Routes::kMetaStatusPath), 0);
    auto* profile = open<WhatsappProfileView>(QStringLiteral("/whatsapp/profile"));
    ASSERT_TRUE(profile);
    ASSERT_TRUE(waitFor([&] { return !profile->loading(); }));
    EXPECT_EQ(profile->pages()->currentIndex(), 0);
    EXPECT_FALSE(profile->saveButton()->isVisible());
}

} // namespace channels_numbers_test
} // namespace velmora::test
