#pragma once

// A PDF document read from its bytes: its pages' sizes, each page drawn as a picture, and the pages
// printed. The PDF library (platform/pdf, opened on the first document read) does the reading, drawing
// and printing, so that no start-up loads the PDF engine and the printing support. Plain C++ with Qt's
// value types: no object of the library is a QObject of the program's.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

class QWidget;

namespace velmora::platform {

struct PdfPrintJob {
    // The document's name in the printer's queue.
    QString name;
    // The print dialog's window; the dialog takes its direction.
    QWidget* parent = nullptr;
    // Given, every page is printed into this PDF file without asking; else the platform's print dialog
    // asks for the printer and the pages.
    QString intoPdfFile;
};

class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    // 0 when the bytes are no PDF that can be read.
    [[nodiscard]] virtual int pageCount() const = 0;
    // In points (1/72 inch); empty for a page that is not there.
    [[nodiscard]] virtual QSizeF pagePointSize(int page) const = 0;
    // The page drawn at that size in pixels; null when it cannot be drawn.
    [[nodiscard]] virtual QImage render(int page, QSize pixels) = 0;
    // Prints the pages (all, or the range chosen in the dialog), one page of paper each, fitted to its
    // printable area and centred; false when the dialog was cancelled, the printer could not start or
    // the document has no pages.
    virtual bool print(const PdfPrintJob& job) = 0;
};

// The document in the bytes; one without pages where they are no PDF or the library cannot be opened
// (said once on the log).
[[nodiscard]] std::unique_ptr<PdfDocument> readPdfDocument(const QByteArray& bytes);

// The library's entry, looked up by this name: a new document read from the bytes; the caller owns it.
using ReadPdfDocument = PdfDocument* (*)(const QByteArray& bytes);
inline constexpr const char* kReadPdfDocumentEntry = "velmoraReadPdfDocument";

} // namespace velmora::platform
