#include "kept_lists.h"

#include "test_backend.h"

#include <algorithm>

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

qint64 LastIds::next(const char* kind, const Json& records, qint64 floor) {
    return next(kind, records, {}, "id", floor);
}

qint64 LastIds::next(const char* kind, const Json& records, std::initializer_list<const char*> path,
                     const char* key, qint64 floor) {
    qint64& last = m_last[kind];
    last = std::max({last, floor, highestIdAt(records, path, key)}) + 1;
    return last;
}

KeptList LastIds::keptList() {
    const auto read = [this] {
        Json all = Json::object();
        for (const auto& [kind, last] : m_last)
            all[kind] = last;
        return all;
    };
    // A kept counter never moves one back that the seeds already moved on.
    const auto restore = [this](const Json& kept) {
        if (!kept.is_object()) return;
        for (const auto& [kind, last] : kept.items())
            if (last.is_number_integer()) m_last[kind] = std::max(m_last[kind], last.get<qint64>());
    };
    return {QStringLiteral("store.lastIds"), read, restore};
}

} // namespace velmora::testbackend
