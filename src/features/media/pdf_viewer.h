#pragma once

// The full-window PDF viewer: one document given by its link, its pages side by side in one row, zoom
// buttons, a download button that saves the file where the person chooses, an open button that hands it
// to the system's PDF application and a print button that prints the loaded pages through the print
// dialog. Escape closes it like its back button. The document is fetched through the plain client, never
// with the authorization header.

#include <QCoroTask>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;

namespace velmora::platform {
class PdfDocument;
}

namespace velmora {
class CircularButton;
class ProgressLine;
} // namespace velmora

namespace velmora::media {

class BackButtonTab;

// The link with "t=<ms>" added after "&" when it already has a query, else after "?".
[[nodiscard]] QString pdfDocumentAddress(const QString& link, qint64 nowMs);

// Every page in one row, scaled by one factor that fits all of them across the window's width and the
// tallest into its height less 100 and the margins, bottom-aligned, 1.3 margins above the tallest page.
struct PdfPagesLayout {
    QList<QRectF> pages;
    QSizeF size;
};
[[nodiscard]] PdfPagesLayout layoutPdfPages(const QList<QSizeF>& pageSizes, QSizeF window);

// The zoom steps, within 1 and 3: one step in (+1) or out (-1), and the double tap that wraps back to 1.
[[nodiscard]] qreal steppedPdfZoom(qreal zoom, int direction);
[[nodiscard]] qreal doubleTapPdfZoom(qreal zoom);

// The link's last path segment as a plain file name; empty when the link has no path segment.
[[nodiscard]] QString linkFileName(const QString& link);

// The name the downloaded document is written under in the temporary folder: the file name cleaned to
// letters, digits, "-", "_" and ".", without its own ".pdf", at most 80 characters ("document" when
// nothing is left), then ".pdf".
[[nodiscard]] QString pdfTempBaseName(const QString& fileName);

// Writes the bytes to a new file in the temporary folder, named from `fileName` with a generated part
// and ".pdf", and hands it to the system's default application. Bytes that are no PDF (not starting with
// "%PDF-") are refused and nothing is written. Returns the path opened, empty on any failure.
QString saveAndOpenPdf(const QByteArray& bytes, const QString& fileName);

// The pages of a document drawn in the one-row layout at a zoom.
class PdfPagesView : public QWidget {
    Q_OBJECT
public:
    explicit PdfPagesView(QWidget* parent = nullptr);

    void setDocument(platform::PdfDocument* document);
    // The window the layout fits the pages to.
    void setWindowSize(QSizeF window);
    void setZoom(qreal zoom);
    [[nodiscard]] qreal zoom() const { return m_zoom; }
    [[nodiscard]] const PdfPagesLayout& layout() const { return m_layout; }
    // The pages' rectangles as drawn (the layout times the zoom).
    [[nodiscard]] QList<QRectF> drawnPages() const;

signals:
    void doubleTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void relayout();

    platform::PdfDocument* m_document = nullptr;
    QSizeF m_window;
    qreal m_zoom = 1;
    PdfPagesLayout m_layout;
    QList<QImage> m_rendered; // per page, at the drawn size
};

class PDFViewer : public QWidget {
    Q_OBJECT
public:
    explicit PDFViewer(QString link, QWidget* parent = nullptr);
    ~PDFViewer() override;

    [[nodiscard]] const QString& link() const { return m_link; }
    // The address the document is loaded from: made once, when the viewer opens.
    [[nodiscard]] const QString& documentAddress() const { return m_address; }
    // Null until the document has been fetched.
    [[nodiscard]] platform::PdfDocument* document() const { return m_document.get(); }
    [[nodiscard]] PdfPagesView* pagesView() const { return m_pages; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] ProgressLine* progressBar() const { return m_progress; }
    [[nodiscard]] BackButtonTab* backTab() const { return m_backTab; }
    [[nodiscard]] bool isReady() const { return m_ready; }
    // Zoom in, zoom out, download, open, print.
    [[nodiscard]] const QList<CircularButton*>& buttons() const { return m_buttons; }

    void zoomIn();
    void zoomOut();
    // The open and download buttons' operations; a download ends with a toast naming the saved file.
    QCoro::Task<> open();
    QCoro::Task<> download();
    // Asks the print dialog (PrintDialogs) and prints the loaded pages; true when they were printed.
    // Before the document is shown it says so and prints nothing.
    bool print();

signals:
    void backPressed();
    // The document was loaded and laid out (or could not be: false).
    void loaded(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<> load();
    void retranslate();
    void placeOverlays();
    void setZoom(qreal zoom);
    void buildButtons(bool landscape);

    QString m_link;
    QString m_address;
    std::unique_ptr<platform::PdfDocument> m_document;
    QScrollArea* m_scroll;
    PdfPagesView* m_pages;
    ProgressLine* m_progress;
    BackButtonTab* m_backTab;
    QWidget* m_bar;
    QList<CircularButton*> m_buttons;
    std::optional<bool> m_buttonsLandscape;
    bool m_ready = false;
};

// Pushes the viewer on the link as a full-window page; its back button closes it.
void openPdfViewer(const QString& link);

} // namespace velmora::media
