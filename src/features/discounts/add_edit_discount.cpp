#include "features/discounts/add_edit_discount.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/customer_endpoints.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_pickers.h"
#include "features/catalog/product_search.h"
#include "features/discounts/discounts_look.h"
#include "features/media/product_picking.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_picker.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/number_formatters.h"
#include "ui/orient_row_column.h"
#include "ui/section_header.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::discounts {

namespace discount_editor {

constexpr IconGlyph kCalendarIcon = solidIcon(0xF133);
constexpr IconGlyph kClockIcon = solidIcon(0xF017);
constexpr IconGlyph kUsageIcon = solidIcon(0xF145);
constexpr IconGlyph kValueIcon = solidIcon(0xF295);
constexpr IconGlyph kConditionsIcon = solidIcon(0xF0B0);
constexpr IconGlyph kBoxIcon = solidIcon(0xF466);
constexpr IconGlyph kTrashIcon = solidIcon(0xF1F8);
constexpr IconGlyph kLinkIcon = solidIcon(0xF0C1);
constexpr IconGlyph kTreeIcon = solidIcon(0xF802); // folder tree
constexpr qint64 kTargetPrice = 8;

bool arabic() {
    return l10n::currentLocaleName() != u"en";
}

QString typeName(const DiscountTypeEntity& type) {
    return (arabic() ? type.discountTypeAr : type.discountTypeEn).value_or(QString());
}

// A payment method as "gateway / mean", or the mean alone for the store's own gateway (1) or a
// gateway without a name.
QString methodName(const GatewayMeanEntity& method) {
    const bool ar = arabic();
    const QString mean =
        method.paymentMean
            ? (ar ? method.paymentMean->titleAr : method.paymentMean->titleEn).value_or(QString())
            : QString();
    const QString gateway =
        method.paymentGetway ? (ar ? method.paymentGetway->getwayNameAr : method.paymentGetway->getwayNameEn)
                                   .value_or(QString())
                             : QString();
    if (method.paymentGetwayId == 1 || gateway.isEmpty()) return mean;
    return gateway + QStringLiteral(" / ") + mean;
}

QString dateText(const std::optional<QDateTime>& moment) {
    return moment ? Constants::formatter().format(*moment) : QString();
}

CustomTextField* field(const QString& label, bool readOnly = false) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = std::nullopt;
    options.readOnly = readOnly;
    return new CustomTextField(options);
}

// Two or more fields side by side on a wide window, under one another on a narrow one.
constexpr OrientRowColumn::Options kRow{.gap = look::discountFormGap};
// Widgets that belong together (a field and its button), side by side at every width.
constexpr OrientRowColumn::Options kLine{.gap = look::discountFormGap, .staysRow = true};

// A payment method chip: outlined, filled with the dashboard's colour when chosen; a switched-off one grey.
ChipStyle chipStyle(bool switchedOff) {
    ChipStyle chip = defaultChipStyle();
    chip.paddingX = look::discountChipPaddingX;
    chip.paddingY = look::discountChipPaddingY;
    chip.radius = look::discountChipRadius;
    chip.fill = switchedOff ? look::discountChipGrey : look::white;
    chip.border = look::discountChipGrey;
    chip.checkedAccent = AppTheme::dashButtonsColor;
    chip.checkedAlpha = 255;
    chip.checkedText = look::white;
    return chip;
}

