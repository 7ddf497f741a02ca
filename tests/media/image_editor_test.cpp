// The image editor: the format a picture comes back in and how it is written, the finishing rules, the
// history, the edits themselves, and the page's close, done and busy behaviour.
#include "features/media/emoji_catalog.h"
#include "features/media/full_window_page.h"
#include "features/media/image_editor.h"
#include "media_fixture.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <QCoroSignal>

namespace velmora::test {
namespace {

using media::EditState;
using media::ImageEditor;
using media::OutputFormat;

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// The sampling factors of every component in a JPEG's start-of-frame header.
QList<int> jpegSampling(const QByteArray& jpeg) {
    for (int i = 2; i + 4 < jpeg.size();) {
        if (quint8(jpeg[i]) != 0xFF) return {};
        const int marker = quint8(jpeg[i + 1]);
        const int length = qFromBigEndian<quint16>(jpeg.constData() + i + 2);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const int components = quint8(jpeg[i + 9]);
            QList<int> factors;
            for (int c = 0; c < components; ++c)
                factors << quint8(jpeg[i + 10 + c * 3 + 1]);
            return factors;
        }
        i += 2 + length;
    }
    return {};
}

// The filter byte of every row of a PNG (8-bit, not interlaced).
QList<int> pngRowFilters(const QByteArray& png) {
    QByteArray idat;
    int width = 0, height = 0, channels = 0;
    for (int i = 8; i + 8 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + i));
        const QByteArray type = png.mid(i + 4, 4);
        const QByteArray data = png.mid(i + 8, length);
        if (type == "IHDR") {
            width = int(qFromBigEndian<quint32>(data.constData()));
            height = int(qFromBigEndian<quint32>(data.constData() + 4));
            channels = data[9] == 6 ? 4 : 3;
        }
        if (type == "IDAT") idat += data;
        i += 12 + length;
    }
    const int stride = 1 + width * channels;
    QByteArray sized(4, 0);
    qToBigEndian<quint32>(quint32(stride * height), sized.data());
    const QByteArray raw = qUncompress(sized + idat);
    QList<int> filters;
    for (int y = 0; y < height && y * stride < raw.size(); ++y)
        filters << quint8(raw[y * stride]);
    return filters;
}

TEST(ImageOutputTest, TheFormatFollowsTheFirstBytes) {
    const QImage picture = filled({4, 4}, Qt::red);
    struct Case {
        QByteArray bytes;
        OutputFormat format;
    };
    const Case cases[] = {
        {encoded(picture, "PNG"), OutputFormat::png},     {encoded(picture, "JPEG"), OutputFormat::jpeg},
        {encoded(picture, "BMP"), OutputFormat::bmp},     {QByteArray("II*\0", 4), OutputFormat::tiff},
        {QByteArray("MM\0*", 4), OutputFormat::tiff},     {QByteArray("GIF89a\x04\0"), OutputFormat::jpeg},
        {QByteArray("RIFF....WEBP"), OutputFormat::jpeg}, {QByteArray("\x89PN"), OutputFormat::jpeg},
        {QByteArray("BM"), OutputFormat::jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.left(4).toHex().toStdString());
        EXPECT_EQ(media::getOutputFormatFromBytes(c.bytes), c.format);
    }
}

