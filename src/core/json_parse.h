#pragma once

// The JSON reader behind parseJson (core/json.h), for a library that compiles its own copy of it: the
// demo store, optimised and uninstrumented in the sanitizer build, reads its database and the requests
// with it rather than with the dashboard's instrumented one. Everyone else calls parseJson.

#include "core/json.h"

#include <iterator>

namespace velmora {

namespace json_parse_detail {

// Arrays and objects nested deeper than this are refused: far beyond any real payload, and low enough
// that everything walking a parsed value may recurse. A text nested deeper parses to a discarded value,
// as a text that is no JSON does.
constexpr int kMaxJsonDepth = 128;

// The library's own tree builder with a bound on nesting, so that no later walk over the tree (copies,
// dumps, conversions) can run out of stack on data from outside.
class BoundedTreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit BoundedTreeBuilder(Json& root)
        : Base(root, false) {}
    bool start_object(std::size_t length) { return ++m_depth <= kMaxJsonDepth && Base::start_object(length); }
    bool end_object() {
        --m_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t length) { return ++m_depth <= kMaxJsonDepth && Base::start_array(length); }
    bool end_array() {
        --m_depth;
        return Base::end_array();
    }

private:
    int m_depth = 0;
};

} // namespace json_parse_detail

// The text between the two iterators parsed, as parseJson parses it.
template <class Iterator> Json parseBoundedJson(Iterator first, Iterator last) {
    Json result;
    json_parse_detail::BoundedTreeBuilder builder(result);
    if (!Json::sax_parse(first, last, &builder) || builder.is_errored())
        return Json(Json::value_t::discarded);
    return result;
}
template <class Text> Json parseBoundedJson(const Text& text) {
    return parseBoundedJson(std::cbegin(text), std::cend(text));
}

} // namespace velmora
