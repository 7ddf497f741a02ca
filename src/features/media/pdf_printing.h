#pragma once

// Printing a PDF document: through the platform's print dialog, which asks where and how, or through a
// stand-in that tests put in its place.

class QString;
class QWidget;

namespace velmora::platform {
class PdfDocument;
}

namespace velmora::media {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Asks where and how, and prints the document's pages there; true when they were printed.
    virtual bool print(platform::PdfDocument& document, const QString& name, QWidget* parent);

    [[nodiscard]] static PrintDialogs& current();
    // nullptr puts the platform's dialog back.
    static void setCurrent(PrintDialogs* dialogs);
};

} // namespace velmora::media
