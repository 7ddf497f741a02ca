#pragma once

// A library of the program's own that it opens on first use (the web view, the media framework, the PDF
// engine), so that no start-up loads what only some screens need. It sits beside the program; else it is
// found by its name alone (on the library path, or already loaded by a program that links it, as the
// tests do).

#include <QString>
#include <QtGlobal>

namespace velmora::platform {

// The address of the library's entry; null, with the reason in `error`, when it cannot be opened or has
// no such entry. The library stays open for the life of the process: what it made lives until the end.
[[nodiscard]] QFunctionPointer ownLibraryEntry(const QString& name, const char* entry,
                                               QString* error = nullptr);

} // namespace velmora::platform
