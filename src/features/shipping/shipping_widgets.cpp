#include "features/shipping/shipping_widgets.h"

#include "core/session_facts.h"
#include "features/shipping/shipping_look.h"
#include "features/shipping/shipping_rules.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/wizard_dropdown.h"

#include <QLabel>
#include <QPushButton>

namespace velmora::shipping {

QLabel* currencySuffix() {
    auto* suffix = new QLabel(SessionFacts::storeCurrencyCode());
    suffix->setFont(look::shipTitleFont());
    suffix->setStyleSheet(QStringLiteral("color: %1; padding: 0 %2px 0 %3px;")
                              .arg(look::css(look::greyGlow))
                              .arg(look::shipGap)
                              .arg(look::shipSmallGap));
    return suffix;
}

CustomTextField* moneyField(const QString& label, std::optional<double> value,
                            std::function<void(std::optional<double>)> changed) {
    return new CustomTextField({.label = label,
                                .icon = std::nullopt,
                                .suffix = currencySuffix(),
                                .onChanged = [changed](const QString& text) { changed(parseNumber(text)); },
                                .forceLtr = true,
                                .text = moneyFieldText(value)});
}

CustomTextField* numberField(const QString& label, const QString& text, const QString& unit,
                             std::function<void(const QString&)> changed) {
    QLabel* suffix = nullptr;
    if (!unit.isEmpty()) {
        suffix = currencySuffix();
        suffix->setText(unit);
    }
    return new CustomTextField({.label = label,
                                .icon = std::nullopt,
                                .suffix = suffix,
                                .onChanged = changed,
                                .forceLtr = true,
                                .text = text});
}

QPushButton* textButton(IconGlyph icon, const QString& text, const QColor& color) {
    ButtonLook flat = flatButtonLook(color);
    flat.paddingX = look::shipSmallGap;
    flat.paddingY = look::shipSmallGap;
    flat.focusUnderline = true;
    flat.font = look::shipTitleFont();
    flat.icon = icon;
    flat.iconSize = look::fieldIconSize;
    return lookButton(text, flat);
}

QPushButton* regularButton(const QString& text) {
    const ButtonStyle& style = AppTheme::regularButton();
    ButtonLook regular = filledButtonLook(style.background);
    regular.radius = int(style.cornerRadius);
    regular.paddingX = int(style.padding);
    regular.paddingY = look::shipSmallGap;
    regular.disabledFill = look::submitDisabledBackground;
    regular.disabledText = look::submitDisabledLabel;
    regular.focusBorder = look::black;
    regular.font = look::submitLabelFont();
    return lookButton(text, regular);
}

WizardDropdown* companyDropdown(const QList<MerchantDeliveryCompanyEntity>& companies,
                                std::optional<qint64> chosen,
                                std::function<void(std::optional<qint64>)> picked) {
    const S s = S::current();
    QList<MerchantDeliveryCompanyEntity> offered = offeredCompanies(companies);
    // A company the rule already names stays shown even when it is not offered.
    const MerchantDeliveryCompanyEntity* current = companyById(companies, chosen);
    if (current && !companyById(offered, chosen)) offered.prepend(*current);
    auto* dropdown = new WizardDropdown(s.DPP_deliveryCompanyLabel(), false);
    QList<DropdownItem> items;
    int selected = -1;
    for (int k = 0; k < offered.size(); ++k) {
        const bool hidden =
            offered[k].deliveryCompany && offered[k].deliveryCompany->id == kOwnDeliveryCompany;
        items.append(
            {.text = companyName(offered[k]), .choosable = !hidden && offered[k].merchantDeliveryCompanyID});
        if (offered[k].merchantDeliveryCompanyID == chosen && chosen) selected = k;
    }
    dropdown->setItems(items);
    dropdown->setSelectedIndex(selected);
    QObject::connect(dropdown, &WizardDropdown::picked, dropdown, [offered, picked](int index) {
        if (index >= 0 && index < offered.size()) picked(offered[index].merchantDeliveryCompanyID);
    });
    return dropdown;
}

WizardDropdown* choiceDropdown(const QString& label, const QStringList& texts, int chosen,
                               std::function<void(int)> picked) {
    auto* dropdown = new WizardDropdown(label, false);
    QList<DropdownItem> items;
    for (const QString& text : texts)
        items.append({.text = text});
    dropdown->setItems(items);
    dropdown->setSelectedIndex(chosen);
    QObject::connect(dropdown, &WizardDropdown::picked, dropdown, [picked](int index) { picked(index); });
    return dropdown;
}

} // namespace velmora::shipping
