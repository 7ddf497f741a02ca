// The image-or-PDF field: the type an address stands for, the controller's states, the remote size asked
// once per run, the backdrop of light pictures, and picking, removing and editing through the field.
#include "features/media/crop_extend_rules.h"
#include "features/media/image_editor.h"
#include "features/media/image_pdf_picker.h"
#include "media_fixture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace velmora::test {
namespace {

using media::FileTypeExtension;
using media::ImagePDFPickerController;
using media::ImagePDFPickerView;

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "PNG").write(image);
    return bytes;
}

TEST(ImagePDFPickerRulesTest, TheWholeAddressDecidesTheType) {
    const std::pair<const char*, FileTypeExtension> cases[] = {
        {"https://h/logo.PNG", FileTypeExtension::image},
        {"https://h/logo.png?v=2", FileTypeExtension::unknown},
        {"https://h/card.pdf", FileTypeExtension::pdf},
        {"https://h/a.JPEG", FileTypeExtension::image},
        {"https://h/a.webp", FileTypeExtension::image},
        {"https://h/readme", FileTypeExtension::unknown},
        {"https://h/a.tiff", FileTypeExtension::unknown}};
    for (const auto& [url, type] : cases)
        EXPECT_EQ(media::determineFileType(url), type) << url;
}

TEST(ImagePDFPickerRulesTest, LightPicturesStandOnGreyAndPicturesWithoutOpaquePixelsChangeNothing) {
    QImage logo(80, 40, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 70; ++x)
            logo.setPixel(x, y, qRgba(255, 255, 255, 255));
    EXPECT_EQ(media::backdropForPicture(pngOf(logo)), QColor::fromRgba(0xFFE0E0E0));
    QImage dark(80, 40, QImage::Format_RGB32);
    dark.fill(qRgb(40, 90, 30));
    EXPECT_EQ(media::backdropForPicture(pngOf(dark)), QColor(Qt::white));
    QImage faint(80, 40, QImage::Format_ARGB32);
    faint.fill(qRgba(255, 255, 255, 100));
    EXPECT_EQ(media::backdropForPicture(pngOf(faint)), std::nullopt);
    EXPECT_EQ(media::backdropForPicture("not a picture"), std::nullopt);
}

TEST(ImagePDFPickerRulesTest, RemovingAPickShowsTheStoredFileAgain) {
    ImagePDFPickerController controller;
    QSignalSpy changes(&controller, &ImagePDFPickerController::changed);
    controller.setExistingImageOrPDF(QStringLiteral("https://h/logo.png"));
    EXPECT_EQ(controller.fileType(), FileTypeExtension::image);
    controller.updateBytes("pdf", FileTypeExtension::pdf);
    EXPECT_TRUE(controller.isChanged());
    controller.setExistingImageOrPDF(QStringLiteral("https://h/other.pdf")); // a pick keeps its type
    EXPECT_EQ(controller.fileType(), FileTypeExtension::pdf);
    controller.reset();
    EXPECT_FALSE(controller.isChanged());
    EXPECT_FALSE(controller.pickedBytes());
    EXPECT_EQ(controller.fileType(), FileTypeExtension::pdf); // the stored one's
    EXPECT_EQ(changes.size(), 3);
    controller.setExistingImageOrPDF(std::nullopt);
    EXPECT_EQ(controller.fileType(), std::nullopt);
}

class ImagePDFPickerTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        media::clearRemoteSizes();
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    ImagePDFPickerView* field(std::optional<QString> url, media::ImagePDFPickerOptions options = {}) {
        auto* view =
            new ImagePDFPickerView(QStringLiteral("Logo"), controller, std::move(url), options, host.get());
        view->show();
        return view;
    }

    QTemporaryDir folder;
    ImagePDFPickerController controller;
};

