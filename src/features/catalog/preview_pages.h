#pragma once

// The preview pages of a stored digital file (the pages visitors may see before buying): the page list
// as text ("1-3, 7") read and written, and the dialog that chooses them on page thumbnails or as typed
// text and saves the choice.

#include "models/commerce/product_records.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::catalog {

// The pages of a page list: single pages and ranges (either way round) between commas or blanks, with
// Arabic digits, commas and semicolons and the usual dashes read too. Nothing when a piece is no page from
// 1 to `pageCount`; an empty set for a blank or absent text.
[[nodiscard]] std::optional<QSet<qint64>> parsePreviewPages(const std::optional<QString>& text,
                                                            qint64 pageCount);
// The pages in ascending order, each run of consecutive pages as "first-last", joined by ", ".
[[nodiscard]] QString formatPreviewPages(const QSet<qint64>& pages);

// The file as the server returned it after a saved choice; nothing when the dialog was closed otherwise.
[[nodiscard]] QCoro::Task<std::optional<DigitalFileEntity>>
showDigitalPreviewPagePicker(QWidget* context, DigitalFileEntity file);

} // namespace velmora::catalog
