#include "features/customers/cart_recovery_script.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "api/template_endpoints.h"
#include "features/customers/customers_look.h"
#include "features/templates/template_preview.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::customers {

namespace cart_script {

constexpr l10n::InlineText csPickCouponFirst{.en = "pick a coupon first", .ar = "اختر كوبونًا أولاً"};
constexpr l10n::InlineText csFieldHint{.en = "field", .ar = "حقل"};
constexpr IconGlyph csTagIcon = solidIcon(0xF02B);     // tag
constexpr IconGlyph csClockIcon = solidIcon(0xF017);   // clock
constexpr IconGlyph csTrendIcon = solidIcon(0xE098);   // arrow-trend-up
constexpr IconGlyph csShuffleIcon = solidIcon(0xF074); // shuffle
constexpr IconGlyph csDotsIcon = solidIcon(0xF142);    // ellipsis-vertical
constexpr IconGlyph csTrashIcon = solidIcon(0xF1F8);   // trash

QLabel* csText(const QString& value, const QFont& font, const QColor& color, bool wrap = true) {
    auto* label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(look::css(color)));
    return label;
}

// A pill of text in the colour on the fill.
ChipStyle pillStyle(const QColor& fill, const QColor& text) {
    return {.font = look::cartRecoveryChipFont(),
            .paddingX = look::cartScriptPillPaddingX,
            .paddingY = look::cartScriptPillPaddingY,
            .radius = look::cartRecoveryChipRadius,
            .fill = fill,
            .text = text};
}

// A white card inside its thin line; the caller lays its contents out.
QWidget* csCard(const char* name) {
    auto* card =
        new Panel({.fill = look::white, .border = look::faintShadow, .radius = look::cartRecoveryCardRadius});
    card->setObjectName(QLatin1String(name));
    return card;
}

WidgetTooltip* csHelp(const QString& title, const QString& body) {
    return new WidgetTooltip(csText(body, look::cartRecoveryBodyFont(), look::black), title, {});
}

QWidget* csHeading(const QString& value, WidgetTooltip* tooltip = nullptr) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, look::cartRecoveryGap, 0, 0);
    line->addWidget(csText(value, look::cartRecoveryTitleFont(), look::black, false));
    if (tooltip) line->addWidget(tooltip);
    line->addStretch(1);
    return row;
}

