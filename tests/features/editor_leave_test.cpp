// Every editor on EditorPage, and every settings page that asks before its typed edits are lost: a typed
// value and then a menu entry ask the discard question once; "No" keeps the page and every typed value,
// "Yes" leaves for the menu's page.
#include "catalog_editor_routes.h"
#include "catalog_routes.h"
#include "catalog_structure_routes.h"
#include "customer_routes.h"
#include "discount_routes.h"
#include "features/admin/admin_screens.h"
#include "features/admin/domain/domain_view.h"
#include "features/admin/seo/seo_view.h"
#include "features/catalog/brand_screens.h"
#include "features/catalog/catalog_screens.h"
#include "features/catalog/classification_screens.h"
#include "features/catalog/option_group_editor.h"
#include "features/catalog/option_groups.h"
#include "features/catalog/product_options_manager.h"
#include "features/catalog/tag_screens.h"
#include "features/catalog/variant_screens.h"
#include "features/customers/add_edit_customer.h"
#include "features/customers/customers_screens.h"
#include "features/discounts/add_edit_discount.h"
#include "features/discounts/discounts_screens.h"
#include "features/inventory/branch_screens.h"
#include "features/inventory/inventory_screens.h"
#include "features/inventory/stock_screens.h"
#include "features/inventory/supplier_screens.h"
#include "features/inventory/supply_order_editor.h"
#include "features/inventory/transfer_editor.h"
#include "features/media/image_pdf_picker.h"
#include "features/products/add_edit_product.h"
#include "features/products/products_screens.h"
#include "features/templates/add_edit_template.h"
#include "features/templates/templates_screens.h"
#include "location_routes.h"
#include "navigation/leave_guard.h"
#include "product_editor_routes.h"
#include "seo_routes.h"
#include "stock_routes.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "support/screen_test.h"
#include "template_routes.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"
#include "variant_routes.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>

namespace velmora::test {
namespace editor_leave_test {

class EditorLeaveTest : public ScreenTest {
protected:
    // Opens `route` over `list`; its text field named `field` once the keyboard stands in it, else null.
    CustomTextField* openWithKeyboardIn(const char* list, const char* route, const char* field) {
        router().replaceAll(QString::fromLatin1(list));
        router().push(QString::fromLatin1(route));
        QPointer<QWidget> page = router().currentPage();
        CustomTextField* found = nullptr;
        const bool there = waitFor([&] {
            found = page ? page->findChild<CustomTextField*>(QLatin1String(field)) : nullptr;
            return found && QApplication::focusWidget() == found->input();
        });
        return there ? found : nullptr;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(testbackend::AuthRoutes::kDemoMerchantId).toStdString()},
                 {"sub", "owner@store.test"}}));
        customers::registerCustomersScreens();
        inventory::registerStockScreens();
        discounts::registerDiscountsScreens();
        products::registerProductsScreens();
        templates::registerTemplateScreens();
        catalog::registerCatalogScreens();
        admin::registerAdminScreens();
        app->resize(1280, 900);
        signInAsOwner(QStringLiteral("ecommerce,whatsapp"));
        installTeamRights();
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
        SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
        SessionFacts::setStoreCurrencyDecimals(3);
    }
    [[nodiscard]] QList<AlertDialog*> questions() const { return questionsOver(app.get()); }
    static inline const QString kMenuEntry = QStringLiteral("/notifications");
    void chooseMenuEntry() { test::chooseMenuEntry(app.get(), kMenuEntry); }

    testbackend::CustomerRoutes customerRoutes{backend};
    testbackend::LocationRoutes locations{backend};
    testbackend::CatalogRoutes catalog{backend};
    testbackend::CatalogEditorRoutes catalogEditors{backend, catalog};
    testbackend::CatalogStructureRoutes structure{backend, catalog, catalogEditors};
    testbackend::DiscountRoutes discountRoutes{backend, catalog};
    testbackend::TemplateRoutes templateRoutes{backend};
    testbackend::StockRoutes stock{backend};
    testbackend::ProductEditorRoutes productEditor{backend, catalog};
    testbackend::VariantRoutes variants{backend, catalog, catalogEditors};
    testbackend::StorefrontRoutes storefront{backend};
    testbackend::SeoRoutes seo{backend, catalog, storefront};
};

