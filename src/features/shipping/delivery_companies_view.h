#pragma once

// "/settings/delivery-companies": the store's delivery companies with their logos and whether each is
// switched on; a company that is activated may be switched on and off, and the Aramex row leads to its
// account settings and its price calculator.

#include "models/commerce/delivery_records.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

namespace velmora {

class ResponsiveTable;
class TitleWidget;

namespace net {
class RowPictures;
}

namespace shipping {

constexpr qint64 kAramexCompany = 2;

// ID, Company Name (English and Arabic on two lines), Company Logo, Active, Actions.
[[nodiscard]] QList<RecordColumn<MerchantDeliveryCompanyEntity>> deliveryCompanyColumns();
// The logo a row shows: the store's own picture for its own delivery, else the company's.
[[nodiscard]] QString companyLogo(const MerchantDeliveryCompanyEntity& company);
// Whether the row's switch may be used: only an activated company is switched on or off.
[[nodiscard]] bool canSwitch(const MerchantDeliveryCompanyEntity& company);

class DeliveryCompaniesModel : public RecordTableModel<MerchantDeliveryCompanyEntity> {
public:
    explicit DeliveryCompaniesModel(QObject* parent = nullptr);
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    net::RowPictures* m_pictures;
};

class DeliveryCompaniesView : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryCompaniesView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] bool answered() const { return m_answered; }
    [[nodiscard]] const QList<MerchantDeliveryCompanyEntity>& rows() const { return m_rows; }

    QCoro::Task<> load();
    QCoro::Task<> confirmSwitch(int row);
    QCoro::Task<> enableDeliveryCompany(qint64 deliveryCompanyId, bool isEnabled);
    void openAramex(int row);
    void openCalculator();

private:
    void placeWidgets();
    QWidget* rowActions(int row);

    bool m_answered = false;
    QList<MerchantDeliveryCompanyEntity> m_rows;
    DeliveryCompaniesModel* m_model;
    TitleWidget* m_frame = nullptr;
    ResponsiveTable* m_table = nullptr;
};

} // namespace shipping
} // namespace velmora