// A featured-product choice: a card with its icon and text, drawn highlighted when chosen.
class CampaignPickCard : public QAbstractButton {
public:
    CampaignPickCard(IconGlyph icon, QWidget* parent = nullptr)
        : QAbstractButton(parent)
        , m_icon(icon) {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(look::cartScriptPickHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {look::cartScriptPickWidth, look::cartScriptPickHeight}; }
    QSize minimumSizeHint() const override { return {0, look::cartScriptPickHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = look::cartRecoveryAuto;
        QColor fill = isChecked() ? accent : look::white;
        if (isChecked()) fill.setAlpha(look::cartRecoveryChipFillAlpha);
        p.setPen(QPen(isChecked() || hasFocus() ? accent : look::faintShadow, isChecked() ? 2 : 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::cartRecoveryCardRadius,
                          look::cartRecoveryCardRadius);
        const QColor ink = isChecked() ? accent : look::greyText;
        const QRect iconRect(0, look::cartRecoveryGap / 2, width(), look::cartScriptPickIcon + 4);
        paintIcon(p, QRectF(iconRect), m_icon, look::cartScriptPickIcon, ink);
        p.setPen(ink);
        p.setFont(look::cartRecoveryBodyFont());
        const QRect textRect = rect().adjusted(4, iconRect.bottom(), -4, -2);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, this->text());
    }

private:
    IconGlyph m_icon;
};

QString csCouponEntry(const CouponDiscountEntity& coupon) {
    return coupon.name.value_or(QString()) + QStringLiteral(" (") + coupon.couponCode.value_or(QString()) +
           u')';
}

// The kit's outlined drop-down; `hint` shows while nothing is chosen.
WizardDropdown* csDropDown(const char* name, const QString& hint, QList<DropdownItem> items, int chosen) {
    auto* box = new WizardDropdown(QString(), false);
    box->setObjectName(QLatin1String(name));
    box->setOutlined(hint);
    box->setItems(std::move(items));
    box->setSelectedIndex(chosen);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

} // namespace cart_script

using namespace cart_script;

CartRecoveryScriptView::CartRecoveryScriptView(std::optional<qint64> campaignId, QWidget* parent)
    : QWidget(parent)
    , m_id(campaignId)
    , m_campaign(newCampaign()) {
    setObjectName(QStringLiteral("cartRecoveryScript"));
    const auto typed = [this]() -> CampaignEntries {
        return {.campaign = m_campaign,
                .name = m_name ? m_name->input()->text() : m_campaign.name.value_or(QString())};
    };
    m_page = new EditorPage<CampaignEntries, CartRecoveryScriptEntity>(
        this, typed(), typed,
        [](const CampaignEntries& entries) { return campaignToSave(entries.campaign, entries.name); });
    m_page->leaveWithoutAsking();
    m_enabled = new CustomSwitch(
        [this](bool on) {
            m_campaign.isEnabled = on;
            m_enabled->setValue(on);
        },
        true, {.title = S::current().CARTRECOVERY_enabled()});
    m_enabled->setObjectName(QStringLiteral("cartScriptEnabled"));
    m_enabled->setMaximumWidth(look::cartScriptEnabledWidth);
    // The switch stands at the end of the title bar, as wide as it needs.
    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addStretch(1);
    topRow->addWidget(m_enabled, 1);
    m_submit = new SubmitButton(
        S::current().CARTRECOVERY_save(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_submit->setObjectName(QStringLiteral("cartScriptSave"));
    m_host = new QWidget;
    auto* panes = new QHBoxLayout(m_host);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(look::cartRecoveryGap);
    m_formScroll = new QScrollArea;
    m_previewScroll = new QScrollArea;
    for (QScrollArea* scroll : {m_formScroll, m_previewScroll}) {
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false); // the page frame's light background shows
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    panes->addWidget(m_formScroll, 3);
    panes->addWidget(m_previewScroll, 2);
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("cartScriptForm"));
    auto* formColumn = new QVBoxLayout(m_form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    m_preview = new QWidget;
    m_preview->setObjectName(QStringLiteral("cartScriptPreview"));
    new QVBoxLayout(m_preview);
    m_frame = new TitleWidget(m_host, true, QString(),
                              {.botChild = m_submit, .loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    buildForm();
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        // The form is built again in the new language from what was typed.
        buildForm();
        retranslate();
    });
    placePanes();
    QCoro::connect(load(), this, [] {});
    QCoro::connect(loadEstimate(), this, [] {});
}

void CartRecoveryScriptView::retranslate() {
    m_frame->titleLabel()->setText(m_id ? S::current().CARTRECOVERY_editCampaign()
                                        : S::current().CARTRECOVERY_newCampaign());
    m_frame->setLoading(m_loading);
    if (m_enabled->title()) m_enabled->title()->setText(S::current().CARTRECOVERY_enabled());
    m_submit->setText(S::current().CARTRECOVERY_save());
    m_submit->label()->setText(S::current().CARTRECOVERY_save());
    m_submit->setVisible(!m_loading);
    m_enabled->parentWidget()->setVisible(!m_loading);
    m_enabled->setValue(m_campaign.isEnabled.value_or(true));
    redrawPreview();
}

void CartRecoveryScriptView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanes();
}

void CartRecoveryScriptView::placePanes() {
    const bool wide = width() > look::cartScriptSideBySideWidth;
    if (m_placed && wide == m_wide) return;
    m_placed = true;
    m_wide = wide;
    const int scrolled = m_formScroll->verticalScrollBar()->value();
    m_formScroll->takeWidget();
    m_previewScroll->takeWidget();
    m_form->setParent(nullptr);
    m_preview->setParent(nullptr);
    if (m_narrow) {
        delete m_narrow;
        m_narrow = nullptr;
    }
    if (wide) {
        m_formScroll->setWidget(m_form);
        m_previewScroll->setWidget(m_preview);
        m_previewScroll->show();
    } else {
        m_narrow = new QWidget;
        auto* column = new QVBoxLayout(m_narrow);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_form);
        column->addWidget(m_preview);
        m_formScroll->setWidget(m_narrow);
        m_previewScroll->hide();
    }
    // The scroll areas turn it on; the page frame's light background shows through.
    for (QWidget* pane : {m_form, m_preview, m_narrow})
        if (pane) pane->setAutoFillBackground(false);
    m_form->show();
    m_preview->show();
    m_formScroll->verticalScrollBar()->setValue(scrolled);
}

void CartRecoveryScriptView::buildForm() {
    const QString typedName = m_name ? m_name->input()->text() : m_campaign.name.value_or(QString());
    if (m_formBody) {
        m_formBody->hide();
        m_formBody->setParent(nullptr);
        m_formBody->deleteLater();
    }
    m_formBody = new QWidget;
    m_form->layout()->addWidget(m_formBody);
    auto* column = new QVBoxLayout(m_formBody);
    column->setContentsMargins(look::cartRecoveryGap, look::cartRecoveryGap, look::cartRecoveryGap,
                               look::cartRecoveryGap);

    CustomTextField::Options nameOptions;
    nameOptions.label = S::current().CARTRECOVERY_name();
    nameOptions.text = typedName;
    m_name = new CustomTextField(nameOptions);
    m_name->setObjectName(QStringLiteral("cartScriptName"));
    column->addWidget(m_name);

    column->addWidget(csHeading(S::current().CARTRECOVERY_targeting()));
    auto* totals = new QHBoxLayout;
    const auto decimalField = [this](const QString& label,
                                     std::optional<double> CartRecoveryScriptEntity::*field,
                                     const char* name) {
        CustomTextField::Options options;
        options.label = label;
        options.icon = std::nullopt;
        options.text = decimalText(m_campaign.*field);
        options.inputFormatter = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\s*[0-9]*[.,]?[0-9]*\\s*")), this);
        options.onChanged = [this, field](const QString& typed) { m_campaign.*field = typedDecimal(typed); };
        auto* input = new CustomTextField(options);
        input->setObjectName(QLatin1String(name));
        return input;
    };
    m_min = decimalField(S::current().CARTRECOVERY_minCartTotal(), &CartRecoveryScriptEntity::minCartTotal,
                         "cartScriptMinTotal");
    m_max = decimalField(S::current().CARTRECOVERY_maxCartTotal(), &CartRecoveryScriptEntity::maxCartTotal,
                         "cartScriptMaxTotal");
    totals->addWidget(m_min);
    totals->addWidget(m_max);
    column->addLayout(totals);
    m_requireNoOrder = new CustomSwitch(
        [this](bool on) {
            m_campaign.requireNoOrderSince = on;
            m_requireNoOrder->setValue(on);
        },
        m_campaign.requireNoOrderSince.value_or(true), {.title = S::current().CARTRECOVERY_requireNoOrder()});
    m_requireNoOrder->setObjectName(QStringLiteral("cartScriptRequireNoOrder"));
    column->addWidget(m_requireNoOrder);

    column->addWidget(csHeading(S::current().CARTRECOVERY_featuredProduct(),
                                csHelp(S::current().CARTRECOVERY_featuredProduct(),
                                       S::current().CARTRECOVERY_featuredProductHelp())));
    m_featured = new QWidget;
    auto* picks = new QHBoxLayout(m_featured);
    picks->setContentsMargins(0, 0, 0, 0);
    const std::pair<IconGlyph, QString> choices[] = {
        {csTagIcon, S::current().CARTRECOVERY_none()},
        {csClockIcon, S::current().CARTRECOVERY_lastAdded()},
        {csTrendIcon, S::current().CARTRECOVERY_highestPrice()},
        {csShuffleIcon, S::current().CARTRECOVERY_randomProduct()}};
    for (int k = 0; k < 4; ++k) {
        auto* pick = new CampaignPickCard(choices[k].first);
        pick->setObjectName(QStringLiteral("cartScriptPick%1").arg(k));
        pick->setText(choices[k].second);
        connect(pick, &QAbstractButton::clicked, this, [this, k] { setFeatured(k); });
        picks->addWidget(pick, 1);
    }
    column->addWidget(m_featured);
    redrawFeatured();

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::faintShadow)));
    column->addWidget(divider);
    auto* stepsHead = new QHBoxLayout;
    stepsHead->addWidget(
        csText(S::current().CARTRECOVERY_stepsTitle(), look::cartRecoveryTitleFont(), look::black));
    stepsHead->addStretch(1);
    ButtonLook addLook = flatButtonLook(look::cartRecoveryAuto);
    addLook.paddingX = look::cartScriptAddPadding;
    addLook.paddingY = look::cartScriptAddPadding;
    addLook.disabledText = look::greyText;
    addLook.focusBorder = look::cartRecoveryAuto;
    addLook.focusBorderWidth = 1;
    addLook.focusRadius = look::cartScriptAddFocusRadius;
    addLook.icon = icons::plus;
    addLook.iconSize = look::cartScriptSmallIcon;
    QPushButton* add = lookButton(S::current().CARTRECOVERY_addStep(), addLook);
    add->setObjectName(QStringLiteral("cartScriptAddStep"));
    add->setFlat(true);
    connect(add, &QPushButton::clicked, this, [this] { addStep(); });
    m_addStep = add;
    stepsHead->addWidget(add);
    column->addLayout(stepsHead);
    m_steps = new QVBoxLayout;
    m_steps->setSpacing(look::cartRecoveryGap / 2);
    column->addLayout(m_steps);
    column->addStretch(1);
    redrawSteps();
}

