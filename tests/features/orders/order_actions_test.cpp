// The order details screen's pick check and action bar against the demo store's orders: codes typed as a
// scanner types them, the comment dialogs, the state and payment calls and the rights they need.
#include "auth_routes.h"
#include "features/orders/order_action_bar.h"
#include "features/orders/order_barcode_row.h"
#include "features/orders/order_details_view.h"
#include "features/orders/order_history.h"
#include "features/orders/order_products_list.h"
#include "features/orders/upper_order_data.h"
#include "features/orders_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_text_field.h"
#include "ui/expansion_tile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::test {
namespace {

using orders::OrderDetailsView2;

const QString kChange = QString::fromLatin1(testbackend::OrderRoutes::kChangeStatePath);
const QString kPayment = QString::fromLatin1(testbackend::OrderRoutes::kPaymentPath);

class OrderActionsTest : public OrdersTest {
protected:
    OrderDetailsView2* openLoaded(qint64 id) {
        app->activateWindow(); // the barcode field takes the keyboard focus
        auto* screen = open<OrderDetailsView2>(QStringLiteral("/orders/%1").arg(id));
        if (screen) {
            EXPECT_TRUE(waitFor([&] {
                return screen->answered() && !screen->isLoading() && !screen->actionsLoading() &&
                       screen->actionBar();
            }));
        }
        return screen;
    }
    // An order of one line of `qty` units whose product carries the code, in the state.
    Json& pickedOrder(qint64 id, int state, int qty, const char* code = "6291100000113") {
        Json& order = storeOrder(id);
        order["paymentMeanID"] = 8;
        order["stateLog"] = stateLog({1, 3, state});
        order["items"] = Json::array({Json{{"id", 1},
                                           {"qty", qty},
                                           {"pricePerUnit", 10},
                                           {"product", Json{{"id", 11}, {"externalBarcode", code}}},
                                           {"orderItemInventories", Json::array({Json{{"qty", qty}}})}}});
        return order;
    }
    static void scan(OrderDetailsView2* screen, const QString& code) {
        QLineEdit* input = screen->barcodeRow()->field()->input();
        QTest::keyClicks(input, code);
        QTest::keyClick(input, Qt::Key_Return);
    }
    static QStringList stateNames(const OrderDetailsView2* screen) {
        QStringList names;
        for (QAbstractButton* button : screen->actionBar()->stateButtons())
            names.append(button->text() + (button->isEnabled() ? "" : " (off)"));
        return names;
    }
    AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    static QPushButton* button(AlertDialog* dialog, const QString& text) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
};

TEST_F(OrderActionsTest, ScannedCodesFillTheLineAndTheThirdIsRefused) {
    pickedOrder(57, 4, 2);
    storeOrder(57)["items"][0]["product"]["internalBarcode"] = "INT-1";
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->barcodeRow()->isVisibleTo(screen));
    EXPECT_TRUE(screen->barcodeRow()->field()->input()->hasFocus());
    EXPECT_FALSE(screen->linesScanned());
    scan(screen, "6291100000113");
    EXPECT_EQ(toastText(), "Barcode Applied Successfully");
    scan(screen, "INT-1"); // the store's own code counts too
    EXPECT_EQ(toastText(), "Barcode Applied Successfully");
    ASSERT_EQ(screen->productsList()->scanLights().size(), 1);
    EXPECT_EQ(screen->productsList()->scanLights().front()->text(), "2/2");
    EXPECT_TRUE(screen->productsList()->scanLights().front()->isOn());
    EXPECT_TRUE(screen->linesScanned());
    scan(screen, "6291100000113");
    EXPECT_EQ(toastText(), "Barcode product not found");
    EXPECT_EQ(screen->enteredBarcodes(), (QStringList{"INT-1", "6291100000113"})); // its first entry went
    EXPECT_EQ(screen->barcodeRow()->field()->text(), "");

    // Blank input is ignored; a reload counts the same codes against the fresh lines.
    scan(screen, "   ");
    EXPECT_EQ(screen->enteredBarcodes().size(), 2);
    QCoro::waitFor(screen->getOrderDetails());
    EXPECT_EQ(screen->productsList()->scanLights().front()->text(), "2/2");
    ASSERT_TRUE(waitFor([&] { return !screen->actionsLoading(); }));

    // A language switch keeps the codes and what is typed in the field.
    screen->barcodeRow()->field()->setText("62911");
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, ordersLatinNames());
    EXPECT_EQ(screen->barcodeRow()->field()->text(), "62911");
    EXPECT_EQ(screen->enteredBarcodes().size(), 2);

    // Clearing asks first; "Yes" turns the mark off and holds every state button but 9's.
    screen->barcodeRow()->clearButton()->click();
    ASSERT_TRUE(dialog());
    button(dialog(), "Yes")->click();
    EXPECT_TRUE(screen->enteredBarcodes().isEmpty());
    EXPECT_FALSE(screen->productsList()->scanLights().front()->isOn());
    EXPECT_FALSE(screen->linesScanned());
    EXPECT_EQ(stateNames(screen), QStringList{"Ready (off)"});
}

