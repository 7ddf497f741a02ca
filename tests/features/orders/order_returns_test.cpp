// Returns: what can still be returned and refunded, the creation dialog, the returns panel of an order,
// and the return's own screen with its state moves, the inventory step and the refund buttons, against
// the demo store's orders.
#include "features/orders/order_action_bar.h"
#include "features/orders/order_details_view.h"
#include "features/orders/order_history.h"
#include "features/orders/order_return_creation.h"
#include "features/orders/order_return_details_view.h"
#include "features/orders/order_return_orders.h"
#include "features/orders/order_return_payments.h"
#include "features/orders/order_totals.h"
#include "features/orders_fixture.h"
#include "frame/status_marks.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_text_field.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora::test {
namespace {

using orders::OrderDetailsView2;
using orders::OrderReturnDetailsView2;

const QString kReturnCreate = QString::fromLatin1(testbackend::OrderRoutes::kCreateReturnPath);
const QString kReturnChange = QString::fromLatin1(testbackend::OrderRoutes::kChangeReturnStatePath);
const QString kReturnRefund = QString::fromLatin1(testbackend::OrderRoutes::kReturnRefundPath);

OrderEntity orderOf(const char* json) {
    return OrderEntity::fromJson(Json::parse(json));
}

TEST(ReturnPlan, WhatIsLeftToReturnAndToRefund) {
    S::load("en");
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    const OrderEntity order = orderOf(R"({"deliveryPrice": 2.5,
        "items": [{"id": 1, "qty": 5}, {"id": 2, "qty": 1}, {"qty": 4}],
        "returnOrders": [{"deliveryRefundAmount": 1, "items": [{"orderItemID": 1, "qty": 2}, {"qty": 7}]}]})");
    orders::ReturnPlan plan = orders::returnPlan(order);
    ASSERT_EQ(plan.lines.size(), 2); // a line without an id is not offered
    EXPECT_EQ(plan.returnable, (QList<qint64>{3, 1}));
    EXPECT_DOUBLE_EQ(plan.refundLeft, 1.5);

    // The first line starts at 1 and rises to 3, no further.
    for (const qint64 raised : {2, 3}) {
        ASSERT_EQ(*orders::raiseReturnQuantity(plan, 0), raised);
        plan.choices[0].qTY = raised;
    }
    EXPECT_EQ(orders::raiseReturnQuantity(plan, 0).error(), "You can return only 3 items for this product");

    // The whole refund left is proposed only while everything left is ticked at its full quantity.
    EXPECT_EQ(orders::proposedDeliveryRefund(plan), "");
    plan.choices[0].checked = true;
    plan.choices[1].checked = true;
    EXPECT_EQ(orders::proposedDeliveryRefund(plan), "1.500");
    plan.choices[1].checked = false;
    EXPECT_EQ(orders::proposedDeliveryRefund(plan), "");

    const Json body = orders::returnRequest(plan, 1043, " broken ", 0.75).toJson();
    EXPECT_EQ(body["Items"], Json::parse(R"([{"orderItemID": 1, "qTY": 3, "checked": null}])"));
    EXPECT_EQ(body["ReturnReason"], " broken ");
    EXPECT_EQ(body["DeliveryRefundAmount"], 0.75);
    EXPECT_EQ(body["OrderID"], 1043);

    const orders::ReturnPlan spent = orders::returnPlan(orderOf(R"({"deliveryPrice": 2,
        "items": [{"id": 1, "qty": 1}], "returnOrders": [{"deliveryRefundAmount": 5}]})"));
    EXPECT_DOUBLE_EQ(spent.refundLeft, 0);
    EXPECT_TRUE(orders::returnPlan(orderOf(R"({"items": [{"id": 1, "qty": 1}],
        "returnOrders": [{"items": [{"orderItemID": 1, "qty": 1}]}]})"))
                    .lines.isEmpty());
}

