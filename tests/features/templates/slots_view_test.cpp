#include "features/templates/slot_binding.h"
#include "features/templates/slots_view.h"
#include "features/templates/template_preview.h"
#include "features/templates/templates_look.h"
#include "features/templates/templates_screens.h"
#include "support/screen_test.h"
#include "template_routes.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/icon_font.h"
#include "ui/wizard_dropdown.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace velmora::test {
namespace slots_view_test {

using namespace templates;
using Routes = testbackend::TemplateRoutes;
const char* const kApproved = "/api/v1/Messaging/WhatsApp/GetWhatsAppApprovedTemplates";
const QString kSave = QStringLiteral("/api/WhatsApp/SaveSlotsConfig");

TemplateInventoryItem item(const char* name, const char* language, const char* category, qint64 owner,
                           std::optional<QString> body = std::nullopt) {
    return {.templateName = QString::fromLatin1(name),
            .language = QString::fromLatin1(language),
            .category = QString::fromLatin1(category),
            .body = std::move(body),
            .owner = owner};
}

WhatsappSlotBindings binding(const char* language, const char* name, qint64 owner = 1) {
    WhatsappSlotBindings b;
    b.language = QString::fromLatin1(language);
    b.templateName = QString::fromLatin1(name);
    b.templateOwner = owner;
    return b;
}

WhatsappSlotEntity slot(const char* key, const char* category, QList<WhatsappSlotBindings> bindings = {}) {
    WhatsappSlotEntity s;
    s.slotKey = QString::fromLatin1(key);
    s.metaTemplateCategory = QString::fromLatin1(category);
    if (!bindings.isEmpty()) s.bindings = bindings;
    return s;
}

TEST(SlotBinding, TheInventoryItsCategoriesAndBodies) {
    QList<PlatformTemplateEntity> platform(2);
    platform[0].templateName = QStringLiteral("shipped");
    platform[0].metaTemplateCategory = QStringLiteral("utility");
    platform[0].bodyContent = QStringLiteral("Platform body");
    platform[1].templateName = QStringLiteral("promo");
    platform[1].language = QStringLiteral("ar");
    QList<WhatsappTemplateEntity> merchant(2);
    merchant[0].templateName = QStringLiteral("shipped");
    merchant[0].language = QStringLiteral("en_US");
    merchant[0].categoryName = QStringLiteral("MARKETING");
    merchant[0].bodyContent = QStringLiteral("Merchant body");
    merchant[1].templateName = QString(); // not offered
    const QList<TemplateInventoryItem> items = buildInventory(platform, merchant);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].language, "en");
    EXPECT_EQ(items[2].owner, 2);
    EXPECT_EQ(slotCategories({slot("a", "Utility"), slot("b", "")}, items),
              (QStringList{QStringLiteral("MARKETING"), QStringLiteral("UTILITY")}));
    EXPECT_EQ(bodyLookup(items, QStringLiteral("shipped"), QStringLiteral("EN")), "Platform body");
    EXPECT_EQ(bodyLookup(items, QStringLiteral("promo"), QStringLiteral("en")), std::nullopt);
    EXPECT_TRUE(categoryShown(QStringLiteral("utility"), QStringLiteral("UTILITY")));
    EXPECT_FALSE(categoryShown(QString(), QStringLiteral("UTILITY")));
}

