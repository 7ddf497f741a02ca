#pragma once

namespace velmora {

// Sets how the heap treats freed memory; the program calls it first thing in main(). A response's parsed
// JSON and the records built from it are freed together, tens of megabytes for a long list, and the next
// response needs as much again: the heap keeps that memory for it instead of handing it back to the
// system, which would fault every page of it in (and clear it) once more.
void keepFreedMemoryForReuse();

} // namespace velmora
