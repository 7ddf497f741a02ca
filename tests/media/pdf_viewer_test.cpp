#include "features/media/my_back_button.h"
#include "features/media/pdf_printing.h"
#include "features/media/pdf_viewer.h"
#include "media_fixture.h"
#include "platform/pdf_document.h"
#include "ui/circular_button.h"
#include "ui/progress_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

using media::PDFViewer;

TEST(PdfViewerRulesTest, DocumentAddressCarriesTheTimeAfterTheLinksOwnQuery) {
    EXPECT_EQ(media::pdfDocumentAddress("https://h/x.pdf?a=1", 1234), "https://h/x.pdf?a=1&t=1234");
    EXPECT_EQ(media::pdfDocumentAddress("https://h/x.pdf", 99), "https://h/x.pdf?t=99");
}

TEST(PdfViewerRulesTest, PagesStandInOneRowOnOneBottomLine) {
    const media::PdfPagesLayout one = media::layoutPdfPages({{595, 842}}, {1280, 720});
    ASSERT_EQ(one.pages.size(), 1);
    const qreal s = (720.0 - 140) / 842;
    EXPECT_NEAR(one.pages[0].width(), 410, 1);
    EXPECT_NEAR(one.pages[0].height(), 580, 0.5);
    EXPECT_DOUBLE_EQ(one.pages[0].left(), 20);
    EXPECT_NEAR(one.pages[0].bottom(), 606, 0.5);
    EXPECT_NEAR(one.size.width(), 20 + 595 * s + 20, 1e-9);
    EXPECT_DOUBLE_EQ(one.size.height(), one.pages[0].bottom());

    // Two pages of different heights: one scale, bottoms on one line, a margin between them; here the
    // width decides the scale.
    const media::PdfPagesLayout two = media::layoutPdfPages({{595, 842}, {842, 595}}, {1000, 1400});
    ASSERT_EQ(two.pages.size(), 2);
    const qreal s2 = (1000.0 - 60) / (2 * 842);
    EXPECT_NEAR(two.pages[0].width(), 595 * s2, 1e-9);
    EXPECT_NEAR(two.pages[1].height(), 595 * s2, 1e-9);
    EXPECT_DOUBLE_EQ(two.pages[0].bottom(), two.pages[1].bottom());
    EXPECT_NEAR(two.pages[0].bottom(), 842 * s2 + 26, 1e-9);
    EXPECT_NEAR(two.pages[1].left(), two.pages[0].right() + 20, 1e-9);

    EXPECT_TRUE(media::layoutPdfPages({}, {1280, 720}).pages.isEmpty());
}

TEST(PdfViewerRulesTest, ZoomStaysWithinOneAndThreeAndTheDoubleTapWraps) {
    EXPECT_DOUBLE_EQ(media::steppedPdfZoom(1, -1), 1);
    EXPECT_DOUBLE_EQ(media::steppedPdfZoom(3, 1), 3);
    qreal zoom = 1;
    QList<qreal> taps;
    for (int i = 0; i < 5; ++i)
        taps << (zoom = media::doubleTapPdfZoom(zoom));
    EXPECT_EQ(taps, (QList<qreal>{1.5, 2, 2.5, 3, 1}));
}

TEST(PdfViewerRulesTest, ADocumentGivesItsPagesAndBytesThatAreNoPdfGiveNone) {
    const std::unique_ptr<platform::PdfDocument> two =
        platform::readPdfDocument(testbackend::MediaRoutes::makePdf({{595, 842}, {842, 595}}));
    ASSERT_EQ(two->pageCount(), 2);
    EXPECT_NEAR(two->pagePointSize(1).width(), 842, 1);
    EXPECT_EQ(two->render(0, {60, 85}).size(), QSize(60, 85));
    EXPECT_TRUE(two->pagePointSize(2).isEmpty());
    EXPECT_TRUE(two->render(2, {60, 85}).isNull());

    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("<html>login</html>"), QByteArray("%PDF-1.4 cut")}) {
        const std::unique_ptr<platform::PdfDocument> none = platform::readPdfDocument(bytes);
        EXPECT_EQ(none->pageCount(), 0) << bytes.constData();
        EXPECT_TRUE(none->render(0, {60, 85}).isNull());
        QTemporaryDir folder;
        EXPECT_FALSE(none->print({.intoPdfFile = folder.filePath("none.pdf")}));
        EXPECT_FALSE(QFile::exists(folder.filePath("none.pdf")));
    }
}

