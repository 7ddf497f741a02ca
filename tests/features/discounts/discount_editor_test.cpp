#include "core/date_time.h"
#include "discounts_fixture.h"
#include "features/discounts/add_edit_discount.h"
#include "features/discounts/discounts_view.h"
#include "session/signed_in_session.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora::test {
namespace discount_editor_test {

using discounts::AddEditDiscount;
const QString kAddPath = QString::fromLatin1(testbackend::DiscountRoutes::kAddPath);
const QString kUpdatePath = QString::fromLatin1(testbackend::DiscountRoutes::kUpdatePath);
const QString kTypesPath = QString::fromLatin1(testbackend::DiscountRoutes::kTypesPath);

class DiscountEditorTest : public DiscountsTest {
protected:
    // The editor of a seeded discount, opened from the list.
    AddEditDiscount* openSeeded(qint64 id) {
        router().replaceAll(QStringLiteral("/discounts"));
        auto* list = shownScreen<discounts::DiscountsView>();
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        EXPECT_TRUE(waitFor([&] { return list->list().answered() && !list->list().busy(); }));
        int row = 0;
        while (row < list->list().rows().size() && list->list().rows().at(row).id != id)
            ++row;
        list->editRow(row);
        return loaded();
    }
    AddEditDiscount* loaded() {
        auto* editor = shownScreen<AddEditDiscount>();
        EXPECT_TRUE(editor);
        if (editor) {
            EXPECT_TRUE(waitFor([&] { return editor->typesLoaded() && editor->paymentMethodsAnswered(); }));
        }
        return editor;
    }
    static void type(CustomTextField* field, const QString& text) { field->input()->setText(text); }
    Json saved(const QString& path) {
        EXPECT_TRUE(waitFor([&] { return !backend.requestsTo(path).isEmpty(); }));
        return backend.requestsTo(path).isEmpty() ? Json() : backend.lastRequestTo(path)->json();
    }
};

TEST_F(DiscountEditorTest, APaymentMethodDiscountOpensAsAPercentageWithItsMethod) {
    auto* editor = openSeeded(404); // kind 9, "gatewayMeanId" 2, no "gatewayMeanIds"
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->entries().typeId, 2);
    EXPECT_EQ(editor->typePicker()->shownText(), "Percentage");
    EXPECT_EQ(editor->entries().paymentMethodIds, QList<qint64>{2});
    EXPECT_TRUE(editor->percentageField()->isVisibleTo(editor));
    // The type list offers no payment-method kind of its own.
    for (const DiscountTypeEntity& t : editor->types())
        EXPECT_NE(t.id, 9);
    editor->submitButton()->click();
    const Json body = saved(kUpdatePath);
    EXPECT_EQ(body["DiscountTypeID"], 2);
    EXPECT_EQ(body["GatewayMeanIds"], Json::array({2}));
    EXPECT_EQ(body["Id"], 404);
}

TEST_F(DiscountEditorTest, AStoredPercentageWithDecimalsIsSentAsStoredAfterANameChange) {
    auto* editor = openSeeded(402); // 12.5 %
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->productsAnswered(); }));
    EXPECT_EQ(editor->percentageField()->text(), "12.5");
    EXPECT_EQ(editor->products().size(), 3);
    type(editor->nameField(), QStringLiteral("Oud fortnight"));
    editor->submitButton()->click();
    const Json body = saved(kUpdatePath);
    EXPECT_EQ(body["DiscountPercentage"], 12.5);
    EXPECT_EQ(body["Name"], "Oud fortnight");
    EXPECT_EQ(body["Products"].size(), 3u);
    EXPECT_TRUE(waitFor(
        [&] { return toastMessage() == S::current().ADD_EDIT_DISCOUNT_discountSuccessfullyUpdated(); }));
}

TEST_F(DiscountEditorTest, OnThePermanentTabACouponsValuesAreNotSent) {
    auto* editor = openSeeded(401); // a coupon with code, uses and a minimum
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->productsAnswered(); }));
    EXPECT_TRUE(editor->entries().coupon);
    EXPECT_EQ(editor->couponCodeField()->text(), "OMAN20");
    editor->setTab(0);
    editor->submitButton()->click();
    const Json body = saved(kUpdatePath);
    EXPECT_EQ(body["IsCoupon"], false);
    EXPECT_TRUE(body["CouponCode"].is_null());
    EXPECT_TRUE(body["MaximumUses"].is_null());
    EXPECT_EQ(body["IsAffiliate"], false);
    EXPECT_EQ(body["OneUsePerCustomer"], false);
    EXPECT_EQ(body["MinimumOrderAmount"], 5);
}

TEST_F(DiscountEditorTest, TheMinimumOrderAmountNamesItsCurrencyAndWhatItCounts) {
    auto* editor = openSeeded(401);
    ASSERT_TRUE(editor);
    CustomTextField* minimum = editor->minimumField();
    EXPECT_EQ(minimum->text(), "5.000");
    const auto* currency = qobject_cast<QLabel*>(minimum->options().suffix);
    ASSERT_TRUE(currency);
    EXPECT_EQ(currency->text(), "OMR");
    EXPECT_GT(currency->mapTo(minimum, QPoint()).x(), minimum->input()->mapTo(minimum, QPoint()).x());
    auto* help = qobject_cast<WidgetTooltip*>(minimum->options().tooltip);
    ASSERT_TRUE(help);
    const auto* explanation = qobject_cast<QLabel*>(help->description());
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->text(), S::current().ADD_EDIT_DISCOUNT_minimumOrderAmountHint());
    S::load("ar");
    EXPECT_EQ(explanation->text(), S::current().ADD_EDIT_DISCOUNT_minimumOrderAmountHint());
}

