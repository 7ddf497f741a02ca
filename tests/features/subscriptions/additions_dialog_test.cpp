#include "auth_routes.h"
#include "features/media/foreground_return.h"
#include "features/media/wallet_top_up.h"
#include "features/subscriptions/additions_dialog.h"
#include "features/subscriptions/additions_rules.h"
#include "features/subscriptions/save_with_additions.h"
#include "features/subscriptions/subscription_money.h"
#include "payment_routes.h"
#include "session_routes.h"
#include "subscription_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace velmora::test {
namespace additions_dialog_test {

using subscriptions::AdditionsDialogBody;
using subscriptions::AdditionsPart;
using subscriptions::StepButton;
using Routes = testbackend::SubscriptionRoutes;

AdditionEntity addition(qint64 typeId, qint64 paid, qint64 renewal, double price, qint64 minimum = 0) {
    AdditionEntity a;
    a.typeId = typeId;
    a.paid = paid;
    a.renewal = renewal;
    a.monthlyPrice = price;
    a.canBuy = price > 0;
    a.minimum = minimum;
    return a;
}

AdditionsPart partWith(QList<AdditionEntity> additions, bool live = true) {
    AdditionsEntity page;
    page.service = QStringLiteral("ecommerce");
    page.periodLive = live;
    page.periodEndsAt = QStringLiteral("2027-03-01T00:00:00");
    page.walletAvailable = 10;
    page.walletCurrencyCode = QStringLiteral("OMR");
    page.walletCurrencyDecimals = 3;
    page.additions = std::move(additions);
    AdditionsPart part{.service = QStringLiteral("ecommerce")};
    subscriptions::takePage(part, page, false);
    return part;
}

TEST(SubscriptionMoney, AmountsRoundHalfAwayFromZeroAndTopUpsKeepTwoDecimals) {
    struct Case {
        double amount;
        std::optional<qint64> decimals;
        std::optional<QString> code;
        const char* shown;
    };
    const QList<Case> cases{
        {12.5, 3, QStringLiteral("OMR"), "12.500 OMR"},
        {2.345, 2, QStringLiteral("SAR"), "2.35 SAR"}, // a tie, exact in decimal, goes up
        {-2.345, 2, QStringLiteral("SAR"), "-2.35 SAR"},
        {3.5, 0, QStringLiteral("OMR"), "4 OMR"},
        {1, std::nullopt, std::nullopt, "1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subscriptions::subscriptionMoney(c.amount, c.decimals, c.code), c.shown) << c.shown;
    // The wallet writes no decimals, the top-up still asks for cents, rounded the same way.
    EXPECT_EQ(subscriptions::topUpAmount(3.5, 0).toStringAsFixed(2), "3.50");
    EXPECT_EQ(subscriptions::topUpAmount(3.455, 0), *Decimal::parse(u"3.46"));
    EXPECT_EQ(subscriptions::topUpAmount(1.2345, 3), *Decimal::parse(u"1.235"));
}

TEST(AdditionsRules, NumbersOpenWithinTheirLimitsAndStepOnlyWhereAllowed) {
    // A renewal below the minimum opens as a pending increase, Fewer shut.
    AdditionsPart part = partWith({addition(1, 2, 2, 1.5, 4), addition(2, 3, 3, 0), addition(3, 0, 0, 2)});
    const QList<AdditionEntity> rows = subscriptions::pageAdditions(part);
    EXPECT_EQ(subscriptions::chosenOf(part, rows[0]), 4);
    EXPECT_FALSE(subscriptions::canStepDown(part, rows[0], false));
    EXPECT_EQ(subscriptions::changesOf(part), (api::AdditionChanges{{1, 4}}));
    // A live period: a priced add-on goes up to 100, an unpriced one to what is paid.
    EXPECT_EQ(subscriptions::upperLimitOf(part, rows[0]), 100);
    EXPECT_EQ(subscriptions::upperLimitOf(part, rows[1]), 3);
    EXPECT_FALSE(subscriptions::canStepUp(part, rows[1], false));
    // Nothing moves while a save runs or its outcome is open.
    EXPECT_FALSE(subscriptions::canStepUp(part, rows[2], true));
    part.unconfirmed = true;
    EXPECT_FALSE(subscriptions::canStepUp(part, rows[2], false));

    // After the period ended only lowering is possible.
    AdditionsPart ended = partWith({addition(3, 2, 2, 2)}, false);
    const AdditionEntity row = subscriptions::pageAdditions(ended)[0];
    EXPECT_FALSE(subscriptions::canStepUp(ended, row, false));
    EXPECT_TRUE(subscriptions::canStepDown(ended, row, false));
    EXPECT_EQ(subscriptions::shownPeriodEnd(ended), std::nullopt);

    // A reload after a refusal keeps the choice, clamped to the new page's limits.
    AdditionsPart kept = partWith({addition(2, 3, 3, 0), addition(3, 0, 0, 2)});
    kept.chosen = {{2, 1}, {3, 250}};
    subscriptions::takePage(kept, *kept.page, true);
    EXPECT_EQ(kept.chosen.value(2), 1);
    EXPECT_EQ(kept.chosen.value(3), 100);
}

TEST(AdditionsRules, TheShortfallIgnoresDustAndShutsTheButton) {
    AdditionsPart part = partWith({addition(3, 0, 0, 2)});
    part.chosen[3] = 1;
    part.quote = AdditionsQuoteEntity{};
    part.quote->walletAvailable = 10;
    part.quote->payNow = 10.00000005;
    EXPECT_EQ(subscriptions::walletMissing({part}), 0);
    EXPECT_TRUE(subscriptions::saveEnabled({part}, false));
    EXPECT_FALSE(subscriptions::saveEnabled({part}, true));
    EXPECT_EQ(subscriptions::saveButtonText({part}), "Pay 10.000 OMR");
    part.quote->payNow = 13.5;
    EXPECT_DOUBLE_EQ(subscriptions::walletMissing({part}), 3.5);
    EXPECT_FALSE(subscriptions::saveEnabled({part}, false));
    // Back to the renewal number nothing is due and nothing is to save.
    part.chosen[3] = 0;
    EXPECT_EQ(subscriptions::saveButtonText({part}), "Save");
    EXPECT_FALSE(subscriptions::saveEnabled({part}, false));
}

TEST(AdditionsRules, TheSameChangeAgainstTheSamePageKeepsItsRequestId) {
    subscriptions::unansweredSaves().clear();
    AdditionsPart part = partWith({addition(3, 0, 0, 2), addition(4, 1, 1, 0)});
    part.page->additions->last().renewal.reset();
    part.chosen.remove(4);
    part.chosen[3] = 2;
    const QString fingerprint = subscriptions::saveFingerprint(part);
    EXPECT_EQ(fingerprint, "ecommerce|2027-03-01T00:00:00|3:0:0:2|4:1:null:0");
    const QString id = subscriptions::requestIdFor(fingerprint);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(subscriptions::requestIdFor(fingerprint), id);
    part.chosen[3] = 3;
    EXPECT_NE(subscriptions::requestIdFor(subscriptions::saveFingerprint(part)), id);
    subscriptions::unansweredSaves().remove(fingerprint);
    EXPECT_NE(subscriptions::requestIdFor(fingerprint), id);
    subscriptions::unansweredSaves().clear();
}

TEST(SaveWithAdditions, ShortagesReadFromEitherShapeAndNameTheAreasNotTheMembers) {
    const Json shortage{{"service", "ecommerce"}, {"typeId", 1}, {"neededExtra", 1}, {"canBuy", true}};
    const Json odd{{"typeId", 2}, {"neededExtra", 1}}; // no service to offer it from
    EXPECT_EQ(subscriptions::shortagesOf(Json::array({shortage, odd, 3})).size(), 1);
    EXPECT_EQ(subscriptions::shortagesOf(Json{{"shortages", Json::array({shortage})}}).size(), 1);
    EXPECT_TRUE(subscriptions::shortagesOf(Json("no")).isEmpty());
}

class AdditionsDialogTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        subscriptions::unansweredSaves().clear();
        signIn();
        signInAsOwner();
        routes.stores[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] = Routes::demoRecord();
        // A year of the store's period left, whatever today is: a unit bought now costs twelve months.
        record()["services"]["ecommerce"]["periodEndsAt"] =
            QDateTime::currentDateTimeUtc().addMonths(12).toString(Qt::ISODate).toStdString();
        payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 18.5);
        media::setTopUpWallet([this](std::optional<double> amount) { topUps.append(amount); });
    }
    void TearDown() override {
        media::setTopUpWallet({});
        subscriptions::unansweredSaves().clear();
        ScreenTest::TearDown();
    }

