#pragma once

// The editor of one configured discount: its type and name, the Permanent and Coupon tabs with the
// period, the coupon's usage and code, the value, the conditions (a minimum order amount and payment
// methods), the products it applies to and the promo link of a coupon. It saves with one call and
// closes with a change; in edit mode it opens with the discount (the list's row, or the route's load by id).

#include "features/discounts/discount_rules.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

namespace velmora {

template <class Entries, class Request> class EditorPage;
class ActionButton;
class CustomSwitch;
class CustomTextField;
class Header;
class SubmitButton;
class TabStrip;
class TitleWidget;
class WidgetTooltip;
class WizardDropdown;

namespace catalog {
class CustomProductSearch;
}

namespace discounts {

class AddEditDiscount : public QWidget {
    Q_OBJECT
public:
    AddEditDiscount(AddEditMode mode, std::optional<ConfiguredDiscountEntity> discount,
                    QWidget* parent = nullptr);

    [[nodiscard]] const DiscountEntries& entries() const { return m_entries; }
    [[nodiscard]] const QList<DiscountProduct>& products() const { return m_products; }
    [[nodiscard]] const QList<DiscountTypeEntity>& types() const { return m_types; }
    [[nodiscard]] bool typesLoaded() const { return m_typesLoaded; }
    [[nodiscard]] bool productsAnswered() const { return m_productsAnswered; }
    [[nodiscard]] bool paymentMethodsAnswered() const { return m_methodsAnswered; }
    [[nodiscard]] bool submitReady() const;
    // What was typed differs from what the editor opened with (the leave guard asks then).
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] WizardDropdown* typePicker() const { return m_type; }
    [[nodiscard]] CustomTextField* nameField() const { return m_name; }
    [[nodiscard]] CustomTextField* couponCodeField() const { return m_couponCode; }
    [[nodiscard]] CustomTextField* percentageField() const { return m_percentage; }
    [[nodiscard]] CustomTextField* fixedAmountField() const { return m_fixedAmount; }
    [[nodiscard]] CustomTextField* minimumField() const { return m_minimum; }
    [[nodiscard]] CustomTextField* linkField() const { return m_link; }
    [[nodiscard]] WizardDropdown* linkTargetPicker() const { return m_linkTarget; }
    [[nodiscard]] catalog::CustomProductSearch* productSearch() const { return m_search; }
    // The payment method chips' texts, the switched-off ones last.
    [[nodiscard]] QStringList paymentChipTexts() const;

    void chooseTypeAt(int index);
    void setTab(int tab);
    void setStart(bool on, std::optional<QDateTime> moment);
    void setEnd(bool on, std::optional<QDateTime> moment);
    void setPromoLink(bool on);
    void setAllProducts(bool on);
    void setLinkTarget(LinkTarget target);
    void setLinkClassification(std::optional<ClassificationEntity> classification);
    void setLinkProduct(std::optional<ProductEntity> product);
    void togglePaymentMethod(qint64 id);
    // Rows for the products that are none yet, in their order (an edited discount's stored amounts).
    void fillProducts(const QList<ProductEntity>& products);
    // The search's one product: a row, or the "already assigned" notice.
    void addSearchedProduct(const ProductEntity& product);
    void removeProduct(int row);
    void copyLink();
    QCoro::Task<> submit();
    QCoro::Task<> assignProducts();
    QCoro::Task<> pickLinkProduct();
    QCoro::Task<> pickLinkClassification();

private:
    QCoro::Task<> open();
    [[nodiscard]] DiscountTyped typed() const { return {m_entries, m_products}; }
    // A load's automatic change counts as what the editor opened with while nothing was typed.
    void loaded(const std::function<void()>& change);
    QCoro::Task<> loadTypes();
    QCoro::Task<> loadPaymentMethods();
    QCoro::Task<> loadProducts();
    QCoro::Task<> loadClassifications();
    QCoro::Task<> pickDate(bool start);
    void build();
    void retranslate();
    void refresh();
    void refreshProducts();
    void refreshPaymentChips();

    AddEditMode m_mode;
    ConfiguredDiscountEntity m_discount;
    DiscountEntries m_entries;
    EditorPage<DiscountTyped, DiscountSave>* m_page = nullptr;
    QList<DiscountProduct> m_products;
    QList<DiscountTypeEntity> m_types;
    QList<GatewayMeanEntity> m_methods;
    QList<ClassificationEntity> m_classifications;
    std::optional<ProductEntity> m_linkProduct;
    bool m_typesLoaded = false;
    bool m_methodsLoaded = false;
    bool m_methodsAnswered = false;
    bool m_productsAnswered = false;
    bool m_productsAsked = false;
    bool m_built = false;
    bool m_productsWide = false; // the products' grid shows its wide columns

    TitleWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    SubmitButton* m_submit = nullptr;
    QLabel* m_idChip = nullptr;
    CustomSwitch* m_active = nullptr;
    WizardDropdown* m_type = nullptr;
    CustomTextField* m_name = nullptr;
    TabStrip* m_tabs = nullptr;
    Header* m_periodTitle = nullptr;
    CustomSwitch* m_startSwitch = nullptr;
    CustomSwitch* m_endSwitch = nullptr;
    CustomTextField* m_startField = nullptr;
    CustomTextField* m_endField = nullptr;
    ActionButton* m_pickStart = nullptr;
    ActionButton* m_pickEnd = nullptr;
    QWidget* m_usage = nullptr;
    Header* m_usageTitle = nullptr;
    CustomSwitch* m_maxUsesSwitch = nullptr;
    CustomTextField* m_maxUses = nullptr;
    CustomTextField* m_currentUses = nullptr;
    CustomSwitch* m_oneUse = nullptr;
    CustomSwitch* m_promoSwitch = nullptr;
    QWidget* m_promo = nullptr;
    WizardDropdown* m_linkTarget = nullptr;
    ActionButton* m_linkClassificationButton = nullptr;
    QLabel* m_linkClassificationName = nullptr;
    ActionButton* m_linkProductButton = nullptr;
    QLabel* m_linkProductName = nullptr;
    CustomTextField* m_link = nullptr;
    QWidget* m_conditions = nullptr;
    Header* m_conditionsTitle = nullptr;
    CustomTextField* m_minimum = nullptr;
    QLabel* m_minimumCurrency = nullptr;
    WidgetTooltip* m_minimumHelp = nullptr;
    QLabel* m_minimumHelpText = nullptr;
    QLabel* m_methodsLabel = nullptr;
    QWidget* m_chips = nullptr;
    QLabel* m_anyMethod = nullptr;
    QLabel* m_checkoutNote = nullptr;
    Header* m_valueTitle = nullptr;
    CustomTextField* m_couponCode = nullptr;
    CustomTextField* m_fixedAmount = nullptr;
    CustomTextField* m_percentage = nullptr;
    Header* m_productsTitle = nullptr;
    ActionButton* m_assign = nullptr;
    catalog::CustomProductSearch* m_search = nullptr;
    CustomSwitch* m_allSwitch = nullptr;
    QLabel* m_allProductsLine = nullptr;
    QWidget* m_productRows = nullptr;
    QGridLayout* m_productGrid = nullptr;
};

} // namespace discounts
} // namespace velmora
