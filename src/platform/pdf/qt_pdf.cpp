#include "platform/pdf/qt_pdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace velmora::platform::pdf {

// Pages are rendered at no more than this many dots per inch: enough for print, and a high-resolution
// printer does not ask for an image of hundreds of megabytes per page.
constexpr int kRenderDpi = 300;

class QtPdfDocument : public PdfDocument {
public:
    explicit QtPdfDocument(const QByteArray& bytes)
        : m_bytes(bytes) {
        // A buffer that holds the whole document is read at once: the status is final on return.
        m_buffer.setData(m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }
    ~QtPdfDocument() override {
        // The document reads from the buffer until it is closed.
        m_document.close();
    }

    [[nodiscard]] int pageCount() const override {
        return m_document.status() == QPdfDocument::Status::Ready ? m_document.pageCount() : 0;
    }
    [[nodiscard]] QSizeF pagePointSize(int page) const override {
        return page >= 0 && page < pageCount() ? m_document.pagePointSize(page) : QSizeF();
    }
    [[nodiscard]] QImage render(int page, QSize pixels) override {
        return page >= 0 && page < pageCount() ? m_document.render(page, pixels) : QImage();
    }

    bool print(const PdfPrintJob& job) override {
        const int count = pageCount();
        if (count <= 0) return false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(job.name);
        printer.setFromTo(1, count);
        if (!job.intoPdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(job.intoPdfFile);
        } else {
            QPrintDialog dialog(&printer, job.parent);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange);
            if (job.parent) dialog.setLayoutDirection(job.parent->layoutDirection());
            if (dialog.exec() != QDialog::Accepted) return false;
        }
        return printPages(printer);
    }

private:
    bool printPages(QPrinter& printer) {
        const int count = pageCount();
        int first = 0;
        int last = count - 1;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = std::clamp(printer.fromPage() - 1, 0, count - 1);
            last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, count - 1);
        }
        QPainter painter;
        if (!painter.begin(&printer)) {
            qWarning("the printer could not start");
            return false;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int page = first; page <= last; ++page) {
            if (page > first && !printer.newPage()) break;
            const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
            const QSizeF points = m_document.pagePointSize(page);
            if (points.isEmpty() || area.isEmpty()) continue;
            const QSizeF fitted = points.scaled(area.size(), Qt::KeepAspectRatio);
            const QRectF target(area.left() + (area.width() - fitted.width()) / 2,
                                area.top() + (area.height() - fitted.height()) / 2, fitted.width(),
                                fitted.height());
            // The paint rectangle is measured from the printable area's corner, where the painter starts.
            const QRectF onPaper = target.translated(-area.topLeft());
            const qreal dpi = std::min<qreal>(printer.resolution(), kRenderDpi);
            const QSize pixels = (points / 72.0 * dpi).toSize();
            const QImage image = m_document.render(page, pixels);
            painter.fillRect(onPaper, Qt::white);
            if (!image.isNull()) painter.drawImage(onPaper, image);
        }
        painter.end();
        return true;
    }

    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};

} // namespace velmora::platform::pdf

velmora::platform::PdfDocument* velmoraReadPdfDocument(const QByteArray& bytes) {
    return new velmora::platform::pdf::QtPdfDocument(bytes);
}