TEST(PdfViewerRulesTest, FileNamesAreTheLinksLastSegmentAndTheTemporaryNameIsCleaned) {
    EXPECT_EQ(media::linkFileName("https://h/files/waybill-57.pdf?sig=a/b"), "waybill-57.pdf");
    EXPECT_EQ(media::linkFileName("https://h"), "");
    EXPECT_EQ(media::linkFileName("https://h/a/..%2F..%2Fetc%2Fpasswd"), "passwd");
    EXPECT_EQ(media::linkFileName("https://h/a/x%5C..%5Cy.pdf"), "y.pdf");
    EXPECT_EQ(media::pdfTempBaseName("waybill-57.PDF"), "waybill-57.pdf");
    EXPECT_EQ(media::pdfTempBaseName("..evil name;rm.sh"), "evil_name_rm.sh.pdf");
    EXPECT_EQ(media::pdfTempBaseName(""), "document.pdf");
    EXPECT_EQ(media::pdfTempBaseName(QString(300, u'a')).size(), 84);
}

class PdfViewerTest : public MediaTest {
protected:
    PDFViewer* openViewer(const QString& link) {
        auto* viewer = new PDFViewer(link, host.get());
        viewer->setGeometry(host->rect());
        viewer->show();
        return viewer;
    }
    static bool waitLoaded(PDFViewer* viewer) {
        return QTest::qWaitFor([viewer] { return viewer->isReady(); }, test::kWaitBoundMs);
    }
    const QByteArray onePage = testbackend::MediaRoutes::makePdf({{595, 842}});
};

