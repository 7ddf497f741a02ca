#include "features/media/barcode_reader.h"
#include "features/media/barcode_scanner_gate.h"
#include "features/media/camera_availability.h"
#include "media_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace velmora::test {
namespace {

using platform::ScannedCode;
using platform::ScannerError;
using platform::ScannerState;

const QString kGs(QChar(0x1D));

QImage drawn(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
    QImage image(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

TEST(BarcodePicturesTest, CodesAreReadFromPicturesWithTheirKind) {
    const QList<ScannedCode> ean =
        platform::readBarcodes(drawn(ZXing::BarcodeFormat::EAN13, "9501101530003", 300, 120));
    ASSERT_EQ(ean.size(), 1);
    EXPECT_EQ(ean[0].rawText, "9501101530003");
    EXPECT_EQ(ean[0].symbology, "]E0");
    EXPECT_FALSE(ean[0].dataMatrix);

    const QList<ScannedCode> matrix =
        platform::readBarcodes(drawn(ZXing::BarcodeFormat::DataMatrix, "LOT-77", 200, 200));
    ASSERT_EQ(matrix.size(), 1);
    EXPECT_EQ(matrix[0].displayText, "LOT-77");
    EXPECT_TRUE(matrix[0].dataMatrix);

    // A new image's pixels are whatever the memory held (a freed picture's, at times): fill it.
    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(platform::readBarcodes(blank).isEmpty());
}

TEST(BarcodeValueTest, Gs1CodesGiveTheirGtinOthersTheirText) {
    struct Case {
        std::optional<ScannedCode> code;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {ScannedCode{.rawText = "0109501101530003", .displayText = "(01)09501101530003", .dataMatrix = true},
         "9501101530003"},
        // The same text from a GS1-128 symbol is no GTIN: the display text.
        {ScannedCode{.rawText = "0109501101530003", .displayText = "(01)09501101530003", .dataMatrix = false},
         "(01)09501101530003"},
        {ScannedCode{.rawText = "ABC", .displayText = std::nullopt}, "ABC"},
        {ScannedCode{.rawText = std::nullopt, .displayText = std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::barcodeValueOf(c.code), c.value);
}

TEST(BarcodeReaderGeometryTest, TheFrameSitsFiftyAboveTheCentreAndTheScanWindowAHundred) {
    EXPECT_EQ(media::scanWindowRect({1280, 720}), QRect(440, 60, 400, 400));
    EXPECT_EQ(media::scanFrameRect({1280, 720}), QRect(440, 110, 400, 400));
    EXPECT_EQ(media::scanWindowRect({300, 900}).width(), 250);
    EXPECT_EQ(media::zoomLabel(0), "1.0x");
    EXPECT_EQ(media::zoomLabel(1), "2.0x");
    EXPECT_EQ(media::zoomLabel(0.25), "1.3x");
}

class BarcodeReaderTest : public MediaTest {
protected:
    void TearDown() override {
        media::CameraAvailability::setAnswerForTests(std::nullopt);
        MediaTest::TearDown();
    }
    std::unique_ptr<media::BarcodeReader> openReader() {
        auto reader = std::make_unique<media::BarcodeReader>();
        reader->resize(1280, 720);
        reader->show();
        return reader;
    }
    platform::FakeBarcodeScanner& scanner() { return *scanners.last(); }
};

TEST_F(BarcodeReaderTest, WithoutACameraTheGateAndMaybeShowNothing) {
    for (int round = 0; round < 2; ++round) { // before and after the answer is known
        SCOPED_TRACE(round);
        auto* button = new QPushButton("scan");
        media::BarcodeScannerGate gate(button);
        QCoreApplication::processEvents();
        EXPECT_FALSE(gate.showsChild());
        EXPECT_EQ(gate.sizeHint(), QSize(0, 0));
        bool built = false;
        EXPECT_EQ(media::BarcodeScannerGate::maybe([&] {
                      built = true;
                      return new QPushButton("scan");
                  }),
                  nullptr);
        EXPECT_FALSE(built);
    }
    EXPECT_FALSE(media::CameraAvailability::known());

    media::CameraAvailability::setAnswerForTests(true);
    media::BarcodeScannerGate gate(new QPushButton("scan"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(gate.showsChild());
    std::unique_ptr<QWidget> made(media::BarcodeScannerGate::maybe([] { return new QPushButton("scan"); }));
    EXPECT_NE(made, nullptr);
}

TEST_F(BarcodeReaderTest, TheReaderClosesOnceWithTheFirstValue) {
    auto reader = openReader();
    QSignalSpy results(reader.get(), &media::BarcodeReader::resultReturned);
    scanner().capture({ScannedCode{.rawText = "", .displayText = ""}}); // no value: stays open
    EXPECT_TRUE(results.isEmpty());
    scanner().capture({ScannedCode{.rawText = "0109501101530003", .dataMatrix = true}});
    scanner().capture({ScannedCode{.rawText = "4006381333931"}});
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0][0].toString(), "9501101530003");
}

TEST_F(BarcodeReaderTest, TheZoomFollowsTheScannerOnceItRuns) {
    auto reader = openReader();
    scanner().setState({.initialised = true, .running = false});
    EXPECT_FALSE(reader->zoomSlider()->control()->isVisible());
    scanner().setState({.initialised = true, .running = true, .zoomScale = 1});
    EXPECT_TRUE(reader->zoomSlider()->control()->isVisible());
    EXPECT_EQ(reader->zoomSlider()->control()->labelText(), "2.0x");
    reader->zoomSlider()->control()->slider()->setValue(0);
    EXPECT_DOUBLE_EQ(scanner().scannerState.zoomScale, 0);
    EXPECT_EQ(reader->zoomSlider()->control()->labelText(), "1.0x");
}

TEST_F(BarcodeReaderTest, TheFocusRingShowsOnlyWithARunningCameraAndVanishesAfterTheLastTap) {
    ScopedClockScale fast(0.05);
    auto reader = openReader();
    const ScannerState states[] = {{.initialised = true, .running = false},
                                   {.initialised = true, .running = true, .error = ScannerError::other}};
    for (const ScannerState& state : states) {
        scanner().setState(state);
        reader->focusAt({100, 100});
        EXPECT_FALSE(reader->focusMark());
    }
    EXPECT_TRUE(scanner().focusPoints.isEmpty());

    scanner().setState({.initialised = true, .running = true});
    reader->focusAt({640, 360});
    ASSERT_EQ(scanner().focusPoints.size(), 1);
    EXPECT_EQ(scanner().focusPoints[0], QPointF(0.5, 0.5));
    const qint64 firstAt = Clock::nowMs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Clock::nowMs() >= firstAt + 500; }, test::kWaitBoundMs));
    const qint64 secondAt = Clock::nowMs();
    reader->focusAt({100, 200});
    EXPECT_EQ(reader->focusMark(), QPointF(100, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->focusMark(); }, test::kWaitBoundMs));
    EXPECT_GE(Clock::nowMs() - secondAt, 900);
}

TEST_F(BarcodeReaderTest, APictureWithoutACodeGivesTheToastAndOneWithACodeCloses) {
    auto reader = openReader();
    QSignalSpy results(reader.get(), &media::BarcodeReader::resultReturned);
    dialogs.toOpen = QStringList{"/pictures/empty.png"};
    scanner().pictures.insert("/pictures/empty.png", {});
    reader->analyzeButton()->click();
    EXPECT_EQ(toastText(), "No barcode found in the selected image");
    EXPECT_TRUE(results.isEmpty());
    ASSERT_EQ(dialogs.askedGroups.size(), 1);
    EXPECT_TRUE(dialogs.askedGroups[0][0].extensions.contains("png"));

    dialogs.toOpen = QStringList{"/pictures/code.png"};
    scanner().pictures.insert("/pictures/code.png",
                              {ScannedCode{.rawText = "ABC-1", .displayText = "ABC-1"}});
    reader->analyzeButton()->click();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0][0].toString(), "ABC-1");

    dialogs.toOpen.clear(); // cancelled: nothing happens
    reader->analyzeButton()->click();
    EXPECT_EQ(scanner().analyzedPaths.size(), 2);
}

