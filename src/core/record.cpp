#include "core/record_table.h"

namespace velmora::record {

const Json& ObjectReader::get(std::string_view key) {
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

QString maskedSecret() {
    return QStringLiteral("***");
}

int& MaskSecrets::depth() {
    thread_local int value = 0;
    return value;
}

#define VELMORA_RECORD_KIND(V)                                                                               \
    template void DefaultCodec::read<V>(const Json&, V&);                                                    \
    template Json DefaultCodec::write<V>(const V&);
VELMORA_RECORD_COMMON_KINDS(VELMORA_RECORD_KIND)
#undef VELMORA_RECORD_KIND

} // namespace velmora::record