QLabel* note(const QColor& color) {
    auto* label = new QLabel;
    QFont font = label->font();
    font.setPointSizeF(look::discountNoteTextSize);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace discount_editor

AddEditDiscount::AddEditDiscount(AddEditMode mode, std::optional<ConfiguredDiscountEntity> discount,
                                 QWidget* parent)
    : QWidget(parent)
    , m_mode(mode == AddEditMode::add ? AddEditMode::add : AddEditMode::edit)
    , m_discount(discount.value_or(ConfiguredDiscountEntity{})) {
    if (m_mode == AddEditMode::edit) m_entries = entriesOf(m_discount);
    build();
    const bool editing = m_mode == AddEditMode::edit;
    m_page = new EditorPage<DiscountTyped, DiscountSave>(
        this, typed(), [this] { return typed(); },
        [this, editing](const DiscountTyped& t) -> Checked<DiscountSave> {
            Checked<DiscountSave> checked =
                checkDiscount(t.entries, t.products, session::signedIn().storeUsesVat);
            if (checked && editing && !m_discount.id)
                return FieldProblem{{}, S::current().ADD_EDIT_DISCOUNT_undefinedError()};
            return checked;
        });
    m_page->setSubmitButton(m_submit, [this] { return submitReady(); });
    QCoro::connect(open(), this, [] {});
}

bool AddEditDiscount::hasChanges() const {
    return m_page->dirty();
}

void AddEditDiscount::loaded(const std::function<void()>& change) {
    const bool untouched = !m_page->dirty();
    change();
    if (untouched) m_page->setLoaded(typed());
}

void AddEditDiscount::build() {
    using namespace discount_editor;
    const S s = S::current();
    auto* content = new QWidget;
    content->setMaximumWidth(look::discountFormMaxWidth);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(look::discountFormGap);

    m_type = new WizardDropdown(s.ADD_EDIT_DISCOUNT_selectDiscountType(), false);
    m_type->setObjectName(QStringLiteral("discountType"));
    connect(m_type, &WizardDropdown::picked, this, &AddEditDiscount::chooseTypeAt);
    CustomTextField::Options name;
    name.label = s.ADD_EDIT_DISCOUNT_discountName();
    name.icon = std::nullopt;
    name.hint = s.ADD_EDIT_DISCOUNT_nameYourDiscountSoYouCanEasilyIdentifyIt();
    name.onChanged = [this](const QString& text) { m_entries.name = text; };
    m_name = new CustomTextField(name);
    m_name->setObjectName(QStringLiteral("discountName"));
    auto* typeAndName = new OrientRowColumn({m_type, m_name}, kRow);
    form->addWidget(typeAndName);

    // Plain texts, the chosen one in the dashboard's colour over a line of it.
    m_tabs = new TabStrip({.text = look::discountTabText,
                           .chosen = AppTheme::dashButtonsColor,
                           .indicator = look::discountTabUnderline,
                           .paddingY = 0,
                           .height = look::discountTabBarHeight,
                           .expanding = true,
                           .boldChosen = true});
    m_tabs->setTabTexts({s.ADD_EDIT_DISCOUNT_permanent(), s.ADD_EDIT_DISCOUNT_coupon()});
    connect(m_tabs, &TabStrip::currentChanged, this, &AddEditDiscount::setTab);
    form->addWidget(m_tabs);

    // The period.
    m_periodTitle = new Header(s.ADD_EDIT_DISCOUNT_periodSection(), kClockIcon);
    form->addWidget(m_periodTitle);
    const auto periodRow = [this](bool start) {
        const S t = S::current();
        auto* on = new CustomSwitch(
            [this, start](bool value) {
                if (start)
                    setStart(value, m_entries.start);
                else
                    setEnd(value, m_entries.end);
            },
            false, {});
        CustomTextField* text =
            field(start ? t.ADD_EDIT_DISCOUNT_startDate() : t.ADD_EDIT_DISCOUNT_endDate(), true);
        auto* pick = new ActionButton(
            look::discountBlue, kCalendarIcon,
            [this, start] { QCoro::connect(pickDate(start), this, [] {}); },
            {.title = start ? t.ADD_EDIT_DISCOUNT_pickStartDate() : t.ADD_EDIT_DISCOUNT_pickEndDate()});
        (start ? m_startSwitch : m_endSwitch) = on;
        (start ? m_startField : m_endField) = text;
        (start ? m_pickStart : m_pickEnd) = pick;
        pick->setObjectName(start ? QStringLiteral("discountStart") : QStringLiteral("discountEnd"));
        auto* host = new QWidget;
        auto* line = new QHBoxLayout(host);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(on, 0, Qt::AlignBottom);
        line->addWidget(text, 1);
        line->addWidget(pick, 0, Qt::AlignBottom);
        return host;
    };
    QWidget* startRow = periodRow(true);
    QWidget* endRow = periodRow(false);
    auto* period = new OrientRowColumn({startRow, endRow}, kRow);
    form->addWidget(period);

    // The coupon's usage.
    m_usage = new QWidget;
    auto* usage = new QVBoxLayout(m_usage);
    usage->setContentsMargins(0, 0, 0, 0);
    m_usageTitle = new Header(s.ADD_EDIT_DISCOUNT_usageSection(), kUsageIcon);
    usage->addWidget(m_usageTitle);
    m_maxUsesSwitch = new CustomSwitch(
        [this](bool on) {
            m_entries.maxUsesOn = on;
            if (!on) m_entries.maxUses.clear();
            refresh();
        },
        false, {});
    CustomTextField::Options maxUses;
    maxUses.label = s.ADD_EDIT_DISCOUNT_maxUses();
    maxUses.icon = std::nullopt;
    maxUses.inputFormatter = Constants::intFormatter();
    maxUses.onChanged = [this](const QString& text) { m_entries.maxUses = text; };
    m_maxUses = new CustomTextField(maxUses);
    m_maxUses->setMaximumWidth(look::discountUsesFieldWidth);
    CustomTextField::Options current;
    current.label = s.ADD_EDIT_DISCOUNT_currentUses();
    current.icon = std::nullopt;
    current.enabled = false;
    current.readOnly = true;
    m_currentUses = new CustomTextField(current);
    m_currentUses->setMaximumWidth(look::discountUsesFieldWidth);
    m_oneUse = new CustomSwitch(
        [this](bool on) {
            m_entries.oneUsePerCustomer = on;
            refresh();
        },
        false, {.title = s.ADD_EDIT_DISCOUNT_oneUsePerCustomer()});
    m_promoSwitch = new CustomSwitch([this](bool on) { setPromoLink(on); }, false,
                                     {.title = s.ADD_EDIT_DISCOUNT_affiliate()});
    m_promoSwitch->setToolTip(s.ADD_EDIT_DISCOUNT_promoLinkSwitchDescription());
    auto* uses = new OrientRowColumn({m_maxUsesSwitch, m_maxUses, m_currentUses}, kLine);
    uses->box()->addStretch(1);
    usage->addWidget(uses);
    auto* switches = new QWidget;
    auto* wrap = new WrapLayout(switches, look::discountFormGap, look::discountFormGap);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(m_oneUse);
    wrap->addWidget(m_promoSwitch);
    usage->addWidget(switches);
    form->addWidget(m_usage);

    // The promo link builder.
    m_promo = new QWidget;
    auto* promo = new QVBoxLayout(m_promo);
    promo->setContentsMargins(0, 0, 0, 0);
    m_linkTarget = new WizardDropdown(s.ADD_EDIT_DISCOUNT_linkWorksOn(), false);
    connect(m_linkTarget, &WizardDropdown::picked, this,
            [this](int index) { setLinkTarget(index < 0 ? LinkTarget::homepage : LinkTarget(index)); });
    m_linkClassificationButton = new ActionButton(
        look::discountIndigo, kTreeIcon, [this] { QCoro::connect(pickLinkClassification(), this, [] {}); },
        {.title = s.ADD_EDIT_DISCOUNT_selectClassificationForAffiliate()});
    m_linkClassificationButton->setObjectName(QStringLiteral("linkClassification"));
    m_linkClassificationName = new QLabel;
    m_linkProductButton = new ActionButton(look::discountIndigo, kBoxIcon,
                                           [this] { QCoro::connect(pickLinkProduct(), this, [] {}); },
                                           {.title = s.ADD_EDIT_DISCOUNT_selectProductForAffiliate()});
    m_linkProductButton->setObjectName(QStringLiteral("discountLinkProduct"));
    m_linkProductName = new QLabel;
    auto* target = new OrientRowColumn({m_linkTarget, m_linkClassificationButton, m_linkClassificationName,
                                        m_linkProductButton, m_linkProductName},
                                       kLine);
    target->box()->addStretch(1);
    promo->addWidget(target);
    CustomTextField::Options link;
    link.label = s.ADD_EDIT_DISCOUNT_affiliateUrl();
    link.icon = kLinkIcon;
    link.readOnly = true;
    link.forceLtr = true;
    m_link = new CustomTextField(link);
    auto* copy = new ActionButton(look::discountBlue, icons::copy, [this] { copyLink(); },
                                  {.title = s.ADD_EDIT_DISCOUNT_copyLink()});
    auto* linkLine = new OrientRowColumn({m_link, copy}, kLine);
    linkLine->box()->setStretch(0, 1);
    promo->addWidget(linkLine);
    form->addWidget(m_promo);

    // The conditions.
    m_conditions = new QWidget;
    auto* conditions = new QVBoxLayout(m_conditions);
    conditions->setContentsMargins(0, 0, 0, 0);
    m_conditionsTitle = new Header(s.ADD_EDIT_DISCOUNT_conditions(), kConditionsIcon);
    conditions->addWidget(m_conditionsTitle);
    CustomTextField::Options minimum;
    minimum.label = s.ADD_EDIT_DISCOUNT_minimumOrderAmount();
    minimum.icon = std::nullopt;
    minimum.inputFormatter = Constants::decimalFormatter();
    minimum.onChanged = [this](const QString& text) {
        m_entries.minimumOrderAmount = text;
        refresh();
    };
    // The store's currency after the amount, and what the minimum counts behind the "?".
    m_minimumCurrency = note(look::discountGrey);
    m_minimumCurrency->setText(SessionFacts::storeCurrencyCode());
    m_minimumCurrency->setObjectName(QStringLiteral("discountMinimumCurrency"));
    m_minimumCurrency->setWordWrap(false);
    m_minimumCurrency->setContentsMargins(look::discountFormGap, 0, look::discountFormGap, 0);
    minimum.suffix = m_minimumCurrency;
    m_minimumHelpText = note(look::black);
    m_minimumHelpText->setText(s.ADD_EDIT_DISCOUNT_minimumOrderAmountHint());
    m_minimumHelp = new WidgetTooltip(m_minimumHelpText, s.ADD_EDIT_DISCOUNT_minimumOrderAmount(), {});
    minimum.tooltip = m_minimumHelp;
    m_minimum = new CustomTextField(minimum);
    m_minimum->setObjectName(QStringLiteral("discountMinimum"));
    conditions->addWidget(m_minimum);
    m_methodsLabel = new QLabel;
    conditions->addWidget(m_methodsLabel);
    m_chips = new QWidget;
    // The methods wrap onto more lines where the page is narrow.
    auto* chips = new WrapLayout(m_chips, look::discountChipGap, look::discountChipGap);
    chips->setContentsMargins(0, 0, 0, 0);
    conditions->addWidget(m_chips);
    m_anyMethod = note(look::discountGrey);
    conditions->addWidget(m_anyMethod);
    m_checkoutNote = note(look::discountNoteOrange);
    conditions->addWidget(m_checkoutNote);
    form->addWidget(m_conditions);

    // The value (and on the Coupon tab the code before it).
    m_valueTitle = new Header(s.ADD_EDIT_DISCOUNT_valueSection(), kValueIcon);
    form->addWidget(m_valueTitle);
    CustomTextField::Options code;
    code.label = s.ADD_EDIT_DISCOUNT_couponCode();
    code.icon = std::nullopt;
    code.onChanged = [this](const QString& text) {
        m_entries.couponCode = text;
        refresh();
    };
    m_couponCode = new CustomTextField(code);
    form->addWidget(m_couponCode);
    CustomTextField::Options fixed;
    fixed.label = s.ADD_EDIT_DISCOUNT_fixedAmountDiscount();
    fixed.icon = std::nullopt;
    fixed.inputFormatter = Constants::decimalFormatter();
    fixed.text = m_entries.fixedAmount;
    fixed.onChanged = [this](const QString& text) {
        m_entries.fixedAmount = text;
        refreshProducts();
    };
    m_fixedAmount = new CustomTextField(fixed);
    m_fixedAmount->setObjectName(QStringLiteral("discountFixedAmount"));
    form->addWidget(m_fixedAmount);
    CustomTextField::Options percent;
    percent.label = s.ADD_EDIT_DISCOUNT_discountPercentage();
    percent.icon = std::nullopt;
    // A stored percentage keeps its decimals, and the field lets them be typed.
    percent.inputFormatter = Constants::decimalFormatter();
    percent.text = m_entries.percentage;
    percent.onChanged = [this](const QString& text) {
        if (text.isEmpty()) {
            m_percentage->setText(QStringLiteral("0"));
            return;
        }
        m_entries.percentage = text;
        refreshProducts();
    };
    m_percentage = new CustomTextField(percent);
    m_percentage->setObjectName(QStringLiteral("discountPercentage"));
    form->addWidget(m_percentage);

    // The products.
    m_productsTitle = new Header(s.ADD_EDIT_DISCOUNT_discountProducts(), kBoxIcon);
    auto* assign = new ActionButton(look::discountIndigo, kBoxIcon,
                                    [this] { QCoro::connect(assignProducts(), this, [] {}); },
                                    {.title = s.ADD_EDIT_DISCOUNT_assignProductsToDiscount()});
    m_assign = assign;
    m_allSwitch = new CustomSwitch([this](bool on) { setAllProducts(on); }, false,
                                   {.title = s.ADD_EDIT_DISCOUNT_allProducts()});
    // A product found by the search becomes a row; the field stands empty again for the next one.
    m_search = new catalog::CustomProductSearch({.onSelected =
                                                     [this](const std::optional<ProductEntity>& chosen) {
                                                         if (!chosen) return;
                                                         // A copy: `chosen` is the field's own choice,
                                                         // cleared here for the next product.
                                                         const ProductEntity product = *chosen;
                                                         m_search->input()->clear();
                                                         m_search->setSelectedProduct(std::nullopt);
                                                         addSearchedProduct(product);
                                                     },
                                                 .height = look::discountProductSearchHeight});
    m_search->setObjectName(QStringLiteral("discountProductSearch"));
    auto* title = new OrientRowColumn({m_productsTitle, assign}, kLine);
    title->box()->addStretch(1);
    auto* assignRow = new OrientRowColumn({title, m_search, m_allSwitch});
    assignRow->box()->setStretch(1, 1);
    form->addWidget(assignRow);
    m_allProductsLine = note(look::discountGreen);
    form->addWidget(m_allProductsLine);
    m_productRows = new QWidget;
    m_productGrid = new QGridLayout(m_productRows);
    m_productGrid->setContentsMargins(0, 0, 0, 0);
    // The id and classification columns come and go with the window's breakpoint.
    onWindowResized(m_productRows, [this] {
        if (isLandscape(this) != m_productsWide) refreshProducts();
    });
    form->addWidget(m_productRows);
    form->addStretch(1);

    auto* scroll = transparentScroll();
    scroll->setWidget(content);
    content->setAutoFillBackground(false);

    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    m_idChip = new QLabel;
    topRow->addWidget(m_idChip);
    topRow->addStretch(1);
    m_active = new CustomSwitch([this](bool on) { m_entries.active = on; }, true,
                                {.title = s.ADD_EDIT_DISCOUNT_isActivated()});
    topRow->addWidget(m_active);

    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(submit(), this, [] {}); }, false);
    m_frame = new TitleWidget(scroll, true,
                              m_mode == AddEditMode::add ? s.DISCOUNT_PAGE_addDiscount()
                                                         : s.DISCOUNT_PAGE_editDiscount(),
                              {.botChild = m_submit, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    m_built = true;
}

void AddEditDiscount::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(m_mode == AddEditMode::add ? s.DISCOUNT_PAGE_addDiscount()
                                                              : s.DISCOUNT_PAGE_editDiscount());
    m_active->title()->setText(s.ADD_EDIT_DISCOUNT_isActivated());
    m_type->setLabel(s.ADD_EDIT_DISCOUNT_selectDiscountType());
    m_name->setLabel(s.ADD_EDIT_DISCOUNT_discountName());
    m_name->input()->setPlaceholderText(s.ADD_EDIT_DISCOUNT_nameYourDiscountSoYouCanEasilyIdentifyIt());
    m_tabs->setTabText(0, s.ADD_EDIT_DISCOUNT_permanent());
    m_tabs->setTabText(1, s.ADD_EDIT_DISCOUNT_coupon());
    m_periodTitle->title()->setText(s.ADD_EDIT_DISCOUNT_periodSection());
    m_startField->setLabel(s.ADD_EDIT_DISCOUNT_startDate());
    m_endField->setLabel(s.ADD_EDIT_DISCOUNT_endDate());
    m_pickStart->setToolTip(s.ADD_EDIT_DISCOUNT_pickStartDate());
    m_pickEnd->setToolTip(s.ADD_EDIT_DISCOUNT_pickEndDate());
    m_usageTitle->title()->setText(s.ADD_EDIT_DISCOUNT_usageSection());
    m_maxUses->setLabel(s.ADD_EDIT_DISCOUNT_maxUses());
    m_currentUses->setLabel(s.ADD_EDIT_DISCOUNT_currentUses());
    m_oneUse->title()->setText(s.ADD_EDIT_DISCOUNT_oneUsePerCustomer());
    m_promoSwitch->title()->setText(s.ADD_EDIT_DISCOUNT_affiliate());
    m_promoSwitch->setToolTip(s.ADD_EDIT_DISCOUNT_promoLinkSwitchDescription());
    m_linkTarget->setLabel(s.ADD_EDIT_DISCOUNT_linkWorksOn());
    m_linkClassificationButton->setTitle(s.ADD_EDIT_DISCOUNT_selectClassificationForAffiliate());
    m_linkProductButton->setTitle(s.ADD_EDIT_DISCOUNT_selectProductForAffiliate());
    m_link->setLabel(s.ADD_EDIT_DISCOUNT_affiliateUrl());
    m_conditionsTitle->title()->setText(s.ADD_EDIT_DISCOUNT_conditions());
    m_minimum->setLabel(s.ADD_EDIT_DISCOUNT_minimumOrderAmount());
    m_minimumHelp->setTitle(s.ADD_EDIT_DISCOUNT_minimumOrderAmount());
    m_minimumHelpText->setText(s.ADD_EDIT_DISCOUNT_minimumOrderAmountHint());
    m_methodsLabel->setText(s.ADD_EDIT_DISCOUNT_allowedPaymentMethods());
    m_anyMethod->setText(s.ADD_EDIT_DISCOUNT_anyPaymentMethod());
    m_checkoutNote->setText(s.ADD_EDIT_DISCOUNT_checkoutOnlyNote());
    m_couponCode->setLabel(s.ADD_EDIT_DISCOUNT_couponCode());
    m_fixedAmount->setLabel(s.ADD_EDIT_DISCOUNT_fixedAmountDiscount());
    m_percentage->setLabel(s.ADD_EDIT_DISCOUNT_discountPercentage());
    m_productsTitle->title()->setText(s.ADD_EDIT_DISCOUNT_discountProducts());
    m_assign->setTitle(s.ADD_EDIT_DISCOUNT_assignProductsToDiscount());
    m_allSwitch->title()->setText(s.ADD_EDIT_DISCOUNT_allProducts());
    m_allProductsLine->setText(s.ADD_EDIT_DISCOUNT_discountAppliesToAllProducts());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    refresh();
}

