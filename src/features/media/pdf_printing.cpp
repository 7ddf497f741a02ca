#include "features/media/pdf_printing.h"

#include "platform/pdf_document.h"

namespace velmora::media {
namespace pdf_printing_detail {

PrintDialogs g_platformDialogs;
PrintDialogs* g_dialogs = nullptr;

} // namespace pdf_printing_detail

bool PrintDialogs::print(platform::PdfDocument& document, const QString& name, QWidget* parent) {
    return document.print({.name = name, .parent = parent});
}

PrintDialogs& PrintDialogs::current() {
    using namespace pdf_printing_detail;
    return g_dialogs ? *g_dialogs : g_platformDialogs;
}

void PrintDialogs::setCurrent(PrintDialogs* dialogs) {
    pdf_printing_detail::g_dialogs = dialogs;
}

} // namespace velmora::media