    Json& record() { return routes.stores[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)]; }
    Json& storeAddition(size_t index) { return record()["services"]["ecommerce"]["additions"][index]; }

    // Opens the dialog for the service and waits for its page.
    AdditionsDialogBody* openDialog(const QString& service = QStringLiteral("ecommerce")) {
        QCoro::connect(subscriptions::showSubscriptionAdditionsDialog(app.get(), service), app.get(),
                       [this](bool saved) { result = saved; });
        AdditionsDialogBody* body = nullptr;
        EXPECT_TRUE(waitFor([&] {
            body = app->findChild<AdditionsDialogBody*>();
            return body && !body->parts().isEmpty() && body->parts()[0].page;
        }));
        return body;
    }
    template <class W = QWidget> W* find(const QString& name) {
        AdditionsDialogBody* body = app->findChild<AdditionsDialogBody*>();
        return body ? body->findChild<W*>(name) : nullptr;
    }
    QString text(const QString& name) {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QString();
    }
    QPushButton* saveButton() { return find<QPushButton>(QStringLiteral("additionsSave")); }
    void press(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_TRUE(button) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
    }
    qsizetype sent(const char* path) const { return backend.requestsTo(QLatin1String(path)).size(); }
    bool quoted() {
        auto* body = app->findChild<AdditionsDialogBody*>();
        return body && !body->parts()[0].quoting && body->parts()[0].quote;
    }

    testbackend::SessionRoutes session{backend};
    testbackend::PaymentRoutes payments{backend};
    Routes routes{backend, payments};
    std::optional<bool> result;
    QList<std::optional<double>> topUps;
};

