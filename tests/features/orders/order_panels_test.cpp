// The panels under an order's lines against the demo store: payments with their chips and invoices, the
// paper format asked before every invoice, the waybill history and the carrier's tracking updates.
#include "features/media/pdf_viewer.h"
#include "features/orders/order_attachments.h"
#include "features/orders/order_details_view.h"
#include "features/orders/order_history.h"
#include "features/orders/order_payments.h"
#include "features/orders/order_return_orders.h"
#include "features/orders/orders_panel.h"
#include "features/orders_fixture.h"
#include "navigation/router.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

using orders::OrderDetailsView2;

const QString kInvoiceGenerate = QString::fromLatin1(testbackend::OrderRoutes::kGenerateInvoicePath);
const QString kInvoiceRegenerate = QString::fromLatin1(testbackend::OrderRoutes::kRegenerateInvoicePath);
const QString kTrackingStatuses = QString::fromLatin1(testbackend::OrderRoutes::kStatusesPath);

TEST(OrderPaymentTexts, ChipColourAndTextFollowTheStatus) {
    S::load("en");
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    const struct {
        const char* payment;
        QColor color;
        QString text;
        QString amount;
    } cases[] = {
        {R"({"statusID": 2, "status": {"statusEn": "Paid", "statusAr": "مدفوع"}, "amountPaid": 12.1})",
         QColor(0x388E3C), "Paid", QStringLiteral("\u2066OMR 12.100\u2069")},
        {R"({"statusID": 6, "amountPaid": 187.5, "currency": {"currencyCode": "SAR", "decimalPlaces": 2}})",
         QColor(0x388E3C), "6", QStringLiteral("\u2066SAR 187.50\u2069")},
        {R"({"statusID": 3, "currency": {"decimalPlaces": 2}, "amountPaid": 1})", QColor(0xD32F2F), "3",
         QStringLiteral("\u2066OMR 1.00\u2069")},
        {R"({"statusID": 4})", QColor(0xEF6C00), "4", ""},
        {R"({"statusID": 5, "status": {"statusAr": "مصرح به"}})", QColor(0x1976D2), "", ""},
        {R"({"statusID": 9})", QColor(0x616161), "9", ""},
        {R"({})", QColor(0x616161), "-", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        const auto payment = PaymentEntity::fromJson(Json::parse(c.payment));
        EXPECT_EQ(orders::paymentStatusColor(payment.statusID), c.color);
        EXPECT_EQ(orders::paymentStatusText(payment), c.text);
        EXPECT_EQ(orders::paymentAmountText(payment), c.amount);
    }
}

TEST(ShipmentHistoryRows, NewestFirstAndOnlyTheCarriersNumberedWaybillsOpen) {
    const auto order = OrderEntity::fromJson(Json::parse(R"({"deliveryOrders": [
        {"id": 1, "awbNo": "A1", "deliveryCompanyID": 2},
        {"id": 2, "awbNo": "L2", "deliveryCompanyID": 1},
        {"id": 3, "deliveryCompanyID": 2},
        {"id": 4, "awbNo": "A4", "deliveryCompanyID": 2}]})"));
    const QList<orders::ShipmentHistoryRow> rows = orders::shipmentHistoryRows(&order);
    ASSERT_EQ(rows.size(), 4);
    QList<qint64> ids;
    QList<bool> active, opens;
    for (const auto& row : rows) {
        ids << *row.waybill.id;
        active << row.active;
        opens << row.opens;
    }
    EXPECT_EQ(ids, (QList<qint64>{4, 3, 2, 1}));
    EXPECT_EQ(active, (QList<bool>{true, false, false, false}));
    EXPECT_EQ(opens, (QList<bool>{true, false, false, true})); // a superseded waybill opens its own file

    const auto single =
        OrderEntity::fromJson(Json::parse(R"({"deliveryOrders": [{"id": 1, "awbNo": "A1"}]})"));
    EXPECT_TRUE(orders::shipmentHistoryRows(&single).isEmpty());
    EXPECT_TRUE(orders::shipmentHistoryRows(nullptr).isEmpty());
}

