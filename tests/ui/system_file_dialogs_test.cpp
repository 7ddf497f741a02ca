#include "l10n/isolate.h"
#include "platform/file_dialogs.h"
#include "support/reading_order.h"
#include "support/real_file_dialog.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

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
    const QList<platform::FileTypeGroup> pictures{platform::FileDialogs::pictures(QStringLiteral("Images"))};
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

// A saved file keeps its type's ending, so that the open dialog, which lists only that type, finds it
// again: the dialog offers the suggested name with it, and a name typed without it (or with another) gets it.
TEST_F(SystemFileDialogsTest, ASavedFileKeepsItsTypesEnding) {
    platform::FileDialogs& dialogs = platform::FileDialogs::current();
    const QList<platform::FileTypeGroup> zip{{QStringLiteral("ZIP files"), {QStringLiteral("zip")}}};
    QString offered;
    {
        test::RealFileDialog cancelled(test::RealFileDialog::Cancel, {}, [&](QFileDialog& dialog) {
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                offered = name->text();
        });
        EXPECT_EQ(dialogs.saveFile(QStringLiteral("HomePage_Export_3_2_2026_905"), zip), std::nullopt);
        EXPECT_EQ(offered, QStringLiteral("HomePage_Export_3_2_2026_905.zip"));
    }
    struct Case {
        const char* typed;
        const char* saved;
    };
    for (const Case& c : {Case{"export", "export.zip"}, Case{"export.zip", "export.zip"},
                          Case{"export.ZIP", "export.ZIP"}, Case{"export.v2", "export.v2.zip"}}) {
        SCOPED_TRACE(c.typed);
        test::RealFileDialog saved(test::RealFileDialog::Open, {path(c.typed)});
        EXPECT_EQ(dialogs.saveFile(QStringLiteral("HomePage_Export_3_2_2026_905"), zip), path(c.saved));
        EXPECT_TRUE(saved.answered());
    }
    // Without types the name is kept as typed.
    test::RealFileDialog untyped(test::RealFileDialog::Open, {path("notes")});
    EXPECT_EQ(dialogs.saveFile(QStringLiteral("notes")), path("notes"));
}

// The list reads in the page's direction: the size and the date each a run of their own in the interface's
// locale, every column but the name as wide as what it shows, and the filter's name as the caller gave it.
TEST_F(SystemFileDialogsTest, TheListsColumnsReadInTheirOrderAndAreWholeAndTheFilterIsTheCallers) {
    QFile big(path("big.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(7004, 'x'));
    big.close();
    QFile notes(path("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("photos")));
    const QString label = QStringLiteral("الصور");
    QString size, date, type;
    QList<QHeaderView::ResizeMode> modes;
    QStringList filters;
    QString shownType;
    bool notesListed = true;
    test::RealFileDialog answer(test::RealFileDialog::Cancel, {}, [&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            shownType = types->currentText();
        dialog.setDirectory(folder.path());
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(list);
        const auto rowOf = [&](const QString& name) {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r)
                if (list->model()->index(r, 0, root).data().toString() == name) return r;
            return -1;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf("big.png") >= 0 && rowOf("photos") >= 0; }));
        notesListed = rowOf("notes.txt") >= 0;
        const QModelIndex root = list->rootIndex();
        size = list->model()->index(rowOf("big.png"), 1, root).data().toString();
        date = list->model()->index(rowOf("big.png"), 3, root).data().toString();
        type = list->model()->index(rowOf("photos"), 2, root).data().toString();
        for (int column = 0; column < 4; ++column)
            modes << list->header()->sectionResizeMode(column);
    });
    EXPECT_EQ(platform::FileDialogs::current().openFiles({platform::FileDialogs::pictures(label)}, false),
              QStringList());
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(filters, QStringList({label + " (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"}));
    // The list of types shows each pattern as a left-to-right run of its own; the dialog still filters by
    // them.
    EXPECT_FALSE(notesListed);
    QStringList patterns;
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp", "*.webp"})
        patterns << QChar(0x2066) + QLatin1String(pattern) + QChar(0x2069);
    EXPECT_EQ(shownType, label + " (" + patterns.join(u' ') + ")");
    const auto isolated = [](const QString& text) { return QChar(0x2068) + text + QChar(0x2069); };
    EXPECT_EQ(size, isolated(QLocale().formattedDataSize(7004)));
    EXPECT_EQ(date,
              isolated(QLocale().toString(QFileInfo(path("big.png")).lastModified(), QLocale::ShortFormat)));
    EXPECT_TRUE(type.startsWith(QChar(0x2068)) && type.endsWith(QChar(0x2069))) << type.toStdString();
    EXPECT_EQ(modes,
              QList<QHeaderView::ResizeMode>({QHeaderView::Stretch, QHeaderView::ResizeToContents,
                                              QHeaderView::ResizeToContents, QHeaderView::ResizeToContents}));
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
    EXPECT_EQ(platform::FileDialogs::current().openFiles(
                  {platform::FileDialogs::pictures(QStringLiteral("Images"))}, false),
              QStringList());
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(shown.isNull());
}

// On an Arabic page the folder box shows its path from the left, slashes in place (the page's direction put
// the first slash at the far end), and the list of types each type's patterns in their order.
TEST_F(SystemFileDialogsTest, ThePathAndThePatternsReadInTheirOrderOnAnArabicPage) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QString folderShown, typeShown;
    Qt::LayoutDirection folderDirection = Qt::RightToLeft, typeDirection = Qt::LeftToRight;
    test::RealFileDialog answer(test::RealFileDialog::Cancel, {}, [&](QFileDialog& dialog) {
        dialog.setDirectory(folder.path());
        if (auto* box = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
            folderShown = box->currentText();
            folderDirection = box->layoutDirection();
        }
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            typeShown = types->currentText();
            typeDirection = types->layoutDirection();
        }
    });
    EXPECT_EQ(platform::FileDialogs::current().openFiles(
                  {platform::FileDialogs::pictures(QStringLiteral("الصور"))}, false),
              QStringList());
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(l10n::withoutIsolates(folderShown), folder.path());
    EXPECT_EQ(test::runsOutOfOrder(folderShown, folderDirection), QStringList());
    EXPECT_EQ(typeDirection, Qt::RightToLeft); // the type's name reads from the right, as the page does
    EXPECT_EQ(test::runsOutOfOrder(typeShown, typeDirection), QStringList());
    // Laid out as the box draws it, from the right: the name, "(", "*.png" first, ..., "*.webp" last, ")";
    // each pattern from its "*".
    const auto drawnAt = [&](const QString& part) {
        return test::drawnAt(typeShown, typeShown.indexOf(part), typeDirection);
    };
    const qreal name = drawnAt(QStringLiteral("الصور")), open = drawnAt(QStringLiteral("("));
    const qreal png = drawnAt(QStringLiteral("*.png")), pngDot = drawnAt(QStringLiteral(".png"));
    const qreal webp = drawnAt(QStringLiteral("*.webp")), close = drawnAt(QStringLiteral(")"));
    ASSERT_GE(std::min({name, open, png, pngDot, webp, close}), 0);
    EXPECT_GT(name, open);
    EXPECT_GT(open, png);
    EXPECT_GT(png, webp);
    EXPECT_GT(webp, close);
    EXPECT_LT(png, pngDot); // "*.png" itself from the left
}