void CartRecoveryScriptView::redrawFeatured() {
    const qint64 chosen = m_campaign.featuredProductPick.value_or(0);
    const auto picks = m_featured->findChildren<QAbstractButton*>();
    for (int k = 0; k < picks.size(); ++k)
        picks[k]->setChecked(picks[k]->objectName() == QStringLiteral("cartScriptPick%1").arg(chosen));
}

void CartRecoveryScriptView::setFeatured(qint64 pick) {
    m_campaign.featuredProductPick = pick;
    redrawFeatured();
}

void CartRecoveryScriptView::redrawSteps() {
    while (QLayoutItem* item = m_steps->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->setParent(nullptr);
            item->widget()->deleteLater();
        }
        delete item;
    }
    const QList<CartRecoveryStepEntity>& steps = *m_campaign.steps;
    m_addStep->setEnabled(steps.size() < 3);
    for (int k = 0; k < steps.size(); ++k) {
        if (k > 0) {
            auto* gap = new QWidget;
            auto* line = new QHBoxLayout(gap);
            line->setContentsMargins(look::cartRecoveryGap, 0, 0, 0);
            line->addWidget(new IconView(csDotsIcon, look::cartScriptSmallIcon, look::greyText, gap));
            auto* pill = new DisplayChip(S::current().CARTRECOVERY_delayMinutes() + QStringLiteral(": ") +
                                             QString::number(steps[k].delayMinutes.value_or(0)),
                                         cart_script::pillStyle(look::cartScriptPillFill, look::greyText));
            pill->setObjectName(QStringLiteral("cartScriptDelayPill"));
            line->addWidget(pill);
            line->addStretch(1);
            m_steps->addWidget(gap);
        }
        m_steps->addWidget(stepCard(k));
    }
    redrawPreview();
}

