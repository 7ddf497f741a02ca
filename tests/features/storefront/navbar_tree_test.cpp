#include "features/storefront/navbar_tree.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::storefront::NavbarTree;

namespace {

NavbarElementEntity element(qint64 id, std::optional<qint64> parent,
                            QList<NavbarElementEntity> children = {}) {
    NavbarElementEntity e;
    e.id = id;
    e.nameEn = QStringLiteral("en %1").arg(id);
    e.nameAr = QStringLiteral("ar %1").arg(id);
    e.typeID = 1;
    e.parentNavbarID = parent;
    if (!children.isEmpty()) e.subElements = std::move(children);
    return e;
}

QList<qint64> idsOf(const QList<NavbarElementEntity>& list) {
    QList<qint64> ids;
    for (const auto& e : list)
        ids.append(e.id.value_or(0));
    return ids;
}

TEST(NavbarTree, NewAndDuplicatedElementsTakeTemporaryIdsInPreOrder) {
    NavbarTree tree;
    const qint64 root = tree.addRoot();
    EXPECT_EQ(root, -1);
    EXPECT_EQ(tree.addChild(root), -2);
    EXPECT_EQ(tree.addChild(root), -3);
    EXPECT_EQ(tree.findByID(-3)->parentNavbarID, -1);
    EXPECT_EQ(tree.duplicate(root), -4);
    ASSERT_EQ(idsOf(tree.roots()), QList<qint64>({-1, -4}));
    EXPECT_EQ(idsOf(*tree.roots()[1].subElements), QList<qint64>({-5, -6}));
    EXPECT_EQ(tree.findByID(-6)->parentNavbarID, -4);
    EXPECT_EQ(idsOf(tree.flattened()), QList<qint64>({-1, -2, -3, -4, -5, -6}));
    // A reload keeps counting.
    tree.reload({element(1, std::nullopt)});
    EXPECT_EQ(tree.addRoot(), -7);
}

TEST(NavbarTree, AGapPutsTheElementBetweenTheRowsItSeparated) {
    struct Case {
        qint64 moved;
        qsizetype gap;
        QList<qint64> order;
    };
    for (const Case& c :
         {Case{1, 2, {2, 1, 3}}, Case{1, 3, {2, 3, 1}}, Case{3, 0, {3, 1, 2}}, Case{1, 1, {1, 2, 3}}}) {
        NavbarTree tree;
        tree.reload({element(1, std::nullopt), element(2, std::nullopt), element(3, std::nullopt)});
        EXPECT_TRUE(tree.dropInGap(c.moved, std::nullopt, c.gap));
        EXPECT_EQ(idsOf(tree.roots()), c.order) << c.moved << " into gap " << c.gap;
    }
}

TEST(NavbarTree, DropsKeepThreeLevelsAndNoCycles) {
    NavbarTree tree;
    // 1 ─ 11 ─ 111; 2 ─ 21; 3
    tree.reload({element(1, std::nullopt, {element(11, 1, {element(111, 11)})}),
                 element(2, std::nullopt, {element(21, 2)}), element(3, std::nullopt)});
    EXPECT_TRUE(tree.acceptsOnRow(2, 3));    // 0 + 1 + 1
    EXPECT_FALSE(tree.acceptsOnRow(1, 3));   // a root with grandchildren
    EXPECT_FALSE(tree.acceptsOnRow(3, 111)); // nothing on a level-2 row
    EXPECT_FALSE(tree.acceptsOnRow(1, 1));
    EXPECT_FALSE(tree.acceptsOnRow(1, 111)); // below itself
    EXPECT_FALSE(tree.acceptsInGap(1, 11));
    EXPECT_TRUE(tree.acceptsInGap(3, 11)); // a level-2 gap takes an element without children
    EXPECT_FALSE(tree.acceptsInGap(2, 11));
    EXPECT_TRUE(tree.dropOnRow(21, 2)); // onto its own parent: the end of its children
    EXPECT_TRUE(tree.dropOnRow(3, 1));
    EXPECT_EQ(idsOf(*tree.findByID(1)->subElements), QList<qint64>({11, 3}));
    EXPECT_EQ(tree.findByID(3)->parentNavbarID, 1);
    EXPECT_TRUE(tree.dropAtRoot(111));
    EXPECT_EQ(idsOf(tree.roots()), QList<qint64>({1, 2, 111}));
    EXPECT_FALSE(tree.findByID(111)->parentNavbarID);
}

TEST(NavbarTree, DepthFollowsParentsAndAStoredCycleEndsTheWalk) {
    NavbarTree tree;
    tree.reload({element(1, std::nullopt, {element(11, 1)})});
    EXPECT_EQ(tree.depthForParent(std::nullopt), 0);
    EXPECT_EQ(tree.depthForParent(11), 2);
    EXPECT_EQ(tree.depthForParent(99), 0);
    // Parent ids that point at each other, as a damaged stored menu might have them.
    tree.reload({element(5, 6, {element(6, 5)})});
    EXPECT_LE(tree.depthForParent(6), tree.elementCount() + 1);
    EXPECT_FALSE(tree.addChild(6));
}

TEST(NavbarTree, DeletingNotesStoredIdsOnlyAndRowsAtLevelTwoTakeNoChild) {
    NavbarTree tree;
    tree.reload({element(12, std::nullopt), element(13, std::nullopt)});
    const auto child = tree.addChild(12);
    ASSERT_EQ(child, -1);
    const auto grandchild = tree.addChild(*child);
    ASSERT_TRUE(grandchild);
    EXPECT_FALSE(tree.addChild(*grandchild));
    tree.remove(12);
    EXPECT_EQ(tree.deletedIDs, QList<qint64>({12}));
    EXPECT_FALSE(tree.expandedIDs.contains(-1));
    EXPECT_EQ(idsOf(tree.roots()), QList<qint64>({13}));
}

TEST(NavbarTree, TheFirstMissingNameCountsOnlyTheStoresLanguagesAndEnglishFirst) {
    NavbarTree tree;
    NavbarElementEntity child = element(11, 1);
    child.nameEn = QStringLiteral("   ");
    NavbarElementEntity second = element(2, std::nullopt);
    second.nameEn.reset();
    second.nameAr.reset();
    tree.reload({element(1, std::nullopt, {child}), second});
    const auto both = tree.firstMissingName(true, true);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->id, 11);
    EXPECT_TRUE(both->english);
    const auto arabicOnly = tree.firstMissingName(false, true);
    ASSERT_TRUE(arabicOnly);
    EXPECT_EQ(arabicOnly->id, 2);
    EXPECT_FALSE(arabicOnly->english);
}

