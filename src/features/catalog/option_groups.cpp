#include "features/catalog/option_groups.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "l10n/s.h"

namespace velmora::catalog {

bool isCheckboxGroup(const ProductOptionEntity& group) {
    return group.selectionType == 1;
}

QString optionGroupUsage(const ProductOptionEntity& group, const S& s) {
    return s.PRODUCTOPTIONS_usedByProducts({.count = group.productsCount.value_or(0)});
}

qint64 displaySlotOf(const ProductOptionEntity& group) {
    return group.displaySlot.value_or(1);
}

bool lookRendersColour(const ProductOptionEntity& group) {
    return !isCheckboxGroup(group) && displaySlotOf(group) == 3;
}

qint64 ProductOptionsManagerController::nextTemporaryID() {
    return --m_counter;
}

ProductOptionEntity* ProductOptionsManagerController::group(qint64 id) {
    for (ProductOptionEntity& g : groups)
        if (g.id.value_or(0) == id) return &g;
    return nullptr;
}

void ProductOptionsManagerController::stripWhatTheLookCannotRender(ProductOptionEntity& group) {
    if (!group.values) return;
    const bool colours = lookRendersColour(group);
    const bool photos = displaySlotOf(group) == 4;
    for (ProductOptionValueEntity& value : *group.values) {
        if (!colours) value.colorHex.reset();
        if (!photos) {
            value.photoUrl.reset();
            value.photoFullUrl.reset();
            clearPendingPhoto(value);
        }
    }
}

namespace option_groups {
Json written(const QList<ProductOptionEntity>& groups) {
    Json list = Json::array();
    for (const ProductOptionEntity& g : groups)
        list.push_back(g.toJson());
    return list;
}
} // namespace option_groups

void ProductOptionsManagerController::markUnchanged() {
    m_unchanged = option_groups::written(groups);
}

bool ProductOptionsManagerController::changed() const {
    if (!loaded) return false;
    return !m_pendingPhotos.isEmpty() || !m_unreadablePrices.isEmpty() || !m_unreadableDiscounts.isEmpty() ||
           option_groups::written(groups) != m_unchanged;
}

std::optional<QList<ProductOptionEntity>> ProductOptionsManagerController::payload() {
    if (!loaded) return std::nullopt;
    for (ProductOptionEntity& g : groups)
        stripWhatTheLookCannotRender(g);
    return groups;
}

namespace option_groups {
bool blank(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed().isEmpty();
}
} // namespace option_groups

Checked<QList<ProductOptionEntity>> ProductOptionsManagerController::check(const S& s) const {
    using option_groups::blank;
    for (const ProductOptionEntity& g : groups) {
        if (blank(g.nameEn) && blank(g.nameAr)) return FieldProblem{{}, s.PRODUCTOPTIONS_fillGroupName()};
        if (isCheckboxGroup(g) && g.maxSelections && *g.maxSelections < g.minSelections.value_or(0))
            return FieldProblem{{}, s.PRODUCTOPTIONS_maxBelowMin()};
        for (const ProductOptionValueEntity& v : g.values.value_or(QList<ProductOptionValueEntity>{})) {
            if (blank(v.nameEn) && blank(v.nameAr)) return FieldProblem{{}, s.PRODUCTOPTIONS_fillValueName()};
            const qint64 id = v.id.value_or(0);
            if (m_unreadablePrices.contains(id)) return FieldProblem{{}, s.PRODUCTOPTIONS_priceNotNumber()};
            if (m_unreadableDiscounts.contains(id))
                return FieldProblem{{}, s.PRODUCTOPTIONS_discountNotNumber()};
            const double discount = v.discountDelta.value_or(0);
            const double ceiling = std::max(0.0, v.priceDelta.value_or(0));
            if (discount < 0 || discount > ceiling)
                return FieldProblem{{}, s.PRODUCTOPTIONS_discountExceeds()};
        }
    }
    return groups;
}

QCoro::Task<std::optional<QString>> ProductOptionsManagerController::uploadPendingPhotos(S s) {
    // By index: the list may not change while this runs (the host holds its overlay), but an index
    // survives a copy of the list where a pointer would not.
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (!groups[g].values) continue;
        for (qsizetype v = 0; v < groups[g].values->size(); ++v) {
            const ProductOptionValueEntity& value = (*groups[g].values)[v];
            const PendingOptionPhoto* pending = pendingPhoto(value);
            if (!pending) continue;
            if (displaySlotOf(groups[g]) == 4) {
                const QString extension = pending->extension;
                const QByteArray bytes = pending->bytes;
                const auto answer =
                    co_await api::APICaller::instance().products().uploadProductOptionPhoto(extension, bytes);
                if (answer.unanswered()) co_return QString();
                const ProductOptionPhotoEntity* photo = answer.entity();
                if (answer.failed() || answer.success() != true || !photo || !photo->photoUrl)
                    co_return s.PRODUCTOPTIONS_photoUploadFailed();
                if (g >= groups.size() || !groups[g].values || v >= groups[g].values->size())
                    co_return QString();
                ProductOptionValueEntity& stored = (*groups[g].values)[v];
                stored.photoUrl = photo->photoUrl;
                stored.photoFullUrl = photo->photoFullUrl;
                clearPendingPhoto(stored);
            } else {
                clearPendingPhoto(value);
            }
        }
    }
    co_return std::nullopt;
}

const PendingOptionPhoto*
ProductOptionsManagerController::pendingPhoto(const ProductOptionValueEntity& value) const {
    const auto found = m_pendingPhotos.constFind(value.id.value_or(0));
    return found == m_pendingPhotos.cend() ? nullptr : &*found;
}

void ProductOptionsManagerController::setPendingPhoto(const ProductOptionValueEntity& value,
                                                      PendingOptionPhoto photo) {
    m_pendingPhotos.insert(value.id.value_or(0), std::move(photo));
}

void ProductOptionsManagerController::setNumberUnreadable(const ProductOptionValueEntity& value,
                                                          ValueNumber number, bool unreadable) {
    QSet<qint64>& unreadableOnes = number == ValueNumber::price ? m_unreadablePrices : m_unreadableDiscounts;
    if (unreadable)
        unreadableOnes.insert(value.id.value_or(0));
    else
        unreadableOnes.remove(value.id.value_or(0));
}

void ProductOptionsManagerController::clearPendingPhoto(const ProductOptionValueEntity& value) {
    m_pendingPhotos.remove(value.id.value_or(0));
}

} // namespace velmora::catalog