TEST(ReturnPlan, TheTypedDeliveryRefund) {
    S::load("en");
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    const struct {
        const char* typed;
        std::variant<double, QString> read; // the amount, or the problem on the refund field
    } cases[] = {
        {"", 0.0},
        {" 0.75 ", 0.75},
        {"1.5", 1.5},
        {"abc", QStringLiteral("Delivery Refund")},
        {"-1", QStringLiteral("Delivery Refund")},
        {"2", QStringLiteral("Delivery still refundable on this order: \u2066OMR 1.500\u2069")},
    };
    for (const auto& c : cases) {
        const Checked<double> read = orders::readDeliveryRefund(c.typed, 1.5);
        if (const double* amount = std::get_if<double>(&c.read))
            EXPECT_TRUE(read && *read == *amount) << c.typed;
        else
            EXPECT_EQ(read.problem(), (FieldProblem{"deliveryRefund", std::get<QString>(c.read)})) << c.typed;
    }
}

TEST(ReturnsPanelTexts, TheAmountCarriesTheRefundsTaxWhenTheOrderChargesIt) {
    SessionFacts::setStoreCurrencyDecimals(3);
    const auto returned =
        ReturnOrderEntity::fromJson(Json::parse(R"({"returnAmount": 1, "deliveryRefundAmount": 2})"));
    EXPECT_EQ(
        orders::returnAmountText(orderOf(R"({"vatEnabled": true, "orderLevelTaxPercentage": 5})"), returned),
        "3.100");
    EXPECT_EQ(
        orders::returnAmountText(orderOf(R"({"vatEnabled": false, "orderLevelTaxPercentage": 5})"), returned),
        "3.000");
    // A returned line whose order line is gone still gets a row with its quantity.
    const auto lines = orders::returnedLines(
        orderOf(R"({"items": [{"id": 1, "qty": 5}]})"),
        ReturnOrderEntity::fromJson(
            Json::parse(R"({"items": [{"orderItemID": 1, "qty": 2}, {"orderItemID": 9, "qty": 1}]})")),
        true);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].qty, 2);
    EXPECT_EQ(lines[1].id, std::nullopt);
}

TEST(RefundButtonsPlan, TheGatewaysButtonFollowsTheRefundsReferences) {
    const auto plan = [](const char* order, const char* returned) {
        const OrderEntity o = orderOf(order);
        const auto r = ReturnOrderEntity::fromJson(Json::parse(returned));
        return orders::refundButtons(&o, &r);
    };
    const char* captured = R"({"payments": [{"getwayID": 4, "statusID": 2}]})";
    using Gateway = orders::RefundButtons::Gateway;
    auto none = plan(captured, R"({})");
    EXPECT_TRUE(none.createInvoice);
    EXPECT_FALSE(none.gateway);
    auto ready = plan(captured, R"({"returnPayments": [{"id": 1}]})");
    EXPECT_FALSE(ready.createInvoice);
    EXPECT_TRUE(ready.gateway && ready.gatewayEnabled);
    EXPECT_EQ(ready.gatewayState, Gateway::refund);
    auto pending = plan(
        captured, R"({"returnPayments": [{"gatewayRefundID": "T1"}, {"gatewayRefundID": "PENDING-2"}]})");
    EXPECT_TRUE(pending.gateway && !pending.gatewayEnabled);
    EXPECT_EQ(pending.gatewayState, Gateway::inProgress);
    auto done = plan(R"({"payments": [{"getwayID": 4, "statusID": 5}]})",
                     R"({"returnPayments": [{"gatewayRefundID": "T1"}, {"gatewayRefundID": "T2"}]})");
    EXPECT_TRUE(done.gateway && !done.gatewayEnabled); // shown while references exist, whatever the status
    EXPECT_EQ(done.gatewayState, Gateway::done);
    EXPECT_FALSE(
        plan(R"({"payments": [{"getwayID": 3, "statusID": 2}]})", R"({"returnPayments": [{"id": 1}]})")
            .gateway);
}

class OrderReturnsTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        // The branch's inventories, as the stock pages keep them.
        backend.setHandler(
            "GET", "/api/Inventory/GetBranchInventories", [](const testbackend::RecordedRequest&) {
                return testbackend::Answer::envelope(Json::parse(
                    R"([{"id": 21, "title": "Muscat warehouse"}, {"id": 22, "title": "Muscat shop floor"}])"));
            });
    }
    AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    QPushButton* button(const QString& text) const {
        for (QPushButton* b : dialog()->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    OrderDetailsView2* openOrder(qint64 id) {
        auto* screen = open<OrderDetailsView2>(QStringLiteral("/orders/%1").arg(id));
        if (screen) {
            EXPECT_TRUE(waitFor([&] {
                return screen->answered() && !screen->isLoading() && !screen->actionsLoading() &&
                       screen->actionBar();
            }));
        }
        return screen;
    }
    OrderReturnDetailsView2* openReturn(qint64 orderId, qint64 id) {
        router().replaceAll(QStringLiteral("/orders"));
        router().push(QStringLiteral("/orders/%1/returns/%2").arg(orderId).arg(id));
        auto* screen = shownScreen<OrderReturnDetailsView2>();
        if (screen) {
            EXPECT_TRUE(waitFor([&] { return screen->answered() && !screen->actionsLoading(); }));
        }
        return screen;
    }
    static QStringList stateButtons(const OrderReturnDetailsView2* screen) {
        QStringList names;
        for (QAbstractButton* b : screen->actionBar()->stateButtons())
            names << b->text() + (b->isEnabled() ? "" : " (off)");
        return names;
    }
    // Confirms the state dialog of the state with that name, with a comment.
    void moveTo(OrderReturnDetailsView2* screen, const QString& state, const QString& comment) {
        for (QAbstractButton* b : screen->actionBar()->stateButtons())
            if (b->text() == state) b->click();
        ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
        dialog()->findChild<QPlainTextEdit*>()->setPlainText(comment);
        button("Confirm")->click();
    }
};

// Beside a return's two long state names the caption before them reads whole: on one line where the bar
// has the room, on two where it has not.
TEST_F(OrderReturnsTest, TheStateCaptionReadsWholeBesideTwoStates) {
    const struct {
        int width;
        int lines;
    } cases[] = {{460, 2}, {1400, 1}};
    for (const auto& c : cases) {
        app->resize(c.width, 800);
        OrderReturnDetailsView2* screen = openReturn(1195, 32);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(
            waitFor([&] { return screen->actionBar() && screen->actionBar()->stateButtons().size() == 2; }));
        auto* caption = screen->actionBar()->findChild<FitTextLabel*>(QStringLiteral("stateCaption"));
        ASSERT_TRUE(caption);
        ASSERT_TRUE(waitFor([&] { return caption->isVisible() && caption->maxLines() == c.lines; }))
            << c.width;
        EXPECT_FALSE(caption->isElided()) << c.width;
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << c.width;
    }
}

// At a phone's width the Tamara order and its return fit the window in either language: nothing on them
// (the Arabic method's name the longest) widens the page into a sideways scroll.
TEST_F(OrderReturnsTest, TheTamaraOrderAndItsReturnFitANarrowWindow) {
    const struct {
        const char* language;
        Qt::LayoutDirection direction;
        bool returned;
    } cases[] = {{"en", Qt::LeftToRight, false},
                 {"en", Qt::LeftToRight, true},
                 {"ar", Qt::RightToLeft, false},
                 {"ar", Qt::RightToLeft, true}};
    app->resize(460, 800);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.returned ? " return 36" : " order 1198"));
        S::load(c.language);
        SessionFacts::setCurrentLocale(QString::fromLatin1(c.language));
        QApplication::setLayoutDirection(c.direction);
        QWidget* screen =
            c.returned ? static_cast<QWidget*>(openReturn(1198, 36)) : static_cast<QWidget*>(openOrder(1198));
        ASSERT_TRUE(screen);
        auto* scroll = screen->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll && scroll->widget());
        // The totals card has no meta-object of its own: found by its type among the screen's widgets.
        const auto totalsShown = [&] {
            for (QWidget* widget : screen->findChildren<QWidget*>())
                if (auto* totals = dynamic_cast<orders::OrderTotals*>(widget))
                    return totals->isVisible() && totals->width() > 0;
            return false;
        };
        ASSERT_TRUE(waitFor(totalsShown));
        QCoreApplication::processEvents();
        EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(OrderReturnsTest, ReturningTickedLinesCreatesTheReturnAndTheOrderListsIt) {
    OrderDetailsView2* screen = openOrder(1207);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->findChild<orders::OrderReturnOrders*>()->isVisibleTo(screen)); // not even the title
    screen->actionBar()->returnButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    QPushButton* confirm = dialog()->findChild<QPushButton*>("confirm");
    EXPECT_FALSE(confirm->isEnabled());
    const QList<QCheckBox*> ticks = dialog()->findChildren<QCheckBox*>();
    ASSERT_EQ(ticks.size(), 2);
    ticks[1]->click();
    EXPECT_TRUE(confirm->isEnabled());
    // The second line has 2 units: raise to 2, then the limit.
    QList<QAbstractButton*> more;
    for (QAbstractButton* b : dialog()->findChildren<QAbstractButton*>())
        if (b->objectName() == "more") more << b;
    ASSERT_EQ(more.size(), 2);
    more[1]->click();
    more[1]->click();
    EXPECT_EQ(toastText(), "You can return only 2 items for this product");
    // Everything is not ticked: no refund proposed.
    auto* refund = dialog()->findChild<CustomTextField*>();
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->text(), "");
    ticks[0]->click();
    EXPECT_EQ(refund->text(), "2.000");
    // The currency code comes first, and the amount starts where the other fields' texts do: "OMR  2.000".
    const auto* currency = refund->findChild<QLabel*>("deliveryRefundCurrency");
    ASSERT_TRUE(currency);
    EXPECT_EQ(currency->text(), "OMR  ");
    EXPECT_LT(currency->mapTo(refund, QPoint()).x(), refund->input()->mapTo(refund, QPoint()).x());
    EXPECT_TRUE(refund->input()->alignment() & Qt::AlignLeft);
    dialog()->findChild<QPlainTextEdit*>("reason")->setPlainText("Wrong size");
    confirm->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kReturnCreate).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kReturnCreate)->json(),
              Json::parse(R"({"OrderID": 1207, "ReturnReason": "Wrong size",
        "DeliveryRefundAmount": 2.0, "Items": [{"orderItemID": 1, "qTY": 1, "checked": null},
        {"orderItemID": 2, "qTY": 2, "checked": null}]})"));
    ASSERT_TRUE(waitFor([&] { return toastText() == "Return Order Created Successfully"; }));
    ASSERT_TRUE(waitFor([&] {
        return screen->backResult() && !screen->isLoading() && !screen->actionsLoading() &&
               screen->actionBar() && screen->actionBar()->returnButton();
    }));
    orders::OrderReturnOrders* panel = nullptr;
    for (auto* each : screen->findChildren<orders::OrderReturnOrders*>())
        if (each->isVisibleTo(screen)) panel = each;
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->rowTexts().size(), 1);
    EXPECT_EQ(panel->rowTexts().first()[4], "Wrong size");

    // Everything is returned now: no dialog.
    screen->actionBar()->returnButton()->click();
    EXPECT_EQ(toastText(), "No products can be returned");
    EXPECT_FALSE(dialog());
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, ordersLatinNames());
}

