#pragma once

// A library of the program's own that it opens on first use (the web view, the media framework, the PDF
// engine), so that no start-up loads what only some screens need. It sits beside the program; else it is
// found by its name alone (on the library path, or already loaded by a program that links it, as the
// tests do).

#include <QString>
#include <QtGlobal>

namespace velmora::platform {

// The address of the library's entry; null when the library cannot be opened or has no such entry, after
// one warning that begins with what cannot be done without it (`without`: "PDF documents cannot be read")
// and gives the reason. The library stays open for the life of the process: what it made lives until the
// end. A caller keeps the entry in a static, so the library is opened once.
[[nodiscard]] QFunctionPointer ownLibraryEntry(const QString& name, const char* entry, const char* without);

// The same entry as a function of type `Fn`.
template <typename Fn>
[[nodiscard]] Fn ownLibraryFunction(const QString& name, const char* entry, const char* without) {
    return reinterpret_cast<Fn>(ownLibraryEntry(name, entry, without));
}

} // namespace velmora::platform