TEST(NavbarTree, ANewTypeClearsWhatBelongsToTheOthers) {
    NavbarTree tree;
    NavbarElementEntity e = element(1, std::nullopt);
    e.typeID = 4;
    e.link = QStringLiteral("/offers");
    e.sortBy = 3;
    e.productsIDs = QList<qint64>{7};
    tree.reload({e});
    tree.setType(1, 5);
    const NavbarElementEntity* changed = tree.findByID(1);
    EXPECT_EQ(changed->typeID, 5);
    EXPECT_FALSE(changed->link);
    EXPECT_EQ(changed->sortBy, 3);
    EXPECT_TRUE(changed->productsIDs->isEmpty());
}

TEST(NavbarTree, SeveralClassificationsMakeAHeaderWithOneChildEach) {
    NavbarTree tree;
    tree.reload({element(1, std::nullopt)});
    tree.expandedIDs.insert(1);
    QList<ClassificationEntity> picked;
    for (const auto& [id, en, ar] :
         {std::tuple{21, "Oud", "العود"}, {22, "Musk", "المسك"}, {26, "Bakhoor", "بخور"}}) {
        ClassificationEntity c;
        c.id = id;
        c.classificationNameEn = QString::fromUtf8(en);
        c.classificationNameAr = QString::fromUtf8(ar);
        picked.append(c);
    }
    tree.convertToDropdown(1, picked);
    const NavbarElementEntity* header = tree.findByID(1);
    EXPECT_EQ(header->typeID, 1);
    ASSERT_EQ(header->subElements->size(), 3);
    EXPECT_EQ(idsOf(*header->subElements), QList<qint64>({-1, -2, -3}));
    EXPECT_EQ(header->subElements->at(2).classificationID, 26);
    EXPECT_EQ(header->subElements->at(1).nameAr, QStringLiteral("المسك"));
    EXPECT_EQ(header->subElements->at(0).typeID, 3);
    EXPECT_FALSE(tree.expandedIDs.contains(1));
}

TEST(NavbarTree, OnlyWebMailAndPhoneSchemesPassAsLinks) {
    struct Case {
        const char* link;
        bool safe;
    };
    for (const Case& c :
         {Case{"https://example.com", true}, Case{"HTTP://example.com", true},
          Case{"mailto:shop@example.com", true}, Case{"tel:+96890000000", true}, Case{"/offers", true},
          Case{"javascript:alert(1)", false}, Case{" JavaScript:x", false}, Case{"data:text/html,hi", false},
          Case{"vbscript:x", false}})
        EXPECT_EQ(NavbarTree::isSafeLink(QString::fromUtf8(c.link)), c.safe) << c.link;
    NavbarTree tree;
    NavbarElementEntity bad = element(2, 1);
    bad.typeID = 4;
    bad.link = QStringLiteral("javascript:alert(1)");
    tree.reload({element(1, std::nullopt, {bad})});
    EXPECT_EQ(tree.firstUnsafeLink(), 2);
}

} // namespace
