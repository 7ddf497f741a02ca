#pragma once

// The combinations of one variant collection, each to be given one product: the backend derives the
// groups, the merchant assigns, changes or clears each group's product (by search or in the products
// picker) and sends all groups back. Opened from the collections list without a route, so the page keeps
// the list's rights.

#include "models/commerce/variant_records.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>

#include <optional>

class QVBoxLayout;

namespace velmora {

class CustomSwitch;
class S;
class SubmitButton;
class TitleWidget;

namespace catalog {

class CustomProductSearch;

// The attributes that each group's ids name, gathered from all variants in order; nothing when an id
// names no attribute of the collection.
[[nodiscard]] std::optional<QList<QList<VariantAttributeEntity>>>
resolveGroupAttributes(const FullVariantEntity& full);
// The positions of the groups shown: all, or only the unassigned ones.
[[nodiscard]] QList<int> visibleGroupIndices(const QList<VariantGroupEntity>& groups, bool unassignedOnly);
// Green for a group with its product, orange for one without.
[[nodiscard]] QColor groupStripeColour(const VariantGroupEntity& group);
// The product's name in the other language, when the store uses both and it differs from the shown one.
[[nodiscard]] std::optional<QString> secondName(const std::optional<QString>& en,
                                                const std::optional<QString>& ar);

class EditVariantGroups : public QWidget {
    Q_OBJECT
public:
    // `title` is read again after a change of language.
    EditVariantGroups(std::function<QString()> title, VariantCollectionEntity collection,
                      QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] const QList<VariantGroupEntity>& groups() const { return m_groups; }
    [[nodiscard]] const QList<QList<VariantAttributeEntity>>& groupAttributes() const { return m_attributes; }
    [[nodiscard]] CustomSwitch* unassignedSwitch() const { return m_unassigned; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    // The cards shown, by group position.
    [[nodiscard]] QList<int> shownCards() const;
    [[nodiscard]] QWidget* card(int group) const { return m_cardOf.value(group); }
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }

    void setUnassignedOnly(bool on);
    void assign(int group, const ProductEntity& product);
    void clear(int group);
    QCoro::Task<> pickProduct(int group);
    QCoro::Task<> save();

private:
    QCoro::Task<> load();
    void redraw();
    void retranslate();
    QWidget* buildCard(int group, bool wide);
    QWidget* productSlot(int group, bool wide);

    std::function<QString()> m_title;
    VariantCollectionEntity m_collection;
    bool m_loaded = false;
    bool m_unassignedOnly = false;
    QList<VariantGroupEntity> m_groups;
    QList<QList<VariantAttributeEntity>> m_attributes;
    QHash<QString, QString> m_typed; // a search field's text by its key, across redraws
    QHash<int, QWidget*> m_cardOf;
    TitleWidget* m_frame = nullptr;
    CustomSwitch* m_unassigned = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QWidget* m_empty = nullptr;
    SubmitButton* m_submit = nullptr;
    bool m_wide = true;
};

} // namespace catalog
} // namespace velmora
