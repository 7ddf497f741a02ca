// Remote pictures: fetched once per address and width, only from web addresses, decoded small when
// asked, and never a crash for bytes that are no picture.
#include "net/remote_picture.h"
#include "net_fixture.h"

#include <QBuffer>

#include <limits>

using namespace velmora;
using velmora::testbackend::Answer;

namespace {

QByteArray pngOf(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class RemotePictureTest : public test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        net::clearRemotePictures();
    }
    void TearDown() override {
        net::clearRemotePictures();
        NetTest::TearDown();
    }
};

} // namespace

TEST_F(RemotePictureTest, ReadsOncePerAddressAndDecodesAtTheAskedWidth) {
    signIn(QStringLiteral("login-for-pictures"));
    backend.setAnswer("GET", "/media/p.png", Answer::withStatus(200, pngOf({400, 100})));

    const QImage small = QCoro::waitFor(net::remotePicture(at("/media/p.png"), 200));
    EXPECT_EQ(small.size(), QSize(200, 50));
    EXPECT_EQ(backend.lastRequestTo("/media/p.png")->header("authorization"),
              ""); // stored files go without it
    // Kept: the same address and width is not fetched again; a narrower picture than asked keeps its size.
    EXPECT_EQ(QCoro::waitFor(net::remotePicture(at("/media/p.png"), 200)).size(), QSize(200, 50));
    EXPECT_EQ(backend.requestsTo("/media/p.png").size(), 1);
    EXPECT_EQ(QCoro::waitFor(net::remotePicture(at("/media/p.png"), 800)).size(), QSize(400, 100));
}

TEST_F(RemotePictureTest, FailuresGiveNoPictureAndNoToast) {
    signIn();
    backend.setAnswer("GET", "/media/text.png", Answer::withStatus(200, "no picture here"));
    for (const QString& address :
         {at("/media/missing.png"), at("/media/text.png"), QString("file:///etc/passwd"),
          QString("ftp://127.0.0.1/a.png"), QString(), QString("not an address")})
        EXPECT_TRUE(QCoro::waitFor(net::remotePicture(address)).isNull()) << address.toStdString();
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST(PictureDecodeSize, KeepsTheAspectWithoutOverflow) {
    const int most = std::numeric_limits<int>::max();
    const struct {
        QSize size;
        int width;
        QSize decoded;
    } cases[] = {
        {{400, 100}, 200, {200, 50}},        {{100, 400}, 200, {100, 400}}, {{400, 100}, 0, {400, 100}},
        {{400, most}, 200, {200, most / 2}}, {{most, 1}, 200, {200, 1}},    {{-1, -1}, 200, {-1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::pictureDecodeSize(c.size, c.width), c.decoded)
            << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(net::decodePicture(pngOf({40, 10}), 20).size(), QSize(20, 5));
    EXPECT_TRUE(net::decodePicture("GIF89a broken").isNull());
}

// A picture of any pixel format comes out as its pixels, at its own size and made smaller: a two-colour
// palette picture (a one-bit PNG) and a grey one as well as a colour one.
TEST(PictureDecodeSize, EveryPixelFormatIsDecodedAsItsPixels) {
    const QColor teal(0x00, 0x80, 0x80), white(Qt::white);
    // The top half teal, the bottom white.
    QImage palette(320, 240, QImage::Format_Mono);
    palette.setColorTable({teal.rgb(), white.rgb()});
    palette.fill(0);
    for (int y = 120; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            palette.setPixel(x, y, 1);
    QImage indexed = palette.convertToFormat(QImage::Format_Indexed8);
    QImage grey = palette.convertToFormat(QImage::Format_Grayscale8);
    QImage colour = palette.convertToFormat(QImage::Format_RGB32);
    for (const QImage& source : {palette, indexed, grey, colour}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(source.save(&buffer, "PNG"));
        for (const int width : {0, 140}) {
            const QImage decoded = net::decodePicture(bytes, width);
            ASSERT_FALSE(decoded.isNull()) << source.format() << " " << width;
            const QSize size = decoded.size();
            const QColor top =
                source.format() == QImage::Format_Grayscale8 ? QColor(source.pixel(0, 0)) : teal;
            // Well inside each half, away from the smoothed edge between them.
            for (const QPoint at : {QPoint(size.width() / 4, size.height() / 4),
                                    QPoint(size.width() * 3 / 4, size.height() / 5),
                                    QPoint(size.width() / 2, size.height() * 3 / 4)}) {
                const QColor expected = at.y() < size.height() / 2 ? top : white;
                const QColor got = decoded.pixelColor(at);
                EXPECT_LE(std::abs(got.red() - expected.red()) + std::abs(got.green() - expected.green()) +
                              std::abs(got.blue() - expected.blue()),
                          12)
                    << source.format() << " at width " << width << ": " << got.name().toStdString() << " for "
                    << expected.name().toStdString();
            }
        }
    }
}
