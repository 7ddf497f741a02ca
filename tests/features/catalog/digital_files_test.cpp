#include "catalog_fixture.h"
#include "features/catalog/digital_files.h"
#include "features/catalog/preview_pages.h"
#include "l10n/isolate.h"
#include "platform/file_dialogs.h"
#include "ui/page_access.h"
#include "ui/wizard_dropdown.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

namespace velmora::test {
namespace digital_files_test {

using catalog::DigitalFilesSection;
using catalog::DigitalFilesSectionState;
using Routes = testbackend::CatalogEditorRoutes;

QSet<qint64> pages(std::initializer_list<qint64> list) {
    return QSet<qint64>(list);
}

class DigitalFilesTest : public CatalogEditorsTest {
protected:
    void SetUp() override {
        CatalogEditorsTest::SetUp();
        platform::FileDialogs::setCurrent(&dialogs);
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        CatalogEditorsTest::TearDown();
    }
    QString file(const QString& name, qint64 size) {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.resize(size);
        return out.fileName();
    }
    DigitalFilesSection* section(std::optional<qint64> productId,
                                 std::function<void()> onLastFileDeleted = {}) {
        DigitalFilesSectionState::Options options;
        options.productId = productId;
        options.onLastFileDeleted = std::move(onLastFileDeleted);
        auto* shown = place(new DigitalFilesSection(options));
        EXPECT_TRUE(waitFor([&] { return !shown->state().loading(); }));
        return shown;
    }
    [[nodiscard]] QList<QByteArray> activationFlags() const {
        QList<QByteArray> flags;
        for (const auto& request : backend.requestsTo(QLatin1String(Routes::kUploadFilePath)))
            for (const auto& part : request.formParts())
                if (part.name == u"activateProduct") flags << part.body;
        return flags;
    }
    QTemporaryDir folder;
    platform::FakeFileDialogs dialogs;
};

TEST_F(DigitalFilesTest, SizesNamesAndKinds) {
    const std::pair<qint64, const char*> sizes[] = {{0, "0 KB"},         {1024, "1 KB"},
                                                    {1025, "2 KB"},      {1048575, "1024 KB"},
                                                    {1048576, "1.0 MB"}, {94371840, "90.0 MB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(catalog::digitalFileSize(bytes), text) << bytes;
    EXPECT_EQ(catalog::digitalFileSize(std::nullopt), "0 KB");
    EXPECT_EQ(catalog::digitalFileName(QStringLiteral("C:\\Docs\\Guide.PDF")), "Guide.PDF");
    EXPECT_EQ(catalog::digitalFileName(QStringLiteral("/home/u/Guide.PDF")), "Guide.PDF");
    EXPECT_EQ(catalog::digitalFileName(QStringLiteral("Guide.PDF")), "Guide.PDF");
    EXPECT_EQ(catalog::digitalFileKind(QStringLiteral("Guide.PDF")), 1);
    EXPECT_EQ(catalog::digitalFileKind(QStringLiteral("report.XLSM")), 3);
    EXPECT_EQ(catalog::digitalFileKind(QStringLiteral("old.DOC")), 2);
}

TEST_F(DigitalFilesTest, APickKeepsToTheSizeAndCountLimits) {
    auto* shown = section(std::nullopt);
    dialogs.toOpen = {file(QStringLiteral("exact.pdf"), 94371840), file(QStringLiteral("over.pdf"), 94371841),
                      file(QStringLiteral("small.docx"), 10)};
    QTest::mouseClick(shown->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown->state().pending().size() == 2; }));
    EXPECT_EQ(toastText(), "over.pdf is larger than 90 MB.");
    EXPECT_EQ(dialogs.askedGroups.last().first().extensions,
              (QStringList{"pdf", "doc", "docx", "xlsx", "xlsm"}));
    EXPECT_TRUE(dialogs.askedSeveral.last());
    EXPECT_EQ(shown->state().pending().first().name, "exact.pdf");
    EXPECT_EQ(shown->state().pending().last().accessMode, 1);

    QStringList many;
    for (int k = 0; k < 46; ++k)
        many << file(QStringLiteral("page%1.pdf").arg(k), 10);
    dialogs.toOpen = many;
    QCoro::waitFor(shown->state().pickFiles());
    ASSERT_EQ(shown->state().pending().size(), 48);
    dialogs.toOpen = many.mid(0, 5);
    QCoro::waitFor(shown->state().pickFiles());
    EXPECT_EQ(shown->state().pending().size(), 50);
    EXPECT_TRUE(shown->state().hasAnyFile());
    EXPECT_FALSE(shown->state().isBusy());
}

TEST_F(DigitalFilesTest, PendingFilesUploadAfterTheSaveAndOnlyTheLastAsksToSwitchOn) {
    auto* shown = section(std::nullopt);
    dialogs.toOpen = {file(QStringLiteral("a.pdf"), 10), file(QStringLiteral("b.pdf"), 10),
                      file(QStringLiteral("c.pdf"), 10)};
    QCoro::waitFor(shown->state().pickFiles());
    ASSERT_EQ(shown->state().pending().size(), 3);
    EXPECT_TRUE(QCoro::waitFor(shown->state().uploadPendingFiles(145, true)).isEmpty());
    EXPECT_EQ(activationFlags(), (QList<QByteArray>{"false", "false", "true"}));
    EXPECT_TRUE(shown->state().pending().isEmpty());

    // With the second refused, the third does not ask either, and the second comes back.
    int uploads = 0;
    backend.setHandler(QStringLiteral("POST"), QLatin1String(Routes::kUploadFilePath),
                       [&](const testbackend::RecordedRequest&) {
                           ++uploads;
                           if (uploads == 2)
                               return testbackend::Answer::envelope(nullptr, false,
                                                                    QStringLiteral("Not a document"));
                           return testbackend::Answer::envelope(Json{{"id", 990 + uploads}});
                       });
    QCoro::waitFor(shown->state().pickFiles());
    const QList<catalog::PendingDigitalFile> failed =
        QCoro::waitFor(shown->state().uploadPendingFiles(145, true));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().name, "b.pdf");
    EXPECT_EQ(failed.first().error, "Not a document");
    EXPECT_EQ(activationFlags().mid(3), (QList<QByteArray>{"false", "false", "false"}));
}

TEST_F(DigitalFilesTest, AStoredProductSavesItsOrderAtOnce) {
    auto* shown = section(145);
    ASSERT_EQ(shown->state().files().size(), 3);
    EXPECT_EQ(shown->fileRows().size(), 3);
    // The size is a run of its own, so that an Arabic line reads "1 KB" and not "KB 1".
    const QString size = catalog::digitalFileSize(shown->state().files().first().fileSizeBytes);
    EXPECT_EQ(shown->fileRows().first()->findChild<QLabel*>("fileSubtitle")->text(),
              "12 pages · " + l10n::isolate(size, Qt::LeftToRight) + " · Preview: 3 pages");
    const qint64 first = *shown->state().files()[0].id;
    const qint64 second = *shown->state().files()[1].id;
    const qint64 third = *shown->state().files()[2].id;
    QCoro::waitFor(shown->state().reorder(0, 0)); // onto its own place: nothing
    EXPECT_TRUE(backend.requestsTo(QLatin1String(Routes::kReorderFilesPath)).isEmpty());
    // Dragged by its handle below the third row.
    QWidget* handle = shown->fileRows().first()->findChild<QWidget*>("dragHandle");
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    const QPoint below =
        shown->fileRows().last()->mapToGlobal(QPoint(10, shown->fileRows().last()->height() - 2));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(below));
    ASSERT_TRUE(waitFor([&] {
        return !shown->state().reordering() &&
               !backend.requestsTo(QLatin1String(Routes::kReorderFilesPath)).isEmpty();
    }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kReorderFilesPath))->json(),
              (Json{{"productId", 145}, {"fileIds", Json::array({second, third, first})}}));
    EXPECT_EQ(shown->state().files().last().id, first);
}