struct EditorCase {
    const char* list;
    const char* route;
    const char* field;                        // the object name of a text field to type in
    std::function<bool(QWidget* page)> ready; // its loads have answered
    const char* dropdown = nullptr;           // or of a drop-down to choose another entry of
    const char* typed = "Typed by hand";      // what is typed (as the field keeps it)
    // Or work done in a dialog of the page, and whether the page still holds it.
    std::function<void(QWidget* page)> work = nullptr;
    std::function<bool(QWidget* page)> holdsWork = nullptr;
};

template <class Editor> Editor* editorIn(QWidget* page) {
    return page ? page->findChild<Editor*>() : nullptr;
}
// For an editor whose record comes with its route and that loads nothing else.
template <class Editor> bool editorShown(QWidget* page) {
    return editorIn<Editor>(page) != nullptr;
}

TEST_F(EditorLeaveTest, AMenuEntryAsksOnceAndNoKeepsWhatWasTyped) {
    const auto productReady = [](QWidget* page) {
        auto* editor = editorIn<products::AddEditProduct>(page);
        return editor && editor->formBuilt() && editor->typesAnswered() && editor->meansAnswered();
    };
    const auto supplyOrderReady = [](QWidget* page) {
        auto* editor = editorIn<inventory::AddEditSupplyOrder>(page);
        return editor && editor->supplierBox()->closed() != WizardDropdown::Closed::loading &&
               editor->inventoryBox()->closed() != WizardDropdown::Closed::loading;
    };
    const auto branchReady = [](QWidget* page) {
        auto* editor = editorIn<inventory::AddEditBranches>(page);
        return editor && !editor->cities().isEmpty() && !editor->citiesLoading() && !editor->posLoading();
    };
    const auto transferReady = [](QWidget* page) {
        auto* editor = editorIn<inventory::AddDetailsTransferView>(page);
        if (!editor) return false;
        for (const bool from : {true, false})
            if (editor->branchBox(from)->closed() == WizardDropdown::Closed::loading ||
                editor->inventoryBox(from)->closed() == WizardDropdown::Closed::loading)
                return false;
        return true;
    };
    // A video link added in its dialog and not saved yet. Its tile asks the link for a picture: the local
    // backend's, so that no lookup leaves this machine.
    const QString link =
        backend.baseUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/demo/images/oud.jpg");
    const auto addVideoLink = [this, link](QWidget* page) {
        QTest::mouseClick(editorIn<products::AddEditProduct>(page)->addVideoButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !questions().isEmpty(); }));
        AlertDialog* dialog = questions().first();
        QTest::keyClicks(dialog->findChild<CustomTextField*>(QStringLiteral("linkField"))->input(), link);
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("confirmLink")), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return questions().isEmpty(); }));
    };
    const auto holdsVideoLink = [link](QWidget* page) {
        const QList<MediaEntity>& images = editorIn<products::AddEditProduct>(page)->images();
        return !images.isEmpty() && images.last().markedForAddPath == link;
    };
    // The product's option groups have loaded as well; the 25 ml of its Size group costs 4 more, typed and
    // not saved yet.
    const auto productOptionsReady = [productReady](QWidget* page) {
        auto* editor = editorIn<products::AddEditProduct>(page);
        return productReady(page) && editor->options().loaded && !editor->optionsSection()->loading();
    };
    const auto optionPrice = [](QWidget* page) -> CustomTextField* {
        catalog::ProductOptionGroupEditor* size =
            editorIn<products::AddEditProduct>(page)->optionsSection()->editorFor(501);
        if (!size) return nullptr;
        size->setExpanded(true);
        catalog::OptionValueRow* row = size->valueRow(5011);
        return row ? row->priceDelta() : nullptr;
    };
    const auto typeOptionPrice = [optionPrice](QWidget* page) {
        CustomTextField* price = optionPrice(page);
        ASSERT_TRUE(price);
        ASSERT_EQ(price->text(), "0");
        price->input()->setText(QStringLiteral("4"));
    };
    const auto holdsOptionPrice = [optionPrice](QWidget* page) {
        const QList<ProductOptionEntity>& groups = editorIn<products::AddEditProduct>(page)->options().groups;
        return optionPrice(page)->text() == "4" && !groups.isEmpty() && groups[0].values &&
               groups[0].values->at(0).priceDelta == 4;
    };
    const EditorCase cases[] = {
        {"/products", "/products/add", "nameEn", productReady},
        {"/products", "/products/1/edit", "nameEn", productReady},
        {.list = "/products",
         .route = "/products/1/edit",
         .field = nullptr,
         .ready = productReady,
         .work = addVideoLink,
         .holdsWork = holdsVideoLink},
        {.list = "/products",
         .route = "/products/1/edit",
         .field = nullptr,
         .ready = productOptionsReady,
         .work = typeOptionPrice,
         .holdsWork = holdsOptionPrice},
        {"/supply-orders", "/supply-orders/add", "invoiceNo", supplyOrderReady},
        {"/supply-orders", "/supply-orders/31", "invoiceNo", supplyOrderReady},
        {"/customers", "/customers/add", "firstName",
         [](QWidget* page) {
             auto* editor = editorIn<customers::AddEditCustomer>(page);
             return editor && editor->listsLoaded();
         }},
        {"/discounts", "/discounts/add", "discountName",
         [](QWidget* page) {
             auto* editor = editorIn<discounts::AddEditDiscount>(page);
             return editor && editor->typesLoaded() && editor->paymentMethodsAnswered();
         }},
        {"/discounts", "/discounts/401/edit", "discountName",
         [](QWidget* page) {
             auto* editor = editorIn<discounts::AddEditDiscount>(page);
             return editor && editor->typesLoaded() && editor->paymentMethodsAnswered() &&
                    editor->productsAnswered();
         }},
        {"/whatsapp/templates", "/whatsapp/templates/add", "templateName",
         [](QWidget* page) {
             auto* editor = editorIn<templates::AddEditWhatsappTemplate>(page);
             return editor && editor->listsLoaded() && editor->nameChecksLoaded();
         }},
        {"/whatsapp/templates", "/whatsapp/templates/12/edit", "footerContent",
         [](QWidget* page) {
             auto* editor = editorIn<templates::AddEditWhatsappTemplate>(page);
             return editor && editor->listsLoaded() && editor->entries().category.has_value();
         }},
        {"/brands", "/brands/add", "brandNameEn", editorShown<catalog::AddEditBrand>},
        {"/brands", "/brands/1/edit", "brandNameAr", editorShown<catalog::AddEditBrand>},
        {"/tags", "/tags/add", "tagNameEn", editorShown<catalog::AddEditTags>},
        {"/tags", "/tags/31/edit", "tagNameAr", editorShown<catalog::AddEditTags>},
        {"/classifications", "/classifications/add", "tax", editorShown<catalog::AddEditClassification>},
        {"/classifications", "/classifications/22/edit", "nameEn",
         editorShown<catalog::AddEditClassification>},
        {"/variants", "/variants/add", "variantCollectionName", editorShown<catalog::AddEditVariants>},
        {"/variants", "/variants/2/edit", "variantCollectionName",
         [](QWidget* page) {
             auto* editor = editorIn<catalog::AddEditVariants>(page);
             return editor && editor->submitButton()->isVisibleTo(editor); // its variants have loaded
         }},
        {"/suppliers", "/suppliers/add", "supplierName", editorShown<inventory::AddEditSupplier>},
        {"/suppliers", "/suppliers/8/edit", "supplierContact", editorShown<inventory::AddEditSupplier>},
        {"/store-branches", "/store-branches/add", "branchName", branchReady},
        {"/store-branches", "/store-branches/2/edit", "streetName", branchReady},
        {"/store-inventories", "/store-inventories/add", "inventoryTitle",
         editorShown<inventory::AddEditInventory>},
        {"/store-inventories", "/store-inventories/22/edit", "inventoryTitle",
         editorShown<inventory::AddEditInventory>},
        {"/transfers/outgoing", "/transfers/add", nullptr, transferReady, "toBranch"},
        // Settings pages that edit in place.
        {"/notifications", "/seo", "googleSiteVerification",
         [](QWidget* page) {
             auto* view = editorIn<admin::SeoView>(page);
             return view && !view->loading();
         }},
        {"/notifications", "/settings/domain", "subDomain",
         [](QWidget* page) {
             auto* view = editorIn<admin::DomainView>(page);
             return view && !view->loading();
         },
         nullptr, "typedbyhand"},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.route);
        router().replaceAll(QString::fromLatin1(c.list));
        router().push(QString::fromLatin1(c.route));
        QPointer<QWidget> page = router().currentPage();
        ASSERT_TRUE(waitFor([&] { return page && c.ready(page); }));
        chooseMenuEntry(); // nothing typed: it leaves at once
        ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == "/notifications"; }));
        EXPECT_TRUE(questions().isEmpty());

        router().replaceAll(QString::fromLatin1(c.list));
        router().push(QString::fromLatin1(c.route));
        page = router().currentPage();
        ASSERT_TRUE(waitFor([&] { return page && c.ready(page); }));
        // A typed text, or another entry of a drop-down.
        CustomTextField* field =
            c.field ? page->findChild<CustomTextField*>(QLatin1String(c.field)) : nullptr;
        WizardDropdown* box =
            c.dropdown ? page->findChild<WizardDropdown*>(QLatin1String(c.dropdown)) : nullptr;
        ASSERT_TRUE(field || box || c.work);
        int chosen = -1;
        if (field) field->input()->setText(QString::fromUtf8(c.typed));
        if (box) box->choose(chosen = box->selectedIndex() == 0 ? 1 : 0);
        if (c.work) ASSERT_NO_FATAL_FAILURE(c.work(page));
        ASSERT_NO_FATAL_FAILURE(expectOneQuestionAndStay(app.get(), kMenuEntry));
        if (field) EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
        if (box) EXPECT_EQ(box->selectedIndex(), chosen);
        if (c.holdsWork) EXPECT_TRUE(c.holdsWork(page));

        chooseMenuEntry();
        answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(waitFor([&] { return router().currentRouteName() == "/notifications"; }));
        EXPECT_TRUE(waitFor([&] { return questions().isEmpty(); }));
    }
}

