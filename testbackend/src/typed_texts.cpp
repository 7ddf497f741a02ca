#include "typed_texts.h"

namespace velmora::testbackend::typed {

Json both(const char* en, const char* ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

Json both(const QString& en, const QString& ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

Json localize(const Json& value, bool arabic) {
    if (value.is_object()) {
        if (value.contains("@en")) return value[arabic ? "@ar" : "@en"];
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = localize(it.value(), arabic);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value)
            out.push_back(localize(item, arabic));
        return out;
    }
    return value;
}

} // namespace velmora::testbackend::typed