TEST_F(DigitalFilesTest, BelowSevenHundredTwentyARowTakesTwoLinesAndAddFilesTheWholeWidth) {
    auto* shown = section(145);
    const auto parts = [&] {
        QWidget* row = shown->fileRows().first();
        return std::tuple{row->findChild<QLabel*>("fileTitle"), row->findChild<WizardDropdown*>("accessMode"),
                          row->findChild<QPushButton*>("choosePreview"),
                          row->findChild<QPushButton*>("rename")};
    };
    ASSERT_TRUE(shown->wide());
    {
        const auto [title, access, preview, rename] = parts();
        ASSERT_TRUE(title && access && preview && rename);
        // One line: the access mode 190 wide beside the title.
        EXPECT_EQ(access->width(), 190);
        EXPECT_LT(access->geometry().top(), title->geometry().bottom());
        EXPECT_LT(shown->addButton()->width(), shown->width() / 2);
    }
    app->resize(600, 800);
    host->setGeometry(app->rect());
    ASSERT_TRUE(waitFor([&] { return !shown->wide(); }));
    QCoreApplication::processEvents();
    {
        const auto [title, access, preview, rename] = parts();
        ASSERT_TRUE(title && access && preview && rename);
        // The access mode and the main action halve a second line; the icon actions stay up, by the
        // subtitle.
        EXPECT_GT(access->geometry().top(), title->geometry().bottom());
        EXPECT_NEAR(access->geometry().center().y(), preview->geometry().center().y(), 1);
        EXPECT_NEAR(access->width(), preview->width(), 12);
        EXPECT_LT(rename->geometry().bottom(), access->geometry().top());
        EXPECT_GT(shown->addButton()->width(), shown->width() * 9 / 10);
    }
}

