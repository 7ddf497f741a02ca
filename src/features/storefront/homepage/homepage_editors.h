#pragma once

// The pages a homepage block opens for its content, each pushed over the builder and awaited: the FAQ
// editor answers the new questions text, the menu list and advertisement editors the record they saved.
// Nothing comes back when the merchant leaves with the back arrow.

#include "models/store/homepage_records.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace velmora::storefront::homepage {

[[nodiscard]] QCoro::Task<std::optional<QString>> openFaqEditor(QWidget* context, QString value);
[[nodiscard]] QCoro::Task<std::optional<MenuListEntity>>
openMenuListEditor(QWidget* context, std::optional<MenuListEntity> list);
[[nodiscard]] QCoro::Task<std::optional<AdvertiseEntity>>
openAdvertiseEditor(QWidget* context, qint64 typeID, std::optional<AdvertiseEntity> advertise);

} // namespace velmora::storefront::homepage
