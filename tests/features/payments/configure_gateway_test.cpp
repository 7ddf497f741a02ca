// The gateway configuration screen: its rules as tables (the stored-key masks and what is sent, the fees
// as typed, a bank's check), and the screen against the demo store: activation with the keys kept out of
// every log line and report, the hub's word, removal, the method switches with the keep-one rule and the
// built-in method switched on at a switched-off gateway, the options' roll-back, the webhook copy, and the
// cash-on-delivery and bank blocks with their unsaved edits.
#include "features/payments/configure_payment_gateway.h"
#include "features/payments/gateways_view.h"
#include "features/payments_fixture.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "navigation/screen_signals.h"
#include "support/leave_questions.h"
#include "support/log_capture.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/number_formatters.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <string_view>

namespace velmora::test {
namespace {

using payments::ConfigurePaymentGateway;
using testbackend::Answer;
using testbackend::PaymentRoutes;

QString bullets(int count) {
    return QString(count, QChar(0x2022));
}

TEST(ConfigureGatewayRules, OnlyTypedKeysAreSent) {
    EXPECT_EQ(payments::storedKeyMask(), bullets(12));
    const struct {
        QString typed;
        std::optional<QString> sent;
    } cases[] = {
        {QString(), std::nullopt},
        {bullets(12), std::nullopt}, // the stored key stays
        {bullets(11), bullets(11)},
        {bullets(13), bullets(13)},
        {QStringLiteral(" sk_live 1 "), QStringLiteral(" sk_live 1 ")}, // as typed, untrimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(payments::keyToSubmit(c.typed), c.sent) << c.typed.toStdString();

    PaymentGatewayEntity gateway;
    gateway.key1Title = QStringLiteral("Secret key");
    gateway.key3Title = QStringLiteral("Merchant id");
    EXPECT_TRUE(payments::hasAnyKeys(gateway));
    const auto missing = payments::checkActivation(9, gateway, {bullets(12), QStringLiteral("x"), QString()});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.problem(), (FieldProblem{"keyInput3", "Please fill Merchant id"}));
    const auto filled = payments::checkActivation(9, gateway, {bullets(12), QString(), QStringLiteral("m")});
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->paymentGetwayID, 9);
    EXPECT_EQ(filled->encryptedKey1Value, std::nullopt); // the stored key stays
    EXPECT_EQ(filled->encryptedKey3Value, "m");
    EXPECT_TRUE(payments::areRequiredKeysFilled(gateway, {bullets(12), QString(), QStringLiteral("m")}));
    EXPECT_TRUE(payments::areRequiredKeysFilled(PaymentGatewayEntity{}, {}));
    MerchantPaymentGetwayEntity stored;
    stored.hasKey2Value = true;
    EXPECT_EQ(payments::storedKeyTexts(stored), (QStringList{QString(), bullets(12), QString()}));
}

TEST(ConfigureGatewayRules, FeesReadInEveryDigitAndSeparator) {
    for (const QString& typed :
         {QStringLiteral("٢٫٥"), QStringLiteral("2,5"), QStringLiteral(" 2.5 "), QStringLiteral("۲٫۵")})
        EXPECT_EQ(readTypedDecimal(typed), Decimal::parse(u"2.5")) << typed.toStdString();
    for (const QString& typed : {QStringLiteral("1.2.3"), QString(), QStringLiteral("-1"),
                                 QStringLiteral("1e3"), QStringLiteral("abc")})
        EXPECT_FALSE(readTypedDecimal(typed)) << typed.toStdString();
    EXPECT_EQ(readTypedDecimal(QStringLiteral("1,000")), Decimal(1)); // a comma is always the decimal point
    EXPECT_EQ(payments::formatFee(Decimal(3)), "3");
    EXPECT_EQ(payments::formatFee(*Decimal::fromDouble(0.5)), "0.5");
}

TEST(ConfigureGatewayRules, CashOnDeliveryCheck) {
    const QStringList codes{"OM", "SA"};
    const Decimal increase = *Decimal::parse(u"1.5");
    const auto check = [&](QStringList unticked, QHash<QString, QString> fees) {
        return payments::checkCashOnDelivery(codes, unticked, fees, increase);
    };
    EXPECT_EQ(check({"OM", "SA"}, {{"OM", "1"}, {"SA", "2"}}).error(),
              "Keep at least one country ticked, or turn this payment method off.");
    const auto empty = check({}, {{"OM", "1"}, {"SA", ""}});
    EXPECT_EQ(empty.error(), "Enter a fee of 0 or more for every ticked country.");
    EXPECT_EQ(empty.problem().field, "codFee_SA");
    // An unticked country with no fee is left out, and the save goes through.
    const auto leftOut = check({"SA"}, {{"OM", "٢٫٥"}, {"SA", ""}});
    ASSERT_TRUE(leftOut);
    ASSERT_EQ(leftOut->fees->size(), 1);
    EXPECT_EQ(leftOut->fees->first().toJson(), (Json{{"countryCode", "OM"}, {"fee", 2.5}}));
    EXPECT_EQ(leftOut->disabledCountryCodes, QStringList{"SA"});
    EXPECT_EQ(leftOut->increase, increase);
    // Without delivery countries the one fee is the general increase, and nothing else goes.
    const auto single = payments::checkCashOnDelivery({}, {}, {{QString(), "0,75"}}, increase);
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->fees);
    EXPECT_FALSE(single->disabledCountryCodes);
    EXPECT_EQ(single->increase, *Decimal::parse(u"0.75"));
}

