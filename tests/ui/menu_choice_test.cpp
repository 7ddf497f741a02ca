#include "ui/menu_choice.h"
#include "ui_fixture.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <optional>

namespace velmora {
namespace {

// A person ends a menu by choosing: a click on the entry, or the arrow keys and Enter. Either way the menu
// hides before it delivers the entry, and it goes afterwards.
void clickEntry(QMenu* menu, QAction* entry) {
    const QPoint at = menu->actionGeometry(entry).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
}

void keyToEntry(QMenu* menu, QAction* entry) {
    for (int step = 0; step < menu->actions().size() && menu->activeAction() != entry; ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), entry);
    QTest::keyClick(menu, Qt::Key_Return);
}

void pressEscape(QMenu* menu, QAction*) {
    QTest::keyClick(menu, Qt::Key_Escape);
}

struct Way {
    const char* name;
    void (*end)(QMenu*, QAction*);
    int chosen; // the entry's data, or -1 when the menu is dismissed
};
const Way kWays[] = {{"mouse", clickEntry, 2}, {"keys", keyToEntry, 2}, {"escape", pressEscape, -1}};

class MenuChoiceTest : public testing::UiFixture {
protected:
    // Three entries carrying 1, 2 and 3; the second is the one chosen.
    QMenu* threeEntries(QList<int>* ran = nullptr) {
        auto* menu = new QMenu(window.get());
        for (int i = 1; i <= 3; ++i) {
            QAction* entry = menu->addAction(QStringLiteral("Entry %1").arg(i));
            entry->setData(i);
            if (ran) QObject::connect(entry, &QAction::triggered, window.get(), [ran, i] { ran->append(i); });
        }
        return menu;
    }
    static bool shown(QMenu* menu) {
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, test::kWaitBoundMs);
    }
};

TEST_F(MenuChoiceTest, AnEntryChosenRunsItsActionAndTheMenuGoes) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        QList<int> ran;
        QPointer<QMenu> menu = threeEntries(&ran);
        popUpMenu(menu, window->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(shown(menu));
        way.end(menu, menu->actions()[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, test::kWaitBoundMs));
        EXPECT_EQ(ran, way.chosen < 0 ? QList<int>{} : QList<int>{way.chosen});
    }
}

TEST_F(MenuChoiceTest, AnAwaitedMenuAnswersWithTheChosenEntrysData) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        QPointer<QMenu> menu = threeEntries();
        std::optional<QVariant> answer;
        QCoro::connect(chooseFromMenu(menu, window->mapToGlobal(QPoint(20, 20))), window.get(),
                       [&answer](const QVariant& chosen) { answer = chosen; });
        ASSERT_TRUE(shown(menu));
        way.end(menu, menu->actions()[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value() && menu.isNull(); }, test::kWaitBoundMs));
        EXPECT_EQ(answer->isValid() ? answer->toInt() : -1, way.chosen);
    }
}

// The menu's owner goes while it is open: the wait ends with no choice instead of hanging.
TEST_F(MenuChoiceTest, AnAwaitedMenuTakenAwayAnswersNothing) {
    auto* owner = new QWidget(window.get());
    auto* menu = new QMenu(owner);
    menu->addAction(QStringLiteral("Entry"))->setData(1);
    std::optional<QVariant> answer;
    QCoro::connect(chooseFromMenu(menu, window->mapToGlobal(QPoint(20, 20))), window.get(),
                   [&answer](const QVariant& chosen) { answer = chosen; });
    ASSERT_TRUE(shown(menu));
    delete owner;
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, test::kWaitBoundMs));
    EXPECT_FALSE(answer->isValid());
}

} // namespace
} // namespace velmora
