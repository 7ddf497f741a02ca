#include "features/media/pdf_viewer.h"
#include "features/orders/waybill_opener.h"
#include "media_fixture.h"

namespace velmora::test {
namespace {

using WaybillOpenerTest = MediaTest;

constexpr auto kWaybillPath = testbackend::MediaRoutes::kWaybillLinkPath;

media::PDFViewer* openedViewer(QWidget* host) {
    return host->findChild<media::PDFViewer*>();
}

TEST_F(WaybillOpenerTest, AsksForTheShipmentsLinkAndOpensTheViewerOnIt) {
    QCoro::waitFor(orders::openDeliveryWaybill(57));
    const auto request = backend.lastRequestTo(kWaybillPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->json(), (Json{{"ID", 57}, {"DeliveryOrderID", nullptr}}));
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    media::PDFViewer* viewer = openedViewer(host.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->link(), media.fileUrl("waybill-57.pdf").toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->isReady(); }, test::kWaitBoundMs));

    QCoro::waitFor(orders::openDeliveryWaybill(57, 3));
    EXPECT_EQ(backend.lastRequestTo(kWaybillPath)->json(), (Json{{"ID", 57}, {"DeliveryOrderID", 3}}));
}

TEST_F(WaybillOpenerTest, AnEmptyLinkOrARefusalOpensNothing) {
    media.setWaybillLink(QString());
    QCoro::waitFor(orders::openDeliveryWaybill(57));
    EXPECT_EQ(openedViewer(host.get()), nullptr);

    backend.setAnswer("POST", kWaybillPath, testbackend::Answer::envelope(nullptr, false, "No waybill yet"));
    QCoro::waitFor(orders::openDeliveryWaybill(57));
    EXPECT_EQ(openedViewer(host.get()), nullptr);
    EXPECT_EQ(feedback.errorTexts(), QStringList{"No waybill yet"});
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

} // namespace
} // namespace velmora::test
