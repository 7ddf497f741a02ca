#pragma once

// The small pieces the delivery price policy page and its rule dialog share: the currency suffix of price
// fields, the money and number fields, the flat text button, the regular button and the delivery company
// drop-down.

#include "models/commerce/delivery_records.h"
#include "ui/icon_glyph.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

class CustomTextField;
class WizardDropdown;

namespace shipping {

// The store currency code in bold light grey, for the end of a price field.
[[nodiscard]] QLabel* currencySuffix();
// A price field: the value with the store's decimals, the currency after it; every change hands over the
// parsed value (nothing for an empty text or one that is no number).
[[nodiscard]] CustomTextField* moneyField(const QString& label, std::optional<double> value,
                                          std::function<void(std::optional<double>)> changed);
// A number field without currency: the shortest text of the value, `unit` after it when given.
[[nodiscard]] CustomTextField* numberField(const QString& label, const QString& text, const QString& unit,
                                           std::function<void(const QString&)> changed);
// A flat button of coloured text with an icon before it.
[[nodiscard]] QPushButton* textButton(IconGlyph icon, const QString& text, const QColor& color);
// A filled button in the dashboard's regular button style.
[[nodiscard]] QPushButton* regularButton(const QString& text);
// A drop-down of the store's priced delivery companies, showing the one chosen (looked up in all of them).
[[nodiscard]] WizardDropdown* companyDropdown(const QList<MerchantDeliveryCompanyEntity>& companies,
                                              std::optional<qint64> chosen,
                                              std::function<void(std::optional<qint64>)> picked);
// A drop-down of fixed texts, the one at `chosen` shown.
[[nodiscard]] WizardDropdown* choiceDropdown(const QString& label, const QStringList& texts, int chosen,
                                             std::function<void(int)> picked);

} // namespace shipping
} // namespace velmora
