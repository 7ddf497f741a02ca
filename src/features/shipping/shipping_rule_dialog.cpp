#include "features/shipping/shipping_rule_dialog.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/session_facts.h"
#include "features/shipping/shipping_look.h"
#include "features/shipping/shipping_widgets.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/multi_select_picker.h"
#include "ui/orient_row_column.h"
#include "ui/section_header.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::shipping {

namespace rule_dialog {

constexpr IconGlyph dialogIcon = solidIcon(0xF0AE);     // list-check
constexpr IconGlyph conditionsIcon = solidIcon(0xF0B0); // filter
constexpr IconGlyph priceIcon = solidIcon(0xF0D6);      // money-bill
constexpr IconGlyph openIcon = solidIcon(0xF0D7);       // caret-down

QLabel* greyHint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(look::shipSmallFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    return label;
}

WidgetTooltip* helpTip(const QString& title, const QString& text) {
    auto* description = new QLabel(text);
    description->setWordWrap(true);
    return new WidgetTooltip(description, title, {.width = look::shipTooltipWidth});
}

QString cityName(const QList<CityEntity>& cities, const QString& code) {
    for (const CityEntity& city : cities)
        if (city.cityCode == code) return city.getLocalizedCityName().value_or(code);
    return code;
}

QString classificationName(const QList<ClassificationEntity>& classifications, qint64 id) {
    for (const ClassificationEntity& c : classifications)
        if (c.id == id) return c.localizedClassificationName();
    return QString::number(id);
}

} // namespace rule_dialog

using namespace rule_dialog;