QWidget* CartRecoveryScriptView::stepCard(int index) {
    const CartRecoveryStepEntity& step = (*m_campaign.steps)[index];
    const int n = index + 1;
    QWidget* box = csCard("cartScriptStep");
    auto* column = new QVBoxLayout(box);
    auto* head = new QHBoxLayout;
    // The step's number on a round badge.
    auto* badge = new DisplayChip(QString::number(n), {.font = look::cartRecoveryChipFont(),
                                                       .radius = look::cartScriptStepBadge / 2,
                                                       .fill = look::cartRecoveryOn,
                                                       .text = look::white});
    badge->setFixedSize(look::cartScriptStepBadge, look::cartScriptStepBadge);
    head->addWidget(badge);
    head->addWidget(csText(S::current().CARTRECOVERY_step() + u' ' + QString::number(n),
                           look::cartRecoveryTitleFont(), look::black, false));
    head->addStretch(1);
    // The tile shows what it is told: the step's value once it is stored.
    auto shown = std::make_shared<QPointer<CustomSwitch>>();
    auto* active = new CustomSwitch(
        [this, index, shown](bool on) {
            setStepActive(index, on);
            if (*shown) (*shown)->setValue(on);
        },
        step.isActive != false, {.title = S::current().CARTRECOVERY_active(), .shadowEnabled = false});
    *shown = active;
    active->setObjectName(QStringLiteral("cartScriptStepActive"));
    head->addWidget(active);
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("cartScriptRemoveStep"));
    remove->setAutoRaise(true);
    remove->setToolTip(S::current().CARTRECOVERY_remove());
    remove->setIcon(QIcon(iconPixmap(csTrashIcon, look::cartScriptSmallIcon, look::cartScriptDanger)));
    connect(remove, &QToolButton::clicked, this, [this, index] { removeStep(index); });
    head->addWidget(remove);
    column->addLayout(head);

    CustomTextField::Options delayOptions;
    delayOptions.label =
        index == 0 ? S::current().CARTRECOVERY_firstStepDelay() : S::current().CARTRECOVERY_delayMinutes();
    delayOptions.icon = std::nullopt;
    delayOptions.text = step.delayMinutes ? QString::number(*step.delayMinutes) : QString();
    delayOptions.inputFormatter =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*[0-9]*\\s*")), box);
    delayOptions.onChanged = [this, index](const QString& typed) {
        if (index < m_campaign.steps->size())
            (*m_campaign.steps)[index].delayMinutes = typedWhole(typed).value_or(0);
    };
    auto* delay = new CustomTextField(delayOptions);
    delay->setObjectName(QStringLiteral("cartScriptDelay"));
    if (index == 0) {
        auto* delayRow = new QHBoxLayout;
        delayRow->addWidget(delay, 1);
        delayRow->addWidget(csHelp(S::current().CARTRECOVERY_firstStepDelay(),
                                   S::current().CARTRECOVERY_firstStepDelayHelp()));
        column->addLayout(delayRow);
    } else {
        column->addWidget(delay);
    }

    column->addWidget(
        csText(S::current().CARTRECOVERY_template(), look::cartRecoveryBodyFont(), look::greyText));
    const std::optional<CampaignTemplateOption> chosen = stepTemplate(step, m_options);
    QList<DropdownItem> templateItems;
    int chosenTemplate = -1;
    for (int k = 0; k < m_options.size(); ++k) {
        const CampaignTemplateOption& option = m_options[k];
        templateItems.append({.text = option.name + QStringLiteral("  ·  ") +
                                      S::current().CARTRECOVERY_yourTemplate() + QStringLiteral("  ·  ") +
                                      option.language});
        if (chosen && chosen->name == option.name && chosen->language == option.language &&
            chosenTemplate < 0)
            chosenTemplate = k;
    }
    WizardDropdown* templates = csDropDown("cartScriptTemplate", S::current().CARTRECOVERY_pickTemplate(),
                                           std::move(templateItems), chosenTemplate);
    connect(templates, &WizardDropdown::picked, this, [this, index](int option) {
        // Rebuilding the card deletes the drop-down that is still sending this signal.
        QMetaObject::invokeMethod(
            this, [this, index, option] { chooseTemplate(index, option); }, Qt::QueuedConnection);
    });
    column->addWidget(templates);

    column->addWidget(
        csText(S::current().CARTRECOVERY_coupon(), look::cartRecoveryBodyFont(), look::greyText));
    QList<DropdownItem> couponItems{{.text = S::current().CARTRECOVERY_noCoupon()}};
    int chosenCoupon = 0;
    for (int k = 0; k < m_coupons.size(); ++k) {
        couponItems.append({.text = csCouponEntry(m_coupons[k])});
        if (step.discountId && m_coupons[k].id == step.discountId) chosenCoupon = k + 1;
    }
    WizardDropdown* coupons = csDropDown("cartScriptCoupon", QString(), std::move(couponItems), chosenCoupon);
    connect(coupons, &WizardDropdown::picked, this, [this, index](int entry) {
        QMetaObject::invokeMethod(
            this, [this, index, entry] { chooseCoupon(index, entry - 1); }, Qt::QueuedConnection);
    });
    column->addWidget(coupons);
    QLabel* couponHelp =
        csText(S::current().CARTRECOVERY_couponHelp(), look::cartRecoveryChipFont(), look::greyText);
    couponHelp->setMaximumHeight(QFontMetrics(couponHelp->font()).lineSpacing() * 3);
    column->addWidget(couponHelp);

    const std::optional<CouponDiscountEntity> coupon = stepCoupon(step, m_coupons);
    const TextMap bindings = step.parameterBindings.value_or(TextMap{});
    for (const QString& variable : bodyPlaceholders(chosen ? chosen->body : std::nullopt)) {
        auto* row = new QHBoxLayout;
        QFont mono = look::cartScriptVariableFont();
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        auto* chip = new DisplayChip(QStringLiteral("{{") + variable + QStringLiteral("}}"),
                                     {.font = mono,
                                      .paddingX = 6,
                                      .paddingY = 2,
                                      .radius = 6,
                                      .fill = look::cartScriptPillFill,
                                      .border = look::cartScriptPillFill,
                                      .text = look::black});
        chip->setObjectName(QStringLiteral("cartScriptVariable"));
        row->addWidget(chip);
        const bool rtl = QGuiApplication::isRightToLeft();
        row->addWidget(new IconView(rtl ? icons::arrowLeft : solidIcon(0xF061), look::cartScriptSmallIcon,
                                    look::greyText, box));
        const QString bound = bindings.value(variable).value_or(QString());
        const QStringList names = cartFields();
        QList<DropdownItem> fieldItems;
        for (const QString& name : names) {
            const bool enabled = cartFieldEnabled(coupon, name);
            const bool couponFigure =
                name == QLatin1String("discount_percentage") || name == QLatin1String("discount_amount");
            fieldItems.append({.text = !enabled && couponFigure
                                           ? name + QStringLiteral("  (") + csPickCouponFirst.text() + u')'
                                           : name,
                               .choosable = enabled});
        }
        WizardDropdown* field = csDropDown("cartScriptBinding", csFieldHint.text(), std::move(fieldItems),
                                           int(names.indexOf(bound)));
        connect(field, &WizardDropdown::picked, this,
                [this, index, variable, names](int row) { bindVariable(index, variable, names.value(row)); });
        row->addWidget(field, 1);
        column->addLayout(row);
    }
    return box;
}