// The demo store's order in preparation sells one line as a single item, with no quantity: its code fills
// that line to 1/1, and a second unit of it has no room left.
TEST_F(OrderActionsTest, ASingleItemLineWithoutAQuantityTakesOneScan) {
    OrderDetailsView2* screen = openLoaded(1203);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->barcodeRow()->isVisibleTo(screen));
    const auto marks = [screen] {
        QStringList texts;
        for (const orders::ScanLight* mark : screen->productsList()->scanLights())
            texts.append(mark->text() + (mark->isOn() ? " on" : ""));
        return texts;
    };
    EXPECT_EQ(marks(), (QStringList{"0/1", "0/3"}));
    scan(screen, "6291100000120");
    EXPECT_EQ(toastText(), "Barcode Applied Successfully");
    for (int i = 0; i < 3; ++i)
        scan(screen, "RA-12");
    EXPECT_EQ(marks(), (QStringList{"1/1 on", "3/3 on"}));
    EXPECT_TRUE(screen->linesScanned());
    scan(screen, "6291100000120");
    EXPECT_EQ(toastText(), "Barcode product not found");
    EXPECT_EQ(marks(), (QStringList{"1/1 on", "3/3 on"}));
}

TEST_F(OrderActionsTest, TheBarcodeFieldTakesTheFocusBackAndTheRowFollowsTheWidth) {
    pickedOrder(57, 4, 1);
    storeOrder(57)["notes"] = "";
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    QLineEdit* field = screen->barcodeRow()->field()->input();
    ASSERT_TRUE(field->hasFocus());

    // A press elsewhere on the screen (here a button, which takes the focus) hands it back to the field,
    // so that the next scan is not lost; a press into another input leaves the focus there.
    QAbstractButton* enter = screen->barcodeRow()->enterButton();
    QTest::mouseClick(enter, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    ASSERT_TRUE(screen->header()->notesField());
    QLineEdit* notes = screen->header()->notesField()->input();
    QTest::mouseClick(notes, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notes->hasFocus());

    // Scanned in full, Ready is clicked as a hand clicks it, the press and the release apart: the field
    // takes the focus back only once the button has its click, and the state's question opens.
    field->setFocus();
    scan(screen, "6291100000113");
    ASSERT_TRUE(screen->linesScanned());
    QAbstractButton* ready = screen->actionBar()->stateButtons().back();
    ASSERT_TRUE(ready->isEnabled());
    QTest::mousePress(ready, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseRelease(ready, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    button(dialog(), "Cancel")->click();
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));

    // The row stays across resizes: its buttons take the narrow square form and back; the action bar
    // is laid out again for the new width.
    EXPECT_EQ(enter->height(), 38);
    EXPECT_TRUE(screen->actionBar()->builtWide());
    app->resize(650, 800);
    ASSERT_TRUE(waitFor([&] { return enter->width() == 45 && enter->height() == 45; }));
    ASSERT_TRUE(waitFor([&] { return screen->actionBar() && !screen->actionBar()->builtWide(); }));
    app->resize(1200, 800);
    ASSERT_TRUE(waitFor([&] { return enter->height() == 38; }));
    ASSERT_TRUE(waitFor([&] { return screen->actionBar() && screen->actionBar()->builtWide(); }));
}

TEST_F(OrderActionsTest, InReviewOnlyTheRejectionWaitsForNoScan) {
    pickedOrder(57, 13, 1);
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->barcodeRow()->isVisibleTo(screen)); // no row in state 13, but the check runs
    EXPECT_FALSE(screen->linesScanned());
    EXPECT_TRUE(screen->productsList()->scanLights().isEmpty());
    // The demo store offers 5 from state 13; with the rejection added the bar shows both, reversed.
    backend.once("GET", testbackend::OrderRoutes::kActionsPath,
                 testbackend::Answer::envelope(Json::array({Json{{"id", 5}, {"stateNameEn", "Ready"}},
                                                            Json{{"id", 9}, {"stateNameEn", "Rejected"}}})));
    QCoro::waitFor(screen->getOrderStatesAvailableActions());
    EXPECT_EQ(stateNames(screen), (QStringList{"Rejected", "Ready (off)"}));

    // Products without barcodes are counted at once.
    storeOrder(57)["items"][0]["product"]["externalBarcode"] = "";
    QCoro::waitFor(screen->getOrderDetails());
    EXPECT_TRUE(screen->linesScanned());
}

