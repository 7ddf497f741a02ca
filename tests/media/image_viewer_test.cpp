#include "features/media/image_viewer.h"
#include "features/media/my_back_button.h"
#include "features/media/table_image.h"
#include "media_fixture.h"
#include "ui/circular_button.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QSignalSpy>

namespace velmora::test {
namespace {

TEST(HeroTagTest, BytesNotUploadedAreTaggedByNameElseByAddress) {
    MediaEntity picked;
    picked.markedForAddBytes = QList<qint64>{1, 2, 3};
    picked.originalFileName = "a.png";
    picked.imageURLString = "https://h/a.png";
    EXPECT_EQ(media::heroTag(picked, "home"), "bytes_a.pnghome");

    MediaEntity stored;
    stored.imageURLString = "https://h/a.png";
    EXPECT_EQ(media::heroTag(stored, "home"), "https://h/a.pnghome");
    stored.markedForAddPath = "https://h/copied.png";
    EXPECT_EQ(media::heroTag(stored), "https://h/copied.png");

    MediaEntity nothing;
    nothing.markedForAddBytes = QList<qint64>{};
    EXPECT_EQ(media::heroTag(nothing, "x"), "nullx");
    nothing.markedForAddBytes = QList<qint64>{7};
    EXPECT_EQ(media::heroTag(nothing), "bytes_null");
}

TEST(TableImageTest, ThumbnailsAreDecodedAtTheirDrawnWidthWithinLimits) {
    struct Case {
        qreal ratio;
        int width;
    };
    const Case cases[] = {{1.25, 163}, {0.25, 50}, {5, 600}, {1, 130}, {2, 260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(media::tableImageDecodeWidth(c.ratio, 130), c.width);
    }
}

using ImageToolsTest = MediaTest;

TEST_F(ImageToolsTest, ATableImageWithoutAddressShowsTheMissingIconAndLoadsNothing) {
    media::TableImage image(std::nullopt, 12, "", 130);
    EXPECT_EQ(image.heroTag(), "12");
    EXPECT_TRUE(image.showsMissingIcon());
    media::TableImage blank(QString(), 5, "Receipt", 130);
    EXPECT_EQ(blank.heroTag(), "5Receipt");
    EXPECT_TRUE(blank.showsMissingIcon());
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ImageToolsTest, ATableImageDecodesTheStoredPictureSmallAndShowsTheIconWhenItFails) {
    const QUrl address = media.store("pictures/big.png",
                                     testbackend::MediaRoutes::makePicture({1200, 600}, "PNG"), "image/png");
    media::TableImage image(address.toString(), 3, "", 130);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !image.picture().isNull(); }, test::kWaitBoundMs));
    EXPECT_EQ(image.picture().width(), media::tableImageDecodeWidth(image.devicePixelRatioF(), 130));
    EXPECT_EQ(image.picture().height(), image.picture().width() / 2);
    EXPECT_FALSE(backend.lastRequestTo("/files/pictures/big.png")->hasHeader("Authorization"));

    media::TableImage broken(media.fileUrl("pictures/none.gif").toString(), 4, "", 130);
    ASSERT_TRUE(QTest::qWaitFor([&] { return broken.showsMissingIcon(); }, test::kWaitBoundMs));
}

TEST_F(ImageToolsTest, ABoxedPictureKeepsItsBoxAndTurnsARingUntilThePictureArrivesOrFails) {
    const QUrl address = media.store("pictures/logo.png",
                                     testbackend::MediaRoutes::makePicture({300, 100}, "PNG"), "image/png");
    const media::TableImageStyle style{.decodeWidth = 120, .box = QSize(90, 40), .margin = 0, .ringSide = 20};
    media::TableImage logo(address.toString(), style);
    QSignalSpy arrived(&logo, &media::TableImage::pictureArrived);
    EXPECT_TRUE(logo.loading());
    EXPECT_EQ(logo.size(), QSize(90, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logo.picture().isNull(); }, test::kWaitBoundMs));
    EXPECT_FALSE(logo.loading());
    EXPECT_EQ(logo.picture().width(), 120);
    EXPECT_EQ(logo.sizeHint(), QSize(90, 40));
    EXPECT_EQ(arrived.count(), 1);

    media::TableImage broken(media.fileUrl("pictures/none.gif").toString(), style);
    ASSERT_TRUE(QTest::qWaitFor([&] { return broken.showsMissingIcon(); }, test::kWaitBoundMs));
    EXPECT_FALSE(broken.loading());

    // A picture at hand is shown without a fetch and without a ring.
    media::TableImage known(std::nullopt, style);
    EXPECT_FALSE(known.loading());
    known.setPicture(logo.picture());
    EXPECT_FALSE(known.showsMissingIcon());
}

TEST_F(ImageToolsTest, TheViewerShowsPickedBytesOrTheStoredPicture) {
    QByteArray png = testbackend::MediaRoutes::makePicture({40, 20}, "PNG");
    MediaEntity picked;
    picked.originalFileName = "a.png";
    picked.markedForAddBytes = QList<qint64>();
    for (const char byte : png)
        picked.markedForAddBytes->append(quint8(byte));
    media::ImageViewer local(picked, "home", false, Qt::black, true);
    EXPECT_EQ(local.view()->image().size(), QSize(40, 20));
    EXPECT_EQ(local.view()->property("heroTag").toString(), "bytes_a.pnghome");
    EXPECT_NE(local.backTab(), nullptr);

    MediaEntity stored;
    stored.imageURLString =
        media.store("pictures/p.jpg", testbackend::MediaRoutes::makePicture({64, 48}, "JPEG"), "image/jpeg")
            .toString();
    media::ImageViewer remote(stored, "", true, Qt::transparent, false);
    EXPECT_EQ(remote.backTab(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !remote.view()->image().isNull(); }, test::kWaitBoundMs));
    EXPECT_EQ(remote.view()->image().size(), QSize(64, 48));
}