void CartRecoveryScriptView::addStep() {
    QList<CartRecoveryStepEntity>& steps = *m_campaign.steps;
    if (steps.size() >= 3) {
        toastErrorShow(S::current().CARTRECOVERY_maxStepsReached());
        return;
    }
    steps << newCampaignStep(int(steps.size()));
    redrawSteps();
}

void CartRecoveryScriptView::removeStep(int index) {
    if (index < 0 || index >= m_campaign.steps->size()) return;
    m_campaign.steps->removeAt(index);
    redrawSteps();
}

void CartRecoveryScriptView::chooseTemplate(int step, int option) {
    if (step < 0 || step >= m_campaign.steps->size() || option < 0 || option >= m_options.size()) return;
    chooseStepTemplate((*m_campaign.steps)[step], m_options[option]);
    redrawSteps();
}

void CartRecoveryScriptView::chooseCoupon(int step, int coupon) {
    if (step < 0 || step >= m_campaign.steps->size() || coupon >= m_coupons.size()) return;
    chooseStepCoupon((*m_campaign.steps)[step], coupon < 0 ? std::nullopt : std::optional(m_coupons[coupon]));
    redrawSteps();
}

void CartRecoveryScriptView::bindVariable(int step, const QString& variable, const QString& field) {
    if (step < 0 || step >= m_campaign.steps->size() || field.isEmpty()) return;
    CartRecoveryStepEntity& s = (*m_campaign.steps)[step];
    if (!cartFieldEnabled(stepCoupon(s, m_coupons), field)) return;
    TextMap bindings = s.parameterBindings.value_or(TextMap{});
    bindings.insert(variable, field);
    s.parameterBindings = bindings;
    redrawPreview();
}