// The style of a desktop that gives a dialog's standard buttons their icons (the offscreen platform's does
// not), for as long as it lives.
class DesktopButtonIcons {
public:
    DesktopButtonIcons()
        : m_before(QApplication::style()->name()) {
        QApplication::setStyle(new Style(QStyleFactory::create(m_before)));
    }
    ~DesktopButtonIcons() { QApplication::setStyle(QStyleFactory::create(m_before)); }
    DesktopButtonIcons(const DesktopButtonIcons&) = delete;
    DesktopButtonIcons& operator=(const DesktopButtonIcons&) = delete;

private:
    class Style : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* answer) const override {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
            return QProxyStyle::styleHint(hint, option, widget, answer);
        }
    };
    QString m_before;
};

// The captions of a dialog's buttons that the style draws with an icon over them.
QStringList captionsUnderIcons(const QWidget& dialog) {
    QStringList covered;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            if (!button->icon().isNull()) covered << button->text();
    return covered;
}

// On an Arabic page the style lays a dialog button's icon over its caption and cuts the caption at the
// button's edge: the open and save dialogs' buttons, and those of the question the save dialog asks before
// it replaces a file, show their captions alone.
TEST_F(SystemFileDialogsTest, ButtonsShowTheirWholeCaptionsOnAnArabicPage) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const DesktopButtonIcons desktop;
    platform::FileDialogs& dialogs = platform::FileDialogs::current();
    QStringList covered{QStringLiteral("not seen")};
    {
        test::RealFileDialog open(test::RealFileDialog::Cancel, {},
                                  [&](QFileDialog& dialog) { covered = captionsUnderIcons(dialog); });
        EXPECT_EQ(dialogs.openFiles({platform::FileDialogs::pictures(QStringLiteral("Images"))}, false),
                  QStringList());
        EXPECT_EQ(covered, QStringList()) << "the open dialog";
    }

    QFile existing(path("export.xlsx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    covered = QStringList{QStringLiteral("not asked")};
    QTimer question;
    question.setInterval(0);
    QObject::connect(&question, &QTimer::timeout, [&] {
        auto* asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!asked || !asked->isVisible()) return;
        question.stop();
        covered = captionsUnderIcons(*asked);
        asked->button(QMessageBox::Yes)->click();
    });
    question.start();
    test::RealFileDialog save(test::RealFileDialog::Open, {path("export.xlsx")});
    EXPECT_EQ(dialogs.saveFile(QStringLiteral("export.xlsx")), path("export.xlsx"));
    EXPECT_EQ(covered, QStringList()) << "the question before replacing a file";
}

} // namespace
} // namespace velmora