TEST_F(DiscountEditorTest, ANewDiscountChecksItsPeriodAndProductsBeforeSaving) {
    router().replaceAll(QStringLiteral("/discounts"));
    router().push(QStringLiteral("/discounts/add"));
    auto* editor = loaded();
    ASSERT_TRUE(editor);
    const S s = S::current();
    EXPECT_FALSE(editor->submitReady()); // no product yet
    editor->chooseTypeAt(0);
    type(editor->nameField(), QStringLiteral("Weekend"));
    editor->setStart(true, std::nullopt);
    QList<ProductEntity> picked{ProductEntity::fromJson(catalog.products[0]),
                                ProductEntity::fromJson(catalog.products[1])};
    editor->fillProducts(picked);
    EXPECT_TRUE(editor->submitReady());
    editor->addSearchedProduct(picked[0]);
    EXPECT_EQ(toastMessage(), s.ADD_EDIT_DISCOUNT_productAlreadyAdded());
    EXPECT_EQ(editor->products().size(), 2);
    editor->submitButton()->click();
    EXPECT_EQ(toastMessage(), s.ADD_EDIT_DISCOUNT_startDateIsEnabledPleaseSpecifyItFromTheCalender());
    EXPECT_TRUE(backend.requestsTo(kAddPath).isEmpty());
    const QDateTime start(QDate(2026, 5, 1), QTime(9, 0));
    editor->setStart(true, start);
    editor->submitButton()->click();
    const Json body = saved(kAddPath);
    EXPECT_EQ(body["StartingDateTicks"], ticksOf(start.toUTC()));
    EXPECT_TRUE(body["EndDateTicks"].is_null());
    EXPECT_EQ(body["Products"].size(), 2u);
    EXPECT_EQ(body["DiscountTypeID"], 1);
}

TEST_F(DiscountEditorTest, TheSwitchedOffPaymentMethodAndThePromoLink) {
    session::signedIn().websiteURL = QStringLiteral("https://muscat-perfumes.example/");
    auto* editor = openSeeded(407); // methods 1 and 6; the store no longer offers 6
    ASSERT_TRUE(editor);
    const S s = S::current();
    EXPECT_EQ(editor->paymentChipTexts().last().left(s.ADD_EDIT_DISCOUNT_inactivePaymentMethod().size()),
              s.ADD_EDIT_DISCOUNT_inactivePaymentMethod());
    editor->togglePaymentMethod(6);
    EXPECT_EQ(editor->entries().paymentMethodIds, QList<qint64>{1});

    editor->setPromoLink(true);
    EXPECT_EQ(editor->linkField()->text(),
              "https://muscat-perfumes.example/?_t=" +
                  QByteArray("EID3|" + QByteArray::number(editor->entries().end->toMSecsSinceEpoch() / 1000))
                      .toBase64());
    editor->copyLink();
    EXPECT_EQ(toastMessage(), s.ADD_EDIT_DISCOUNT_linkCopied());
    EXPECT_EQ(QApplication::clipboard()->text(), editor->linkField()->text());
    editor->setLinkTarget(discounts::LinkTarget::product);
    EXPECT_TRUE(editor->linkField()->text().isEmpty());
    editor->submitButton()->click();
    EXPECT_EQ(toastMessage(), s.ADD_EDIT_DISCOUNT_pleaseSelectAProductForAffiliateLink());
    session::signedIn().websiteURL.clear();
}

TEST_F(DiscountEditorTest, ADeepLinkToADiscountThatIsGoneLeavesForTheList) {
    router().replaceAll(QStringLiteral("/discounts"));
    router().push(QStringLiteral("/discounts/999/edit"));
    ASSERT_TRUE(waitFor([&] { return toastMessage() == S::current().ROUTING_recordNotFound(); }));
    EXPECT_TRUE(waitFor([&] { return router().currentRouteName() == "/discounts"; }));
    EXPECT_TRUE(backend.requestsTo(kTypesPath).isEmpty());
}

TEST_F(DiscountEditorTest, ItsTextsFollowALanguageChange) {
    auto* editor = openSeeded(401);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->productsAnswered(); }));
    expectNoStaleTexts(editor);
    expectNoLatinText(
        editor,
        {QStringLiteral(
            "Oud Royal Cambodian Hindi Muattar g")}); // classification and product names in both languages
}

// In a 460 window the page inside the dashboard's frame is about 420 wide, in the narrowest window (360)
// about 320: every line of a coupon's editor stands inside it in both languages, its products' grid
// drops its wide columns when the window narrows under it, nothing hides behind a sideways scroll and
// the calendar buttons are on screen.
TEST_F(DiscountEditorTest, ACouponsEditorFitsANarrowWindow) {
    auto* editor = openSeeded(401);
    ASSERT_TRUE(editor);
    for (const auto& [language, width] : {std::pair{"en", 420}, {"ar", 420}, {"en", 320}, {"ar", 320}}) {
        app->resize(width, 800);
        S::load(language);
        QApplication::setLayoutDirection(QString::fromLatin1(language) == "ar" ? Qt::RightToLeft
                                                                               : Qt::LeftToRight);
        settleEvents();
        for (const QScrollArea* area : editor->findChildren<QScrollArea*>())
            if (area->isVisibleTo(editor))
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << language << " " << width;
        for (const char* name : {"discountStart", "discountEnd"}) {
            const auto* pick = editor->findChild<QWidget*>(QLatin1String(name));
            ASSERT_TRUE(pick) << name;
            const QRect shown(pick->mapTo(editor, QPoint()), pick->size());
            EXPECT_TRUE(editor->rect().contains(shown)) << language << " " << width << " " << name;
        }
    }
}

} // namespace discount_editor_test
} // namespace velmora::test
