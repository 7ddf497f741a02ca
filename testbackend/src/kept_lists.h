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
#include <initializer_list>
#include <map>
#include <string>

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

// The last id each kind of record took ("customer", "product", …), for the whole store: a new record's id
// is past its kind's last one and past every record of the kind, so that the id of a deleted record is
// never given again, also after a restart (the store file keeps the counters under "store.lastIds"). Routes
// that add records of one kind to the same list share its counter. A store file kept before the counters
// were kept starts each kind past its records, as before.
class LastIds {
public:
    // A new id of the kind: past `floor`, past the kind's last one and past the highest integer `key` of
    // the records reached through `path` (highestIdAt).
    qint64 next(const char* kind, const Json& records, qint64 floor = 0);
    qint64 next(const char* kind, const Json& records, std::initializer_list<const char*> path,
                const char* key = "id", qint64 floor = 0);
    // The kind's counter itself, for code that takes several ids at once (each one past it, then it).
    [[nodiscard]] qint64& last(const char* kind) { return m_last[kind]; }

    [[nodiscard]] KeptList keptList();

private:
    std::map<std::string, qint64> m_last;
};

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
