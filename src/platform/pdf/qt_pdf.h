#pragma once

// The PDF engine's part of the program (platform/pdf_document.h): the one library that links Qt's PDF
// and printing modules, opened when the first document is read. It uses Qt alone.

#include "platform/pdf_document.h"

#include <QtGlobal>

extern "C" {
Q_DECL_EXPORT velmora::platform::PdfDocument* velmoraReadPdfDocument(const QByteArray& bytes);
}
