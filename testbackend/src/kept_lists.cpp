#include "kept_lists.h"

namespace velmora::testbackend {

KeptList heldList(const char* name, Json& held) {
    return {QLatin1String(name), [&held] { return held; },
            [&held](const Json& kept) {
                if (kept.type() == held.type() || held.is_null()) held = kept;
            },
            [&held](const Json& written) { return held == written; }};
}

KeptList heldById(const char* name, QHash<qint64, Json>& held) {
    return {QLatin1String(name),
            [&held] {
                Json all = Json::object();
                for (auto it = held.cbegin(); it != held.cend(); ++it)
                    all[std::to_string(it.key())] = *it;
                return all;
            },
            [&held](const Json& kept) {
                if (!kept.is_object()) return;
                held.clear();
                for (const auto& [id, record] : kept.items()) {
                    bool ok = false;
                    const qint64 key = QString::fromStdString(id).toLongLong(&ok);
                    if (ok) held.insert(key, record);
                }
            },
            [&held](const Json& written) { return sameById(held, written); }};
}

} // namespace velmora::testbackend