TEST(SlotBinding, WhatARowAcceptsAndThePlaceholdersMapped) {
    const WhatsappSlotEntity utility = slot("order_shipped", "UTILITY");
    const WhatsappSlotEntity any = slot("any", "");
    struct Case {
        const WhatsappSlotEntity& slot;
        const char* row;
        TemplateInventoryItem item;
        DropVerdict verdict;
    };
    const Case cases[] = {
        {utility, "en", item("a", "en", "UTILITY", 1), DropVerdict::accepted},
        {utility, "en", item("a", "en_US", "utility", 2), DropVerdict::accepted},
        {utility, "en", item("a", "ar", "UTILITY", 1), DropVerdict::wrongLanguage},
        {utility, "ar", item("a", "en", "MARKETING", 1), DropVerdict::wrongLanguage},
        {utility, "en", item("a", "en", "MARKETING", 1), DropVerdict::wrongCategory},
        {utility, "en", item("a", "en", "", 2), DropVerdict::accepted},
        {any, "ar", item("a", "ar_EG", "MARKETING", 2), DropVerdict::accepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropVerdict(c.slot, QString::fromLatin1(c.row), c.item), c.verdict)
            << c.item.language.toStdString() << " on " << c.row;
    EXPECT_EQ(dropMessage(DropVerdict::wrongLanguage, utility, QStringLiteral("en")),
              "Wrong language — pick a EN template");
    EXPECT_EQ(dropMessage(DropVerdict::wrongCategory, utility, QStringLiteral("en")),
              "Wrong category — this slot needs UTILITY");

    EXPECT_EQ(extractPlaceholders(QStringLiteral("{{2}} and {{ 1 }}, {{2}} again, {{01}} {{x}}")),
              (QList<qint64>{1, 2}));
    EXPECT_EQ(extractPlaceholders(QStringLiteral("{{1}} {{3}}")), (QList<qint64>{1, 3}));
    EXPECT_TRUE(extractPlaceholders(QStringLiteral("{{99999999999999999999}}")).isEmpty());
}

TEST(SlotBinding, EachMappingRowsArrowPointsFromItsPlaceholderToItsField) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        ParameterBindingForm form(QStringLiteral("order_update"), QStringLiteral("order_shipped"), {1, 2},
                                  {QStringLiteral("customer_name")});
        int arrows = 0;
        for (const IconView* icon : form.findChildren<IconView*>()) {
            if (icon->glyph() != icons::arrowLeft && icon->glyph() != solidIcon(0xF061)) continue;
            ++arrows;
            EXPECT_EQ(icon->glyph(), direction == Qt::RightToLeft ? icons::arrowLeft : solidIcon(0xF061));
        }
        EXPECT_EQ(arrows, 2);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(SlotBinding, DropsAndUnplugsMarkTheWorkingCopyAndTheSaveSendsWhatShows) {
    WhatsappSlotBindings broken = binding("en", "old_one", 2);
    broken.isBroken = true;
    broken.brokenReason = QStringLiteral("Template deleted");
    QList<WhatsappSlotEntity> working{slot("order_shipped", "UTILITY", {broken}), slot("", "UTILITY"),
                                      slot("payment_due", "")};
    EXPECT_FALSE(hasUnsavedChanges(working));
    EXPECT_EQ(findBinding(working, QStringLiteral("ORDER_SHIPPED"), QStringLiteral("EN")),
              &(*working[0].bindings)[0]);
    EXPECT_EQ(findBinding(working, QStringLiteral("payment_due"), QStringLiteral("en")), nullptr);

    // A drop on a broken binding overwrites it at once; a platform template maps nothing.
    applyDrop(working[0], QStringLiteral("en"), item("velmora_shipped", "en", "UTILITY", 1), std::nullopt);
    ASSERT_EQ(working[0].bindings->size(), 1);
    const WhatsappSlotBindings& b = working[0].bindings->at(0);
    EXPECT_EQ(b.templateName, "velmora_shipped");
    EXPECT_EQ(b.templateOwner, 1);
    EXPECT_EQ(b.isBroken, false);
    EXPECT_EQ(b.brokenReason, std::nullopt);
    EXPECT_EQ(b.parameterBindings, std::nullopt);
    EXPECT_TRUE(b.markedAsUpdated);
    EXPECT_TRUE(hasUnsavedChanges(working));

    // Unplugged and dropped again: still one binding, updated and not deleted.
    EXPECT_TRUE(unplug(working[0], QStringLiteral("en")));
    EXPECT_FALSE(effectivelyBound(rowBinding(working[0], QStringLiteral("en"))));
    applyDrop(working[0], QStringLiteral("en"), item("velmora_shipped", "en", "UTILITY", 1), std::nullopt);
    ASSERT_EQ(working[0].bindings->size(), 1);
    EXPECT_FALSE(working[0].bindings->at(0).markedForDelete);

    // A regional template on the English row shows there and replaces what the row showed.
    TextMap fields;
    fields.insert(QStringLiteral("1"), QStringLiteral("customer_name"));
    applyDrop(working[0], QStringLiteral("en"), item("my_shipped", "en_US", "", 2), fields);
    ASSERT_EQ(working[0].bindings->size(), 2);
    EXPECT_TRUE(working[0].bindings->at(0).markedForDelete);
    EXPECT_EQ(rowBinding(working[0], QStringLiteral("en"))->templateName, "my_shipped");

    // The Arabic row of a slot without bindings, unplugged: nothing to mark.
    EXPECT_FALSE(unplug(working[2], QStringLiteral("ar")));
    applyDrop(working[1], QStringLiteral("ar"), item("keyless", "ar", "", 1), std::nullopt);

    EXPECT_EQ(slotsToSave(working),
              Json::parse(
                  R"([{"SlotKey":"order_shipped","Bindings":[{"Language":"en_US","TemplateName":"my_shipped",
                 "TemplateOwner":2,"ParameterBindings":{"1":"customer_name"}}]},
                 {"SlotKey":"payment_due","Bindings":[]}])"));
    clearMarks(working);
    EXPECT_FALSE(hasUnsavedChanges(working));
}

class SlotsViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        templates::registerTemplateScreens();
        signIn();
        app->resize(1280, 900);
        signInAsOwner();
        backend.setHandler("GET", kApproved, [](const testbackend::RecordedRequest&) {
            return testbackend::Answer::envelope(
                Json::array({Json{{"id", 9},
                                  {"templateName", "order_update"},
                                  {"language", "en"},
                                  {"categoryName", "UTILITY"},
                                  {"status", 2},
                                  {"bodyContent", "Hello {{1}}, your order {{2}} is on its way."}},
                             Json{{"id", 10},
                                  {"templateName", "thanks"},
                                  {"language", "en"},
                                  {"status", 2},
                                  {"bodyContent", "Thank you for shopping with us."}}}));
        });
    }
    WhatsappSlotsView* openSlots() {
        auto* view = open<WhatsappSlotsView>(QStringLiteral("/whatsapp/slots"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(waitFor([&] { return view->loaded(); }));
        }
        return view;
    }
    const TemplateInventoryItem* find(const WhatsappSlotsView& view, const char* name) const {
        for (const TemplateInventoryItem& i : view.inventory())
            if (i.templateName == QLatin1String(name)) return &i;
        return nullptr;
    }

    Routes routes{backend};
};

TEST_F(SlotsViewTest, RowsSayWhatADropWouldDoAndSaveSendsTheWholeConfiguration) {
    auto* view = openSlots();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->saveButton()->isEnabled());
    SlotLanguageRow* english = view->row(QStringLiteral("order_shipped"), QStringLiteral("en"));
    ASSERT_TRUE(english);
    EXPECT_TRUE(english->stateText().contains(QStringLiteral("velmora_order_shipped")));
    english->hover(*find(*view, "velmora_order_shipped_ar"));
    EXPECT_EQ(english->stateText(), "Wrong language — pick a EN template");
    english->hover(std::nullopt);

    QTest::mouseClick(static_cast<QAbstractButton*>(english->unplugButton()), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return view->row(QStringLiteral("order_shipped"), QStringLiteral("en")) != english; }));
    english = view->row(QStringLiteral("order_shipped"), QStringLiteral("en"));
    EXPECT_EQ(english->stateText(), "Drop a EN template here");
    EXPECT_TRUE(english->unsavedShown());
    EXPECT_TRUE(view->saveButton()->isEnabled());

    const TemplateInventoryItem platform = *find(*view, "velmora_order_shipped");
    QCoro::waitFor(view->dropOnRow(0, QStringLiteral("en"), platform));
    view->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kSave).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(kSave)->json(),
              Json::parse(R"({"Slots":[{"SlotKey":"order_shipped","Bindings":[{"Language":"en",
                 "TemplateName":"velmora_order_shipped","TemplateOwner":1,"ParameterBindings":null}]}]})"));
    EXPECT_TRUE(waitFor([&] { return toastText() == "Slots configuration saved."; }));
    EXPECT_TRUE(waitFor([&] { return view->loaded() && !view->saveButton()->isEnabled(); }));
    // The reload shows the server's new state.
    ASSERT_TRUE(view->row(QStringLiteral("order_shipped"), QStringLiteral("en")));
    EXPECT_TRUE(view->row(QStringLiteral("order_shipped"), QStringLiteral("en"))
                    ->stateText()
                    .contains(QStringLiteral("velmora_order_shipped")));
    expectNoStaleTexts(view);
    // The language badges read "EN" and "AR" on both pages; the slot and the templates are the server's.
    expectNoLatinText(view,
                      {QStringLiteral("EN AR"), QStringLiteral("order_shipped velmora_order_shipped_ar"),
                       QStringLiteral("Sent when an order leaves the store")});
}

TEST_F(SlotsViewTest, TheKeyboardFillsASlotFromTheRowsMenuOfFittingTemplates) {
    auto* view = openSlots();
    ASSERT_TRUE(view);
    SlotLanguageRow* english = view->row(QStringLiteral("order_shipped"), QStringLiteral("en"));
    ASSERT_TRUE(english);
    auto* choose = qobject_cast<QAbstractButton*>(english->chooseButton());
    ASSERT_TRUE(choose);
    EXPECT_TRUE(choose->focusPolicy() & Qt::TabFocus);
    // Only what a drop would take: the Arabic platform template is no choice for the English row.
    QStringList names;
    for (const TemplateInventoryItem& item : english->fittingTemplates(view->inventory()))
        names << item.templateName;
    EXPECT_TRUE(names.contains("velmora_order_shipped"));
    EXPECT_FALSE(names.contains("velmora_order_shipped_ar"));

    QTest::mouseClick(static_cast<QAbstractButton*>(english->unplugButton()), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return view->row(QStringLiteral("order_shipped"), QStringLiteral("en")) != english; }));
    english = view->row(QStringLiteral("order_shipped"), QStringLiteral("en"));
    QTest::keyClick(english->chooseButton(), Qt::Key_Space);
    QMenu* menu = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (menu = english->findChild<QMenu*>(QStringLiteral("templateChoices"))); }));
    QAction* platform = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLatin1String("velmora_order_shipped "))) platform = action;
    ASSERT_TRUE(platform);
    platform->trigger();
    ASSERT_TRUE(waitFor([&] {
        SlotLanguageRow* row = view->row(QStringLiteral("order_shipped"), QStringLiteral("en"));
        return row && row->stateText().contains(QStringLiteral("velmora_order_shipped"));
    }));
    EXPECT_TRUE(view->saveButton()->isEnabled());
}