TEST_F(OrderActionsTest, ConfirmingAStateSendsTheCommentAndReloads) {
    storeOrder(57)["stateLog"] = stateLog({1});
    storeOrder(57)["paymentMeanID"] = 8;
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    EXPECT_EQ(stateNames(screen), (QStringList{"Cancelled", "Confirmed"})); // the server's 3, 2 reversed
    // The history opened before the change is still open after the reload, with the new line in it.
    auto* history = screen->timeline()->findChild<CustomExpansionTile*>();
    ASSERT_TRUE(history);
    QTest::mouseClick(history->header(), Qt::LeftButton);
    ASSERT_TRUE(screen->timeline()->isOpen());
    QAbstractButton* confirmed = screen->actionBar()->stateButtons().back();
    confirmed->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_TRUE(dialog()->findChild<QLabel*>()->text().contains("Confirmed?"));
    button(dialog(), "Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(kChange).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(kChange)->json(),
              (Json{{"EntityID", 57}, {"newStateID", 3}, {"comment", ""}}));
    ASSERT_TRUE(
        waitFor([&] { return screen->order() && orders::lastStateOf(screen->order()->stateLog) == 3; }));
    EXPECT_EQ(toastText(), "State Changed Successfully");
    EXPECT_TRUE(screen->backResult());
    ASSERT_TRUE(waitFor([&] { return screen->timeline() && screen->timeline()->rowTexts().size() == 2; }));
    EXPECT_TRUE(screen->timeline()->isOpen());
    EXPECT_TRUE(screen->timeline()->findChild<CustomExpansionTile*>()->isExpanded());

    // Cancel sends nothing; the Arabic title asks with "؟".
    const qsizetype sent = backend.requestsTo(kChange).size();
    ASSERT_TRUE(
        waitFor([&] { return screen->actionBar() && !screen->actionBar()->stateButtons().isEmpty(); }));
    S::load("ar");
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    EXPECT_TRUE(orders::stateChangeTitle(QStringLiteral("مؤكد")).endsWith(QStringLiteral("مؤكد؟</span>")));
    S::load("en");
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    screen->actionBar()->stateButtons().front()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    // Tab leaves the comment for the buttons instead of typing a tab into it.
    auto* comment = dialog()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(comment);
    comment->setFocus();
    QTest::keyClick(comment, Qt::Key_Tab);
    EXPECT_EQ(comment->toPlainText(), "");
    EXPECT_FALSE(comment->hasFocus());
    // Enter presses the focused button.
    QPushButton* cancel = button(dialog(), "Cancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.requestsTo(kChange).size(), sent);
}

TEST_F(OrderActionsTest, PaymentReceivedRecordsACashPaymentOnce) {
    storeOrder(57)["stateLog"] = stateLog({1, 3});
    storeOrder(57)["paymentMeanID"] = 1;
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    QAbstractButton* payment = screen->actionBar()->paymentButton();
    ASSERT_TRUE(payment);
    ASSERT_TRUE(payment->isEnabled());
    payment->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    dialog()->findChild<QPlainTextEdit*>()->setPlainText("Paid at the counter");
    button(dialog(), "Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(kPayment).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(kPayment)->json(),
              (Json{{"OrderID", 57}, {"PaymentMeanID", 1}, {"Comment", "Paid at the counter"}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == "Payment Confirmed Successfully"; }));
    ASSERT_TRUE(waitFor([&] { return screen->actionBar() && screen->actionBar()->paymentButton(); }));
    EXPECT_FALSE(screen->actionBar()->paymentButton()->isEnabled()); // one payment of any status
    EXPECT_TRUE(screen->backResult());
}

TEST_F(OrderActionsTest, AViewOnlyMemberSeesTheButtonsOffAndTheStoreRefusesIt) {
    storeOrder(57)["stateLog"] = stateLog({1, 3});
    storeOrder(57)["paymentMeanID"] = 2;
    signInAsMember({{QStringLiteral("ecommerce.orders"), 1}}, QStringLiteral("ecommerce"));
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->actionBar()->returnButton());
    EXPECT_FALSE(screen->actionBar()->returnButton()->isEnabled());
    EXPECT_FALSE(screen->actionBar()->paymentButton()->isEnabled());
    for (QAbstractButton* state : screen->actionBar()->stateButtons())
        EXPECT_FALSE(state->isEnabled());

    // The store knows the member by the token and refuses the change whatever the screen allowed.
    backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
    signIn(testbackend::AuthRoutes::makeJwt(Json{{"sub", "viewer@store.test"}}));
    QCoro::waitFor(screen->changeOrderState(QString(), 4));
    EXPECT_EQ(feedback.errorTexts().size(), 1);
    EXPECT_EQ(orders::lastStateOf(screen->order()->stateLog), 3);
    EXPECT_FALSE(screen->backResult());
}

