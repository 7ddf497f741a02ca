#pragma once

// The storefront's navigation menu as the merchant edits it before saving: a tree of at most three
// levels (roots are level 0) whose elements are added, duplicated, deleted and moved in memory. Elements
// made here carry temporary ids −1, −2, … in order of creation (the count never starts again), and
// their children name that id as their parent. Saving sends the whole tree in pre-order beside the ids
// of the stored elements deleted since the tree was loaded.

#include "models/store/homepage_records.h"

#include <QList>
#include <QSet>

#include <optional>

namespace velmora::storefront {

class NavbarTree {
public:
    static constexpr int kMaxLevel = 2;

    NavbarTree() = default;

    // A loaded tree: the open forms and the deleted ids start empty; temporary ids go on counting.
    void reload(QList<NavbarElementEntity> roots);
    [[nodiscard]] QList<NavbarElementEntity>& roots() { return m_roots; }
    [[nodiscard]] const QList<NavbarElementEntity>& roots() const { return m_roots; }

    [[nodiscard]] qint64 allocTempId() { return m_nextTempId--; }
    // A blank element (type 1) with the next temporary id.
    [[nodiscard]] NavbarElementEntity newElement(std::optional<qint64> parentID);

    [[nodiscard]] NavbarElementEntity* findByID(std::optional<qint64> id);
    [[nodiscard]] const NavbarElementEntity* findByID(std::optional<qint64> id) const;
    // The list that holds the element of this id, and its place there.
    struct Place {
        QList<NavbarElementEntity>* list = nullptr;
        qsizetype index = -1;
    };
    [[nodiscard]] std::optional<Place> locate(qint64 id);
    // Takes the element out of the tree.
    std::optional<NavbarElementEntity> detach(qint64 id);
    // The roots for no parent; the children of the parent (made empty when absent); none for an id the
    // tree does not have.
    [[nodiscard]] QList<NavbarElementEntity>* siblingsOf(std::optional<qint64> parentID);

    [[nodiscard]] static int subtreeDepth(const NavbarElementEntity& element);
    // The level an element gets under `parentID`: 0 for none or an unknown id, else one more than the
    // ancestors met going up (a walk bounded by the number of elements, so a stored cycle ends it).
    [[nodiscard]] int depthForParent(std::optional<qint64> parentID) const;
    [[nodiscard]] bool wouldCreateCycle(qint64 moved, std::optional<qint64> parentID) const;
    [[nodiscard]] int elementCount() const;

    // ---- what the merchant does ----
    // A new root, or a new last child; its form opens. Returns its id.
    qint64 addRoot();
    std::optional<qint64> addChild(qint64 parentID);
    // A copy of the element and its whole subtree straight after it, ids handed out in pre-order.
    std::optional<qint64> duplicate(qint64 id);
    // The element and its subtree leave; stored ids among them are noted as deleted.
    void remove(qint64 id);

    // The three drop targets: a row (the moved element becomes its last child), the gap before the
    // `index`th element of a parent's list (its length: after the last), and the zone under the tree.
    [[nodiscard]] bool acceptsOnRow(qint64 moved, qint64 row) const;
    bool dropOnRow(qint64 moved, qint64 row);
    [[nodiscard]] bool acceptsInGap(qint64 moved, std::optional<qint64> parentID) const;
    bool dropInGap(qint64 moved, std::optional<qint64> parentID, qsizetype index);
    bool dropAtRoot(qint64 moved);

    // Every element once, in display order (an element, its children, its next sibling).
    [[nodiscard]] QList<NavbarElementEntity> flattened() const;
    // The first element, in display order, whose name is missing in a language the store uses; the
    // English name counts first.
    struct MissingName {
        qint64 id = 0;
        bool english = true;
    };
    [[nodiscard]] std::optional<MissingName> firstMissingName(bool usesEnglish, bool usesArabic) const;

    // A new type clears what belongs to the others: products unless 2, the classification unless 3, the
    // link unless 4, the sort unless 5.
    void setType(qint64 id, qint64 typeID);
    // Several classifications picked for one element: it becomes a blank header with one classification
    // child per pick, in the picker's order, and its form closes.
    void convertToDropdown(qint64 id, const QList<ClassificationEntity>& classifications);

    // A link is published in the store's menu: a text that begins with a scheme other than http, https,
    // mailto or tel (javascript:, data:, …) is refused. Texts without a scheme are paths of the store.
    [[nodiscard]] static bool isSafeLink(const std::optional<QString>& link);
    // The first element, in display order, of type Link whose link is refused.
    [[nodiscard]] std::optional<qint64> firstUnsafeLink() const;

    QSet<qint64> expandedIDs;
    // Stored ids deleted since the load, in the order they went.
    QList<qint64> deletedIDs;

private:
    [[nodiscard]] NavbarElementEntity cloneWithNewIds(const NavbarElementEntity& source,
                                                      std::optional<qint64> parentID);

    QList<NavbarElementEntity> m_roots;
    qint64 m_nextTempId = -1;
};

} // namespace velmora::storefront