QCoro::Task<> AddEditDiscount::open() {
    m_name->setText(m_entries.name);
    m_fixedAmount->setText(m_entries.fixedAmount);
    m_percentage->setText(m_entries.percentage);
    m_couponCode->setText(m_entries.couponCode);
    m_maxUses->setText(m_entries.maxUses);
    m_minimum->setText(m_entries.minimumOrderAmount);
    m_currentUses->setText(QString::number(m_discount.currentUses.value_or(0)));
    m_tabs->setCurrentIndex(m_entries.coupon ? 1 : 0);
    retranslate();
    m_page->setLoaded(typed()); // the fields as they show the record
    if (m_mode == AddEditMode::edit && !m_entries.allProducts) QCoro::connect(loadProducts(), this, [] {});
    QCoro::connect(loadPaymentMethods(), this, [] {});
    co_await loadTypes();
}

QCoro::Task<> AddEditDiscount::loadTypes() {
    QPointer<AddEditDiscount> self(this);
    const auto answer = co_await api::APICaller::instance().customers().getDiscountsTypes();
    if (!self) co_return;
    m_types.clear();
    for (const DiscountTypeEntity& type : (answer.entity() ? *answer.entity() : QList<DiscountTypeEntity>()))
        if (type.id != enumValue(DiscountTypeEnum::paymentMethodDiscount)) m_types.append(type);
    m_typesLoaded = !answer.failed();
    // A new discount starts without a type; an edited one with its own when the list has it.
    if (m_mode == AddEditMode::add) loaded([this] { m_entries.typeId.reset(); });
    refresh();
}

