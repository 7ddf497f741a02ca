#pragma once

// The search-engine texts of one product, category or site page: the title and description in each
// store language and, for products and categories, the link of the storefront address with its live
// preview. Shared by the product editor and the store's SEO lists.

#include "models/store/seo_records.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::seo {

// Opens the dialog over the context's window; the record the server saved, or nothing when the dialog
// closed without a save. Neither the item passed nor the caller's data is changed.
[[nodiscard]] QCoro::Task<std::optional<SeoItemEntity>> showSeoEditorDialog(QWidget* context,
                                                                            SeoItemEntity item);

// The link part of a storefront address: the text trimmed and lower-cased, letters and digits of any
// script kept, marks, format characters and the tatweel dropped, every other run of characters one "-",
// no "-" at either end.
[[nodiscard]] QString slugify(const QString& text);

// The signed-in store's address ("https://shop.example"): its own domain, else its sub-domain on the
// platform's store domain, else "".
[[nodiscard]] QString storeOrigin();

// The storefront address the link field of `language` ("en", "ar") previews for the item and the typed
// link (the automatic link of the item's name when the typed one is empty).
[[nodiscard]] QString slugPreview(const SeoItemEntity& item, const QString& language, const QString& typed);

} // namespace velmora::seo