void CartRecoveryScriptView::setStepActive(int step, bool on) {
    if (step < 0 || step >= m_campaign.steps->size()) return;
    (*m_campaign.steps)[step].isActive = on;
    redrawPreview();
}

void CartRecoveryScriptView::redrawPreview() {
    QLayout* column = m_preview->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->setParent(nullptr);
            item->widget()->deleteLater();
        }
        delete item;
    }
    if (m_loading) return;
    auto* pane = static_cast<QVBoxLayout*>(column);
    pane->setContentsMargins(look::cartRecoveryGap, look::cartRecoveryGap, look::cartRecoveryGap,
                             look::cartRecoveryGap);
    pane->addWidget(csText(S::current().CARTRECOVERY_preview(), look::cartRecoveryTitleFont(), look::black));
    pane->addWidget(
        csText(S::current().CARTRECOVERY_previewHint(), look::cartRecoveryChipFont(), look::greyText));

    const std::optional<CartRecoveryStepEntity> step = previewedStep(m_campaign);
    const std::optional<CampaignTemplateOption> option = step ? stepTemplate(*step, m_options) : std::nullopt;
    templates::TemplatePreviewContent content;
    if (option) {
        content.headerType = option->headerType;
        content.headerText = option->headerContent;
        content.headerImageUrl = option->headerContent;
        content.body = fillPreview(option->body, *step);
        content.footer = option->footer;
        content.buttons = templateButtons(option->buttons);
    } else {
        content.body = S::current().CARTRECOVERY_previewSample();
        content.buttons = {QStringLiteral("🛒  ") + S::current().CARTRECOVERY_viewCartBtn()};
    }
    auto* phone = new QWidget;
    // The message keeps its own width (its bubble is the phone's 340 px); the pane only centres it.
    auto* phoneColumn = new QVBoxLayout(phone);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    auto* message = new templates::WhatsappTemplatePreview(content);
    message->setObjectName(QStringLiteral("cartScriptMessage"));
    phoneColumn->addWidget(message);
    const std::optional<CouponDiscountEntity> coupon = step ? stepCoupon(*step, m_coupons) : std::nullopt;
    if (coupon && coupon->couponCode && !coupon->couponCode->isEmpty()) {
        auto* code = new QLabel;
        code->setObjectName(QStringLiteral("cartScriptCouponBox"));
        code->setTextFormat(Qt::PlainText);
        code->setFont(look::cartRecoveryTitleFont());
        code->setText(QStringLiteral("🎟  ") + *coupon->couponCode);
        code->setIndent(code->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2); // as a boxed label's
        auto* box = new Panel({.border = QColor(), .radius = qreal(look::cartRecoveryCardRadius)});
        box->body()->setContentsMargins(look::cartRecoveryCouponPaddingX, look::cartRecoveryCouponPaddingY,
                                        look::cartRecoveryCouponPaddingX, look::cartRecoveryCouponPaddingY);
        box->body()->addWidget(code);
        phoneColumn->addWidget(box);
    }
    pane->addWidget(phone, 0, Qt::AlignHCenter);

    QWidget* cost = csCard("cartScriptCost");
    auto* costColumn = new QVBoxLayout(cost);
    auto* costHead = new QHBoxLayout;
    costHead->addWidget(
        csText(S::current().CARTRECOVERY_estCost(), look::cartRecoveryChipFont(), look::greyText, false));
    costHead->addWidget(csHelp(S::current().CARTRECOVERY_estCost(), S::current().CARTRECOVERY_estCostHelp()));
    costHead->addStretch(1);
    costColumn->addLayout(costHead);
    QLabel* badge = csText(costBadgeText(m_estimateCost, m_estimateCurrency, activeStepCount(m_campaign)),
                           look::cartRecoveryFigureFont(), look::black, false);
    badge->setObjectName(QStringLiteral("cartScriptCostValue"));
    costColumn->addWidget(badge);
    pane->addWidget(cost);

    QWidget* bench = csCard("cartScriptBenchmark");
    auto* benchColumn = new QVBoxLayout(bench);
    auto* benchHead = new QHBoxLayout;
    benchHead->addWidget(new IconView(csTrendIcon, look::cartScriptSmallIcon, look::cartRecoveryOn, bench));
    benchHead->addWidget(
        csText(S::current().CARTRECOVERY_projRecovery(), look::cartRecoveryTitleFont(), look::black));
    benchHead->addStretch(1);
    benchColumn->addLayout(benchHead);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::faintShadow)));
    benchColumn->addWidget(rule);
    const std::pair<QString, QString> rows[] = {
        {S::current().CARTRECOVERY_first30(), QStringLiteral("8–15%")},
        {S::current().CARTRECOVERY_days6090(), QStringLiteral("20–30%")}};
    for (const auto& [label, range] : rows) {
        auto* line = new QHBoxLayout;
        line->addWidget(csText(label, look::cartRecoveryBodyFont(), look::black, false));
        line->addStretch(1);
        // The ranges read left to right in Arabic too.
        auto* pill =
            new DisplayChip(QChar(0x2066) + range + QChar(0x2069),
                            cart_script::pillStyle(look::cartRecoveryMarkFill, look::cartRecoveryOn));
        line->addWidget(pill);
        benchColumn->addLayout(line);
    }
    QLabel* footnote =
        csText(S::current().CARTRECOVERY_industryBenchmark(), look::cartRecoveryChipFont(), look::greyText);
    QFont italic = footnote->font();
    italic.setItalic(true);
    footnote->setFont(italic);
    benchColumn->addWidget(footnote);
    pane->addWidget(bench);
    pane->addStretch(1);
}