class OrderPanelsTest : public OrdersTest {
protected:
    OrderDetailsView2* openLoaded(qint64 id) {
        auto* screen = open<OrderDetailsView2>(QStringLiteral("/orders/%1").arg(id));
        if (screen) {
            EXPECT_TRUE(waitFor([&] {
                return screen->answered() && !screen->isLoading() && !screen->statusesLoading() &&
                       screen->payments();
            }));
        }
        return screen;
    }
    AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    // The panel shown now (the ones a reload replaced are hidden until they go).
    template <class Panel> static Panel* shown(QWidget* screen) {
        for (Panel* panel : screen->findChildren<Panel*>())
            if (panel->isVisibleTo(screen)) return panel;
        return nullptr;
    }
    QPushButton* card(const QString& label) const {
        for (QPushButton* b : dialog()->findChildren<QPushButton*>())
            if (b->accessibleName() == label) return b;
        return nullptr;
    }
};

TEST_F(OrderPanelsTest, TheFirstInvoiceAsksItsFormatAndTheOrderShowsIt) {
    OrderDetailsView2* screen = openLoaded(1202); // a payment without an invoice
    ASSERT_TRUE(screen);
    orders::OrderPayments* payments = screen->payments();
    ASSERT_EQ(payments->generateButtons().size(), 1);
    ASSERT_TRUE(payments->generateButtons().first());
    EXPECT_TRUE(payments->openButtons().isEmpty());
    EXPECT_EQ(payments->chips().first()->color(), QColor(0x1976D2));

    // Closed without a choice: nothing is asked of the store.
    payments->generateButtons().first()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    dialog()->closeDialog();
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    EXPECT_TRUE(backend.requestsTo(kInvoiceGenerate).isEmpty());

    payments->generateButtons().first()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    card("Thermal Receipt")->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kInvoiceGenerate).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kInvoiceGenerate)->json(), (Json{{"ID", 2}, {"BoolValue", true}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == "Invoice Generated Successfully"; }));
    ASSERT_TRUE(waitFor([&] { return screen->payments() && screen->payments()->openButtons().size() == 1; }));
    EXPECT_FALSE(screen->payments()->generateButtons().first());

    // Regenerating as an A4 page sends false for the invoice's own id.
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    screen->payments()->regenerateButtons().first()->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    card("A4 Page")->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kInvoiceRegenerate).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kInvoiceRegenerate)->json()["BoolValue"], false);
    ASSERT_TRUE(waitFor([&] { return toastText() == "Invoice Regenerated Successfully"; }));
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, ordersLatinNames());
}

// The status chip shows its whole text ("Authorized") whatever the window's width: the status column
// takes the room its chip needs from the other columns.
TEST_F(OrderPanelsTest, TheStatusChipIsNeverCutShort) {
    for (const QSize window : {QSize(1300, 790), QSize(1000, 790), QSize(460, 800)}) {
        SCOPED_TRACE(window.width());
        app->resize(window);
        OrderDetailsView2* screen = openLoaded(1202);
        ASSERT_TRUE(screen);
        QCoreApplication::processEvents();
        ASSERT_EQ(screen->payments()->chips().size(), 1);
        const orders::PaymentStatusChip* chip = screen->payments()->chips().first();
        EXPECT_EQ(chip->text(), "Authorized");
        ASSERT_TRUE(waitFor([&] { return chip->width() > 0; }));
        EXPECT_GE(chip->width(), chip->smallestWidth());
        EXPECT_FALSE(chip->label()->isElided());
    }
}

TEST_F(OrderPanelsTest, AnInvoiceOpensItsPdfAndAViewOnlyMemberCannotIssueOne) {
    signInAsMember({{QStringLiteral("ecommerce.orders"), 1}}, QStringLiteral("ecommerce"));
    OrderDetailsView2* screen = openLoaded(1196);
    ASSERT_TRUE(screen);
    orders::OrderPayments* payments = screen->payments();
    ASSERT_EQ(payments->openButtons().size(), 2);
    for (ActionButton* regenerate : payments->regenerateButtons())
        EXPECT_FALSE(regenerate->isActive());
    ASSERT_EQ(payments->generateButtons().size(), 3);
    EXPECT_FALSE(payments->generateButtons()[1]->isEnabled());
    payments->openButtons().first()->click();
    auto* viewer = app->findChild<media::PDFViewer*>();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->link().endsWith("/files/invoice-2.pdf"));
}

TEST_F(OrderPanelsTest, TheTablesInFoldingRowsTakeTheirPanelsWidth) {
    // Tables inside a folding row share the row's width out between their columns: at their own
    // width they shrank to a sliver with the columns squeezed out.
    OrderDetailsView2* screen = openLoaded(1196);
    ASSERT_TRUE(screen);
    QCoreApplication::processEvents();
    QWidget* invoices = screen->payments()->findChild<QWidget*>(QStringLiteral("invoices"));
    ASSERT_TRUE(invoices);
    EXPECT_GT(invoices->width(), screen->payments()->width() * 3 / 4);
    for (QWidget* panel : {static_cast<QWidget*>(shown<orders::OrderAttachments>(screen)),
                           static_cast<QWidget*>(shown<orders::OrderReturnOrders>(screen))}) {
        ASSERT_TRUE(panel);
        const QList<orders::PanelBox*> boxes = panel->findChildren<orders::PanelBox*>();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_GT(boxes.first()->width(), panel->width() * 3 / 4) << panel->metaObject()->className();
    }
}

