#include "features/products/product_dimensions_rules.h"

#include "core/session_facts.h"

#include <QLocale>

#include <cmath>

namespace velmora::products {
namespace product_dimensions_rules {

constexpr int shownClears = 8;

// The cell's trimmed text as a number; nothing for an empty or unreadable text.
std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

Json numberOrNull(const QString& text) {
    const auto value = numberOf(text);
    return value ? Json(*value) : Json(nullptr);
}

Json storedOrNull(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

QString textOf(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return QString::fromStdString(value.dump());
}

} // namespace product_dimensions_rules

QString formatDimension(std::optional<double> value) {
    if (!value) return {};
    if (std::isfinite(*value) && *value == std::trunc(*value) && std::abs(*value) < 1e15)
        return QString::number(qint64(*value));
    return QString::number(*value, 'g', QLocale::FloatingPointShortest);
}

QString spreadsheetName(const QString& prefix, const QDateTime& at) {
    const QDate day = at.date();
    const QTime time = at.time();
    return QStringLiteral("%1%2_%3_%4_%5%6.xlsx")
        .arg(prefix)
        .arg(day.day())
        .arg(day.month())
        .arg(day.year())
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

const DimensionCells& DimensionEdits::cellsFor(const ProductEntity& product) {
    const qint64 id = product.id.value_or(0);
    m_records.insert(id, product);
    auto found = m_cells.find(id);
    if (found == m_cells.end())
        found = m_cells.insert(id, {formatDimension(product.weight), formatDimension(product.length),
                                    formatDimension(product.width), formatDimension(product.height),
                                    product.isDangerousGoods.value_or(false)});
    return *found;
}

const DimensionCells* DimensionEdits::find(qint64 id) const {
    const auto found = m_cells.constFind(id);
    return found == m_cells.constEnd() ? nullptr : &*found;
}

void DimensionEdits::setText(qint64 id, DimensionField field, const QString& text) {
    DimensionCells& cells = m_cells[id];
    switch (field) {
    case DimensionField::weight:
        cells.weight = text;
        break;
    case DimensionField::length:
        cells.length = text;
        break;
    case DimensionField::width:
        cells.width = text;
        break;
    case DimensionField::height:
        cells.height = text;
        break;
    }
    if (!m_changed.contains(id)) m_changed.append(id);
}

void DimensionEdits::setDangerousGoods(qint64 id, bool on) {
    m_cells[id].dangerousGoods = on;
    if (!m_changed.contains(id)) m_changed.append(id);
}

Json DimensionEdits::saveBody(const DimensionStore& store) const {
    using namespace product_dimensions_rules;
    Json body = Json::array();
    for (const qint64 id : m_changed) {
        const DimensionCells cells = m_cells.value(id);
        const ProductEntity record = m_records.value(id);
        Json row = Json::object();
        row["id"] = id;
        row["weight"] = numberOf(cells.weight).value_or(0);
        if (store.dimensionsEnabled) {
            row["length"] = numberOrNull(cells.length);
            row["width"] = numberOrNull(cells.width);
            row["height"] = numberOrNull(cells.height);
        } else {
            row["length"] = storedOrNull(record.length);
            row["width"] = storedOrNull(record.width);
            row["height"] = storedOrNull(record.height);
        }
        row["isDangerousGoods"] =
            store.dangerousGoodsEnabled ? cells.dangerousGoods : record.isDangerousGoods.value_or(false);
        body.push_back(std::move(row));
    }
    return body;
}

void DimensionEdits::saved(const QList<qint64>& sent, const QList<ProductEntity>& reloaded,
                           const DimensionStore& store) {
    m_changed.clear();
    for (const ProductEntity& product : reloaded) {
        if (!product.id || !sent.contains(*product.id)) continue;
        DimensionCells& cells = m_cells[*product.id];
        cells.weight = formatDimension(product.weight);
        if (store.dimensionsEnabled) {
            cells.length = formatDimension(product.length);
            cells.width = formatDimension(product.width);
            cells.height = formatDimension(product.height);
        }
        cells.dangerousGoods = product.isDangerousGoods.value_or(false);
    }
}

void DimensionEdits::forgetAll() {
    m_cells.clear();
    m_changed.clear();
}

QStringList clearConfirmationLines(const Json& clears) {
    using namespace product_dimensions_rules;
    QStringList lines;
    if (!clears.is_array()) return lines;
    const int count = int(clears.size());
    for (int i = 0; i < count && i < shownClears; ++i) {
        const Json& entry = clears[size_t(i)];
        QString name;
        if (entry.is_object() && entry.contains("productName") && entry["productName"].is_string())
            name = textOf(entry["productName"]);
        else
            name = u'#' + (entry.is_object() && entry.contains("productID") ? textOf(entry["productID"])
                                                                            : QString());
        QStringList fields;
        if (entry.is_object() && entry.contains("fields") && entry["fields"].is_array())
            for (const Json& field : entry["fields"])
                fields.append(textOf(field));
        lines.append(QStringLiteral("• ") + name + QStringLiteral(" — ") + fields.join(QStringLiteral(", ")));
    }
    if (count > shownClears) lines.append(QStringLiteral("• … +") + QString::number(count - shownClears));
    return lines;
}

} // namespace velmora::products
