#pragma once

// The page of products that both the product list and the inventory quantities ask for (the same keys
// on the wire). Definitions in product_endpoints.cpp.

#include "api/endpoints.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::api {

// Pages count from 0. A classification, a stock or activity filter, a search or a list of inventories
// left out is sent as null; the product list sends an empty search instead.
struct ProductPageRequest {
    qint64 pageIndex = 0;
    qint64 pageSize = 20;
    std::optional<qint64> classificationID;
    std::optional<bool> showZeros;
    std::optional<bool> showInactive;
    std::optional<QString> search;
    std::optional<QList<qint64>> inventoryIDs;
    VELMORA_REQUEST(ProductPageRequest)
};

} // namespace velmora::api