TEST_F(AdditionsDialogTest, QuickStepsAskOneQuoteAndBackToTheRenewalAsksNone) {
    ASSERT_TRUE(openDialog());
    EXPECT_EQ(text(QStringLiteral("additionUse_3")), "3 included · 4 in use");
    EXPECT_EQ(text(QStringLiteral("additionPrice_3")), "1.000 OMR each per month");
    EXPECT_FALSE(find(QStringLiteral("additionRow_4"))); // not sold, nothing paid
    press(QStringLiteral("additionMore_3"));
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    finishRequests();
    passProgramTime(300);
    const auto quotes = backend.requestsTo(QLatin1String(Routes::kQuotePath));
    ASSERT_EQ(quotes.size(), 1);
    EXPECT_EQ(quotes[0].json(), (Json{{"changes", Json::array({Json{{"typeId", 3}, {"quantity", 3}}})}}));

    press(QStringLiteral("additionLess_3"));
    press(QStringLiteral("additionLess_3"));
    passProgramTime(300);
    finishRequests();
    EXPECT_EQ(sent(Routes::kQuotePath), 1);
    EXPECT_FALSE(app->findChild<AdditionsDialogBody*>()->parts()[0].quote);
    EXPECT_EQ(saveButton()->text(), "Save");
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(AdditionsDialogTest, SteppingKeepsTheFrameAndTheRowUnderThePointer) {
    ASSERT_TRUE(openDialog());
    AlertDialog* dialog = app->findChild<AlertDialog*>();
    ASSERT_TRUE(dialog);
    const auto place = [this] {
        auto* more = find<QAbstractButton>(QStringLiteral("additionMore_1"));
        return more ? more->mapToGlobal(more->rect().center()) : QPoint();
    };
    finishRequests();
    const QRect frame = dialog->panel()->geometry();
    const QPoint under = place();
    // Each press brings other figures (what is paid now, the wallet, the button's amount).
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        press(QStringLiteral("additionMore_1"));
        passProgramTime(300);
        ASSERT_TRUE(waitFor([&] { return quoted(); }));
        finishRequests();
        EXPECT_EQ(dialog->panel()->geometry(), frame);
        EXPECT_EQ(place(), under);
    }
    EXPECT_EQ(app->findChild<AdditionsDialogBody*>()->parts()[0].chosen.value(1), 3);
}

