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
