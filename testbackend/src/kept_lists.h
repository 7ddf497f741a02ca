#pragma once

// What the store file keeps of a route group: its record lists, each under a name of its own, with how to
// read the list and how to put a kept value back over the seed. Each group lists its own at the head of
// its class (keptLists()); DemoStore writes them after every request that may change them and restores
// them at start.

#include "core/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace velmora::testbackend {

// `same` (when set) tells whether the list still equals what was written without reading it out: a save
// after each change looks at every list, and a copy of each cost more than the rest of a journey's
// requests together.
struct KeptList {
    QString name; // "<group>.<list>", the key in the store file
    std::function<Json()> read;
    std::function<void(const Json&)> restore;
    std::function<bool(const Json&)> same = {};
};
using KeptLists = QList<KeptList>;

// A record list held in a member: read and restored as it is (a kept value of another kind is ignored).
[[nodiscard]] KeptList heldList(const char* name, Json& held);
// Records held by id, kept as one object of id text: record.
[[nodiscard]] KeptList heldById(const char* name, QHash<qint64, Json>& held);

namespace kept_lists {
inline qint64 heldKey(const std::string& id, qint64) {
    return QString::fromStdString(id).toLongLong();
}
inline QString heldKey(const std::string& id, const QString&) {
    return QString::fromStdString(id);
}
inline std::string idText(qint64 id) {
    return std::to_string(id);
}
inline std::string idText(const QString& id) {
    return id.toStdString();
}
} // namespace kept_lists

// Whether records held by id (or by name) are those of the object of id text: record that was written,
// each looked up by its id (a kept object finds its keys one by one).
template <class Held> [[nodiscard]] bool sameById(const Held& held, const Json& written) {
    using kept_lists::heldKey;
    using kept_lists::idText;
    if (!written.is_object() || written.size() != size_t(held.size())) return false;
    for (const auto& [id, record] : written.items()) {
        const auto found = held.constFind(heldKey(id, typename Held::key_type()));
        if (found == held.cend() || idText(found.key()) != id || *found != record) return false;
    }
    return true;
}

} // namespace velmora::testbackend