TEST(ImageOutputTest, JpegKeepsFullChromaAndPngWritesNoRowFilter) {
    QImage photo(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QByteArray jpeg = media::encodeEditedPicture(photo, OutputFormat::jpeg);
    EXPECT_EQ(jpegSampling(jpeg), (QList<int>{0x11, 0x11, 0x11}));
    // The library's default would halve the chroma.
    EXPECT_EQ(jpegSampling(media::encodeJpeg(photo, 90, media::JpegSampling::chroma420)).value(0), 0x22);

    const QByteArray png = media::encodeEditedPicture(photo, OutputFormat::png);
    const QList<int> filters = pngRowFilters(png);
    ASSERT_EQ(filters.size(), 48);
    EXPECT_TRUE(std::all_of(filters.begin(), filters.end(), [](int f) { return f == 0; }));
    EXPECT_EQ(QImage::fromData(png).pixel(10, 10), photo.pixel(10, 10)); // lossless
    const QList<int> paeth = pngRowFilters(media::encodePng(photo, 6, media::PngRowFilter::paeth));
    EXPECT_TRUE(std::all_of(paeth.begin(), paeth.end(), [](int f) { return f == 4; }));
}

TEST(ImageOutputTest, LargePicturesFitTwoThousandAndTransparentMarginsGo) {
    EXPECT_EQ(media::finishedEditedPicture(filled({4000, 3000}, Qt::blue)).size(), QSize(2000, 1500));
    EXPECT_EQ(media::finishedEditedPicture(filled({1000, 3000}, Qt::blue)).size(), QSize(667, 2000));
    EXPECT_EQ(media::finishedEditedPicture(filled({1200, 800}, Qt::blue)).size(), QSize(1200, 800));

    QImage logo = filled({100, 80}, Qt::transparent, QImage::Format_ARGB32);
    for (int y = 20; y < 50; ++y)
        for (int x = 10; x < 70; ++x)
            logo.setPixel(x, y, qRgba(200, 0, 0, x == 10 ? 1 : 255)); // a barely visible column still counts
    const QImage trimmed = media::finishedEditedPicture(logo);
    EXPECT_EQ(trimmed.size(), QSize(60, 30));
    EXPECT_EQ(qAlpha(trimmed.pixel(0, 0)), 1);
    // Nothing visible at all: the picture stays as it was rather than becoming empty.
    EXPECT_EQ(media::finishedEditedPicture(filled({30, 20}, Qt::transparent, QImage::Format_ARGB32)).size(),
              QSize(30, 20));
}

TEST(ImageEditStateTest, TheEraserTakesOnlyWhatItTouches) {
    EditState state;
    media::Stroke line;
    line.mode = media::PaintMode::line;
    line.color = Qt::red;
    line.width = 2;
    line.pieces = media::shapePieces(media::PaintMode::line, {{0, 50}, {100, 50}}, 2);
    media::Stroke far = line;
    far.pieces = media::shapePieces(media::PaintMode::line, {{0, 90}, {100, 90}}, 2);
    state.layers = {line, far};

    EXPECT_TRUE(media::eraseAlong(state, {{50, 50}}, 5));
    ASSERT_EQ(state.layers.size(), 2);
    const auto& cut = std::get<media::Stroke>(state.layers[0]);
    ASSERT_EQ(cut.pieces.size(), 2);
    EXPECT_EQ(cut.pieces[0].front(), QPointF(0, 50));
    EXPECT_LT(cut.pieces[0].back().x(), 45);
    EXPECT_GT(cut.pieces[1].front().x(), 55);
    EXPECT_EQ(cut.pieces[1].back(), QPointF(100, 50));
    EXPECT_EQ(state.layers[1], media::Layer(far));

    // Erasing all of a stroke removes it; erasing where nothing is changes nothing.
    QPolygonF sweep;
    for (int x = 0; x <= 100; x += 2)
        sweep << QPointF(x, 90);
    EXPECT_TRUE(media::eraseAlong(state, sweep, 5));
    EXPECT_EQ(state.layers.size(), 1);
    EXPECT_FALSE(media::eraseAlong(state, {{50, 10}}, 5));
}

TEST(ImageEditStateTest, TurningAndMirroringCarryTheCropAndTheMarks) {
    // Left half red, right half blue, 200 x 100.
    QImage picture = filled({200, 100}, Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    EditState state;
    state.crop = QRectF(150, 0, 50, 100); // blue only
    media::Stroke dot;
    dot.color = Qt::green;
    dot.width = 4;
    dot.pieces = {QPolygonF{{190, 10}}};
    state.layers = {dot};

    media::rotateLeft(state, picture.size());
    EXPECT_EQ(media::orientedSize(state, picture.size()), QSize(100, 200));
    EXPECT_EQ(state.crop, QRectF(0, 0, 100, 50)); // the right edge is now the top
    QImage turned = media::renderEdit(state, picture);
    EXPECT_EQ(turned.size(), QSize(100, 50));
    EXPECT_EQ(turned.pixel(50, 40), qRgb(0, 0, 255));
    EXPECT_EQ(QColor(turned.pixel(10, 10)).green(), 255); // the mark stayed on its spot of the picture

    media::flip(state, picture.size());
    EXPECT_EQ(state.crop, QRectF(0, 0, 100, 50));
    turned = media::renderEdit(state, picture);
    EXPECT_EQ(QColor(turned.pixel(89, 10)).green(), 255);

    // Four turns bring the picture back as it was.
    EditState round;
    for (int i = 0; i < 4; ++i)
        media::rotateLeft(round, picture.size());
    EXPECT_EQ(media::renderEdit(round, picture).pixel(150, 50), qRgb(0, 0, 255));
}

TEST(ImageEditStateTest, FiltersAndTuneChangeTheColoursAndTheHistoryKeepsAThousandSteps) {
    const QImage picture = filled({8, 8}, QColor(200, 80, 40));
    EditState state;
    state.filter = int(media::filterNames().indexOf("Inkwell"));
    const QColor grey = media::renderEdit(state, picture).pixel(2, 2);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    state = {};
    state.tune.brightness = 0.5f;
    EXPECT_GT(QColor(media::renderEdit(state, picture).pixel(2, 2)).lightness(),
              QColor(200, 80, 40).lightness());
    state = {};
    EXPECT_EQ(media::renderEdit(state, picture).pixel(2, 2), picture.pixel(2, 2));

    media::EditHistory history;
    for (int i = 1; i <= 1005; ++i) {
        EditState next = history.current();
        next.blurRadius = i;
        history.commit(next);
    }
    EXPECT_EQ(history.undoSteps(), 1000);
    history.commit(history.current()); // the same state is no step
    EXPECT_EQ(history.undoSteps(), 1000);
    while (history.undo()) {
    }
    EXPECT_EQ(history.current().blurRadius, 5);
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(history.current().blurRadius, 6);
}

class ImageEditorTest : public MediaTest {
protected:
    ImageEditor* open(const QByteArray& bytes) {
        media::openImageEditor(bytes, [this](QByteArray result) -> QCoro::Task<> {
            ++calls;
            results << result;
            co_return;
        });
        ImageEditor* editor = host->findChildren<ImageEditor*>(Qt::FindDirectChildrenOnly).constLast();
        QObject::connect(editor, &ImageEditor::closed, [this] { ++closes; });
        return editor;
    }
    QByteArray finishAndWait(ImageEditor* editor) {
        const int before = calls;
        QCoro::connect(editor->finish(), editor, [] {});
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls > before; }, test::kWaitBoundMs));
        return results.value(results.size() - 1);
    }
    void stroke(ImageEditor* editor, QPoint from, QPoint to) {
        QWidget* canvas = editor->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }
    static AlertDialog* question() {
        AlertDialog* found = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* dialog = qobject_cast<AlertDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        return found;
    }

    int calls = 0;
    int closes = 0;
    QList<QByteArray> results;
};

