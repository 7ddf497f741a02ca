#include "typed_texts.h"

namespace velmora::testbackend::typed {

Json both(const char* en, const char* ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

Json both(const QString& en, const QString& ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

} // namespace velmora::testbackend::typed
