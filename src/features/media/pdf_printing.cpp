#include "features/media/pdf_printing.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace velmora::media {
namespace pdf_printing_detail {

PrintDialogs g_platformDialogs;
PrintDialogs* g_dialogs = nullptr;

// Pages are rendered at no more than this many dots per inch: enough for print, and a high-resolution
// printer does not ask for an image of hundreds of megabytes per page.
constexpr int kRenderDpi = 300;

} // namespace pdf_printing_detail

bool PrintDialogs::choose(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (parent) dialog.setLayoutDirection(parent->layoutDirection());
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogs& PrintDialogs::current() {
    using namespace pdf_printing_detail;
    return g_dialogs ? *g_dialogs : g_platformDialogs;
}

void PrintDialogs::setCurrent(PrintDialogs* dialogs) {
    pdf_printing_detail::g_dialogs = dialogs;
}

bool printPdfPages(QPdfDocument& document, QPrinter& printer) {
    using namespace pdf_printing_detail;
    const int count = document.pageCount();
    if (document.status() != QPdfDocument::Status::Ready || count <= 0) return false;
    int first = 0;
    int last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, count - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, count - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) break;
        const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
        const QSizeF points = document.pagePointSize(page);
        if (points.isEmpty() || area.isEmpty()) continue;
        const QSizeF fitted = points.scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.left() + (area.width() - fitted.width()) / 2,
                            area.top() + (area.height() - fitted.height()) / 2, fitted.width(),
                            fitted.height());
        // The paint rectangle is measured from the printable area's corner, where the painter starts.
        const QRectF onPaper = target.translated(-area.topLeft());
        const qreal dpi = std::min<qreal>(printer.resolution(), kRenderDpi);
        const QSize pixels = (points / 72.0 * dpi).toSize();
        const QImage image = document.render(page, pixels);
        painter.fillRect(onPaper, Qt::white);
        if (!image.isNull()) painter.drawImage(onPaper, image);
    }
    painter.end();
    return true;
}

} // namespace velmora::media
