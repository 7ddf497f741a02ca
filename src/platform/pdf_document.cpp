#include "platform/pdf_document.h"

#include "platform/own_library.h"

namespace velmora::platform {
namespace pdf_document_parts {

// What is read where the library cannot be opened: nothing.
class NoPages : public PdfDocument {
public:
    [[nodiscard]] int pageCount() const override { return 0; }
    [[nodiscard]] QSizeF pagePointSize(int) const override { return {}; }
    [[nodiscard]] QImage render(int, QSize) override { return {}; }
    bool print(const PdfPrintJob&) override { return false; }
};

ReadPdfDocument reader() {
    static const ReadPdfDocument read = ownLibraryFunction<ReadPdfDocument>(
        QStringLiteral("velmora_pdf"), kReadPdfDocumentEntry, "PDF documents cannot be read");
    return read;
}

} // namespace pdf_document_parts

std::unique_ptr<PdfDocument> readPdfDocument(const QByteArray& bytes) {
    if (const ReadPdfDocument read = pdf_document_parts::reader())
        return std::unique_ptr<PdfDocument>(read(bytes));
    return std::make_unique<pdf_document_parts::NoPages>();
}

} // namespace velmora::platform