TEST(ConfigureGatewayRules, BankCheck) {
    const QStringList codes{"OM", "SA"};
    payments::BankEntries entries = payments::bankEntries(std::nullopt);
    EXPECT_EQ(entries.lines.size(), 1); // a new bank starts with one empty line
    entries.name = QStringLiteral("   ");
    EXPECT_EQ(payments::checkBank(entries, codes, false).error(), "Every bank needs a name.");
    entries.name = QStringLiteral("  Bank Dhofar  ");
    BankCopyLineEntity titleOnly;
    titleOnly.title = QStringLiteral("IBAN");
    BankCopyLineEntity valueOnly;
    valueOnly.value = QStringLiteral("OM12");
    for (const BankCopyLineEntity& line : {titleOnly, valueOnly}) {
        entries.lines = {line};
        EXPECT_EQ(payments::checkBank(entries, codes, false).error(),
                  "Every line needs a title and a value.");
    }
    BankCopyLineEntity whole;
    whole.title = QStringLiteral(" IBAN ");
    whole.value = QStringLiteral(" OM12 0180 ");
    entries.lines = {BankCopyLineEntity{}, whole, BankCopyLineEntity{}};
    entries.unticked = {"OM", "SA"};
    EXPECT_EQ(payments::checkBank(entries, codes, false).error(),
              "Keep at least one country ticked for this bank.");
    EXPECT_EQ(payments::checkBank(entries, codes, true).error(),
              QString()); // all other countries still ticked
    entries.unticked.append(QStringLiteral("*"));
    EXPECT_FALSE(payments::checkBank(entries, codes, true));
    entries.unticked = {"SA"};
    entries.id = 7;
    entries.note = QStringLiteral("  ");
    const auto bank = payments::checkBank(entries, codes, false);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->toJson(),
              (Json{{"id", 7},
                    {"bankName", "Bank Dhofar"},
                    {"disabledCountryCodes", Json::array({"SA"})},
                    {"copyLines", Json::array({Json{{"title", "IBAN"}, {"value", "OM12 0180"}}})},
                    {"note", nullptr},
                    {"displayOrder", nullptr}}));
    // No delivery countries: no country check at all.
    entries.unticked = {"OM", "SA", "*"};
    EXPECT_TRUE(payments::checkBank(entries, {}, false));
    EXPECT_EQ(payments::bankFlagCodes(*bank, codes, true), (QStringList{"OM", "*"}));
}

class ConfigureGatewayTest : public PaymentsTest {
protected:
    Json& setup() { return payments.setupOf(testbackend::AuthRoutes::kDemoMerchantId); }
    Json& listed(qint64 platformId) {
        for (Json& gateway : setup()["gateways"])
            if (gateway["paymentGetwayID"] == Json(platformId)) return gateway;
        return setup()["gateways"][0];
    }
    // The gateways page first (its page id is the screen's), then the screen as the page pushes it.
    ConfigurePaymentGateway* openScreen(qint64 platformId, std::optional<qint64> single = std::nullopt,
                                        std::optional<int> others = std::nullopt) {
        if (!open<payments::GatewaysView>(QStringLiteral("/settings/payment-gateways"))) return nullptr;
        const auto gateway = MerchantPaymentGetwayEntity::fromJson(listed(platformId));
        router().pushBuilt(ScreenCatalog::create(payments::configurationRequest(gateway, single, others)));
        auto* screen = shownScreen<ConfigurePaymentGateway>();
        EXPECT_TRUE(screen);
        if (screen) EXPECT_TRUE(waitFor([screen] { return screen->meansLoaded() && screen->banksLoaded(); }));
        return screen;
    }
    template <class T = QWidget> static T* in(QWidget* screen, const QString& name) {
        return screen->findChild<T*>(name);
    }
    static void press(QAbstractButton* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
    static void flip(ConfigurePaymentGateway* screen, const QString& name) {
        auto* toggle = in<CustomSwitch>(screen, name);
        ASSERT_TRUE(toggle) << name.toStdString();
        QTest::keyClick(toggle, Qt::Key_Space);
    }
    QList<Json> bodiesTo(const char* path) const {
        QList<Json> bodies;
        for (const auto& request : backend.requestsTo(QLatin1String(path)))
            bodies.append(request.json());
        return bodies;
    }
    int gatewayLoads() const {
        return int(backend.requestsTo(QLatin1String(PaymentRoutes::kGatewaysPath)).size());
    }
    QString statusText(ConfigurePaymentGateway* screen) const {
        auto* status = in<QLabel>(screen, QStringLiteral("gatewayStatus"));
        return status ? status->text() : QString();
    }
};

TEST_F(ConfigureGatewayTest, ActivationSendsOnlyTypedKeysAndLogsNone) {
    Json& card = listed(3);
    card["isActivated"] = false;
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->keyField(0)->text(), bullets(12));
    EXPECT_EQ(screen->keyField(1)->text(), bullets(12));
    // The mask hides a placeholder, so each stored key is named above its box.
    for (const auto& [k, title] : {std::pair{0, "Secret key"}, std::pair{1, "Publishable key"}}) {
        FitTextLabel* caption = screen->keyField(k)->caption();
        ASSERT_TRUE(caption) << k;
        EXPECT_EQ(caption->text(), title);
        EXPECT_TRUE(caption->isVisibleTo(screen)) << k;
    }
    EXPECT_EQ(statusText(screen), "Not Activated");
    EXPECT_TRUE(in<QLabel>(screen, QStringLiteral("savedKeysNote")));
    EXPECT_EQ(in<QLabel>(screen, QStringLiteral("webhookURL"))->text(),
              card["webhookURL"].get<std::string>().c_str());

    // A cleared key shuts the button at once.
    screen->keyField(0)->input()->clear();
    EXPECT_FALSE(in<SubmitButton>(screen, QStringLiteral("activateGateway"))->isEnabled());
    const QString secret = QStringLiteral("sk_live_9f8e7d");
    QTest::keyClicks(screen->keyField(0)->input(), secret);
    EXPECT_EQ(screen->keyField(0)->input()->echoMode(), QLineEdit::Password);

