#include "features/storefront/navbar_tree.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace velmora::storefront {

namespace navbar_tree {

NavbarElementEntity* findIn(QList<NavbarElementEntity>& list, qint64 id) {
    for (auto& element : list) {
        if (element.id == id) return &element;
        if (element.subElements)
            if (NavbarElementEntity* found = findIn(*element.subElements, id)) return found;
    }
    return nullptr;
}

std::optional<NavbarTree::Place> locateIn(QList<NavbarElementEntity>& list, qint64 id) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return NavbarTree::Place{&list, i};
        if (list[i].subElements)
            if (auto found = locateIn(*list[i].subElements, id)) return found;
    }
    return std::nullopt;
}

// Visits in display order until `visit` says stop; false when it stopped.
bool walk(const QList<NavbarElementEntity>& list,
          const std::function<bool(const NavbarElementEntity&)>& visit) {
    for (const auto& element : list) {
        if (!visit(element)) return false;
        if (element.subElements && !walk(*element.subElements, visit)) return false;
    }
    return true;
}

bool blank(const std::optional<QString>& name) {
    return name.value_or(QString()).trimmed().isEmpty();
}

} // namespace navbar_tree

using namespace navbar_tree;

void NavbarTree::reload(QList<NavbarElementEntity> roots) {
    m_roots = std::move(roots);
    expandedIDs.clear();
    deletedIDs.clear();
}

NavbarElementEntity NavbarTree::newElement(std::optional<qint64> parentID) {
    NavbarElementEntity element;
    element.id = allocTempId();
    element.nameEn = QString();
    element.nameAr = QString();
    element.typeID = 1;
    element.parentNavbarID = parentID;
    element.displayOrder = 0;
    element.subElements = QList<NavbarElementEntity>{};
    element.productsIDs = QList<qint64>{};
    element.products = QList<ProductEntity>{};
    return element;
}

NavbarElementEntity* NavbarTree::findByID(std::optional<qint64> id) {
    return id ? findIn(m_roots, *id) : nullptr;
}

const NavbarElementEntity* NavbarTree::findByID(std::optional<qint64> id) const {
    return const_cast<NavbarTree*>(this)->findByID(id);
}

std::optional<NavbarTree::Place> NavbarTree::locate(qint64 id) {
    return locateIn(m_roots, id);
}

std::optional<NavbarElementEntity> NavbarTree::detach(qint64 id) {
    const auto place = locate(id);
    if (!place) return std::nullopt;
    return place->list->takeAt(place->index);
}

QList<NavbarElementEntity>* NavbarTree::siblingsOf(std::optional<qint64> parentID) {
    if (!parentID) return &m_roots;
    NavbarElementEntity* parent = findByID(parentID);
    if (!parent) return nullptr;
    if (!parent->subElements) parent->subElements = QList<NavbarElementEntity>{};
    return &*parent->subElements;
}

int NavbarTree::subtreeDepth(const NavbarElementEntity& element) {
    if (!element.subElements || element.subElements->isEmpty()) return 0;
    int deepest = 0;
    for (const auto& child : *element.subElements)
        deepest = std::max(deepest, subtreeDepth(child));
    return deepest + 1;
}

int NavbarTree::elementCount() const {
    int count = 0;
    (void)walk(m_roots, [&count](const NavbarElementEntity&) {
        ++count;
        return true;
    });
    return count;
}

int NavbarTree::depthForParent(std::optional<qint64> parentID) const {
    const NavbarElementEntity* parent = findByID(parentID);
    if (!parent) return 0;
    int depth = 1;
    // The parent ids come from the server: a stored cycle must not keep the walk going.
    const int bound = elementCount();
    for (const NavbarElementEntity* at = findByID(parent->parentNavbarID); at && depth <= bound;
         at = findByID(at->parentNavbarID))
        ++depth;
    return depth;
}

bool NavbarTree::wouldCreateCycle(qint64 moved, std::optional<qint64> parentID) const {
    if (!parentID || !findByID(parentID)) return false;
    if (*parentID == moved) return true;
    const NavbarElementEntity* element = findByID(moved);
    if (!element || !element->subElements) return false;
    bool below = false;
    (void)walk(*element->subElements, [&](const NavbarElementEntity& child) {
        below = child.id == parentID;
        return !below;
    });
    return below;
}

qint64 NavbarTree::addRoot() {
    NavbarElementEntity element = newElement(std::nullopt);
    const qint64 id = *element.id;
    m_roots.append(std::move(element));
    expandedIDs.insert(id);
    return id;
}

std::optional<qint64> NavbarTree::addChild(qint64 parentID) {
    NavbarElementEntity* parent = findByID(parentID);
    if (!parent || depthForParent(parentID) > kMaxLevel) return std::nullopt;
    NavbarElementEntity element = newElement(parentID);
    const qint64 id = *element.id;
    if (!parent->subElements) parent->subElements = QList<NavbarElementEntity>{};
    parent->subElements->append(std::move(element));
    expandedIDs.insert(id);
    return id;
}

NavbarElementEntity NavbarTree::cloneWithNewIds(const NavbarElementEntity& source,
                                                std::optional<qint64> parentID) {
    NavbarElementEntity clone = source;
    clone.id = allocTempId();
    clone.parentNavbarID = parentID;
    clone.displayOrder = 0;
    clone.subElements = QList<NavbarElementEntity>{};
    if (source.subElements)
        for (const auto& child : *source.subElements)
            clone.subElements->append(cloneWithNewIds(child, clone.id));
    return clone;
}

std::optional<qint64> NavbarTree::duplicate(qint64 id) {
    const auto place = locate(id);
    if (!place) return std::nullopt;
    const NavbarElementEntity source = (*place->list)[place->index];
    NavbarElementEntity clone = cloneWithNewIds(source, source.parentNavbarID);
    const qint64 cloneID = *clone.id;
    place->list->insert(place->index + 1, std::move(clone));
    return cloneID;
}

