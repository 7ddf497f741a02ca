#include "core/record_table.h"

namespace velmora::record {

namespace {

// Reads the keys of one object in table order, each look-up starting after the previous hit.
class ObjectReader {
public:
    explicit ObjectReader(const Json& object)
        : m_object(object.is_object() ? &object.get_ref<const Json::object_t&>() : nullptr) {}

    [[nodiscard]] const Json& get(std::string_view key) {
        static const Json null;
        if (!m_object) return null;
        // The ordered map is a vector of pairs underneath; index it as one.
        const auto& entries = static_cast<const std::vector<Json::object_t::value_type>&>(*m_object);
        const std::size_t n = entries.size();
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = (m_cursor + step) % n;
            if (entries[i].first == key) {
                m_cursor = i + 1;
                return entries[i].second;
            }
        }
        return null;
    }
    // The key, or the other spelling when the key is missing or null.
    [[nodiscard]] const Json& get(std::string_view key, std::string_view otherKey) {
        const Json& value = get(key);
        return value.is_null() && !otherKey.empty() ? get(otherKey) : value;
    }

private:
    const Json::object_t* m_object;
    std::size_t m_cursor = 0;
};

} // namespace

void readFields(void* record, const Json& object, FieldEntries table) {
    ObjectReader reader(object);
    auto* base = static_cast<char*>(record);
    for (const FieldEntry& f : table)
        f.ops->read(reader.get(f.key, f.otherKey), base + f.offset);
}

void writeFields(const void* record, Json& object, FieldEntries table) {
    const bool maskSecrets = MaskSecrets::active();
    if (!object.is_object()) object = Json::object();
    object.get_ref<Json::object_t&>().reserve(object.size() + table.size());
    const auto* base = static_cast<const char*>(record);
    for (const FieldEntry& f : table) {
        Json value = f.ops->write(base + f.offset);
        if (maskSecrets && f.masked && !value.is_null()) value = maskedSecret().toStdString();
        appendKey(object, f.key, std::move(value));
    }
}

QString maskedSecret() {
    return QStringLiteral("***");
}

int& MaskSecrets::depth() {
    thread_local int value = 0;
    return value;
}

#define VELMORA_RECORD_KIND(V)                                                                               \
    template void DefaultCodec::read<V>(const Json&, V&);                                                    \
    template Json DefaultCodec::write<V>(const V&);                                                          \
    template void readMember<DefaultCodec, V>(const Json&, void*);                                           \
    template Json writeMember<DefaultCodec, V>(const void*);                                                 \
    template struct CodecOps<DefaultCodec, V>;
VELMORA_RECORD_COMMON_KINDS(VELMORA_RECORD_KIND)
#undef VELMORA_RECORD_KIND

} // namespace velmora::record