EditShippingOverrideDialog::EditShippingOverrideDialog(std::optional<ShippingOverrideEntity> rule,
                                                       QString countryCode, QList<CityEntity> cities,
                                                       QList<ClassificationEntity> classifications,
                                                       QList<MerchantDeliveryCompanyEntity> companies,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_rule(std::move(rule))
    , m_countryCode(std::move(countryCode))
    , m_cities(std::move(cities))
    , m_classifications(std::move(classifications))
    , m_companies(std::move(companies))
    , m_draft(RuleDraft::from(m_rule)) {
    setObjectName(QStringLiteral("ruleForm"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    redraw();
    if (m_cities.isEmpty()) QCoro::connect(loadCities(), this, [] {});
}

QCoro::Task<> EditShippingOverrideDialog::loadCities() {
    QPointer<EditShippingOverrideDialog> self(this);
    const QString code = m_countryCode;
    const auto answer = co_await api::APICaller::instance().session().getCitiesofCountry(code);
    if (!self) co_return;
    m_cities = !answer.failed() && answer.entity() ? *answer.entity() : QList<CityEntity>{};
    redraw();
}

void EditShippingOverrideDialog::redraw() {
    // The control that asked for the redraw may be inside the old content: it goes after its event. The
    // keyboard stays on that control: the same named one of the new content takes it back, where hiding
    // the old content would hand it on to the dialog's Cancel (a box ticked, then Enter, lost the edit).
    QString focusedName;
    qsizetype focusedPlace = 0;
    if (m_content) {
        if (QWidget* focus = QApplication::focusWidget(); focus && m_content->isAncestorOf(focus)) {
            for (QWidget* up = focus; up && up != m_content && focusedName.isEmpty(); up = up->parentWidget())
                if (!up->objectName().isEmpty()) {
                    focusedName = up->objectName();
                    focusedPlace = m_content->findChildren<QWidget*>(focusedName).indexOf(up);
                }
            focus->clearFocus();
        }
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = build();
    m_column->addWidget(m_content);
    if (focusedName.isEmpty()) return;
    const QList<QWidget*> named = m_content->findChildren<QWidget*>(focusedName);
    if (focusedPlace < 0 || focusedPlace >= named.size()) return;
    QWidget* again = named[focusedPlace];
    if (again->focusPolicy() == Qt::NoFocus && !again->focusProxy()) return;
    m_content->show();
    again->setFocus(Qt::OtherFocusReason);
}

QWidget* EditShippingOverrideDialog::conditionTile(bool& flag, const QString& label, const QString& tooltip,
                                                   QWidget* editor, const QString& name) {
    auto* tile = new QWidget;
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* box = new QCheckBox(label, tile);
    box->setObjectName(name);
    box->setChecked(flag);
    box->setFont(look::shipTitleFont());
    connect(box, &QCheckBox::toggled, this, [this, &flag](bool on) {
        flag = on;
        redraw();
    });
    row->addWidget(box);
    if (!tooltip.isEmpty()) row->addWidget(helpTip(label, tooltip));
    row->addStretch(1);
    column->addLayout(row);
    if (flag)
        column->addWidget(editor);
    else
        editor->deleteLater();
    return tile;
}

QWidget* EditShippingOverrideDialog::multiSelectField(const QString& placeholder, const QStringList& names,
                                                      std::function<void()> open) {
    auto* button = new QPushButton(names.isEmpty() ? placeholder : names.join(QStringLiteral(", ")));
    button->setObjectName(QStringLiteral("multiSelectField"));
    button->setIcon(QIcon(iconPixmap(openIcon, look::fieldIconSize, look::greyText)));
    button->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    button->setCursor(Qt::PointingHandCursor);
    ButtonLook field =
        outlinedButtonLook(names.isEmpty() ? look::greyText : look::black, look::shipCardBorder);
    field.radius = look::shipCardRadius;
    field.paddingX = look::shipGap;
    field.paddingY = look::shipGap;
    field.focusBorder = AppTheme::palette().color1;
    field.focusBorderWidth = 1;
    field.textAlign = Qt::AlignLeft;
    applyButtonLook(button, field);
    connect(button, &QPushButton::clicked, this, [open] { open(); });
    return button;
}

QWidget* EditShippingOverrideDialog::rangeEditor(bool cart) {
    const S s = S::current();
    int& mode = cart ? m_draft.cartMode : m_draft.weightMode;
    std::optional<double>& min = cart ? m_draft.cartMin : m_draft.weightMin;
    std::optional<double>& max = cart ? m_draft.cartMax : m_draft.weightMax;
    const QString unit = cart ? SessionFacts::storeCurrencyCode() : s.DPP_kg();
    auto* editor = new QWidget;
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    const QStringList labels =
        cart ? QStringList{s.DPP_cartGreater(), s.DPP_cartLess(), s.DPP_cartBetween()}
             : QStringList{s.DPP_weightGreater(), s.DPP_weightLess(), s.DPP_weightBetween()};
    WizardDropdown* modes = choiceDropdown(QString(), labels, mode, [this, &mode, &min, &max](int chosen) {
        chooseRangeMode(chosen, mode, min, max);
        redraw();
    });
    modes->setObjectName(cart ? QStringLiteral("cartRangeMode") : QStringLiteral("weightRangeMode"));
    column->addWidget(modes);
    const auto field = [&unit](const QString& label, std::optional<double>& bound) {
        return numberField(label, boundFieldText(bound), unit,
                           [&bound](const QString& text) { bound = parseNumber(text); });
    };
    if (mode == 0)
        column->addWidget(field(s.DPP_rangeValue(), min));
    else if (mode == 1)
        column->addWidget(field(s.DPP_rangeValue(), max));
    else
        column->addWidget(new OrientRowColumn({field(s.DPP_min(), min), field(s.DPP_max(), max)},
                                              {.gap = look::shipGap, .staysRow = true, .equalShares = true}));
    if (cart) {
        auto* progress = new QWidget(editor);
        auto* row = new QHBoxLayout(progress);
        row->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(s.DPP_showFreeShippingProgress(), progress);
        box->setObjectName(QStringLiteral("progressBox"));
        box->setChecked(m_draft.progressOn());
        box->setEnabled(m_draft.progressAllowed());
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            m_draft.showProgress = on;
            if (on) m_draft.price = 0.0;
            redraw();
        });
        row->addWidget(box);
        if (!m_draft.progressAllowed())
            row->addWidget(helpTip(s.DPP_showFreeShippingProgress(), s.DPP_progressDisabledHint()));
        row->addStretch(1);
        column->addWidget(progress);
    }
    return editor;
}

QWidget* EditShippingOverrideDialog::build() {
    const S s = S::current();
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::shipSmallGap);
    column->addWidget(new Header(s.DPP_conditions(), conditionsIcon, content));
    column->addWidget(greyHint(s.DPP_conditionsHint(), content));

    QStringList cityNames;
    for (const QString& code : m_draft.cityCodes)
        cityNames.append(cityName(m_cities, code));
    column->addWidget(conditionTile(m_draft.cityOn, s.DPP_conditionCity(), QString(),
                                    multiSelectField(s.DPP_selectCities(), cityNames,
                                                     [this] { QCoro::connect(pickCities(), this, [] {}); }),
                                    QStringLiteral("cityCondition")));
    column->addWidget(conditionTile(m_draft.cartOn, s.DPP_conditionCartPrice(), s.DPP_cartPriceTooltip(),
                                    rangeEditor(true), QStringLiteral("cartCondition")));
    column->addWidget(conditionTile(m_draft.weightOn, s.DPP_conditionWeight(), s.DPP_weightTooltip(),
                                    rangeEditor(false), QStringLiteral("weightCondition")));

    auto* classes = new QWidget;
    auto* classColumn = new QVBoxLayout(classes);
    classColumn->setContentsMargins(0, 0, 0, 0);
    QStringList classNames;
    for (qint64 id : m_draft.classificationIds)
        classNames.append(classificationName(m_classifications, id));
    classColumn->addWidget(multiSelectField(s.DPP_selectClassifications(), classNames,
                                            [this] { QCoro::connect(pickClassifications(), this, [] {}); }));
    const auto flagBox = [this, classes, classColumn](bool& flag, const QString& label,
                                                      const QString& hintText, const char* name) {
        auto* box = new QCheckBox(label, classes);
        box->setObjectName(QLatin1String(name));
        box->setChecked(flag);
        connect(box, &QCheckBox::toggled, this, [this, &flag](bool on) {
            flag = on;
            redraw();
        });
        classColumn->addWidget(box);
        classColumn->addWidget(greyHint(hintText, classes));
    };
    flagBox(m_draft.stackable, s.DPP_stackable(), s.DPP_stackableHint(), "stackableBox");
    flagBox(m_draft.split, s.DPP_split(), s.DPP_splitHint(), "splitBox");
    column->addWidget(conditionTile(m_draft.classificationOn, s.DPP_conditionClassification(), QString(),
                                    classes, QStringLiteral("classificationCondition")));

    column->addSpacing(look::shipPad);
    column->addWidget(new Header(s.DPP_outcome(), priceIcon, content));
    auto* outcome = choiceDropdown(QString(), {s.DPP_specificPrice(), s.DPP_deliveryCompany()},
                                   m_draft.outcomeType == kCompanyPrice ? 1 : 0, [this](int chosen) {
                                       m_draft.outcomeType = chosen == 1 ? kCompanyPrice : kSpecificPrice;
                                       redraw();
                                   });
    outcome->setObjectName(QStringLiteral("outcomeDropdown"));
    QWidget* price = nullptr;
    if (m_draft.progressOn()) {
        auto* free = new CustomTextField(
            {.label = s.DPP_price(), .icon = std::nullopt, .readOnly = true, .text = s.DPP_freeShipping()});
        free->input()->setStyleSheet(
            QStringLiteral("color: %1; font-weight: 600;").arg(look::css(look::shipGreen)));
        price = free;
    } else {
        price = moneyField(m_draft.outcomeType == kCompanyPrice ? s.DPP_fallbackPrice() : s.DPP_price(),
                           m_draft.price, [this](std::optional<double> value) { m_draft.price = value; });
    }
    price->setObjectName(QStringLiteral("priceField"));
    column->addWidget(
        new OrientRowColumn({outcome, price}, {.gap = look::shipGap, .staysRow = true, .equalShares = true}));
    if (m_draft.outcomeType == kCompanyPrice) {
        WizardDropdown* companies =
            companyDropdown(m_companies, m_draft.companyId, [this](std::optional<qint64> id) {
                m_draft.companyId = id;
                redraw();
            });
        companies->setObjectName(QStringLiteral("companyDropdown"));
        column->addWidget(companies);
    }
    return content;
}

QCoro::Task<> EditShippingOverrideDialog::pickCities() {
    QPointer<EditShippingOverrideDialog> self(this);
    const QList<CityEntity> cities = m_cities;
    const std::optional<QList<CityEntity>> chosen = co_await showMultiSelectPicker<CityEntity>(
        this, cities, [](const CityEntity& c) { return c.cityCode.value_or(QString()); },
        [](const CityEntity& c) { return c.getLocalizedCityName().value_or(QString()); }, m_draft.cityCodes,
        S::current().DPP_selectCities());
    if (!self || !chosen) co_return;
    m_draft.cityCodes.clear();
    for (const CityEntity& city : *chosen)
        m_draft.cityCodes.append(city.cityCode.value_or(QString()));
    redraw();
}

QCoro::Task<> EditShippingOverrideDialog::pickClassifications() {
    QPointer<EditShippingOverrideDialog> self(this);
    QStringList selected;
    for (qint64 id : m_draft.classificationIds)
        selected.append(QString::number(id));
    const QList<ClassificationEntity> classifications = m_classifications;
    const std::optional<QList<ClassificationEntity>> chosen =
        co_await showMultiSelectPicker<ClassificationEntity>(
            this, classifications,
            [](const ClassificationEntity& c) { return c.id ? QString::number(*c.id) : QString(); },
            [](const ClassificationEntity& c) { return c.localizedClassificationName(); }, selected,
            S::current().DPP_selectClassifications());
    if (!self || !chosen) co_return;
    m_draft.classificationIds.clear();
    for (const ClassificationEntity& c : *chosen)
        if (c.id) m_draft.classificationIds.append(*c.id);
    redraw();
}

QCoro::Task<std::optional<ShippingOverrideEntity>>
showEditShippingOverrideDialog(QWidget* context, std::optional<ShippingOverrideEntity> rule,
                               QString countryCode, QList<CityEntity> cities,
                               QList<ClassificationEntity> classifications,
                               QList<MerchantDeliveryCompanyEntity> companies) {
    if (!context) co_return std::nullopt;
    auto* form = new EditShippingOverrideDialog(std::move(rule), std::move(countryCode), std::move(cities),
                                                std::move(classifications), std::move(companies));
    const std::function<FormCheck<ShippingOverrideEntity>(FormDialog&)> build =
        [form](FormDialog& dialog) -> FormCheck<ShippingOverrideEntity> {
        dialog.addWidget(form);
        return [form] { return form->result(); };
    };
    const int windowHeight = context->window() ? context->window()->height() : 0;
    FormDialogOptions options{.icon = dialogIcon,
                              .width = look::shipRuleDialogWidth,
                              .saveText = [] { return S::current().submit(); },
                              .saveName = QStringLiteral("submit"),
                              .cancelName = QStringLiteral("cancel")};
    if (windowHeight > 0) options.maxHeight = int(windowHeight * look::shipRuleDialogHeightShare);
    co_return co_await showFormDialog<ShippingOverrideEntity>(
        context, [] { return S::current().DPP_priceAndRules(); }, build, options);
}

} // namespace velmora::shipping

#include "moc_shipping_rule_dialog.cpp"