TEST_F(DigitalFilesTest, DeletingTheLastFileSaysTheProductWasSwitchedOff) {
    editors.digitalFiles =
        Json::array({Json{{"id", 950}, {"productId", 7}, {"displayName", "Only guide"}, {"totalPages", 2}}});
    bool switchedOff = false;
    auto* shown = section(7, [&] { switchedOff = true; });
    ASSERT_EQ(shown->state().files().size(), 1);
    EXPECT_EQ(shown->fileRows().first()->findChild<QWidget*>("dragHandle"), nullptr); // one file: no handle
    shown->fileRows().first()->findChild<QPushButton*>("delete")->click();
    ASSERT_TRUE(dialogShown());
    QTest::mouseClick(inDialog("yesButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return switchedOff; }));
    EXPECT_EQ(toastText(), "That was the last file, so the product was switched off.");
    EXPECT_TRUE(shown->state().files().isEmpty());
}

TEST_F(DigitalFilesTest, AViewOnlyMemberCannotChangeStoredFiles) {
    PageAccess::setReadOnlyProvider([] { return true; });
    auto* shown = section(145);
    ASSERT_EQ(shown->fileRows().size(), 3);
    EXPECT_FALSE(shown->addButton()->isEnabled());
    for (const char* name : {"choosePreview", "rename", "delete", "accessMode"})
        EXPECT_FALSE(shown->fileRows().first()->findChild<QWidget*>(QLatin1String(name))->isEnabled())
            << name;
    EXPECT_FALSE(shown->fileRows().first()->findChild<QWidget*>("dragHandle")->isEnabled());
    QCoro::waitFor(shown->state().remove(0));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(backend.requestsTo(QLatin1String(Routes::kDeleteFilePath)).isEmpty());
}

// ---- the preview pages ------------------------------------------------------------------------------------

TEST_F(DigitalFilesTest, PageListsAreReadLeniently) {
    EXPECT_EQ(catalog::formatPreviewPages(pages({8, 1, 2, 3, 5, 7})), "1-3, 5, 7-8");
    EXPECT_EQ(catalog::formatPreviewPages(pages({7, 8})), "7-8");
    EXPECT_EQ(catalog::formatPreviewPages({}), "");
    const std::pair<const char*, QSet<qint64>> valid[] = {
        {"1 - 3", pages({1, 2, 3})}, {"3-1", pages({1, 2, 3})},
        {"1–3", pages({1, 2, 3})},   {"١-٣", pages({1, 2, 3})},
        {"۱ – ۳", pages({1, 2, 3})}, {"1, 3; 5", pages({1, 3, 5})},
        {"1،3؛5", pages({1, 3, 5})}, {"3, 3, 1", pages({1, 3})},
        {"+2", pages({2})},          {"  ", {}}};
    for (const auto& [text, expected] : valid)
        EXPECT_EQ(catalog::parsePreviewPages(QString::fromUtf8(text), 10), expected) << text;
    EXPECT_EQ(catalog::parsePreviewPages(std::nullopt, 10), QSet<qint64>{});
    for (const char* text : {"0", "11", "5-11", "1-2-3", "3-", "-3", "a", "2-x"})
        EXPECT_FALSE(catalog::parsePreviewPages(QString::fromLatin1(text), 10)) << text;
    EXPECT_FALSE(catalog::parsePreviewPages(QStringLiteral("1"), 0));
}

TEST_F(DigitalFilesTest, ThePagePickerSavesTheWrittenForm) {
    auto* page = place(new QWidget);
    DigitalFileEntity stored;
    stored.id = 901;
    stored.displayName = QStringLiteral("Oud care guide");
    stored.totalPages = 10;
    stored.previewPages = QStringLiteral("1-3, 40"); // a page beyond the file: nothing chosen
    auto answer = catalog::showDigitalPreviewPagePicker(page, stored);
    ASSERT_TRUE(dialogShown());
    auto* field = dialog()->findChild<QLineEdit*>("pageList");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(dialog()->findChild<QLabel*>("pageListError")->isVisible());
    for (const char* text : {"0", "11", "1-2-3", "3-"}) {
        field->setText(QString::fromLatin1(text));
        EXPECT_TRUE(dialog()->findChild<QLabel*>("pageListError")->isVisible()) << text;
        EXPECT_EQ(dialog()->findChild<QLabel*>("pageListError")->text(),
                  "Use page numbers from 1 to 10, like 1-3, 7");
        EXPECT_FALSE(inDialog("save")->isEnabled()) << text;
    }
    field->setText(QStringLiteral("8, 7"));
    EXPECT_TRUE(inDialog("save")->isEnabled());
    EXPECT_EQ(dialog()->findChild<QLabel*>("selectedCount")->text(), "2 of 10 pages selected");
    // The tiles ask for their thumbnails as they are drawn.
    EXPECT_TRUE(
        waitFor([&] { return !backend.requestsTo(QLatin1String(Routes::kThumbnailPath)).isEmpty(); }));
    QTest::mouseClick(inDialog("save"), Qt::LeftButton);
    const auto saved = QCoro::waitFor(std::move(answer));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->previewPages, "7-8");
    EXPECT_EQ(saved->previewPageCount, 2);
    bool sent = false;
    for (const auto& part : backend.lastRequestTo(QLatin1String(Routes::kUpdateFilePath))->formParts())
        if (part.name == u"previewPages") sent = part.body == "7-8";
    EXPECT_TRUE(sent);
}

} // namespace digital_files_test
} // namespace velmora::test