    LogCapture api("velmora.api"); // the request layer's lines, bodies included (one capture at a time)
    payments.noCheckoutAddress = true;
    press(in<SubmitButton>(screen, QStringLiteral("activateGateway")));
    ASSERT_TRUE(waitFor([&] { return !reports().isEmpty(); }));
    const Json keys{{"PaymentGetwayID", 3},
                    {"EncryptedKey1Value", secret.toStdString()},
                    {"EncryptedKey2Value", nullptr},
                    {"EncryptedKey3Value", nullptr}};
    EXPECT_EQ(bodiesTo(PaymentRoutes::kActivationPath), QList<Json>{keys});
    const Json report = reports().first();
    EXPECT_EQ(report["Source"], "GatewayActivation");
    EXPECT_EQ(report["Message"], "Payment/Main returned no checkout URL");
    EXPECT_EQ(report["Details"], "gateway=3");
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_TRUE(waitFor([&] { return screen->changed() && gatewayLoads() >= 2; }));

    // Once more with a checkout address: one press opens one checkout.
    payments.noCheckoutAddress = false;
    QTest::keyClicks(screen->keyField(0)->input(), secret);
    press(in<SubmitButton>(screen, QStringLiteral("activateGateway")));
    ASSERT_TRUE(waitFor([&] { return opener.opened.size() == 1; }));
    ASSERT_FALSE(api.lines().isEmpty());
    for (const QString& line : api.lines())
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    for (const Json& sent : reports())
        EXPECT_EQ(sent.dump().find(secret.toStdString()), std::string::npos);
    // A stored key is never sent back: the second press typed it again, the first one only.
    EXPECT_EQ(bodiesTo(PaymentRoutes::kActivationPath).size(), 2);
}

TEST_F(ConfigureGatewayTest, EmptyRequiredKeySaysWhichAndSendsNothing) {
    Json& instalments = listed(4);
    instalments["id"] = 777;
    instalments["hasKey1Value"] = false;
    auto* screen = openScreen(4);
    ASSERT_TRUE(screen);
    QCoro::waitFor(screen->activatePaymentGateway());
    EXPECT_EQ(toastText(), "Please fill API token");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "keyInput1");
    EXPECT_TRUE(backend.requestsTo(QLatin1String(PaymentRoutes::kActivationPath)).isEmpty());
}