// On an Arabic page the return's badge stands clear of its title, the creation dialog is titled, and its
// quantity steppers lower with "<" and raise with ">" as in English.
TEST_F(OrderReturnsTest, TheReturnReadsRightInArabic) {
    showIn("ar", 1400);
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    OrderReturnDetailsView2* returned = openReturn(1195, 32);
    ASSERT_TRUE(returned);
    FitTextLabel* title = returned->frame()->titleLabel();
    // The badge on the title's line.
    const auto titleBadge = [&]() -> StateBadge* {
        const QRect line(title->mapToGlobal(QPoint()), title->size());
        for (StateBadge* badge : returned->findChildren<StateBadge*>())
            if (badge->isVisible() &&
                line.contains(line.center().x(), badge->mapToGlobal(badge->rect().center()).y()))
                return badge;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return title->isVisible() && titleBadge(); }));
    QCoreApplication::processEvents();
    StateBadge* badge = titleBadge();
    const int titleStart = title->mapToGlobal(QPoint(0, 0)).x();
    const int badgeEnd = badge->mapToGlobal(QPoint(badge->width(), 0)).x();
    EXPECT_GE(titleStart - badgeEnd, 10);

    OrderDetailsView2* order = openOrder(1207);
    ASSERT_TRUE(order);
    order->actionBar()->returnButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->findChild<FitTextLabel*>("dialogTitle")->text(),
              S::current().ORDER_DETAILS_returnOrder2());
    // The line of two units: the stepper's "<" stands on the left and lowers, its ">" raises.
    QAbstractButton* less = nullptr;
    QAbstractButton* more = nullptr;
    for (QAbstractButton* b : dialog()->findChildren<QAbstractButton*>()) {
        if (b->objectName() == "less") less = b;
        if (b->objectName() == "more") more = b;
    }
    ASSERT_TRUE(less && more);
    QCoreApplication::processEvents();
    EXPECT_LT(less->mapToGlobal(QPoint()).x(), more->mapToGlobal(QPoint()).x());
    const auto* quantity = more->parentWidget()->findChild<QLabel*>("quantity");
    ASSERT_TRUE(quantity);
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_EQ(quantity->text(), "2");
    QTest::mouseClick(less, Qt::LeftButton);
    EXPECT_EQ(quantity->text(), "1");
}

