#include "typed_texts.h"

namespace velmora::testbackend::typed {

Json both(const char* en, const char* ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

Json both(const QString& en, const QString& ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

Json kept(const Json& stored, const Json& posted, bool arabic) {
    const char* language = arabic ? "@ar" : "@en";
    if (stored.is_object() && stored.contains("@en") && stored.contains("@ar") && stored[language] == posted)
        return stored;
    return posted;
}

Json renamed(const Json& stored, const Json& posted, bool arabic) {
    const bool pair = stored.is_object() && stored.contains("@en") && stored.contains("@ar");
    if (!pair && (!stored.is_string() || stored == posted)) return posted;
    Json out = pair ? stored : Json{{"@en", stored}, {"@ar", stored}};
    out[arabic ? "@ar" : "@en"] = posted;
    return out;
}

} // namespace velmora::testbackend::typed
