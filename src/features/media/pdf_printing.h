#pragma once

// Printing a PDF document: the print dialog that asks where and how (the platform's, or a stand-in that
// tests put in its place), and the drawing of the document's pages on the chosen printer.

class QPdfDocument;
class QPrinter;
class QWidget;

namespace velmora::media {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Shows the print dialog for the printer; true when the person chose to print.
    virtual bool choose(QPrinter& printer, QWidget* parent);

    [[nodiscard]] static PrintDialogs& current();
    // nullptr puts the platform's dialog back.
    static void setCurrent(PrintDialogs* dialogs);
};

// Draws the document's pages (all, or the range chosen in the dialog) on the printer, one page of paper
// each, fitted to its printable area and centred; false when the printer could not start or the document
// is not loaded.
bool printPdfPages(QPdfDocument& document, QPrinter& printer);

} // namespace velmora::media