QCoro::Task<> AddEditDiscount::loadPaymentMethods() {
    QPointer<AddEditDiscount> self(this);
    const auto answer = co_await api::APICaller::instance().payments().getPaymentMethods();
    if (!self) co_return;
    m_methods = (answer.entity() ? *answer.entity() : QList<GatewayMeanEntity>());
    m_methodsAnswered = true;
    m_methodsLoaded = !answer.failed();
    refresh();
}

QCoro::Task<> AddEditDiscount::loadProducts() {
    if (!m_discount.id || m_productsAsked) co_return;
    m_productsAsked = true;
    QPointer<AddEditDiscount> self(this);
    const auto answer =
        co_await api::APICaller::instance().customers().getConfiguredDiscountProducts(*m_discount.id);
    if (!self) co_return;
    m_productsAnswered = !answer.failed();
    loaded([this, &answer] { fillProducts((answer.entity() ? *answer.entity() : QList<ProductEntity>())); });
}

QCoro::Task<> AddEditDiscount::loadClassifications() {
    if (!m_classifications.isEmpty()) co_return;
    QPointer<AddEditDiscount> self(this);
    const auto answer = co_await api::APICaller::instance().classifications().getClassifications();
    if (!self) co_return;
    m_classifications = (answer.entity() ? *answer.entity() : QList<ClassificationEntity>());
    refresh();
}