void NavbarTree::remove(qint64 id) {
    const NavbarElementEntity* element = findByID(id);
    if (!element) return;
    QList<NavbarElementEntity> alone{*element};
    (void)walk(alone, [this](const NavbarElementEntity& e) {
        if (e.id && *e.id > 0 && !deletedIDs.contains(*e.id)) deletedIDs.append(*e.id);
        if (e.id) expandedIDs.remove(*e.id);
        return true;
    });
    (void)detach(id);
}

bool NavbarTree::acceptsOnRow(qint64 moved, qint64 row) const {
    const NavbarElementEntity* element = findByID(moved);
    if (!element || moved == row || !findByID(row) || wouldCreateCycle(moved, row)) return false;
    const int rowLevel = depthForParent(row) - 1;
    return rowLevel + subtreeDepth(*element) + 1 <= kMaxLevel;
}

bool NavbarTree::dropOnRow(qint64 moved, qint64 row) {
    if (!acceptsOnRow(moved, row)) return false;
    auto element = detach(moved);
    if (!element) return false;
    NavbarElementEntity* parent = findByID(row);
    element->parentNavbarID = row;
    if (!parent->subElements) parent->subElements = QList<NavbarElementEntity>{};
    parent->subElements->append(std::move(*element));
    return true;
}

bool NavbarTree::acceptsInGap(qint64 moved, std::optional<qint64> parentID) const {
    const NavbarElementEntity* element = findByID(moved);
    if (!element || wouldCreateCycle(moved, parentID)) return false;
    return depthForParent(parentID) + subtreeDepth(*element) <= kMaxLevel;
}

bool NavbarTree::dropInGap(qint64 moved, std::optional<qint64> parentID, qsizetype index) {
    if (!acceptsInGap(moved, parentID)) return false;
    const auto from = locate(moved);
    if (!from) return false;
    QList<NavbarElementEntity>* source = from->list;
    const qsizetype sourceIndex = from->index;
    NavbarElementEntity element = source->takeAt(sourceIndex);
    QList<NavbarElementEntity>* list = siblingsOf(parentID);
    if (!list) {
        // The gap's parent is gone: the element ends the roots.
        element.parentNavbarID.reset();
        m_roots.append(std::move(element));
        return true;
    }
    qsizetype at = index;
    if (list == source && sourceIndex < index) --at;
    at = std::clamp<qsizetype>(at, 0, list->size());
    element.parentNavbarID = parentID;
    list->insert(at, std::move(element));
    return true;
}

bool NavbarTree::dropAtRoot(qint64 moved) {
    auto element = detach(moved);
    if (!element) return false;
    element->parentNavbarID.reset();
    m_roots.append(std::move(*element));
    return true;
}

QList<NavbarElementEntity> NavbarTree::flattened() const {
    QList<NavbarElementEntity> flat;
    (void)walk(m_roots, [&flat](const NavbarElementEntity& element) {
        flat.append(element);
        return true;
    });
    return flat;
}

void NavbarTree::setType(qint64 id, qint64 typeID) {
    NavbarElementEntity* element = findByID(id);
    if (!element) return;
    element->typeID = typeID;
    if (typeID != 2) {
        element->productsIDs = QList<qint64>{};
        element->products = QList<ProductEntity>{};
    }
    if (typeID != 3) {
        element->classificationID.reset();
        element->classification.reset();
    }
    if (typeID != 4) element->link.reset();
    if (typeID != 5) element->sortBy.reset();
}

void NavbarTree::convertToDropdown(qint64 id, const QList<ClassificationEntity>& classifications) {
    NavbarElementEntity* element = findByID(id);
    if (!element) return;
    element->typeID = 1;
    element->classificationID.reset();
    element->classification.reset();
    if (!element->subElements) element->subElements = QList<NavbarElementEntity>{};
    for (const ClassificationEntity& classification : classifications) {
        NavbarElementEntity child = newElement(id);
        child.typeID = 3;
        child.classificationID = classification.id;
        child.classification = classification;
        child.nameEn = classification.classificationNameEn.value_or(QString());
        child.nameAr = classification.classificationNameAr.value_or(QString());
        element->subElements->append(std::move(child));
    }
    expandedIDs.remove(id);
}

bool NavbarTree::isSafeLink(const std::optional<QString>& link) {
    static const QRegularExpression scheme(QStringLiteral("^([a-z][a-z0-9+.-]*):"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = scheme.match(link.value_or(QString()).trimmed());
    if (!match.hasMatch()) return true;
    const QString name = match.captured(1).toLower();
    return name == QLatin1String("http") || name == QLatin1String("https") ||
           name == QLatin1String("mailto") || name == QLatin1String("tel");
}

std::optional<qint64> NavbarTree::firstUnsafeLink() const {
    std::optional<qint64> unsafe;
    (void)walk(m_roots, [&](const NavbarElementEntity& element) {
        if (element.typeID == 4 && !isSafeLink(element.link)) unsafe = element.id;
        return !unsafe;
    });
    return unsafe;
}

std::optional<NavbarTree::MissingName> NavbarTree::firstMissingName(bool usesEnglish, bool usesArabic) const {
    std::optional<MissingName> missing;
    (void)walk(m_roots, [&](const NavbarElementEntity& element) {
        if (usesEnglish && blank(element.nameEn))
            missing = MissingName{element.id.value_or(0), true};
        else if (usesArabic && blank(element.nameAr))
            missing = MissingName{element.id.value_or(0), false};
        return !missing;
    });
    return missing;
}

} // namespace velmora::storefront