// Keys copied one after another from the provider's page: Tab from one key goes to the next, where the
// second is pasted, wide and narrow; the eyes follow the last key.
TEST_F(ConfigureGatewayTest, TabGoesFromKeyToKeyAndThenToTheEyes) {
    listed(3)["isActivated"] = false;
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    for (const int width : {1400, 460}) {
        app->resize(width, 900);
        QCoreApplication::processEvents();
        screen->keyField(0)->input()->setFocus();
        QStringList stops;
        for (int k = 0; k < 3; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops.append(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(stops, (QStringList{"keyInput2", "revealKey1", "revealKey2"})) << width;
    }
}

TEST_F(ConfigureGatewayTest, HubWordForThisGatewayReloadsIt) {
    Json& card = listed(3);
    card["isActivated"] = false;
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(in<SubmitButton>(screen, QStringLiteral("activateGateway")));
    QTest::keyClicks(screen->keyField(1)->input(), QStringLiteral("typed"));
    const int before = gatewayLoads();
    emit ScreenSignals::instance().paymentGatewayActivated(4); // another gateway's
    finishRequests();
    EXPECT_EQ(gatewayLoads(), before);
    card["isActivated"] = true; // the checkout page's doing
    emit ScreenSignals::instance().paymentGatewayActivated(3);
    ASSERT_TRUE(waitFor([&] { return statusText(screen) == "Activated"; }));
    EXPECT_TRUE(in<SubmitButton>(screen, QStringLiteral("deactivateGateway")));
    EXPECT_FALSE(in<SubmitButton>(screen, QStringLiteral("activateGateway")));
    EXPECT_EQ(screen->keyField(1)->text(), bullets(12)); // what was typed goes with the reload
}

TEST_F(ConfigureGatewayTest, CheckoutPageActivatesTheGatewayAndTellsTheHub) {
    Json& card = listed(3);
    card["isActivated"] = false;
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    press(in<SubmitButton>(screen, QStringLiteral("activateGateway")));
    ASSERT_TRUE(waitFor([&] { return opener.opened.size() == 1; }));
    QNetworkAccessManager net;
    QNetworkReply* page = net.get(QNetworkRequest(opener.opened.first()));
    ASSERT_TRUE(waitFor([page] { return page->isFinished(); }));
    EXPECT_EQ(page->error(), QNetworkReply::NoError);
    page->deleteLater();
    EXPECT_TRUE(listed(3)["isActivated"].get<bool>());
}

TEST_F(ConfigureGatewayTest, RemovalClosesWithTrue) {
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    const int pages = int(router().pages().size());
    press(in<SubmitButton>(screen, QStringLiteral("deactivateGateway")));
    AlertDialog* question = nullptr;
    ASSERT_TRUE(waitFor([&] { return (question = app->findChild<AlertDialog*>()) != nullptr; }));
    QPushButton* yes = nullptr;
    for (QPushButton* button : question->findChildren<QPushButton*>())
        if (button->text() == "Yes") yes = button;
    press(yes);
    ASSERT_TRUE(waitFor([&] { return int(router().pages().size()) == pages - 1; }));
    EXPECT_EQ(toastText(), "Payment Gateway removed successfully.");
    EXPECT_EQ(bodiesTo(PaymentRoutes::kRemoveGatewayPath), QList<Json>{(Json{{"ID", 102}})});
}

TEST_F(ConfigureGatewayTest, LastLiveMethodStaysOnAndSendsNothing) {
    auto* screen = openScreen(1, payments::kCashOnDeliveryMean, 0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(statusText(screen), "On");
    EXPECT_FALSE(in(screen, QStringLiteral("gatewayKeys")));
    EXPECT_FALSE(in(screen, QStringLiteral("webhookURL")));
    flip(screen, QStringLiteral("methodSwitch_1"));
    EXPECT_EQ(
        toastText(),
        "This is your store's only payment method on, so it can't be turned off. Turn on another payment "
        "method first. Bank transfer counts only after you add a bank.");
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(QLatin1String(PaymentRoutes::kToggleMeanPath)).isEmpty());
    EXPECT_TRUE(in<CustomSwitch>(screen, QStringLiteral("methodSwitch_1"))->value());
}

TEST_F(ConfigureGatewayTest, MethodOnAtASwitchedOffGatewayTurnsTheOthersOffFirst) {
    Json& builtIn = listed(1);
    builtIn["isEnabled"] = false;
    builtIn["merchantPaymentMeans"] =
        Json::array({builtIn["paymentGetway"]["paymentMeans"][1]}); // bank transfer
    auto* screen = openScreen(1, payments::kCashOnDeliveryMean, 1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(statusText(screen), "Off");
    EXPECT_FALSE(screen->submitButton()->isVisibleTo(screen)); // no Submit while the method is off
    flip(screen, QStringLiteral("methodSwitch_1"));
    ASSERT_TRUE(waitFor([&] { return statusText(screen) == "On"; }));
    QStringList calls;
    for (const auto& request : backend.requests())
        if (request.method == "POST")
            calls.append(request.path + u' ' + QString::fromStdString(request.json().dump()));
    EXPECT_EQ(
        calls,
        (QStringList{
            R"(/api/Payment/ToggleMerchantPaymentMean {"MerchantpaymentGetwayID":101,"PaymentMeanID":1,"IsActive":true})",
            R"(/api/Payment/ToggleMerchantPaymentMean {"MerchantpaymentGetwayID":101,"PaymentMeanID":2,"IsActive":false})",
            R"(/api/Payment/ToggleMerchantPaymentGetway {"ID":101,"IsActive":true})"}));
    EXPECT_TRUE(screen->changed());
    EXPECT_TRUE(screen->submitButton()->isVisibleTo(screen));
}

TEST_F(ConfigureGatewayTest, RestrictionAndOptionsOfAnActivatedGateway) {
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(in(screen, QStringLiteral("manageAllowedProducts")));
    // The switch's title reads whole with its "?" beside it, off and on (the products button then
    // standing beside it).
    const auto expectWhole = [&](const char* when) {
        CustomSwitch* restrict = nullptr;
        ASSERT_TRUE(waitFor([&] {
            restrict = in<CustomSwitch>(screen, QStringLiteral("restrictSwitch_4"));
            return restrict&& restrict->isVisible()&& restrict->title()->width() > 0;
        })) << when;
        EXPECT_FALSE(restrict->title()->isElided()) << when;
        ASSERT_TRUE(restrict->tooltip()) << when;
        EXPECT_TRUE(restrict->tooltip()->isVisible()) << when;
        EXPECT_GT(restrict->tooltip()->width(), 0) << when;
    };
    expectWhole("off");
    flip(screen, QStringLiteral("restrictSwitch_4"));
    ASSERT_TRUE(waitFor([&] { return in(screen, QStringLiteral("manageAllowedProducts")); }));
    QApplication::processEvents();
    expectWhole("on");
    EXPECT_EQ(
        bodiesTo(PaymentRoutes::kRestrictionPath),
        QList<Json>{(Json{{"MerchantpaymentGetwayID", 102}, {"PaymentMeanID", 4}, {"IsActive", true}})});
    EXPECT_TRUE(in<CustomSwitch>(screen, QStringLiteral("restrictSwitch_4"))->value());

    // A failed save without a message puts both back and says so.
    backend.once("POST", QLatin1String(PaymentRoutes::kAuthorizeCapturePath),
                 Answer::envelope(nullptr, false));
    flip(screen, QStringLiteral("optionKeepAuthorization"));
    EXPECT_TRUE(screen->keepAuthorization()); // at once
    ASSERT_TRUE(waitFor([&] { return !screen->keepAuthorization(); }));
    EXPECT_EQ(toastText(), "Cannot save the authorization settings");
    EXPECT_FALSE(in<CustomSwitch>(screen, QStringLiteral("optionKeepAuthorization"))->value());
    EXPECT_FALSE(screen->invoiceOnAuthorization());
    flip(screen, QStringLiteral("optionInvoiceOnAuthorization"));
    ASSERT_TRUE(waitFor([&] { return bodiesTo(PaymentRoutes::kAuthorizeCapturePath).size() == 2; }));
    EXPECT_EQ(bodiesTo(PaymentRoutes::kAuthorizeCapturePath).last(),
              (Json{{"PaymentGetwayID", 3},
                    {"KeepAuthorizationOnOrderCancel", false},
                    {"IssueInvoiceOnAuthorization", true}}));
    finishRequests();
    EXPECT_TRUE(listed(3)["issueInvoiceOnAuthorization"].get<bool>());
    EXPECT_FALSE(in(screen, QStringLiteral("optionTamaraWidget"))); // not the instalments gateway

    press(in<QAbstractButton>(screen, QStringLiteral("copyWebhook")));
    EXPECT_EQ(QApplication::clipboard()->text(), "https://api.velmora.example/webhooks/payments/102");
    EXPECT_EQ(toastText(), "Webhook URL copied");
}

// The keyboard stays in the page's body, never on the back arrow where Space or Enter would leave: the
// bank transfer page, with nothing to type in, opens on its first control, and a switch clicked with the
// mouse keeps the keyboard once the page is drawn again around it.
TEST_F(ConfigureGatewayTest, TheKeyboardStaysInThePageNotOnTheBackArrow) {
    const auto focusedInBody = [](ConfigurePaymentGateway* screen) {
        auto* body = in(screen, QStringLiteral("configureBody"));
        QWidget* focused = QApplication::focusWidget();
        return body && focused && body->isAncestorOf(focused) ? focused->objectName() : QString();
    };
    auto* bank = openScreen(1, payments::kBankTransferMean, 1);
    ASSERT_TRUE(bank);
    EXPECT_TRUE(waitFor([&] { return !focusedInBody(bank).isNull(); }));
    router().back(true);

    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    auto* restrict = in<CustomSwitch>(screen, QStringLiteral("restrictSwitch_4"));
    ASSERT_TRUE(restrict);
    QTest::mouseClick(restrict, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return in(screen, QStringLiteral("manageAllowedProducts")); }));
    finishRequests();
    EXPECT_EQ(focusedInBody(screen), "restrictSwitch_4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return bodiesTo(PaymentRoutes::kRestrictionPath).size() == 2; }));
    EXPECT_EQ(shownScreen<ConfigurePaymentGateway>(), screen);
}

// A window 460 wide holds the whole page, in both languages and when it was made narrow with the page
// open: nothing scrolls sideways, and the method switches, the products button, the webhook's copy
// button and the keys' note stand inside it.
TEST_F(ConfigureGatewayTest, NarrowThePageFitsTheWindow) {
    const struct {
        bool arabic;
        int openedAt;
    } cases[] = {{true, 460}, {false, 460}, {true, 1400}};
    for (const auto& c : cases) {
        S::load(c.arabic ? "ar" : "en");
        SessionFacts::setCurrentLocale(c.arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        QApplication::setLayoutDirection(c.arabic ? Qt::RightToLeft : Qt::LeftToRight);
        const std::string when =
            std::string(c.arabic ? "ar" : "en") + " opened at " + std::to_string(c.openedAt);
        app->resize(c.openedAt, 800);
        auto* screen = openScreen(3);
        ASSERT_TRUE(screen) << when;
        if (!in(screen, QStringLiteral("manageAllowedProducts"))) {
            flip(screen, QStringLiteral("restrictSwitch_4"));
            ASSERT_TRUE(waitFor([&] { return in(screen, QStringLiteral("manageAllowedProducts")); })) << when;
        }
        app->resize(460, 800);
        auto* scroll = in<QScrollArea>(screen, QStringLiteral("configureScroll"));
        ASSERT_TRUE(scroll) << when;
        ASSERT_TRUE(waitFor([&] { return scroll->isVisible() && scroll->widget() && scroll->width() < 460; }))
            << when;
        settleEvents();
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << when;
        QList<QWidget*> parts;
        for (const char* name : {"manageAllowedProducts", "copyWebhook", "savedKeysNote", "webhookURL"})
            parts.append(in(screen, QLatin1String(name)));
        for (auto* toggle : screen->findChildren<CustomSwitch*>())
            if (toggle->objectName().startsWith(QLatin1String("methodSwitch_"))) parts.append(toggle);
        const QRect window(QPoint(), scroll->viewport()->size());
        for (QWidget* part : parts) {
            ASSERT_TRUE(part) << when;
            const QRect place(part->mapTo(scroll->viewport(), QPoint()), part->size());
            EXPECT_GE(place.left(), window.left()) << when << ' ' << part->objectName().toStdString();
            EXPECT_LE(place.right(), window.right()) << when << ' ' << part->objectName().toStdString();
        }
    }
}

TEST_F(ConfigureGatewayTest, ViewOnlyMemberChangesNothing) {
    signInAsMember({{QStringLiteral("ecommerce.payment_gateways"), 1}});
    auto* screen = openScreen(1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), "payment_gateways");
    for (const char* name : {"methodSwitch_1", "methodSwitch_2", "restrictSwitch_1"})
        EXPECT_EQ(in<CustomSwitch>(screen, QLatin1String(name))->tileOpacity(), look::switchDisabledOpacity)
            << name;
    EXPECT_FALSE(in<QAbstractButton>(screen, QStringLiteral("codUpdate"))->isEnabled());
    EXPECT_FALSE(in<QAbstractButton>(screen, QStringLiteral("addBank"))->isEnabled());
    EXPECT_FALSE(in<QCheckBox>(screen, QStringLiteral("codTick_OM"))->isEnabled());
    EXPECT_FALSE(screen->codFeeField(QStringLiteral("OM"))->isEnabled());
    flip(screen, QStringLiteral("methodSwitch_2"));
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(QLatin1String(PaymentRoutes::kToggleMeanPath)).isEmpty());
}

TEST_F(ConfigureGatewayTest, CashOnDeliveryFeesSavedAndEditsKept) {
    setup()["cod"]["codFees"] =
        Json::array({Json{{"countryCode", "OM"}, {"fee", 3}}, Json{{"countryCode", "SA"}, {"fee", 0.5}}});
    auto* screen = openScreen(1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->codCountryCodes(), (QStringList{"OM", "SA"})); // the Emirates are not delivered to
    EXPECT_EQ(screen->codFeeField(QStringLiteral("OM"))->text(), "3");
    EXPECT_EQ(screen->codFeeField(QStringLiteral("SA"))->text(), "0.5");
    EXPECT_FALSE(in(screen, QStringLiteral("unsavedNote")));
    QLineEdit* oman = screen->codFeeField(QStringLiteral("OM"))->input();
    oman->selectAll();
    for (const QChar c : QStringLiteral("٢x٫٥")) { // the letter is dropped
        QTest::sendKeyEvent(QTest::Press, oman, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, oman, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    EXPECT_EQ(oman->text(), "٢٫٥");
    ASSERT_TRUE(screen->codDirty());
    ASSERT_TRUE(waitFor([&] { return in(screen, QStringLiteral("unsavedNote")); }));
    EXPECT_EQ(oman->text(), "٢٫٥"); // the redraw kept the field and its text
    EXPECT_EQ(in<QLabel>(screen, QStringLiteral("unsavedNote"))->text(),
              "You have changes that are not saved yet - press Update.");
    in<QCheckBox>(screen, QStringLiteral("codTick_SA"))->click();
    // A reload keeps what was typed and ticked.
    QCoro::waitFor(screen->getMerchantPaymentMeans());
    EXPECT_EQ(screen->codFeeField(QStringLiteral("OM"))->text(), "٢٫٥");
    EXPECT_EQ(screen->codUnticked(), QStringList{"SA"});

    press(in<QAbstractButton>(screen, QStringLiteral("codUpdate")));
    ASSERT_TRUE(waitFor([&] { return !bodiesTo(PaymentRoutes::kCodPath).isEmpty(); }));
    EXPECT_EQ(bodiesTo(PaymentRoutes::kCodPath).first(),
              (Json{{"CODIncrease", 1.5},
                    {"DisabledCountryCodes", Json::array({"SA"})},
                    {"CodFees", Json::array({Json{{"countryCode", "OM"}, {"fee", 2.5}},
                                             Json{{"countryCode", "SA"}, {"fee", 0.5}}})}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == "COD Price Updated Successfully!"; }));
    EXPECT_FALSE(screen->codDirty());
    finishRequests();
    EXPECT_EQ(setup()["cod"]["disabledCountryCodes"], Json::array({"SA"}));

    // Every country unticked is refused before anything is sent.
    in<QCheckBox>(screen, QStringLiteral("codTick_OM"))->click();
    QCoro::waitFor(screen->saveCashOnDelivery());
    EXPECT_EQ(toastText(), "Keep at least one country ticked, or turn this payment method off.");
    EXPECT_EQ(bodiesTo(PaymentRoutes::kCodPath).size(), 1);
}

// Typed key by key with the screen drawn between the keys, as a merchant types: the first key draws the
// unsaved note around the field, and every later key still lands at the caret.
TEST_F(ConfigureGatewayTest, AFeeTypedKeyByKeyReadsAsTypedAndIsSaved) {
    auto* screen = openScreen(1);
    ASSERT_TRUE(screen);
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    const struct {
        Qt::Key start; // where the caret goes first: over the whole fee, or at its end
        const char* typed;
        const char* shown;
        double saved;
        const char* reloaded;
    } cases[] = {
        {Qt::Key_A, "1,25", "1,25", 1.25, "1.25"}, // over the shown 3
        {Qt::Key_End, "50", "1.2550", 1.255, "1.255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* oman = screen->codFeeField(QStringLiteral("OM"))->input();
        ASSERT_FALSE(screen->codDirty());
        oman->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(oman, c.start, c.start == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
        for (const char key : std::string_view(c.typed)) {
            QTest::keyClick(QApplication::focusWidget(), key);
            test::settleEvents();
        }
        EXPECT_TRUE(in(screen, QStringLiteral("unsavedNote")));
        EXPECT_EQ(oman->text().toStdString(), c.shown);
        EXPECT_EQ(QApplication::focusWidget(), oman);

        const qsizetype saves = bodiesTo(PaymentRoutes::kCodPath).size();
        press(in<QAbstractButton>(screen, QStringLiteral("codUpdate")));
        ASSERT_TRUE(waitFor([&] { return bodiesTo(PaymentRoutes::kCodPath).size() > saves; }));
        finishRequests();
        ASSERT_TRUE(waitFor([&] { return !screen->codDirty(); }));
        EXPECT_EQ(bodiesTo(PaymentRoutes::kCodPath).last()["CodFees"][0],
                  (Json{{"countryCode", "OM"}, {"fee", c.saved}}));
        EXPECT_TRUE(waitFor([&] { return screen->codFeeField(QStringLiteral("OM"))->text() == c.reloaded; }));
    }
}

TEST_F(ConfigureGatewayTest, SingleMethodNotesSayPressSubmit) {
    auto* screen = openScreen(1, payments::kCashOnDeliveryMean, 2);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->submitButton()->isVisibleTo(screen));
    EXPECT_FALSE(in(screen, QStringLiteral("codUpdate")));
    in<QCheckBox>(screen, QStringLiteral("codTick_SA"))->click();
    EXPECT_EQ(in<QLabel>(screen, QStringLiteral("unsavedNote"))->text(),
              "You have changes that are not saved yet - press Submit.");
    press(screen->submitButton());
    ASSERT_TRUE(waitFor([&] { return bodiesTo(PaymentRoutes::kCodPath).size() == 1; }));
}

TEST_F(ConfigureGatewayTest, BanksEditedInTheDialogAndSavedAsAWhole) {
    auto* screen = openScreen(1, payments::kBankTransferMean, 1);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->banks().size(), 2);
    QCoro::connect(screen->editBank(std::nullopt), screen, [] {});
    AlertDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (dialog = app->findChild<AlertDialog*>(QStringLiteral("bankDialog"))); }));
    auto* done = dialog->findChild<QAbstractButton*>(QStringLiteral("bankDone"));
    press(done);
    EXPECT_EQ(toastText(), "Every bank needs a name.");
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("bankNameField")),
                     QStringLiteral("  Bank Nizwa "));
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("bankLineTitle_0")),
                     QStringLiteral("IBAN"));
    press(done);
    EXPECT_EQ(toastText(), "Every line needs a title and a value.");
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("bankLineValue_0")),
                     QStringLiteral("OM55 0"));
    // At ten lines "Add line" goes.
    auto* addLine = dialog->findChild<QPushButton*>(QStringLiteral("addLine"));
    for (int i = 1; i < payments::kMaxCopyLines; ++i)
        addLine->click();
    EXPECT_FALSE(addLine->isVisibleTo(dialog));
    dialog->findChild<QCheckBox*>(QStringLiteral("bankTick_OM"))->click();
    dialog->findChild<QCheckBox*>(QStringLiteral("bankTick_SA"))->click();
    press(done);
    EXPECT_EQ(toastText(), "Keep at least one country ticked for this bank.");
    dialog->findChild<QCheckBox*>(QStringLiteral("bankTick_SA"))->click();
    press(done);
    ASSERT_TRUE(waitFor([&] { return screen->banks().size() == 3; }));
    EXPECT_TRUE(screen->banksDirty());
    EXPECT_EQ(in<QLabel>(screen, QStringLiteral("unsavedNote"))->text(),
              "You have changes that are not saved yet - press Submit.");
    // Deleting stays local until the save.
    QCoro::connect(screen->deleteBank(0), screen, [] {});
    AlertDialog* question = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (AlertDialog* shown : app->findChildren<AlertDialog*>())
            if (shown->isVisible() && shown->objectName() != QStringLiteral("bankDialog")) question = shown;
        return question != nullptr;
    }));
    for (QPushButton* button : question->findChildren<QPushButton*>())
        if (button->text() == "Yes") button->click();
    ASSERT_TRUE(waitFor([&] { return screen->banks().size() == 2; }));
    EXPECT_EQ(setup()["bankAccounts"]["accounts"].size(), 2u);

    press(screen->submitButton());
    ASSERT_TRUE(waitFor([&] { return toastText() == "Banks saved."; }));
    const Json sent = bodiesTo(PaymentRoutes::kSaveBanksPath).first();
    ASSERT_EQ(sent["Accounts"].size(), 2u);
    EXPECT_EQ(sent["Accounts"][1],
              (Json{{"id", nullptr},
                    {"bankName", "Bank Nizwa"},
                    {"disabledCountryCodes", Json::array({"OM"})},
                    {"copyLines", Json::array({Json{{"title", "IBAN"}, {"value", "OM55 0"}}})},
                    {"note", nullptr},
                    {"displayOrder", nullptr}}));
    EXPECT_FALSE(screen->banksDirty());
    ASSERT_TRUE(screen->banks()[1].id); // the server gave it one
    EXPECT_EQ(setup()["bankAccounts"]["accounts"][1]["bankName"], "Bank Nizwa");
}

