#pragma once

// The dialog in which one shipping rule is written: its conditions (city, cart price, total weight,
// classification) and its price. It never changes the rule it is given; Submit answers a new rule built
// from what the dialog shows, or refuses with a toast and stays open.

#include "features/shipping/shipping_rules.h"

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace velmora::shipping {

class EditShippingOverrideDialog : public QWidget {
    Q_OBJECT
public:
    EditShippingOverrideDialog(std::optional<ShippingOverrideEntity> rule, QString countryCode,
                               QList<CityEntity> cities, QList<ClassificationEntity> classifications,
                               QList<MerchantDeliveryCompanyEntity> companies, QWidget* parent = nullptr);

    [[nodiscard]] RuleDraft& draft() { return m_draft; }
    [[nodiscard]] const QList<CityEntity>& cities() const { return m_cities; }
    // The new rule built from what the dialog shows, or the first refusal.
    [[nodiscard]] Checked<ShippingOverrideEntity> result() const { return buildRule(m_draft, m_rule); }
    void redraw();

    QCoro::Task<> pickCities();
    QCoro::Task<> pickClassifications();

private:
    QCoro::Task<> loadCities();
    QWidget* build();
    QWidget* conditionTile(bool& flag, const QString& label, const QString& tooltip, QWidget* editor,
                           const QString& name);
    QWidget* rangeEditor(bool cart);
    QWidget* multiSelectField(const QString& placeholder, const QStringList& names,
                              std::function<void()> open);

    std::optional<ShippingOverrideEntity> m_rule;
    QString m_countryCode;
    QList<CityEntity> m_cities;
    QList<ClassificationEntity> m_classifications;
    QList<MerchantDeliveryCompanyEntity> m_companies;
    RuleDraft m_draft;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};

// Opens the dialog; the new rule, or nothing when it was cancelled or closed.
[[nodiscard]] QCoro::Task<std::optional<ShippingOverrideEntity>>
showEditShippingOverrideDialog(QWidget* context, std::optional<ShippingOverrideEntity> rule,
                               QString countryCode, QList<CityEntity> cities,
                               QList<ClassificationEntity> classifications,
                               QList<MerchantDeliveryCompanyEntity> companies);

} // namespace velmora::shipping
