// The catalogue's ways into Qt's own file dialog, each opened from its own menu, button or picture box as a
// merchant does and closed by Cancel, by Escape and by Open with a real file: what it was opened from (the
// menu, its button, the page) is still there when the dialog's loop ends, and an opened file is taken.
#include "catalog_editor_routes.h"
#include "features/catalog/brand_screens.h"
#include "features/catalog/catalog_screens.h"
#include "features/catalog/digital_files.h"
#include "features/media/camera_availability.h"
#include "features/products/add_edit_product.h"
#include "features/products/product_dimensions_view.h"
#include "features/products/product_editor_rules.h"
#include "navigation/router.h"
#include "product_editor_routes.h"
#include "product_sheet_routes.h"
#include "products_fixture.h"
#include "session/signed_in_session.h"
#include "support/file_dialog_ways.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

class FileDialogWaysTest;

struct Way {
    const char* name;
    // Opens the screen and answers the button (or the picture box) that leads to the dialog.
    QWidget* (FileDialogWaysTest::*open)();
    // The entry of the button's menu that opens the dialog; none: the button opens it.
    QString (*entry)();
    const char* file;
    // The screen took the file opened.
    bool (FileDialogWaysTest::*took)() const;
};

class FileDialogWaysTest : public FileDialogWays<ProductsTest, Way> {
public: // the ways' table names the openings and checks below
    void SetUp() override {
        FileDialogWays::SetUp();
        media::CameraAvailability::setAnswerForTests(false);
        catalog::registerCatalogScreens();
        session::signedIn().storeDimensionsEnabled = true;
    }
    void TearDown() override {
        media::CameraAvailability::setAnswerForTests(std::nullopt);
        ProductsTest::TearDown();
    }

    QWidget* productsMenu() {
        products::ProductsView* list = openList();
        page = list;
        return list ? list->findChild<QAbstractButton*>(QStringLiteral("productsMenu")) : nullptr;
    }
    QWidget* dimensions(const char* button) {
        if (!openList()) return nullptr;
        auto* view = new products::ProductDimensionsView;
        router().pushBuilt(view);
        if (!waitFor([&] {
                return view->classificationsLoaded() && !view->loadingProducts() && !view->rows().isEmpty();
            }))
            return nullptr;
        page = view;
        return view->findChild<QAbstractButton*>(QLatin1String(button));
    }
    QWidget* dimensionsMenu() { return dimensions("transferMenu"); }
    QWidget* dimensionsButton() { return dimensions("importButton"); }
    products::AddEditProduct* newProduct() {
        router().replaceAll(QStringLiteral("/products"));
        router().push(QStringLiteral("/products/add"));
        products::AddEditProduct* editor = nullptr;
        if (!waitFor([&] {
                editor = shownScreen<products::AddEditProduct>();
                return editor && editor->formBuilt() && editor->typesAnswered() && editor->meansAnswered();
            }))
            return nullptr;
        page = editor;
        return editor;
    }
    QWidget* photos() {
        products::AddEditProduct* editor = newProduct();
        return editor ? editor->findChild<QAbstractButton*>(QStringLiteral("addImage")) : nullptr;
    }
    // The files section of a new digital product.
    QWidget* digitalFiles() {
        products::AddEditProduct* editor = newProduct();
        if (!editor) return nullptr;
        for (int k = 0; k < editor->productTypes().size(); ++k)
            if (editor->productTypes()[k].id == products::kDigitalTypeId) editor->chooseType(k);
        catalog::DigitalFilesSection* files = editor->digitalFilesSection();
        return files ? files->findChild<QAbstractButton*>(QStringLiteral("addFiles")) : nullptr;
    }
    // A new brand's picture box: a press on it opens the dialog.
    QWidget* brandPicture() {
        router().replaceAll(QStringLiteral("/brands"));
        router().push(QStringLiteral("/brands/add"));
        catalog::AddEditBrand* form = nullptr;
        if (!waitFor([&] { return (form = shownScreen<catalog::AddEditBrand>()) != nullptr; }))
            return nullptr;
        page = form;
        return form->findChild<QWidget*>(QStringLiteral("pictureBox"));
    }