TEST_F(AdditionsDialogTest, TheKeyboardStaysOnTheStepPressedWhichShowsItsFocus) {
    ASSERT_TRUE(openDialog());
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("additionMore_3")); }));
    finishRequests();
    AlertDialog* dialog = app->findChild<AlertDialog*>();
    const auto focusedName = [] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    };
    const auto chosen = [this] { return text(QStringLiteral("additionChosen_3")); };
    // Each step, the tinted "fewer" and the filled "more", shows that it has the keyboard.
    const auto showsFocus = [&](const QString& name) {
        auto* step = find<StepButton>(name);
        if (!step) return false;
        step->setFocus(Qt::TabFocusReason);
        const QImage focused = step->grab().toImage();
        dialog->setFocus();
        const bool differs = step->grab().toImage() != focused;
        step->setFocus(Qt::TabFocusReason);
        return differs;
    };
    EXPECT_TRUE(showsFocus(QStringLiteral("additionMore_3")));

    // Space and Enter step again and again, the dialog staying open: the focus never reaches the cross.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(focusedName(), "additionMore_3");
    }
    EXPECT_EQ(chosen(), "4");
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    EXPECT_EQ(focusedName(), "additionMore_3"); // the quote redraws the rows too
    EXPECT_TRUE(showsFocus(QStringLiteral("additionLess_3")));

    // A click takes the keyboard as well; a step that shuts at its limit hands it to the other step.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(find(QStringLiteral("additionLess_3")), Qt::LeftButton);
    EXPECT_EQ(chosen(), "1"); // the team needs the paid seat
    EXPECT_EQ(focusedName(), "additionMore_3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(chosen(), "2");
    EXPECT_TRUE(app->findChild<AlertDialog*>());
    EXPECT_FALSE(result);
}

TEST_F(AdditionsDialogTest, AnUnconfirmedSaveIsSentOnceMoreAndThenWaitsForThePress) {
    ASSERT_TRUE(openDialog());
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    EXPECT_EQ(text(QStringLiteral("additionsPayNow")), "12.000 OMR");
    EXPECT_EQ(saveButton()->text(), "Pay 12.000 OMR");
    const QString path = QLatin1String(Routes::kSavePath);
    // The server could not tell whether it was saved, twice: one press sends two requests, no more.
    const auto unsure =
        testbackend::Answer::envelope(nullptr, false, QStringLiteral("Still working on it"), 1455);
    backend.once(QStringLiteral("POST"), path, unsure);
    backend.once(QStringLiteral("POST"), path, unsure);
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(waitFor([&] { return !text(QStringLiteral("additionsNoticeText")).isEmpty(); }));
    EXPECT_EQ(text(QStringLiteral("additionsNoticeText")),
              "We couldn't confirm that this was saved. Press the button again: you won't be charged twice.");
    EXPECT_EQ(toastText(), "Still working on it");
    const auto saves = backend.requestsTo(path);
    ASSERT_EQ(saves.size(), 2);
    const Json body = saves[0].json();
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"requestId", "changes", "maxTotal"}));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$"))
                    .match(QString::fromStdString(body["requestId"].get<std::string>()))
                    .hasMatch());
    EXPECT_EQ(body["changes"], Json::array({Json{{"typeId", 3}, {"quantity", 2}}}));
    EXPECT_DOUBLE_EQ(body["maxTotal"].get<double>(), 12);
    EXPECT_EQ(saves[1].json(), body);
    EXPECT_FALSE(find(QStringLiteral("additionMore_3"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("additionLess_3"))->isEnabled());
    EXPECT_FALSE(result);

    // The next press carries the same id; the server charges it once.
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    ASSERT_EQ(sent(Routes::kSavePath), 3);
    EXPECT_EQ(backend.requestsTo(path)[2].json(), body);
    EXPECT_DOUBLE_EQ(payments.walletAvailable(testbackend::AuthRoutes::kDemoMerchantId), 6.5);
    EXPECT_EQ(storeAddition(2)["paid"], 2);
    EXPECT_TRUE(session::signedIn().currentStoreSubscription.has_value());
    EXPECT_TRUE(subscriptions::unansweredSaves().isEmpty());
}