TEST_F(ImagePDFPickerTest, AStoredPictureShowsItsSizeAskedOncePerRun) {
    const QByteArray stored = testbackend::MediaRoutes::makePicture({300, 200}, "PNG");
    const QString url = media.store("pictures/logo.png", stored, "image/png").toString();
    ImagePDFPickerView* first = field(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->sizeText()->text().isEmpty(); }, test::kWaitBoundMs));
    EXPECT_EQ(first->sizeText()->text(), media::formatFileSize(stored.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->shownPicture().isNull(); }, test::kWaitBoundMs));
    EXPECT_TRUE(first->toolsRow()->isVisibleTo(first));

    ImagePDFPickerController other;
    ImagePDFPickerView second(QStringLiteral("Favicon"), other, url, {}, host.get());
    EXPECT_EQ(second.sizeText()->text(), media::formatFileSize(stored.size()));
    int heads = 0;
    for (const auto& request : backend.requestsTo("/files/pictures/logo.png"))
        heads += request.method == "HEAD";
    EXPECT_EQ(heads, 1);
    EXPECT_FALSE(backend.lastRequestTo("/files/pictures/logo.png")->hasHeader("Authorization"));
}

TEST(ImagePDFPickerRulesTest, TheRingShowsAFractionOnlyForAKnownTotal) {
    const std::tuple<qint64, qint64, std::optional<double>> cases[] = {
        {0, 200, 0.0},         {50, 200, 0.25},         {200, 200, 1.0}, {10, -1, std::nullopt},
        {10, 0, std::nullopt}, {300, 200, std::nullopt}}; // more than the total said: the total is not to be
                                                          // trusted
    for (const auto& [received, total, fraction] : cases)
        EXPECT_EQ(media::loadedFraction(received, total), fraction) << received << " of " << total;
}

TEST_F(ImagePDFPickerTest, AStoredPictureIsFetchedOnceForItsPictureAndItsBackdropWithARingMeanwhile) {
    QImage logo(80, 40, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 70; ++x)
            logo.setPixel(x, y, qRgba(255, 255, 255, 255));
    const QString url = media.store("pictures/white.png", pngOf(logo), "image/png").toString();
    ImagePDFPickerView* view = field(url);
    // Nothing has arrived yet: no empty-state icon, the ring instead.
    EXPECT_TRUE(view->loadingStored());
    EXPECT_TRUE(view->loadingRing()->isVisibleTo(view) || view->loadFraction().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->shownPicture().isNull(); }, test::kWaitBoundMs));
    EXPECT_FALSE(view->loadingStored());
    EXPECT_FALSE(view->loadingRing()->isVisibleTo(view));
    EXPECT_EQ(view->backdropColor(), QColor::fromRgba(0xFFE0E0E0));
    // A redraw (here the field switched off and on) shows the kept picture without fetching it again.
    view->setEnabledForEditing(false);
    view->setEnabledForEditing(true);
    EXPECT_FALSE(view->shownPicture().isNull());
    int gets = 0;
    for (const auto& request : backend.requestsTo("/files/pictures/white.png"))
        gets += request.method == "GET";
    EXPECT_EQ(gets, 1);
}

TEST_F(ImagePDFPickerTest, PickingOverAStoredPictureAndRemovingItShowsTheStoredOne) {
    const QString url =
        media.store("pictures/a.png", testbackend::MediaRoutes::makePicture({60, 60}, "PNG"), "image/png")
            .toString();
    ImagePDFPickerView* view = field(url);
    QImage white(40, 40, QImage::Format_ARGB32);
    white.fill(Qt::transparent);
    for (int y = 5; y < 35; ++y)
        for (int x = 5; x < 35; ++x)
            white.setPixel(x, y, qRgba(255, 255, 255, 255));
    dialogs.toOpen = {file("white.png", pngOf(white))};
    view->tap(); // neither PDF nor camera: the image picker at once
    ASSERT_EQ(dialogs.askedGroups.size(), 1);
    EXPECT_TRUE(controller.isChanged());
    EXPECT_EQ(controller.fileType(), FileTypeExtension::image);
    EXPECT_EQ(view->backdropColor(), QColor::fromRgba(0xFFE0E0E0));
    EXPECT_EQ(view->shownPicture().size(), QSize(40, 40));

    view->findChild<QToolButton*>("removeButton")->click();
    EXPECT_FALSE(controller.isChanged());
    EXPECT_EQ(controller.existingUrl(), url);
    EXPECT_EQ(controller.fileType(), FileTypeExtension::image);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->shownPicture().size() == QSize(60, 60); }, test::kWaitBoundMs));

    dialogs.toOpen.clear(); // a picker closed without a choice changes nothing
    view->tap();
    EXPECT_FALSE(controller.isChanged());
}

