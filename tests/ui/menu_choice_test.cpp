#include "platform/file_dialogs.h"
#include "support/real_file_dialog.h"
#include "ui/menu_choice.h"
#include "ui_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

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
        // The entry's action runs once its menu has gone: it may open a dialog with a loop of its own.
        std::optional<bool> menuGoneFirst;
        QObject::connect(menu->actions()[1], &QAction::triggered, window.get(),
                         [&] { menuGoneFirst = menu.isNull(); });
        popUpMenu(menu, window->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(shown(menu));
        way.end(menu, menu->actions()[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, test::kWaitBoundMs));
        test::settleEvents();
        EXPECT_EQ(ran, way.chosen < 0 ? QList<int>{} : QList<int>{way.chosen});
        EXPECT_EQ(menuGoneFirst, way.chosen < 0 ? std::optional<bool>() : std::optional<bool>(true));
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

// A button's menu hangs under it and opens towards the window's inside, whichever way the window reads: from
// a button by the right edge it runs leftwards, flush with the button's right edge; from one by the left
// edge rightwards. A menu wider than the room beside the button stays inside the window.
TEST_F(MenuChoiceTest, AButtonsMenuOpensUnderItTowardsTheWindowsInside) {
    resizeWindow(460, 800);
    const struct {
        const char* what;
        Qt::LayoutDirection direction;
        int buttonX;
        bool wide;
    } cases[] = {
        {"right to left, by the right edge", Qt::RightToLeft, 420, false},
        {"right to left, by the left edge", Qt::RightToLeft, 8, false},
        {"left to right, by the right edge", Qt::LeftToRight, 420, false},
        {"left to right, by the left edge", Qt::LeftToRight, 8, false},
        {"a wide menu by the right edge", Qt::RightToLeft, 420, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->setLayoutDirection(c.direction);
        auto* button = new QWidget(window.get());
        button->setGeometry(c.buttonX, 40, 32, 32);
        button->show();
        QPointer<QMenu> menu = new QMenu(window.get());
        menu->addAction(c.wide ? QString(60, u'w') : QStringLiteral("Export the structure"));
        popUpMenuUnder(menu, button);
        ASSERT_TRUE(shown(menu));
        const QRect room(window->mapToGlobal(QPoint(0, 0)), window->size());
        const QRect under(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QRect at = menu->geometry();
        EXPECT_EQ(at.top(), under.bottom() + 1);
        if (c.wide) {
            ASSERT_GT(at.width(), under.right() - room.left()); // wider than the room beside the button
            EXPECT_GE(at.left(), room.left());
            EXPECT_TRUE(at.right() <= room.right() || at.left() == room.left());
        } else {
            EXPECT_TRUE(room.contains(at)) << at.x() << "," << at.width();
            if (c.buttonX > 200)
                EXPECT_EQ(at.right(), under.right());
            else
                EXPECT_EQ(at.left(), under.left());
        }
        menu->hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, test::kWaitBoundMs));
        delete button;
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

// An entry that opens Qt's own file dialog runs that dialog's event loop: nothing of its menu may go while
// that loop runs (the menu's own handling of the click is still under it), and the entry's action gets
// what was picked.
TEST_F(MenuChoiceTest, AnEntryThatOpensAFileDialogRunsWithNothingOfItsMenuGoingUnderIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("photo.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    struct Answer {
        const char* name;
        test::RealFileDialog::Answer answer;
        QStringList picked;
    };
    const Answer answers[] = {{"cancel", test::RealFileDialog::Cancel, {}},
                              {"escape", test::RealFileDialog::Escape, {}},
                              {"open", test::RealFileDialog::Open, {picture}}};
    for (const Way& way : kWays) {
        if (way.chosen < 0) continue;
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(way.name) + " " + answer.name);
            auto* menu = new QMenu(window.get());
            QPointer<QMenu> watched = menu;
            std::optional<QStringList> picked;
            menu->addAction(QStringLiteral("Entry 1"));
            menu->addAction(QStringLiteral("Upload"), window.get(), [&picked] {
                picked = platform::FileDialogs::current().openFiles(
                    {platform::FileDialogs::pictures(QStringLiteral("Images"))}, true);
            });
            test::RealFileDialog dialog(answer.answer, answer.picked);
            dialog.watch(menu, QStringLiteral("the menu"));
            popUpMenu(menu, window->mapToGlobal(QPoint(20, 20)));
            ASSERT_TRUE(shown(menu));
            way.end(menu, menu->actions()[1]);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return picked.has_value() && watched.isNull(); }, test::kWaitBoundMs));
            EXPECT_TRUE(dialog.answered());
            EXPECT_TRUE(dialog.destroyedWhileOpen().isEmpty())
                << dialog.destroyedWhileOpen().join(u',').toStdString();
            EXPECT_EQ(*picked, answer.picked);
        }
    }
}

} // namespace
} // namespace velmora