TEST_F(AdditionsDialogTest, AnAnswerLostAfterTheChargeIsNotChargedAgain) {
    ASSERT_TRUE(openDialog());
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    const QString path = QLatin1String(Routes::kSavePath);
    const auto route = backend.handler(QStringLiteral("POST"), path);
    bool lose = true;
    // The save arrives and is charged, but its answer never comes back.
    backend.setHandler(QStringLiteral("POST"), path, [&](const testbackend::RecordedRequest& request) {
        const testbackend::Answer answer = route(request);
        return lose ? testbackend::Answer::dropped() : answer;
    });
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(waitFor([&] { return !text(QStringLiteral("additionsNoticeText")).isEmpty(); }));
    EXPECT_EQ(toastText(), text(QStringLiteral("additionsNoticeText")));
    const QList<testbackend::RecordedRequest> lost = backend.requestsTo(path);
    ASSERT_GE(lost.size(), 2);
    for (const auto& request : lost)
        EXPECT_EQ(request.json(), lost[0].json());
    EXPECT_DOUBLE_EQ(payments.walletAvailable(testbackend::AuthRoutes::kDemoMerchantId), 6.5);

    // The next press resends the same id: the server knows it and charges nothing more.
    lose = false;
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(backend.requestsTo(path).last().json(), lost[0].json());
    EXPECT_DOUBLE_EQ(payments.walletAvailable(testbackend::AuthRoutes::kDemoMerchantId), 6.5);
}

TEST_F(AdditionsDialogTest, ANewPriceChangesTheButtonAndOtherRefusalsReloadKeepingTheChoice) {
    ASSERT_TRUE(openDialog());
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    const QString path = QLatin1String(Routes::kSavePath);
    backend.once(QStringLiteral("POST"), path,
                 testbackend::Answer::envelope(
                     Json{{"payNow", 13}, {"nextRenewalTotal", 156}, {"walletAvailable", 18.5}}, false,
                     QStringLiteral("The price changed"), 1454));
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(waitFor([&] { return saveButton() && saveButton()->text() == "Pay 13.000 OMR"; }));
    EXPECT_EQ(toastText(), "The price changed");
    EXPECT_EQ(sent(Routes::kGetPath), 1);
    EXPECT_EQ(sent(Routes::kSavePath), 1);

    backend.once(QStringLiteral("POST"), path,
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Try again later")));
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(
        waitFor([&] { return sent(Routes::kGetPath) == 2 && sent(Routes::kQuotePath) == 2 && quoted(); }));
    EXPECT_EQ(text(QStringLiteral("additionChosen_3")), "2");
    EXPECT_EQ(saveButton()->text(), "Pay 12.000 OMR");
    EXPECT_EQ(sent(Routes::kSavePath), 2);
}

TEST_F(AdditionsDialogTest, AShortWalletOffersATopUpAndIsCheckedAgainOnReturn) {
    ASSERT_TRUE(openDialog());
    press(QStringLiteral("additionMore_3"));
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(saveButton()->text(), "Pay 24.000 OMR");
    EXPECT_EQ(text(QStringLiteral("additionsWalletMissing")), "5.500 OMR more needed");
    press(QStringLiteral("additionsTopUp"));
    EXPECT_EQ(topUps, (QList<std::optional<double>>{5.5}));

    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 30);
    media::ForegroundReturn::instance().notifyReturned();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kQuotePath) == 2 && quoted(); }));
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(text(QStringLiteral("additionsWalletAmount")), "30.000 OMR");
    EXPECT_FALSE(find(QStringLiteral("additionsWalletMissing")));
    // Nothing missing: a return asks for nothing.
    media::ForegroundReturn::instance().notifyReturned();
    passProgramTime(300);
    finishRequests();
    EXPECT_EQ(sent(Routes::kQuotePath), 2);
}