TEST_F(OrderReturnsTest, LeavingInspectionAsksWhereTheGoodsGoBack) {
    OrderReturnDetailsView2* screen = openReturn(1194, 34);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->frame()->titleLabel()->text(), "Return Order # 34");
    EXPECT_EQ(screen->sourceOrderButton()->text(), "Source Order #1194");
    EXPECT_EQ(stateButtons(screen), (QStringList{"Return rejected", "Refunded"}));

    // Cancel in the inventory dialog sends nothing.
    moveTo(screen, "Refunded", "Back to stock");
    const auto picker = [&] { return dialog() ? dialog()->findChild<WizardDropdown*>() : nullptr; };
    ASSERT_TRUE(waitFor([&] { return picker() && picker()->items().size() == 2; }));
    EXPECT_EQ(picker()->shownText(), "Muscat warehouse"); // inventory 21, where it came from
    EXPECT_EQ(picker()->closed(), WizardDropdown::Closed::choice);
    button("Cancel")->click();
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    EXPECT_TRUE(backend.requestsTo(kReturnChange).isEmpty());

    moveTo(screen, "Refunded", "Back to stock");
    ASSERT_TRUE(waitFor([&] { return picker() && picker()->items().size() == 2; }));
    picker()->choose(1);
    EXPECT_EQ(picker()->selectedIndex(), 1);
    button("Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kReturnChange).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kReturnChange)->json(), Json::parse(R"({"ReturnOrder": {"ID": 34,
        "Items": [{"Id": 341, "ToInventoryID": 22}]}, "NewState": {"newStateID": 5, "comment": "Back to stock"}})"));
    ASSERT_TRUE(waitFor([&] { return toastText() == "State Changed Successfully"; }));
    ASSERT_TRUE(waitFor([&] { return screen->stateChanged() && !screen->isLoading(); }));
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, ordersLatinNames());
}

TEST_F(OrderReturnsTest, AReturnOutOfInspectionMovesWithoutInventories) {
    storeOrder(1195)["stateLog"] = stateLog({1, 3, 4}); // the source order is being picked
    OrderReturnDetailsView2* screen = openReturn(1195, 32);
    ASSERT_TRUE(screen);
    EXPECT_EQ(stateButtons(screen), (QStringList{"Return rejected", "Processing (off)"}));
    // The return's history, opened before the move, stays open once the return is drawn again.
    QTest::mouseClick(screen->timeline()->findChild<CustomExpansionTile*>()->header(), Qt::LeftButton);
    const qsizetype lines = screen->timeline()->rowTexts().size();
    moveTo(screen, "Return rejected", "");
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kReturnChange).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kReturnChange)->json()["ReturnOrder"]["Items"], Json::array());
    EXPECT_FALSE(dialog() && dialog()->findChild<WizardDropdown*>());
    ASSERT_TRUE(waitFor([&] {
        return screen->stateChanged() && !screen->isLoading() && screen->timeline() &&
               screen->timeline()->rowTexts().size() == lines + 1;
    }));
    EXPECT_TRUE(screen->timeline()->findChild<CustomExpansionTile*>()->isExpanded());
}