// A bank's delete question names the button that saves the list: the title bar's "Submit" on the bank
// transfer's own page, the list's "Update" on the gateway's page.
TEST_F(ConfigureGatewayTest, TheBankDeleteQuestionNamesThePagesSaveButton) {
    const struct {
        std::optional<qint64> single;
        const char* question;
    } cases[] = {{payments::kBankTransferMean, "Delete this bank? It is removed when you press Submit."},
                 {std::nullopt, "Delete this bank? It is removed when you press Update."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        auto* screen = openScreen(1, c.single, 1);
        ASSERT_TRUE(screen);
        ASSERT_EQ(c.single.has_value(), !in(screen, QStringLiteral("banksUpdate")));
        QCoro::connect(screen->deleteBank(0), screen, [] {});
        AlertDialog* question = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (AlertDialog* shown : app->findChildren<AlertDialog*>())
                if (shown->isVisible()) question = shown;
            return question != nullptr;
        }));
        QStringList texts;
        for (QLabel* label : question->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QLatin1String(c.question))) << texts.join(u'|').toStdString();
        const QPointer<AlertDialog> asked(question);
        for (QPushButton* button : question->findChildren<QPushButton*>())
            if (button->text() == "No") button->click();
        ASSERT_TRUE(waitFor([&] { return !asked || !asked->isVisible(); }));
        EXPECT_EQ(screen->banks().size(), 2);
    }
}