TEST_F(SlotsViewTest, AnOwnTemplatesPlaceholdersAreMappedBeforeItBinds) {
    auto* view = openSlots();
    ASSERT_TRUE(view);
    const TemplateInventoryItem own = *find(*view, "order_update");
    auto drop = view->dropOnRow(0, QStringLiteral("en"), own);
    ParameterBindingForm* form = nullptr;
    ASSERT_TRUE(waitFor([&] { return (form = app->findChild<ParameterBindingForm*>()) != nullptr; }));
    auto* assign = app->findChild<QPushButton*>(QStringLiteral("assignBinding"));
    ASSERT_TRUE(assign);
    EXPECT_EQ(form->pickers().size(), 2);
    form->choose(1, 0); // customer_name
    EXPECT_FALSE(assign->isEnabled());
    form->choose(2, 1); // order_number
    EXPECT_TRUE(assign->isEnabled());
    assign->click();
    QCoro::waitFor(std::move(drop));
    const WhatsappSlotBindings& b = view->slotList()[0].bindings->at(0);
    EXPECT_EQ(b.templateName, "order_update");
    EXPECT_EQ(b.templateOwner, 2);
    ASSERT_TRUE(b.parameterBindings);
    EXPECT_EQ(b.parameterBindings->value(QStringLiteral("1")), "customer_name");
    EXPECT_EQ(b.parameterBindings->value(QStringLiteral("2")), "order_number");

    // Cancelled: nothing changes. Without placeholders: no dialog and an empty map.
    auto cancelled = view->dropOnRow(0, QStringLiteral("en"), own);
    QPushButton* cancel = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (cancel = app->findChild<QPushButton*>(QStringLiteral("cancelBinding"))); }));
    cancel->click();
    QCoro::waitFor(std::move(cancelled));
    EXPECT_EQ(view->slotList()[0].bindings->at(0).parameterBindings->value(QStringLiteral("2")),
              "order_number");
    QCoro::waitFor(view->dropOnRow(0, QStringLiteral("en"), *find(*view, "thanks")));
    EXPECT_EQ(view->slotList()[0].bindings->at(0).parameterBindings, TextMap{});
}

TEST_F(SlotsViewTest, ThePreviewDialogShowsTheWholeBubbleInsideTheChat) {
    auto* view = openSlots();
    ASSERT_TRUE(view);
    auto* eye = view->findChild<QToolButton*>(QStringLiteral("previewTemplate"));
    ASSERT_TRUE(eye);
    eye->click();
    WhatsappTemplatePreview* preview = nullptr;
    ASSERT_TRUE(waitFor([&] {
        preview = app->findChild<WhatsappTemplatePreview*>();
        return preview && preview->isVisible();
    }));
    QWidget* bubble = preview->bubble();
    ASSERT_TRUE(
        waitFor([&] { return bubble->geometry().right() < preview->width() - look::previewPanelPadding; }));
    EXPECT_GE(bubble->x(), look::previewPanelPadding);
    QLabel* body = preview->bodyLabel();
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
}

TEST_F(SlotsViewTest, TheCategoryFilterAndAFailedMerchantListOnTheirTab) {
    backend.setHandler("GET", kApproved, [](const testbackend::RecordedRequest&) {
        return testbackend::Answer::withStatus(500);
    });
    auto* view = openSlots();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->categoryPicker());
    EXPECT_EQ(view->categoryPicker()->items().size(), 2); // all, UTILITY
    view->setTab(1);
    EXPECT_TRUE(view->body()->findChild<QWidget*>(QStringLiteral("merchantError")));
    EXPECT_TRUE(view->body()->findChild<QLabel*>(QStringLiteral("emptyInventory")));
    view->setCategoryFilter(QStringLiteral("MARKETING")); // no such category: everything shows
    EXPECT_TRUE(view->row(QStringLiteral("order_shipped"), QStringLiteral("en")));
    view->resize(880, 800);
    EXPECT_EQ(view->tab(), 0);
}

} // namespace slots_view_test
} // namespace velmora::test
