#include "features/richeditor/rich_editor_format.h"

namespace velmora::richeditor {

namespace rich_editor_format {

bool flag(const Json& state, const char* key) {
    const auto it = state.find(key);
    return it != state.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QString> text(const Json& state, const char* key) {
    const auto it = state.find(key);
    if (it == state.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<QString>();
    return jsonText(*it); // a number or another value, as the page wrote it
}

int whole(const Json& state, const char* key) {
    const auto it = state.find(key);
    if (it == state.end() || !it->is_number()) return 0;
    const double value = it->get<double>();
    if (!(value > -1000 && value < 1000)) return 0;
    return int(value); // truncated toward zero
}

} // namespace rich_editor_format

using namespace rich_editor_format;

RichEditorFormat RichEditorFormat::fromJson(const Json& state) {
    RichEditorFormat format;
    if (!state.is_object()) return format;
    format.bold = flag(state, "bold");
    format.italic = flag(state, "italic");
    format.underline = flag(state, "underline");
    format.strike = flag(state, "strike");
    format.heading = whole(state, "heading");
    format.bulletList = flag(state, "bulletList");
    format.orderedList = flag(state, "orderedList");
    format.align = text(state, "align");
    format.dir = text(state, "dir");
    format.link = text(state, "link");
    format.table = flag(state, "table");
    format.color = text(state, "color");
    format.backgroundColor = text(state, "backgroundColor");
    format.fontSize = text(state, "fontSize");
    format.lineHeight = text(state, "lineHeight");
    format.canUndo = flag(state, "canUndo");
    format.canRedo = flag(state, "canRedo");
    return format;
}

} // namespace velmora::richeditor