TEST(OrderProductsListForm, TheReturnFormHasNoInventoriesAndNoMarks) {
    S::load("en");
    const auto order =
        OrderEntity::fromJson(Json::parse(R"({"vatEnabled": true, "stateLog": [{"stateID": 4}]})"));
    const auto line = OrderItemEntity::fromJson(Json::parse(R"({"qty": 1, "product": {"id": 11},
        "orderItemInventories": [{"qty": 1, "inventory": {"title": "Main store"}}],
        "options": [{"optionNameEn": "Size", "valueNameEn": "L"}, {"optionNameEn": "Wrap", "valueNameEn": "Gift"}]})"));
    orders::OrderProductsList returned(&order, {line}, true);
    EXPECT_TRUE(returned.scanLights().isEmpty());
    for (QLabel* label : returned.findChildren<QLabel*>())
        EXPECT_NE(label->text(), "Inventory");
    orders::OrderProductsList picking(&order, {line}, false);
    EXPECT_EQ(picking.scanLights().size(), 1);
    EXPECT_EQ(orders::OrderItemNameWithOptions::rowHeight(line), 92);
    EXPECT_EQ(orders::priceColumnLabel(&order), "Price\n(Include Vat)");
}

TEST(OrderProductsListForm, TheCellsOfLinesWithAndWithoutInventoriesStandInOneColumn) {
    S::load("en");
    const auto order = OrderEntity::fromJson(Json::parse(R"({"stateLog": [{"stateID": 4}]})"));
    const auto stocked = OrderItemEntity::fromJson(
        Json::parse(R"({"qty": 1, "product": {"id": 11}, "orderItemInventories": [{"qty": 1}]})"));
    const auto unstocked = OrderItemEntity::fromJson(Json::parse(R"({"qty": 1, "product": {"id": 12}})"));
    QWidget window;
    window.resize(1200, 600);
    auto* list = new orders::OrderProductsList(&order, {stocked, unstocked}, false, &window);
    (new QVBoxLayout(&window))->addWidget(list);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<orders::ScanLight*> marks = list->scanLights();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]->mapTo(&window, QPoint()).x(), marks[1]->mapTo(&window, QPoint()).x());
}

// A list that changes layout with its window shows what a list built at the new width shows, nothing of
// the old layout. A return's lines are built before they have a window, so narrow, and widen once shown:
// the narrow card of a line's options (with the line's name) stood on over the wide table.
TEST(OrderProductsListForm, AListRedrawnAtAnotherWidthKeepsNothingOfTheOldLayout) {
    S::load("en");
    const auto order = OrderEntity::fromJson(Json::parse(R"({"stateLog": [{"stateID": 5}]})"));
    const auto line = OrderItemEntity::fromJson(Json::parse(R"({"id": 7, "qty": 2,
        "product": {"id": 14, "productNameEn": "Rose Attar 25 ml"},
        "options": [{"optionNameEn": "Wrapping", "valueNameEn": "Gift wrap", "priceDelta": 1.5}]})"));
    const auto shownTexts = [](const QWidget* list) {
        QStringList texts;
        for (const QLabel* label : list->findChildren<QLabel*>())
            if (label->isVisibleTo(list)) texts.append(label->text());
        texts.sort();
        return texts;
    };
    struct Window {
        QWidget widget;
        orders::OrderProductsList* list = nullptr;
    };
    const auto show = [&](Window& window, int width) {
        window.widget.resize(width, 900);
        auto* column = new QVBoxLayout(&window.widget);
        window.list = new orders::OrderProductsList(&order, {line}, true, &window.widget);
        column->addWidget(window.list);
        column->addStretch(1);
        window.widget.show();
        return QTest::qWaitForWindowExposed(&window.widget);
    };
    for (const auto& [from, to] : {std::pair{460, 1400}, std::pair{1400, 460}}) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(from).arg(to).toStdString());
        Window built;
        ASSERT_TRUE(show(built, to));
        ASSERT_EQ(built.list->wide(), to > from);
        Window redrawn;
        ASSERT_TRUE(show(redrawn, from));
        redrawn.widget.resize(to, 900);
        // The new layout's pieces show once the window has laid them out.
        const QStringList expected = shownTexts(built.list);
        ASSERT_TRUE(waitUntilHolds([&] {
            const QStringList now = shownTexts(redrawn.list);
            return std::all_of(expected.begin(), expected.end(),
                               [&](const QString& text) { return now.contains(text); });
        }));
        EXPECT_EQ(shownTexts(redrawn.list), expected);
    }
}

} // namespace
} // namespace velmora::test