    [[nodiscard]] bool sentTo(const char* path) const {
        return !backend.requestsTo(QLatin1String(path)).isEmpty();
    }
    [[nodiscard]] bool productsImported() const {
        return sentTo(testbackend::ProductSheetRoutes::kImportProductsPath);
    }
    [[nodiscard]] bool dimensionsImported() const {
        return sentTo(testbackend::ProductSheetRoutes::kImportDimensionsPath);
    }
    [[nodiscard]] bool photoAdded() const {
        auto* editor = qobject_cast<products::AddEditProduct*>(page.data());
        return editor && !editor->images().isEmpty();
    }
    [[nodiscard]] bool fileAdded() const {
        auto* editor = qobject_cast<products::AddEditProduct*>(page.data());
        return editor && editor->digitalFilesSection() &&
               !editor->digitalFilesSection()->state().pending().isEmpty();
    }
    [[nodiscard]] bool brandPictured() const {
        auto* form = qobject_cast<catalog::AddEditBrand*>(page.data());
        return form && form->picture().pickedBytes().has_value();
    }

    // A real file of the test's own folder.
    QString file(const char* name) {
        QFile out(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArrayLiteral("\x89PNG file bytes"));
        return out.fileName();
    }

    testbackend::ProductSheetRoutes sheets{backend, catalog};
    testbackend::CatalogEditorRoutes editors{backend, catalog};
    testbackend::ProductEditorRoutes editor{backend, catalog};
    QPointer<QWidget> page;
};

TEST_P(FileDialogWaysTest, WhatTheDialogWasOpenedFromOutlivesIt) {
    const auto& [way, answer] = GetParam();
    QPointer<QWidget> button = (this->*way.open)();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled());
    const QString path = file(way.file);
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
            if (shown->text() == way.entry()) entry = shown;
        ASSERT_TRUE(entry) << way.entry().toStdString();
        press(menu, menu->actionGeometry(entry).center());
    }
    ASSERT_TRUE(dialog.waitAnswered());
    ASSERT_TRUE(waitFor([&] { return menu.isNull(); }));
    EXPECT_TRUE(dialog.destroyedWhileOpen().isEmpty())
        << dialog.destroyedWhileOpen().join(u',').toStdString();
    ASSERT_TRUE(button);
    ASSERT_TRUE(page);
    if (answer == RealFileDialog::Open)
        EXPECT_TRUE(waitFor([&] { return (this->*way.took)(); }));
    else
        EXPECT_FALSE((this->*way.took)());
}

const Way kWays[] = {
    {"ProductImport", &FileDialogWaysTest::productsMenu,
     [] { return S::current().PRODUCTSVIEW_importProductsFromExcel(); }, "catalogue.xlsx",
     &FileDialogWaysTest::productsImported},
    {"DimensionsImportMenu", &FileDialogWaysTest::dimensionsMenu,
     [] { return S::current().PRODUCTSVIEW_importProductsFromExcel(); }, "dimensions.xlsx",
     &FileDialogWaysTest::dimensionsImported},
    {"DimensionsImportButton", &FileDialogWaysTest::dimensionsButton, nullptr, "dimensions.xlsx",
     &FileDialogWaysTest::dimensionsImported},
    {"ProductPhotos", &FileDialogWaysTest::photos, [] { return S::current().ADDEDITPRODUCT_uploadImages(); },
     "photo.png", &FileDialogWaysTest::photoAdded},
    {"DigitalFiles", &FileDialogWaysTest::digitalFiles, nullptr, "guide.pdf", &FileDialogWaysTest::fileAdded},
    {"BrandPicture", &FileDialogWaysTest::brandPicture, nullptr, "brand.png",
     &FileDialogWaysTest::brandPictured},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, FileDialogWaysTest, everyAnswer(kWays), wayAndAnswerName<Way>);

} // namespace
} // namespace velmora::test
