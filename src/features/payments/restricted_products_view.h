#pragma once

// The products allowed to pay with the store's restricted payment methods: one switch column per
// restricted method over the products, page by page, with the classification chips, a search that waits
// for a pause and "Show Inactive". The switches' changes stay across pages and filters until one save
// sends them all. A page pushed by the product list and by the gateway configuration; it takes no
// arguments and answers nothing.

#include "features/payments/restricted_products_rules.h"
#include "models/commerce/product_records.h"
#include "models/store/payment_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora {

class Chip;
class CustomSwitch;
class CustomTextField;
class FitTextLabel;
class ListPage;
class PaginationButtons;
class SubmitButton;
class TitleWidget;
template <class T> class RecordTableModel;

namespace payments {

struct RestrictedProductsFilter {
    std::optional<qint64> classificationId;
    bool showInactive = true;
    friend bool operator==(const RestrictedProductsFilter&, const RestrictedProductsFilter&) = default;
};

// ID, Image, Product name, Price, then one switch column per restricted method.
enum RestrictedProductsColumn {
    kRestrictedId,
    kRestrictedImage,
    kRestrictedName,
    kRestrictedPrice,
    kRestrictedFirstMean
};

class RestrictedPaymentProductsView : public QWidget {
    Q_OBJECT
public:
    explicit RestrictedPaymentProductsView(QWidget* parent = nullptr);
    ~RestrictedPaymentProductsView() override;

    // The methods and classifications have answered.
    [[nodiscard]] bool opened() const { return m_opened; }
    [[nodiscard]] const QList<MerchantPaymentMeanEntity>& restrictedMeans() const { return m_means; }
    // None until the store has restricted methods to list products for.
    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] QLabel* noMeansText() const { return m_noMeans; }
    [[nodiscard]] const QList<ProductEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] bool loadingProducts() const { return m_list.busy(); }
    [[nodiscard]] const PendingRestrictions& pendingChanges() const { return m_pending; }
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] CustomSwitch* inactiveSwitch() const { return m_inactive; }
    [[nodiscard]] const QList<Chip*>& chips() const { return m_chips; }
    [[nodiscard]] PaginationButtons* pagination() const { return m_pagination; }
    [[nodiscard]] SubmitButton* saveButton() const { return m_save; }
    // The switch of a row's method in the wide table.
    [[nodiscard]] CustomSwitch* meanSwitch(int row, int meanIndex) const;

    void chooseClassification(std::optional<qint64> id);
    void togglePending(int row, int meanIndex, bool value);
    QCoro::Task<> saveAll();

private:
    QCoro::Task<> getData();
    void buildPage();
    void showChips();
    void placeCardSwitches();
    void redraw();
    void retranslate();
    [[nodiscard]] QWidget* meanSwitchFor(const ProductEntity& product, int meanIndex);

    QList<MerchantPaymentMeanEntity> m_means;
    QList<ClassificationEntity> m_classifications;
    bool m_opened = false;
    PendingRestrictions m_pending;
    ListQuery<ProductEntity, RestrictedProductsFilter> m_list;
    RecordTableModel<ProductEntity>* m_model = nullptr;
    TitleWidget* m_waiting = nullptr; // the frame until the methods answer, and without any
    QLabel* m_noMeans = nullptr;
    QWidget* m_host = nullptr;
    ListPage* m_page = nullptr;
    QWidget* m_topInfo = nullptr;  // the explanation in the title bar (wide windows)
    QWidget* m_bodyInfo = nullptr; // and over the chips (narrow windows)
    FitTextLabel* m_topInfoText = nullptr;
    FitTextLabel* m_bodyInfoText = nullptr;
    QWidget* m_chipBox = nullptr;
    QList<Chip*> m_chips;
    CustomTextField* m_search = nullptr;
    CustomSwitch* m_inactive = nullptr;
    QWidget* m_bottom = nullptr;
    PaginationButtons* m_pagination = nullptr;
    SubmitButton* m_save = nullptr;
    bool m_scrollRestored = false;
    std::optional<bool> m_barWide;
};

} // namespace payments
} // namespace velmora
