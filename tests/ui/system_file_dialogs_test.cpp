#include "platform/file_dialogs.h"
#include "support/real_file_dialog.h"
#include "ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>

namespace velmora {
namespace {

class SystemFileDialogsTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"one.png", "two.png"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("png");
        }
        window->activateWindow();
    }
    [[nodiscard]] QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

// The real dialogs answer with what the person did in Qt's own dialog: nothing for Cancel or Escape, the
// files typed and opened, the path typed and saved.
TEST_F(SystemFileDialogsTest, AnswerWhatThePersonDidInTheDialog) {
    platform::FileDialogs& dialogs = platform::FileDialogs::current();
    const QList<platform::FileTypeGroup> pictures{platform::FileDialogs::pictures()};
    struct Case {
        const char* name;
        test::RealFileDialog::Answer answer;
        QStringList typed;
        bool several;
        QStringList opened;
    };
    const QList<Case> cases{
        {"cancel", test::RealFileDialog::Cancel, {}, false, {}},
        {"escape", test::RealFileDialog::Escape, {}, true, {}},
        {"one file", test::RealFileDialog::Open, {path("one.png")}, false, {path("one.png")}},
        {"two files",
         test::RealFileDialog::Open,
         {path("one.png"), path("two.png")},
         true,
         {path("one.png"), path("two.png")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RealFileDialog answer(c.answer, c.typed);
        EXPECT_EQ(dialogs.openFiles(pictures, c.several), c.opened);
        EXPECT_TRUE(answer.answered());
    }

    test::RealFileDialog cancelled(test::RealFileDialog::Cancel);
    EXPECT_EQ(dialogs.saveFile(QStringLiteral("export.xlsx")), std::nullopt);
    test::RealFileDialog saved(test::RealFileDialog::Open, {path("export.xlsx")});
    EXPECT_EQ(dialogs.saveFile(QStringLiteral("export.xlsx")), path("export.xlsx"));
    EXPECT_TRUE(saved.answered());
}

// The window the dialog is shown over goes while it is open (the session ends under it): the dialog goes
// with it, once, and the answer is "cancelled".
TEST_F(SystemFileDialogsTest, ADialogWhoseWindowGoesAnswersCancelled) {
    QPointer<QWidget> over = new QWidget;
    over->resize(400, 300);
    over->show();
    over->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(over));
    QPointer<QFileDialog> shown;
    test::RealFileDialog answer(test::RealFileDialog::Open, {path("one.png")}, [&](QFileDialog& dialog) {
        shown = &dialog;
        EXPECT_EQ(dialog.parentWidget(), over.data());
        delete over.data();
    });
    EXPECT_EQ(platform::FileDialogs::current().openFiles({platform::FileDialogs::pictures()}, false),
              QStringList());
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(shown.isNull());
}

} // namespace
} // namespace velmora