QCoro::Task<> CartRecoveryScriptView::load() {
    QPointer<CartRecoveryScriptView> self(this);
    m_loading = true;
    retranslate();
    auto& calls = api::APICaller::instance();
    auto couponsCall = calls.customers().getCartRecoveryCoupons();
    auto templatesCall = calls.templates().getWhatsAppApprovedTemplates();
    std::optional<CartRecoveryScriptEntity> loaded;
    bool campaignFailed = false;
    if (m_id) {
        auto campaignCall = calls.customers().getCartRecoveryScript(*m_id);
        const auto campaign = co_await campaignCall;
        if (campaign.entity() && !campaign.failed())
            loaded = *campaign.entity();
        else
            campaignFailed = true;
    }
    const auto coupons = co_await couponsCall;
    const auto templates = co_await templatesCall;
    if (!self) co_return;
    if (const QList<CouponDiscountEntity>* list = coupons.failed() ? nullptr : coupons.entity())
        m_coupons = *list;
    if (const QList<WhatsappTemplateEntity>* list = templates.failed() ? nullptr : templates.entity())
        m_options = campaignTemplateOptions(*list);
    if (loaded) m_campaign = *loaded;
    m_loadFailed = campaignFailed;
    if (!m_campaign.steps) m_campaign.steps = QList<CartRecoveryStepEntity>{};
    m_name = nullptr; // the form shows the loaded name
    m_loading = false;
    buildForm();
    retranslate();
    m_page->setLoaded(m_page->current());
}