TEST_F(OrderPanelsTest, TwoWaybillsMakeAHistoryAndTheLatestIsTracked) {
    OrderDetailsView2* screen = openLoaded(1196);
    ASSERT_TRUE(screen);
    auto* history = shown<orders::OrderShipmentHistory>(screen);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->chipTexts(), (QStringList{"Active", "Superseded"}));
    EXPECT_EQ(history->rows().first().waybill.awbNo, "44123456813");
    for (ActionButton* file : history->fileButtons())
        EXPECT_TRUE(file->isActive());

    EXPECT_EQ(backend.lastRequestTo(kTrackingStatuses)->json(), (Json{{"Text", "44123456813"}}));
    ASSERT_TRUE(screen->deliveryStatus());
    EXPECT_EQ(screen->deliveryStatus()->numbers(), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(screen->deliveryStatus()->weightText(), "Shipment Weight: 1.5 KG");

    // Every reload of the statuses shows the circle until the answer comes.
    QCoro::connect(screen->getAramexDeliveryStatuses(), screen, [] {});
    EXPECT_TRUE(screen->statusesLoading());
    EXPECT_TRUE(screen->deliveryStatus()->showsSpinner());
    ASSERT_TRUE(waitFor([&] { return !screen->statusesLoading(); }));
    EXPECT_FALSE(screen->deliveryStatus()->showsSpinner());
    // The carrier's table is titled in English in both languages.
    expectNoStaleTexts(screen, {"Description", "Location", "Comment", "Date"});
    expectNoLatinText(screen, ordersLatinNames());
}

TEST_F(OrderPanelsTest, OneWaybillShowsNoHistoryAndNoNumberMeansNoTracking) {
    storeOrder(1199)["deliveryOrders"][0].erase("awbNo");
    OrderDetailsView2* screen = openLoaded(1199);
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown<orders::OrderShipmentHistory>(screen), nullptr);
    EXPECT_TRUE(backend.requestsTo(kTrackingStatuses).isEmpty());
    EXPECT_FALSE(screen->statuses().has_value());
    EXPECT_FALSE(screen->deliveryStatus()->isVisibleTo(screen));
}

TEST(OrderAttachmentKinds, TheAddressEndDecidesTheViewer) {
    using orders::AttachmentViewer;
    const std::pair<const char*, AttachmentViewer> cases[] = {
        {"https://s.test/a/receipt.PDF", AttachmentViewer::pdf},
        {"https://s.test/a/photo.JpEg", AttachmentViewer::image},
        {"https://s.test/a/photo.webp", AttachmentViewer::image},
        {"https://s.test/a/anim.gif", AttachmentViewer::none},
        {"", AttachmentViewer::none},
    };
    for (const auto& [address, viewer] : cases) {
        AttachmentEntity file;
        file.attachmentURLString = QString::fromLatin1(address);
        EXPECT_EQ(orders::attachmentViewer(file), viewer) << address;
    }
    AttachmentEntity platform;
    platform.typeId = 3;
    EXPECT_FALSE(orders::isOwnAttachment(platform));
    platform.typeId = 0;
    EXPECT_TRUE(orders::isOwnAttachment(platform));
    EXPECT_TRUE(orders::isOwnAttachment(AttachmentEntity{}));
}