TEST_F(ConfigureGatewayTest, TheKeyboardStaysInTheBankDialogAsLinesComeAndGo) {
    auto* screen = openScreen(1, payments::kBankTransferMean, 1);
    ASSERT_TRUE(screen);
    QCoro::connect(screen->editBank(std::nullopt), screen, [] {});
    AlertDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (dialog = app->findChild<AlertDialog*>(QStringLiteral("bankDialog"))); }));
    // The focused widget's name; a widget outside the open dialog reads "outside".
    const auto focus = [&dialog] {
        QWidget* focused = QApplication::focusWidget();
        return focused && focused->isVisible() && dialog->isAncestorOf(focused) ? focused->objectName()
                                                                                : QStringLiteral("outside");
    };
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    dialog->findChild<QLineEdit*>(QStringLiteral("bankNameField"))->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bank Nizwa"));
    auto* addLine = dialog->findChild<QPushButton*>(QStringLiteral("addLine"));
    addLine->setFocus(Qt::TabFocusReason);
    QTest::keyClick(addLine, Qt::Key_Space);
    // The new line's title takes the keyboard; Tab goes on in reading order, out of the note as well.
    ASSERT_TRUE(waitFor([&] { return focus() == "bankLineTitle_1"; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("IBAN"));
    tab();
    EXPECT_EQ(focus(), "bankLineValue_1");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("OM55 0"));
    for (const char* next : {"removeLine_1", "addLine", "bankNoteField"}) {
        tab();
        EXPECT_EQ(focus(), next);
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Within 3 days"));
    tab();
    EXPECT_NE(focus(), "bankNoteField");
    EXPECT_NE(focus(), "outside");
    // The focused × takes its line away: the keyboard goes to the line that moved up, and past the last
    // line to "Add line"; Tab never reaches the page behind.
    dialog->findChild<QPushButton*>(QStringLiteral("removeLine_0"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return focus() == "bankLineTitle_0"; }));
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "IBAN");
    tab();
    EXPECT_EQ(focus(), "bankLineValue_0");
    tab();
    EXPECT_EQ(focus(), "removeLine_0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return focus() == "addLine"; }));
    addLine->click();
    ASSERT_TRUE(waitFor([&] { return focus() == "bankLineTitle_0"; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("IBAN"));
    tab();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("OM55 0"));
    press(dialog->findChild<QAbstractButton*>(QStringLiteral("bankDone")));
    ASSERT_TRUE(waitFor([&] { return screen->banks().size() == 3; }));
    const BankAccountEntity& added = screen->banks().last();
    EXPECT_EQ(added.bankName, "Bank Nizwa");
    EXPECT_EQ(added.note, "Within 3 days");
    ASSERT_EQ(added.copyLines.value_or(QList<BankCopyLineEntity>()).size(), 1);
    EXPECT_EQ(added.copyLines->first().value, "OM55 0");
}

TEST_F(ConfigureGatewayTest, TwentyBanksShutAddBank) {
    Json accounts = Json::array();
    for (int i = 1; i <= payments::kMaxBanks; ++i)
        accounts.push_back(
            Json{{"id", i}, {"bankName", "Bank " + std::to_string(i)}, {"copyLines", Json::array()}});
    setup()["bankAccounts"]["accounts"] = accounts;
    auto* screen = openScreen(1);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(in<QAbstractButton>(screen, QStringLiteral("addBank"))->isEnabled());
}

TEST_F(ConfigureGatewayTest, EditCountriesComesBackToThisPagesRights) {
    auto* screen = openScreen(1);
    ASSERT_TRUE(screen);
    const int meansLoads = int(backend.requestsTo(QLatin1String(PaymentRoutes::kPaymentMeansPath)).size());
    const int bankLoads = int(backend.requestsTo(QLatin1String(PaymentRoutes::kBankAccountsPath)).size());
    press(in<QAbstractButton>(screen, QStringLiteral("editCountries")));
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == "/settings/delivery-policies"; }));
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), "delivery_policies");
    router().back();
    ASSERT_TRUE(waitFor([&] {
        return int(backend.requestsTo(QLatin1String(PaymentRoutes::kPaymentMeansPath)).size()) > meansLoads &&
               int(backend.requestsTo(QLatin1String(PaymentRoutes::kBankAccountsPath)).size()) > bankLoads;
    }));
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), "payment_gateways");
}

