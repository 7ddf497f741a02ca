#pragma once

// The formatting at the caret of a rich text editor, as its page reports it ("state" messages).

#include "core/json.h"

#include <QString>

#include <optional>

namespace velmora::richeditor {

struct RichEditorFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int heading = 0; // 1 to 3; 0: none (the page reports 4 to 6 as 0)
    bool bulletList = false;
    bool orderedList = false;
    std::optional<QString> align; // "left", "center", "right", "justify"
    std::optional<QString> dir;
    std::optional<QString> link; // "" for a link without an address
    bool table = false;
    std::optional<QString> color;
    std::optional<QString> backgroundColor;
    std::optional<QString> fontSize;
    std::optional<QString> lineHeight;
    bool canUndo = false;
    bool canRedo = false;

    // A flag is set only by the JSON value true; the heading is the number truncated (0 when missing);
    // a text missing or null is none. Anything but an object gives the defaults.
    [[nodiscard]] static RichEditorFormat fromJson(const Json& state);

    friend bool operator==(const RichEditorFormat&, const RichEditorFormat&) = default;
};

} // namespace velmora::richeditor