TEST_F(AdditionsDialogTest, WithoutWalletRightsNoTopUpIsOffered) {
    signInAsMember({{"ecommerce.subscription", 2}, {"core.wallet", 1}});
    ASSERT_TRUE(openDialog());
    press(QStringLiteral("additionMore_3"));
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    EXPECT_TRUE(find(QStringLiteral("additionsCheckAgain")));
    EXPECT_FALSE(find(QStringLiteral("additionsTopUp")));
}

TEST_F(AdditionsDialogTest, ARenewalBelowTheMinimumOpensAsAnIncreaseAndIsPriced) {
    storeAddition(0)["paid"] = 2;
    storeAddition(0)["renewal"] = 2;
    storeAddition(0)["minimum"] = 4;
    ASSERT_TRUE(openDialog());
    EXPECT_EQ(text(QStringLiteral("additionChosen_1")), "4");
    EXPECT_FALSE(find(QStringLiteral("additionLess_1"))->isEnabled());
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kQuotePath))->json(),
              (Json{{"changes", Json::array({Json{{"typeId", 1}, {"quantity", 4}}})}}));
}

TEST_F(AdditionsDialogTest, ARunningSaveKeepsTheDialogOpen) {
    ASSERT_TRUE(openDialog());
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    const QString path = QLatin1String(Routes::kSavePath);
    const auto route = backend.handler(QStringLiteral("POST"), path);
    bool openDuringSave = false;
    backend.setHandler(QStringLiteral("POST"), path, [&](const testbackend::RecordedRequest& request) {
        AlertDialog* dialog = app->findChild<AlertDialog*>();
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (auto* cross = qobject_cast<QAbstractButton*>(dialog->closeCross())) cross->click();
        openDuringSave = app->findChild<AlertDialog*>() && !result.has_value();
        return route(request);
    });
    press(QStringLiteral("additionsSave"));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(openDuringSave);
    EXPECT_TRUE(*result);
}

TEST_F(AdditionsDialogTest, NothingOnSaleShowsOnlyItsLine) {
    for (Json& a : record()["services"]["messaging"]["additions"]) {
        a["canBuy"] = false;
        a["monthlyPrice"] = 0;
        a["paid"] = 0;
        a["renewal"] = 0;
    }
    ASSERT_TRUE(openDialog(QStringLiteral("messaging")));
    EXPECT_EQ(text(QStringLiteral("additionsNothingSold")),
              "Your plan has no additions to buy. To get more, upgrade your plan.");
    EXPECT_FALSE(find(QStringLiteral("additionsNote")));
    EXPECT_FALSE(saveButton());
    EXPECT_FALSE(find(QStringLiteral("additionsIntro")));
}

TEST_F(AdditionsDialogTest, TheDialogReadsInArabicAndFollowsTheLanguage) {
    AdditionsDialogBody* body = openDialog();
    ASSERT_TRUE(body);
    press(QStringLiteral("additionMore_3"));
    ASSERT_TRUE(waitFor([&] { return quoted(); }));
    AlertDialog* dialog = app->findChild<AlertDialog*>();
    expectNoStaleTexts(dialog);
    expectNoLatinText(dialog, {QStringLiteral("OMR")});
}

} // namespace additions_dialog_test
} // namespace velmora::test
