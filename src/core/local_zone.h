#pragma once

namespace velmora {

// Has the C library read the machine's time zone once for the whole run; the program calls it first
// thing in main(), before any thread starts. Without a TZ variable the C library of Linux reads the zone
// file's status again for every local date and time made (each a call into the system), which is most of
// what building a list's records costs beyond parsing it; TZ naming that same file keeps the zone it read.
// A zone changed while the program runs shows from its next start.
void readLocalZoneOnce();

} // namespace velmora