TEST_F(BarcodeReaderTest, ARefusedCameraOffersAccessAndTheRestartStartsANewScanner) {
    auto reader = openReader();
    scanner().setState({.initialised = true, .error = ScannerError::permissionDenied});
    ASSERT_NE(reader->errorView(), nullptr);
    EXPECT_FALSE(reader->controlsShown());
    const auto texts = [&] {
        QStringList out;
        for (QLabel* label : reader->errorView()->findChildren<QLabel*>())
            out << label->text();
        for (QPushButton* button : reader->errorView()->findChildren<QPushButton*>())
            out << button->text();
        return out;
    };
    EXPECT_TRUE(texts().contains("Camera access is not allowed, so the scanner can't start."));
    EXPECT_TRUE(texts().contains("Allow camera access"));
    EXPECT_TRUE(texts().contains("Pick an image instead"));
    EXPECT_FALSE(texts().contains("If no permission request appears, allow the camera for this app from your "
                                  "phone's settings, then try again."));

    reader->restartCamera();
    EXPECT_TRUE(reader->restarting());
    EXPECT_FALSE(reader->controlsShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->restarting(); }, test::kWaitBoundMs));
    ASSERT_EQ(scanners.size(), 2);
    EXPECT_EQ(reader->scanner(), scanners[1]);
    EXPECT_TRUE(reader->controlsShown());

    scanner().setState({.initialised = true, .error = ScannerError::permissionDenied});
    EXPECT_TRUE(texts().contains("If no permission request appears, allow the camera for this app from your "
                                 "phone's settings, then try again."));
    scanner().setState({.initialised = true, .error = ScannerError::other});
    EXPECT_TRUE(texts().contains("Could not access the camera. Please check your camera permission and that "
                                 "no other app is using it."));
    EXPECT_FALSE(texts().contains("Allow camera access"));
}

TEST_F(BarcodeReaderTest, TorchAndSwitchAreHandedToTheScanner) {
    auto reader = openReader();
    reader->torchButton()->click();
    reader->switchButton()->click();
    EXPECT_EQ(scanner().torchToggles, 1);
    EXPECT_EQ(scanner().cameraSwitches, 1);
    EXPECT_TRUE(reader->torchOn());
}

} // namespace
} // namespace velmora::test
