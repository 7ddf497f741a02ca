#pragma once

// The picture sizes that a homepage picture block recommends: from the block's section tools
// "maxWidth", "maxHeight" and "gappingAmount" and its layout (the block's type id), one line per run of
// neighbouring pictures of the same size, with the export size at twice the pixels.

#include "models/store/theming_tool_model.h"

namespace velmora {

// The lines in English, or in Arabic for the language "ar"; none when the layout holds no pictures, or
// the width or height is missing or not above 0.
[[nodiscard]] QStringList recommendedImageLines(const QList<ThemingToolModel>& tools,
                                                std::optional<qint64> typeId, const QString& language);

} // namespace velmora