TEST_F(ImagePDFPickerTest, APdfIsPickedFromTheMenuAndShownByItsFirstPage) {
    ScopedClockScale fast(0.01);
    controller.updateBytes(pngOf(QImage(10, 10, QImage::Format_RGB32)), FileTypeExtension::image);
    ImagePDFPickerView* view = field(std::nullopt, {.allowPdf = true});
    dialogs.toOpen = {file("card.pdf", testbackend::MediaRoutes::makePdf({{595, 842}}))};
    view->tap();
    auto* menu = view->findChild<QMenu*>("pickMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "PDF");
    // The entry runs once its menu has gone; the picture is cleared first.
    QList<bool> picked;
    QObject::connect(&controller, &ImagePDFPickerController::changed, view,
                     [&] { picked << controller.pickedBytes().has_value(); });
    QPointer<QMenu> shown = menu;
    menu->actions()[1]->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return controller.fileType() == FileTypeExtension::pdf; }, test::kWaitBoundMs));
    EXPECT_TRUE(shown.isNull());
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_FALSE(picked.first());
    EXPECT_EQ(dialogs.askedGroups.back().front().extensions, QStringList{"pdf"});
    EXPECT_FALSE(view->shownPicture().isNull());
    EXPECT_TRUE(view->removeCircle()->isVisibleTo(view));
    EXPECT_FALSE(view->toolsRow()->isVisibleTo(view));
}

TEST_F(ImagePDFPickerTest, AFieldThatIsNotEnabledOnlyShowsTheFile) {
    controller.updateBytes(pngOf(QImage(10, 10, QImage::Format_RGB32)), FileTypeExtension::image);
    ImagePDFPickerView* view = field(std::nullopt, {.enabled = false});
    EXPECT_FALSE(view->toolsRow()->isVisibleTo(view));
    view->tap();
    EXPECT_TRUE(dialogs.askedGroups.isEmpty());
    EXPECT_EQ(view->findChild<QMenu*>(), nullptr);
}

TEST_F(ImagePDFPickerTest, EditOpensTheEditorWithTheFileAndTakesWhatItHandsBack) {
    const QString missing = media.fileUrl("gone/none.png").toString();
    ImagePDFPickerView* broken = field(missing);
    bool done = false;
    QCoro::connect(broken->edit(), broken, [&done] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, test::kWaitBoundMs));
    EXPECT_TRUE(backend.lastRequestTo("/files/gone/none.png").has_value());
    EXPECT_EQ(host->findChild<media::ImageEditor*>(), nullptr);

    ImagePDFPickerController own;
    own.updateBytes(pngOf(QImage(30, 20, QImage::Format_RGB32)), FileTypeExtension::image);
    ImagePDFPickerView view(QStringLiteral("Logo"), own, std::nullopt, {}, host.get());
    QCoro::connect(view.edit(), &view, [] {});
    auto* editor = host->findChild<media::ImageEditor*>();
    ASSERT_NE(editor, nullptr);
    const QByteArray before = *own.pickedBytes();
    QCoro::connect(editor->finish(), editor, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return *own.pickedBytes() != before; }, test::kWaitBoundMs));
    EXPECT_EQ(QImage::fromData(*own.pickedBytes()).size(), QSize(30, 20));
}

} // namespace
} // namespace velmora::test
