// The catalogue as a merchant builds it: a product with a photo from the merchant's own files, edited and
// copied; the catalogue workbook imported through the file dialog; a brand with its picture. Each is read
// again after the demo store has restarted, the pictures as they load from it.
#include "demo_store.h"
#include "features/catalog/selector_field.h"
#include "features/media/reorderable_images_picker.h"
#include "journeys/journey.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "support/real_file_dialog.h"
#include "workbook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace velmora::journeys {

using test::RealFileDialog;

class ProductsJourney : public Journey {
protected:
    // A PNG of the test's folder, of one colour throughout.
    QString writePicture(const QString& name, QColor colour) {
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // The row's picture, once it has come, is the one of that colour (not the missing-picture icon): it
    // loaded from the store.
    void expectPicture(const QString& rowText, QColor colour) {
        QImage picture;
        ASSERT_TRUE(waitFor([&] { return !(picture = rowPicture(rowText)).isNull(); }))
            << "no picture on the row " << rowText.toStdString();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2).name(), colour.name())
            << rowText.toStdString() << " shows a picture of " << picture.width() << " × "
            << picture.height();
    }

    // The editor's first photo, once it has come, is the one of that colour (not a broken frame).
    void expectEditorPhoto(QColor colour) {
        const media::GalleryPicture* photo = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (const media::GalleryPicture* shown : window()->findChildren<media::GalleryPicture*>())
                if (shown->isVisible() && (shown->broken() || !shown->picture().isNull())) {
                    photo = shown;
                    return true;
                }
            return false;
        })) << "no photo in the editor";
        ASSERT_FALSE(photo->broken()) << "the editor's photo did not load";
        const QImage& picture = photo->picture();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2).name(), colour.name());
    }

    [[nodiscard]] QString classificationName(const char* key = nullptr) const {
        const Json& classification = store().catalog.classifications.front();
        const char* name = key ? key : arabic() ? "classificationNameAr" : "classificationNameEn";
        return QString::fromStdString(classification.value(name, std::string()));
    }

    void openProducts() {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().UPDATEAPP_products()));
        settle();
    }
    // The editor the row's button (or "+") opened, once it has built its form (and, for a stored
    // product, shows its English name).
    void waitForEditor(bool stored) {
        ASSERT_TRUE(waitFor([&] {
            QLineEdit* name = field(S::current().ADDEDITPRODUCT_englishProductName());
            return name && (!stored || !name->text().isEmpty());
        })) << shownTexts().join(" | ").toStdString();
        settle();
    }
    [[nodiscard]] QString fieldText(const QString& label) const {
        QLineEdit* found = field(label);
        return found ? found->text() : QStringLiteral("<no field>");
    }
    // Saves the editor and waits for its toast and the list it returns to.
    void save(const QString& toast) {
        ASSERT_NO_FATAL_FAILURE(click(S::current().submit()));
        ASSERT_TRUE(waitFor([&] { return toasts().contains(toast); }))
            << toasts().join(" | ").toStdString() << " / " << shownTexts().join(" | ").toStdString();
        ASSERT_TRUE(waitFor([&] { return route() == QLatin1String("/products"); })) << route().toStdString();
        settle();
    }
};