bool AddEditDiscount::submitReady() const {
    if (!m_typesLoaded) return false;
    if (m_entries.allProducts) return true;
    return m_mode == AddEditMode::add ? !m_products.isEmpty() : m_productsAnswered;
}

void AddEditDiscount::chooseTypeAt(int index) {
    if (index < 0 || index >= m_types.size() || !m_types.at(index).id) return;
    chooseType(m_entries, *m_types.at(index).id);
    if (!m_entries.allProducts && m_mode == AddEditMode::edit && !m_productsAnswered)
        QCoro::connect(loadProducts(), this, [] {});
    m_minimum->setText(m_entries.minimumOrderAmount);
    refresh();
}

void AddEditDiscount::setTab(int tab) {
    m_entries.coupon = tab == 1;
    if (m_tabs->currentIndex() != tab) m_tabs->setCurrentIndex(tab);
    refresh();
}

void AddEditDiscount::setStart(bool on, std::optional<QDateTime> moment) {
    m_entries.startOn = on;
    m_entries.start = moment;
    refresh();
}

void AddEditDiscount::setEnd(bool on, std::optional<QDateTime> moment) {
    m_entries.endOn = on;
    m_entries.end = moment;
    refresh();
}

void AddEditDiscount::setPromoLink(bool on) {
    m_entries.promoLink = on;
    refresh();
}

