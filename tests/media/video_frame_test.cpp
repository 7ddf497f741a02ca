#include "platform/multimedia/video_frame_image.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <gtest/gtest.h>

#include <cstring>

namespace velmora::test {
namespace video_frame_test {

using Format = QVideoFrameFormat;

// A frame of the format, its left half one colour and its right half another, given as the bytes of a
// pixel in each plane.
struct Halves {
    uchar left[3];
    uchar right[3];
};

QVideoFrame planarFrame(Format::PixelFormat format, QSize size, Halves halves) {
    QVideoFrame frame(Format(size, format));
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        const bool chroma = plane > 0;
        const int rows = chroma ? size.height() / 2 : size.height();
        for (int y = 0; y < rows; ++y) {
            uchar* line = frame.bits(plane) + qsizetype(y) * frame.bytesPerLine(plane);
            if (format == Format::Format_NV12 && chroma) {
                for (int x = 0; x < size.width() / 2; ++x) {
                    const Halves& h = halves;
                    const bool left = x < size.width() / 4;
                    line[2 * x] = left ? h.left[1] : h.right[1];
                    line[2 * x + 1] = left ? h.left[2] : h.right[2];
                }
                continue;
            }
            const int width = chroma ? size.width() / 2 : size.width();
            for (int x = 0; x < width; ++x)
                line[x] = x < width / 2 ? halves.left[plane] : halves.right[plane];
        }
    }
    frame.unmap();
    return frame;
}

// Close enough: a conversion rounds each channel on its own.
::testing::AssertionResult near(QRgb got, QRgb want) {
    const int d = qMax(qMax(qAbs(qRed(got) - qRed(want)), qAbs(qGreen(got) - qGreen(want))),
                       qAbs(qBlue(got) - qBlue(want)));
    if (d <= 3) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << QColor(got).name().toStdString() << " is not " << QColor(want).name().toStdString();
}

TEST(VideoFrameImage, PlanarAndSemiPlanarFramesBecomeTheirColoursAtTheSizeAsked) {
    // Limited-range BT.601: red and blue.
    const Halves redBlue{{81, 90, 240}, {41, 240, 110}};
    for (const Format::PixelFormat format : {Format::Format_YUV420P, Format::Format_NV12}) {
        const QVideoFrame frame = planarFrame(format, QSize(64, 36), redBlue);
        const QImage shown = platform::videoFrameImage(frame, QSize(32, 32));
        ASSERT_EQ(shown.size(), QSize(32, 18)) << int(format);
        EXPECT_TRUE(near(shown.pixel(4, 9), qRgb(255, 0, 0))) << int(format);
        EXPECT_TRUE(near(shown.pixel(28, 9), qRgb(0, 0, 255))) << int(format);
    }
    // The planes of YV12 come the other way round.
    const Halves swapped{{81, 240, 90}, {41, 110, 240}};
    const QImage yv12 =
        platform::videoFrameImage(planarFrame(Format::Format_YV12, QSize(16, 16), swapped), QSize(64, 64));
    ASSERT_EQ(yv12.size(), QSize(16, 16)); // never enlarged
    EXPECT_TRUE(near(yv12.pixel(2, 8), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(yv12.pixel(13, 8), qRgb(0, 0, 255)));
}

TEST(VideoFrameImage, PackedAndRgbFramesAndAnInvalidOne) {
    QVideoFrame bgra(Format(QSize(4, 2), Format::Format_BGRA8888));
    ASSERT_TRUE(bgra.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < 2; ++y) {
        uchar* line = bgra.bits(0) + y * bgra.bytesPerLine(0);
        for (int x = 0; x < 4; ++x) {
            const uchar pixel[4] = {10, 20, 30, 255}; // blue, green, red, alpha
            std::memcpy(line + 4 * x, pixel, 4);
        }
    }
    bgra.unmap();
    EXPECT_EQ(platform::videoFrameImage(bgra, {}).pixel(1, 1), qRgb(30, 20, 10));

    // UYVY: U Y0 V Y1 for two pixels; grey with a dark and a light pixel.
    QVideoFrame uyvy(Format(QSize(2, 1), Format::Format_UYVY));
    ASSERT_TRUE(uyvy.map(QVideoFrame::WriteOnly));
    const uchar pair[4] = {128, 16, 128, 235};
    std::memcpy(uyvy.bits(0), pair, 4);
    uyvy.unmap();
    const QImage packed = platform::videoFrameImage(uyvy, {});
    EXPECT_TRUE(near(packed.pixel(0, 0), qRgb(0, 0, 0)));
    EXPECT_TRUE(near(packed.pixel(1, 0), qRgb(255, 255, 255)));

    EXPECT_TRUE(platform::videoFrameImage(QVideoFrame(), QSize(10, 10)).isNull());
}

} // namespace video_frame_test
} // namespace velmora::test