TEST_F(OrderReturnsTest, TheSourceOrderButtonGoesBackOrOpensTheOrder) {
    // Opened by its route alone: the order replaces it.
    OrderReturnDetailsView2* screen = openReturn(1194, 34);
    ASSERT_TRUE(screen);
    // The page shows its own light ground under the panels, not the window's dark one.
    ASSERT_TRUE(screen->findChild<QScrollArea*>());
    EXPECT_FALSE(screen->findChild<QScrollArea*>()->widget()->autoFillBackground());
    screen->sourceOrderButton()->click();
    EXPECT_EQ(router().routeNames(), (QStringList{"/orders", "/orders/1194"}));

    // Opened from the order's details (its returns panel): back to them.
    OrderDetailsView2* order = openOrder(1194);
    ASSERT_TRUE(order);
    orders::OrderReturnOrders* panel = nullptr;
    for (auto* each : order->findChildren<orders::OrderReturnOrders*>())
        if (each->isVisibleTo(order)) panel = each;
    ASSERT_TRUE(panel);
    static_cast<QAbstractButton*>(panel->openButtons().first())->click();
    ASSERT_EQ(router().routeNames().size(), 3);
    auto* opened = shownScreen<OrderReturnDetailsView2>();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(waitFor([&] { return opened->answered(); }));
    opened->sourceOrderButton()->click();
    EXPECT_EQ(router().routeNames(), (QStringList{"/orders", "/orders/1194"}));
    EXPECT_EQ(shownScreen<OrderDetailsView2>(), order);
}

// A return's row in the order's returns panel opens onto its returned lines, inside the open panel.
TEST_F(OrderReturnsTest, AReturnRowOpensOntoItsLinesInsideThePanel) {
    OrderDetailsView2* order = openOrder(1194);
    ASSERT_TRUE(order);
    orders::OrderReturnOrders* panel = nullptr;
    for (auto* each : order->findChildren<orders::OrderReturnOrders*>())
        if (each->isVisibleTo(order)) panel = each;
    ASSERT_TRUE(panel);
    CustomExpansionTile* section = nullptr;
    CustomExpansionTile* row = nullptr;
    for (auto* tile : panel->findChildren<CustomExpansionTile*>())
        (tile->objectName() == "returnRow" ? row : section) = tile;
    ASSERT_TRUE(section && row);
    auto* lines = row->body()->findChild<QWidget*>("returnedLines");
    ASSERT_TRUE(lines);
    const int closedHeight = section->body()->height();
    QTest::mouseClick(row->header(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] {
        return lines->isVisibleTo(section) && lines->height() > 0 &&
               lines->mapTo(section->body(), QPoint(0, lines->height())).y() <= section->body()->height();
    }));
    EXPECT_GT(section->body()->height(), closedHeight);
}

TEST_F(OrderReturnsTest, TheRefundIsConfirmedOrSentThroughTheGateway) {
    OrderReturnDetailsView2* screen = openReturn(1195, 33); // no refund yet
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->createInvoiceButton());
    EXPECT_FALSE(screen->gatewayButton());
    screen->createInvoiceButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    dialog()->findChild<QPlainTextEdit*>()->setPlainText("Cash at the counter");
    button("Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kReturnRefund).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kReturnRefund)->json(),
              (Json{{"ReturnOrderID", 33}, {"Comment", "Cash at the counter"}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == "Payment return confirmed"; }));
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading() && !screen->createInvoiceButton(); }));

    // The order paid through the instalment gateway: pending first, then refunded.
    OrderReturnDetailsView2* gateway = openReturn(1198, 36);
    ASSERT_TRUE(gateway);
    ASSERT_TRUE(gateway->gatewayButton());
    EXPECT_EQ(gateway->gatewayButton()->text(), "Refund via Tamara");
    gateway->gatewayButton()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    button("Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return toastText() == "Refund processed successfully"; }));
    ASSERT_TRUE(waitFor([&] {
        return !gateway->isLoading() && gateway->gatewayButton() &&
               gateway->gatewayButton()->text() == "Refund in progress";
    }));
    EXPECT_FALSE(gateway->gatewayButton()->isEnabled());
    QCoro::waitFor(gateway->getOrderDetails());
    ASSERT_TRUE(waitFor([&] {
        return gateway->gatewayButton() && gateway->gatewayButton()->text() == "Refunded via Tamara";
    }));
}

TEST_F(OrderReturnsTest, AViewOnlyMemberCannotMoveOrSettleAReturn) {
    signInAsMember({{QStringLiteral("ecommerce.orders"), 1}}, QStringLiteral("ecommerce"));
    OrderReturnDetailsView2* screen = openReturn(1195, 33);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->createInvoiceButton()->isEnabled());
    for (QAbstractButton* b : screen->actionBar()->stateButtons())
        EXPECT_FALSE(b->isEnabled());
}

} // namespace
} // namespace velmora::test