TEST_P(ProductsJourney, AProductWithAPhotoFromAFileIsCreatedEditedAndCopiedAcrossRestarts) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QColor teal(0x1f, 0x8a, 0x70);
    const QString photo = writePicture(QStringLiteral("amber.png"), teal);
    const QString name = inLanguage("Journey Amber 50 ml", "عنبر الرحلة 50 مل");
    const QString copyName = inLanguage("Journey Amber 100 ml", "عنبر الرحلة 100 مل");

    ASSERT_NO_FATAL_FAILURE(openProducts());
    ASSERT_NO_FATAL_FAILURE(click(s.PRODUCTSVIEW_addProduct()));
    ASSERT_NO_FATAL_FAILURE(waitForEditor(false));
    ASSERT_NO_FATAL_FAILURE(
        type(s.ADDEDITPRODUCT_englishProductName(), QStringLiteral("Journey Amber 50 ml")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_arabicProductName(), QStringLiteral("عنبر الرحلة 50 مل")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_price(), QStringLiteral("12.5")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_internalBarcode(), QStringLiteral("JRN-0001")));
    QWidget* classification = named(QStringLiteral("classification"));
    ASSERT_TRUE(classification);
    ASSERT_NO_FATAL_FAILURE(click(classification->findChild<QAbstractButton*>()));
    ASSERT_NO_FATAL_FAILURE(clickRow(classificationName()));
    ASSERT_TRUE(waitFor([&] { return shows(classificationName()) && !showsRow(classificationName()); }));
    {
        RealFileDialog dialog(RealFileDialog::Open, {photo});
        QPointer<QWidget> editor = router().currentPage();
        dialog.watch(editor, QStringLiteral("the editor"));
        ASSERT_NO_FATAL_FAILURE(click(s.ADDEDITPRODUCT_addImage()));
        ASSERT_NO_FATAL_FAILURE(chooseFromMenu(s.ADDEDITPRODUCT_uploadImages()));
        ASSERT_TRUE(dialog.waitAnswered());
        EXPECT_EQ(dialog.destroyedWhileOpen(), QStringList{});
        ASSERT_TRUE(editor);
    }
    EXPECT_EQ(fieldText(s.ADDEDITPRODUCT_englishProductName()), QStringLiteral("Journey Amber 50 ml"))
        << "what was typed outlives the file dialog";
    ASSERT_NO_FATAL_FAILURE(save(s.ADDEDITPRODUCT_addedSuccessfully()));
    ASSERT_NO_FATAL_FAILURE(expectPicture(name, teal));

    // The product's classification renamed on its own page: the product names it by reference, so its
    // editor reads the new name, also after a restart.
    const QString classificationBefore = classificationName();
    const QString renamed = inLanguage("Oud & Agarwood", "العود والأغار");
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_classifications()));
    ASSERT_NO_FATAL_FAILURE(clickRowAction(classificationBefore, s.edit()));
    ASSERT_TRUE(
        waitFor([&] { return field(s.ADDEDITCLASSIFICATION_englishClassificationName()) != nullptr; }));
    settle();
    ASSERT_NO_FATAL_FAILURE(
        type(s.ADDEDITCLASSIFICATION_englishClassificationName(), QStringLiteral("Oud & Agarwood")));
    ASSERT_NO_FATAL_FAILURE(
        type(s.ADDEDITCLASSIFICATION_arabicClassificationName(), QStringLiteral("العود والأغار")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ADDEDITCLASSIFICATION_editedSuccessfully()); }))
        << toasts().join(" | ").toStdString();
    ASSERT_TRUE(waitFor([&] { return showsRow(renamed); })) << shownTexts().join(" | ").toStdString();
    const auto classificationShown = [&] {
        const auto* card =
            qobject_cast<const catalog::SelectorField*>(named(QStringLiteral("classification")));
        return card ? card->value().value_or(QString()) : QStringLiteral("<no classification card>");
    };

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openProducts());
    ASSERT_NO_FATAL_FAILURE(expectPicture(name, teal));
    ASSERT_NO_FATAL_FAILURE(clickRowAction(name, s.edit()));
    ASSERT_NO_FATAL_FAILURE(waitForEditor(true));
    ASSERT_NO_FATAL_FAILURE(expectEditorPhoto(teal));
    EXPECT_TRUE(waitFor([&] { return classificationShown() == renamed; }))
        << classificationShown().toStdString() << " (was " << classificationBefore.toStdString() << ")";
    EXPECT_EQ(fieldText(s.ADDEDITPRODUCT_arabicProductName()), QStringLiteral("عنبر الرحلة 50 مل"));
    EXPECT_EQ(fieldText(s.ADDEDITPRODUCT_internalBarcode()), QStringLiteral("JRN-0001"));
    EXPECT_DOUBLE_EQ(fieldText(s.ADDEDITPRODUCT_price()).toDouble(), 12.5);
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_price(), QStringLiteral("14.75")));
    ASSERT_NO_FATAL_FAILURE(save(s.ADDEDITPRODUCT_productEditedSuccessfully()));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openProducts());
    // The copy is another product: it starts without the source's internal barcode, and the store takes
    // none that another product has.
    ASSERT_NO_FATAL_FAILURE(clickRowAction(name, s.PRODUCTSVIEW_copyProduct()));
    ASSERT_NO_FATAL_FAILURE(waitForEditor(true));
    EXPECT_DOUBLE_EQ(fieldText(s.ADDEDITPRODUCT_price()).toDouble(), 14.75) << "the edited price";
    EXPECT_EQ(fieldText(s.ADDEDITPRODUCT_internalBarcode()), QString());
    ASSERT_NO_FATAL_FAILURE(
        type(s.ADDEDITPRODUCT_englishProductName(), QStringLiteral("Journey Amber 100 ml")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_arabicProductName(), QStringLiteral("عنبر الرحلة 100 مل")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_internalBarcode(), QStringLiteral("JRN-0001")));
    const QString taken = arabic()
                              ? QStringLiteral("الباركود الداخلي JRN-0001 مستخدم لمنتج آخر.")
                              : QStringLiteral("Another product already has the internal barcode JRN-0001.");
    expectErrorToast(taken);
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(taken); })) << toasts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITPRODUCT_internalBarcode(), QStringLiteral("JRN-0002")));
    ASSERT_NO_FATAL_FAILURE(save(s.ADDEDITPRODUCT_addedSuccessfully()));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openProducts());
    ASSERT_NO_FATAL_FAILURE(expectPicture(copyName, teal)); // the copy took the source's photo
    ASSERT_NO_FATAL_FAILURE(expectPicture(name, teal));
    ASSERT_NO_FATAL_FAILURE(clickRowAction(copyName, s.edit()));
    ASSERT_NO_FATAL_FAILURE(waitForEditor(true));
    EXPECT_EQ(fieldText(s.ADDEDITPRODUCT_internalBarcode()), QStringLiteral("JRN-0002"));
    EXPECT_DOUBLE_EQ(fieldText(s.ADDEDITPRODUCT_price()).toDouble(), 14.75);
}