// An editor opens with the keyboard in its first field that takes typing, past a read-only id, the title
// bar's switch and submit, a drop-down or a date button; Enter there keeps the page (a new brand's name
// submits, and the empty form is refused), and Shift+Tab still reaches the back arrow.
TEST_F(EditorLeaveTest, AnEditorOpensWithTheKeyboardInItsFirstField) {
    const struct {
        const char* list;
        const char* route;
        const char* field; // the object name of the text field that takes the keyboard
    } cases[] = {
        {"/suppliers", "/suppliers/add", "supplierName"},
        {"/suppliers", "/suppliers/8/edit", "supplierName"},
        {"/brands", "/brands/add", "brandNameEn"},
        {"/store-branches", "/store-branches/2/edit", "branchName"},
        {"/products", "/products/add", "nameEn"},
        {"/discounts", "/discounts/add", "discountName"},
        {"/supply-orders", "/supply-orders/add", "invoiceNo"},
        {"/store-inventories", "/store-inventories/add", "inventoryTitle"},
    };
    const auto focused = [] { return QApplication::focusWidget(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        CustomTextField* field = openWithKeyboardIn(c.list, c.route, c.field);
        ASSERT_TRUE(field) << (focused() ? focused()->metaObject()->className() : "no focus");
        QPointer<QWidget> page = router().currentPage();

        QTest::keyClick(focused(), Qt::Key_Return);
        settleEvents();
        EXPECT_EQ(router().currentPage(), page);
        EXPECT_TRUE(questions().isEmpty());

        auto* frame = page->findChild<TitleWidget*>();
        ASSERT_TRUE(frame && frame->backArrow());
        for (int press = 0; press < 6 && focused() != frame->backArrow(); ++press) {
            QTest::keyClick(focused(), Qt::Key_Backtab);
            // Every stop on the way is one the person sees: no bare scroll area, which shows nothing.
            EXPECT_EQ(qobject_cast<QScrollArea*>(focused()), nullptr) << "a stop on the page's scroll area";
        }
        EXPECT_EQ(focused(), frame->backArrow());
    }
}

// Tab from an editor's first field goes through the rest of its form, a picture box included, before the
// bottom bar's submit, and Shift+Tab from it goes up to the back arrow without passing that bar: also on a
// page whose form is made after its frame.
TEST_F(EditorLeaveTest, TabGoesThroughTheFormBeforeTheSubmitBar) {
    const struct {
        const char* list;
        const char* route;
        const char* field;
        bool picture; // the form has a picture box, which Tab reaches
    } cases[] = {
        {"/products", "/products/add", "nameEn", false},
        {"/brands", "/brands/add", "brandNameEn", true},
    };
    const auto focused = [] { return QApplication::focusWidget(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        CustomTextField* field = openWithKeyboardIn(c.list, c.route, c.field);
        ASSERT_TRUE(field);
        QWidget* page = router().currentPage();
        auto* frame = page->findChild<TitleWidget*>();
        ASSERT_TRUE(frame && frame->bottomBar() && frame->backArrow());
        QWidget* bar = frame->bottomBar();
        int stops = 0;
        bool picture = false;
        while (!bar->isAncestorOf(focused()) && stops < 300) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            ++stops;
            ASSERT_TRUE(focused() && page->isAncestorOf(focused())) << "left the page before its submit";
            picture = picture || qobject_cast<media::ImagePDFPickerView*>(focused()->parentWidget());
        }
        ASSERT_TRUE(bar->isAncestorOf(focused()));
        EXPECT_GT(stops, 1) << "the submit came right after the first field";
        EXPECT_EQ(picture, c.picture);

        field->input()->setFocus(Qt::TabFocusReason);
        for (int press = 0; press < 6 && focused() != frame->backArrow(); ++press) {
            QTest::keyClick(focused(), Qt::Key_Backtab);
            EXPECT_FALSE(bar->isAncestorOf(focused())) << "Shift+Tab went to the submit";
        }
        EXPECT_EQ(focused(), frame->backArrow());
    }
}

// Enter in an add page's field runs the same save as Submit: the first problem's toast, the keyboard in its
// field; with that field filled, the next problem's, the keyboard moved on to it.
TEST_F(EditorLeaveTest, EnterInAnAddPagesFieldSubmitsAsItsButtonDoes) {
    const struct {
        const char* list;
        const char* route;
        const char* first;
        const char* firstProblem;
        const char* next;
        const char* nextProblem;
    } cases[] = {
        {"/suppliers", "/suppliers/add", "supplierName", "Please Fill Supplier Name", "supplierContact",
         "Please Fill Contact Number"},
        {"/brands", "/brands/add", "brandNameEn", "Please Fill English Brand Name", "brandNameAr",
         "Please Fill Arabic Brand Name"},
    };
    const auto focused = [] { return QApplication::focusWidget(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        CustomTextField* first = openWithKeyboardIn(c.list, c.route, c.first);
        ASSERT_TRUE(first);
        QPointer<QWidget> page = router().currentPage();
        auto* next = page->findChild<CustomTextField*>(QLatin1String(c.next));
        ASSERT_TRUE(next);

        QTest::keyClick(first->input(), Qt::Key_Return);
        EXPECT_EQ(toastText(), QString::fromLatin1(c.firstProblem));
        EXPECT_EQ(focused(), first->input());

        QTest::keyClicks(first->input(), QStringLiteral("Amber"));
        QTest::keyClick(first->input(), Qt::Key_Return);
        EXPECT_EQ(toastText(), QString::fromLatin1(c.nextProblem));
        EXPECT_EQ(focused(), next->input());
        EXPECT_EQ(router().currentPage(), page);
    }
}

} // namespace editor_leave_test
} // namespace velmora::test
