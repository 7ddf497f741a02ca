#include "core/local_zone.h"

#include <QtGlobal>

#include <cstdlib> // the C library's own headers say which library it is

namespace velmora {

void readLocalZoneOnce() {
#if defined(__GLIBC__)
    // The zone the C library reads when TZ is unset; a TZ already set is the person's choice.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
#endif
}

} // namespace velmora