void AddEditDiscount::setAllProducts(bool on) {
    m_entries.allProducts = on;
    if (!on && m_mode == AddEditMode::edit && !m_productsAnswered)
        QCoro::connect(loadProducts(), this, [] {});
    refresh();
}

void AddEditDiscount::setLinkTarget(LinkTarget target) {
    m_entries.linkTarget = target;
    if (target == LinkTarget::classification) QCoro::connect(loadClassifications(), this, [] {});
    refresh();
}

void AddEditDiscount::setLinkClassification(std::optional<ClassificationEntity> classification) {
    m_entries.linkClassificationId = classification ? classification->id : std::nullopt;
    if (classification) {
        const auto known =
            std::find_if(m_classifications.begin(), m_classifications.end(),
                         [&](const ClassificationEntity& c) { return c.id == classification->id; });
        if (known == m_classifications.end()) m_classifications.append(*classification);
    }
    refresh();
}

QCoro::Task<> AddEditDiscount::pickLinkClassification() {
    QPointer<AddEditDiscount> self(this);
    std::optional<ClassificationEntity> current;
    for (const ClassificationEntity& c : m_classifications)
        if (c.id && c.id == m_entries.linkClassificationId) current = c;
    const std::optional<ClassificationEntity> picked =
        co_await catalog::pickSingleClassification(this, current);
    if (!self || !picked) co_return;
    setLinkClassification(picked);
}

void AddEditDiscount::setLinkProduct(std::optional<ProductEntity> product) {
    m_linkProduct = product;
    m_entries.linkProductId = product ? product->id : std::nullopt;
    refresh();
}

void AddEditDiscount::togglePaymentMethod(qint64 id) {
    if (!m_entries.paymentMethodIds.removeOne(id)) m_entries.paymentMethodIds.append(id);
    refresh();
}

void AddEditDiscount::fillProducts(const QList<ProductEntity>& products) {
    const bool usesVat = session::signedIn().storeUsesVat;
    for (const ProductEntity& product : products) {
        const bool known = std::any_of(m_products.begin(), m_products.end(), [&](const DiscountProduct& row) {
            return row.product.id == product.id;
        });
        if (known) continue;
        double stored = 0;
        for (const ProductsDiscountsEntity& p :
             m_discount.products.value_or(QList<ProductsDiscountsEntity>()))
            if (p.productId == product.id) {
                stored = p.discountAmount.value_or(0);
                break;
            }
        m_products.append(discountProduct(product, m_mode == AddEditMode::edit ? stored : 0, usesVat));
    }
    refresh();
}

void AddEditDiscount::addSearchedProduct(const ProductEntity& product) {
    const bool known = std::any_of(m_products.begin(), m_products.end(),
                                   [&](const DiscountProduct& row) { return row.product.id == product.id; });
    if (known) {
        toastInfoShow(S::current().ADD_EDIT_DISCOUNT_productAlreadyAdded());
        return;
    }
    fillProducts({product});
}

void AddEditDiscount::removeProduct(int row) {
    if (row < 0 || row >= m_products.size()) return;
    m_products.removeAt(row);
    refresh();
}

void AddEditDiscount::copyLink() {
    const std::optional<QString> link = promoLink(session::signedIn().websiteURL, m_entries);
    if (!link) return;
    QApplication::clipboard()->setText(*link);
    toastSuccessShow(S::current().ADD_EDIT_DISCOUNT_linkCopied());
}

QCoro::Task<> AddEditDiscount::assignProducts() {
    QPointer<AddEditDiscount> self(this);
    QList<ProductEntity> current;
    for (const DiscountProduct& row : m_products)
        current.append(row.product);
    const QString heroTag = QStringLiteral("home2");
    const std::optional<QList<ProductEntity>> picked = co_await media::pickProducts(current, heroTag);
    if (!self) co_return;
    if (picked) {
        m_products.erase(std::remove_if(m_products.begin(), m_products.end(),
                                        [&](const DiscountProduct& row) {
                                            return std::none_of(picked->begin(), picked->end(),
                                                                [&](const ProductEntity& p) {
                                                                    return p.id == row.product.id;
                                                                });
                                        }),
                         m_products.end());
        fillProducts(*picked);
    }
    refresh();
}

QCoro::Task<> AddEditDiscount::pickLinkProduct() {
    QPointer<AddEditDiscount> self(this);
    const QString heroTag = QStringLiteral("affiliate_product");
    const std::optional<ProductEntity> picked = co_await media::pickProduct(m_linkProduct, heroTag);
    if (!self) co_return;
    if (picked) setLinkProduct(picked);
    refresh();
}

QCoro::Task<> AddEditDiscount::pickDate(bool start) {
    QPointer<AddEditDiscount> self(this);
    const QDateTime now = QDateTime::currentDateTime();
    std::optional<QDateTime> initial = start ? m_entries.start : m_entries.end;
    if (!start && m_entries.start && *m_entries.start > now) initial = m_entries.start;
    // The start is never after the end, the end never before the start.
    const Constants::PickDateBounds bounds{.earliest = start ? std::nullopt : m_entries.start,
                                           .latest = start ? m_entries.end : std::nullopt};
    const std::optional<QDateTime> picked = co_await Constants::pickDate(this, initial.value_or(now), bounds);
    if (!self || !picked) co_return;
    if (start)
        setStart(m_entries.startOn, picked->toLocalTime());
    else
        setEnd(m_entries.endOn, picked->toLocalTime());
}