QCoro::Task<> CartRecoveryScriptView::loadEstimate() {
    QPointer<CartRecoveryScriptView> self(this);
    const auto answer = co_await api::APICaller::instance().templates().getMarketingMessageEstimate();
    if (!self || answer.failed() || !answer.entity() || !answer.entity()->is_object()) co_return;
    const Json& estimate = *answer.entity();
    const Json cost = estimate.value("costInAccountCurrency", Json());
    const Json currency = estimate.value("accountCurrencyCode", Json());
    m_estimateCost = cost.is_number() ? std::optional(cost.get<double>()) : std::nullopt;
    m_estimateCurrency = currency.is_string()
                             ? std::optional(QString::fromStdString(currency.get<std::string>()))
                             : std::nullopt;
    redrawPreview();
}

QCoro::Task<> CartRecoveryScriptView::save() {
    if (m_loading) co_return;
    if (m_loadFailed) {
        toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
        co_return;
    }
    // A blank name stops it in its field; a refused save keeps the editor with everything typed.
    co_await m_page->submit(
        [](const CartRecoveryScriptEntity& campaign) {
            return api::APICaller::instance().customers().saveCartRecoveryScript(campaign);
        },
        S::current().CARTRECOVERY_saved(),
        {.refusedText = S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()});
}

} // namespace velmora::customers

#include "moc_cart_recovery_script.cpp"
