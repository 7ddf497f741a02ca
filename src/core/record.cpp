#include "core/record.h"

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

QString maskedSecret() { return QStringLiteral("***"); }

} // namespace velmora::record