QCoro::Task<> AddEditDiscount::submit() {
    const bool adding = m_mode == AddEditMode::add;
    const qint64 id = m_discount.id.value_or(0);
    const S s = S::current();
    co_await m_page->submit(
        [adding, id](const DiscountSave& save) {
            api::CustomerEndpoints& calls = api::APICaller::instance().customers();
            if (save.kind == 1)
                return adding
                           ? calls.addFixedAmountDiscountByProductsIDs(save.request, save.conditions)
                           : calls.updateFixedAmountDiscountByProductsIDs(id, save.request, save.conditions);
            if (save.kind == 2)
                return adding
                           ? calls.addPercentageDiscountByProductsIDs(save.request, save.conditions)
                           : calls.updatePercentageDiscountByProductsIDs(id, save.request, save.conditions);
            return adding ? calls.addTargetAmountDiscountByProducts(save.request)
                          : calls.updateTargetAmountDiscountByProducts(id, save.request);
        },
        adding ? s.ADD_EDIT_DISCOUNT_discountSuccessfullyAdded()
               : s.ADD_EDIT_DISCOUNT_discountSuccessfullyUpdated());
}

QStringList AddEditDiscount::paymentChipTexts() const {
    QStringList texts;
    for (QAbstractButton* chip : m_chips->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        texts << chip->text();
    return texts;
}

void AddEditDiscount::refreshPaymentChips() {
    const S s = S::current();
    QLayout* chips = m_chips->layout();
    while (QLayoutItem* item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<qint64> offered;
    for (const GatewayMeanEntity& method : m_methods) {
        if (!method.id) continue;
        offered << *method.id;
        auto* chip =
            new Chip(discount_editor::methodName(method), discount_editor::chipStyle(false), m_chips);
        chip->setCheckable(true);
        chip->setChecked(m_entries.paymentMethodIds.contains(*method.id));
        const qint64 id = *method.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { togglePaymentMethod(id); });
        chips->addWidget(chip);
    }
    if (m_methodsLoaded)
        for (qint64 id : m_entries.paymentMethodIds)
            if (!offered.contains(id)) {
                // A method switched off since: its cross takes it out of the discount.
                auto* chip = new Chip(s.ADD_EDIT_DISCOUNT_inactivePaymentMethod(),
                                      discount_editor::chipStyle(true), m_chips);
                chip->setToolTip(s.ADD_EDIT_DISCOUNT_inactivePaymentMethod());
                chip->setRemovable(true, true);
                connect(chip, &QAbstractButton::clicked, this, [this, id] { togglePaymentMethod(id); });
                connect(chip, &Chip::removeRequested, this, [this, id] { togglePaymentMethod(id); });
                chips->addWidget(chip);
            }
}

void AddEditDiscount::refreshProducts() {
    const S s = S::current();
    while (QLayoutItem* item = m_productGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool usesVat = session::signedIn().storeUsesVat;
    const bool target = m_entries.typeId == discount_editor::kTargetPrice;
    const QString currency = SessionFacts::storeCurrencyCode();
    const QStringList headings{
        s.id(), s.ADD_EDIT_DISCOUNT_classification(), s.ADD_EDIT_DISCOUNT_productName(),
        s.ADD_EDIT_DISCOUNT_price() + QStringLiteral("\n(%1)").arg(currency),
        (target ? s.ADD_EDIT_DISCOUNT_targetPrice() : s.ADD_EDIT_DISCOUNT_priceAfterDiscount()) +
            QStringLiteral("\n(%1)").arg(currency)};
    const bool wide = isLandscape(this);
    m_productsWide = wide;
    const auto put = [this, wide](QWidget* widget, int row, int column) {
        // The id and the classification stand on wide windows only.
        if (!wide && (column == 0 || column == 1)) {
            delete widget;
            return;
        }
        m_productGrid->addWidget(widget, row, column, Qt::AlignCenter);
    };
    if (m_products.isEmpty()) return;
    for (int c = 0; c < headings.size(); ++c) {
        auto* heading = new QLabel(headings[c]);
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        put(heading, 0, c);
    }
    for (int r = 0; r < m_products.size(); ++r) {
        DiscountProduct& row = m_products[r];
        const double price = rowPrice(row.product, usesVat);
        put(new QLabel(QString::number(row.product.id.value_or(0))), r + 1, 0);
        const std::optional<ClassificationEntity>& c = row.product.classification;
        put(new QLabel(c ? StoreLanguages::joined(c->classificationNameEn, c->classificationNameAr)
                         : QString()),
            r + 1, 1);
        auto* name = new QLabel(StoreLanguages::joined(row.product.productNameEn, row.product.productNameAr));
        name->setWordWrap(true);
        put(name, r + 1, 2);
        put(new QLabel(storeAmount(price)), r + 1, 3);
        if (target) {
            auto* edit = new QLineEdit(row.targetPrice);
            edit->setValidator(Constants::decimalFormatter());
            edit->setAlignment(Qt::AlignCenter);
            edit->setFixedWidth(look::discountTargetFieldWidth);
            connect(edit, &QLineEdit::textEdited, this, [this, r, price](const QString& text) {
                if (r >= m_products.size()) return;
                m_products[r].targetPrice = text.isEmpty() ? storeAmount(price) : text;
                m_products[r].discountAmount =
                    targetDiscountAmount(m_products[r], session::signedIn().storeUsesVat);
            });
            put(edit, r + 1, 4);
        } else {
            const double after =
                priceAfterDiscount(m_entries.typeId, price, m_entries.fixedAmount, m_entries.percentage);
            auto* label = new QLabel(storeAmount(after));
            if (storeAmount(after) != storeAmount(price)) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, look::discountGreen);
                label->setPalette(palette);
            }
            put(label, r + 1, 4);
        }
        auto* remove = new ActionButton(AppTheme::dashDeleteButtonColor, discount_editor::kTrashIcon,
                                        [this, r] { removeProduct(r); }, {.title = s.delete_()});
        put(remove, r + 1, 5);
    }
}