// Typed work asks the discard question once before a menu entry leaves the screen: "No" keeps the screen
// and what was typed, "Yes" leaves. Nothing typed, or all of it saved, leaves at once.
TEST_F(ConfigureGatewayTest, AMenuEntryAsksOnceWhileSomethingTypedIsUnsaved) {
    const QString gateways = QStringLiteral("/settings/payment-gateways");
    const auto left = [this] {
        return waitFor([this] { return shownScreen<ConfigurePaymentGateway>() == nullptr; });
    };
    const struct {
        const char* what;
        qint64 gateway;
        std::optional<qint64> single;
        std::function<void(ConfigurePaymentGateway*)> type;
        std::function<QString(ConfigurePaymentGateway*)> typed; // what "No" keeps
    } cases[] = {
        {"a key", 3, std::nullopt,
         [](ConfigurePaymentGateway* s) {
             QTest::keyClicks(s->keyField(0)->input(), QStringLiteral("sk_1"));
         },
         [](ConfigurePaymentGateway* s) { return s->keyField(0)->text(); }},
        {"a fee", 1, std::nullopt,
         [](ConfigurePaymentGateway* s) {
             s->codFeeField(QStringLiteral("OM"))->input()->setText(QStringLiteral("4.5"));
         },
         [](ConfigurePaymentGateway* s) { return s->codFeeField(QStringLiteral("OM"))->text(); }},
        {"a tick", 1, payments::kCashOnDeliveryMean,
         [](ConfigurePaymentGateway* s) { in<QCheckBox>(s, QStringLiteral("codTick_SA"))->click(); },
         [](ConfigurePaymentGateway* s) { return s->codUnticked().join(u','); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigurePaymentGateway* screen = openScreen(c.gateway, c.single, 1);
        ASSERT_TRUE(screen);
        chooseMenuEntry(app.get(), gateways); // nothing typed
        ASSERT_TRUE(left());
        EXPECT_TRUE(questionsOver(app.get()).isEmpty());

        screen = openScreen(c.gateway, c.single, 1);
        ASSERT_TRUE(screen);
        c.type(screen);
        const QString typed = c.typed(screen);
        EXPECT_TRUE(screen->hasChanges());
        ASSERT_NO_FATAL_FAILURE(expectOneQuestionAndStay(app.get(), gateways));
        EXPECT_EQ(c.typed(screen), typed);
        chooseMenuEntry(app.get(), gateways);
        answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(left());
        EXPECT_TRUE(waitFor([&] { return questionsOver(app.get()).isEmpty(); }));
    }

    // Saved fees count as unchanged.
    ConfigurePaymentGateway* screen = openScreen(1);
    ASSERT_TRUE(screen);
    screen->codFeeField(QStringLiteral("OM"))->input()->setText(QStringLiteral("4.5"));
    press(in<QAbstractButton>(screen, QStringLiteral("codUpdate")));
    ASSERT_TRUE(waitFor([&] { return toastText() == "COD Price Updated Successfully!"; }));
    finishRequests();
    EXPECT_FALSE(screen->hasChanges());
    chooseMenuEntry(app.get(), gateways);
    ASSERT_TRUE(left());
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

TEST_F(ConfigureGatewayTest, NoStaleOrLatinTexts) {
    auto* screen = openScreen(3);
    ASSERT_TRUE(screen);
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, {"Thawani", "Secret key", "Publishable key", "OMR", "Debit and credit cards",
                               "Apple Pay", "https://api.velmora.example/webhooks/payments/102"});
}

// The keys are named in the page's language, as the gateways page's answer names them; the store keeps
// the titles it was set up with.
TEST_F(ConfigureGatewayTest, TheKeysAreNamedInThePagesLanguage) {
    const struct {
        const char* language;
        QStringList titles;
    } cases[] = {
        {"ar", {QStringLiteral("المفتاح السري"), QStringLiteral("المفتاح العام")}},
        {"en", {QStringLiteral("Secret key"), QStringLiteral("Publishable key")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        S::load(c.language);
        auto* page = open<payments::GatewaysView>(QStringLiteral("/settings/payment-gateways"));
        ASSERT_TRUE(page);
        ASSERT_TRUE(waitFor([page] { return !page->gateways().isEmpty(); }));
        std::optional<MerchantPaymentGetwayEntity> card;
        for (const MerchantPaymentGetwayEntity& gateway : page->gateways())
            if (gateway.paymentGetwayID == 3) card = gateway;
        ASSERT_TRUE(card);
        router().pushBuilt(
            ScreenCatalog::create(payments::configurationRequest(*card, std::nullopt, std::nullopt)));
        auto* screen = shownScreen<ConfigurePaymentGateway>();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([screen] { return screen->meansLoaded() && screen->banksLoaded(); }));
        for (int k = 0; k < c.titles.size(); ++k) {
            FitTextLabel* caption = screen->keyField(k)->caption();
            ASSERT_TRUE(caption) << k;
            EXPECT_EQ(caption->text(), c.titles[k]) << k;
        }
        if (c.language == std::string_view("ar"))
            expectNoLatinText(screen, {"Thawani", "OMR", "Debit and credit cards", "Apple Pay",
                                       "https://api.velmora.example/webhooks/payments/102"});
    }
    EXPECT_EQ(listed(3)["paymentGetway"]["key1Title"], "Secret key");
}

} // namespace
} // namespace velmora::test
