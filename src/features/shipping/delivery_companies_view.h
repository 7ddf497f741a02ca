#pragma once

// "/settings/delivery-companies": the store's delivery companies with their logos and whether each is
// switched on; a company that is activated may be switched on and off, and the Aramex row leads to its
// account settings and its price calculator.

#include "models/commerce/delivery_records.h"
#include "navigation/list_page.h"

#include <QCoroTask>
#include <QWidget>

namespace velmora {

class ResponsiveTable;
class TitleWidget;

namespace shipping {

constexpr qint64 kAramexCompany = 2;

// ID, Company Name (English and Arabic on two lines), Company Logo, Active, Actions.
[[nodiscard]] QList<RecordColumn<MerchantDeliveryCompanyEntity>> deliveryCompanyColumns();
// The logo a row shows: the store's own picture for its own delivery, else the company's.
[[nodiscard]] QString companyLogo(const MerchantDeliveryCompanyEntity& company);
// Whether the row's switch may be used: only an activated company is switched on or off.
[[nodiscard]] bool canSwitch(const MerchantDeliveryCompanyEntity& company);

class DeliveryCompaniesView : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryCompaniesView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] bool answered() const { return m_list.answered() && !m_list.busy(); }
    [[nodiscard]] const QList<MerchantDeliveryCompanyEntity>& rows() const { return m_list.rows(); }

    QCoro::Task<> load();
    QCoro::Task<> confirmSwitch(int row);
    QCoro::Task<> enableDeliveryCompany(qint64 deliveryCompanyId, bool isEnabled);
    void openAramex(int row);
    void openCalculator();

private:
    [[nodiscard]] QList<RowAction> rowActions(int row);

    ListQuery<MerchantDeliveryCompanyEntity> m_list;
    RecordTableModel<MerchantDeliveryCompanyEntity>* m_model;
    ListPage* m_page = nullptr;
};

} // namespace shipping
} // namespace velmora