TEST_F(OrderPanelsTest, AttachmentsOpenHideAndUpload) {
    // Uploaded at 14:07 local time on 5 March 2024; the server writes UTC without a zone.
    Json& order = storeOrder(1207);
    order["attachments"] = Json::array({Json{
        {"id", 9},
        {"attachmentURLString", "/files/pictures/gift-note.png"},
        {"nameEn", "Gift note"},
        {"nameAr", "بطاقة الإهداء"},
        {"isHiddenFromCustomer", false},
        {"uploadDate",
         QDateTime(QDate(2024, 3, 5), QTime(14, 7)).toUTC().toString("yyyy-MM-ddTHH:mm:ss").toStdString()}}});
    order["attachments"].push_back(
        Json{{"id", 10}, {"attachmentURLString", "/files/invoice-1.pdf"}, {"typeId", 1}});
    OrderDetailsView2* screen = openLoaded(1207);
    ASSERT_TRUE(screen);
    auto* panel = shown<orders::OrderAttachments>(screen);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isOpen());
    // Folded, the title line stands on a tinted ground; open again, on none.
    auto* frame = panel->findChild<QWidget*>(QStringLiteral("attachmentsFrame"));
    auto* tile = frame->findChild<CustomExpansionTile*>();
    const auto ground = [frame] { return frame->grab().toImage().pixelColor(frame->width() / 2, 1); };
    const QColor open = ground();
    tile->toggle();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_NE(ground(), open);
    tile->toggle();
    EXPECT_EQ(ground(), open);
    EXPECT_EQ(panel->dateTexts().first(), "2024/03/5\n14:07");
    ASSERT_EQ(panel->rowButtons().size(), 2);
    EXPECT_EQ(panel->rowButtons()[0].size(), 3); // open, show or hide, delete
    EXPECT_EQ(panel->rowButtons()[1].size(), 1); // the platform's file only opens

    panel->rowButtons()[0][1]->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    for (QPushButton* b : dialog()->findChildren<QPushButton*>())
        if (b->text() == "Yes") b->click();
    const QString visibility = QString::fromLatin1(testbackend::OrderRoutes::kVisibilityPath);
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(visibility).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(visibility)->json(), (Json{{"ID", 9}, {"IsActive", false}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == "Changed to Hidden Successfully!"; }));

    QTemporaryDir folder;
    const QString path = folder.filePath("delivery note.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 note");
    file.close();
    platform::FakeFileDialogs dialogs;
    dialogs.toOpen = {path};
    platform::FileDialogs::setCurrent(&dialogs);
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    panel = shown<orders::OrderAttachments>(screen);
    panel->uploadButton()->click();
    const QString upload = QString::fromLatin1(testbackend::OrderRoutes::kUploadPath);
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(upload).isEmpty(); }));
    platform::FileDialogs::setCurrent(nullptr);
    QStringList parts;
    for (const testbackend::FormPart& part : backend.lastRequestTo(upload)->formParts())
        parts << part.name + "=" + (part.fileName ? *part.fileName : QString::fromUtf8(part.body));
    EXPECT_EQ(parts, (QStringList{"orderid=1207", "NameEn=delivery note.pdf", "NameAr=delivery note.pdf",
                                  "IsHiddenFromCustomer=true", "File=delivery note.pdf"}));
    EXPECT_EQ(dialogs.askedGroups.first().first().extensions, (QStringList{"png", "jpg", "jpeg", "pdf"}));
    ASSERT_TRUE(waitFor([&] { return toastText() == "File Uploaded Successfully!"; }));
    ASSERT_TRUE(waitFor([&] {
        auto* panel = shown<orders::OrderAttachments>(screen);
        return panel && panel->rowButtons().size() == 3;
    }));
}

TEST(OrderTimeLineRows, EachChangeWithItsAuthorNoteAndAge) {
    S::load("en");
    const QDateTime now = QDateTime::currentDateTime();
    const QString twoHoursAgo =
        now.toUTC().addSecs(-2 * 3600 - 20 * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const auto log = QList<OrderStateLogEntity>{OrderStateLogEntity::fromJson(
        Json{{"stateID", 3},
             {"state", {{"id", 3}, {"stateNameEn", "Confirmed"}, {"stateNameAr", "مؤكد"}}},
             {"addedBy", {{"firstName", "Maha"}, {"lastName", "Al-Lawati"}}},
             {"dateCreated", twoHoursAgo.toStdString()},
             {"comment", "Called the customer"}})};
    // A wide window shows every column, a narrow one the state, the date and the age.
    const struct {
        int windowWidth;
        QStringList after; // the columns after the state and the date
    } cases[] = {
        {1200, {"Maha Al-Lawati", "Called the customer", "2 hours ago"}},
        {500, {"2 hours ago"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        QWidget window;
        window.resize(c.windowWidth, 800);
        orders::OrderTimeLine timeline(log, false, false, &window);
        ASSERT_EQ(timeline.rowTexts().size(), 1);
        const QStringList row = timeline.rowTexts().first();
        ASSERT_EQ(row.size(), c.after.size() + 2);
        EXPECT_EQ(row.first(), "Confirmed");
        EXPECT_EQ(row.mid(2), c.after);
    }
    EXPECT_EQ(orders::lastEditText(std::nullopt, now), "");
}

} // namespace
} // namespace velmora::test