TEST_F(PdfViewerTest, LoadsTheDocumentOncePlainlyAndDrawsItsPageInTheWindowLayout) {
    const QUrl link = media.store("invoice.pdf", onePage, "application/pdf");
    PDFViewer* viewer = openViewer(link.toString() + "?a=1");
    ASSERT_TRUE(waitLoaded(viewer));

    const auto requests = backend.requestsTo("/files/invoice.pdf");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].query.startsWith("a=1&t="));
    EXPECT_FALSE(requests[0].hasHeader("Authorization")); // stored files never get the login token
    EXPECT_FALSE(viewer->progressBar()->isVisible());

    const QList<QRectF> pages = viewer->pagesView()->drawnPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width(), 410, 1);
    EXPECT_NEAR(pages[0].bottom(), 606, 0.5);

    // Zoomed and moved, then resized: the same document at the same zoom and position, not fetched again.
    viewer->zoomIn();
    viewer->zoomIn();
    viewer->scrollArea()->verticalScrollBar()->setValue(30);
    platform::PdfDocument* document = viewer->document();
    const QString address = viewer->documentAddress();
    host->resize(1200, 720);
    viewer->setGeometry(host->rect());
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer->document(), document);
    EXPECT_EQ(viewer->documentAddress(), address);
    EXPECT_DOUBLE_EQ(viewer->pagesView()->zoom(), 2);
    EXPECT_EQ(viewer->scrollArea()->verticalScrollBar()->value(), 30);
    EXPECT_EQ(backend.requestsTo("/files/invoice.pdf").size(), 1);

    viewer->zoomIn();
    viewer->zoomIn();
    EXPECT_DOUBLE_EQ(viewer->pagesView()->zoom(), 3);
    QTest::mouseDClick(viewer->pagesView(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(viewer->pagesView()->zoom(), 1);
}

TEST_F(PdfViewerTest, OpenHandsOnlyAPdfToTheSystemUnderAGeneratedTemporaryName) {
    const QUrl link = media.store("waybill-57.pdf", onePage, "application/pdf");
    PDFViewer* viewer = openViewer(link.toString());
    QCoro::waitFor(viewer->open());
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    ASSERT_EQ(opener.opened.size(), 1);
    const QFileInfo written(opener.opened[0]);
    EXPECT_EQ(written.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(written.fileName().startsWith("waybill-57-"));
    EXPECT_TRUE(written.fileName().endsWith(".pdf"));
    QFile file(written.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), onePage);
    file.close();
    QFile::remove(written.absoluteFilePath());
    const auto fetch = backend.lastRequestTo("/files/waybill-57.pdf");
    ASSERT_TRUE(fetch);
    EXPECT_TRUE(fetch->query.isEmpty()); // the link itself, without the time
    EXPECT_FALSE(fetch->hasHeader("Authorization"));

    // A page that is no PDF, and a missing file: nothing is opened, the overlay is gone.
    const QUrl page = media.store("fake.pdf", "<html>login</html>", "text/html");
    PDFViewer* second = openViewer(page.toString());
    QCoro::waitFor(second->open());
    PDFViewer* third = openViewer(media.fileUrl("gone.pdf").toString());
    QCoro::waitFor(third->open());
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

TEST_F(PdfViewerTest, DownloadSavesWhereThePersonChooses) {
    const QUrl link = media.store("invoice-9.pdf", onePage, "application/pdf");
    QTemporaryDir target;
    PDFViewer* viewer = openViewer(link.toString());
    dialogs.saveAs = target.filePath("mine.pdf");
    QCoro::waitFor(viewer->download());
    EXPECT_EQ(dialogs.suggestedNames, QStringList{"invoice-9.pdf"});
    QFile saved(target.filePath("mine.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), onePage);

    EXPECT_EQ(toastText(), "mine.pdf was saved");

    dialogs.saveAs.reset(); // cancelled
    const qsizetype toasts = ScopedToastLog::messages().size();
    QCoro::waitFor(viewer->download());
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    EXPECT_EQ(ScopedToastLog::messages().size(), toasts); // nothing saved, nothing said
}

// Stands in for the platform's print dialog: prints into a PDF file, or is cancelled.
class FilePrintDialogs : public media::PrintDialogs {
public:
    bool print(platform::PdfDocument& document, const QString& name, QWidget* parent) override {
        ++asked;
        if (!target) return false;
        return document.print({.name = name, .parent = parent, .intoPdfFile = *target});
    }
    int asked = 0;
    std::optional<QString> target;
};

TEST_F(PdfViewerTest, PrintAsksThePrintDialogAndPrintsEveryLoadedPage) {
    FilePrintDialogs printing;
    media::PrintDialogs::setCurrent(&printing);
    const QByteArray twoPages = testbackend::MediaRoutes::makePdf({{595, 842}, {842, 595}});
    PDFViewer* viewer = openViewer(media.store("invoice-3.pdf", twoPages, "application/pdf").toString());

    // Before its pages are shown there is nothing to print: no dialog, a word why.
    if (!viewer->isReady()) {
        EXPECT_FALSE(viewer->print());
        EXPECT_EQ(printing.asked, 0);
        EXPECT_EQ(toastText(), S::current().VIEWER_printNotReady());
    }
    ASSERT_TRUE(waitLoaded(viewer));

    QTemporaryDir folder;
    printing.target = folder.filePath("printed.pdf");
    viewer->buttons()[4]->click();
    EXPECT_EQ(printing.asked, 1);
    QFile printed(*printing.target);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::readPdfDocument(printed.readAll())->pageCount(), 2);

    printing.target.reset(); // cancelled: nothing printed
    EXPECT_FALSE(viewer->print());
    EXPECT_EQ(printing.asked, 2);
    media::PrintDialogs::setCurrent(nullptr);
}

TEST_F(PdfViewerTest, TheBarOffersZoomDownloadOpenAndPrintAndTheBackButtonOrEscapeClosesTheViewer) {
    PDFViewer* viewer = openViewer(media.store("a.pdf", onePage, "application/pdf").toString());
    const auto tips = [viewer] {
        QStringList texts;
        for (const CircularButton* button : viewer->buttons())
            texts << button->toolTip();
        return texts;
    };
    EXPECT_EQ(tips(), (QStringList{"Zoom in", "Zoom out", "Download", "Open", "Print"}));
    S::load("ar");
    EXPECT_EQ(tips(), (QStringList{"تكبير", "تصغير", "تنزيل", "فتح", "طباعة"}));
    S::load("en");

    QSignalSpy back(viewer, &PDFViewer::backPressed);
    viewer->backTab()->button()->click();
    EXPECT_EQ(back.size(), 1);
    QTest::keyClick(viewer->scrollArea(), Qt::Key_Escape); // from inside, where the focus is
    EXPECT_EQ(back.size(), 2);

    // The back button stands wholly inside the viewer, in either direction.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        viewer->setLayoutDirection(direction);
        media::placeBackTab(viewer->backTab(), viewer->scrollArea()->geometry());
        EXPECT_TRUE(viewer->rect().contains(viewer->backTab()->geometry())) << int(direction);
        const QRect arrow(viewer->backTab()->button()->mapTo(viewer, QPoint(0, 0)),
                          viewer->backTab()->button()->size());
        EXPECT_GE(arrow.left(), look::mediaBackStartInset / 2) << int(direction);
        EXPECT_LE(arrow.right(), viewer->width() - look::mediaBackStartInset / 2) << int(direction);
    }
}

} // namespace
} // namespace velmora::test