INSTANTIATE_TEST_SUITE_P(Journeys, ProductsJourney, narrowSettings(), settingName);

class CatalogueImportJourney : public ProductsJourney {};

TEST_P(CatalogueImportJourney, TheWorkbookIsImportedThroughTheFileDialogAfterACancelAndAnEscape) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString workbook = filePath(QStringLiteral("catalogue.xlsx"));
    {
        using testbackend::WorkbookSheetOut;
        const QVariantList header{QStringLiteral("ID"), QStringLiteral("Name (English)"),
                                  QStringLiteral("Name (Arabic)"), QStringLiteral("Classification"),
                                  QStringLiteral("Price")};
        const QVariantList added{QVariant(), QStringLiteral("Journey Musk 20 ml"),
                                 QStringLiteral("مسك الرحلة 20 مل"),
                                 classificationName("classificationNameEn"), 8.25};
        QFile out(workbook);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(
            testbackend::writeWorkbook({WorkbookSheetOut{QStringLiteral("Products"), {header, added}}}));
    }
    const QString imported = inLanguage("Journey Musk 20 ml", "مسك الرحلة 20 مل");
    ASSERT_NO_FATAL_FAILURE(openProducts());
    ASSERT_FALSE(showsRow(imported));

    for (const RealFileDialog::Answer answer :
         {RealFileDialog::Cancel, RealFileDialog::Escape, RealFileDialog::Open}) {
        SCOPED_TRACE(answer == RealFileDialog::Cancel   ? "Cancel"
                     : answer == RealFileDialog::Escape ? "Escape"
                                                        : "Open");
        RealFileDialog dialog(answer, {workbook});
        QPointer<QWidget> list = router().currentPage();
        dialog.watch(list, QStringLiteral("the products page"));
        ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("productsMenu"))));
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        dialog.watch(menu, QStringLiteral("its menu"));
        ASSERT_NO_FATAL_FAILURE(chooseFromMenu(s.PRODUCTSVIEW_importProductsFromExcel()));
        ASSERT_TRUE(dialog.waitAnswered());
        EXPECT_EQ(dialog.destroyedWhileOpen(), QStringList{});
        ASSERT_TRUE(list) << "the dashboard is still up";
        EXPECT_EQ(route(), QStringLiteral("/products"));
    }
    ASSERT_NO_FATAL_FAILURE(click(s.PRODUCTSVIEW_createSelected()));
    ASSERT_TRUE(waitFor([&] { return showsRow(imported); })) << shownTexts().join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openProducts());
    EXPECT_TRUE(waitFor([&] { return showsRow(imported); })) << shownTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, CatalogueImportJourney, narrowSettings(), settingName);

class BrandsJourney : public ProductsJourney {};

TEST_P(BrandsJourney, ABrandsPictureChosenFromAFileLoadsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QColor plum(0x7b, 0x2d, 0x5b);
    const QString picture = writePicture(QStringLiteral("rose.png"), plum);
    const QString name = inLanguage("Journey Rose", "ورد الرحلة");
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_brands()));
    ASSERT_NO_FATAL_FAILURE(click(s.BRANDSVIEW_addBrand()));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITBRANDS_englishBrandName(), QStringLiteral("Journey Rose")));
    ASSERT_NO_FATAL_FAILURE(type(s.ADDEDITBRANDS_arabicBrandName(), QStringLiteral("ورد الرحلة")));
    {
        RealFileDialog dialog(RealFileDialog::Open, {picture});
        QPointer<QWidget> editor = router().currentPage();
        dialog.watch(editor, QStringLiteral("the brand's form"));
        ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("pictureBox"))));
        ASSERT_TRUE(dialog.waitAnswered());
        EXPECT_EQ(dialog.destroyedWhileOpen(), QStringList{});
        ASSERT_TRUE(editor);
    }
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ADDEDITBRANDS_brandAddedSuccessfully()); }));
    ASSERT_NO_FATAL_FAILURE(expectPicture(name, plum));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_brands()));
    ASSERT_NO_FATAL_FAILURE(expectPicture(name, plum));
}

INSTANTIATE_TEST_SUITE_P(Journeys, BrandsJourney, journeySettings(), settingName);

} // namespace velmora::journeys
