// The crop-and-extend editor: its geometry, the sizes it writes, the pixels and formats of what it hands
// back, and the page's tools.
#include "features/media/crop_extend_editor.h"
#include "features/media/full_window_page.h"
#include "media_fixture.h"
#include "support/screen_test.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QImageWriter>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <QCoroSignal>

namespace velmora::test {
namespace {

using media::CropExtendEditor;
using media::CropHandle;

QByteArray cropInput(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QImage cropPhoto(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 90));
    return image;
}

TEST(CropExtendRulesTest, SizesAreWrittenInBytesKilobytesOrMegabytes) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},           {1023, "1023 B"},    {1024, "1 KB"},     {1536, "2 KB"},
        {1048575, "1024 KB"}, {1048576, "1.0 MB"}, {1572864, "1.5 MB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(media::formatFileSize(bytes), text) << bytes;
}

TEST(CropExtendRulesTest, DragsMoveOneEdgeGrowCornersEvenlyAndStopAtTheLimits) {
    const QRectF limits = media::maxCropRect({100, 80}); // -50..150 by -40..120
    EXPECT_EQ(limits, QRectF(-50, -40, 200, 160));
    const QRectF start(0, 0, 100, 80);
    EXPECT_EQ(media::draggedCrop(start, CropHandle::right, {10, 99}, limits), QRectF(0, 0, 110, 80));
    EXPECT_EQ(media::draggedCrop(start, CropHandle::top, {99, -10}, limits), QRectF(0, -10, 100, 90));
    // A corner: the same amount on every side, width and height alike.
    EXPECT_EQ(media::draggedCrop(start, CropHandle::bottomRight, {6, 4}, limits), QRectF(-5, -5, 110, 90));
    EXPECT_EQ(media::draggedCrop(start, CropHandle::topLeft, {20, 10}, limits), QRectF(15, 15, 70, 50));
    // Shrinking below 20 on either side changes nothing.
    EXPECT_FALSE(media::draggedCrop(start, CropHandle::topLeft, {31, 31}, limits)); // 38 x 18
    EXPECT_EQ(media::draggedCrop(start, CropHandle::topLeft, {29, 29}, limits), QRectF(29, 29, 42, 22));
    // Moved against the limit the rectangle gets narrower instead of stopping.
    EXPECT_EQ(media::draggedCrop(start, std::nullopt, {80, 0}, limits), QRectF(80, 0, 70, 80));
    EXPECT_EQ(media::draggedCrop(start, std::nullopt, {-200, 0}, limits), QRectF(-50, 0, 20, 80));
}

TEST(CropExtendRulesTest, TypedSizesAreHeldWithinTheLimitsAndCornersWinTheHitTest) {
    const QRectF limits = media::maxCropRect({100, 80});
    EXPECT_EQ(media::cropOfSize({0, 0, 100, 80}, 5, 80, limits), QRectF(40, 0, 20, 80));
    EXPECT_EQ(media::cropOfSize({0, 0, 100, 80}, 999, 80, limits), QRectF(-50, 0, 200, 80));
    EXPECT_EQ(media::cropOfSize({60, 0, 100, 80}, 150, 80, limits), QRectF(0, 0, 150, 80)); // pushed back in

    const QTransform identity;
    const QRectF small(0, 0, 20, 20); // every handle within 24 px of every other
    EXPECT_EQ(media::cropHitTest({1, 11}, small, identity), CropHandle::topLeft);
    EXPECT_EQ(media::cropHitTest({60, 10}, {0, 0, 120, 20}, identity), CropHandle::top);
    EXPECT_FALSE(media::cropHitTest({60, 60}, {0, 0, 120, 120}, identity));
    const QTransform view =
        media::cropImageToScreen({1000, 720}, media::visibleCropRect({100, 50}, {100, 50}), true);
    EXPECT_DOUBLE_EQ(view.m11(), std::min((1000 - 120) / 200.0, (720 - 120) / 100.0));
    EXPECT_EQ(view.map(QPointF(50, 25)), QPointF(500, 60 + 300));
}

TEST(CropExtendRulesTest, ResamplingAveragesWhenShrinkingAndKeepsFlatColourWhenEnlarging) {
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(0, 0, 0));
    checker.setPixel(1, 1, qRgb(0, 0, 0));
    checker.setPixel(1, 0, qRgb(200, 200, 200));
    checker.setPixel(0, 1, qRgb(200, 200, 200));
    EXPECT_EQ(media::resampleAveraging(checker, {1, 1}).pixel(0, 0), qRgb(100, 100, 100));
    QImage flat(3, 3, QImage::Format_ARGB32);
    flat.fill(qRgba(10, 120, 230, 255));
    const QImage big = media::resampleBicubic(flat, {7, 5});
    EXPECT_EQ(big.size(), QSize(7, 5));
    EXPECT_EQ(big.pixel(3, 2), qRgba(10, 120, 230, 255));
    EXPECT_EQ(big.pixel(0, 0), qRgba(10, 120, 230, 255));
}

class CropExtendEditorTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        media::setLastAppliedCropSize(std::nullopt);
    }
    void TearDown() override {
        media::setLastAppliedCropSize(std::nullopt);
        MediaTest::TearDown();
    }
    CropExtendEditor* open(const QByteArray& bytes) {
        auto* editor = new CropExtendEditor(bytes, [this](QByteArray result) -> QCoro::Task<> {
            results << result;
            co_return;
        });
        media::pushFullWindowPage(editor);
        QObject::connect(editor, &CropExtendEditor::closed, [this] { ++closes; });
        return editor;
    }
    QByteArray confirmed(CropExtendEditor* editor) {
        const qsizetype before = results.size();
        QCoro::connect(editor->confirm(), editor, [] {});
        EXPECT_TRUE(QTest::qWaitFor([&] { return results.size() > before; }, test::kWaitBoundMs));
        return results.value(results.size() - 1);
    }
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        field->clearFocus();
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
    }

    QList<QByteArray> results;
    int closes = 0;
};

TEST_F(CropExtendEditorTest, ConfirmUntouchedHandsBackTheSameBytesAndCropsFollowThePixels) {
    QImage opaque = cropPhoto({100, 80});
    const QByteArray png = cropInput(opaque, "PNG");
    EXPECT_EQ(confirmed(open(png)), png);
    EXPECT_EQ(closes, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Inside an opaque PNG: a JPEG.
    CropExtendEditor* inside = open(png);
    inside->setCropRect({10, 10, 50, 40});
    QByteArray out = confirmed(inside);
    EXPECT_TRUE(out.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(out).size(), QSize(50, 40));
    EXPECT_EQ(media::lastAppliedCropSize(), QSize(50, 40));

    // Beyond the picture with the transparent fill: a PNG whose margins are fully transparent.
    CropExtendEditor* beyond = open(png);
    beyond->setCropRect({-20, 0, 140, 80});
    out = confirmed(beyond);
    ASSERT_TRUE(out.startsWith("\x89PNG"));
    QImage back = QImage::fromData(out);
    EXPECT_EQ(back.size(), QSize(140, 80));
    EXPECT_EQ(qAlpha(back.pixel(5, 40)), 0);
    EXPECT_EQ(qAlpha(back.pixel(135, 40)), 0);
    EXPECT_EQ(back.pixel(20 + 30, 40), opaque.pixel(30, 40));

    // The same with white: a JPEG.
    CropExtendEditor* white = open(png);
    white->setFillColor(Qt::white);
    white->setCropRect({-20, 0, 140, 80});
    out = confirmed(white);
    ASSERT_TRUE(out.startsWith("\xFF\xD8\xFF"));
    back = QImage::fromData(out);
    EXPECT_GT(QColor(back.pixel(3, 40)).lightness(), 245);

    // Wholly outside the picture: the fill alone.
    CropExtendEditor* outside = open(png);
    outside->setFillColor(QColor(0xFF, 0x00, 0x00));
    outside->setCropRect({-50, -40, 40, 30});
    back = QImage::fromData(confirmed(outside));
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_GT(QColor(back.pixel(20, 15)).red(), 240);
    EXPECT_LT(QColor(back.pixel(20, 15)).green(), 15);
}

TEST_F(CropExtendEditorTest, ResizeFitsThePictureInsideTheSizeOnTheFillColour) {
    QImage square(1000, 1000, QImage::Format_RGB32);
    square.fill(qRgb(20, 40, 200));
    CropExtendEditor* editor = open(cropInput(square, "PNG"));
    editor->setFillColor(Qt::white);
    editor->widthField()->setText("800");
    editor->heightField()->setText("0");
    const QByteArray before = editor->currentBytes();
    editor->resizeImage(); // a zero size does nothing
    EXPECT_EQ(editor->currentBytes(), before);
    editor->heightField()->setText("");
    editor->resizeImage();
    EXPECT_EQ(editor->currentBytes(), before);

    editor->widthField()->setText("800");
    editor->heightField()->setText("600");
    editor->resizeImage();
    const QImage out = QImage::fromData(editor->currentBytes());
    ASSERT_EQ(out.size(), QSize(800, 600));
    EXPECT_EQ(editor->imageSize(), QSize(800, 600));
    EXPECT_EQ(editor->cropRect(), QRectF(0, 0, 800, 600));
    EXPECT_GT(QColor(out.pixel(95, 300)).lightness(), 245);
    EXPECT_LT(QColor(out.pixel(105, 300)).red(), 40);
    EXPECT_LT(QColor(out.pixel(694, 300)).red(), 40);
    EXPECT_GT(QColor(out.pixel(705, 300)).lightness(), 245);
    EXPECT_EQ(media::lastAppliedCropSize(), QSize(800, 600));
    EXPECT_TRUE(editor->fitButton()->isVisibleTo(editor)); // framed on the earlier size
}

TEST_F(CropExtendEditorTest, TypedSizesApplyOnLeavingTheFieldAndTheLastSizeIsOfferedToTheNextEditor) {
    CropExtendEditor* first = open(cropInput(cropPhoto({100, 80}), "PNG"));
    EXPECT_FALSE(first->lastSizeButton()->isVisibleTo(first));
    type(first->widthField(), "5");
    EXPECT_EQ(first->cropRect(), QRectF(40, 0, 20, 80));
    EXPECT_EQ(first->widthField()->text(), "20");
    first->applyCrop();
    EXPECT_EQ(first->imageSize(), QSize(20, 80));
    first->cancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CropExtendEditor* second = open(cropInput(cropPhoto({300, 200}), "JPEG"));
    ASSERT_TRUE(second->lastSizeButton()->isVisibleTo(second));
    EXPECT_EQ(second->lastSizeButton()->toolTip(), "Apply Last Size (20×80)");
    second->applyLastSize();
    EXPECT_EQ(second->cropRect().size(), QSizeF(20, 80));
    second->reset();
    EXPECT_EQ(second->cropRect(), QRectF(0, 0, 300, 200));
    second->setCropRect({0, 0, 40, 40});
    second->autoCenter();
    EXPECT_EQ(second->cropRect(), QRectF(130, 80, 40, 40));
    expectNoStaleTexts(second);
}

TEST_F(CropExtendEditorTest, ALargePictureIsPreviewedSmallWhileTheToolsUseItsFullSize) {
    CropExtendEditor* editor = open(cropInput(cropPhoto({4000, 3000}), "JPEG"));
    EXPECT_EQ(editor->previewImage().size(), QSize(1600, 1200));
    EXPECT_EQ(editor->imageSize(), QSize(4000, 3000));
    EXPECT_EQ(editor->widthField()->text(), "4000");
    EXPECT_EQ(editor->heightField()->text(), "3000");
    EXPECT_EQ(media::maxCropRect(editor->imageSize()), QRectF(-2000, -1500, 8000, 6000));
    editor->setCropRect({0, 0, 2000, 1000});
    EXPECT_EQ(QImage::fromData(confirmed(editor)).size(), QSize(2000, 1000));
}

TEST_F(CropExtendEditorTest, OptimizeThatCannotShrinkSaysSoAndADragMovesTheRectangle) {
    // A JPEG already written at a low quality does not get smaller at 85.
    CropExtendEditor* editor = open(cropInput(cropPhoto({64, 64}), "JPEG", 30));
    const QByteArray before = editor->currentBytes();
    const QString size = editor->sizeText()->text();
    editor->optimize();
    EXPECT_EQ(toastText(), "Image is already optimized");
    EXPECT_EQ(editor->currentBytes(), before);
    EXPECT_EQ(editor->sizeText()->text(), size);

    CropExtendEditor* png = open(cropInput(cropPhoto({200, 200}), "JPEG", 100));
    png->setCropRect({50, 50, 100, 100});
    const qsizetype full = png->currentBytes().size();
    png->optimize();
    EXPECT_LT(png->currentBytes().size(), full);
    EXPECT_EQ(png->cropRect(), QRectF(50, 50, 100, 100)); // put back after the new decoding

    const QTransform view = png->imageToScreen();
    const QPoint from = view.map(QPointF(100, 100)).toPoint();
    QTest::mousePress(png->canvas(), Qt::LeftButton, {}, from);
    QTest::mouseMove(png->canvas(), from + QPoint(int(10 * view.m11()), 0));
    QTest::mouseRelease(png->canvas(), Qt::LeftButton, {}, from + QPoint(int(10 * view.m11()), 0));
    EXPECT_NEAR(png->cropRect().left(), 60, 1);
    EXPECT_NEAR(png->cropRect().width(), 100, 1e-9);
}

TEST_F(CropExtendEditorTest, EscapeClosesAsTheCrossDoesWithNothingHandedBackButWaitsForAConfirmedResult) {
    // From the page itself, and from inside a size field, where a click leaves the focus.
    for (const bool inField : {false, true}) {
        QPointer<CropExtendEditor> editor = open(cropInput(cropPhoto({100, 80}), "PNG"));
        editor->setCropRect({10, 10, 40, 40});
        QWidget* focused = inField ? static_cast<QWidget*>(editor->widthField()) : editor.data();
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_EQ(closes, inField ? 2 : 1) << inField;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editor) << inField;
    }
    EXPECT_TRUE(results.isEmpty());

    // While the opener takes the result, the page stays until it has it.
    QTimer gate;
    gate.setSingleShot(true);
    auto* busy =
        new CropExtendEditor(cropInput(cropPhoto({50, 50}), "PNG"), [&](QByteArray result) -> QCoro::Task<> {
            results << result;
            co_await qCoro(&gate, &QTimer::timeout);
        });
    media::pushFullWindowPage(busy);
    QObject::connect(busy, &CropExtendEditor::closed, [this] { ++closes; });
    QCoro::connect(busy->confirm(), busy, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.isEmpty(); }, test::kWaitBoundMs));
    QTest::keyClick(busy, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
    gate.start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes == 3; }, test::kWaitBoundMs));
}

} // namespace
} // namespace velmora::test