// A picked picture of this size, not uploaded yet.
MediaEntity pickedPicture(QSize size, const QString& name) {
    const QByteArray png = testbackend::MediaRoutes::makePicture(size, "PNG");
    MediaEntity picked;
    picked.originalFileName = name;
    picked.markedForAddBytes = QList<qint64>();
    for (const char byte : png)
        picked.markedForAddBytes->append(quint8(byte));
    return picked;
}

TEST_F(ImageToolsTest, TheViewerPagesThroughTheRecordsPicturesWithArrowsAndKeys) {
    const QList<MediaEntity> photos{pickedPicture({40, 20}, "a.png"), pickedPicture({30, 30}, "b.png"),
                                    pickedPicture({20, 40}, "c.png")};
    media::ImageViewer viewer(photos[1], "home", false, Qt::black, true);
    viewer.resize(800, 600);
    viewer.setPictures(photos, 1);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(viewer.view()->image().size(), QSize(30, 30));
    EXPECT_TRUE(viewer.previousButton()->isVisible());
    EXPECT_TRUE(viewer.nextButton()->isVisible());
    EXPECT_EQ(viewer.countLabel()->text(), "2 of 3");
    EXPECT_EQ(viewer.nextButton()->toolTip(), "Next picture");

    viewer.nextButton()->click();
    EXPECT_EQ(viewer.view()->image().size(), QSize(20, 40));
    EXPECT_EQ(viewer.view()->property("heroTag").toString(), "bytes_c.pnghome");
    QTest::keyClick(&viewer, Qt::Key_Right); // past the last one, back to the first
    EXPECT_EQ(viewer.shownIndex(), 0);
    EXPECT_EQ(viewer.countLabel()->text(), "1 of 3");
    QTest::keyClick(&viewer, Qt::Key_Left);
    EXPECT_EQ(viewer.shownIndex(), 2);
    // The arrows and keys are mirrored for a right-to-left page: the next picture lies to the left.
    viewer.setLayoutDirection(Qt::RightToLeft);
    QTest::keyClick(&viewer, Qt::Key_Left);
    EXPECT_EQ(viewer.shownIndex(), 0);
    EXPECT_LT(viewer.nextButton()->x(), viewer.previousButton()->x());

    // Every picture is fitted inside the view, the tall one included.
    for (int i = 0; i < 3; ++i) {
        viewer.step(1);
        EXPECT_TRUE(QRectF(viewer.view()->rect()).contains(viewer.view()->imageRect())) << i;
    }

    // One picture: no arrows, no count, and the keys change nothing.
    media::ImageViewer single(photos[0], "", false, Qt::black, true);
    single.setPictures({photos[0]}, 0);
    single.show();
    EXPECT_FALSE(single.previousButton()->isVisible());
    EXPECT_FALSE(single.countLabel()->isVisible());
    QTest::keyClick(&single, Qt::Key_Right);
    EXPECT_EQ(single.shownIndex(), 0);
}

TEST_F(ImageToolsTest, EscapeClosesAFullWindowViewerButNotAnEmbeddedOne) {
    media::ImageViewer full(pickedPicture({40, 20}, "a.png"), "", false, Qt::black, true);
    QSignalSpy fullBack(&full, &media::ImageViewer::backPressed);
    QTest::keyClick(&full, Qt::Key_Escape);
    EXPECT_EQ(fullBack.size(), 1);

    media::ImageViewer embedded(pickedPicture({40, 20}, "a.png"), "", true, Qt::transparent, false);
    QSignalSpy embeddedBack(&embedded, &media::ImageViewer::backPressed);
    QTest::keyClick(&embedded, Qt::Key_Escape);
    EXPECT_EQ(embeddedBack.size(), 0);
}

TEST_F(ImageToolsTest, ZoomGoesFromTheFitToTwiceIt) {
    media::ZoomableImage view;
    view.resize(400, 400);
    view.setImage(QImage(200, 100, QImage::Format_RGB32));
    EXPECT_EQ(view.imageRect(), QRectF(0, 100, 400, 200));
    view.setZoom(5);
    EXPECT_DOUBLE_EQ(view.zoom(), 2);
    view.setZoom(0.1);
    EXPECT_DOUBLE_EQ(view.zoom(), 1);
}

TEST_F(ImageToolsTest, TheBackArrowFollowsTheLanguageAndHidesTheOverlayBeforeLeaving) {
    SessionFacts::setCurrentLocale("ar");
    EXPECT_TRUE(media::MyBackButton::pointsRight());
    SessionFacts::setCurrentLocale("en");
    EXPECT_FALSE(media::MyBackButton::pointsRight());

    std::optional<bool> overlayShownWhenPressed;
    media::MyBackButton button([&] { overlayShownWhenPressed = LoadingOverlay::instance().isShown(); });
    showMyLoading();
    ASSERT_TRUE(LoadingOverlay::instance().isShown());
    button.click();
    EXPECT_EQ(overlayShownWhenPressed, false);
}

} // namespace
} // namespace velmora::test