void AddEditDiscount::refresh() {
    if (!m_built) return;
    const S s = S::current();
    const DiscountEntries& e = m_entries;
    const bool coupon = e.coupon;
    const bool amount = hasAmountField(e.typeId);
    const bool target = e.typeId == discount_editor::kTargetPrice;

    m_idChip->setVisible(m_mode == AddEditMode::edit && m_discount.id);
    m_idChip->setText(s.id() + QStringLiteral(": ") + QString::number(m_discount.id.value_or(0)));
    m_active->setValue(e.active);

    QList<DropdownItem> types;
    int chosen = -1;
    for (const DiscountTypeEntity& type : m_types) {
        if (type.id == e.typeId) chosen = int(types.size());
        types.append({discount_editor::typeName(type)});
    }
    m_type->setItems(types);
    m_type->setSelectedIndex(chosen);
    m_type->setPickEnabled(m_typesLoaded || !m_types.isEmpty());
    m_type->setClosed(m_typesLoaded ? WizardDropdown::Closed::choice : WizardDropdown::Closed::loading);

    m_startSwitch->setValue(e.startOn);
    m_endSwitch->setValue(e.endOn);
    m_startField->setText(discount_editor::dateText(e.start));
    m_endField->setText(discount_editor::dateText(e.end));
    m_startField->setEnabled(e.startOn);
    m_endField->setEnabled(e.endOn);
    m_pickStart->setEnabled(e.startOn);
    m_pickEnd->setEnabled(e.endOn);

    m_usage->setVisible(coupon);
    m_maxUsesSwitch->setValue(e.maxUsesOn);
    m_maxUses->setEnabled(e.maxUsesOn);
    if (m_maxUses->text() != e.maxUses) m_maxUses->setText(e.maxUses);
    m_maxUses->input()->setPlaceholderText(e.maxUsesOn ? QStringLiteral("0")
                                                       : s.ADD_EDIT_DISCOUNT_disabled());
    m_oneUse->setValue(e.oneUsePerCustomer);
    m_promoSwitch->setValue(e.promoLink);

    m_promo->setVisible(coupon && e.promoLink);
    m_linkTarget->setItems({{s.ADD_EDIT_DISCOUNT_affiliateHomepage()},
                            {s.ADD_EDIT_DISCOUNT_affiliateProductsPageAll()},
                            {s.ADD_EDIT_DISCOUNT_affiliateProductsPageClassification()},
                            {s.ADD_EDIT_DISCOUNT_affiliateProductDetails()}});
    m_linkTarget->setSelectedIndex(int(e.linkTarget));
    m_linkClassificationButton->setVisible(e.linkTarget == LinkTarget::classification);
    m_linkClassificationName->setVisible(e.linkTarget == LinkTarget::classification);
    QString classificationName;
    for (const ClassificationEntity& c : m_classifications)
        if (c.id && c.id == e.linkClassificationId)
            classificationName =
                StoreLanguages::joined(c.classificationNameEn, c.classificationNameAr, QStringLiteral(" / "));
    m_linkClassificationName->setText(classificationName);
    m_linkProductButton->setVisible(e.linkTarget == LinkTarget::product);
    m_linkProductName->setVisible(e.linkTarget == LinkTarget::product);
    m_linkProductName->setText(m_linkProduct ? StoreLanguages::joined(m_linkProduct->productNameEn,
                                                                      m_linkProduct->productNameAr,
                                                                      QStringLiteral(" / "))
                                             : QString());
    m_link->setText(promoLink(session::signedIn().websiteURL, e).value_or(QString()));
    m_link->input()->setPlaceholderText(promoLinkPlaceholder(e));

    m_conditions->setVisible(amount);
    m_anyMethod->setVisible(e.paymentMethodIds.isEmpty());
    m_checkoutNote->setVisible(!coupon &&
                               (!e.minimumOrderAmount.trimmed().isEmpty() || !e.paymentMethodIds.isEmpty()));
    m_methodsLabel->setVisible(true);
    refreshPaymentChips();

    m_valueTitle->setVisible(coupon || amount);
    m_valueTitle->title()->setText(coupon ? s.ADD_EDIT_DISCOUNT_couponValueSection()
                                          : s.ADD_EDIT_DISCOUNT_valueSection());
    m_couponCode->setVisible(coupon);
    m_fixedAmount->setVisible(e.typeId == 1);
    m_percentage->setVisible(e.typeId == 2);

    m_allSwitch->setVisible(!target);
    m_allSwitch->setValue(e.allProducts);
    m_productsTitle->setEnabled(!e.allProducts);
    m_assign->setEnabled(!e.allProducts);
    m_search->setEnabled(!e.allProducts);
    m_allProductsLine->setVisible(e.allProducts);
    m_productRows->setVisible(!e.allProducts);
    refreshProducts();

    if (m_page) m_page->refreshSubmit();
}

} // namespace velmora::discounts

#include "moc_add_edit_discount.cpp"