TEST_F(ImageEditorTest, DoneHandsBackOneNewCopyInTheFormatItCameIn) {
    QImage logo = filled({120, 90}, Qt::transparent, QImage::Format_ARGB32);
    for (int y = 10; y < 80; ++y)
        for (int x = 20; x < 100; ++x)
            logo.setPixel(x, y, x < 60 ? qRgba(0, 0, 255, 255) : qRgba(255, 0, 0, 0));
    for (int y = 30; y < 40; ++y)
        logo.setPixel(60, y, qRgba(0, 0, 0, 128));
    struct Case {
        const char* format;
        QByteArray prefix;
        QSize size;
    };
    // BMP keeps no transparency here, JPEG none at all: nothing to trim.
    const Case cases[] = {{"PNG", "\x89PNG", {41, 70}},
                          {"JPEG", "\xFF\xD8\xFF", {120, 90}},
                          {"BMP", "BM", {120, 90}},
                          {"TIFF", "", {41, 70}},
                          {"WEBP", "\xFF\xD8\xFF", {41, 70}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QByteArray input = encoded(logo, c.format);
        ASSERT_FALSE(input.isEmpty());
        ImageEditor* editor = open(input);
        const QByteArray out = finishAndWait(editor);
        EXPECT_EQ(calls, int(&c - cases) + 1);
        if (QByteArray(c.format) != "BMP") { // a plain BMP is written the same again
            EXPECT_NE(out, input);
        }
        if (!c.prefix.isEmpty()) {
            EXPECT_TRUE(out.startsWith(c.prefix));
        }
        const QImage back = QImage::fromData(out);
        EXPECT_EQ(back.size(), c.size);
        if (out.startsWith("\xFF\xD8\xFF") && QByteArray(c.format) != "JPEG") {
            // Half transparent black on white is mid grey.
            EXPECT_NEAR(QColor(back.pixel(40, 25)).red(), 127, 8);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(closes, int(std::size(cases)));
}

TEST_F(ImageEditorTest, ALargePhotoComesBackWithinTwoThousandAndAnUncroppedOneAtItsSize) {
    ImageEditor* big = open(encoded(filled({4000, 3000}, Qt::darkGreen), "JPEG"));
    EXPECT_EQ(QImage::fromData(finishAndWait(big)).size(), QSize(2000, 1500));
    ImageEditor* photo = open(encoded(filled({1200, 800}, Qt::darkGreen), "JPEG"));
    photo->openTool(ImageEditor::Tool::tune);
    photo->setTune(0, 0.3f);
    photo->applyTool();
    EXPECT_EQ(QImage::fromData(finishAndWait(photo)).size(), QSize(1200, 800));
}

TEST_F(ImageEditorTest, CloseAsksOnlyAfterAChangeAndCancelKeepsTheStroke) {
    ImageEditor* untouched = open(encoded(filled({300, 200}, Qt::white), "PNG"));
    QTest::keyClick(untouched, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(question(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QPointer<ImageEditor> editor = open(encoded(filled({300, 200}, Qt::white), "PNG"));
    editor->openTool(ImageEditor::Tool::paint);
    EXPECT_EQ(editor->paintMode(), media::PaintMode::freestyle);
    const QPoint centre = editor->canvas()->rect().center();
    stroke(editor, centre - QPoint(40, 0), centre + QPoint(40, 10));
    ASSERT_EQ(editor->history().undoSteps(), 1);
    QTest::keyClick(editor, Qt::Key_Escape); // leaves the paint tool, the stroke stays
    EXPECT_EQ(editor->tool(), ImageEditor::Tool::none);
    EXPECT_EQ(closes, 1);

    QTest::keyClick(editor, Qt::Key_Escape);
    AlertDialog* dialog = question();
    ASSERT_NE(dialog, nullptr);
    const auto labels = dialog->findChildren<QLabel*>();
    EXPECT_EQ(dialog->findChild<FitTextLabel*>("dialogTitle")->text(), "Close Image Editor?");
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() ==
               "Are you sure you want to close the Image Editor? Your changes will not be saved.";
    }));
    dialog->findChild<QPushButton*>("noButton")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->history().undoSteps(), 1);
    EXPECT_EQ(closes, 1);

    editor->findChild<QToolButton*>("closeButton")->click();
    ASSERT_NE(question(), nullptr);
    question()->findChild<QPushButton*>("yesButton")->click();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(calls, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
}

TEST_F(ImageEditorTest, APaintedStrokeAndACropReachTheResult) {
    ImageEditor* editor = open(encoded(filled({400, 200}, Qt::white), "PNG"));
    editor->openTool(ImageEditor::Tool::paint);
    editor->paintColor = Qt::red;
    const QTransform view = editor->canvas()->viewTransform();
    stroke(editor, view.map(QPointF(50, 100)).toPoint(), view.map(QPointF(150, 100)).toPoint());
    editor->applyTool();

    editor->openTool(ImageEditor::Tool::crop);
    editor->setCropRatio(ImageEditor::CropRatio::square);
    EXPECT_EQ(editor->shownState().crop, QRectF(100, 0, 200, 200));
    editor->setCropRatio(ImageEditor::CropRatio::free);
    editor->resetCrop();
    editor->setCropRatio(ImageEditor::CropRatio::square);
    editor->rotateLeftInCrop();
    QTest::keyClick(editor, Qt::Key_Escape); // dropped: the picture keeps its shape
    EXPECT_TRUE(editor->history().current().crop.isEmpty());

    editor->openTool(ImageEditor::Tool::crop);
    editor->setCropRatio(ImageEditor::CropRatio::sixteenNine);
    editor->applyTool();
    const QImage out = QImage::fromData(finishAndWait(editor));
    EXPECT_EQ(out.size(), QSize(356, 200));
    EXPECT_EQ(QColor(out.pixel(100 - 22, 100)).red(), 255);
    EXPECT_LT(QColor(out.pixel(100 - 22, 100)).green(), 60);
    EXPECT_EQ(out.pixel(300, 20), qRgb(255, 255, 255));
}

TEST_F(ImageEditorTest, TheVeilCoversTheEditorUntilTheCallerHasTheResult) {
    QTimer gate;
    gate.setSingleShot(true);
    bool handed = false;
    auto* editor =
        new ImageEditor(encoded(filled({50, 50}, Qt::gray), "PNG"), [&](QByteArray) -> QCoro::Task<> {
            handed = true;
            co_await qCoro(&gate, &QTimer::timeout);
        });
    media::pushFullWindowPage(editor);
    QObject::connect(editor, &ImageEditor::closed, [this] { ++closes; });
    editor->findChild<QToolButton*>("doneButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed; }, test::kWaitBoundMs));
    EXPECT_TRUE(editor->veil()->isVisible());
    EXPECT_EQ(editor->veil()->findChild<QLabel*>("veilText")->text(), "Changes are being applied");
    QTest::keyClick(editor, Qt::Key_Escape); // busy: nothing closes
    EXPECT_EQ(closes, 0);
    gate.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, test::kWaitBoundMs));
}

TEST_F(ImageEditorTest, TheEditorsTextsAreEnglishInBothLanguages) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ImageEditor* editor = open(encoded(filled({60, 40}, Qt::gray), "PNG"));
    QStringList tools;
    for (const char* name : {"Paint", "Text", "Crop/ Rotate", "Tune", "Filter", "Blur", "Emoji"})
        if (auto* button = editor->findChild<QToolButton*>(QStringLiteral("tool_") + name))
            tools << button->text();
    EXPECT_EQ(tools, (QStringList{"Paint", "Text", "Crop/ Rotate", "Tune", "Filter", "Blur", "Emoji"}));
    EXPECT_EQ(media::filterNames().size(), 43);
    EXPECT_EQ(media::filterNames().front(), "No Filter");
    EXPECT_EQ(media::filterNames()[1], "AddictiveBlue");
    EXPECT_EQ(media::filterNames().back(), "X-Pro II");
    QStringList ratios;
    for (QToolButton* button : editor->findChildren<QToolButton*>())
        if (button->objectName().startsWith("ratio_")) ratios << button->text();
    EXPECT_EQ(ratios, (QStringList{"Free", "Original", "1*1", "4*3", "3*4", "16*9", "9*16"}));
    expectNoStaleTexts(editor, {"Cancel", "OK", "Close", "Done", "Undo", "Redo", "Text", "Filter", "Blur",
                                "Reset", "Search emoji", "Recent", "Enter text"});
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(ImageEditorTest, EmojiAreSearchedAndTheChosenOnesComeFirstAmongTheRecent) {
    media::clearRecentEmoji();
    EXPECT_FALSE(media::emojiMatching(0, "heart eyes").isEmpty());
    EXPECT_TRUE(media::emojiMatching(0, "heart zebra").isEmpty());
    ImageEditor* editor = open(encoded(filled({60, 40}, Qt::gray), "PNG"));
    editor->openTool(ImageEditor::Tool::emoji);
    auto* search = editor->findChild<QLineEdit*>("emojiSearch");
    search->setText("pizza");
    QList<QToolButton*> shown;
    for (QToolButton* button : editor->findChildren<QToolButton*>())
        if (button->property("emoji").isValid()) shown << button;
    ASSERT_EQ(shown.size(), 1);
    shown.front()->click();
    EXPECT_EQ(editor->tool(), ImageEditor::Tool::none);
    ASSERT_EQ(editor->history().current().layers.size(), 1);
    EXPECT_TRUE(std::holds_alternative<media::EmojiLayer>(editor->history().current().layers.front()));
    editor->addEmoji(QStringLiteral("\U0001F525"));
    EXPECT_EQ(media::recentEmoji(),
              (QStringList{QStringLiteral("\U0001F525"), QStringLiteral("\U0001F355")}));
    media::clearRecentEmoji();
}

} // namespace
} // namespace velmora::test
