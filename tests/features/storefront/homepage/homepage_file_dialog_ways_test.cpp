// The homepage builder's ways into Qt's own file dialog: the structure's export and import, from their
// buttons on a wide window and from the ⋮ menu on a narrow one, each closed by Cancel, by Escape and by
// Save or Open with a real file. What the dialog was opened from (the button, the menu, the page) is still
// there when the dialog's loop ends; a saved export is the store's ZIP, an opened file reaches the store.
#include "features/storefront/homepage/homepage_structure_view.h"
#include "features/storefront/storefront_screens.h"
#include "homepage_routes.h"
#include "navigation/permissions.h"
#include "platform/file_dialogs.h"
#include "storefront_routes.h"
#include "support/file_dialog_ways.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

namespace velmora::test {
namespace homepage_file_dialog_ways_test {

using storefront::homepage::HomePageStructureView;

struct Way {
    const char* name;
    int width;
    // The button on the page; on a narrow window the ⋮ that opens the menu.
    const char* button;
    // The menu's entry that opens the dialog; none: the button leads to it.
    const char* entry;
    bool importing;
};

class HomepageFileDialogWaysTest : public FileDialogWays<ScreenTest, Way> {
protected:
    void SetUp() override {
        FileDialogWays::SetUp();
        signIn();
        storefront::registerStorefrontScreens();
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }

    testbackend::StorefrontRoutes routes{backend};
    testbackend::HomepageRoutes homepage{backend};
};

TEST_P(HomepageFileDialogWaysTest, WhatTheDialogWasOpenedFromOutlivesIt) {
    const auto& [way, answer] = GetParam();
    app->resize(way.width, 850);
    QPointer<HomePageStructureView> page =
        open<HomePageStructureView>(QStringLiteral("/theme/homepage-structure"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->isLoaded(); }));
    QPointer<QAbstractButton> button = page->findChild<QAbstractButton*>(QLatin1String(way.button));
    ASSERT_TRUE(button);
    ASSERT_TRUE(waitFor([&] { return button->isVisible() && button->isEnabled(); }));

    // The import opens a file to send; the export saves the store's ZIP where the merchant says.
    const QString path =
        folder.filePath(way.importing ? QStringLiteral("homepage.zip") : QStringLiteral("saved.zip"));
    const QByteArray sentBytes = QByteArrayLiteral("PK\x03\x04 a homepage");
    if (way.importing) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(sentBytes);
    }
    RealFileDialog dialog(answer, {path});
    dialog.watch(button, QStringLiteral("its button"));
    dialog.watch(page, QStringLiteral("the page"));
    press(button, button->rect().center());
    QPointer<QMenu> menu;
    if (way.entry) {
        ASSERT_TRUE(
            waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        dialog.watch(menu, QStringLiteral("the menu"));
        QAction* entry = nullptr;
        for (QAction* shown : menu->actions())
            if (shown->text() == QLatin1String(way.entry)) entry = shown;
        ASSERT_TRUE(entry) << way.entry;
        press(menu, menu->actionGeometry(entry).center());
    }
    if (way.importing) {
        // The warning before an import is answered "Proceed".
        QPointer<QAbstractButton> proceed;
        ASSERT_TRUE(waitFor([&] {
            AlertDialog* question = app->findChild<AlertDialog*>();
            proceed = question ? question->findChild<QAbstractButton*>(QStringLiteral("yesButton")) : nullptr;
            return proceed && proceed->isVisible();
        }));
        press(proceed, proceed->rect().center());
    }
    ASSERT_TRUE(dialog.waitAnswered());
    ASSERT_TRUE(waitFor([&] { return menu.isNull(); }));
    EXPECT_TRUE(dialog.destroyedWhileOpen().isEmpty())
        << dialog.destroyedWhileOpen().join(u',').toStdString();
    ASSERT_TRUE(button);
    ASSERT_TRUE(page);
    if (answer != RealFileDialog::Open) {
        test::settleEvents();
        EXPECT_TRUE(homepage.imports.isEmpty());
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("saved.zip"))));
    } else if (way.importing) {
        ASSERT_TRUE(waitFor([&] { return !homepage.imports.isEmpty(); }));
        EXPECT_EQ(homepage.imports.last(), sentBytes);
    } else {
        ASSERT_TRUE(waitFor([&] { return QFile::exists(path); }));
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().startsWith("PK")) << "the store's ZIP";
    }
}

const Way kWays[] = {
    {"ExportButton", 1300, "homepageExport", nullptr, false},
    {"ImportButton", 1300, "homepageImport", nullptr, true},
    {"ExportMenu", 460, "homepageMore", "Export homepage structure", false},
    {"ImportMenu", 460, "homepageMore", "Import homepage structure", true},
};

INSTANTIATE_TEST_SUITE_P(Homepage, HomepageFileDialogWaysTest, everyAnswer(kWays), wayAndAnswerName<Way>);

} // namespace homepage_file_dialog_ways_test
} // namespace velmora::test
